// The measure frame: its three bars laid out around the view, ruler labels in hexadecimal,
// rulers following the view's scroll and mouse, the scale switch, the window size for a
// fitted view, and magnification and grid kept per layer through layout sections.
#include "CanvasFixture.h"

#include "framework/PropertyList.h"
#include "support/WindowShot.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using MDIMeasureFrameTest = CanvasFixture;

// Copies the texts into plain strings, in the order the bar keeps its labels, so that a whole
// ruler can be compared in one check.
std::vector<std::string> LabelTexts(const CMeasureBar& bar)
{
    std::vector<std::string> texts;
    for (const CMeasureBar::Label& label : bar.GetLabels())
        texts.push_back(label.text.GetString());
    return texts;
}

// Writes the screen area of window as a 24-bit BMP file when TESSARIN_CANVAS_SHOT names one,
// so that the frame can be looked at.
void SaveShotWhenAsked(CWnd* window)
{
    const char* path = std::getenv("TESSARIN_CANVAS_SHOT");
    // A variable that is set but empty counts as not set, so a normal run writes no file.
    if (path == nullptr || *path == '\0')
        return;
    SaveWindowShot(window->GetSafeHwnd(), path);
}

TEST_F(MDIMeasureFrameTest, RulersSitAroundTheViewWithTheCornerBoxWhereTheyMeet)
{
    const CRect corner = ChildRectInFrame(m_frame->GetCornerBox());
    const CRect horz = ChildRectInFrame(m_frame->GetHorzRuler());
    const CRect vert = ChildRectInFrame(m_frame->GetVertRuler());
    const CRect view = ChildRectInFrame(m_view);
    CRect client, inside;
    m_frame->GetClientRect(&client);
    m_frame->GetCornerBox()->GetClientRect(&inside);  // the corner box inside its borders
    // The rulers start where the inner area of the corner box ends, not at its outer edge. They
    // therefore lie over its right and bottom borders, and cw and ch are smaller than the corner's
    // own size by those borders.
    const int cw = inside.Width(), ch = inside.Height();
    // Its size, or as wide and high as the labels need.
    EXPECT_EQ(corner, CRect(0, 0, std::max(20, CMeasureBar::WidthForLabelDigits(3)),
                            std::max(20, CMeasureBar::HeightForLabels())));
    EXPECT_TRUE(m_frame->GetCornerBox()->IsCorner());
    EXPECT_GT(cw, 0);
    EXPECT_EQ(horz, CRect(cw, 0, client.right, ch));
    EXPECT_EQ(vert, CRect(0, ch, cw, client.bottom));
    EXPECT_EQ(view, CRect(cw, ch, client.right, client.bottom));
}

