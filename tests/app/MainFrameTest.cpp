// The main frame with its bars and tool windows, driven as a real window.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "platform/Profile.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"

#include <string>

namespace {

// The menu state an update handler gives a command.
struct MenuState {
    // Both flags start false, so a handler that never calls Enable or SetCheck, or an id that no
    // handler takes, reads as disabled and unchecked.
    bool enabled = false;
    bool checked = false;
};

// Catches what an update handler decides: the overrides write the answer into state and never call
// the base class, so no menu item or button has to stand behind the object.
class CStateCmdUI : public CCmdUI
{
public:
    MenuState state;
    void Enable(BOOL on = TRUE) override { state.enabled = on != FALSE; }
    void SetCheck(int check = 1) override { state.checked = check != 0; }
};

class MainFrameTest : public testing::Test
{
protected:
    // A failed ASSERT in SetUp skips the test body but not TearDown, which then hands
    // DestroyMainFrame a null frame.
    void SetUp() override
    {
        m_frame = OpenMainFrame(m_app);
        ASSERT_NE(nullptr, m_frame);
    }
    void TearDown() override { DestroyMainFrame(m_app, m_frame); }
    // Asks the frame for a command's state by sending an update notice for the id through
    // OnCmdMsg, where the handler that takes it fills ui. The return value is dropped, so an
    // unhandled id shows up only as two false flags.
    MenuState Update(UINT id)
    {
        CStateCmdUI ui;
        ui.m_nID = id;
        m_frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.state;
    }

    // Declared before m_app and so built before it and destroyed after it: the recorder is in
    // place for the application object's whole life.
    MessageBoxRecorder m_boxes;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFrameTest, KeepsItsWindowClassAndCarriesTheThreeToolBarsDockedWhole)
{
    char className[64] = "";
    ::GetClassNameA(m_frame->m_hWnd, className, sizeof className);
    EXPECT_STREQ("Tessarin", className);
    // The class and the window carry the program's icon.
    EXPECT_NE(0u, ::GetClassLongPtrA(m_frame->m_hWnd, GCLP_HICON));
    EXPECT_NE(0, m_frame->SendMessage(WM_GETICON, ICON_BIG, 0));

    struct BarCase {
        UINT id;
        CToolBarEx* bar;
        const char* caption;
        int buttons;  // separators included
    } cases[] = {
        {AFX_IDW_TOOLBAR, &m_frame->GetStandardBar(), "Standard", 13},
        {ID_VIEW_DRAW_TOOLBAR, &m_frame->GetDrawBar(), "Draw", 25},
        {ID_VIEW_ZOOM_TOOLBAR, &m_frame->GetZoomBar(), "Zoom", 16},
    };
    CRect room;
    m_frame->GetDlgItem(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&room);
    CRect previous;
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.bar, m_frame->GetControlBar(c.id));
        ASSERT_TRUE(::IsWindowVisible(c.bar->m_hWnd));
        EXPECT_EQ(c.caption, WindowText(c.bar->m_hWnd));
        EXPECT_EQ(c.buttons, c.bar->GetCount());
        CRect rect;
        c.bar->GetWindowRect(&rect);
        EXPECT_EQ((int)AFX_IDW_DOCKBAR_TOP, ::GetDlgCtrlID(::GetParent(c.bar->m_hWnd)));
        // No bar runs past the frame's edge.
        EXPECT_LE(rect.right, room.right);
        // The first bar has none before it to compare with. For the others, a previous bar ending
        // at 300 and a width of 200 in a room ending at 600 give 500, so the same row is expected;
        // with a room ending at 450 the bar must have wrapped.
        if (!previous.IsRectEmpty()) {
            // Each bar sits right of the one before it in the same row, or, where the frame
            // is too narrow for it there, at the start of a line below.
            if (previous.right + rect.Width() <= room.right) {
                EXPECT_EQ(previous.top, rect.top);
                EXPECT_GE(rect.left, previous.right - 1);
            } else {
                EXPECT_GE(rect.top, previous.bottom - 1);
                EXPECT_EQ(rect.left, room.left);
            }
        }
        previous = rect;
    }
    // Separators are the zeros of the layout; the rest are the commands in order.
    EXPECT_EQ((UINT)ID_FILE_NEW, m_frame->GetStandardBar().GetItemID(0));
    EXPECT_EQ(0u, m_frame->GetStandardBar().GetItemID(4));
    // The indices 12, 24 and 15, here and in the next two lines, are one less than the counts 13,
    // 25 and 16 in the table, so these checks pin the end of each layout.
    EXPECT_EQ((UINT)ID_APP_ABOUT, m_frame->GetStandardBar().GetItemID(12));
    EXPECT_EQ((UINT)ID_VIEW_GRID, m_frame->GetDrawBar().GetItemID(24));
    EXPECT_EQ((UINT)ID_VIEW_ZOOM16, m_frame->GetZoomBar().GetItemID(15));
}

