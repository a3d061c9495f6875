// The drag context of the frame contexts' bars: merging by drop, docking, floating, resizing.
#include "framework/DockContextEx.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrameHost.h"
#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/TabCtrlEx.h"
#include "framework/TabView.h"
#include "platform/DockBar.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"
#include "platform/View.h"

CDockContextEx::CDockContextEx(CControlBar* pBar) : CDockContext(pBar) {}

CDockContextEx::~CDockContextEx() = default;

CControlBarEx* CDockContextEx::GetBarEx() const { return DYNAMIC_DOWNCAST(CControlBarEx, m_pBar); }

CDockFrameWndContext* CDockContextEx::GetBarContext() const
{
    CControlBarEx* bar = GetBarEx();
    return bar != nullptr ? bar->GetFrameContext() : nullptr;
}

CDockFrameSite* CDockContextEx::GetSite() const
{
    CDockFrameWndContext* context = GetBarContext();
    if (context != nullptr && context->GetSite() != nullptr)
        return context->GetSite();
    return dynamic_cast<CDockFrameSite*>(m_pDockSite);
}

// --- Drop frames ----------------------------------------------------------------------------------

CDockFrameWndContext* CDockContextEx::FindDropFrame(CPoint pt, int* pTabPos) const
{
    if (pTabPos != nullptr)
        *pTabPos = -1;
    // Only the window right under the point counts: a mini frame's caption or border, a tab
    // strip's tabs, a docked bar's caption strip. The pages themselves are no drop place, so
    // that a bar can still be docked beside a docked tool window.
    CWnd* wnd = CWnd::FromHandlePermanent(::WindowFromPoint(pt));
    if (wnd == nullptr)
        return nullptr;
    CDockFrameWndContext* found = nullptr;
    if (CDockFrameHost* mini = CDockFrameHost::FromWnd(wnd, CDockFrameHost::hostMiniFrame)) {
        if (mini->GetFrameContext() != nullptr)
            found = mini->GetFrameContext();
    }
    if (auto* strip = DYNAMIC_DOWNCAST(CTabCtrlEx, wnd)) {
        CPoint client = pt;
        strip->ScreenToClient(&client);
        if (pTabPos != nullptr)
            *pTabPos = strip->HitTest(client);
        // The strip stands for its tab view.
        CWnd* parent = strip->GetParent();
        if (parent != nullptr)
            wnd = parent;
    }
    if (auto* tabView = DYNAMIC_DOWNCAST(CTabView, wnd)) {
        CDockWindowInfo* first = tabView->GetPageCount() > 0 ? tabView->GetPage(0) : nullptr;
        if (first != nullptr && first->GetFrameContext() != nullptr)
            found = first->GetFrameContext();
    }
    if (auto* bar = DYNAMIC_DOWNCAST(CControlBarEx, wnd)) {
        CPoint client = pt;
        bar->ScreenToClient(&client);
        if (bar->GetFrameContext() != nullptr && bar->GetCaptionRect().PtInRect(client))
            found = bar->GetFrameContext();
    }
    return found;
}

CDockFrameWndContext* CDockContextEx::FindMergeTarget(int* pTabPos) const
{
    CDockFrameWndContext* own = GetBarContext();
    CDockFrameWndContext* drop = FindDropFrame(m_ptLast, pTabPos);
    if (own == nullptr || drop == nullptr || drop == own || !drop->AcceptsPages() || !own->AcceptsPages())
        return nullptr;
    return drop;
}

// --- Drawing ----------------------------------------------------------------------------------------

void CDockContextEx::DrawFocusRect(BOOL bRemoveRect)
{
    CDockFrameWndContext* own = GetBarContext();
    if (own != nullptr && !own->IsDockable())
        m_dwOverDockStyle = 0;  // such a bar floats wherever it is dropped
    m_pMergeTarget = m_bDragging ? FindMergeTarget(nullptr) : nullptr;
    CDockContext::DrawFocusRect(bRemoveRect);
    if (!bRemoveRect) {
        m_rectDrawn = m_rectLast;
        m_bDrawnHalftone = m_bDitherLast;
    }
}

void CDockContextEx::GetOutline(CRect* pRect, CSize* pSize, BOOL* pDither)
{
    CTabView* targetView = m_pMergeTarget != nullptr ? m_pMergeTarget->GetTabView() : nullptr;
    if (targetView != nullptr && targetView->GetSafeHwnd() != nullptr) {
        targetView->GetWindowRect(pRect);
        *pDither = FALSE;
    } else {
        CDockContext::GetOutline(pRect, pSize, pDither);
        if (!*pDither)
            SpanNewRowOrColumn(pRect);
    }
    // Every outline here is a frame border thick: the docked ones are drawn white.
    *pSize = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
}

void CDockContextEx::SpanNewRowOrColumn(CRect* pRect)
{
    CDockBar* dockBar = GetDockBar(m_dwOverDockStyle);
    if (dockBar == nullptr)
        return;
    // An outline outside the dock bar's rows (columns) starts one of its own, as long as the
    // dock bar.
    CRect bounds;
    dockBar->GetWindowRect(&bounds);
    if (m_dwOverDockStyle & CBRS_ORIENT_HORZ) {
        const int centre = pRect->top + pRect->Height() / 2;
        if (centre < bounds.top || centre >= bounds.bottom) {
            pRect->left = bounds.left;
            pRect->right = bounds.right;
        }
    } else {
        const int centre = pRect->left + pRect->Width() / 2;
        if (centre < bounds.left || centre >= bounds.right) {
            pRect->top = bounds.top;
            pRect->bottom = bounds.bottom;
        }
    }
}

