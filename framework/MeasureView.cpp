// MeasureView.cpp - the rulers following the canvas view's scroll and mouse positions.
#include "framework/MeasureView.h"

#include "framework/MDIMeasureFrame.h"
#include "framework/MeasureBar.h"

IMPLEMENT_DYNCREATE(CMeasureView, CCadScrollView)

BEGIN_MESSAGE_MAP(CMeasureView, CCadScrollView)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CMeasureView::CMeasureView() = default;

CMeasureView::~CMeasureView() = default;

CMeasureBar* CMeasureView::GetHorzRuler() const
{
    CMDIMeasureFrame* frame = DYNAMIC_DOWNCAST(CMDIMeasureFrame, GetParentFrame());
    return frame != nullptr ? frame->GetHorzRuler() : nullptr;
}

CMeasureBar* CMeasureView::GetVertRuler() const
{
    CMDIMeasureFrame* frame = DYNAMIC_DOWNCAST(CMDIMeasureFrame, GetParentFrame());
    return frame != nullptr ? frame->GetVertRuler() : nullptr;
}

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
    if (bDoScroll)
        UpdateRulers();
    return scrolled;
}

void CMeasureView::OnSize(UINT nType, int cx, int cy)
{
    CCadScrollView::OnSize(nType, cx, cy);
    if (GetTotalSize().cx > 0 || GetTotalSize().cy > 0)
        UpdateRulers();
}

void CMeasureView::OnMouseMove(UINT nFlags, CPoint point)
{
    CCadScrollView::OnMouseMove(nFlags, point);
    if (CMeasureBar* horz = GetHorzRuler())
        if (horz->GetSafeHwnd() != nullptr)
            horz->SetMarkPos(point.x);
    if (CMeasureBar* vert = GetVertRuler())
        if (vert->GetSafeHwnd() != nullptr)
            vert->SetMarkPos(point.y);
}