TEST_F(MainFrameTest, StatusBarHasSevenPanesWithTheirFirstTextsAndTheFrameWritesPanesOneToFour)
{
    CStatusBar& bar = m_frame->GetStatusBar();
    ASSERT_EQ(7, bar.GetCount());
    const char* texts[] = {"POS(---):---x---", "CHR:---", "PAL:-x-", "---------"};
    const int widths[] = {120, 56, 56, 192};
    for (int i = 1; i <= 4; ++i) {
        UINT id = 0, style = 0;
        int width = 0;
        bar.GetPaneInfo(i, id, style, width);
        // At least as wide as laid down, wider where the bar's font needs it for the values.
        EXPECT_GE(width, widths[i - 1]) << i;
        EXPECT_EQ(texts[i - 1], std::string(bar.GetPaneText(i).GetString())) << i;
        EXPECT_EQ(i == 4, (style & SBPS_STRETCH) != 0) << i;
    }
    EXPECT_EQ((UINT)ID_INDICATOR_NUM, bar.GetItemID(5));
    EXPECT_EQ((UINT)ID_INDICATOR_SCRL, bar.GetItemID(6));

    m_frame->SetStatusText("POS(001):010x020");
    // The frame counts its own panes from 0, one less than the bar does: index 3 lands in bar pane
    // 4. Index 4 would therefore hit pane 5, the NUM indicator, and -1 would hit pane 0, which is
    // why both must be ignored.
    m_frame->SetPaneText(3, "tile 5");
    m_frame->SetPaneText(4, "beyond the last pane");    // ignored
    m_frame->SetPaneText(-1, "before the first pane");  // ignored
    EXPECT_EQ("POS(001):010x020", std::string(bar.GetPaneText(1).GetString()));
    EXPECT_EQ("tile 5", std::string(bar.GetPaneText(4).GetString()));
    EXPECT_EQ("PAL:-x-", std::string(bar.GetPaneText(3).GetString()));
}

