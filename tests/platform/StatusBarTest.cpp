// Status bars: panes from indicator ids, widths with a stretching message pane, pane
// texts, and the indicators' idle update.
#include <gtest/gtest.h>

#include "BarTestFrame.h"
#include "platform/StatusBar.h"

using namespace bartest;

namespace {

// A frame with a status bar for one test. Make must succeed before the panes are used; it sets the
// indicators before the layout, so the bar is placed with its panes known.
struct FrameWithStatus {
    CBarFrame* frame = new CBarFrame;
    CStatusBar statusBar;
    bool Make(const UINT* ids, int count)
    {
        if (!frame->CreateTestFrame() || !statusBar.Create(frame))
            return false;
        statusBar.SetIndicators(ids, count);
        frame->RecalcLayout();
        return true;
    }
    // Runs before the members are destroyed, so the bar's window goes with its parent frame while
    // the CStatusBar object still exists.
    ~FrameWithStatus()
    {
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
};

}  // namespace

TEST(StatusBarPanes, IndicatorsShowTheirStringAndTheMessagePaneStretches)
{
    // The separator stands for the message pane; the other panes take their text from the string
    // of their id.
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    FrameWithStatus f;
    ASSERT_TRUE(f.Make(ids, 3));
    EXPECT_EQ(3, f.statusBar.GetCount());
    EXPECT_EQ(std::string("Ready"), f.statusBar.GetPaneText(0).GetString());
    EXPECT_EQ(std::string("NUM"), f.statusBar.GetPaneText(1).GetString());
    EXPECT_EQ(std::string("SCRL"), f.statusBar.GetPaneText(2).GetString());
    EXPECT_EQ(1, f.statusBar.CommandToIndex(ID_INDICATOR_NUM));
    // The message pane stretches without any SetPaneInfo call.
    EXPECT_NE(0u, f.statusBar.GetPaneStyle(0) & SBPS_STRETCH);

    CRect bar;
    f.statusBar.GetClientRect(&bar);
    CRect message, num, scrl;
    f.statusBar.GetItemRect(0, &message);
    f.statusBar.GetItemRect(1, &num);
    f.statusBar.GetItemRect(2, &scrl);
    // Indicators sit at the right, the message pane takes the rest of the width.
    EXPECT_EQ(bar.right, scrl.right);
    // Allows the two panes to overlap by up to two pixels at their borders.
    EXPECT_LE(message.right, num.left + 2);
    EXPECT_GT(message.Width(), bar.Width() / 2);
    EXPECT_GT(num.Width(), 0);
}

TEST(StatusBarPanes, PaneInfoWidthsAndSeveralStretchingPanes)
{
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    FrameWithStatus f;
    ASSERT_TRUE(f.Make(ids, 3));
    // Pane 1 becomes a fixed pane of 60 and pane 2 a stretching one. Pane 0 is left as it was and
    // stretches already, so two panes compete for the free width.
    f.statusBar.SetPaneInfo(1, 4301, SBPS_NORMAL, 60);
    f.statusBar.SetPaneInfo(2, 4302, SBPS_STRETCH, 0);
    UINT id = 0, style = 0;
    int width = 0;
    f.statusBar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(4301u, id);
    EXPECT_EQ(60, width);
    // The lookup goes by the new id, which has replaced the separator.
    EXPECT_EQ(1, f.statusBar.CommandToIndex(4301));

    CRect bar, first, fixed, last;
    f.statusBar.GetClientRect(&bar);
    f.statusBar.GetItemRect(0, &first);
    f.statusBar.GetItemRect(1, &fixed);
    f.statusBar.GetItemRect(2, &last);
    // The two stretching panes share the free width equally (within a pixel and edges).
    EXPECT_NEAR(first.Width(), last.Width(), 4);
    // A lower bound, because the drawn pane may be wider than the width asked for.
    EXPECT_GE(fixed.Width(), 60);
    EXPECT_EQ(bar.right, last.right);

    // A bad index changes nothing.
    f.statusBar.SetPaneInfo(7, 1, 0, 10);
    // With three panes, index 7 is out of range: setting fails and reading gives an empty text.
    EXPECT_FALSE(f.statusBar.SetPaneText(7, "x"));
    EXPECT_EQ(std::string(), f.statusBar.GetPaneText(7).GetString());
}

TEST(StatusBarPanes, SetTextGoesToTheMessagePaneAndPaneTextsStay)
{
    // The separator comes second here, which shows that window text goes to the message pane
    // wherever it stands and not simply to pane 0.
    const UINT ids[] = {ID_INDICATOR_NUM, ID_SEPARATOR};
    FrameWithStatus f;
    ASSERT_TRUE(f.Make(ids, 2));
    f.statusBar.SetWindowText("hello");
    EXPECT_EQ(std::string("hello"), f.statusBar.GetPaneText(1).GetString());
    EXPECT_EQ(std::string("NUM"), f.statusBar.GetPaneText(0).GetString());
    CString read;
    f.statusBar.GetWindowText(read);
    EXPECT_EQ(std::string("hello"), read.GetString());
    EXPECT_TRUE(f.statusBar.SetPaneText(0, "X"));
    EXPECT_EQ(std::string("X"), f.statusBar.GetPaneText(0).GetString());
}

TEST(StatusBarUpdate, KeyIndicatorsFollowTheLockStateAtIdleTime)
{
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    FrameWithStatus f;
    ASSERT_TRUE(f.Make(ids, 3));
    // The indicators take on the key state only in this update, so it must run before the styles
    // are read.
    IdleUpdate(f.frame);
    // The low bit of GetKeyState is the toggle state. The pane must be disabled exactly when the
    // lock is off, so the check holds whichever way the keyboard is set.
    EXPECT_EQ((::GetKeyState(VK_NUMLOCK) & 1) == 0, (f.statusBar.GetPaneStyle(1) & SBPS_DISABLED) != 0);
    EXPECT_EQ((::GetKeyState(VK_SCROLL) & 1) == 0, (f.statusBar.GetPaneStyle(2) & SBPS_DISABLED) != 0);
    // The message pane is the program's: never touched by the update.
    EXPECT_EQ(0u, f.statusBar.GetPaneStyle(0) & SBPS_DISABLED);
}
