// Frame contexts whose host windows wait until their layout is applied: none of their bars,
// floating frames or MDI children exist before; a loaded layout, their command or a tab
// group they join gives them the place a frame context made at once would have had, and a
// layout read into them is written back exactly. Also the frames of views made late, whose
// bars and boxes come with their view.
#include <gtest/gtest.h>

#include "DockingFixture.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrame.h"
#include "framework/TabView.h"
#include "platform/Archive.h"
#include "platform/Controls.h"
#include "platform/DockBar.h"
#include "platform/MemFile.h"
#include "platform/View.h"
#include "support/MDIChildPlace.h"

#include <algorithm>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

namespace {

class CPendingHostView : public CView
{
    DECLARE_DYNCREATE(CPendingHostView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPendingHostView, CView)

// A frame with one child window of its own besides the view; counts how often it was made
// and whether the view was there already.
class CCountingContentsFrame : public CDockFrame
{
    DECLARE_DYNCREATE(CCountingContentsFrame)
public:
    static int s_made;
    static bool s_viewWasThere;

protected:
    BOOL MakeContents() override
    {
        ++s_made;
        s_viewWasThere = GetDlgItem(AFX_IDW_PANE_FIRST) != nullptr;
        return m_box.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 1234);
    }
    CStatic m_box;
};
IMPLEMENT_DYNCREATE(CCountingContentsFrame, CDockFrame)
int CCountingContentsFrame::s_made = 0;
bool CCountingContentsFrame::s_viewWasThere = false;

const int kStates[] = {CDockFrameWndContext::stateDocking, CDockFrameWndContext::stateFloating,
                       CDockFrameWndContext::stateMDIChild};

class DockPendingHostTest : public DockingFixture<>
{
protected:
    DockPendingHostTest() : DockingFixture(RUNTIME_CLASS(CPendingHostView)) {}

    CDockWindowInfo* Register(int id)
    {
        CDockWindowInfo* window =
            m_main->RegisterDockingWindow(9000 + id, nullptr, RUNTIME_CLASS(CPendingHostView), nullptr, id);
        if (m_main->FindDockingWindow(id) != window) {
            delete window;
            return nullptr;
        }
        window->SetCaptionTemplate(("Tool " + std::to_string(id)).c_str());
        return window;
    }

    // A window alone in a frame context whose host waits in state at floatRect.
    CDockWindowInfo* AddPending(int id, int state, const CRect& floatRect)
    {
        return AddAlone(m_main->CreateHostPendingFrameContext(0, state), id, floatRect);
    }

    // Window id registered as the one page of context, floating on floatRect and placed
    // there as an MDI child; nullptr without a context or when the id is taken.
    CDockWindowInfo* AddAlone(CDockFrameWndContext* context, int id, const CRect& floatRect)
    {
        if (context == nullptr)
            return nullptr;
        CDockWindowInfo* window = Register(id);
        if (window == nullptr)
            return nullptr;
        context->AddPage(window);
        context->SetFloatRect(floatRect);
        context->SetMDIPlacement(Placement(floatRect));
        return window;
    }

    // The MDI child's place for a window: the float rectangle in the MDI client. (A child
    // without one opens where the MDI client cascades the next child, which depends on
    // how many were made before.)
    static WINDOWPLACEMENT Placement(const CRect& rect)
    {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        placement.showCmd = SW_SHOWNORMAL;
        placement.ptMinPosition = CPoint(-1, -1);
        placement.ptMaxPosition = CPoint(-1, -1);
        placement.rcNormalPosition = rect;
        return placement;
    }

    // The same made at once, as the frame contexts were made before their hosts could wait:
    // the host in state, the floating frame on floatRect, hidden.
    CDockWindowInfo* AddMade(int id, int state, const CRect& floatRect)
    {
        CDockFrameWndContext* context = m_main->CreateFrameContext(0);
        CDockWindowInfo* window = AddAlone(context, id, floatRect);
        if (window == nullptr)
            return nullptr;
        context->ChangeState(state);
        context->SetFloatRect(floatRect);
        if (CWnd* floating = context->GetFloatingFrame())
            floating->SetWindowPos(nullptr, floatRect.left, floatRect.top, floatRect.Width(),
                                   floatRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        context->Show(FALSE);
        return window;
    }

    std::string SaveText()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(m_main->SaveLayout(ar, nullptr));
            ar.Close();
        }
        const size_t length = (size_t)file.GetLength();
        BYTE* bytes = file.Detach();
        std::string text(reinterpret_cast<const char*>(bytes), length);
        free(bytes);
        return text;
    }

