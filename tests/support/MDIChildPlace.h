// Where an MDI client puts the next child that has no place of its own: a plain child is
// made there, read and destroyed again, so the client cascades the one after it on.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/Geometry.h"

// The top left, in the client, of the next child the MDI client places by itself.
inline CPoint NextMDIChildPlace(HWND client)
{
    static const char* const className = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = ::DefMDIChildProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TessarinTestMDIChild";
        ::RegisterClassA(&windowClass);
        return "TessarinTestMDIChild";
    }();
    HWND child = ::CreateWindowExA(WS_EX_MDICHILD, className, "", WS_CHILD | WS_OVERLAPPEDWINDOW,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, client,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(nullptr, child);
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
    ::DestroyWindow(child);
    return rect.TopLeft();
}
