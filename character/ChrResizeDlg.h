// ChrResizeDlg.h - CChrResizeDlg, the dialog that asks for a new size of a whole character
// bitmap ("Resize Character") or screen ("Resize Screen") in characters. The caller passes
// the dialog template, sets the current size, runs DoModal and reads the new size after OK.
#pragma once

#include "platform/Dialog.h"

class CChrResizeDlg : public CDialog
{
    DECLARE_DYNAMIC(CChrResizeDlg)
public:
    // The smallest and largest width and height the dialog accepts.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 2048;

    // The dialog over template nIDTemplate (the character or the screen form), owned by
    // pParent; width and height 0 until the caller sets them.
    CChrResizeDlg(CWnd* pParent, UINT nIDTemplate);

    // Exchanges the two edits; on reading, a value outside 1 to m_maxSize (or no number)
    // shows the platform's range message and keeps the dialog open.
    void DoDataExchange(CDataExchange* pDX) override;

    int m_width = 0;           // new width in characters (2316)
    int m_height = 0;          // new height in characters (2317)
    int m_maxSize = kMaxSize;  // largest width and height taken (a screen holds 1024)
};
