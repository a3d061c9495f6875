// Tool bars: the layer's tool-bar resource, button updates through CCmdUI at idle time,
// clicks routed as commands, tool tips, and separators that make room for controls.
#include <gtest/gtest.h>

#include "BarTestFrame.h"
#include "platform/Controls.h"
#include "platform/ToolBar.h"

#include <vector>

using namespace bartest;

namespace {

struct FrameWithToolBar {
    CBarFrame* frame = new CBarFrame;
    CToolBar toolBar;

    // Each step needs the one before it: the bar takes the frame as its parent, and the resource
    // is loaded into an existing bar. The first failure stops the chain, and the tests assert on
    // the result before they touch the bar.
    bool Make()
    {
        return frame->CreateTestFrame() &&
               toolBar.CreateEx(frame, TBSTYLE_FLAT,
                                WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) &&
               toolBar.LoadToolBar(IDR_BT_TOOLBAR);
    }
    // This body runs before the toolBar member is destructed, so the bar's window goes down with
    // its parent while its object still exists.
    ~FrameWithToolBar()
    {
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
};

}  // namespace

TEST(ToolBarResource, LoadsButtonsSeparatorsAndImages)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    std::vector<UINT> ids;
    for (int i = 0; i < f.toolBar.GetCount(); ++i)
        ids.push_back(f.toolBar.GetItemID(i));
    // The separator takes an index of its own, which is why the second button is found at 2 and
    // not at 1.
    EXPECT_EQ((std::vector<UINT>{ID_BT_FIRST, ID_SEPARATOR, ID_BT_SECOND, ID_BT_THIRD}), ids);
    // TBBS values hold the button style in the low word and the state in the high word; the mask
    // compares the style alone.
    EXPECT_EQ(TBBS_SEPARATOR, f.toolBar.GetButtonStyle(1) & 0xFFFF);
    EXPECT_EQ(2, f.toolBar.CommandToIndex(ID_BT_SECOND));
    EXPECT_EQ(-1, f.toolBar.CommandToIndex(ID_BT_NOTEXT));

    HIMAGELIST images = f.toolBar.GetToolBarCtrl().GetImageList();
    ASSERT_NE(nullptr, images);
    // Four items but three images, as the separator has none.
    EXPECT_EQ(3, ImageList_GetImageCount(images));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(15, cy);
}

TEST(ToolBarResource, DamagedOrMissingResourcesAreRefused)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    struct Case {
        UINT id;
        const char* what;
    };
    const Case cases[] = {
        {IDR_BT_BADVERSION, "another layout version"},
        {IDR_BT_SHORT, "more ids announced than stored"},
        {IDR_BT_NOBITMAP, "no bitmap"},
        {4299, "no resource"},
    };
    // The cases share one bar, so damage done by one refused load would also show in the cases
    // after it.
    for (const Case& c : cases) {
        EXPECT_FALSE(f.toolBar.LoadToolBar(c.id)) << c.what;
        // The bar keeps what it had.
        EXPECT_EQ(4, f.toolBar.GetToolBarCtrl().GetButtonCount()) << c.what;
    }
}

TEST(ToolBarUpdate, ButtonsEnableAndCheckThroughTheRouteAtIdleTime)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    CToolBarCtrl& ctrl = f.toolBar.GetToolBarCtrl();
    struct Case {
        BOOL firstEnabled;
        int secondCheck;
    };
    // A check value of 0 is unchecked, 1 checked and 2 indeterminate. The values go back and forth
    // so that a state left over from the case before is noticed: the last case must clear the
    // indeterminate bit again.
    const Case cases[] = {{TRUE, 1}, {FALSE, 0}, {TRUE, 2}, {TRUE, 0}};
    for (const Case& c : cases) {
        f.frame->firstEnabled = c.firstEnabled;
        f.frame->secondCheck = c.secondCheck;
        // Setting the frame's fields does not touch the buttons; the new values arrive with this
        // update.
        IdleUpdate(f.frame);
        EXPECT_EQ(c.firstEnabled != FALSE, ctrl.IsButtonEnabled(ID_BT_FIRST) != FALSE);
        EXPECT_EQ(c.secondCheck == 1, ctrl.IsButtonChecked(ID_BT_SECOND) != 0);
        EXPECT_EQ(c.secondCheck == 2, (ctrl.GetState(ID_BT_SECOND) & TBSTATE_INDETERMINATE) != 0);
        EXPECT_NE(FALSE, ctrl.IsButtonEnabled(ID_BT_SECOND));  // it has a command handler
        // No handler at all: disabled.
        EXPECT_EQ(FALSE, ctrl.IsButtonEnabled(ID_BT_THIRD));
    }
}

