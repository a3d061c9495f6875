// The docking main frame with real windows: registration, frame ids, pages, states, hiding,
// closing, captions, the Window list and command routing.
#include <gtest/gtest.h>

#include "DockingFixture.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrame.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockMDIWindowListDlg.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockChildWnd.h"
#include "framework/MDIDockFrameWnd.h"
#include "framework/MiniDockFrameWndEx.h"
#include "framework/TabView.h"
#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "platform/MiniFrameWnd.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/MemFile.h"
#include "platform/Profile.h"
#include "platform/View.h"
#include "res/DockingIds.h"

#include <string>
#include <vector>

namespace {

// The one command the test view handles itself; the two routing tests count where it arrives.
const UINT ID_TEST_PAGE_COMMAND = 40001;

// Adds nothing to the platform's document. The tests need its modified flag and its list of views.
class CDockTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CDockTestDoc)
};
IMPLEMENT_DYNCREATE(CDockTestDoc, CDocument)

class CDockTestView : public CView
{
    DECLARE_DYNCREATE(CDockTestView)
public:
    // Raised through the message map, so it shows that a WM_COMMAND was routed as far as this
    // view.
    int commands = 0;
    void OnDraw(CDC*) override {}
    void OnPageCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDockTestView, CView)
BEGIN_MESSAGE_MAP(CDockTestView, CView)
    ON_COMMAND(ID_TEST_PAGE_COMMAND, &CDockTestView::OnPageCommand)
END_MESSAGE_MAP()

// Not a view: its windows cannot be made.
class CNotAView : public CObject
{
    DECLARE_DYNCREATE(CNotAView)
};
// The class can be created dynamically like the others, so the failure comes from its not being a
// view.
IMPLEMENT_DYNCREATE(CNotAView, CObject)

class CTestDockMainFrame : public CMDIDockFrameWnd
{
public:
    using CMDIDockFrameWnd::DestroyFrameContext;
};

// A std::string compares with a literal by its characters and is printed readably when a check
// fails.
std::string Text(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return text.GetString();
}

// Runs on the main frame subclass above, whose using declaration lets the tests call
// DestroyFrameContext.
class DockFrameTest : public DockingFixture<CTestDockMainFrame>
{
protected:
    DockFrameTest() : DockingFixture(RUNTIME_CLASS(CDockTestView)) {}
    // Clears the static hook even when an assertion has ended the test early, and does so before
    // the windows are torn down.
    void TearDown() override
    {
        CMDIDockChildWnd::s_captionMenuHook = nullptr;
        DockingFixture::TearDown();
    }
};

TEST_F(DockFrameTest, RegisteringMakesTheFrameTheViewAndTheDocument)
{
    // The last argument is the id by which the main frame finds the window again. The document
    // class may be left out, as the tool windows of other tests show, but here a document is
    // expected too.
    CDockWindowInfo* window = m_main->RegisterDockingWindow(9001, RUNTIME_CLASS(CDockTestDoc),
                                                            RUNTIME_CLASS(CDockTestView), nullptr, 32801);
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, window->GetFrame());
    ASSERT_NE(nullptr, window->GetView());
    EXPECT_TRUE(window->GetFrame()->IsKindOf(RUNTIME_CLASS(CDockFrame)));
    EXPECT_EQ("Invisible_DockingFrame", Text(window->GetFrame()));
    EXPECT_EQ(m_main->m_hWnd, ::GetParent(window->GetFrame()->m_hWnd));
    EXPECT_EQ((int)AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(window->GetView()->m_hWnd));
    // The view has to be the frame's active view as well as its child, since a frame routes
    // commands through the active view.
    EXPECT_EQ(window->GetView(), window->GetFrame()->GetActiveView());
    ASSERT_NE(nullptr, window->GetDocument());
    EXPECT_EQ(window->GetDocument(), window->GetView()->GetDocument());
    // The window can be found by its id, by its view and from its hidden frame; all three have to
    // lead to the same object.
    EXPECT_EQ(window, m_main->FindDockingWindow(32801));
    EXPECT_EQ(window, m_main->FindDockingWindowByView(window->GetView()));
    EXPECT_EQ(window, window->GetFrame()->GetDockingWindow());
}

TEST_F(DockFrameTest, AWindowThatCannotBeMadeIsReturnedButNotRegistered)
{
    CDockWindowInfo* window = m_main->RegisterDockingWindow(9001, RUNTIME_CLASS(CDockTestDoc),
                                                            RUNTIME_CLASS(CNotAView), nullptr, 32802);
    // The object comes back even though its windows could not be made, so a caller has to look at
    // the frame or the view and not just at the pointer.
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(nullptr, window->GetFrame());
    EXPECT_EQ(nullptr, window->GetView());
    EXPECT_EQ(nullptr, window->GetDocument());  // the half-made document is not left behind
    EXPECT_EQ(nullptr, m_main->FindDockingWindow(32802));
    // The main frame does not know this object, so the test has to delete it.
    delete window;
}

