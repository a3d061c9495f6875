/*
 * Runs the modal mouse loop in which a control bar is dragged to a dock side or a floating place,
 * or its floating frame is stretched, and also toggles a bar between docked and floating in one
 * step. StartDrag and StartResize prepare the rectangles and finish in Track, which pumps messages
 * itself and feeds Move or Stretch until the button goes up. EndDrag or EndResize then hands the
 * result to the dock site frame. Until then just an outline on the screen DC follows the pointer,
 * so cancelling has no bar position to restore. The last dock and float places outlive the loop
 * for ToggleDocking.
 */
#include "platform/DockContext.h"

#include "platform/DockBar.h"
#include "platform/Frame.h"
#include "platform/MiniFrameWnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

// The float position (-1, -1) means "not floated yet"; ToggleDocking tests for exactly that pair.
// The dock site may still be null here, so the entry points look it up again.
CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar), m_pDockSite(pBar != nullptr ? pBar->GetDockingFrame() : nullptr), m_ptMRUFloatPos(-1, -1)
{
    if (pBar != nullptr)
        m_dwDockStyle = pBar->m_dwDockStyle;
}

CDockContext::~CDockContext()
{
    // Still set only if a loop was begun and not cancelled. The handle is detached first because a
    // DC from GetDC has to go back through ReleaseDC rather than be deleted.
    if (m_pDC != nullptr) {
        HDC hdc = m_pDC->Detach();
        ::ReleaseDC(nullptr, hdc);
        delete m_pDC;
        m_pDC = nullptr;
    }
}

// Answers the message's mouse position in screen coordinates, the system all the outlines use. The
// signed macros matter because a captured mouse reports places left of or above the window as
// negative: a low word of 0xFFFB is -5, not 65531.
CPoint CDockContext::PointOf(const MSG& msg) const
{
    CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    ::ClientToScreen(msg.hwnd, &pt);
    return pt;
}

// --- The loop ---------------------------------------------------------------------------------

void CDockContext::InitLoop()
{
    // An empty last rectangle tells DrawFocusRect that nothing is on the screen, so its first call
    // has no old outline to remove.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    m_bForceFrame = FALSE;
    if (m_pDC == nullptr) {
        // If no DC is to be had, m_pDC stays null and the loop still works, without a visible
        // outline.
        HDC hdc = ::GetDC(nullptr);
        if (hdc != nullptr) {
            m_pDC = new CDC;
            m_pDC->Attach(hdc);
        }
    }
}

// Ends the loop's visible state and can run twice: the second time the last rectangle is empty and
// the DC is gone. The outline has to be removed first, while the DC still exists.
void CDockContext::CancelLoop()
{
    DrawFocusRect(TRUE);
    m_bTracking = FALSE;
    // The capture may already have passed to another window, which must keep it.
    if (CWnd::GetCapture() == m_pBar)
        CWnd::ReleaseCapture();
    if (m_pDC != nullptr) {
        HDC hdc = m_pDC->Detach();
        ::ReleaseDC(nullptr, hdc);
        delete m_pDC;
        m_pDC = nullptr;
    }
}

// Chooses the outline for the current state. While dragging, m_dwOverDockStyle decides between the
// horizontal, vertical and floating shapes; 0 means floating. A resize has m_bDragging FALSE and
// so takes the frame rectangle whatever the dock style still holds.
void CDockContext::GetOutline(CRect* pRect, CSize* pSize, BOOL* pDither)
{
    if (m_bDragging && (m_dwOverDockStyle & CBRS_ORIENT_HORZ)) {
        *pRect = m_rectDragHorz;
        *pSize = CSize(2, 2);
        *pDither = FALSE;
    } else if (m_bDragging && (m_dwOverDockStyle & CBRS_ORIENT_VERT)) {
        *pRect = m_rectDragVert;
        *pSize = CSize(2, 2);
        *pDither = FALSE;
    } else {
        // Floating, or the frame of a bar being resized.
        *pRect = (m_bDragging && m_bFlip) ? m_rectFrameDragVert : m_rectFrameDragHorz;
        *pSize = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        *pDither = TRUE;
    }
}

CBrush* CDockContext::GetOutlineBrush(BOOL)
{
    // Both kinds go on with the halftone pattern; the docked outline is the thin one.
    return CBrush::GetHalftoneBrush();
}

