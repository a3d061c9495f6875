// Docking windows whose view is made only when they are first shown: nothing is made while
// they stay hidden; showing them (through their frame context, a loaded layout, or joining a
// shown frame context) or asking for the view makes it once, set up by its owner before its
// one first update, and laid out in its frame.
#include <gtest/gtest.h>

#include "DockingFixture.h"

#include "framework/DockFrame.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/MemFile.h"
#include "platform/View.h"

#include <vector>

namespace {

// Counts how many of it were made and how many first updates they got.
class CCountedDeferredView : public CView
{
    DECLARE_DYNCREATE(CCountedDeferredView)
public:
    static int s_made;
    static int s_initialUpdates;
    CCountedDeferredView() { ++s_made; }
    void OnInitialUpdate() override
    {
        CView::OnInitialUpdate();
        ++s_initialUpdates;
    }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CCountedDeferredView, CView)
int CCountedDeferredView::s_made = 0;
int CCountedDeferredView::s_initialUpdates = 0;

class CDeferredTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CDeferredTestDoc)
};
IMPLEMENT_DYNCREATE(CDeferredTestDoc, CDocument)

const int kStates[] = {CDockFrameWndContext::stateDocking, CDockFrameWndContext::stateFloating,
                       CDockFrameWndContext::stateMDIChild};

class DeferredDockViewTest : public DockingFixture<>
{
protected:
    DeferredDockViewTest() : DockingFixture(RUNTIME_CLASS(CCountedDeferredView)) {}
    void SetUp() override
    {
        CCountedDeferredView::s_made = 0;
        CCountedDeferredView::s_initialUpdates = 0;
        DockingFixture::SetUp();
    }

    // A registered window with a deferred view alone in a hidden frame context in state; its
    // view-made handler records the view and the first updates counted at that moment.
    CDockWindowInfo* AddHiddenDeferred(int id, int state)
    {
        CDockFrameWndContext* context = m_main->CreateFrameContext(0);
        if (context == nullptr)
            return nullptr;
        CDockWindowInfo* window = m_main->RegisterDockingWindow(
            9000 + id, nullptr, RUNTIME_CLASS(CCountedDeferredView), nullptr, id, TRUE);
        if (m_main->FindDockingWindow(id) != window) {
            delete window;
            return nullptr;
        }
        window->SetViewMadeHandler([this](CView* view, BOOL updated) {
            m_handed.push_back(view);
            m_updatesWhenHanded.push_back(CCountedDeferredView::s_initialUpdates);
            m_handedUpdated.push_back(updated);
        });
        context->AddPage(window);
        context->ChangeState(state);
        context->Show(FALSE);
        Pump();
        return window;
    }

    // The view is the frame's pane: its child with the pane id, its active view, shown and
    // laid out with a size.
    static void ExpectLaidOutPane(CDockWindowInfo* window)
    {
        CView* view = window->GetView();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(window->GetFrame()->m_hWnd, ::GetParent(view->m_hWnd));
        EXPECT_EQ((int)AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(view->m_hWnd));
        EXPECT_EQ(view, window->GetFrame()->GetActiveView());
        EXPECT_TRUE((view->GetStyle() & WS_VISIBLE) != 0);
        CRect rect;
        view->GetWindowRect(&rect);
        EXPECT_GT(rect.Width(), 0);
        EXPECT_GT(rect.Height(), 0);
    }

    std::vector<CView*> m_handed;
    std::vector<int> m_updatesWhenHanded;
    std::vector<BOOL> m_handedUpdated;
};

TEST_F(DeferredDockViewTest, AHiddenWindowHasNoViewUntilItsFrameContextShowsIt)
{
    int id = 32801;
    for (int state : kStates) {
        SCOPED_TRACE(state);
        CDockWindowInfo* window = AddHiddenDeferred(id++, state);
        ASSERT_NE(nullptr, window);
        const int made = CCountedDeferredView::s_made;
        const int updates = CCountedDeferredView::s_initialUpdates;
        EXPECT_NE(nullptr, window->GetFrame());
        EXPECT_EQ(nullptr, window->GetView());
        EXPECT_TRUE(window->IsViewPending());

        window->GetFrameContext()->Show(TRUE);
        Pump();
        ASSERT_NE(nullptr, window->GetView());
        EXPECT_FALSE(window->IsViewPending());
        EXPECT_TRUE(window->GetFrameContext()->IsVisible());
        EXPECT_EQ(made + 1, CCountedDeferredView::s_made);
        EXPECT_EQ(updates + 1, CCountedDeferredView::s_initialUpdates);
        // The owner had the view before its first update and again after it.
        ASSERT_GE(m_handed.size(), 2u);
        const size_t last = m_handed.size() - 1;
        EXPECT_EQ(window->GetView(), m_handed[last - 1]);
        EXPECT_FALSE(m_handedUpdated[last - 1]);
        EXPECT_EQ(updates, m_updatesWhenHanded[last - 1]);
        EXPECT_EQ(window->GetView(), m_handed[last]);
        EXPECT_TRUE(m_handedUpdated[last]);
        EXPECT_EQ(updates + 1, m_updatesWhenHanded[last]);
        ExpectLaidOutPane(window);

        // Hidden and shown again: nothing new is made or updated.
        window->GetFrameContext()->Show(FALSE);
        window->GetFrameContext()->Show(TRUE);
        Pump();
        EXPECT_EQ(made + 1, CCountedDeferredView::s_made);
        EXPECT_EQ(updates + 1, CCountedDeferredView::s_initialUpdates);
        window->GetFrameContext()->Show(FALSE);
    }
}