TEST_F(DockFrameTest, FrameIdsRunOutAt256AndAFreedIdIsGivenOutNext)
{
    // The frame contexts stay without pages; an id is in use as soon as the frame context exists.
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(nullptr, m_main->CreateFrameContext(0)) << i;
    EXPECT_EQ(3000, m_main->GetFrameContextAt(0)->GetFrameId());
    // 3000 + 255: the ids are given out in rising order from 3000.
    EXPECT_EQ(3255, m_main->GetFrameContextAt(255)->GetFrameId());
    EXPECT_EQ(nullptr, m_main->CreateFrameContext(0));
    // Zero stands for no free id, and it cannot be mistaken for one because the range starts at
    // 3000.
    EXPECT_EQ(0, m_main->FindFreeFrameId());
    // An id from the middle, so that its reuse shows a search for a gap and not a counter that
    // goes on.
    m_main->DestroyFrameContext(m_main->FindFrameContext(3100));
    CDockFrameWndContext* again = m_main->CreateFrameContext(0);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(3100, again->GetFrameId());
    // None of the 256 has a page, so removing the empty ones leaves nothing.
    m_main->RemoveEmptyFrameContexts();
    EXPECT_EQ(0, m_main->GetFrameContextCount());
}

TEST_F(DockFrameTest, ANewFrameContextIsAHiddenMDIChildWithoutPages)
{
    CDockFrameWndContext* context = m_main->CreateFrameContext(0);
    ASSERT_NE(nullptr, context);
    // The MDI child state is where a frame context begins, before any ChangeState.
    EXPECT_EQ(CDockFrameWndContext::stateMDIChild, context->GetDockingState());
    ASSERT_NE(nullptr, context->GetMDIChild());
    EXPECT_FALSE(context->IsVisible());
    EXPECT_EQ(0, context->GetPageCount());
    // The link goes both ways: the host window has to find its frame context as well.
    EXPECT_EQ(context, context->GetMDIChild()->GetFrameContext());
    // The tab view is a child of whichever window hosts the frame context, here the MDI child.
    EXPECT_EQ(context->GetMDIChild()->m_hWnd, ::GetParent(context->GetTabView()->m_hWnd));
    EXPECT_TRUE(context->IsDockable());
    EXPECT_TRUE(context->IsResizable());
}

TEST_F(DockFrameTest, PagesMoveBetweenFrameContextsAndTheCaptionFollowsTheSelection)
{
    CDockWindowInfo* first = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockWindowInfo* second = AddToolWindow(32802, CDockFrameWndContext::stateMDIChild);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    CDockFrameWndContext* target = first->GetFrameContext();
    CDockFrameWndContext* source = second->GetFrameContext();
    // With one page the caption is that page's title.
    EXPECT_EQ("Tool 32801", Text(target->GetMDIChild()));

    // Position 0 puts the incoming page in front, so the order becomes second, first.
    target->MergePagesFrom(source, 0);
    EXPECT_EQ(2, target->GetPageCount());
    EXPECT_EQ(0, source->GetPageCount());
    EXPECT_EQ(second, target->GetPage(0));
    EXPECT_EQ(target, second->GetFrameContext());
    // The page list and the tab view's tabs are counted separately, because both have to follow a
    // move.
    EXPECT_EQ(2, target->GetTabView()->GetPageCount());
    // The page that came in is selected, and the caption changes with it.
    EXPECT_EQ(second, target->GetActiveDockingWindow());
    EXPECT_EQ("Tool 32802", Text(target->GetMDIChild()));

    // A new title of the selected page has to reach the host window without any further call.
    second->SetCaptionTemplate("Renamed");
    EXPECT_EQ("Renamed", Text(target->GetMDIChild()));

    // The emptied frame context stays until empty ones are removed.
    EXPECT_EQ(2, m_main->GetFrameContextCount());
    m_main->RemoveEmptyFrameContexts();
    EXPECT_EQ(1, m_main->GetFrameContextCount());

    // Inserting a page that is already here changes nothing.
    EXPECT_TRUE(target->InsertPage(1, second));
    EXPECT_EQ(2, target->GetPageCount());
    // Taking out the selected page moves the selection to the page that is left.
    target->RemovePage(second);
    EXPECT_EQ(1, target->GetPageCount());
    EXPECT_EQ(nullptr, second->GetFrameContext());
    EXPECT_EQ(first, target->GetActiveDockingWindow());
    // A page out of every frame context keeps its windows.
    EXPECT_TRUE(::IsWindow(second->GetFrame()->m_hWnd));
}

TEST_F(DockFrameTest, AFrameContextThatAcceptsNoPagesIsNotMergedInto)
{
    CDockWindowInfo* first = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockWindowInfo* second = AddToolWindow(32802, CDockFrameWndContext::stateMDIChild);
    CDockFrameWndContext* target = first->GetFrameContext();
    // Set on the target, since it is the receiving side that refuses.
    target->SetAcceptsPages(FALSE);
    target->MergePagesFrom(second->GetFrameContext(), 0);
    EXPECT_EQ(1, target->GetPageCount());
    EXPECT_EQ(second->GetFrameContext(), m_main->FindDockingWindow(32802)->GetFrameContext());
    // Merging a frame context into itself must neither double its page nor lose it.
    target->MergePagesFrom(target, 0);
    EXPECT_EQ(1, target->GetPageCount());
}

TEST_F(DockFrameTest, HidingTheOnlyPageHidesTheFrameContextAndActivateShowsItAgain)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockFrameWndContext* context = window->GetFrameContext();
    ASSERT_TRUE(context->IsVisible());
    EXPECT_TRUE(window->IsInitiallyUpdated());
    // Close answers TRUE although nothing is destroyed: without SetCloseDestroys it hides the
    // window and keeps its place.
    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(context->IsVisible());
    EXPECT_EQ(context, window->GetFrameContext());
    // A hidden frame context must not stay the active one, or commands would still be sent to it.
    EXPECT_EQ(nullptr, m_main->GetActiveFrameContext());
    // nullptr names no particular page; the call shows the host again and makes the frame context
    // active.
    context->Activate(nullptr);
    EXPECT_TRUE(context->IsVisible());
    EXPECT_EQ(context, m_main->GetActiveFrameContext());
}