TEST_F(MDIMeasureFrameTest, LabelsCountTicksInHexadecimal)
{
    ASSERT_TRUE(m_frame->SetRulerExtent(600, 600));
    ASSERT_TRUE(m_frame->SetRulerTickSpacing(16));
    ASSERT_TRUE(m_frame->SetRulerLabelInterval(8));
    std::vector<CMeasureBar::Label> labels = m_frame->GetHorzRuler()->GetLabels();
    ASSERT_GE(labels.size(), 4u);
    // A label stands on every eighth tick, 8 * 16 = 128 pixels apart, and shows the tick's number
    // in hexadecimal: tick 16 reads "10" and tick 32 reads "20". The next one would be at 640,
    // beyond the extent of 600.
    EXPECT_EQ(LabelTexts(*m_frame->GetHorzRuler()), (std::vector<std::string>{"0", "8", "10", "18", "20"}));
    EXPECT_EQ(labels[1].tick - labels[0].tick, 128);

    // Magnification 4 as the character view sets it: a label on every 8-dot tile.
    m_frame->SetRulerTickSpacing(32);
    m_frame->SetRulerLabelInterval(1);
    m_frame->SetRulerExtent(12 * 32, 600);
    // Ticks 0 to 11 get labels. Tick 12 would fall at 384, exactly the extent, and is left out, so
    // the end does not belong to the scale.
    EXPECT_EQ(LabelTexts(*m_frame->GetHorzRuler()),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b"}));
    // 600 / 32 is 18.75, so ticks 0 to 18 fit, which makes 19 labels.
    EXPECT_EQ(LabelTexts(*m_frame->GetVertRuler()).size(), 19u);  // height 600 / 32
}

TEST_F(MDIMeasureFrameTest, RulersFollowScrollingAndTheMouse)
{
    m_frame->SetRulerTickSpacing(32);
    m_frame->SetRulerLabelInterval(1);
    m_frame->SetRulerExtent(50000, 400);
    m_view->ScrollTo(100, 10);
    // The offset is the negated scroll position: scrolling right by 100 moves the scale left by
    // 100.
    EXPECT_EQ(m_frame->GetHorzRuler()->GetOffset(), -100);
    EXPECT_EQ(m_frame->GetVertRuler()->GetOffset(), -10);
    // Tick k at k * spacing - 100 + 2.
    const std::vector<CMeasureBar::Label> labels = m_frame->GetHorzRuler()->GetLabels();
    ASSERT_GE(labels.size(), 5u);
    // Comes to 30. Index 4 is still tick 4, although tick 0 now lies at -98, so labels scrolled
    // out on the left stay in the list.
    EXPECT_EQ(labels[4].tick, 4 * 32 - 100 + 2);

    // Scroll bar messages move the rulers too.
    m_view->SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_frame->GetHorzRuler()->GetOffset(), -m_view->GetScrollPosition().x);
    // Guards the check above, which would also hold if the message had scrolled nothing.
    EXPECT_NE(m_view->GetScrollPosition().x, 100);
    m_view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(m_frame->GetVertRuler()->GetOffset(), -m_view->GetScrollPosition().y);

    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(77, 55));
    EXPECT_EQ(m_frame->GetHorzRuler()->GetMarkPos(), 77);
    EXPECT_EQ(m_frame->GetVertRuler()->GetMarkPos(), 55);
}

TEST_F(MDIMeasureFrameTest, ScaleOffLeavesPlainBands)
{
    m_frame->ShowRulerScale(FALSE);
    EXPECT_TRUE(LabelTexts(*m_frame->GetHorzRuler()).empty());
    EXPECT_TRUE(LabelTexts(*m_frame->GetCornerBox()).empty());
    // The ruler's painting, into a bitmap of its client size: button face everywhere.
    CRect client;
    m_frame->GetHorzRuler()->GetClientRect(&client);
    CClientDC screen(m_frame->GetHorzRuler());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    m_frame->GetHorzRuler()->DoPaint(&memory);
    // The face colour is taken as this device can show it, because GetPixel returns device colours
    // and could differ from the system colour at low colour depths.
    const COLORREF face = ::GetNearestColor(memory.GetSafeHdc(), ::GetSysColor(COLOR_BTNFACE));
    for (int x = 0; x < client.Width(); x += 37)
        for (int y = 0; y < client.Height(); y += 3)
            EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), x, y), face) << x << "," << y;
    // The bitmap is declared after the memory DC and so destroyed before it. GDI does not delete a
    // bitmap that is still selected, so the old one goes back first.
    memory.SelectObject(old);
    m_frame->ShowRulerScale(TRUE);
    EXPECT_FALSE(LabelTexts(*m_frame->GetHorzRuler()).empty());
}

TEST_F(MDIMeasureFrameTest, SettingsNeedTheRulerWindows)
{
    // The frame object exists but none of its windows have been created. The three setters report
    // failure, while the scale switch is still remembered by the ruler object.
    CMDIMeasureFrame unmade;
    EXPECT_FALSE(unmade.SetRulerTickSpacing(8));
    EXPECT_FALSE(unmade.SetRulerLabelInterval(8));
    EXPECT_FALSE(unmade.SetRulerExtent(10, 10));
    unmade.ShowRulerScale(FALSE);
    EXPECT_FALSE(unmade.GetHorzRuler()->IsScaleShown());
}