    void LoadText(const std::string& text)
    {
        CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(text.data())), (UINT)text.size());
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(m_main->LoadLayout(ar, nullptr));
        Pump();
    }

    void RemoveAll(const std::vector<int>& ids)
    {
        for (int id : ids)
            m_main->UnregisterDockingWindow(m_main->FindDockingWindow(id));
        m_main->RemoveEmptyFrameContexts();
        Pump();
    }

    // What a user sees of a window: its state, whether it is shown and the screen rectangle
    // of the window around it (the floating frame, the docked bar or the MDI child).
    struct Seen {
        int state;
        BOOL visible;
        CRect place;
        CRect floatRect;
    };
    Seen SeenOf(int id)
    {
        CDockFrameWndContext* context = m_main->FindDockingWindow(id)->GetFrameContext();
        Seen seen = {context->GetDockingState(), context->IsVisible(), CRect(), context->GetFloatRect()};
        CWnd* host = context->GetFloatingFrame();
        if (host == nullptr)
            host = context->GetControlBar();
        if (host == nullptr)
            host = reinterpret_cast<CWnd*>(context->GetMDIChild());
        if (host != nullptr)
            host->GetWindowRect(&seen.place);
        return seen;
    }
    static void ExpectSame(const Seen& expected, const Seen& actual)
    {
        EXPECT_EQ(expected.state, actual.state);
        EXPECT_EQ(expected.visible, actual.visible);
        EXPECT_EQ(expected.place, actual.place);
        EXPECT_EQ(expected.floatRect, actual.floatRect);
    }

    static CRect FloatRectOf(int i) { return CRect(100 + 60 * i, 80 + 40 * i, 300 + 60 * i, 380 + 40 * i); }
};

TEST_F(DockPendingHostTest, AWaitingFrameHasNoHostWindowsAndIsHidden)
{
    for (int state : kStates) {
        SCOPED_TRACE(state);
        CDockWindowInfo* window = AddPending(32801, state, FloatRectOf(0));
        ASSERT_NE(nullptr, window);
        CDockFrameWndContext* context = window->GetFrameContext();
        ASSERT_NE(nullptr, context);
        EXPECT_TRUE(context->IsHostPending());
        EXPECT_EQ(nullptr, context->GetControlBar());
        EXPECT_EQ(nullptr, context->GetMDIChild());
        EXPECT_EQ(nullptr, context->GetFloatingFrame());
        EXPECT_FALSE(context->IsVisible());
        EXPECT_EQ(state, context->GetDockingState());
        EXPECT_EQ(FloatRectOf(0), context->GetFloatRect());
        // Hiding it makes nothing either.
        context->Show(FALSE);
        EXPECT_EQ(nullptr, context->GetControlBar());
        EXPECT_EQ(nullptr, context->GetMDIChild());
        RemoveAll({32801});
    }
}

TEST_F(DockPendingHostTest, ALoadedLayoutPutsWaitingFramesWhereItSaysAndIsWrittenBackExactly)
{
    // A layout with a window in every state, shown and hidden, docked on the left, floating
    // and as MDI children.
    const std::vector<int> ids = {32801, 32802, 32803, 32804, 32805, 32806};
    for (size_t i = 0; i < ids.size(); ++i) {
        CDockWindowInfo* window = AddMade(ids[i], kStates[i % 3], FloatRectOf((int)i));
        ASSERT_NE(nullptr, window);
        if (i < 3)
            window->GetFrameContext()->Show(TRUE);
    }
    m_main->DockControlBar(m_main->FindDockingWindow(32801)->GetFrameContext()->GetControlBar(),
                           AFX_IDW_DOCKBAR_LEFT);
    Pump();
    const std::string layout = SaveText();

    // Made at once, hidden in their first states: what the layout gives them.
    RemoveAll(ids);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_NE(nullptr, AddMade(ids[i], CDockFrameWndContext::stateFloating, FloatRectOf(6)));
    LoadText(layout);
    std::vector<Seen> made;
    for (int id : ids)
        made.push_back(SeenOf(id));
    const std::string madeText = SaveText();

    // Waiting: the same.
    RemoveAll(ids);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_NE(nullptr, AddPending(ids[i], CDockFrameWndContext::stateFloating, FloatRectOf(6)));
    LoadText(layout);
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_FALSE(m_main->FindDockingWindow(ids[i])->GetFrameContext()->IsHostPending());
        ExpectSame(made[i], SeenOf(ids[i]));
    }
    EXPECT_FALSE(m_main->FindDockingWindow(32801)->GetFrameContext()->GetControlBar()->IsFloating());
    EXPECT_EQ(madeText, SaveText());
    EXPECT_EQ(layout, SaveText());
}