TEST_F(DockFrameTest, HidingAMaximisedDockingChildRestoresItWhenItIsTheOnlyOne)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CMDIDockChildWnd* child = window->GetFrameContext()->GetMDIChild();
    m_main->MDIActivate(child);
    m_main->MDIMaximize(child);
    // Checked first, because the test would mean nothing if the child had not been maximised.
    ASSERT_TRUE(child->IsZoomed());
    window->Close();
    EXPECT_FALSE(child->IsWindowVisible());
    // No other child can take over, so the hidden one has to give up its maximised state too.
    EXPECT_FALSE(child->IsZoomed());
}

TEST_F(DockFrameTest, HidingAMaximisedDockingChildActivatesAnotherVisibleChild)
{
    // Made first and left in the background, so it is visible but not active when the other one is
    // maximised.
    CDockWindowInfo* other = AddToolWindow(32802, CDockFrameWndContext::stateMDIChild);
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CMDIDockChildWnd* child = window->GetFrameContext()->GetMDIChild();
    m_main->MDIActivate(child);
    m_main->MDIMaximize(child);
    window->Close();
    EXPECT_FALSE(child->IsWindowVisible());
    // With a second visible child the activation passes on to it, so the MDI client is not left
    // with a hidden active child.
    EXPECT_EQ(other->GetFrameContext()->GetMDIChild(), m_main->MDIGetActive());
}

TEST_F(DockFrameTest, ClosingADestroyingWindowAsksAndCancelKeepsEverything)
{
    CDockWindowInfo* window =
        AddToolWindow(32801, CDockFrameWndContext::stateMDIChild, RUNTIME_CLASS(CDockTestDoc));
    // From here on closing means destroying, and that is why a modified document raises a
    // question.
    window->SetCloseDestroys(TRUE);
    window->GetDocument()->SetModifiedFlag(TRUE);
    CDockFrameWndContext* context = window->GetFrameContext();

    // The answer is set before the call, since Close shows the message box and returns after it.
    m_boxes.Answer(IDCANCEL);
    EXPECT_FALSE(window->Close());
    // Exactly one question, so neither the frame nor the document may ask a second time.
    EXPECT_EQ(1u, m_boxes.Count());
    // After Cancel the window has to be whole: registered, in its frame context and with a living
    // frame.
    EXPECT_EQ(window, m_main->FindDockingWindow(32801));
    EXPECT_EQ(context, window->GetFrameContext());
    EXPECT_TRUE(::IsWindow(window->GetFrame()->m_hWnd));

    // No discards the changes and lets the closing go on.
    m_boxes.Answer(IDNO);
    // The window and its frame context are gone after this, so neither pointer may be used below;
    // the checks ask the main frame.
    EXPECT_TRUE(window->Close());
    EXPECT_EQ(nullptr, m_main->FindDockingWindow(32801));
    EXPECT_EQ(0, m_main->GetFrameContextCount());
}