// Moves the outline to the place GetOutline answers, or just removes it with bRemoveRect. The old
// outline is taken away with the rectangle and thickness it was drawn with, so both are remembered
// after each drawing.
void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    CBrush* lastBrush = GetOutlineBrush(m_bDitherLast);
    if (bRemoveRect) {
        if (m_pDC != nullptr && !m_rectLast.IsRectEmpty())
            m_pDC->DrawDragRect(nullptr, CSize(0, 0), &m_rectLast, m_sizeLast, lastBrush, lastBrush);
        m_rectLast.SetRectEmpty();
        m_sizeLast = CSize(0, 0);
        return;
    }
    CRect rect;
    CSize size;
    BOOL dither = FALSE;
    GetOutline(&rect, &size, &dither);
    if (m_pDC != nullptr) {
        m_pDC->DrawDragRect(&rect, size, m_rectLast.IsRectEmpty() ? nullptr : &m_rectLast, m_sizeLast,
                            GetOutlineBrush(dither), lastBrush);
    }
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = dither;
}

// Pumps messages until the drag or resize ends. TRUE means that EndDrag or EndResize ran; a click
// in place, a cancel, a lost capture or the end of the program gives FALSE.
BOOL CDockContext::Track()
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr || ::GetCapture() != nullptr) {
        // Another window has the mouse: no drag, and no outline left on the screen.
        CancelLoop();
        return FALSE;
    }
    m_pBar->SetCapture();
    m_bTracking = TRUE;
    const HWND barWnd = m_pBar->m_hWnd;
    for (;;) {
        // Tested on every round, since a message dispatched below may have ended the tracking or
        // taken the capture away.
        if (!m_bTracking || ::GetCapture() != barWnd)
            return OnTrackingLost();
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: give the quit back to the main loop.
            ::PostQuitMessage((int)msg.wParam);
            CancelLoop();
            return FALSE;
        }
        if (got == -1) {
            CancelLoop();
            return FALSE;
        }
        switch (msg.message) {
        case WM_LBUTTONUP:
            // The loop is cancelled before the click is handled, so OnClickedInPlace runs with the
            // outline removed and the bar's capture released.
            if (IsHeldInPlace()) {
                CancelLoop();
                OnClickedInPlace();
                return FALSE;
            }
            // A derived context may be deleted by its end of the drag: nothing of it is touched
            // afterwards.
            if (m_bDragging)
                EndDrag();
            else
                EndResize();
            return TRUE;
        case WM_MOUSEMOVE:
            if (m_bDragging) {
                // Each move reads the CTRL state afresh, so it stays right even if a key message
                // was missed.
                m_bForceFrame = (msg.wParam & MK_CONTROL) != 0;
                Move(PointOf(msg));
            } else {
                Stretch(PointOf(msg));
            }
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (!OnTrackingKey(msg)) {
                CancelLoop();
                return FALSE;
            }
            break;
        case WM_RBUTTONDOWN:
            // Dispatched, it would open the bar's menu inside the loop: it cancels instead.
            CancelLoop();
            return FALSE;
        // Swallowed, so no menu opens and no timer handler runs while the loop is tracking.
        case WM_CONTEXTMENU:
        case WM_TIMER: break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            break;
        }
    }
}

BOOL CDockContext::OnTrackingLost()
{
    CancelLoop();
    return FALSE;
}

void CDockContext::OnClickedInPlace() {}

// FALSE makes Track cancel. Escape does so on the way down; other keys reach OnKey only during a
// drag and have no effect on a resize.
BOOL CDockContext::OnTrackingKey(const MSG& msg)
{
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
        return FALSE;
    if (m_bDragging)
        OnKey((int)msg.wParam, msg.message == WM_KEYDOWN);
    return TRUE;
}

void CDockContext::OnKey(int nChar, BOOL bDown)
{
    if (nChar == VK_CONTROL) {
        // Key repeat sends further WM_KEYDOWN messages; without this test each would search the
        // dock sides and redraw. Comparing directly works because both values are 0 or 1.
        if (m_bForceFrame == bDown)
            return;
        m_bForceFrame = bDown;
        // Holding CTRL forces floating. The outline is redrawn at once, without waiting for the
        // mouse to move.
        m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
        DrawFocusRect();
    }
}

// --- Where the outline docks -----------------------------------------------------------------

