// The checks the cell, multi-cell and animation window tests share of their option bars' rows:
// the windows are narrowed and widened by the user, and every bar must lay out alike.
#pragma once

#include "platform/Frame.h"
#include "platform/Geometry.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace option_bar_rows {

// The right end of the bar's last button, in the rebar's client coordinates.
inline int ButtonsRight(CReBar& rebar, HWND bar)
{
    const int count = static_cast<int>(::SendMessage(bar, TB_BUTTONCOUNT, 0, 0));
    RECT button = {};
    if (count <= 0 || !::SendMessage(bar, TB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&button)))
        return -1;
    POINT right = {button.right, button.top};
    ::MapWindowPoints(bar, rebar.GetSafeHwnd(), &right, 1);
    return right.x;
}

// The bands lie in one row, each right after the buttons of the one before: no band keeps room
// its buttons do not use, only the last one takes the rest of the row. when names the moment.
inline void ExpectOneRowWithoutGaps(CReBar& rebar, const std::string& when)
{
    CReBarCtrl& ctrl = rebar.GetReBarCtrl();
    const UINT count = ctrl.GetBandCount();
    ASSERT_GT(count, 1u) << when;
    EXPECT_EQ(ctrl.GetRowCount(), 1u) << when;
    CRect client;
    rebar.GetClientRect(&client);
    CRect first;
    ASSERT_TRUE(ctrl.GetRect(0, &first)) << when;
    for (UINT i = 0; i < count; ++i) {
        CRect band;
        ASSERT_TRUE(ctrl.GetRect(i, &band)) << when << " band " << i;
        EXPECT_EQ(band.top, first.top) << when << " band " << i;
        EXPECT_LE(band.right, client.right) << when << " band " << i;
        REBARBANDINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_CHILD;
        ASSERT_TRUE(ctrl.GetBandInfo(i, &info)) << when << " band " << i;
        EXPECT_TRUE(::IsWindowVisible(info.hwndChild)) << when << " band " << i;
        if (i + 1 == count)
            break;
        CRect next;
        ASSERT_TRUE(ctrl.GetRect(i + 1, &next)) << when << " band " << i + 1;
        // The band's edge and the next band's border and text lie between the two; a band
        // stretched over the row leaves far more.
        const int buttonsRight = ButtonsRight(rebar, info.hwndChild);
        EXPECT_GT(buttonsRight, band.left) << when << " band " << i;
        EXPECT_LE(next.left - buttonsRight, 16) << when << " band " << i;
    }
}

// Waits up to ms for done, pumping with pump.
inline bool WaitFor(const std::function<bool()>& done, const std::function<void()>& pump, int ms = 3000)
{
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    while (!done()) {
        if (static_cast<LONG>(end - ::GetTickCount()) <= 0)
            return false;
        pump();
    }
    return true;
}

// The window as opened, made so narrow that the bands wrap, then as wide as it was: the bands
// are back in one row without gaps, however often it happens. pump lets the program handle
// what the moves sent (and its idle layout).
inline void ExpectBandsRejoinAfterNarrowing(CMDIChildWnd& frame, CReBar& bar,
                                            const std::function<void()>& pump)
{
    CReBarCtrl& ctrl = bar.GetReBarCtrl();
    CRect opened;
    frame.GetWindowRect(&opened);
    ::MapWindowPoints(nullptr, ::GetParent(frame.GetSafeHwnd()), reinterpret_cast<POINT*>(&opened), 2);
    ExpectOneRowWithoutGaps(bar, "as opened");
    for (int round = 0; round < 2; ++round) {
        const std::string name = "round " + std::to_string(round);
        frame.MoveWindow(opened.left, opened.top, 250, opened.Height());
        EXPECT_TRUE(WaitFor([&] { return ctrl.GetRowCount() > 1; }, pump)) << name;
        frame.MoveWindow(&opened);
        WaitFor([&] { return ctrl.GetRowCount() == 1; }, pump);
        pump();
        ExpectOneRowWithoutGaps(bar, "widened again, " + name);
        // The frame gave the bar the height of its one row back.
        CRect shown;
        bar.GetWindowRect(&shown);
        EXPECT_LE(shown.Height(), static_cast<int>(ctrl.GetBarHeight()) + 4) << name;
    }
}

}  // namespace option_bar_rows