TEST_F(DockFrameTest, HideIsDisabledForADestroyingWindow)
{
    CDockWindowInfo* window =
        AddToolWindow(32801, CDockFrameWndContext::stateMDIChild, RUNTIME_CLASS(CDockTestDoc));
    window->GetFrameContext()->Activate(nullptr);
    // The command applies to the current frame context, so this has to be the tested one before
    // the update is sent.
    ASSERT_EQ(window->GetFrameContext(), m_main->GetCurrentFrameContext());
    struct Probe : CCmdUI {
        // -1 means that Enable has not been called yet.
        BOOL enabled = -1;
        void Enable(BOOL on) override { enabled = on; }
    };
    Probe probe;
    probe.m_nID = ID_DOCK_HIDE;
    // Sends the update notification straight to the main frame, so no menu has to be opened.
    m_main->OnCmdMsg(ID_DOCK_HIDE, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_TRUE(probe.enabled);
    window->SetCloseDestroys(TRUE);
    // Put back because -1 counts as true: the EXPECT_FALSE below then passes just when the handler
    // really calls Enable with FALSE.
    probe.enabled = -1;
    m_main->OnCmdMsg(ID_DOCK_HIDE, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_FALSE(probe.enabled);
}

TEST_F(DockFrameTest, DockingAndFloatingAreDisabledWithoutAFrameContext)
{
    struct Probe : CCmdUI {
        // Starts as true in a condition, so a command without an update handler fails the check
        // below.
        BOOL enabled = -1;
        void Enable(BOOL on) override { enabled = on; }
    };
    // The fixture has no tool window here, so the handlers run without any frame context.
    for (UINT id : {ID_DOCK_DOCKING, ID_DOCK_FLOATING, ID_DOCK_HIDE}) {
        Probe probe;
        probe.m_nID = id;
        m_main->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_FALSE(probe.enabled) << id;
    }
}

TEST_F(DockFrameTest, TheWindowListShowsTenChildrenThenTheWindowCommand)
{
    std::vector<CDockWindowInfo*> windows;
    // Two more than the menu shows, so the limit is really reached.
    for (int i = 0; i < 12; ++i)
        windows.push_back(AddToolWindow(32801 + i, CDockFrameWndContext::stateMDIChild));
    m_main->MDIActivate(windows[3]->GetFrameContext()->GetMDIChild());
    EXPECT_EQ(12u, m_main->VisibleMDIChildren().size());

    // Built by hand with one foreign command and one entry left over from an earlier list. The
    // popup is attached to the bar, so destroying the bar at the end destroys it as well.
    HMENU bar = ::CreateMenu();
    HMENU windowPopup = ::CreatePopupMenu();
    ::AppendMenuA(windowPopup, MF_STRING, 0xE130 /* the platform's Cascade command */, "Cascade");
    ::AppendMenuA(windowPopup, MF_STRING, ID_DOCK_WINDOW_FIRST + 4, "stale entry");
    ::AppendMenuA(bar, MF_POPUP, (UINT_PTR)windowPopup, "Window");
    // The popup has to be recognised first, since the list is filled into the menu that this
    // search returns.
    ASSERT_EQ(windowPopup, m_main->FindWindowMenu(bar));
    // The list is rebuilt when the menu is about to open, and the stale entry has to go in the
    // same step.
    m_main->SendMessage(WM_INITMENU, (WPARAM)bar, 0);

    std::vector<UINT> ids;
    // A separator has no command id of its own, so index 1 is counted but not compared.
    for (int i = 0; i < ::GetMenuItemCount(windowPopup); ++i)
        ids.push_back(::GetMenuItemID(windowPopup, i));
    ASSERT_EQ(13u, ids.size());  // Cascade, separator, ten windows (the eleventh and twelfth are left out)
    EXPECT_EQ(0xE130u, ids[0]);
    // The windows start at index 2, after Cascade and the separator, and their ids run from
    // ID_DOCK_WINDOW_FIRST without gaps.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ((UINT)(ID_DOCK_WINDOW_FIRST + i), ids[2 + i]);
    ids.push_back(0);
    // One command, one separator and ten windows come first, so this entry is at index 12.
    EXPECT_EQ((UINT)ID_DOCK_WINDOW_LIST, ids[12]);
    int checked = 0;
    for (int i = 0; i < 10; ++i)
        if (::GetMenuState(windowPopup, ID_DOCK_WINDOW_FIRST + i, MF_BYCOMMAND) & MF_CHECKED)
            ++checked;
    // A single check mark, for the active child alone.
    EXPECT_EQ(1, checked);
    ::DestroyMenu(bar);
}

TEST_F(DockFrameTest, AWindowListCommandActivatesThatChild)
{
    CDockWindowInfo* first = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockWindowInfo* second = AddToolWindow(32802, CDockFrameWndContext::stateMDIChild);
    (void)second;
    std::vector<HWND> children = m_main->VisibleMDIChildren();
    ASSERT_EQ(2u, children.size());
    // The order of the list is not assumed: the index is worked out from the handles, and the same
    // index added to the first id gives the command.
    const int index = children[0] == first->GetFrameContext()->GetMDIChild()->m_hWnd ? 0 : 1;
    // A zero in the upper half of wParam and in lParam makes this look like a menu choice.
    m_main->SendMessage(WM_COMMAND, ID_DOCK_WINDOW_FIRST + index, 0);
    EXPECT_EQ(first->GetFrameContext()->GetMDIChild(), m_main->MDIGetActive());
}

TEST_F(DockFrameTest, ACommandToTheMainFrameReachesTheActiveDockingWindowsView)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    window->GetFrameContext()->Activate(nullptr);
    // The cast holds because the fixture was given this view class for its tool windows.
    auto* view = static_cast<CDockTestView*>(window->GetView());
    // Sent to the main frame, not to the view; the count of 1 shows that it was routed down and
    // handled once.
    m_main->SendMessage(WM_COMMAND, ID_TEST_PAGE_COMMAND, 0);
    EXPECT_EQ(1, view->commands);
}

TEST_F(DockFrameTest, TheCaptionMenuOfAnMDIHostActivatesItFirst)
{
    static CWnd* shownFor = nullptr;
    // The static keeps its value between runs in one process, and the hook's lambda can reach it
    // without a capture.
    shownFor = nullptr;
    CMDIDockChildWnd::s_captionMenuHook = [](CWnd* window, CPoint) { shownFor = window; };
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CMDIDockChildWnd* child = window->GetFrameContext()->GetMDIChild();
    // Cleared first, so that the last check can be met by the right click alone.
    m_main->SetActiveFrameContext(nullptr);
    // HTCAPTION tells the window that the press was on its title bar.
    child->SendMessage(WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(10, 10));
    EXPECT_EQ(child, shownFor);
    EXPECT_EQ(window->GetFrameContext(), m_main->GetActiveFrameContext());
}

TEST_F(DockFrameTest, DockingPutsTheTabViewIntoAFloatingBarInPlaceOfTheMDIChild)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockFrameWndContext* context = window->GetFrameContext();
    // Changes the host and not the contents: the tab view with its pages moves into a bar and the
    // MDI child goes.
    ASSERT_TRUE(context->ChangeState(CDockFrameWndContext::stateDocking));
    EXPECT_EQ(CDockFrameWndContext::stateDocking, context->GetDockingState());
    EXPECT_EQ(nullptr, context->GetMDIChild());
    CControlBarEx* bar = context->GetControlBar();
    ASSERT_NE(nullptr, bar);
    // The bar's control id is the frame id, which ties the bar to its frame context.
    EXPECT_EQ((int)context->GetFrameId(), ::GetDlgCtrlID(bar->m_hWnd));
    EXPECT_EQ(bar->GetClientView(), context->GetTabView());
    EXPECT_EQ(bar->m_hWnd, ::GetParent(context->GetTabView()->m_hWnd));
    // The docking state means that the bar may dock; it begins in a mini frame.
    EXPECT_TRUE(bar->IsFloating());
    ASSERT_NE(nullptr, context->GetFloatingFrame());
    EXPECT_TRUE(context->GetFloatingFrame()->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWndEx)));
    EXPECT_TRUE(context->IsVisible());
    EXPECT_TRUE(context->IsDockable());
    EXPECT_TRUE(context->AcceptsPages());
    EXPECT_EQ("Tool 32801", Text(bar));

    // And back: the bar goes, a new MDI child takes the tab view.
    ASSERT_TRUE(context->OnDockingCommand());
    // The docking command works as a switch, so a frame context that is already docking returns to
    // the MDI state.
    EXPECT_EQ(CDockFrameWndContext::stateMDIChild, context->GetDockingState());
    EXPECT_EQ(nullptr, context->GetControlBar());
    ASSERT_NE(nullptr, context->GetMDIChild());
    EXPECT_TRUE(context->IsVisible());
    EXPECT_EQ(context->GetMDIChild()->m_hWnd, ::GetParent(context->GetTabView()->m_hWnd));
}