TEST(ToolBarUpdate, AHiddenBarIsNotUpdated)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    // The first FALSE hides the bar and the second asks for it at once, so it is already hidden
    // when the update comes.
    f.frame->ShowControlBar(&f.toolBar, FALSE, FALSE);
    f.frame->firstEnabled = FALSE;
    IdleUpdate(f.frame);
    // The button keeps its earlier enabled state although the frame now answers disabled.
    EXPECT_TRUE(f.toolBar.GetToolBarCtrl().IsButtonEnabled(ID_BT_FIRST));
}

TEST(ToolBarCommands, AClickOnAButtonRunsItsCommandInTheFrame)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    // Both calls must come before the click: the layout places the bar, and the update gives the
    // button the enabled state without which it ignores the mouse.
    f.frame->RecalcLayout();
    IdleUpdate(f.frame);
    CRect button;
    f.toolBar.GetItemRect(0, &button);
    ASSERT_FALSE(button.IsRectEmpty());
    LPARAM at = MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y);
    // Both messages are queued before Pump dispatches them in order. The control sends the command
    // when the mouse button is released over the pressed item.
    f.toolBar.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    f.toolBar.PostMessage(WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(1, f.frame->firstRuns);

    // A disabled button does not run its command.
    f.frame->firstEnabled = FALSE;
    IdleUpdate(f.frame);
    f.toolBar.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    f.toolBar.PostMessage(WM_LBUTTONUP, 0, at);
    Pump();
    // The count is not reset after the first click, so a wrongly accepted second one would make it
    // 2.
    EXPECT_EQ(1, f.frame->firstRuns);
}

TEST(ToolBarTips, TipTextIsThePartAfterTheNewLine)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    struct Case {
        UINT id;
        const char* tip;
    };
    const Case cases[] = {
        {ID_BT_FIRST, "First"},
        {ID_BT_SECOND, "Second"},
        {ID_BT_THIRD, ""},   // a prompt without a tip
        {ID_BT_NOTEXT, ""},  // no string at all
    };
    for (const Case& c : cases) {
        // The request is made by hand and sent straight to the bar, with the command id in idFrom,
        // so no pointer movement or tip window is needed.
        NMTTDISPINFOA infoA = {};
        infoA.hdr.code = TTN_GETDISPINFOA;
        infoA.hdr.idFrom = c.id;
        f.toolBar.SendMessage(WM_NOTIFY, c.id, (LPARAM)&infoA);
        // A null text is turned into "(null)", so it cannot pass for the empty tip that two of the
        // cases expect.
        EXPECT_EQ(std::string(c.tip), std::string(infoA.lpszText != nullptr ? infoA.lpszText : "(null)"))
            << c.id;

        // The same request in its wide form, since a tip control may ask with either code.
        NMTTDISPINFOW infoW = {};
        infoW.hdr.code = TTN_GETDISPINFOW;
        infoW.hdr.idFrom = c.id;
        f.toolBar.SendMessage(WM_NOTIFY, c.id, (LPARAM)&infoW);
        char narrow[80] = "";
        ::WideCharToMultiByte(CP_ACP, 0, infoW.lpszText != nullptr ? infoW.lpszText : L"(null)", -1, narrow,
                              sizeof narrow, nullptr, nullptr);
        EXPECT_EQ(std::string(c.tip), std::string(narrow)) << c.id;
    }
}