TEST_F(DeferredDockViewTest, ALoadedLayoutThatShowsTheWindowMakesItsView)
{
    int id = 32801;
    for (int state : kStates) {
        SCOPED_TRACE(state);
        // A layout saved while the window was shown in its state.
        CDockWindowInfo* first = AddHiddenDeferred(id, state);
        ASSERT_NE(nullptr, first);
        first->GetFrameContext()->Show(TRUE);
        Pump();
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ASSERT_TRUE(m_main->SaveLayout(ar, nullptr));
            ar.Close();
        }
        // The same window again, hidden and not made.
        m_main->UnregisterDockingWindow(first);
        CDockWindowInfo* again = AddHiddenDeferred(id, state);
        ASSERT_NE(nullptr, again);
        ASSERT_TRUE(again->IsViewPending());
        const int made = CCountedDeferredView::s_made;

        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            EXPECT_TRUE(m_main->LoadLayout(ar, nullptr));
        }
        Pump();
        ASSERT_NE(nullptr, again->GetFrameContext());
        EXPECT_TRUE(again->GetFrameContext()->IsVisible());
        ASSERT_NE(nullptr, again->GetView());
        EXPECT_EQ(made + 1, CCountedDeferredView::s_made);
        ExpectLaidOutPane(again);
        m_main->UnregisterDockingWindow(again);
        m_main->RemoveEmptyFrameContexts();
        ++id;
    }
}

TEST_F(DeferredDockViewTest, ALayoutThatKeepsTheWindowHiddenLeavesItUnmade)
{
    CDockWindowInfo* window = AddHiddenDeferred(32801, CDockFrameWndContext::stateFloating);
    ASSERT_NE(nullptr, window);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(m_main->SaveLayout(ar, nullptr));
        ar.Close();
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(m_main->LoadLayout(ar, nullptr));
    }
    Pump();
    EXPECT_TRUE(window->IsViewPending());
    EXPECT_EQ(0, CCountedDeferredView::s_made);
    EXPECT_FALSE(window->GetFrameContext()->IsVisible());
}

TEST_F(DeferredDockViewTest, JoiningAShownFrameContextMakesTheView)
{
    CDockWindowInfo* shown = AddToolWindow(32801, CDockFrameWndContext::stateDocking);
    ASSERT_NE(nullptr, shown);
    CDockWindowInfo* deferred = AddHiddenDeferred(32802, CDockFrameWndContext::stateFloating);
    ASSERT_NE(nullptr, deferred);
    ASSERT_TRUE(deferred->IsViewPending());
    shown->GetFrameContext()->InsertPage(-1, deferred);
    Pump();
    EXPECT_EQ(shown->GetFrameContext(), deferred->GetFrameContext());
    ASSERT_NE(nullptr, deferred->GetView());
    ExpectLaidOutPane(deferred);
}

TEST_F(DeferredDockViewTest, AskingForTheViewMakesItHiddenWithoutTakingTheFocus)
{
    CDockWindowInfo* window = AddHiddenDeferred(32801, CDockFrameWndContext::stateDocking);
    ASSERT_NE(nullptr, window);
    m_main->SetFocus();
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(window->EnsureView());
    ASSERT_NE(nullptr, window->GetView());
    EXPECT_EQ(1, CCountedDeferredView::s_made);
    EXPECT_EQ(1, CCountedDeferredView::s_initialUpdates);
    EXPECT_FALSE(window->GetFrameContext()->IsVisible());
    EXPECT_EQ(focus, ::GetFocus());
    // Made once: asking again and then showing makes nothing more.
    EXPECT_TRUE(window->EnsureView());
    window->GetFrameContext()->Show(TRUE);
    Pump();
    EXPECT_EQ(1, CCountedDeferredView::s_made);
    EXPECT_EQ(1, CCountedDeferredView::s_initialUpdates);
    ExpectLaidOutPane(window);
}

TEST_F(DeferredDockViewTest, AWindowThatMakesItsDocumentMakesItsViewAtOnce)
{
    // Its document would otherwise have no view to go with.
    CDockWindowInfo* window = m_main->RegisterDockingWindow(
        9001, RUNTIME_CLASS(CDeferredTestDoc), RUNTIME_CLASS(CCountedDeferredView), nullptr, 32801, TRUE);
    ASSERT_EQ(window, m_main->FindDockingWindow(32801));
    ASSERT_NE(nullptr, window->GetView());
    EXPECT_FALSE(window->IsViewPending());
    EXPECT_EQ(window->GetDocument(), window->GetView()->GetDocument());
}

}  // namespace
