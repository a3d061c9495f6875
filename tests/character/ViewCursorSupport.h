// Helpers of the editor views' cursor tests: the mouse put over a client pixel and the
// view asked for its cursor as the system asks, keys held in the thread's key state, and
// the program's cursor resources.
#pragma once
#include "platform/Resources.h"
#include "platform/Wnd.h"
#include "support/MessagePump.h"

#include <windows.h>

// The program's cursor resource id.
inline HCURSOR ProgramCursor(UINT id) { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

// A system cursor.
inline HCURSOR SystemCursor(LPCSTR id) { return ::LoadCursorA(nullptr, id); }

// Puts the mouse over a client pixel of the window (the messages it causes are handled).
inline void PutMouse(CWnd* window, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(window->GetSafeHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    PumpMessages();
}

// Sends WM_SETCURSOR as the system does for a mouse move over the client area; returns the
// answer (TRUE: the window set a cursor).
inline LRESULT AskCursor(CWnd* window, UINT hitTest = HTCLIENT)
{
    return window->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window->GetSafeHwnd()),
                               MAKELPARAM(hitTest, WM_MOUSEMOVE));
}

// Holds (or lets go of) a key in this thread's key state, as GetKeyState reads it.
inline void HoldKey(int key, bool held)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[key] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Lets go of every key the cursor tests hold, also when a test fails half-way.
struct HeldKeysRelease {
    ~HeldKeysRelease()
    {
        HoldKey(VK_CONTROL, false);
        HoldKey(VK_SPACE, false);
    }
};