TEST_F(DockPendingHostTest, AWaitingFrameShownByItsCommandAppearsAsAFrameMadeAtOnce)
{
    for (int state : kStates) {
        SCOPED_TRACE(state);
        CDockWindowInfo* made = AddMade(32801, state, FloatRectOf(1));
        ASSERT_NE(nullptr, made);
        made->GetFrameContext()->Show(TRUE);
        Pump();
        const Seen expected = SeenOf(32801);
        RemoveAll({32801});

        CDockWindowInfo* window = AddPending(32801, state, FloatRectOf(1));
        ASSERT_NE(nullptr, window);
        window->GetFrameContext()->Show(TRUE);
        Pump();
        EXPECT_FALSE(window->GetFrameContext()->IsHostPending());
        EXPECT_TRUE(window->GetFrameContext()->IsVisible());
        ExpectSame(expected, SeenOf(32801));
        RemoveAll({32801});
    }
}

TEST_F(DockPendingHostTest, MakingTheWaitingHostsGivesThemTheirFirstStateHidden)
{
    for (int state : kStates) {
        SCOPED_TRACE(state);
        ASSERT_NE(nullptr, AddMade(32801, state, FloatRectOf(2)));
        const Seen expected = SeenOf(32801);
        RemoveAll({32801});

        CDockWindowInfo* window = AddPending(32801, state, FloatRectOf(2));
        ASSERT_NE(nullptr, window);
        m_main->MakePendingHosts();
        Pump();
        EXPECT_FALSE(window->GetFrameContext()->IsHostPending());
        EXPECT_FALSE(window->GetFrameContext()->IsVisible());
        ExpectSame(expected, SeenOf(32801));
        RemoveAll({32801});
    }
}

TEST_F(DockPendingHostTest, AWaitingFrameTakesTheMDIPlaceAFrameMadeAtOnceTakes)
{
    // The MDI client cascades new children by how many it made: documents opened after the
    // tool windows' frames open where they did when those frames made their MDI child first.
    const HWND client = m_main->m_hWndMDIClient;
    const CPoint first = NextMDIChildPlace(client);
    CDockFrameWndContext* made = m_main->CreateFrameContext(0);
    ASSERT_NE(nullptr, made);
    const CPoint afterMade = NextMDIChildPlace(client);
    CDockFrameWndContext* waiting =
        m_main->CreateHostPendingFrameContext(0, CDockFrameWndContext::stateFloating);
    ASSERT_NE(nullptr, waiting);
    const CPoint afterWaiting = NextMDIChildPlace(client);
    EXPECT_NE(first, afterMade);
    EXPECT_EQ(afterMade - first, afterWaiting - afterMade);
    // And it keeps the placement of its place, as the made one keeps its child's.
    ASSERT_EQ(sizeof(WINDOWPLACEMENT), waiting->GetMDIPlacement().length);
    CRect madeRect(made->GetMDIPlacement().rcNormalPosition);
    CRect waitingRect(waiting->GetMDIPlacement().rcNormalPosition);
    madeRect.OffsetRect(afterMade - first);
    EXPECT_EQ(madeRect, waitingRect);
    EXPECT_EQ(made->GetMDIPlacement().showCmd, waiting->GetMDIPlacement().showCmd);
}

TEST_F(DockPendingHostTest, AWaitingFramesPageJoiningATabGroupAppearsThere)
{
    CDockWindowInfo* shown = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    ASSERT_NE(nullptr, shown);
    CDockWindowInfo* waiting = AddPending(32802, CDockFrameWndContext::stateFloating, FloatRectOf(0));
    ASSERT_NE(nullptr, waiting);
    CDockFrameWndContext* left = waiting->GetFrameContext();
    const int contexts = m_main->GetFrameContextCount();
    shown->GetFrameContext()->InsertPage(-1, waiting);
    Pump();
    EXPECT_EQ(shown->GetFrameContext(), waiting->GetFrameContext());
    EXPECT_EQ(2, shown->GetFrameContext()->GetPageCount());
    EXPECT_EQ(waiting, shown->GetFrameContext()->GetActiveDockingWindow());
    ASSERT_NE(nullptr, waiting->GetFrame());
    EXPECT_TRUE(waiting->GetFrame()->IsWindowVisible());
    // The frame context it left never made a host and goes with the empty ones.
    EXPECT_EQ(0, left->GetPageCount());
    EXPECT_EQ(nullptr, left->GetControlBar());
    m_main->RemoveEmptyFrameContexts();
    EXPECT_EQ(contexts - 1, m_main->GetFrameContextCount());
}

