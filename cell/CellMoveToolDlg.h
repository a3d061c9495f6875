// CCellMoveToolDlg: the small "Move setting" dialog that asks for a relative offset in X and
// Y; the cell list and the multi-cell list move their selected items by it. Text that is not
// a whole number is refused with the platform's message and the dialog stays open.
#pragma once

#include "platform/Dialog.h"

class CCellMoveToolDlg : public CDialog
{
    DECLARE_DYNAMIC(CCellMoveToolDlg)
public:
    // Offsets 0 and 0, owned by pParent (the main window when nullptr).
    explicit CCellMoveToolDlg(CWnd* pParent = nullptr);

    int m_x = 0;  // X direction
    int m_y = 0;  // Y direction

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
