// Control bars on a frame: layout at the frame's edges, showing and hiding, the frame's
// bar list, the status bar's prompts and idle text, and the drawing of borders and gripper.
#include <gtest/gtest.h>

#include "BarTestFrame.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"

#include <functional>
#include <string>
#include <vector>

using namespace bartest;

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND(ID_BT_FIRST, &CBarFrame::OnFirst)
    ON_UPDATE_COMMAND_UI(ID_BT_FIRST, &CBarFrame::OnUpdateFirst)
    ON_COMMAND(ID_BT_SECOND, &CBarFrame::OnSecond)
    ON_UPDATE_COMMAND_UI(ID_BT_SECOND, &CBarFrame::OnUpdateSecond)
    ON_CBN_SELCHANGE(IDC_BT_COMBO, &CBarFrame::OnComboChange)
END_MESSAGE_MAP()

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

struct FrameWithBars {
    CBarFrame* frame = new CBarFrame;
    CToolBar toolBar;
    CStatusBar statusBar;

    bool Make(DWORD toolStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY)
    {
        return frame->CreateTestFrame() && toolBar.CreateEx(frame, TBSTYLE_FLAT, toolStyle) &&
               toolBar.LoadToolBar(IDR_BT_TOOLBAR) && statusBar.Create(frame) &&
               statusBar.SetIndicators(kIndicators, 3);
    }
    ~FrameWithBars()
    {
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
};

}  // namespace

TEST(ControlBarLayout, ToolBarTakesTheTopStatusBarTheBottomAndTheClientTheRest)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    f.frame->RecalcLayout();
    CRect area = f.frame->ClientArea();
    CRect tool = ChildRect(&f.toolBar);
    CRect status = ChildRect(&f.statusBar);
    CRect client = ChildRect(&f.frame->client);

    EXPECT_EQ(CRect(0, 0, area.right, tool.bottom), tool);
    EXPECT_GT(tool.Height(), 15);  // at least the 15-pixel images
    EXPECT_EQ(CRect(0, area.bottom - status.Height(), area.right, area.bottom), status);
    EXPECT_GT(status.Height(), 0);
    EXPECT_EQ(CRect(0, tool.bottom, area.right, status.top), client);

    // A new frame size: the bars follow their edges.
    f.frame->SetWindowPos(nullptr, 0, 0, 300, 260, SWP_NOMOVE | SWP_NOZORDER);
    area = f.frame->ClientArea();
    EXPECT_EQ(area.right, ChildRect(&f.toolBar).right);
    EXPECT_EQ(area.bottom, ChildRect(&f.statusBar).bottom);
    EXPECT_EQ(ChildRect(&f.statusBar).top, ChildRect(&f.frame->client).bottom);
}

TEST(ControlBarLayout, BarsOnTheSidesTakeTheirWidth)
{
    CBarFrame* frame = new CBarFrame;
    ASSERT_TRUE(frame->CreateTestFrame());
    CToolBar left;
    ASSERT_TRUE(
        left.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 0, 0), 0xE810));
    ASSERT_TRUE(left.LoadToolBar(IDR_BT_TOOLBAR));
    CToolBar right;
    ASSERT_TRUE(
        right.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_RIGHT, CRect(0, 0, 0, 0), 0xE811));
    ASSERT_TRUE(right.LoadToolBar(IDR_BT_TOOLBAR));
    frame->RecalcLayout();
    CRect area = frame->ClientArea();
    CRect l = ChildRect(&left);
    CRect r = ChildRect(&right);
    EXPECT_EQ(0, l.left);
    EXPECT_EQ(area.bottom, l.Height());
    EXPECT_EQ(area.right, r.right);
    // Stacked buttons: a vertical bar is narrower than it is high.
    EXPECT_LT(l.Width(), 60);
    EXPECT_EQ(CRect(l.right, 0, r.left, area.bottom), ChildRect(&frame->client));
    frame->DestroyWindow();
}