// A stored layout of every kind of window: docked in a row with others (shown and hidden),
// floating (shown and hidden, docking and floating ones), MDI children (shown and hidden)
// and a hidden tab group of two pages.
class DockWaitingHostTest : public DockPendingHostTest
{
protected:
    // A way to reach a waiting window that makes what waits, run on a window's id.
    struct Route {
        const char* name;
        std::function<void(int)> run;
    };
    // The routes every waiting window is made by: its command and the frame context's own.
    std::vector<Route> RoutesThatMakeAWaitingWindow()
    {
        return {
            {"its command",
             [this](int id) {
                 CDockFrameWndContext* context = ContextOf(id);
                 context->Show(TRUE);
                 context->Activate(m_main->FindDockingWindow(id));
             }},
            {"shown and hidden again",
             [this](int id) {
                 ContextOf(id)->Show(TRUE);
                 Pump();
                 ContextOf(id)->Show(FALSE);
             }},
            {"activated", [this](int id) { ContextOf(id)->Activate(nullptr); }},
            {"its host made", [this](int id) { ContextOf(id)->MakePendingHost(); }},
            {"docked by the docking command",
             [this](int id) {
                 ContextOf(id)->ChangeState(CDockFrameWndContext::stateDocking);
                 ContextOf(id)->Show(TRUE);
             }},
            {"joining a shown tab group",
             [this](int id) {
                 ContextOf(32801)->InsertPage(-1, m_main->FindDockingWindow(id));
                 m_main->RemoveEmptyFrameContexts();
             }},
            {"the layout loaded again", [this](int) { LoadText(SaveText()); }},
        };
    }

    const std::vector<int> m_ids = {32801, 32802, 32803, 32804, 32805, 32806, 32807, 32808, 32809, 32810};
    // The windows whose hosts wait until they are shown after the layout is loaded.
    const std::vector<int> m_waiting = {32804, 32805, 32808, 32810};

    std::string MakeStoredLayout()
    {
        struct Entry {
            int id;
            int state;
            BOOL shown;
        };
        const Entry entries[] = {
            {32801, CDockFrameWndContext::stateDocking, TRUE},
            {32802, CDockFrameWndContext::stateDocking, TRUE},
            {32803, CDockFrameWndContext::stateFloating, TRUE},
            {32804, CDockFrameWndContext::stateFloating, FALSE},
            {32805, CDockFrameWndContext::stateDocking, FALSE},
            {32806, CDockFrameWndContext::stateMDIChild, FALSE},
            {32807, CDockFrameWndContext::stateMDIChild, TRUE},
            {32808, CDockFrameWndContext::stateDocking, FALSE},
            {32810, CDockFrameWndContext::stateDocking, FALSE},
        };
        int i = 0;
        for (const Entry& entry : entries) {
            CDockWindowInfo* window = AddMade(entry.id, entry.state, FloatRectOf(i++));
            EXPECT_NE(nullptr, window);
            if (window != nullptr && entry.shown)
                window->GetFrameContext()->Show(TRUE);
        }
        // The second page of the tab group.
        CDockWindowInfo* page = Register(32809);
        EXPECT_NE(nullptr, page);
        m_main->FindDockingWindow(32808)->GetFrameContext()->AddPage(page);
        m_main->FindDockingWindow(32808)->GetFrameContext()->Show(FALSE);
        // Two bars docked on the left, the second hidden again: it keeps its slot there.
        for (int id : {32801, 32802})
            m_main->DockControlBar(m_main->FindDockingWindow(id)->GetFrameContext()->GetControlBar(),
                                   AFX_IDW_DOCKBAR_LEFT);
        m_main->FindDockingWindow(32802)->GetFrameContext()->Show(FALSE);
        Pump();
        return SaveText();
    }

    // The frames as the program's start makes them, waiting, then the stored layout loaded
    // (with defer, leaving the hidden ones waiting) and the hosts it did not name made.
    void Restore(const std::string& layout, BOOL defer)
    {
        RemoveAll(m_ids);
        for (int id : m_ids)
            ASSERT_NE(nullptr, AddPending(id, CDockFrameWndContext::stateFloating, FloatRectOf(9)));
        m_main->SetDeferHiddenHosts(defer);
        LoadText(layout);
        m_main->SetDeferHiddenHosts(FALSE);
        m_main->MakePendingHosts();
        m_main->RemoveEmptyFrameContexts();
        Pump();
    }

    std::vector<Seen> SeenOfAll()
    {
        std::vector<Seen> seen;
        for (int id : m_ids)
            seen.push_back(SeenOf(id));
        return seen;
    }
    void ExpectSameAll(const std::vector<Seen>& expected, const std::vector<Seen>& actual)
    {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::to_string(m_ids[i]) + " expected " + Text(expected[i].place) + " actual " +
                         Text(actual[i].place));
            if (ContextOf(m_ids[i])->IsHostWaitingForShow()) {
                // Still waiting: no window to compare, the rest is the same.
                EXPECT_EQ(expected[i].state, actual[i].state);
                EXPECT_EQ(expected[i].visible, actual[i].visible);
                EXPECT_EQ(expected[i].floatRect, actual[i].floatRect);
            } else {
                ExpectSame(expected[i], actual[i]);
            }
        }
    }
    static std::string Text(const CRect& rect)
    {
        return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
               std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
    }
    CDockFrameWndContext* ContextOf(int id) { return m_main->FindDockingWindow(id)->GetFrameContext(); }
};

