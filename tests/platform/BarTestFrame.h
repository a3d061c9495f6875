// A frame for the control-bar tests: a client window with the pane id, command handlers
// for the tool-bar commands of BarTest.rc, and helpers for the idle update and messages.
#pragma once

#include "platform/WindowLayer.h"
#include "BarTestIds.h"

#include <string>

namespace bartest {

// What the idle loop does for the main window: the idle update of it and its descendants.
inline void IdleUpdate(CWnd* frame)
{
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// Dispatches what is queued for this thread (posted input included).
inline void Pump()
{
    MSG msg;
    for (int i = 0; i < 200 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

// The rectangle of a child in its parent's client coordinates.
inline CRect ChildRect(CWnd* child)
{
    CRect rect;
    child->GetWindowRect(&rect);
    child->GetParent()->ScreenToClient(&rect);
    return rect;
}

class CBarFrame : public CFrameWnd
{
public:
    CWnd client;
    int firstRuns = 0;
    int comboChanges = 0;
    BOOL firstEnabled = TRUE;
    int secondCheck = 0;

    // Creates the frame (client size about 400 x 300) with its pane window.
    BOOL CreateTestFrame()
    {
        if (!Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 440, 360)))
            return FALSE;
        return client.Create(nullptr, "client", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                             AFX_IDW_PANE_FIRST);
    }
    CRect ClientArea()
    {
        CRect rect;
        GetClientRect(&rect);
        return rect;
    }

    void OnFirst() { ++firstRuns; }
    void OnUpdateFirst(CCmdUI* ui) { ui->Enable(firstEnabled); }
    void OnSecond() {}
    void OnUpdateSecond(CCmdUI* ui) { ui->SetCheck(secondCheck); }
    void OnComboChange() { ++comboChanges; }
    DECLARE_MESSAGE_MAP()
};

}  // namespace bartest