TEST_F(DockFrameTest, TheFirstBarFloatsWhereTheMDIChildWasAtMost512Square)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockFrameWndContext* context = window->GetFrameContext();
    // Gives the MDI child a known normal position of 800 by 700 pixels, larger than the bar may
    // become in either direction.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {30, 40, 830, 740};
    context->SetMDIPlacement(placement);
    ASSERT_TRUE(context->ChangeState(CDockFrameWndContext::stateFloating));
    // The placement is relative to the MDI client area and the float rectangle to the screen, so
    // the corner is converted before the comparison.
    CPoint origin(30, 40);
    ::ClientToScreen(m_main->m_hWndMDIClient, &origin);
    const CRect floatRect = context->GetFloatRect();
    EXPECT_EQ(origin, floatRect.TopLeft());
    // Both sides are cut independently: 800 to 512 and 700 to 512.
    EXPECT_EQ(CSize(512, 512), floatRect.Size());
    // The floating state neither docks nor takes in pages of other frame contexts, unlike the
    // docking state.
    EXPECT_FALSE(context->IsDockable());
    EXPECT_FALSE(context->AcceptsPages());
}

TEST_F(DockFrameTest, FloatingADockedPairMovesOnlyTheSelectedPage)
{
    CDockWindowInfo* first = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    CDockWindowInfo* second = AddToolWindow(32802, CDockFrameWndContext::stateDocking);
    CDockFrameWndContext* pair = first->GetFrameContext();
    // Behind the last page, so the pair holds first and then second.
    pair->MergePagesFrom(second->GetFrameContext(), -1);
    m_main->RemoveEmptyFrameContexts();
    ASSERT_EQ(2, pair->GetPageCount());
    // Unusual values, so that the checks below can tell copied sizes from defaults.
    pair->SetHorzSize(CSize(222, 111));
    pair->SetFloatRect(CRect(40, 50, 340, 450));
    // Asked for before the command, since the split takes this id itself.
    const int nextId = m_main->FindFreeFrameId();

    // Selects the page that the command will move; the next line makes sure that the command
    // reaches this pair.
    pair->Activate(second);
    m_main->SetActiveFrameContext(pair);
    m_main->SendMessage(WM_COMMAND, ID_DOCK_FLOATING, 0);

    CDockFrameWndContext* split = second->GetFrameContext();
    ASSERT_NE(pair, split);
    EXPECT_EQ(nextId, split->GetFrameId());
    EXPECT_EQ(CDockFrameWndContext::stateFloating, split->GetDockingState());
    EXPECT_EQ(CSize(222, 111), split->GetHorzSize());
    // The new bar inherits the corner of the remembered rectangle.
    EXPECT_EQ(CPoint(40, 50), split->GetFloatRect().TopLeft());
    EXPECT_EQ(1, pair->GetPageCount());
    EXPECT_EQ(first, pair->GetActiveDockingWindow());
    // The remaining page keeps the old frame context with its state; the command changed the new
    // one.
    EXPECT_EQ(CDockFrameWndContext::stateDocking, pair->GetDockingState());
}

TEST_F(DockFrameTest, HidingOneOfTwoPagesLeavesItAloneInANewHiddenDockingFrameContext)
{
    CDockWindowInfo* first = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    CDockWindowInfo* second = AddToolWindow(32802, CDockFrameWndContext::stateDocking);
    CDockFrameWndContext* pair = first->GetFrameContext();
    pair->MergePagesFrom(second->GetFrameContext(), -1);
    m_main->RemoveEmptyFrameContexts();
    pair->Activate(second);

    // With two pages the selected one cannot be hidden in place without hiding the other, so it is
    // moved out first.
    m_main->SendMessage(WM_COMMAND, ID_DOCK_HIDE, 0);
    CDockFrameWndContext* alone = second->GetFrameContext();
    ASSERT_NE(nullptr, alone);
    ASSERT_NE(pair, alone);
    // The new frame context takes over the docking state, so the page can still be docked when it
    // is shown again.
    EXPECT_EQ(CDockFrameWndContext::stateDocking, alone->GetDockingState());
    EXPECT_FALSE(alone->IsVisible());
    EXPECT_EQ(1, pair->GetPageCount());
    EXPECT_EQ(first, pair->GetActiveDockingWindow());
    // The page that stayed must not vanish along with the hidden one.
    EXPECT_TRUE(pair->IsVisible());
    // The show command of the main frame brings it back.
    alone->Activate(nullptr);
    EXPECT_TRUE(alone->IsVisible());
}