TEST_F(DockWaitingHostTest, HiddenFloatingFramesWaitWithoutWindowsAndAreWrittenAsMadeOnes)
{
    const std::string layout = MakeStoredLayout();
    Restore(layout, FALSE);
    const std::vector<Seen> made = SeenOfAll();
    const std::string madeText = SaveText();
    EXPECT_EQ(layout, madeText);
    EXPECT_EQ(0, m_main->GetWaitingHostCount());

    Restore(layout, TRUE);
    // Three single windows and the tab group wait: no bar, no floating frame.
    EXPECT_EQ(4, m_main->GetWaitingHostCount());
    for (int id : m_ids) {
        SCOPED_TRACE(id);
        CDockFrameWndContext* context = ContextOf(id);
        const bool waits =
            std::find(m_waiting.begin(), m_waiting.end(), id) != m_waiting.end() || id == 32809;
        EXPECT_EQ(waits, context->IsHostWaitingForShow() != FALSE);
        if (waits) {
            EXPECT_FALSE(context->HasControlBar());
            EXPECT_FALSE(context->IsVisible());
            // Nothing sent to the main window's descendants reaches it, nor does the focus stay in it.
            const HWND tabView = context->GetTabView()->GetSafeHwnd();
            EXPECT_FALSE(::IsChild(m_main->m_hWnd, tabView));
            EXPECT_FALSE(::GetFocus() == tabView || ::IsChild(tabView, ::GetFocus()));
        }
    }
    EXPECT_EQ(2, ContextOf(32808)->GetPageCount());
    EXPECT_EQ(madeText, SaveText());
    // Written twice, the same.
    EXPECT_EQ(madeText, SaveText());
}

TEST_F(DockWaitingHostTest, AWaitingFrameMadeLaterByEachRouteIsWhereAFrameMadeAtStartIs)
{
    const std::string layout = MakeStoredLayout();
    for (const Route& route : RoutesThatMakeAWaitingWindow()) {
        for (int id : m_waiting) {
            SCOPED_TRACE(std::string(route.name) + " " + std::to_string(id));
            Restore(layout, FALSE);
            route.run(id);
            Pump();
            const std::vector<Seen> made = SeenOfAll();
            const std::string madeText = SaveText();

            Restore(layout, TRUE);
            ASSERT_TRUE(ContextOf(id)->IsHostWaitingForShow());
            route.run(id);
            Pump();
            EXPECT_FALSE(ContextOf(id)->IsHostWaitingForShow());
            ExpectSameAll(made, SeenOfAll());
            EXPECT_EQ(madeText, SaveText());
        }
    }
}

TEST_F(DockWaitingHostTest, AWaitingFrameThatGoesGivesUpItsRecords)
{
    const std::string layout = MakeStoredLayout();
    Restore(layout, FALSE);
    RemoveAll({32805});
    const std::string madeText = SaveText();
    Restore(layout, TRUE);
    ASSERT_TRUE(ContextOf(32805)->IsHostWaitingForShow());
    RemoveAll({32805});
    EXPECT_EQ(3, m_main->GetWaitingHostCount());
    EXPECT_EQ(madeText, SaveText());
}

// The start as the program makes it from a stored layout it reads ahead: a window whose
// view waits anyway and that the layout keeps waiting alone gets neither tab view nor frame
// until something first needs them.
class DockWindowlessHostTest : public DockWaitingHostTest
{
protected:
    // The windows the plan leaves without windows: the waiting ones alone in their frame
    // (32810's frame has another id here than in the layout: it is not planned for).
    const std::vector<int> m_windowless = {32804, 32805};

