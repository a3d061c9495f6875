// Test support for the main frame tests with real windows: the message pump, a window's
// text, and a real main frame loaded from its resources, made the application's main
// window, shown and laid out, and its removal again.
#pragma once

#include "app/MainFrame.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessagePump.h"

#include <string>

// Pumps, then drops every quit message still queued, so that a destroyed main window does
// not end a later test's loop.
inline void DrainMessages()
{
    PumpMessages();
    DropQuitMessages();
}

// The window's text (at most 255 characters; empty when it has none).
inline std::string WindowText(HWND wnd)
{
    char text[256] = "";
    ::GetWindowTextA(wnd, text, sizeof text);
    return text;
}

// A new Frame loaded from IDR_MAINFRAME, made app's main window, shown, laid out and the
// queue pumped; nullptr when the frame cannot be loaded.
template <class Frame = CMainFrame>
Frame* OpenMainFrame(CWinApp& app)
{
    Frame* frame = new Frame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return nullptr;
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    PumpMessages();
    return frame;
}

// Takes frame (may be nullptr or already gone) away as app's main window first, so that its
// end does not quit the loop, destroys it while its window lives and drains the queue.
inline void DestroyMainFrame(CWinApp& app, CFrameWnd* frame)
{
    app.m_pMainWnd = nullptr;
    if (frame != nullptr && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    DrainMessages();
}