TEST_F(MainFrameTest, RegistersTheSevenToolWindowsHiddenWithTheirCaptionsAndStates)
{
    struct WindowCase {
        int id;
        const char* caption;
        int state;
    } cases[] = {
        {ID_VIEW_PROPERTIES, "Properties", CDockFrameWndContext::stateFloating},
        {ID_VIEW_PROJECT, "Project", CDockFrameWndContext::stateDocking},
        {ID_VIEW_BRUSH, "Brush", CDockFrameWndContext::stateDocking},
        {ID_VIEW_BIT_CHANGE, "Bit Change", CDockFrameWndContext::stateDocking},
        {ID_VIEW_COLOR_PALETTE1, "Color Palette", CDockFrameWndContext::stateFloating},
        {ID_VIEW_COLOR_PALETTE2, "Color Palette", CDockFrameWndContext::stateFloating},
        {ID_VIEW_PREVIEW_SETUP, "Preview Setup", CDockFrameWndContext::stateFloating},
    };
    // GetDockingWindow(i) is compared with row i, so the order of registration is part of the
    // check as well as the ids.
    ASSERT_EQ(7, m_frame->GetDockingWindowCount());
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(cases[i].caption);
        CDockWindowInfo* window = m_frame->GetDockingWindow(i);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(cases[i].id, window->GetDockingWindowId());
        EXPECT_EQ(cases[i].caption, std::string(window->ExpandCaption().GetString()));
        // Closing has to hide the window and keep it, since later shows need the same window and
        // its view.
        EXPECT_FALSE(window->GetCloseDestroys());
        ASSERT_NE(nullptr, window->GetFrameContext());
        EXPECT_EQ(cases[i].state, window->GetFrameContext()->GetDockingState());
        EXPECT_NE(nullptr, m_frame->GetDockingView(cases[i].id));
        EXPECT_FALSE(m_frame->IsDockingWindowVisible(cases[i].id));
        EXPECT_FALSE(Update(cases[i].id).checked);
    }
    EXPECT_FALSE(m_frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE1)->GetFrameContext()->IsResizable());
    EXPECT_TRUE(m_frame->FindDockingWindow(ID_VIEW_BRUSH)->GetFrameContext()->IsResizable());
    EXPECT_EQ(nullptr, m_frame->GetDockingView(12345));
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(12345));
    EXPECT_FALSE(m_frame->ShowDockingWindow(12345));
}

TEST_F(MainFrameTest, ViewCommandsAndFunctionKeysShowAndHideToolWindowsAgainAndAgain)
{
    // command is what gets sent, window is the tool window it acts on. The ID_KEY_ commands name
    // their window under another id, so the state is asked for by c.window and not by c.command.
    struct ToggleCase {
        UINT command;
        int window;
    } cases[] = {
        {ID_VIEW_PROPERTIES, ID_VIEW_PROPERTIES},
        {ID_VIEW_PROJECT, ID_VIEW_PROJECT},
        {ID_VIEW_PREVIEW_SETUP, ID_VIEW_PREVIEW_SETUP},
        {ID_KEY_COLOR_PALETTE, ID_VIEW_COLOR_PALETTE1},
        {ID_KEY_PROJECT, ID_VIEW_PROJECT},
        {ID_KEY_PROPERTIES, ID_VIEW_PROPERTIES},
        {ID_KEY_PREVIEW_SETUP, ID_VIEW_PREVIEW_SETUP},
        {ID_KEY_BRUSH, ID_VIEW_BRUSH},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_FALSE(m_frame->IsDockingWindowVisible(c.window));
        EXPECT_TRUE(Update(c.window).enabled);
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        PumpMessages();
        EXPECT_TRUE(m_frame->IsDockingWindowVisible(c.window));
        EXPECT_TRUE(Update(c.window).checked);
        EXPECT_TRUE(Update(c.window).enabled);
        // A second press hides it; closing only hides, so a third shows it once more.
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        PumpMessages();
        EXPECT_FALSE(m_frame->IsDockingWindowVisible(c.window));
        EXPECT_NE(nullptr, m_frame->GetDockingView(c.window));
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        PumpMessages();
        EXPECT_TRUE(m_frame->IsDockingWindowVisible(c.window));
        // Leaves the window hidden again. Project, Properties and Preview Setup come up twice in
        // the table, and the ASSERT at the head of the loop needs them hidden the second time.
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        PumpMessages();
    }
}

TEST_F(MainFrameTest, BitChangeIsOfferedOnlyWhileShownWithoutACharacterDocument)
{
    // No character document is active: the hidden window cannot be shown by its command.
    EXPECT_FALSE(Update(ID_VIEW_BIT_CHANGE).enabled);
    // Sent straight to the frame, with no greyed menu item in the way, so the refusal has to come
    // from the frame's command handling.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_BIT_CHANGE, 0);
    PumpMessages();
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_BIT_CHANGE));

    // Shown some other way, its command hides it, and then it is refused again.
    ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_BIT_CHANGE));
    PumpMessages();
    EXPECT_TRUE(Update(ID_VIEW_BIT_CHANGE).enabled);
    EXPECT_TRUE(Update(ID_VIEW_BIT_CHANGE).checked);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_BIT_CHANGE, 0);
    PumpMessages();
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_BIT_CHANGE));
    EXPECT_FALSE(Update(ID_VIEW_BIT_CHANGE).enabled);
}