    // Every window with a view made late, waiting in its first state; with plan, the stored
    // layout is read first and the frames it keeps waiting alone get no windows.
    void RestoreLate(const std::string& layout, BOOL plan)
    {
        RemoveAll(m_ids);
        if (plan) {
            CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(layout.data())), (UINT)layout.size());
            CArchive ar(&file, CArchive::load);
            m_main->PlanWaitingHosts(ar, nullptr);
        }
        for (int id : m_ids) {
            const BOOL windowsWait = m_main->IsHostPlannedToWait(m_main->FindFreeFrameId(), id);
            CDockFrameWndContext* context =
                m_main->CreateHostPendingFrameContext(0, CDockFrameWndContext::stateFloating, windowsWait);
            ASSERT_NE(nullptr, context);
            CDockWindowInfo* window = m_main->RegisterDockingWindow(
                9000 + id, nullptr, RUNTIME_CLASS(CPendingHostView), nullptr, id, TRUE, windowsWait);
            ASSERT_EQ(window, m_main->FindDockingWindow(id));
            window->SetCaptionTemplate(("Tool " + std::to_string(id)).c_str());
            context->AddPage(window);
            context->SetFloatRect(FloatRectOf(9));
        }
        m_main->SetDeferHiddenHosts(TRUE);
        LoadText(layout);
        m_main->SetDeferHiddenHosts(FALSE);
        m_main->ForgetPlannedWaitingHosts();
        m_main->MakePendingHosts();
        m_main->RemoveEmptyFrameContexts();
        Pump();
    }

    // Whether the window's frame sits in its frame context's tab view, as a page does.
    bool FrameIsInItsTabView(int id)
    {
        CDockWindowInfo* window = m_main->FindDockingWindow(id);
        CDockFrameWndContext* context = window->GetFrameContext();
        return window->GetFrame() != nullptr && context->GetTabView() != nullptr &&
               ::IsChild(context->GetTabView()->m_hWnd, window->GetFrame()->m_hWnd) &&
               context->GetTabView()->GetPageCount() == context->GetPageCount();
    }
};

TEST_F(DockWindowlessHostTest, AWindowTheLayoutKeepsWaitingAloneHasNoWindowsAtStartAndIsWrittenAsStored)
{
    const std::string layout = MakeStoredLayout();
    RestoreLate(layout, FALSE);
    const std::string madeText = SaveText();
    const int windowCount = m_main->GetDockingWindowCount();

    RestoreLate(layout, TRUE);
    EXPECT_EQ(4, m_main->GetWaitingHostCount());
    EXPECT_EQ(windowCount, m_main->GetDockingWindowCount());
    for (int id : m_ids) {
        SCOPED_TRACE(id);
        CDockWindowInfo* window = m_main->FindDockingWindow(id);
        const bool windowless = std::find(m_windowless.begin(), m_windowless.end(), id) != m_windowless.end();
        EXPECT_EQ(windowless, window->GetFrameContext()->AreWindowsPending() != FALSE);
        EXPECT_EQ(windowless, window->AreWindowsPending() != FALSE);
        if (windowless) {
            EXPECT_EQ(nullptr, window->GetFrameContext()->GetTabView());
            EXPECT_EQ(nullptr, window->GetFrame());
            EXPECT_EQ(nullptr, window->GetView());
            EXPECT_TRUE(window->IsViewPending());
            EXPECT_EQ(window, window->GetFrameContext()->GetActiveDockingWindow());
        } else {
            EXPECT_TRUE(FrameIsInItsTabView(id));
        }
    }
    // The tab group of two pages waits with its windows made.
    EXPECT_TRUE(ContextOf(32808)->IsHostWaitingForShow());
    EXPECT_NE(nullptr, ContextOf(32808)->GetTabView());
    EXPECT_EQ(madeText, SaveText());
    EXPECT_EQ(layout, SaveText());
}

TEST_F(DockWindowlessHostTest, AWindowWithoutWindowsMadeByEachRouteIsWhereAWindowMadeAtStartIs)
{
    const std::string layout = MakeStoredLayout();
    // Besides the routes of a waiting host: what reaches for the windows themselves.
    std::vector<Route> routes = RoutesThatMakeAWaitingWindow();
    const Route windowRoutes[] = {
        {"its bar asked for", [this](int id) { ContextOf(id)->GetControlBar(); }},
        {"its view made",
         [this](int id) {
             m_main->FindDockingWindow(id)->GetFrameContext()->MakePendingHost();
             m_main->FindDockingWindow(id)->EnsureView();
         }},
        {"put into an MDI child",
         [this](int id) { ContextOf(id)->ChangeState(CDockFrameWndContext::stateMDIChild); }},
        {"taking a page",
         [this](int id) { ContextOf(id)->InsertPage(-1, m_main->FindDockingWindow(32803)); }},
    };
    routes.insert(routes.end(), std::begin(windowRoutes), std::end(windowRoutes));
    for (const Route& route : routes) {
        for (int id : m_windowless) {
            SCOPED_TRACE(std::string(route.name) + " " + std::to_string(id));
            RestoreLate(layout, FALSE);
            route.run(id);
            Pump();
            const std::vector<Seen> made = SeenOfAll();
            const std::string madeText = SaveText();
            const BOOL madeViewThere = m_main->FindDockingWindow(id)->GetView() != nullptr;

            RestoreLate(layout, TRUE);
            ASSERT_EQ(nullptr, m_main->FindDockingWindow(id)->GetFrame());
            route.run(id);
            Pump();
            EXPECT_FALSE(m_main->FindDockingWindow(id)->AreWindowsPending());
            EXPECT_TRUE(FrameIsInItsTabView(id));
            EXPECT_EQ(madeViewThere, m_main->FindDockingWindow(id)->GetView() != nullptr);
            ExpectSameAll(made, SeenOfAll());
            EXPECT_EQ(madeText, SaveText());
        }
    }
}

