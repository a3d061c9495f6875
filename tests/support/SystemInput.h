// Mouse and keyboard input sent through the system, as a user's hand gives it: it reaches
// the window under the pointer or with the focus, through the program's own message loop.
#pragma once

#include <windows.h>

namespace system_input {

// Moves the pointer to a screen point.
inline void MoveMouseTo(POINT screen)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = ::MulDiv(screen.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    in.mi.dy = ::MulDiv(screen.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &in, sizeof in);
}

// Presses or releases the left or the right button where the pointer is.
inline void Button(bool right, bool down)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                          : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    ::SendInput(1, &in, sizeof in);
}

// Presses (down) or releases a key alone.
inline void KeyState(WORD key, bool down)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &in, sizeof in);
}

// Presses and releases key, with Ctrl held around it when ctrl.
inline void PressKey(WORD key, bool ctrl = false)
{
    INPUT in[4] = {};
    int n = 0;
    if (ctrl) {
        in[n].type = INPUT_KEYBOARD;
        in[n++].ki.wVk = VK_CONTROL;
    }
    in[n].type = INPUT_KEYBOARD;
    in[n++].ki.wVk = key;
    in[n].type = INPUT_KEYBOARD;
    in[n].ki.wVk = key;
    in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    if (ctrl) {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = VK_CONTROL;
        in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ::SendInput(n, in, sizeof in[0]);
}

}  // namespace system_input