TEST(ControlBarShow, HidingAndShowingABarLaysTheFrameOutAgain)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    f.frame->RecalcLayout();
    int toolHeight = ChildRect(&f.toolBar).Height();

    f.frame->ShowControlBar(&f.toolBar, FALSE, FALSE);
    EXPECT_FALSE(f.toolBar.IsWindowVisible());
    EXPECT_EQ(0, ChildRect(&f.frame->client).top);

    // Delayed: nothing changes until the next idle update.
    f.frame->ShowControlBar(&f.toolBar, TRUE, TRUE);
    EXPECT_FALSE(f.toolBar.IsWindowVisible());
    EXPECT_TRUE(f.toolBar.IsVisible());
    EXPECT_EQ(0, ChildRect(&f.frame->client).top);
    IdleUpdate(f.frame);
    EXPECT_TRUE(f.toolBar.IsWindowVisible());
    EXPECT_EQ(toolHeight, ChildRect(&f.frame->client).top);

    // A delayed hide cancelled by a delayed show before the layout leaves the bar shown.
    f.toolBar.DelayShow(FALSE);
    f.toolBar.DelayShow(TRUE);
    IdleUpdate(f.frame);
    EXPECT_TRUE(f.toolBar.IsWindowVisible());
}

TEST(ControlBarList, TheFrameFindsItsBarsAndForgetsDestroyedOnes)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    EXPECT_EQ(&f.toolBar, f.frame->GetControlBar(AFX_IDW_TOOLBAR));
    EXPECT_EQ(&f.statusBar, f.frame->GetControlBar(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(nullptr, f.frame->GetControlBar(0xE8F0));
    EXPECT_EQ(f.frame, f.toolBar.m_pDockSite);

    // A bar its owner registers once more (as the editor's tool bars do after creation)
    // is listed once, so nothing is left behind when it goes.
    f.frame->AddControlBar(&f.toolBar);
    EXPECT_EQ(2, f.frame->m_listControlBars.GetCount());
    f.toolBar.DestroyWindow();
    EXPECT_EQ(1, f.frame->m_listControlBars.GetCount());
    EXPECT_EQ(nullptr, f.frame->GetControlBar(AFX_IDW_TOOLBAR));
}

TEST(StatusBarPrompts, MenuItemPromptDuringMenuSelectionThenTheIdleText)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, ID_BT_FIRST, "First");
    ::AppendMenuA(menu, MF_STRING, ID_BT_THIRD, "Third");

    struct Case {
        UINT item;
        UINT flags;
        const char* shown;
    };
    const Case cases[] = {
        {ID_BT_FIRST, MF_STRING, "Runs the first command"},  // the part before "\n"
        {ID_BT_THIRD, MF_STRING, "Third prompt only"},       // a string without a tip
        {ID_BT_NOTEXT, MF_STRING, ""},                       // no string: empty
        {0, MF_SEPARATOR, ""},
        {0, 0xFFFF, "Ready"},  // the menu closed
    };
    for (const Case& c : cases) {
        f.frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.item, c.flags),
                             c.flags == 0xFFFF ? 0 : (LPARAM)menu);
        EXPECT_EQ(std::string(c.shown), f.statusBar.GetPaneText(0).GetString()) << c.item;
    }
    ::DestroyMenu(menu);
}

TEST(StatusBarPrompts, FlyByShowsTheButtonPromptAndLeavingRestoresTheIdleText)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    EXPECT_TRUE(f.toolBar.SetStatusText(ID_BT_SECOND));
    EXPECT_EQ(std::string("Runs the second command"), f.statusBar.GetPaneText(0).GetString());
    EXPECT_FALSE(f.toolBar.SetStatusText(ID_BT_SECOND));  // unchanged
    EXPECT_TRUE(f.toolBar.SetStatusText(-1));
    EXPECT_EQ(std::string("Ready"), f.statusBar.GetPaneText(0).GetString());
    EXPECT_FALSE(f.toolBar.SetStatusText(-1));  // nothing shown by the bar any more

    // WM_SETMESSAGESTRING with a text instead of an id.
    f.frame->SetMessageText("Loading");
    EXPECT_EQ(std::string("Loading"), f.statusBar.GetPaneText(0).GetString());
}

