// CVeskNewScreenDlg: the modal dialog that asks for a new screen document's size (one of
// the standard sides or a free size in characters), affine setting, clear character,
// material grid and linked character file. It keeps the standard sizes legal as the user
// picks: affine screens square, text screens 256 or 512 dots on a side.
#pragma once

#include "framework/FileLinkCtrl.h"
#include "platform/Dialog.h"

#include <functional>

class CVeskNewScreenDlg : public CDialog
{
    DECLARE_DYNAMIC(CVeskNewScreenDlg)
public:
    // The largest free size, in characters, taken without asking.
    static constexpr int kLargeCharacters = 65536;

    // The dialog over the new-screen template, owned by pParent (the main window when
    // nullptr); sizes index 0, affine off, no free size, grid X and Y index 1, grid off,
    // clear character "0x000", no link.
    explicit CVeskNewScreenDlg(CWnd* pParent = nullptr);

    // The clear character text of typed text: hexadecimal with an optional "0x" prefix,
    // written "0x%03x"; text that is not a hexadecimal number gives "0x000".
    static CString NormalizeClearCharacter(const CString& text);
    // The side in dots of a size index (0 to 3: 128, 256, 512, 1024); 0 outside.
    static int SideOfIndex(int index);

    int m_widthIndex = 0;                // standard width: 0 128, 1 256, 2 512, 3 1024 dots
    int m_heightIndex = 0;               // standard height, as the width
    int m_affine = 0;                    // 0 off, 1 on
    BOOL m_freeSize = FALSE;             // TRUE: m_freeWidth x m_freeHeight characters
    int m_freeWidth = 0;                 // 1 to 65536, checked only with a free size
    int m_freeHeight = 0;                // 1 to 65536, checked only with a free size
    CString m_clearCharacter = "0x000";  // the clear character as "0x%03x"
    int m_gridXIndex = 1;                // grid width - 1 (0 to 15)
    int m_gridYIndex = 1;                // grid height - 1 (0 to 15)
    int m_gridView = 0;                  // 0 off, 1 on
    CString m_characterPath;             // the linked character file; empty for none
    // Tells whether an open character file uses an open 16 x 16 palette (an affine screen
    // cannot use it); unset: never.
    std::function<bool(const CString& path)> m_isSixteenPaletteCharacter;

    // Fills the lists and the link, shows the fields and the enabling.
    BOOL OnInitDialog() override;
    // Reads and checks the fields (a range message keeps the dialog open) and commits the
    // link; with a free size asks about a large size and about affine (No keeps the dialog
    // open, Yes on affine switches it off); an affine screen linked to a 16 x 16 character
    // asks whether to drop the link (No keeps the dialog open); then ends with OK.
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The size rules as the width, height or affine list changes.
    void OnWidthChosen();
    void OnHeightChosen();
    void OnAffineChosen();
    // A size radio was chosen: it alone shows checked and the enabling follows.
    void OnExistingSize();
    void OnFreeSize();
    // Checks the radio of the choice, clears the other and enables the fields that go with it.
    void ShowSizeChoice(BOOL freeSize);
    // The clear character edit lost the focus: its text is normalised.
    void OnClearCharacterDone();
    // Reset: the defaults of every field and a blank link.
    void OnReset();
    // Reads the three size lists; writes them back.
    void ReadSizeLists();
    void WriteSizeLists();
    // Enables the size lists without a free size and the free-size edits with it.
    void UpdateEnabling();

    CFileLinkCtrl m_link;
    DECLARE_MESSAGE_MAP()
};
