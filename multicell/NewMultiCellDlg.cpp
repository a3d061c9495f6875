// CZertaNewMultiCellDlg: the new-multi-cell dialog and its Reset.
#include "NewMultiCellDlg.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CZertaNewMultiCellDlg, CDialog)

BEGIN_MESSAGE_MAP(CZertaNewMultiCellDlg, CDialog)
    ON_BN_CLICKED(IDC_NEW_MULTICELL_RESET, &CZertaNewMultiCellDlg::OnReset)
END_MESSAGE_MAP()

CZertaNewMultiCellDlg::CZertaNewMultiCellDlg(CWnd* pParent) : CDialog(IDD_NEW_MULTICELL, pParent) {}

BOOL CZertaNewMultiCellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Needs m_cellPath already preset, which ChooseNewMultiCell does before DoModal.
    m_link.Init(this, 0, IDC_NEW_MULTICELL_LINK, IDC_NEW_MULTICELL_LINK_BROWSE, CFileLinkCtrl::kindCell,
                m_cellPath);
    return TRUE;
}

void CZertaNewMultiCellDlg::OnReset()
{
    // Clears both the stored path and the list, and leaves the dialog open.
    m_cellPath.Empty();
    m_link.FillList("");
}

void CZertaNewMultiCellDlg::OnOK()
{
    // The list's selection handler runs before the path is read back, and the dialog is ended here
    // without the base OnOK.
    m_link.OnSelChange();
    m_cellPath = m_link.GetPath();
    EndDialog(IDOK);
}

BOOL CZertaNewMultiCellDlg::ChooseNewMultiCell(CString& cellFile)
{
    CZertaNewMultiCellDlg dialog;
    dialog.m_cellPath = cellFile;
    // On cancel the caller's cellFile keeps its old value.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    cellFile = dialog.m_cellPath;
    return TRUE;
}