namespace {

// A bar drawing into a memory picture: the gripper and border pixels can be read back.
class CPlainBar : public CControlBar
{
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

struct Picture {
    CClientDC screen{nullptr};
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Picture(int cx, int cy)
    {
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
    }
    ~Picture()
    {
        dc.SelectObject(old);
        CGdiObject::DeleteTempMap();
    }
};

}  // namespace

TEST(ControlBarDrawing, BordersAndGripperOfADockedBar)
{
    CPlainBar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER;
    Picture p(40, 20);
    CRect rect(0, 0, 40, 20);
    bar.DrawBorders(&p.dc, rect);
    EXPECT_EQ(CRect(0, 2, 40, 18), rect);  // two lines each at top and bottom
    bar.DrawGripper(&p.dc, rect);

    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF none = RGB(1, 2, 3);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        {10, 0, shadow},  {10, 1, light},   // top border
        {10, 18, shadow}, {10, 19, light},  // bottom border
        {2, 4, light},    {3, 4, light},    // gripper: top edge of the 3-pixel strip
        {2, 10, light},   {4, 10, shadow},  // left and right edges
        {3, 15, shadow},                    // bottom edge
        {3, 10, none},    {6, 10, none},    // inside and beside the strip: untouched
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, p.dc.GetPixel(c.x, c.y)) << c.x << "," << c.y;
}

TEST(ControlBarDrawing, NoGripperWhenFloatingOrWithoutTheStyle)
{
    const DWORD styles[] = {CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_FLOATING, CBRS_ALIGN_TOP};
    for (DWORD style : styles) {
        CPlainBar bar;
        bar.m_dwStyle = style;
        Picture p(40, 20);
        bar.DrawGripper(&p.dc, CRect(0, 0, 40, 20));
        EXPECT_EQ(RGB(1, 2, 3), p.dc.GetPixel(2, 10)) << style;
    }
}

TEST(ControlBarLayout, InsideRectLeavesRoomForBordersMarginsAndGripper)
{
    CPlainBar bar;
    bar.SetBorders(3, 1, 4, 2);
    struct Case {
        DWORD style;
        BOOL horz;
        CRect inside;
    };
    const Case cases[] = {
        {CBRS_ALIGN_TOP, TRUE, CRect(3, 1, 96, 48)},
        {CBRS_ALIGN_TOP | CBRS_BORDER_ANY, TRUE, CRect(5, 3, 94, 46)},
        {CBRS_ALIGN_TOP | CBRS_GRIPPER, TRUE, CRect(11, 1, 96, 48)},
        // Vertical: the margins turn with the bar and the gripper goes to the top.
        {CBRS_ALIGN_LEFT | CBRS_GRIPPER, FALSE, CRect(1, 11, 98, 46)},
        {CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_FLOATING, TRUE, CRect(3, 1, 96, 48)},
    };
    for (const Case& c : cases) {
        bar.m_dwStyle = c.style;
        CRect rect(0, 0, 100, 50);
        bar.CalcInsideRect(rect, c.horz);
        EXPECT_EQ(c.inside, rect) << c.style;
    }
}

