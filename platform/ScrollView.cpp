// CScrollView: scroll sizes, bars, scrolling and the viewport origin.
#include "platform/ScrollView.h"

#include "platform/Frame.h"

#include <cstdlib>

// Keeps the scroll offset of a view whose content may be larger than its window. SetScrollSizes
// stores the content, page and line sizes in device pixels, and UpdateBars derives the bars from
// them and the client area, again after each WM_SIZE. Bar and wheel messages become a distance for
// OnScrollBy, which limits it and lets ScrollToDevicePosition move the bars and the pixels.
// m_ptScroll is held in device pixels throughout; OnPrepareDC negates it into the viewport origin,
// so drawing code can keep to logical coordinates.
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

// Uses a screen device context, so it also works before the view has a window. MM_SCALETOFIT is
// the class's own mode and must not reach SetMapMode.
CSize CScrollView::ToDevice(SIZE size) const
{
    if (m_nMapMode == MM_TEXT || m_nMapMode == MM_SCALETOFIT)
        return CSize(size.cx, size.cy);
    HDC screen = ::GetDC(nullptr);
    ::SetMapMode(screen, m_nMapMode);
    // Converting two points and subtracting cancels any origin; the absolute value is needed
    // because the y axis points up in the metric modes.
    POINT points[2] = {{0, 0}, {size.cx, size.cy}};
    ::LPtoDP(screen, points, 2);
    ::ReleaseDC(nullptr, screen);
    return CSize(std::abs(points[1].x - points[0].x), std::abs(points[1].y - points[0].y));
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = CSize(sizeTotal.cx, sizeTotal.cy);
    m_totalDev = ToDevice(sizeTotal);
    m_pageDev = ToDevice(sizePage);
    m_lineDev = ToDevice(sizeLine);
    // Missing steps default to a tenth: a total of 2000 gives a page of 200 and then a line of 20.
    // The page must be settled first, as the line is derived from it.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Without a window only the sizes are kept; the first OnSize then sets up the bars.
    if (GetSafeHwnd() != nullptr) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = CSize(sizeTotal.cx, sizeTotal.cy);
    m_totalDev = m_totalLog;
    m_pageDev = m_lineDev = CSize(0, 0);
    // The whole content is stretched over the client area in this mode, so there is nothing to
    // scroll.
    m_ptScroll = CPoint(0, 0);
    if (GetSafeHwnd() != nullptr) {
        // The bars must be hidden here, because UpdateBars returns early in this mode.
        ShowScrollBar(SB_BOTH, FALSE);
        Invalidate(TRUE);
    }
}

// Adds back the room taken by the bars now showing, so the result does not depend on them. A
// vertical bar costs width: a client 483 wide beside a bar of 17 gives 500.
CSize CScrollView::ClientSizeWithoutBars() const
{
    CRect client;
    GetClientRect(&client);
    CSize size(client.Width(), client.Height());
    const DWORD style = GetStyle();
    if ((style & WS_VSCROLL) != 0)
        size.cx += GetSystemMetrics(SM_CXVSCROLL);
    if ((style & WS_HSCROLL) != 0)
        size.cy += GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

// An axis without a bar gets 0 and so cannot be scrolled. Content of 1000 in a client of 300 gives
// 700.
CPoint CScrollView::MaxScrollPosition() const
{
    CRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    CPoint max(0, 0);
    if ((style & WS_HSCROLL) != 0 && m_totalDev.cx > client.Width())
        max.x = m_totalDev.cx - client.Width();
    if ((style & WS_VSCROLL) != 0 && m_totalDev.cy > client.Height())
        max.y = m_totalDev.cy - client.Height();
    return max;
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar resizes the client area, which leads back here through OnSize; the
    // flag ends that nested call.
    if (m_bInsideUpdate || GetSafeHwnd() == nullptr || m_nMapMode == MM_SCALETOFIT)
        return;
    m_bInsideUpdate = TRUE;
    // Which bars are needed: one bar takes room and may make the other one needed.
    const CSize full = ClientSizeWithoutBars();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    BOOL needH = m_totalDev.cx > full.cx;
    BOOL needV = m_totalDev.cy > full.cy;
    // With 500 by 400 of room, bars of 17 and content of 490 by 450, the vertical bar is needed at
    // once. It leaves a width of 483, so the horizontal one is needed too.
    if (needH && !needV)
        needV = m_totalDev.cy > full.cy - barHeight;
    if (needV && !needH)
        needH = m_totalDev.cx > full.cx - barWidth;
    const CSize client(full.cx - (needV ? barWidth : 0), full.cy - (needH ? barHeight : 0));

    CPoint target = m_ptScroll;
    // Keeps the position inside the new range. With a total of 1000 at position 700, a client that
    // grows from 300 to 400 pulls it back to 600.
    target.x = needH ? std::min<LONG>(std::max<LONG>(target.x, 0), m_totalDev.cx - client.cx) : 0;
    target.y = needV ? std::min<LONG>(std::max<LONG>(target.y, 0), m_totalDev.cy - client.cy) : 0;

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
    info.nMin = 0;
    // The range includes its last value, hence the - 1. The thumb stops at nMax - nPage + 1, so
    // 999 - 300 + 1 = 700, which agrees with MaxScrollPosition.
    info.nMax = needH ? m_totalDev.cx - 1 : 0;
    info.nPage = needH ? (UINT)client.cx : 0;
    info.nPos = target.x;
    ShowScrollBar(SB_HORZ, needH);
    if (needH)
        SetScrollInfo(SB_HORZ, &info, TRUE);
    info.nMax = needV ? m_totalDev.cy - 1 : 0;
    info.nPage = needV ? (UINT)client.cy : 0;
    info.nPos = target.y;
    ShowScrollBar(SB_VERT, needV);
    if (needV)
        SetScrollInfo(SB_VERT, &info, TRUE);

    // If the limits moved the position, the pixels on screen must shift by the same distance the
    // other way.
    if (target != m_ptScroll) {
        ScrollWindow(m_ptScroll.x - target.x, m_ptScroll.y - target.y);
        m_ptScroll = target;
    }
    m_bInsideUpdate = FALSE;
}

// Returns logical units, so in the metric modes y is negative once the view is scrolled down.
// ScrollToPosition takes the same form.
CPoint CScrollView::GetScrollPosition() const
{
    CPoint pt = m_ptScroll;
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_SCALETOFIT) {
        HDC screen = ::GetDC(nullptr);
        ::SetMapMode(screen, m_nMapMode);
        ::DPtoLP(screen, &pt, 1);
        ::ReleaseDC(nullptr, screen);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint device(pt);
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_SCALETOFIT) {
        HDC screen = ::GetDC(nullptr);
        ::SetMapMode(screen, m_nMapMode);
        ::LPtoDP(screen, &device, 1);
        ::ReleaseDC(nullptr, screen);
    }
    ScrollToDevicePosition(device);
}

