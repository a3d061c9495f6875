// Test support for tests that run the built program itself (started as a ChildProcess): the
// dialog boxes it shows, found and read from this process.
#pragma once

#include "support/ChildProcess.h"

#include <windows.h>

#include <string>

// The first visible dialog box of process id (a message box), nullptr when none.
inline HWND FindBoxOf(DWORD processId)
{
    struct Search {
        DWORD id;
        HWND found;
    } search = {processId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            char cls[32] = "";
            ::GetClassNameA(window, cls, sizeof cls);
            if (owner == s->id && std::string(cls) == "#32770" && ::IsWindowVisible(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window find finds, looked for until it comes (kProgramWaitLimit at most); nullptr when
// none came.
template <class Find>
HWND WaitForWindow(Find find)
{
    HWND window = nullptr;
    WaitUntil([&] { return (window = find()) != nullptr; });
    return window;
}

// Every text of the box's children joined.
inline std::string TextsOf(HWND box)
{
    std::string texts;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[1024] = "";
        ::GetWindowTextA(child, text, sizeof text);
        texts += text;
        texts += '\n';
    }
    return texts;
}
