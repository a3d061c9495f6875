// CZertaNewCellDlg: the new-cell dialog, its enabling, the free-size question and Reset.
#include "NewCellDlg.h"

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

// Carries the public fields between the caller and the controls: OnInitDialog corrects
// out-of-range presets and shows them, DoDataExchange moves them both ways, and OnOK reads them
// back before it ends the dialog. The mapping decides whether boundary and range can be chosen, so
// the handlers that change it on screen call UpdateEnabling afterwards. The link stays outside the
// data exchange: m_link holds it while the dialog is open and OnOK copies its path out.
IMPLEMENT_DYNAMIC(CZertaNewCellDlg, CDialog)

BEGIN_MESSAGE_MAP(CZertaNewCellDlg, CDialog)
    ON_BN_CLICKED(IDC_NEW_CELL_1D, &CZertaNewCellDlg::OnMappingChosen)
    ON_BN_CLICKED(IDC_NEW_CELL_2D, &CZertaNewCellDlg::OnMappingChosen)
    ON_BN_CLICKED(IDC_NEW_CELL_RESET, &CZertaNewCellDlg::OnReset)
END_MESSAGE_MAP()

namespace {
// The boundary radios in the order of the boundary codes.
const int kBoundaryRadios[4] = {IDC_NEW_CELL_32K, IDC_NEW_CELL_64K, IDC_NEW_CELL_128K, IDC_NEW_CELL_256K};
}  // namespace

CZertaNewCellDlg::CZertaNewCellDlg(CWnd* pParent) : CDialog(IDD_NEW_CELL, pParent) {}

BOOL CZertaNewCellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* combo = GetDlgItem(IDC_NEW_CELL_RANGE)) {
        // The strings are added in the order of the m_compressRange codes, because DDX_CBIndex
        // exchanges the row's index.
        for (UINT id : {IDS_NEW_CELL_RANGE_CELL, IDS_NEW_CELL_RANGE_FILE}) {
            CString text;
            text.LoadString(id);
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
        }
    }
    // DoDataExchange checks the radio whose code equals m_boundary, so a preset such as 7 would
    // leave all four unchecked.
    if (m_boundary < 0 || m_boundary > 3)
        m_boundary = 0;
    if (m_compressRange < 0 || m_compressRange > 1)
        m_compressRange = 0;
    m_link.Init(this, 0, IDC_NEW_CELL_LINK, IDC_NEW_CELL_LINK_BROWSE, CFileLinkCtrl::kindCharacter,
                m_characterPath);
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CZertaNewCellDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_oneDimensional = IsDlgButtonChecked(IDC_NEW_CELL_1D) == BST_CHECKED;
        for (int code = 0; code < 4; ++code)
            if (IsDlgButtonChecked(kBoundaryRadios[code]) == BST_CHECKED)
                m_boundary = code;
    } else {
        CheckDlgButton(IDC_NEW_CELL_1D, m_oneDimensional ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_NEW_CELL_2D, m_oneDimensional ? BST_UNCHECKED : BST_CHECKED);
        for (int code = 0; code < 4; ++code)
            CheckDlgButton(kBoundaryRadios[code], code == m_boundary ? BST_CHECKED : BST_UNCHECKED);
    }
    DDX_CBIndex(pDX, IDC_NEW_CELL_RANGE, m_compressRange);
}

void CZertaNewCellDlg::UpdateEnabling()
{
    for (int id : kBoundaryRadios)
        if (CWnd* radio = GetDlgItem(id))
            radio->EnableWindow(m_oneDimensional);
    if (CWnd* combo = GetDlgItem(IDC_NEW_CELL_RANGE))
        combo->EnableWindow(m_oneDimensional);
}

void CZertaNewCellDlg::OnMappingChosen()
{
    // Only the mapping is read here; boundary and range stay in their controls until OnOK calls
    // UpdateData.
    m_oneDimensional = IsDlgButtonChecked(IDC_NEW_CELL_1D) == BST_CHECKED;
    UpdateEnabling();
}

void CZertaNewCellDlg::OnReset()
{
    m_oneDimensional = TRUE;
    m_boundary = 0;
    m_compressRange = 1;
    m_characterPath.Empty();
    UpdateData(FALSE);
    // UpdateData does not reach the link list, so it is reset on its own.
    m_link.FillList("");
    UpdateEnabling();
}

void CZertaNewCellDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_link.OnSelChange();
    m_characterPath = m_link.GetPath();
    // The callback comes last in the test because calling an empty std::function throws; it is
    // asked only about a link chosen in 2D mode.
    if (!m_oneDimensional && !m_characterPath.IsEmpty() && m_isFreeSizedCharacter &&
        m_isFreeSizedCharacter(m_characterPath)) {
        if (AfxMessageBox(IDS_NEW_CELL_FREE_SIZE_2D, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The compression range keeps the value just read; the controls need no update since the
        // dialog closes next.
        m_oneDimensional = TRUE;
        m_boundary = 0;
    }
    EndDialog(IDOK);
}
