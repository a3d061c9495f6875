// CDockMDIWindowListDlg: the "Window" dialog of the docking main frame. It lists the
// captions of the visible MDI children (document windows and docking windows in state MDI
// child); "Open" or a double click restores the chosen window when minimised and
// activates it. Long captions widen the dialog.
#pragma once

#include "platform/Platform.h"
#include "platform/Dialog.h"

#include <windows.h>

class CDockFrameSite;

class CDockMDIWindowListDlg : public CDialog
{
    DECLARE_DYNAMIC(CDockMDIWindowListDlg)
public:
    // The dialog for the MDI children of the main frame (site), which is its parent.
    explicit CDockMDIWindowListDlg(CDockFrameSite* site);

    // Fills the list; selects the first item or disables "Open" when the list is empty.
    BOOL OnInitDialog() override;
    // Activates the selected window and ends the dialog.
    void OnOK() override;

protected:
    void OnListDoubleClick();
    // The list and the dialog widen for the widest title, within the screen's work area; a
    // title wider still scrolls sideways.
    void FitToTitles(HWND list);
    DECLARE_MESSAGE_MAP()

    CDockFrameSite* m_pSite;
};