DWORD CDockContext::CanDock()
{
    // Asks the site with the shape the bar would have on that side: the horizontal outline for top
    // and bottom, then the vertical one for left and right. Horizontal wins when both fit; 0 means
    // the bar would float.
    if (m_pDockSite == nullptr)
        return 0;
    DWORD style = 0;
    if (m_dwDockStyle & CBRS_ORIENT_HORZ)
        style = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ);
    if (style == 0 && (m_dwDockStyle & CBRS_ORIENT_VERT))
        style = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT);
    return style;
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle)
{
    if (m_pDockSite == nullptr || dwOverDockStyle == 0)
        return nullptr;
    CDockBar* dockBar = nullptr;
    // The same rectangle CanDock used for this orientation, so that the site finds the bar
    // belonging to the style it answered.
    const CRect& rect = (dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
    m_pDockSite->CanDock(rect, dwOverDockStyle, &dockBar);
    return dockBar;
}

// --- Drag ----------------------------------------------------------------------------------------

void CDockContext::StartDrag(CPoint pt)
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    if (m_pDockSite == nullptr)
        m_pDockSite = m_pBar->GetDockingFrame();
    // Read again at each start, because the bar's allowed sides may have changed since the context
    // was made.
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_bDragging = TRUE;
    // A click on a floating window's caption brings it forward; only a drag may dock it, even
    // where its place overlaps a side it docks on.
    m_bHeldInPlace = m_pBar->IsFloating();
    m_ptStart = pt;
    InitLoop();
    m_dwStyle = m_pBar->m_dwStyle;

    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = pt;
    // The bar is asked for its size in each of the three states up front, so Move only has to
    // shift rectangles.
    CSize horz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    CSize vert = m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
    CSize floating = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    m_rectDragHorz = CRect(rect.TopLeft(), horz);
    m_rectDragVert = CRect(rect.TopLeft(), vert);
    if (m_pBar->IsFloating()) {
        // The floating outline is the frame as it is.
        CWnd* frame = m_pBar->GetParentFrame();
        if (frame != nullptr)
            frame->GetWindowRect(&m_rectFrameDragHorz);
        else
            m_rectFrameDragHorz = CRect(rect.TopLeft(), floating);
    } else {
        m_rectFrameDragHorz = CRect(rect.TopLeft(), floating);
        CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz, WS_THICKFRAME | WS_CAPTION);
        // Adding the borders can move the top left corner; this puts it back on the bar's. With
        // the bar at x 100 and the bordered rectangle starting at 96, the shift is +4.
        m_rectFrameDragHorz.OffsetRect(rect.left - m_rectFrameDragHorz.left,
                                       rect.top - m_rectFrameDragHorz.top);
    }
    // The flipped frame swaps the sides: 200 by 60 becomes 60 by 200 at the same corner.
    m_rectFrameDragVert = CRect(m_rectFrameDragHorz.TopLeft(),
                                CSize(m_rectFrameDragHorz.Height(), m_rectFrameDragHorz.Width()));
    // Keep the pointer inside each outline: a bar held by its floating frame's caption, or a
    // wide bar held near its end, would otherwise have outlines away from the pointer.
    CRect* outlines[] = {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert};
    for (CRect* r : outlines) {
        // Each axis is corrected only if the pointer lies outside it. An outline at left 100 and
        // 60 wide, with the pointer at 300, moves by 190 to left 290, leaving the pointer min(30,
        // 10) = 10 inside. Outlines narrower than 20 are held at their middle.
        if (pt.x < r->left || pt.x >= r->right)
            r->OffsetRect(pt.x - std::min(r->Width() / 2, 10) - r->left, 0);
        if (pt.y < r->top || pt.y >= r->bottom)
            r->OffsetRect(0, pt.y - std::min(r->Height() / 2, 10) - r->top);
    }
    // Worked out before the first mouse move, so the first outline already has the right shape.
    m_dwOverDockStyle = CanDock();
    DrawFocusRect();
    // Must stay the last step, as the context may be gone when Track returns.
    Track();
}