TEST_F(MDIMeasureFrameTest, WindowForAViewLeavesRoomForTheRulers)
{
    CRect measured(0, 0, 200, 100), plain(0, 0, 200, 100);
    m_frame->CalcWindowRect(&measured);
    // The qualified call skips the measure frame's override, so the difference between the two
    // rectangles is just the room added for the rulers.
    m_frame->CCadChildWnd::CalcWindowRect(&plain);
    // The corner box's size: as wide and high as the rulers' labels need, at least 20.
    EXPECT_EQ(measured.Width() - plain.Width(), std::max(20, CMeasureBar::WidthForLabelDigits(3)));
    EXPECT_EQ(measured.Height() - plain.Height(), std::max(20, CMeasureBar::HeightForLabels()));
}

// The two frames get different values for both settings, so a section that was mixed up or shared
// would show in either one.
TEST_F(MDIMeasureFrameTest, MagnificationAndGridAreKeptPerLayer)
{
    auto* second = static_cast<CMDIMeasureFrame*>(OpenFrame());
    CCanvasTestView* secondView = ViewOf(second);
    m_frame->SetLayerID(1);
    m_view->m_nMag = 2;
    m_view->m_bGrid = 0;
    second->SetLayerID(0);
    secondView->m_nMag = 8;
    secondView->m_bGrid = 1;
    CPropertyList list;
    for (CMDIMeasureFrame* frame : {m_frame, second}) {
        const CString section = frame->GetLayerID() == 0 ? "Layer0" : "Layer1";
        // Frame and view write into the same section: the frame's part brings back the layer ID,
        // the view's part the magnification and grid.
        frame->SaveLayout(section, &list);
        ViewOf(frame)->SaveLayout(section, &list);
    }
    for (const char* section : {"Layer1", "Layer0"}) {
        // A newly opened frame is used for each section, so the values checked have to come from
        // the list and not from the frames that saved them.
        auto* frame = static_cast<CMDIMeasureFrame*>(OpenFrame());
        EXPECT_TRUE(frame->LoadLayout(section, &list, TRUE));
        ViewOf(frame)->LoadLayout(section, &list);
        const bool top = std::string(section) == "Layer0";
        EXPECT_EQ(frame->GetLayerID(), top ? 0 : 1);
        EXPECT_EQ(ViewOf(frame)->m_nMag, top ? 8 : 2);
        EXPECT_EQ(ViewOf(frame)->m_bGrid, top ? 1 : 0);
    }
}

TEST_F(MDIMeasureFrameTest, Screenshot)
{
    m_frame->SetWindowPos(nullptr, 10, 10, 560, 420, SWP_NOZORDER);
    m_view->m_nMag = 4;
    // Called after the magnification is set and before scrolling, so that the scroll range is the
    // one for the enlarged view.
    m_view->SetDefaultScrollSizes();
    m_frame->ShowRulerScale(TRUE);
    m_frame->SetRulerTickSpacing(32);
    m_frame->SetRulerLabelInterval(1);
    m_frame->SetRulerExtent(50000 * 4 + 1, 400 * 4 + 1);
    m_view->ScrollTo(64, 0);
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 90));
    // Paints the frame and all its children at once, so that the shot shows the scrolled rulers
    // and mouse marks and not an older picture.
    m_main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    PumpMessages();
    SaveShotWhenAsked(m_main);
    // The scroll offset is checked on every run, whether or not a picture was asked for. 64 is two
    // ticks of 32.
    EXPECT_EQ(m_frame->GetHorzRuler()->GetOffset(), -64);
}

}  // namespace