void CScrollView::ScrollToDevicePosition(CPoint pt)
{
    // Limiting comes before the comparison, so a request beyond the end does nothing when the view
    // is already there.
    const CPoint max = MaxScrollPosition();
    pt.x = std::min<LONG>(std::max<LONG>(pt.x, 0), max.x);
    pt.y = std::min<LONG>(std::max<LONG>(pt.y, 0), max.y);
    if (pt == m_ptScroll)
        return;
    const CPoint old = m_ptScroll;
    m_ptScroll = pt;
    // Only a bar whose position changed is set: every set redraws its bar, which under
    // some window systems costs as much as painting the whole view.
    if (pt.x != old.x && (GetStyle() & WS_HSCROLL) != 0)
        SetScrollPos(SB_HORZ, pt.x);
    if (pt.y != old.y && (GetStyle() & WS_VSCROLL) != 0)
        SetScrollPos(SB_VERT, pt.y);
    // Old minus new: scrolling down by 20 moves the pixels by -20, that is, up.
    ScrollWindow(old.x - pt.x, old.y - pt.y);
}

// Reports device pixels, with the defaults filled in, so the values can differ from those given to
// SetScrollSizes.
void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const
{
    const DWORD style = GetStyle();
    bHasHorzBar = (style & WS_HSCROLL) != 0;
    bHasVertBar = (style & WS_VSCROLL) != 0;
}

// The low byte of nScrollCode holds the horizontal code and the high byte the vertical one; 0xFF
// leaves that axis alone, which is how OnHScroll and OnVScroll each move only their own.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll)
{
    // The 16-bit position of the message is not used: the track position is read whole.
    auto newPosition = [this](int bar, UINT code, LONG current, LONG line, LONG page, LONG max) -> LONG {
        // The left and right codes have the same values as the up and down ones, so one switch
        // serves both bars.
        switch (code) {
        case SB_TOP: return 0;
        case SB_BOTTOM: return max;
        case SB_LINEUP: return current - line;
        case SB_LINEDOWN: return current + line;
        case SB_PAGEUP: return current - page;
        case SB_PAGEDOWN: return current + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            if (const_cast<CScrollView*>(this)->GetScrollInfo(bar, &info, SIF_TRACKPOS))
                return info.nTrackPos;
            return current;
        }
        default: return current;
        }
    };
    const CPoint max = MaxScrollPosition();
    CPoint target = m_ptScroll;
    const UINT horz = LOBYTE(nScrollCode);
    const UINT vert = HIBYTE(nScrollCode);
    if (horz != 0xFF)
        target.x = newPosition(SB_HORZ, horz, m_ptScroll.x, m_lineDev.cx, m_pageDev.cx, max.x);
    if (vert != 0xFF)
        target.y = newPosition(SB_VERT, vert, m_ptScroll.y, m_lineDev.cy, m_pageDev.cy, max.y);
    // Targets may still lie outside the range here: a page of 200 up from 10 gives -190, which
    // OnScrollBy turns into 0.
    return OnScrollBy(CSize(target.x - m_ptScroll.x, target.y - m_ptScroll.y), bDoScroll);
}

