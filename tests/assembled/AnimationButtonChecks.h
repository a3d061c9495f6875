// The checks the cell and multi-cell window tests share of their option bars' one wide
// animation button: both bars build it the same way, so they must show it the same way.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/ToolBar.h"
#include "res/resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

// The bar's one button has a 64 x 15 picture and the string table's animation button text
// beside it: the button is wider than the picture and its padding, and the band shows the
// whole button.
inline void ExpectAnimationButtonTextBeside(CToolBar& bar)
{
    ASSERT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 1);
    int width = 0, height = 0;
    ASSERT_TRUE(::ImageList_GetIconSize(bar.GetToolBarCtrl().GetImageList(), &width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 15);
    CString expected;
    expected.LoadString(IDS_CELL_ANIMATION_BUTTON);
    EXPECT_FALSE(expected.IsEmpty());
    EXPECT_EQ(bar.GetButtonText(0), expected);
    CRect button;
    bar.GetItemRect(0, &button);
    EXPECT_GT(button.Width(), 64 + 7 + 8);
    CRect shown;
    bar.GetClientRect(&shown);
    EXPECT_GE(shown.Width(), button.right);
}
