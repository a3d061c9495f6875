// CVeskNewCharacterDlg: the modal dialog that asks for a new character document's palette
// kind, initial palette number, size (standard or free, in characters) and linked palette
// file. The caller presets the fields, runs DoModal and reads them back after OK.
#pragma once

#include "framework/FileLinkCtrl.h"
#include "platform/Dialog.h"

class CVeskNewCharacterDlg : public CDialog
{
    DECLARE_DYNAMIC(CVeskNewCharacterDlg)
public:
    // The largest free size, in characters, taken without asking.
    static constexpr int kLargeCharacters = 65536;

    // The dialog over the new-character template, owned by pParent (the main window when
    // nullptr), with the Reset values preset and no link.
    explicit CVeskNewCharacterDlg(CWnd* pParent = nullptr);

    // The palette kind of a colour mode (7 -> 0, 6 -> 1, 8 -> 2; another mode gives 0).
    static int KindOfMode(int mode);
    // The colour mode of a palette kind (0 -> 7, 1 -> 6, 2 -> 8; another kind gives 7).
    static int ModeOfKind(int kind);

    int m_paletteKind = 0;    // 0 16 x 16, 1 256 x 1, 2 256 x 16 (extended)
    int m_paletteNumber = 0;  // 0 to 15; used with kinds 0 and 2
    BOOL m_freeSize = FALSE;  // TRUE: m_width x m_height characters; FALSE: the standard size
    int m_width = 32;         // free width in characters, 1 to 65536
    int m_height = 32;        // free height in characters, 1 to 65536
    CString m_palettePath;    // the linked palette file; empty for none

    // Fills the palette-number list and the link list, shows the fields and the enabling.
    BOOL OnInitDialog() override;
    // Reads and checks the fields (a range message keeps the dialog open); a free size no
    // character bitmap can have is refused with the reason (the dialog stays open); one of
    // more than kLargeCharacters asks whether to go on (No keeps the dialog open); commits
    // the link and ends with OK.
    void OnOK() override;

protected:
    // Exchanges every field; the free size is checked against 1 to 65536 only when chosen.
    void DoDataExchange(CDataExchange* pDX) override;
    // A kind or size radio was chosen: the radios are read again and the enabling follows.
    void OnRadioChosen();
    // Reset: the defaults of every field and a blank link.
    void OnReset();
    // Reads the kind and size radios (not the typed numbers, which OK checks).
    void ReadRadios();
    // Enables the palette number for kinds 0 and 2 and the size edits for a free size.
    void UpdateEnabling();

    CFileLinkCtrl m_link;
    DECLARE_MESSAGE_MAP()
};