namespace {

// An MDI child with a tool bar of its own, whose commands the child handles.
class CBarChild : public CMDIChildWnd
{
public:
    CToolBar toolBar;
    BOOL firstEnabled = TRUE;
    void OnFirst() {}
    void OnUpdateFirst(CCmdUI* ui) { ui->Enable(firstEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarChild, CMDIChildWnd)
    ON_COMMAND(ID_BT_FIRST, &CBarChild::OnFirst)
    ON_UPDATE_COMMAND_UI(ID_BT_FIRST, &CBarChild::OnUpdateFirst)
END_MESSAGE_MAP()

}  // namespace

TEST(ControlBarIdle, AnMdiChildsBarIsUpdatedThroughTheChildAtTheMainFramesIdleTime)
{
    CMDIFrameWnd* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
    ASSERT_NE(nullptr, main->m_hWndMDIClient);
    auto* child = new CBarChild;
    ASSERT_TRUE(child->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, main));
    ASSERT_TRUE(child->toolBar.CreateEx(child, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(child->toolBar.LoadToolBar(IDR_BT_TOOLBAR));
    EXPECT_EQ(&child->toolBar, child->GetControlBar(AFX_IDW_TOOLBAR));
    EXPECT_EQ(nullptr, main->GetControlBar(AFX_IDW_TOOLBAR));

    child->firstEnabled = FALSE;
    IdleUpdate(main);
    CToolBarCtrl& ctrl = child->toolBar.GetToolBarCtrl();
    EXPECT_EQ(FALSE, ctrl.IsButtonEnabled(ID_BT_FIRST));
    EXPECT_EQ(FALSE, ctrl.IsButtonEnabled(ID_BT_SECOND));  // nobody handles it in this route
    child->firstEnabled = TRUE;
    IdleUpdate(main);
    EXPECT_NE(FALSE, ctrl.IsButtonEnabled(ID_BT_FIRST));
    main->DestroyWindow();
}

TEST(ControlBarIdle, AFloatingBarIsStillUpdatedThroughItsFrame)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    f.frame->EnableDocking(CBRS_ALIGN_ANY);
    f.toolBar.EnableDocking(CBRS_ALIGN_ANY);
    f.frame->FloatControlBar(&f.toolBar, CPoint(100, 100));
    ASSERT_TRUE(f.toolBar.IsFloating());
    ASSERT_FALSE(::IsChild(f.frame->m_hWnd, f.toolBar.m_hWnd));

    f.frame->firstEnabled = FALSE;
    IdleUpdate(f.frame);
    EXPECT_EQ(FALSE, f.toolBar.GetToolBarCtrl().IsButtonEnabled(ID_BT_FIRST));
    f.frame->firstEnabled = TRUE;
    IdleUpdate(f.frame);
    EXPECT_NE(FALSE, f.toolBar.GetToolBarCtrl().IsButtonEnabled(ID_BT_FIRST));
}

TEST(StatusBarPrompts, MovingTheMouseOverAButtonShowsItsPrompt)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    f.frame->RecalcLayout();
    // The pointer may still rest where an earlier program left it, over this bar: its own
    // moves would overwrite the prompts. Park it outside the frame first.
    CRect frameRect;
    f.frame->GetWindowRect(&frameRect);
    ::SetCursorPos(frameRect.right + 20, frameRect.bottom + 20);
    Pump();
    CRect button;
    f.toolBar.GetItemRect(2, &button);
    f.toolBar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y));
    Pump();
    EXPECT_EQ(std::string("Runs the second command"), f.statusBar.GetPaneText(0).GetString());
    // Over a separator: the idle text again.
    CRect separator;
    f.toolBar.GetItemRect(1, &separator);
    f.toolBar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(separator.CenterPoint().x, separator.CenterPoint().y));
    Pump();
    EXPECT_EQ(std::string("Ready"), f.statusBar.GetPaneText(0).GetString());
}

TEST(ControlBarDrawing, ADockedToolBarShowsItsGripperAndBorderOnScreen)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    f.frame->RecalcLayout();
    f.frame->SetForegroundWindow();
    f.frame->RedrawWindow(nullptr, nullptr,
                          RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect window;
    f.toolBar.GetWindowRect(&window);
    CWindowDC dc(&f.toolBar);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // CBRS_TOP: a border line pair at the bottom; the gripper strip at the left.
    EXPECT_EQ(shadow, dc.GetPixel(window.Width() / 2, window.Height() - 2));
    EXPECT_EQ(light, dc.GetPixel(window.Width() / 2, window.Height() - 1));
    EXPECT_EQ(light, dc.GetPixel(2, window.Height() / 2));
    EXPECT_EQ(shadow, dc.GetPixel(4, window.Height() / 2));
    // The buttons start after the gripper's room.
    CRect client;
    f.toolBar.GetClientRect(&client);
    f.toolBar.ClientToScreen(&client);
    EXPECT_GE(client.left - window.left, 8);
}

