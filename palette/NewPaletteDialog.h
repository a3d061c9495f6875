// CVeskNewPaletteDlg: the modal dialog that asks which kind of palette a new palette
// document gets: 16 colours x 16 palettes, 256 colours x 1 palette or 256 colours x 16
// extended palettes. The caller presets the kind, runs DoModal and reads the kind after OK.
#pragma once

#include "platform/Dialog.h"

class CVeskNewPaletteDlg : public CDialog
{
    DECLARE_DYNAMIC(CVeskNewPaletteDlg)
public:
    // The dialog over the template of the new-palette dialog, owned by pParent (the main
    // window when nullptr), with kind 0 preselected.
    explicit CVeskNewPaletteDlg(CWnd* pParent = nullptr);

    // The palette kind: 0 16 x 16, 1 256 x 1, 2 256 x 16. Set before DoModal to preselect
    // (another value preselects 0); after OK the kind chosen.
    int m_kind = 0;

    // Checks the radio button of the preset kind.
    BOOL OnInitDialog() override;
    // Takes the checked kind (0 when, against the group's rules, none is checked) and ends with OK.
    void OnOK() override;

protected:
    // Reset: checks the kind 0.
    void OnReset();
    // Checks exactly the radio button of kind.
    void CheckKind(int kind);

    DECLARE_MESSAGE_MAP()
};