CBrush* CDockContextEx::GetOutlineBrush(BOOL bDither)
{
    return bDither ? CBrush::GetHalftoneBrush() : CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH));
}

// --- The loop ----------------------------------------------------------------------------------------

BOOL CDockContextEx::OnTrackingLost()
{
    // The capture went elsewhere: the drag or resize ends where the pointer was last; a
    // floating window only clicked stays.
    if (IsHeldInPlace())
        CancelLoop();
    else if (m_bDragging)
        EndDrag();  // may delete this context
    else
        EndResize();
    ::RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

BOOL CDockContextEx::OnTrackingKey(const MSG& msg)
{
    if (!m_bDragging)
        return TRUE;  // keys do nothing to a resize
    return CDockContext::OnTrackingKey(msg);
}

// --- Drag ----------------------------------------------------------------------------------------------

void CDockContextEx::OnClickedInPlace()
{
    // The click activates the window as a drag that ends floating does.
    if (CDockFrameWndContext* own = GetBarContext())
        own->Activate(nullptr);
}

void CDockContextEx::StartDrag(CPoint pt)
{
    m_pMergeTarget = nullptr;
    m_rectDrawn.SetRectEmpty();
    // The platform makes the rectangles, finds the side under the point, draws and tracks.
    CDockContext::StartDrag(pt);
}

void CDockContextEx::EndDrag()
{
    m_bTracking = FALSE;
    CControlBarEx* bar = GetBarEx();
    CDockFrameWndContext* own = GetBarContext();
    CDockFrameSite* site = GetSite();
    CWnd* main = site != nullptr ? site->GetDockFrame() : nullptr;

    int tabPos = -1;
    CDockFrameWndContext* drop = FindDropFrame(m_ptLast, &tabPos);
    const BOOL merge = own != nullptr && drop != nullptr && drop != own &&
                       own->GetDockingState() == CDockFrameWndContext::stateDocking &&
                       drop->GetDockingState() == CDockFrameWndContext::stateDocking && drop->AcceptsPages();
    CDockFrameWndContext* result = own;
    if (merge) {
        drop->MergePagesFrom(own, tabPos);
        result = drop;
    }
    if (own != nullptr) {
        own->SetHorzSize(m_rectDragHorz.Size());
        own->SetVertSize(m_rectDragVert.Size());
    }
    if (m_dwOverDockStyle == 0 || merge) {
        if (!merge && bar != nullptr && bar->IsFloating()) {
            CWnd* mini = bar->GetParentFrame();
            if (mini != nullptr && !m_rectDrawn.IsRectEmpty())
                mini->SetWindowPos(nullptr, m_rectDrawn.left, m_rectDrawn.top, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (result != nullptr)
            result->Activate(nullptr);
    }
    if (merge)
        CancelLoop();  // nothing is docked or floated
    else
        CDockContext::EndDrag();
    if (!merge && own != nullptr && bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsFloating()) {
        CRect rect;
        bar->GetWindowRect(&rect);
        own->SetFloatRect(rect);
    }

    // From here on this context may be gone with its emptied frame context.
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        TidyUpAfterDrag(site, result);
}

void CDockContextEx::TidyUpAfterDrag(CDockFrameSite* site, CDockFrameWndContext* result)
{
    site->RemoveEmptyFrameContexts();
    site->UpdateDockingCaptions();
    site->GetDockFrame()->RecalcLayout();
    site->StoreDockedBarSizes();
    if (result == nullptr || !site->IsFrameContext(result))
        return;
    // A docked result gets the keyboard for its selected page.
    CControlBarEx* resultBar = result->GetControlBar();
    if (resultBar == nullptr || resultBar->GetSafeHwnd() == nullptr || resultBar->m_pDockBar == nullptr ||
        resultBar->IsFloating())
        return;
    CView* view = result->GetActiveView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->SetFocus();
}

// --- Resize ---------------------------------------------------------------------------------------------

void CDockContextEx::StartResize(int nHitTest, CPoint pt)
{
    m_pMergeTarget = nullptr;
    m_rectDrawn.SetRectEmpty();
    m_dwOverDockStyle = 0;  // a resized bar floats
    CDockContext::StartResize(nHitTest, pt);
}

void CDockContextEx::EndResize()
{
    CancelLoop();
    if (m_pDockSite == nullptr || m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    CDockFrameWndContext* context = GetBarContext();
    if (context != nullptr && m_dwOverDockStyle == 0 && m_pBar->IsFloating() && !m_rectDrawn.IsRectEmpty()) {
        CWnd* mini = m_pBar->GetParentFrame();
        if (mini != nullptr)
            mini->SetWindowPos(nullptr, m_rectDrawn.left, m_rectDrawn.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CDockContext::EndResize();
    if (context != nullptr && m_pBar->IsFloating()) {
        CRect rect;
        m_pBar->GetWindowRect(&rect);
        context->SetFloatRect(rect);
    }
}

// --- Toggle -----------------------------------------------------------------------------------------------

void CDockContextEx::ToggleDocking()
{
    CDockContext::ToggleDocking();
    CControlBarEx* bar = GetBarEx();
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->PlaceClient();
}