TEST_F(DockWindowlessHostTest, NoPlanIsMadeFromAnUnreadableText)
{
    const std::string layout = MakeStoredLayout();
    for (const std::string& text :
         {std::string(), std::string("not a layout"), layout.substr(0, layout.size() / 2)}) {
        CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(text.data())), (UINT)text.size());
        CArchive ar(&file, CArchive::load);
        m_main->PlanWaitingHosts(ar, nullptr);
        for (int frameId = DOCK_FRAME_ID_FIRST; frameId < DOCK_FRAME_ID_FIRST + 12; ++frameId)
            for (int id : m_ids)
                EXPECT_FALSE(m_main->IsHostPlannedToWait(frameId, id));
    }
}

// A bar of no frame context, as a tool bar or a dialog bar is: a fixed size, docking nowhere.
class CWaitingTestBar : public CControlBar
{
public:
    CWaitingTestBar() { m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0; }
    BOOL CreateBar(CFrameWnd* frame, UINT id)
    {
        if (!CWnd::Create(nullptr, "Waiting", WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 120, 24), frame, id))
            return FALSE;
        EnableDocking(0);
        return TRUE;
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(120, 24); }
    CSize CalcDynamicLayout(int, DWORD) override { return CSize(120, 24); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// Bars of no frame context made on first need (AddWaitingBar) beside tool windows whose
// hosts wait: a frame that made the bar at once and one where it waits load the same layout.
class DockWaitingBarTest : public DockPendingHostTest
{
protected:
    static const UINT kBarId = 4711;

    // The bar as its maker makes it: hidden, floating alone at (300, 100).
    BOOL MakeBar()
    {
        auto* bar = new CWaitingTestBar;
        bar->m_bAutoDelete = TRUE;
        if (!bar->CreateBar(m_main, kBarId)) {
            delete bar;
            return FALSE;
        }
        m_main->ShowControlBar(bar, FALSE, FALSE);
        m_main->FloatControlBar(bar, CPoint(300, 100));
        return TRUE;
    }

    // A new main frame with the bar made at once or waiting, then two tool windows whose
    // hosts wait for the layout.
    void NewFrame(bool waiting)
    {
        m_app.m_pMainWnd = nullptr;
        m_main->DestroyWindow();
        Pump();
        ASSERT_NO_FATAL_FAILURE(CreateMainFrame(CRect(0, 0, 900, 700)));
        if (waiting)
            m_main->AddWaitingBar(kBarId, [this] { return MakeBar(); });
        else
            ASSERT_TRUE(MakeBar());
        ASSERT_NE(nullptr, AddPending(32801, CDockFrameWndContext::stateFloating, FloatRectOf(9)));
        ASSERT_NE(nullptr, AddPending(32802, CDockFrameWndContext::stateFloating, FloatRectOf(9)));
    }

    // The layout loaded as at a program's start.
    void Restore(const std::string& layout)
    {
        m_main->SetDeferHiddenHosts(TRUE);
        LoadText(layout);
        m_main->SetDeferHiddenHosts(FALSE);
        m_main->MakePendingHosts();
        m_main->MakeWaitingBars(CMDIDockFrameWnd::waitingBarsUnplaced);
        Pump();
    }

    CRect BarFrameRect()
    {
        CRect rect;
        CControlBar* bar = m_main->GetControlBar(kBarId);
        if (bar != nullptr && bar->m_pDockBar != nullptr)
            bar->m_pDockBar->GetParent()->GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(DockWaitingBarTest, ABarMadeOnFirstNeedWaitsAndLandsAndIsWrittenAsABarMadeAtOnce)
{
    // The layout of a frame that made the bar at once: the bar moved and hidden, one tool
    // window floating shown, one docked hidden.
    NewFrame(false);
    m_main->FloatControlBar(m_main->GetControlBar(kBarId), CPoint(420, 260));
    RemoveAll({32801, 32802});
    CDockWindowInfo* shown = AddMade(32801, CDockFrameWndContext::stateFloating, FloatRectOf(0));
    ASSERT_NE(nullptr, shown);
    shown->GetFrameContext()->Show(TRUE);
    ASSERT_NE(nullptr, AddMade(32802, CDockFrameWndContext::stateDocking, FloatRectOf(1)));
    Pump();
    const std::string layout = SaveText();

    struct Route {
        const char* name;
        std::function<void(CMDIDockFrameWnd*)> run;
    };
    const Route routes[] = {
        {"made", [](CMDIDockFrameWnd* main) { EXPECT_TRUE(main->MakeWaitingBar(kBarId)); }},
        {"made and shown",
         [](CMDIDockFrameWnd* main) {
             EXPECT_TRUE(main->MakeWaitingBar(kBarId));
             main->ShowControlBar(main->GetControlBar(kBarId), TRUE, FALSE);
         }},
        {"the layout loaded again", [this](CMDIDockFrameWnd*) { LoadText(SaveText()); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        NewFrame(false);
        Restore(layout);
        const std::string madeText = SaveText();
        route.run(m_main);
        Pump();
        const std::string madeAfter = SaveText();
        const CRect madePlace = BarFrameRect();
        const Seen madeShown = SeenOf(32801);

        NewFrame(true);
        Restore(layout);
        ASSERT_TRUE(m_main->IsBarWaiting(kBarId));
        EXPECT_EQ(nullptr, m_main->GetControlBar(kBarId));
        EXPECT_EQ(madeText, SaveText());
        EXPECT_TRUE(m_main->IsBarWaiting(kBarId));
        route.run(m_main);
        Pump();
        EXPECT_FALSE(m_main->IsBarWaiting(kBarId));
        ASSERT_NE(nullptr, m_main->GetControlBar(kBarId));
        EXPECT_EQ(madePlace, BarFrameRect());
        ExpectSame(madeShown, SeenOf(32801));
        EXPECT_EQ(madeAfter, SaveText());
    }
}

TEST_F(DockWaitingBarTest, ABarALayoutShowsOrNoLayoutPlacedIsMadeAsAtOnce)
{
    NewFrame(false);
    m_main->ShowControlBar(m_main->GetControlBar(kBarId), TRUE, FALSE);
    Pump();
    const std::string shownLayout = SaveText();

    // A layout that shows the bar has it made before the layout is applied.
    NewFrame(false);
    Restore(shownLayout);
    const std::string madeText = SaveText();
    NewFrame(true);
    Restore(shownLayout);
    EXPECT_FALSE(m_main->IsBarWaiting(kBarId));
    EXPECT_EQ(madeText, SaveText());

    // Without any layout, writing one makes it as it comes.
    NewFrame(false);
    const std::string unplaced = SaveText();
    NewFrame(true);
    EXPECT_TRUE(m_main->IsBarWaiting(kBarId));
    EXPECT_EQ(unplaced, SaveText());
    EXPECT_FALSE(m_main->IsBarWaiting(kBarId));
}

TEST_F(DockPendingHostTest, AFrameOfAViewMadeLateMakesItsContentsOnceBeforeItsView)
{
    CCountingContentsFrame::s_made = 0;
    CDockFrameWndContext* context = m_main->CreateFrameContext(0);
    ASSERT_NE(nullptr, context);
    CDockWindowInfo* late = m_main->RegisterDockingWindow(9001, nullptr, RUNTIME_CLASS(CPendingHostView),
                                                          RUNTIME_CLASS(CCountingContentsFrame), 32801, TRUE);
    ASSERT_EQ(late, m_main->FindDockingWindow(32801));
    context->AddPage(late);
    context->Show(FALSE);
    auto* frame = static_cast<CDockFrame*>(late->GetFrame());
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(0, CCountingContentsFrame::s_made);
    EXPECT_FALSE(frame->HasContents());
    EXPECT_EQ(nullptr, frame->GetDlgItem(1234));

    context->Show(TRUE);
    Pump();
    ASSERT_NE(nullptr, late->GetView());
    EXPECT_EQ(1, CCountingContentsFrame::s_made);
    EXPECT_FALSE(CCountingContentsFrame::s_viewWasThere);
    EXPECT_TRUE(frame->HasContents());
    EXPECT_NE(nullptr, frame->GetDlgItem(1234));
    context->Show(FALSE);
    context->Show(TRUE);
    EXPECT_EQ(1, CCountingContentsFrame::s_made);

    // A window made at once has its frame's contents from the start.
    CCountingContentsFrame::s_made = 0;
    CDockWindowInfo* atOnce = m_main->RegisterDockingWindow(
        9002, nullptr, RUNTIME_CLASS(CPendingHostView), RUNTIME_CLASS(CCountingContentsFrame), 32802, FALSE);
    ASSERT_EQ(atOnce, m_main->FindDockingWindow(32802));
    EXPECT_EQ(1, CCountingContentsFrame::s_made);
    EXPECT_FALSE(CCountingContentsFrame::s_viewWasThere);
    EXPECT_TRUE(atOnce->GetFrame()->HasContents());
}

}  // namespace