TEST_F(MainFrameTest, DrawAndZoomToolBarCommandsHideAndShowTheirBarsWithACheckMark)
{
    // The casts give both entries one type, which the braced list needs for its element type to be
    // deduced.
    for (UINT id : {(UINT)ID_VIEW_DRAW_TOOLBAR, (UINT)ID_VIEW_ZOOM_TOOLBAR}) {
        SCOPED_TRACE(id);
        CControlBar* bar = m_frame->GetControlBar(id);
        ASSERT_NE(nullptr, bar);
        EXPECT_TRUE(Update(id).checked);
        m_frame->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_FALSE(Update(id).checked);
        m_frame->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
        EXPECT_TRUE(bar->IsWindowVisible());
    }
}

TEST(MainFrameLayout, ClosingStoresTheLayoutsAndTheNextFrameRestoresThemAMinimisedPlacementOpensNormal)
{
    MessageBoxRecorder boxes;
    CWinApp app;
    char name[64];
    wsprintfA(name, "MainFrame-%lu", ::GetCurrentProcessId());
    app.GetProfileStore().SetRegistryKey("TessarinTest", name);
    // Process ids get reused, so leftovers of an earlier run under the same name go first;
    // otherwise the part with nothing stored could start with a layout.
    app.GetProfileStore().DeleteTree();
    // Ending a main window posts a quit message. PumpMessages is followed by a loop that removes
    // only WM_QUIT, so none is left to end a message loop of the second frame or of a later test.
    auto drain = [] {
        PumpMessages();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    };

    // Nothing stored: every tool window stays hidden.
    CMainFrame* first = new CMainFrame;
    ASSERT_TRUE(first->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = first;
    first->ShowWindow(SW_SHOW);
    for (const CMainFrame::ToolWindowEntry& entry : CMainFrame::kToolWindows)
        EXPECT_FALSE(first->IsDockingWindowVisible(entry.dockingWindowId)) << entry.dockingWindowId;
    first->SendMessage(WM_COMMAND, ID_KEY_COLOR_PALETTE, 0);
    first->SendMessage(WM_COMMAND, ID_VIEW_PROJECT, 0);
    PumpMessages();
    // Minimised just before closing, so that the placement stored is a minimised one and the
    // IsIconic check on the second frame has something to prove.
    first->ShowWindow(SW_MINIMIZE);
    first->SendMessage(WM_CLOSE, 0, 0);  // stores the layouts and destroys the frame
    drain();
    // The first frame is gone after the close, so the application must not keep pointing at it
    // while the second one is made.
    app.m_pMainWnd = nullptr;

    CString mainLayout = app.GetProfileString("Settings", "MainLayout", "");
    EXPECT_FALSE(mainLayout.IsEmpty());

    CMainFrame* second = new CMainFrame;
    ASSERT_TRUE(second->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = second;
    // The second frame gets no ShowWindow and no command: LoadFrame alone has to bring back the
    // two windows.
    EXPECT_TRUE(second->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1));
    EXPECT_TRUE(second->IsDockingWindowVisible(ID_VIEW_PROJECT));
    EXPECT_FALSE(second->IsDockingWindowVisible(ID_VIEW_PROPERTIES));
    EXPECT_FALSE(second->IsIconic());
    second->DestroyWindow();
    drain();
    app.m_pMainWnd = nullptr;
    // RegDeleteKeyA fails on a key that still has subkeys, so the profile's tree goes before its
    // parent key.
    app.GetProfileStore().DeleteTree();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessarinTest");
}
