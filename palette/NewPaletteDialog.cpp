// CVeskNewPaletteDlg: the new-palette dialog and its Reset button.
#include "NewPaletteDialog.h"

#include "NewPaletteChoice.h"
#include "res/resource.h"

// The choice lives in the radio buttons while the dialog is open: the preset kind becomes a
// checked button, Reset moves the check, and OK reads it back.
IMPLEMENT_DYNAMIC(CVeskNewPaletteDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskNewPaletteDlg, CDialog)
    ON_COMMAND(IDC_NEW_PALETTE_RESET, &CVeskNewPaletteDlg::OnReset)
END_MESSAGE_MAP()

static_assert(IDC_NEW_PALETTE_16X16 == CNewPaletteChoice::RadioKind16x16 &&
                  IDC_NEW_PALETTE_256X1 == CNewPaletteChoice::RadioKind256x1 &&
                  IDC_NEW_PALETTE_256X16 == CNewPaletteChoice::RadioKind256x16 &&
                  IDC_NEW_PALETTE_RESET == CNewPaletteChoice::ResetButton,
              "the dialog's controls are the ones the rules name");

CVeskNewPaletteDlg::CVeskNewPaletteDlg(CWnd* pParent) : CDialog(IDD_NEW_PALETTE, pParent) {}

BOOL CVeskNewPaletteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_kind itself is not corrected here: a preset of 7 checks the 16 x 16 button but stays 7
    // until OK.
    CheckKind(CNewPaletteChoice::KindFromOption(m_kind));
    return TRUE;
}

void CVeskNewPaletteDlg::CheckKind(int kind)
{
    // CheckDlgButton changes only the button it names, so the others are cleared explicitly: kind
    // 1 checks 1022 and clears 1020 and 1021.
    for (int k = 0; k <= 2; ++k)
        CheckDlgButton(CNewPaletteChoice::RadioOfKind(k), k == kind ? BST_CHECKED : BST_UNCHECKED);
}

void CVeskNewPaletteDlg::OnReset() { CheckKind(CNewPaletteChoice::ResetKind()); }

void CVeskNewPaletteDlg::OnOK()
{
    int kind = CNewPaletteChoice::ResetKind();
    for (int k = 0; k <= 2; ++k)
        if (IsDlgButtonChecked(CNewPaletteChoice::RadioOfKind(k)) == BST_CHECKED)
            kind = k;
    // Written only on OK, so a cancelled dialog leaves the caller's preset in m_kind.
    m_kind = kind;
    EndDialog(IDOK);
}