TEST_F(DockFrameTest, AFloatingCaptionIsActiveExactlyForTheActiveFrameContext)
{
    CDockWindowInfo* first = AddToolWindow(32801, CDockFrameWndContext::stateFloating);
    CDockWindowInfo* second = AddToolWindow(32802, CDockFrameWndContext::stateFloating);
    auto* firstMini = static_cast<CMiniDockFrameWndEx*>(first->GetFrameContext()->GetFloatingFrame());
    auto* secondMini = static_cast<CMiniDockFrameWndEx*>(second->GetFrameContext()->GetFloatingFrame());
    ASSERT_NE(nullptr, firstMini);
    ASSERT_NE(nullptr, secondMini);
    first->GetFrameContext()->Activate(nullptr);
    // The flags that come in ask for the opposite, so the answer shows that the active frame
    // context decides.
    EXPECT_EQ((WPARAM)FS_ACTIVATE, firstMini->FloatStatusFlags(FS_DEACTIVATE));
    EXPECT_EQ((WPARAM)FS_DEACTIVATE, secondMini->FloatStatusFlags(FS_ACTIVATE));
    // The activation bit is turned round and the show bit passes through.
    EXPECT_EQ((WPARAM)(FS_SHOW | FS_DEACTIVATE), secondMini->FloatStatusFlags(FS_SHOW | FS_ACTIVATE));
    // Without an activation bit in the request none is added, although this frame is inactive.
    EXPECT_EQ((WPARAM)FS_SHOW, secondMini->FloatStatusFlags(FS_SHOW));
    // The application loses the activation: both are inactive.
    m_main->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(nullptr, m_main->GetActiveFrameContext());
    // The frame that was active a moment ago now turns an activation into a deactivation.
    EXPECT_EQ((WPARAM)FS_DEACTIVATE, firstMini->FloatStatusFlags(FS_ACTIVATE));
}

TEST_F(DockFrameTest, ANonResizableFloatingFrameAnswersCaptionOnItsBorders)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateFloating);
    CDockFrameWndContext* context = window->GetFrameContext();
    CWnd* mini = context->GetFloatingFrame();
    ASSERT_NE(nullptr, mini);
    CRect rect;
    mini->GetWindowRect(&rect);
    // One pixel inside the left edge and half-way down, away from the corners; a hit test takes
    // screen coordinates.
    const LPARAM leftBorder = MAKELPARAM(rect.left + 1, rect.CenterPoint().y);
    context->SetResizable(TRUE);
    // Asked while resizable, to learn what this border answers by itself.
    const LRESULT sizing = mini->SendMessage(WM_NCHITTEST, 0, leftBorder);
    context->SetResizable(FALSE);
    const LRESULT fixed = mini->SendMessage(WM_NCHITTEST, 0, leftBorder);
    // HTLEFT to HTBOTTOMRIGHT are the sizing codes. If the border gives one, the fixed frame has
    // to say caption instead; any other answer has to stay the same.
    if (sizing >= HTLEFT && sizing <= HTBOTTOMRIGHT)
        EXPECT_EQ(HTCAPTION, fixed);
    else
        EXPECT_EQ(sizing, fixed);
}

TEST_F(DockFrameTest, TheCloseButtonHidesOnlyWhenReleasedInsideIt)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    CDockFrameWndContext* context = window->GetFrameContext();
    // The close button belongs to the caption strip of a docked bar, so the bar has to leave its
    // mini frame first.
    m_main->DockControlBar(context->GetControlBar(), AFX_IDW_DOCKBAR_LEFT);
    m_main->RecalcLayout();
    CControlBarEx* bar = context->GetControlBar();
    ASSERT_FALSE(bar->IsFloating());
    const CRect close = bar->GetCloseButtonRect();
    // An empty rectangle would make the points below meaningless.
    ASSERT_FALSE(close.IsRectEmpty());
    EXPECT_EQ(13, close.Width());
    EXPECT_EQ(13, close.Height());
    const LPARAM inside = MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y);
    // 30 pixels to the left of the button and 40 below its middle, so outside it in both
    // directions.
    const LPARAM outside = MAKELPARAM(close.left - 30, close.CenterPoint().y + 40);

    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    // The press only marks the button; whether anything is hidden is decided by the release.
    EXPECT_TRUE(bar->IsClosePressed());
    // Ends the press without an effect, and the mark goes too, so a later release cannot hide the
    // bar.
    bar->SendMessage(WM_LBUTTONUP, 0, outside);
    EXPECT_FALSE(bar->IsClosePressed());
    EXPECT_TRUE(context->IsVisible());

    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    bar->SendMessage(WM_LBUTTONUP, 0, inside);
    EXPECT_FALSE(context->IsVisible());
    // The button hides the page and does not take it out of its frame context.
    EXPECT_EQ(context, window->GetFrameContext());
}