TEST(ToolBarTips, FlyByFindsTheCommandUnderThePointer)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    f.frame->RecalcLayout();
    CRect first, separator;
    f.toolBar.GetItemRect(0, &first);
    f.toolBar.GetItemRect(1, &separator);
    // The result is the command id at the point, or -1 over a separator or where there is no
    // button.
    EXPECT_EQ((INT_PTR)ID_BT_FIRST, f.toolBar.HitTestCommand(first.CenterPoint()));
    EXPECT_EQ(-1, f.toolBar.HitTestCommand(separator.CenterPoint()));
    EXPECT_EQ(-1, f.toolBar.HitTestCommand(CPoint(1000, 5)));
}

TEST(ToolBarControls, ASeparatorOfAWidthHoldsAComboWhoseNotificationsReachTheFrame)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    const int widths[] = {80, 192};
    for (int width : widths) {
        // For a separator the image argument carries the width in pixels, and GetButtonInfo hands
        // it back in the same place. The second width shows that the first does not stick.
        f.toolBar.SetButtonInfo(1, IDC_BT_COMBO, TBBS_SEPARATOR, width);
        CRect rect;
        f.toolBar.GetItemRect(1, &rect);
        EXPECT_EQ(width, rect.Width());
        UINT id = 0, style = 0;
        int image = 0;
        f.toolBar.GetButtonInfo(1, id, style, image);
        EXPECT_EQ((UINT)IDC_BT_COMBO, id);
        EXPECT_EQ(width, image);
    }
    CRect rect;
    f.toolBar.GetItemRect(1, &rect);
    // The height given to a drop-down combo includes its opened list, so the separator's own
    // height would leave no room for it.
    rect.bottom = rect.top + 100;
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, rect, &f.toolBar, IDC_BT_COMBO));
    combo.AddString("one");
    combo.AddString("two");
    // The combo's parent is the bar; its notifications go on to the frame.
    f.toolBar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BT_COMBO, CBN_SELCHANGE), (LPARAM)combo.m_hWnd);
    // The notification was sent, not posted, so the frame has already handled it and no pump is
    // needed.
    EXPECT_EQ(1, f.frame->comboChanges);
    // The following buttons moved along.
    CRect second;
    f.toolBar.GetItemRect(2, &second);
    // Only the bottom of rect was changed, so its right edge is still that of the separator at its
    // last width, 192.
    EXPECT_GE(second.left, rect.right);
    combo.DestroyWindow();
}

TEST(ToolBarStyle, ButtonStyleKeepsTheDisabledBitInverted)
{
    FrameWithToolBar f;
    ASSERT_TRUE(f.Make());
    // TBBS_DISABLED is the opposite of the control's TBSTATE_ENABLED: the bit set here must be
    // clear there, and GetButtonStyle must turn it round again to return the same three flags.
    f.toolBar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED | TBBS_DISABLED);
    EXPECT_FALSE(f.toolBar.GetToolBarCtrl().IsButtonEnabled(ID_BT_FIRST));
    EXPECT_TRUE(f.toolBar.GetToolBarCtrl().IsButtonChecked(ID_BT_FIRST));
    EXPECT_EQ(TBBS_CHECKBOX | TBBS_CHECKED | TBBS_DISABLED, f.toolBar.GetButtonStyle(0));
    // TBBS_BUTTON is 0; with the disabled bit gone the button is enabled again.
    f.toolBar.SetButtonStyle(0, TBBS_BUTTON);
    EXPECT_TRUE(f.toolBar.GetToolBarCtrl().IsButtonEnabled(ID_BT_FIRST));
    EXPECT_EQ(0u, f.toolBar.GetButtonStyle(9));  // no such button
}
