// The BMP import questions and how their choices enable each other.
#include "BmpImportDlg.h"

#include "platform/DataExchange.h"
#include "res/resource.h"

#include <cstdio>

// Asks the two questions of a BMP import and leaves the answers in public fields. Check boxes and
// the palette count travel through the data exchange, while the palette source and layout radios
// are set by hand in OnInitDialog and tracked by the click handlers. Each handler stores its
// choice and then calls UpdateData(TRUE), which collects the other controls and ends in
// ApplyEnabling, so the enabled controls follow every radio click. The indexed-image dialog has
// just one radio group and leaves it wholly to the exchange.
IMPLEMENT_DYNAMIC(CBmpImportDlg, CDialog)
IMPLEMENT_DYNAMIC(CIndexBMPImportDlg, CDialog)

BEGIN_MESSAGE_MAP(CBmpImportDlg, CDialog)
    ON_BN_CLICKED(IDC_BMP_IMPORT_FIXED_PALETTE, &CBmpImportDlg::OnFixedPalette)
    ON_BN_CLICKED(IDC_BMP_IMPORT_NEW_PALETTE, &CBmpImportDlg::OnNewPalette)
    ON_BN_CLICKED(IDC_BMP_IMPORT_LAYOUT_16X16, &CBmpImportDlg::OnLayout16x16)
    ON_BN_CLICKED(IDC_BMP_IMPORT_LAYOUT_256X1, &CBmpImportDlg::OnLayout256x1)
    ON_BN_CLICKED(IDC_BMP_IMPORT_LAYOUT_256X16, &CBmpImportDlg::OnLayout256x16)
END_MESSAGE_MAP()

CBmpImportDlg::CBmpImportDlg(CWnd* pParent) : CDialog(IDD_BMP_IMPORT_OPTIONS, pParent) {}

void CBmpImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The count's list is filled before the first exchange selects an item in it.
    if (!pDX->m_bSaveAndValidate) {
        HWND list = ::GetDlgItem(m_hWnd, IDC_BMP_IMPORT_PALETTE_COUNT);
        // The count test keeps a later exchange towards the controls from appending the sixteen
        // entries again.
        if (list != nullptr && ::SendMessageA(list, CB_GETCOUNT, 0, 0) == 0) {
            // Entry i reads i + 1, so m_paletteCount is one less than the number of palettes:
            // index 0 means 1 and index 15 means 16.
            for (int count = 1; count <= 16; ++count) {
                char text[8];
                std::snprintf(text, sizeof text, "%d", count);
                ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            }
        }
    }
    DDX_Check(pDX, IDC_BMP_IMPORT_ERROR_DIFFUSION, m_errorDiffusion);
    DDX_Check(pDX, IDC_BMP_IMPORT_PATTERN_DITHER, m_patternDither);
    DDX_CBIndex(pDX, IDC_BMP_IMPORT_PALETTE_COUNT, m_paletteCount);
    DDX_Check(pDX, IDC_BMP_IMPORT_TRANSPARENT, m_transparent);
    DDX_Check(pDX, IDC_BMP_IMPORT_TWO_PASS, m_twoPass);
    ApplyEnabling();
}

BOOL CBmpImportDlg::OnInitDialog()
{
    // The base class runs the first data exchange, which fills the count list and sets the check
    // boxes; the radios are left for the lines below.
    CDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, IDC_BMP_IMPORT_FIXED_PALETTE, IDC_BMP_IMPORT_NEW_PALETTE,
                       m_paletteSource == 1 ? IDC_BMP_IMPORT_NEW_PALETTE : IDC_BMP_IMPORT_FIXED_PALETTE);
    // The order must match the values of m_layout, because the loop compares the field with the
    // array index.
    static const int layouts[] = {IDC_BMP_IMPORT_LAYOUT_16X16, IDC_BMP_IMPORT_LAYOUT_256X1,
                                  IDC_BMP_IMPORT_LAYOUT_256X16};
    for (int i = 0; i < 3; ++i)
        ::CheckDlgButton(m_hWnd, layouts[i], m_layout == i ? BST_CHECKED : BST_UNCHECKED);
    ApplyEnabling();
    return TRUE;
}

void CBmpImportDlg::ApplyEnabling()
{
    // The window may not exist yet, or may be gone already, while the fields are still in use.
    if (m_hWnd == nullptr)
        return;
    const bool newPalette = m_paletteSource == 1;
    auto enable = [this](int id, bool on) {
        if (HWND item = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(item, on ? TRUE : FALSE);
    };
    // Only a new palette with the 256 x 1 layout switches the count off. With a fixed palette it
    // stays enabled, even if m_layout is still 1 from an earlier choice.
    enable(IDC_BMP_IMPORT_PALETTE_COUNT, !(newPalette && m_layout == 1));
    enable(IDC_BMP_IMPORT_TRANSPARENT, newPalette);
    enable(IDC_BMP_IMPORT_LAYOUT_16X16, newPalette);
    enable(IDC_BMP_IMPORT_LAYOUT_256X1, newPalette);
    enable(IDC_BMP_IMPORT_LAYOUT_256X16, newPalette);
    enable(IDC_BMP_IMPORT_TWO_PASS, newPalette);
}

void CBmpImportDlg::OnFixedPalette()
{
    // The field must change before UpdateData, because the enabling at the end of the exchange
    // reads it.
    m_paletteSource = 0;
    UpdateData(TRUE);
}

void CBmpImportDlg::OnNewPalette()
{
    m_paletteSource = 1;
    UpdateData(TRUE);
}

void CBmpImportDlg::OnLayout16x16()
{
    m_layout = 0;
    // The colour flag follows the layout: 0 for the 16 x 16 layout and 1 for both 256-colour ones,
    // so the two fields must be changed together.
    m_is256Colors = 0;
    UpdateData(TRUE);
}

void CBmpImportDlg::OnLayout256x1()
{
    m_layout = 1;
    m_is256Colors = 1;
    UpdateData(TRUE);
}

void CBmpImportDlg::OnLayout256x16()
{
    m_layout = 2;
    m_is256Colors = 1;
    UpdateData(TRUE);
}

CIndexBMPImportDlg::CIndexBMPImportDlg(CWnd* pParent) : CDialog(IDD_INDEX_BMP_IMPORT, pParent) {}

void CIndexBMPImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_INDEX_BMP_MODIFY, m_mode);
}