TEST_F(DockFrameTest, NavigationKeysGoStraightToTheFocusedPageView)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    CControlBarEx* bar = window->GetFrameContext()->GetControlBar();
    CView* view = window->GetView();
    view->SetFocus();
    ASSERT_EQ(view->m_hWnd, ::GetFocus());
    for (WPARAM key : {(WPARAM)VK_DELETE, (WPARAM)VK_LEFT, (WPARAM)VK_RETURN}) {
        // The message is built by hand and given to the filter directly. TRUE means that it was
        // dealt with there and must not be dispatched a second time.
        MSG msg = {view->m_hWnd, WM_KEYDOWN, key, 0};
        EXPECT_TRUE(bar->PreTranslateMessage(&msg)) << key;
    }
    MSG escape = {view->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    bar->PreTranslateMessage(&escape);  // sent to the view and then processed further
    MSG letter = {view->m_hWnd, WM_KEYDOWN, 'A', 0};
    // A letter is left to the normal way through translation, since a key message handled here
    // would produce no character.
    EXPECT_FALSE(bar->PreTranslateMessage(&letter));
}

TEST_F(DockFrameTest, AToolWindowViewLeavesAClosingDocumentAndStaysOpen)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    CDockTestDoc* document = new CDockTestDoc;
    // Otherwise the document would delete itself when its last view leaves, and the test still has
    // to delete it at the end.
    document->m_bAutoDelete = FALSE;
    document->AddView(window->GetView());
    // The call stands for what a closing document does to the frames of its views. It reports
    // success, but here it only separates the view from the document.
    EXPECT_TRUE(window->GetFrame()->DestroyWindow());
    EXPECT_EQ(nullptr, window->GetView()->GetDocument());
    EXPECT_TRUE(::IsWindow(window->GetFrame()->m_hWnd));
    EXPECT_EQ(window, m_main->FindDockingWindow(32801));
    delete document;
}

TEST_F(DockFrameTest, ANewHiddenFrameContextLeavesTheDocumentWindowActive)
{
    CMDIChildWnd* document = new CMDIChildWnd;
    // A plain MDI child that belongs to no frame context plays the document window.
    ASSERT_TRUE(document->Create(nullptr, "Document", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CFrameWnd::rectDefault, m_main));
    m_main->MDIActivate(document);
    ASSERT_EQ(document, m_main->MDIGetActive());
    // Making the hidden host must not take the activation away, although a new MDI child usually
    // becomes the active one.
    ASSERT_NE(nullptr, m_main->CreateFrameContext(0));
    EXPECT_EQ(document, m_main->MDIGetActive());
}

TEST_F(DockFrameTest, ACommandWithTheFocusInADocumentWindowGoesThroughThatWindow)
{
    class CRoutedDocumentChild : public CMDIChildWnd
    {
    public:
        int commands = 0;
        BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
        {
            // Only the command itself is counted; update notifications for the same id go on to
            // the base class.
            if (nID == ID_TEST_PAGE_COMMAND && nCode == CN_COMMAND) {
                ++commands;
                return TRUE;
            }
            return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        }
    };
    CDockWindowInfo* tool = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    auto* document = new CRoutedDocumentChild;
    ASSERT_TRUE(document->Create(nullptr, "Document", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CFrameWnd::rectDefault, m_main));
    // The tool window is made active first and the document gets the focus afterwards, so the main
    // frame starts with an active frame context that no longer fits the focus.
    tool->GetFrameContext()->Activate(nullptr);
    ASSERT_EQ(tool->GetFrameContext(), m_main->GetActiveFrameContext());
    document->SetFocus();
    ASSERT_EQ(document->m_hWnd, ::GetFocus());

    m_main->SendMessage(WM_COMMAND, ID_TEST_PAGE_COMMAND, 0);
    // The command goes by the focus: the active frame context is dropped and the document's child
    // becomes the active one before the routing.
    EXPECT_EQ(nullptr, m_main->GetActiveFrameContext());
    EXPECT_EQ(document, m_main->MDIGetActive());
    EXPECT_EQ(1, document->commands);
    // The tool window's view could handle the command as well, so its count shows that the command
    // was not delivered twice.
    EXPECT_EQ(0, static_cast<CDockTestView*>(tool->GetView())->commands);
}

TEST_F(DockFrameTest, TheWindowDialogListsEveryVisibleChildAndOpenActivatesTheChosenOne)
{
    {
        // Made without a modal loop, so the test can go on and look at the controls.
        CDockMDIWindowListDlg empty(m_main);
        ASSERT_TRUE(empty.Create(IDD_DOCK_WINDOW_LIST, m_main));
        EXPECT_EQ(0, (int)::SendDlgItemMessageA(empty.m_hWnd, IDC_DOCK_WINDOW_LIST, LB_GETCOUNT, 0, 0));
        // With nothing to open, the Open button has to be disabled.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(empty.m_hWnd, IDOK)));
        empty.DestroyWindow();
    }
    std::vector<CDockWindowInfo*> windows;
    for (int i = 0; i < 12; ++i)
        windows.push_back(AddToolWindow(32801 + i, CDockFrameWndContext::stateMDIChild));
    CDockMDIWindowListDlg dialog(m_main);
    ASSERT_TRUE(dialog.Create(IDD_DOCK_WINDOW_LIST, m_main));
    HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_DOCK_WINDOW_LIST);
    // All twelve, where the menu stops at ten.
    ASSERT_EQ(12, (int)::SendMessageA(list, LB_GETCOUNT, 0, 0));
    // The first entry is selected from the start, so Open has something to act on.
    EXPECT_EQ(0, (int)::SendMessageA(list, LB_GETCURSEL, 0, 0));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDOK)));
    // Choosing the last entry and "Open" activates that window.
    ::SendMessageA(list, LB_SETCURSEL, 11, 0);
    // Each entry carries its child's handle. It is read before Open is chosen, while the list is
    // sure to exist.
    HWND chosen = (HWND)::SendMessageA(list, LB_GETITEMDATA, 11, 0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_NE(nullptr, m_main->MDIGetActive());
    EXPECT_EQ(chosen, m_main->MDIGetActive()->m_hWnd);
    dialog.DestroyWindow();
}

