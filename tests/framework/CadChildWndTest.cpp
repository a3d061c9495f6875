// The editor frame base: its placement and layer id stored in a layout section and read
// back, a "Default" section taking only the size, the show flag, bad stored values that
// must leave the frame alone, and the private layout copy dropped by a user move.
#include "CanvasFixture.h"

#include "framework/CadChildWnd.h"
#include "framework/PropertyList.h"

#include <cstring>

namespace {

using CadChildWndTest = CanvasFixture;

// GetWindowPlacement needs the length filled in before the call. The rest is zeroed, so a failed
// call gives an empty rectangle instead of random values.
WINDOWPLACEMENT PlacementOf(CWnd* frame)
{
    WINDOWPLACEMENT wp;
    std::memset(&wp, 0, sizeof(wp));
    wp.length = sizeof(wp);
    frame->GetWindowPlacement(&wp);
    return wp;
}

TEST_F(CadChildWndTest, PlacementAndLayerIdComeBackFromTheSection)
{
    m_frame->SetWindowPos(nullptr, 30, 40, 400, 300, SWP_NOZORDER);
    m_frame->SetLayerID(3);
    CPropertyList list;
    m_frame->SaveLayout("Frame0", &list);
    EXPECT_EQ(list.GetInt("Frame0", "LayerID", -1), 3);
    EXPECT_FALSE(list.GetString("Frame0", "WindowPlacement").IsEmpty());

    // A second frame takes the layout, so matching values can only come from the list and not from
    // the frame that saved them.
    auto* other = static_cast<CCadChildWnd*>(OpenFrame());
    EXPECT_EQ(other->m_bLayoutApplied, 0);
    EXPECT_TRUE(other->LoadLayout("Frame0", &list, TRUE));
    EXPECT_EQ(other->m_bLayoutApplied, 1);
    EXPECT_EQ(other->GetLayerID(), 3);
    const WINDOWPLACEMENT saved = PlacementOf(m_frame), restored = PlacementOf(other);
    EXPECT_EQ(CRect(restored.rcNormalPosition), CRect(saved.rcNormalPosition));
    EXPECT_EQ(restored.showCmd, saved.showCmd);
    EXPECT_TRUE(other->IsWindowVisible());
}

TEST_F(CadChildWndTest, DefaultSectionKeepsThePositionAndTakesTheSize)
{
    CPropertyList list;
    // The size is 530 - 200 = 330 by 370 - 150 = 220. The stored corner (200, 150) must be ignored
    // for a section of this kind.
    list.ReadText("DefaultChr.WindowPlacement = 0:1:0:0:0:0:200:150:530:370\n");
    m_frame->SetWindowPos(nullptr, 12, 14, 300, 200, SWP_NOZORDER);
    const CRect before(PlacementOf(m_frame).rcNormalPosition);
    EXPECT_TRUE(m_frame->LoadLayout("DefaultChr", &list, TRUE));
    const CRect after(PlacementOf(m_frame).rcNormalPosition);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(after.Width(), 330);
    EXPECT_EQ(after.Height(), 220);
}

TEST_F(CadChildWndTest, ShowFlagOffKeepsTheFrameHidden)
{
    CPropertyList list;
    // The stored show command is 1, a normal visible window, so only the FALSE argument can keep
    // the frame hidden.
    list.ReadText("F.WindowPlacement = 0:1:0:0:0:0:10:10:300:200\n");
    auto* frame = static_cast<CCadChildWnd*>(OpenFrame());
    EXPECT_TRUE(frame->LoadLayout("F", &list, FALSE));
    EXPECT_FALSE(frame->IsWindowVisible());
}

TEST_F(CadChildWndTest, MissingCutOrOutOfRangeValuesLeaveTheFrameWhereItIs)
{
    // From the top: no keys, too few numbers, no numbers, an unknown show command with a negative
    // layer, a rectangle whose right and bottom lie before its left and top, and one far too
    // large.
    const char* texts[] = {
        "",
        "F.WindowPlacement = 0:1:0:0\n",
        "F.WindowPlacement = x\nF.LayerID = x\n",
        "F.WindowPlacement = 0:99:0:0:0:0:10:10:300:200\nF.LayerID = -4\n",
        "F.WindowPlacement = 0:1:0:0:0:0:300:200:10:10\n",
        "F.WindowPlacement = 0:1:0:0:0:0:0:0:99999:99999\n",
    };
    // A layer other than the rejected values makes an unwanted change visible. The same frame
    // serves all cases, so it must stay untouched throughout.
    m_frame->SetLayerID(2);
    for (const char* text : texts) {
        const CRect before(PlacementOf(m_frame).rcNormalPosition);
        CPropertyList list;
        list.ReadText(text);
        EXPECT_FALSE(m_frame->LoadLayout("F", &list, TRUE)) << text;
        EXPECT_EQ(m_frame->m_bLayoutApplied, 0) << text;
        EXPECT_EQ(CRect(PlacementOf(m_frame).rcNormalPosition), before) << text;
        EXPECT_EQ(m_frame->GetLayerID(), 2) << text;
        EXPECT_TRUE(m_frame->IsWindowVisible());
    }
    EXPECT_FALSE(m_frame->LoadLayout("F", nullptr, TRUE));
    // Bad stored values are passed over silently, without a message box.
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CadChildWndTest, UserMoveDropsThePrivateLayoutCopyButABatchMoveKeepsIt)
{
    // The frame takes charge of the list; the test does not delete it.
    m_frame->SetLayoutCopy(new CPropertyList);
    m_host.batch = true;
    // SWP_NOSIZE makes the zero width and height meaningless, so this is a pure move. During a
    // batch it counts as the program's move, not the user's.
    m_frame->SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_NE(m_frame->GetLayoutCopy(), nullptr);
    m_host.batch = false;
    m_frame->SetWindowPos(nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(m_frame->GetLayoutCopy(), nullptr);
}

TEST_F(CadChildWndTest, ClosingOneOfTwoFramesOfADocumentClosesOnlyThatFrame)
{
    CMDIChildWnd* second = OpenFrame();
    // The window handle is kept because the frame object may be gone once the close message
    // returns.
    HWND secondWindow = second->GetSafeHwnd();
    second->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(secondWindow));
    EXPECT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
}

}  // namespace
