// CScrollView: a view larger than its window. The view's total size, page and line
// steps are set with SetScrollSizes (in the view's mapping mode); the layer shows the
// scroll bars only while the total size does not fit, keeps the scroll position inside
// the range when the window is resized, scrolls by line, page, thumb (with the 32-bit
// track position, so totals beyond 32767 pixels work), wheel and by program, centres a
// view smaller than its window when m_bCenter is set, and moves the viewport origin in
// OnPrepareDC so that OnDraw draws in logical coordinates.
#pragma once

#include "platform/Platform.h"
#include "platform/View.h"

#include <windows.h>

// Mapping mode of SetScaleToFitSize: the whole total size is stretched to the window.
#define MM_SCALETOFIT (-1)

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;  // {0, 0}: page = total / 10, line = page / 10

    CScrollView();

    // Sets the mapping mode (MM_TEXT, or a fixed mode such as MM_LOMETRIC) and the total,
    // page and line sizes in logical units; shows or hides the scroll bars to fit.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // Stretches the total size to the window (no scroll bars).
    void SetScaleToFitSize(SIZE sizeTotal);
    // The scroll position in logical units (top-left corner of the window).
    CPoint GetScrollPosition() const;
    // The scroll position in device pixels.
    CPoint GetDeviceScrollPosition() const { return m_ptScroll; }
    // Scrolls so that the logical point pt is at the top-left (clamped to the range).
    void ScrollToPosition(POINT pt);
    // The total size in logical units.
    CSize GetTotalSize() const { return m_totalLog; }
    // The mapping mode and the sizes in device pixels.
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    // Which scroll bars are shown.
    void CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const;
    // Resizes the parent frame so that the view's window shows exactly the total size
    // (bShrinkOnly: never grows the frame).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    // Fills the part of the window outside the total size with pBrush.
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);

    // Scrolls for a scroll-bar code: LOBYTE(nScrollCode) horizontal, HIBYTE vertical, 0xFF
    // for none. Thumb codes read the 32-bit track position. bDoScroll FALSE only tells
    // whether it would scroll. TRUE when the position changed (or would change).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Scrolls by sizeScroll device pixels, clamped to the range; TRUE when it moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    // Sets the mapping mode and the viewport origin for the scroll position and centring.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    BOOL m_bCenter = FALSE;  // centre the total size in a larger window

    DECLARE_MESSAGE_MAP()

protected:
    // Shows or hides the bars for the current client size and clamps the position.
    void UpdateBars();
    // The client size the view would have without scroll bars.
    CSize ClientSizeWithoutBars() const;
    // Logical -> device size (absolute values) in the view's mapping mode.
    CSize ToDevice(SIZE size) const;
    // Moves to the device position pt (clamped) and scrolls the window contents.
    void ScrollToDevicePosition(CPoint pt);
    // Largest device position in each direction for the current client area.
    CPoint MaxScrollPosition() const;

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_ptScroll;  // device scroll position
    BOOL m_bInsideUpdate = FALSE;
};