TEST_F(DockFrameTest, AClickIntoADockingWindowActivatesItsFrameContextWithoutActivatingTheFrame)
{
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    // Without this the check below could pass on the activation that AddToolWindow left behind.
    m_main->SetActiveFrameContext(nullptr);
    // The upper half of lParam names the mouse message and the lower half the place that was hit.
    const LRESULT answer = window->GetFrame()->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_main->m_hWnd,
                                                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // Leaves the activation as it is but still lets the click through to the window.
    EXPECT_EQ(MA_NOACTIVATE, answer);
    EXPECT_EQ(window->GetFrameContext(), m_main->GetActiveFrameContext());
}

TEST_F(DockFrameTest, ASavedLayoutPutsPagesStatesAndSizesBack)
{
    CDockWindowInfo* docked = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    CDockWindowInfo* child = AddToolWindow(32802, CDockFrameWndContext::stateMDIChild);
    CDockWindowInfo* floating = AddToolWindow(32803, CDockFrameWndContext::stateFloating);
    // The ids are kept as numbers, since a frame context may be destroyed and made again before
    // they are compared.
    const int dockedId = docked->GetFrameContext()->GetFrameId();
    const int childId = child->GetFrameContext()->GetFrameId();
    const int floatingId = floating->GetFrameContext()->GetFrameId();
    docked->GetFrameContext()->SetHorzSize(CSize(200, 120));

    CMemFile file;
    {
        // The archive is closed before the file is read again, so that what it has buffered is
        // written out.
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(m_main->SaveLayout(ar, nullptr));
        ar.Close();
    }
    // Rearranged afterwards: the MDI child's page joins the docked one, sizes change.
    docked->GetFrameContext()->MergePagesFrom(child->GetFrameContext(), -1);
    m_main->RemoveEmptyFrameContexts();
    docked->GetFrameContext()->SetHorzSize(CSize(10, 10));
    ASSERT_EQ(2, m_main->GetFrameContextCount());

    // The file stands at its end after the saving.
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(m_main->LoadLayout(ar, nullptr));
    }
    // Three again: the page that was merged has moved back out of the docked pair.
    EXPECT_EQ(3, m_main->GetFrameContextCount());
    struct Expect {
        CDockWindowInfo* window;
        int frameId;
        int state;
    };
    const Expect expected[] = {
        {docked, dockedId, CDockFrameWndContext::stateDocking},
        {child, childId, CDockFrameWndContext::stateMDIChild},
        {floating, floatingId, CDockFrameWndContext::stateFloating},
    };
    for (const Expect& e : expected) {
        CDockFrameWndContext* context = e.window->GetFrameContext();
        ASSERT_NE(nullptr, context) << e.frameId;
        EXPECT_EQ(e.frameId, context->GetFrameId());
        EXPECT_EQ(e.state, context->GetDockingState()) << e.frameId;
        // Each page is alone, so no page was left in two places or in the wrong one.
        EXPECT_EQ(1, context->GetPageCount()) << e.frameId;
        EXPECT_TRUE(context->IsVisible()) << e.frameId;
    }
    // The saved size replaces the 10 by 10 that was set after the saving.
    EXPECT_EQ(CSize(200, 120), docked->GetFrameContext()->GetHorzSize());
}

TEST_F(DockFrameTest, ALayoutWithAnotherHeaderIsRefused)
{
    AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Saved under a header of its own, while the loading below passes nullptr for the usual
        // one, so the two do not match.
        ASSERT_TRUE(m_main->SaveLayout(ar, "Other header"));
        ar.Close();
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    EXPECT_FALSE(m_main->LoadLayout(ar, nullptr));
}

TEST_F(DockFrameTest, TheLayoutGoesThroughTheProfileAndAMissingValueLoadsNothing)
{
    char app[64];
    // The process id keeps the settings of test runs at the same time apart. The name needs at
    // most 20 characters and the closing zero, which fits into 64.
    wsprintfA(app, "DockFrame-%lu", ::GetCurrentProcessId());
    m_app.GetProfileStore().SetRegistryKey("TessarinTest", app);
    // Removes what an aborted run with the same process id may have left, so the first load really
    // finds no value.
    m_app.GetProfileStore().DeleteTree();
    CDockWindowInfo* window = AddToolWindow(32801, CDockFrameWndContext::stateMDIChild);
    // A value that is not there is reported as FALSE, and the layout stays as it is.
    EXPECT_FALSE(m_main->LoadLayoutFromProfile("Settings", "DockingLayout", nullptr));
    ASSERT_TRUE(m_main->SaveLayoutToProfile("Settings", "DockingLayout", nullptr));
    // Changed after the saving, so the state checked below can only come from the load.
    window->GetFrameContext()->ChangeState(CDockFrameWndContext::stateFloating);
    EXPECT_TRUE(m_main->LoadLayoutFromProfile("Settings", "DockingLayout", nullptr));
    EXPECT_EQ(CDockFrameWndContext::stateMDIChild, window->GetFrameContext()->GetDockingState());
    // Has to come before the parent key is deleted, because the system refuses to delete a key
    // that still has subkeys.
    m_app.GetProfileStore().DeleteTree();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessarinTest");
}

}  // namespace