void CDockContext::Move(CPoint pt)
{
    // The hold ends once the pointer is further than the system drag distance from the start on
    // either axis, and does not come back in this drag. With a distance of 4, moving 4 pixels
    // still counts as held and 5 does not.
    if (m_bHeldInPlace && (std::abs(pt.x - m_ptStart.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                           std::abs(pt.y - m_ptStart.y) > ::GetSystemMetrics(SM_CYDRAG)))
        m_bHeldInPlace = FALSE;
    // All four outlines shift by the step since the last message, also those not shown, so
    // switching shape in mid-drag keeps them under the pointer.
    CPoint offset = pt - m_ptLast;
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::EndDrag()
{
    // The outline and the capture go before any window is moved by docking or floating.
    CancelLoop();
    if (m_pDockSite == nullptr)
        return;
    if (m_dwOverDockStyle != 0) {
        CDockBar* dockBar = GetDockBar(m_dwOverDockStyle);
        if (dockBar == nullptr)
            return;
        // A copy in screen coordinates for the docking call. The remembered position is converted
        // to the dock bar's client coordinates instead, so it still fits after the frame has been
        // moved.
        CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        m_uMRUDockID = (UINT)dockBar->GetDlgCtrlID();
        m_rectMRUDockPos = rect;
        dockBar->ScreenToClient(&m_rectMRUDockPos);
        m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
        m_pDockSite->RecalcLayout();
        return;
    }
    // Reached when no side was under the outline or CTRL forced floating. The style and corner are
    // kept so that ToggleDocking can float the bar here again.
    m_dwMRUFloatStyle = (m_bFlip ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_ptMRUFloatPos = (m_bFlip ? m_rectFrameDragVert : m_rectFrameDragHorz).TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

// --- Resize ---------------------------------------------------------------------------------------

void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    if (m_pDockSite == nullptr)
        m_pDockSite = m_pBar->GetDockingFrame();
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->m_dwStyle;
    // This flag sends Track to Stretch and EndResize, and GetOutline to the frame rectangle.
    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    m_ptLast = pt;
    InitLoop();
    CWnd* frame = m_pBar->GetParentFrame();
    m_pBar->GetWindowRect(&m_rectRequestedSize);
    m_rectActualSize = m_rectRequestedSize;
    if (frame != nullptr)
        frame->GetWindowRect(&m_rectFrameDragHorz);
    else
        m_rectFrameDragHorz = m_rectRequestedSize;
    // Holds four border widths, not a place. A frame from x 100 to 320 around a bar from 104 to
    // 316 gives 4 on the left and 4 on the right; Stretch adds them back around the new bar size.
    m_rectFrameBorders = CRect(m_rectRequestedSize.left - m_rectFrameDragHorz.left,
                               m_rectRequestedSize.top - m_rectFrameDragHorz.top,
                               m_rectFrameDragHorz.right - m_rectRequestedSize.right,
                               m_rectFrameDragHorz.bottom - m_rectRequestedSize.bottom);
    DrawFocusRect();
    Track();
}

void CDockContext::Stretch(CPoint pt)
{
    if (m_bHeldInPlace && (std::abs(pt.x - m_ptStart.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                           std::abs(pt.y - m_ptStart.y) > ::GetSystemMetrics(SM_CYDRAG)))
        m_bHeldInPlace = FALSE;
    // The requested rectangle follows the pointer exactly and is kept apart from the size the bar
    // answers. If a bar only accepts widths 100 and 130, three steps of 10 still add up to 130;
    // starting from the answered size each time, they would be lost.
    CPoint offset = pt - m_ptLast;
    m_ptLast = pt;
    const BOOL left = m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT;
    const BOOL right = m_nHitTest == HTRIGHT || m_nHitTest == HTTOPRIGHT || m_nHitTest == HTBOTTOMRIGHT;
    const BOOL top = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
    const BOOL bottom = m_nHitTest == HTBOTTOM || m_nHitTest == HTBOTTOMLEFT || m_nHitTest == HTBOTTOMRIGHT;
    if (left)
        m_rectRequestedSize.left += offset.x;
    if (right)
        m_rectRequestedSize.right += offset.x;
    if (top)
        m_rectRequestedSize.top += offset.y;
    if (bottom)
        m_rectRequestedSize.bottom += offset.y;

    CSize size;
    // At a corner the width decides and the height follows from the layout. LM_LENGTHY marks the
    // length passed as a height. Without LM_COMMIT these calls just ask.
    if (left || right)
        size = m_pBar->CalcDynamicLayout(m_rectRequestedSize.Width(), LM_HORZ);
    else
        size = m_pBar->CalcDynamicLayout(m_rectRequestedSize.Height(), LM_HORZ | LM_LENGTHY);
    // Placed at the requested corner first, then shifted for a left or top drag. With 80 to 300
    // requested from the left edge and a width of 200 answered, 80 to 280 moves by 20 to 100 to
    // 300, so the right edge stays at 300.
    CRect rect(m_rectRequestedSize.TopLeft(), size);
    // The border opposite the dragged one stays put.
    if (left)
        rect.OffsetRect(m_rectRequestedSize.right - rect.right, 0);
    if (top)
        rect.OffsetRect(0, m_rectRequestedSize.bottom - rect.bottom);
    CRect frameRect(rect.left - m_rectFrameBorders.left, rect.top - m_rectFrameBorders.top,
                    rect.right + m_rectFrameBorders.right, rect.bottom + m_rectFrameBorders.bottom);
    // The desktop spans all monitors, and its origin is negative when one lies left of or above
    // the primary: left -1920 with a width of 3840 gives right 1920.
    CRect desktop(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0);
    desktop.right = desktop.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    desktop.bottom = desktop.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    CRect visible;
    // A frame wholly off the desktop is not accepted; the last visible size and place remain and
    // are what EndResize uses.
    if (visible.IntersectRect(&frameRect, &desktop)) {
        m_rectActualSize = rect;
        m_rectFrameDragHorz = frameRect;
    }
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    CancelLoop();
    if (m_pDockSite == nullptr)
        return;
    // Commits the last accepted size by width, even after a top or bottom drag, since that width
    // already came from the layout.
    m_pBar->CalcDynamicLayout(m_rectActualSize.Width(), LM_HORZ | LM_COMMIT);
    DWORD style = CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    // Dragging the left or top border moves the frame's corner, so the remembered float position
    // is renewed too.
    m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, style);
}

// --- Toggle -----------------------------------------------------------------------------------------

void CDockContext::ToggleDocking()
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    if (m_pDockSite == nullptr)
        m_pDockSite = m_pBar->GetDockingFrame();
    if (m_pDockSite == nullptr)
        return;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    if (m_pBar->IsFloating()) {
        // Back to the last dock bar, else the first side the bar may dock on.
        UINT id = m_uMRUDockID;
        CControlBar* target = id != 0 ? m_pDockSite->GetControlBar(id) : nullptr;
        if (target == nullptr || !target->IsDockBar()) {
            // From here on 0 also says that m_rectMRUDockPos belongs to no usable dock bar, so the
            // bar is docked without a rectangle.
            id = 0;
            static const struct {
                DWORD align;
                UINT id;
            } sides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                         {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                         {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                         {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
            for (const auto& side : sides) {
                // Sides are tried in table order: a bar allowed left and right skips top and
                // bottom and takes left if the frame has that dock bar.
                if (!(m_dwDockStyle & side.align))
                    continue;
                target = m_pDockSite->GetControlBar(side.id);
                if (target != nullptr && target->IsDockBar())
                    break;
                // Clears a bar that is not a dock bar, so the cast below cannot receive it when
                // the loop runs out.
                target = nullptr;
            }
        }
        if (target == nullptr)
            return;
        auto* dockBar = static_cast<CDockBar*>(target);
        if (id != 0) {
            CRect rect = m_rectMRUDockPos;
            // Stored in client coordinates, so it is turned back to screen coordinates at the dock
            // bar's present place.
            dockBar->ClientToScreen(&rect);
            m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
        } else {
            m_pDockSite->DockControlBar(m_pBar, dockBar, nullptr);
        }
        m_pDockSite->RecalcLayout();
        return;
    }
    // Docked: remember where, then float where it floated last.
    if (m_pBar->m_pDockBar != nullptr) {
        m_uMRUDockID = (UINT)m_pBar->m_pDockBar->GetDlgCtrlID();
        m_pBar->GetWindowRect(&m_rectMRUDockPos);
        m_pBar->m_pDockBar->ScreenToClient(&m_rectMRUDockPos);
    }
    CPoint point = m_ptMRUFloatPos;
    // A bar that has not floated yet starts at the corner where it is docked now.
    if (point.x == -1 && point.y == -1) {
        CRect rect;
        m_pBar->GetWindowRect(&rect);
        point = rect.TopLeft();
    }
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle | (m_dwDockStyle & CBRS_FLOAT_MULTI));
}
