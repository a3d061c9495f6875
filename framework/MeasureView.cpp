// MeasureView.cpp - the rulers following the canvas view's scroll and mouse positions.
#include "framework/MeasureView.h"

#include "framework/MeasureFrame.h"
#include "framework/MeasureBar.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMeasureView, CCadScrollView)

BEGIN_MESSAGE_MAP(CMeasureView, CCadScrollView)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_CANVAS_ZOOM_AND_GRID_COMMANDS(CMeasureView)
END_MESSAGE_MAP()

CMeasureView::CMeasureView() = default;

CMeasureView::~CMeasureView() = default;

CMeasureBar* CMeasureView::GetHorzRuler() const
{
    CMeasureRulers* rulers = GetFrameRulers(GetParentFrame());
    return rulers != nullptr ? &rulers->m_horz : nullptr;
}

CMeasureBar* CMeasureView::GetVertRuler() const
{
    CMeasureRulers* rulers = GetFrameRulers(GetParentFrame());
    return rulers != nullptr ? &rulers->m_vert : nullptr;
}

// A ruler can exist as an object while it has no window, so the window is tested as well as the
// pointer.
void CMeasureView::UpdateRulers()
{
    const CPoint pos = GetScrollPosition();
    CMeasureBar* horz = GetHorzRuler();
    CMeasureBar* vert = GetVertRuler();
    if (horz != nullptr && horz->GetSafeHwnd() != nullptr)
        horz->SetScrollPos(pos.x);
    if (vert != nullptr && vert->GetSafeHwnd() != nullptr)
        vert->SetScrollPos(pos.y);
}

void CMeasureView::ScrollTo(int x, int y)
{
    CCadScrollView::ScrollTo(x, y);
    UpdateRulers();
}

BOOL CMeasureView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const BOOL scrolled = CCadScrollView::OnScrollBy(sizeScroll, bDoScroll);
    // With bDoScroll FALSE the call only asks whether a scroll is possible, and the position has
    // not moved.
    if (bDoScroll)
        UpdateRulers();
    return scrolled;
}

void CMeasureView::OnSize(UINT nType, int cx, int cy)
{
    CCadScrollView::OnSize(nType, cx, cy);
    // Without a total size in either direction there is no canvas to scroll, so the rulers keep
    // what they have.
    if (GetTotalSize().cx > 0 || GetTotalSize().cy > 0)
        UpdateRulers();
}

void CMeasureView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The marks get the point in client coordinates; the scroll position reaches the rulers
    // separately, through UpdateRulers.
    CCadScrollView::OnMouseMove(nFlags, point);
    if (CMeasureBar* horz = GetHorzRuler())
        if (horz->GetSafeHwnd() != nullptr)
            horz->SetMarkPos(point.x);
    if (CMeasureBar* vert = GetVertRuler())
        if (vert->GetSafeHwnd() != nullptr)
            vert->SetMarkPos(point.y);
}

void CMeasureView::FitParentFrameToCanvas()
{
    // Only an MDI child is fitted: a docking window's frame is sized by the window that
    // holds it.
    auto* frame = DYNAMIC_DOWNCAST(CMDIChildWnd, GetParentFrame());
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || frame->IsZoomed())
        return;
    const CSize inner = ClientSizeWithoutBars();
    const CSize total = GetTotalSize();
    CRect rect;
    frame->GetWindowRect(&rect);
    // What surrounds the view (window size less inner size) stays the same while the inner part
    // grows or shrinks to the total size: a window 500 wide with 460 inside and a canvas of 600
    // gives 500 + 600 - 460 = 640.
    int width = rect.Width() + total.cx - inner.cx;
    int height = rect.Height() + total.cy - inner.cy;
    if (CWnd* parent = frame->GetParent()) {
        // From here rect is in the parent's client coordinates, like room: with left at 200 in a
        // client area 800 wide, a width of 640 is cut to 600.
        parent->ScreenToClient(&rect);
        CRect room;
        parent->GetClientRect(&room);
        width = std::min(width, static_cast<int>(room.right - rect.left));
        height = std::min(height, static_cast<int>(room.bottom - rect.top));
    }
    // A frame whose corner lies beyond the parent's right or bottom edge has no positive room, so
    // each side is held at 1 or more.
    frame->SetWindowPos(nullptr, 0, 0, std::max(width, 1), std::max(height, 1),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMeasureView::SetZoom(int magnification, const POINT* /*centre*/)
{
    if (magnification < 1 || magnification > 16 || magnification == m_nMag)
        return;
    // Stored first, so that the scroll sizes and the repaint work with the new magnification.
    m_nMag = magnification;
    SetDefaultScrollSizes();
    Invalidate(TRUE);
}
