// CChrCompDialog: the optimisation choices and how they depend on each other.
#include "ChrCompDialog.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

// Moves five check boxes to and from integer fields and keeps the flip box usable only while
// duplicates are being deleted. Opening the dialog and clicking the duplicates box both end in
// EnableFlip, which looks at the field and not at the box, so the fields must be up to date before
// it runs.
IMPLEMENT_DYNAMIC(CChrCompDialog, CDialog)

BEGIN_MESSAGE_MAP(CChrCompDialog, CDialog)
    ON_BN_CLICKED(IDC_CHR_COMP_DELETE_DUPLICATES, &CChrCompDialog::OnDeleteDuplicatesClicked)
END_MESSAGE_MAP()

CChrCompDialog::CChrCompDialog(CWnd* pParent) : CDialog(IDD_CHR_COMP, pParent) {}

void CChrCompDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CHR_COMP_DELETE_DUPLICATES, m_deleteDuplicates);
    DDX_Check(pDX, IDC_CHR_COMP_USE_FLIP, m_useFlip);
    DDX_Check(pDX, IDC_CHR_COMP_DELETE_UNUSED, m_deleteUnused);
    DDX_Check(pDX, IDC_CHR_COMP_REGION_ONLY, m_regionOnly);
    DDX_Check(pDX, IDC_CHR_COMP_COMPRESS, m_compress);
}

BOOL CChrCompDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_regionAvailable) {
        m_regionOnly = 0;
        if (CWnd* box = GetDlgItem(IDC_CHR_COMP_REGION_ONLY))
            box->EnableWindow(FALSE);
        // The base call has already filled the boxes, so the cleared choice has to be sent to them
        // again.
        UpdateData(FALSE);
    }
    EnableFlip();
    return TRUE;
}

void CChrCompDialog::EnableFlip()
{
    if (CWnd* flip = GetDlgItem(IDC_CHR_COMP_USE_FLIP))
        flip->EnableWindow(m_deleteDuplicates != 0);
}

void CChrCompDialog::OnDeleteDuplicatesClicked()
{
    UpdateData(TRUE);
    EnableFlip();
    UpdateData(FALSE);
}
