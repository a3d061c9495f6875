// The message pumps of the tests with real windows.
#pragma once

#include <windows.h>

// Dispatches what is queued on this thread (at most `most` messages, so that a window that
// keeps posting cannot hold a test), passing quit messages over.
inline void PumpMessages(int most = 500)
{
    MSG msg;
    for (int i = 0; i < most && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Drops every quit message still queued, so that a destroyed main window does not end a
// later test's loop.
inline void DropQuitMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