namespace {

std::string DescribeMessage(const MSG& msg)
{
    char className[64] = "";
    if (msg.hwnd != nullptr)
        ::GetClassNameA(msg.hwnd, className, sizeof className);
    char text[160];
    wsprintfA(text, "message 0x%04X, wParam 0x%IX, window class \"%s\"", msg.message,
              static_cast<ULONG_PTR>(msg.wParam), className);
    return text;
}

// Dispatches what is queued, as the program's loop does, for the milliseconds given or
// until done says so; lists each message listed says to list.
std::vector<std::string> Rest(int milliseconds, const std::function<bool(MSG&)>& listed = nullptr,
                              const std::function<bool()>& done = nullptr)
{
    std::vector<std::string> list;
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(milliseconds);
    while (static_cast<LONG>(end - ::GetTickCount()) > 0 && !(done && done())) {
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (listed && listed(msg))
            list.push_back(DescribeMessage(msg));
    }
    return list;
}

// Puts the pointer on the third item of the bar (a button) and tells the bar it moved there;
// the point on the screen.
CPoint RestThePointerOnAButton(FrameWithBars& f)
{
    f.frame->RecalcLayout();
    ::SetForegroundWindow(f.frame->GetSafeHwnd());
    CRect button;
    f.toolBar.GetItemRect(2, &button);
    CPoint point = button.CenterPoint();
    f.toolBar.ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    f.toolBar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y));
    return point;
}

}  // namespace

TEST(ControlBarIdle, APointerRestingOnAButtonStartsNoIdleWork)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    const CPoint point = RestThePointerOnAButton(f);
    // The prompt shows and, after its delay, the tip.
    Rest(1000);
    ASSERT_EQ(std::string("Runs the second command"), f.statusBar.GetPaneText(0).GetString());

    // A rest of several ticks of every timer that watches the pointer: none of what the loop
    // gets meanwhile starts the idle work again.
    CWinApp app;
    MSG here = {};
    here.message = WM_MOUSEMOVE;
    here.pt = point;
    app.IsIdleMessage(&here);
    const std::vector<std::string> starters =
        Rest(1500, [&](MSG& msg) { return app.IsIdleMessage(&msg) != FALSE; });
    EXPECT_TRUE(starters.empty()) << starters.size() << " messages started the idle work, the first: "
                                  << (starters.empty() ? std::string() : starters.front());
}

TEST(ControlBarIdle, NoTimerTicksOnceTheTipOfAButtonUnderTheRestingPointerHasGone)
{
    FrameWithBars f;
    ASSERT_TRUE(f.Make());
    HWND tip = f.toolBar.GetToolBarCtrl().GetToolTips();
    ASSERT_NE(nullptr, tip);
    // The tip goes soon after it shows, so that the rest after it comes quickly.
    ::SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(300, 0));
    RestThePointerOnAButton(f);
    Rest(10000, nullptr, [&] { return ::IsWindowVisible(tip) != FALSE; });
    ASSERT_TRUE(::IsWindowVisible(tip));
    Rest(10000, nullptr, [&] { return ::IsWindowVisible(tip) == FALSE; });
    ASSERT_FALSE(::IsWindowVisible(tip));
    ASSERT_EQ(std::string("Runs the second command"), f.statusBar.GetPaneText(0).GetString());
    // What was armed while the tip showed may tick once more.
    Rest(1000);

    // Several periods of every timer that watched the pointer: none ticks any more. The
    // prompt stays while the pointer rests; the bar is told when it leaves.
    const std::vector<std::string> ticks = Rest(1500, [](MSG& msg) { return msg.message == WM_TIMER; });
    EXPECT_TRUE(ticks.empty()) << ticks.size() << " timer ticks, the first: "
                               << (ticks.empty() ? std::string() : ticks.front());
    EXPECT_EQ(std::string("Runs the second command"), f.statusBar.GetPaneText(0).GetString());
    CRect frameRect;
    f.frame->GetWindowRect(&frameRect);
    ::SetCursorPos(frameRect.right + 20, frameRect.bottom + 20);
    Rest(5000, nullptr, [&] { return std::string("Ready") == f.statusBar.GetPaneText(0).GetString(); });
    EXPECT_EQ(std::string("Ready"), f.statusBar.GetPaneText(0).GetString());
}