// Returns whether the position changes, or would change; with bDoScroll FALSE it only answers that
// and moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CPoint max = MaxScrollPosition();
    CPoint target(m_ptScroll.x + sizeScroll.cx, m_ptScroll.y + sizeScroll.cy);
    target.x = std::min<LONG>(std::max<LONG>(target.x, 0), max.x);
    target.y = std::min<LONG>(std::max<LONG>(target.y, 0), max.y);
    if (target == m_ptScroll)
        return FALSE;
    if (bDoScroll) {
        ScrollToDevicePosition(target);
        // Paints at once, so the content keeps up while the thumb is dragged.
        UpdateWindow();
    }
    return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode == MM_SCALETOFIT) {
        CRect client;
        GetClientRect(&client);
        // The mode must be set first, because GDI ignores extents in the fixed mapping modes.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(client.Width(), client.Height());
    } else {
        pDC->SetMapMode(m_nMapMode);
    }
    CPoint origin(0, 0);
    // Printed output starts at the page origin, wherever the view happens to be scrolled.
    if (!pDC->IsPrinting() && m_nMapMode != MM_SCALETOFIT) {
        origin = CPoint(-m_ptScroll.x, -m_ptScroll.y);
        // Centring replaces the offset only on an axis with room to spare: content of 300 in a
        // client of 500 starts at 100.
        if (m_bCenter) {
            CRect client;
            GetClientRect(&client);
            if (client.Width() > m_totalDev.cx)
                origin.x = (client.Width() - m_totalDev.cx) / 2;
            if (client.Height() > m_totalDev.cy)
                origin.y = (client.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(origin);
    CView::OnPrepareDC(pDC, pInfo);
}

// Expects a device context already set up by OnPrepareDC, since its viewport origin tells where
// the content starts.
void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect client;
    GetClientRect(&client);
    HDC dc = pDC->GetSafeHdc();
    POINT origin = {0, 0};
    ::GetViewportOrgEx(dc, &origin);
    // The total area in client pixels; everything right of and below it is filled.
    CRect inside(origin.x, origin.y, origin.x + m_totalDev.cx, origin.y + m_totalDev.cy);
    // The strips are in client pixels, so mapping and origin are reset for the fill and restored
    // after it. The origin had to be read before this.
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    HBRUSH brush = static_cast<HBRUSH>(pBrush->GetSafeHandle());
    if (inside.right < client.right) {
        RECT r = {inside.right, client.top, client.right, client.bottom};
        ::FillRect(dc, &r, brush);
    }
    if (inside.bottom < client.bottom) {
        // Stops at the content's right edge, because the strip on the right already covers the
        // corner.
        RECT r = {client.left, inside.bottom, std::min(inside.right, client.right), client.bottom};
        ::FillRect(dc, &r, brush);
    }
    ::RestoreDC(dc, saved);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The view's area once no scroll bar is needed.
    const CSize current = ClientSizeWithoutBars();
    // The frame changes by the same amount as the view: content of 300 in a view of 500 gives
    // -200. With bShrinkOnly a positive difference becomes 0.
    CSize delta(m_totalDev.cx - current.cx, m_totalDev.cy - current.cy);
    if (bShrinkOnly) {
        delta.cx = std::min<LONG>(delta.cx, 0);
        delta.cy = std::min<LONG>(delta.cy, 0);
    }
    if (delta.cx == 0 && delta.cy == 0)
        return;
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + delta.cx, frameRect.Height() + delta.cy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The layout gives the view its new size, which UpdateBars then measures, so this order
    // matters.
    frame->RecalcLayout();
    UpdateBars();
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr)
        return;  // a scroll-bar control of a child, not the view's own bar
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr)
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // FALSE reports the turn as not handled.
    if ((nFlags & (MK_CONTROL | MK_SHIFT)) != 0)
        return FALSE;
    BOOL hasHorz, hasVert;
    CheckScrollBars(hasHorz, hasVert);
    if (!hasHorz && !hasVert)
        return FALSE;
    // Stays at 3 if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The wheel moves the horizontal axis only when there is no vertical bar.
    const bool vertical = hasVert != FALSE;
    const LONG line = vertical ? m_lineDev.cy : m_lineDev.cx;
    const LONG page = vertical ? m_pageDev.cy : m_pageDev.cx;
    LONG amount = lines == WHEEL_PAGESCROLL ? page : (LONG)lines * line;
    // A turn away from the user is positive and must scroll up, hence the minus. Three lines of 20
    // give -60 for a full notch of 120 and -20 for a delta of 40; multiplying before dividing
    // keeps such partial notches.
    amount = -(LONG)((long long)amount * zDelta / WHEEL_DELTA);
    return OnScrollBy(vertical ? CSize(0, amount) : CSize(amount, 0), TRUE);
}
