// The screen view's mouse, cursor and keys: presses, moves and releases go by the tool in
// effect to the Select tool (band, handles, drag out, click outside), the Color Palette
// tool, zooming or hand scrolling; keys delete, commit, nudge, copy, paste and switch.
#include "ScrView.h"

#include "ScrDoc.h"
#include "ScrViewHost.h"

#include "framework/ToolCursor.h"
#include "graphics/CadDataSource.h"
#include "platform/CmdTarget.h"
#include "res/ToolCursorsIds.h"

#include <algorithm>

namespace {
// GetKeyState sets the high bit of its 16-bit result for a held key, which makes it negative. It
// reports the state belonging to the message being handled, not the keyboard at this instant.
bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }
}  // namespace

// Orders the corners and, with the material grid on, widens the rectangle to whole grid blocks.
// Units are cells and the edges are inclusive: with a grid width of 4, cells 5 to 9 become 4 to
// 11, which is two full blocks.
RECT CScrView::SnapRect(RECT r) const
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    const CScrDoc* doc = GetDocument();
    if (doc != nullptr && doc->IsGridOn() && doc->GetGridWidth() > 0 && doc->GetGridHeight() > 0) {
        const int gw = doc->GetGridWidth(), gh = doc->GetGridHeight();
        r.left -= r.left % gw;
        r.top -= r.top % gh;
        r.right += gw - (r.right % gw) - 1;
        r.bottom += gh - (r.bottom % gh) - 1;
    }
    return r;
}

// The anchor stays where the press was, so the current cell may lie left of or above it; SnapRect
// puts the corners in order.
RECT CScrView::GetBandRect() const
{
    return SnapRect(RECT{m_bandAnchor.x, m_bandAnchor.y, m_bandCurrent.x, m_bandCurrent.y});
}

void CScrView::ClampBand()
{
    const CScrDoc* doc = GetDocument();
    const int w = doc ? doc->GetWidth() : 0, h = doc ? doc->GetHeight() : 0;
    m_bandAnchor.x = std::max<LONG>(m_bandAnchor.x, 0);
    m_bandAnchor.y = std::max<LONG>(m_bandAnchor.y, 0);
    // The inner max keeps the upper bound at 0 or more for an empty or absent document, because
    // std::clamp requires a lower bound not above the upper one.
    m_bandCurrent.x = std::clamp<LONG>(m_bandCurrent.x, 0, std::max(w - 1, 0));
    m_bandCurrent.y = std::clamp<LONG>(m_bandCurrent.y, 0, std::max(h - 1, 0));
}

// Takes inclusive cells or dots and converts them to client pixels. Cells 2 to 3 at magnification
// 2 and scroll 10 have a unit of 16 and give 32 - 10 - 5 = 17 up to 64 - 10 + 5 = 59. The 5 pixels
// on each side take in lines drawn just outside the cells.
void CScrView::InvalidateCells(RECT r, bool inCells)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    const int unit = (inCells ? 8 : 1) * static_cast<int>(m_nMag);
    const CPoint s = GetScrollPosition();
    const RECT area{r.left * unit - s.x - 5, r.top * unit - s.y - 5, (r.right + 1) * unit - s.x + 5,
                    (r.bottom + 1) * unit - s.y + 5};
    InvalidateRect(&area, FALSE);
}

void CScrView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_leftDown) {
        SetCapture();
        // Set before routing because RoutePress may clear it again when the press is finished at
        // once, as with zooming or a drag out of the window. Moves and the release are then
        // ignored.
        m_leftDown = true;
        RoutePress(point);
    }
    CMeasureView::OnLButtonDown(nFlags, point);
}

void CScrView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A press that was already ended has no release to route, and its capture is gone.
    if (m_leftDown) {
        ReleaseCapture();
        m_leftDown = false;
        RouteMouseUp(point);
    }
    CMeasureView::OnLButtonUp(nFlags, point);
}

// The second press of a quick pair arrives here instead of in OnLButtonDown, so zooming takes its
// next step here. Clearing m_leftDown keeps the release that follows from being routed to a tool.
void CScrView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CScrDoc* doc = GetDocument();
    if (doc != nullptr && !doc->HasLinkedCharacter()) {
        ReleaseCapture();
        m_leftDown = false;
    } else if (EffectiveTool() == ID_TOOL_ZOOM) {
        const POINT dots = DotAt(point);
        SetZoom(static_cast<int>(m_nMag) + ((nFlags & MK_CONTROL) != 0 ? -1 : 1), &dots);
        ReleaseCapture();
        m_leftDown = false;
    }
    CMeasureView::OnLButtonDblClk(nFlags, point);
}

void CScrView::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_rightDown)
        return;
    m_rightDown = true;
    const POINT dots = DotAt(point);
    if (EffectiveTool() == ID_TOOL_ZOOM && GetScrViewHost().GetOptions().rightClickZoomOut) {
        SetZoom(static_cast<int>(m_nMag) - 1, &dots);
        // With the flag cleared, the coming release does not open the context menu.
        m_rightDown = false;
        ReleaseCapture();
        return;
    }
    // Remembered at the press, before the context menu opens on release, and limited to the screen
    // so that it names an existing place.
    m_pastePoint = LimitToScreen(dots);
    m_pastePointValid = true;
}

void CScrView::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    // The window takes double clicks, so the second press of a quick pair comes as this
    // message alone: with the Zoom tool zooming out by right clicks it is one more step.
    if (EffectiveTool() == ID_TOOL_ZOOM && GetScrViewHost().GetOptions().rightClickZoomOut) {
        const POINT dots = DotAt(point);
        SetZoom(static_cast<int>(m_nMag) - 1, &dots);
        // Cleared for the same reason as in OnRButtonDown: the release must not open the menu
        // after a zoom step.
        m_rightDown = false;
        ReleaseCapture();
    }
    CMeasureView::OnRButtonDblClk(nFlags, point);
}

void CScrView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (m_rightDown) {
        ShowContextMenu(point);
        m_rightDown = false;
        ReleaseCapture();
    }
    CMeasureView::OnRButtonUp(nFlags, point);
}

// Starts the action of the tool in effect. Actions that are complete with the press give up the
// capture and m_leftDown here; the others go on through RouteMouseMove and RouteMouseUp.
void CScrView::RoutePress(CPoint client)
{
    CScrDoc* doc = GetDocument();
    // A screen without linked characters has nothing for the tools to work on, so the press ends
    // here.
    if (doc != nullptr && !doc->HasLinkedCharacter()) {
        ReleaseCapture();
        m_leftDown = false;
        return;
    }
    // Space scrolls by hand whatever the tool. m_handDrag carries the drag through to the release,
    // even when Space is let go earlier.
    if (KeyHeld(VK_SPACE)) {
        m_handDrag = true;
        DragScroll(1, client);
        return;
    }
    const POINT dots = DotAt(client);
    switch (EffectiveTool()) {
    case ID_TOOL_ZOOM:
        SetZoom(static_cast<int>(m_nMag) + (KeyHeld(VK_CONTROL) ? -1 : 1), &dots);
        ReleaseCapture();
        m_leftDown = false;
        break;
    case ID_TOOL_COLOR_PALETTE: OnColorPaletteTool(1, dots); break;
    case ID_TOOL_HAND: DragScroll(1, client); break;
    default: {
        m_hitCode = -1;
        if (doc != nullptr && doc->HasSelection()) {
            const CPoint s = GetScrollPosition();
            // The tracker has to be placed for the present zoom and scroll position first, since
            // HitTest compares it with client coordinates.
            doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
            m_hitCode = doc->GetTracker()->HitTest(client);
        }
        m_pastePoint = LimitToScreen(dots);
        m_pastePointValid = true;
        // Pressing with Select leaves Image Rotate and Rearrange Characters (the host's
        // switch commits their selections).
        if (GetScrViewHost().GetTool() != ID_TOOL_SELECT)
            GetScrViewHost().SetTool(ID_TOOL_SELECT);
        // Comes after the tool switch, which may have committed the selection; OnSelectTool asks
        // the document again whether there is one.
        OnSelectTool(1, dots);
        break;
    }
    }
}

void CScrView::RouteMouseMove(CPoint client)
{
    // Tested before the tool, because a drag begun with Space belongs to the hand until the button
    // is released.
    if (m_handDrag) {
        DragScroll(2, client);
        return;
    }
    const POINT dots = DotAt(client);
    switch (EffectiveTool()) {
    case ID_TOOL_SELECT: OnSelectTool(2, dots); break;
    case ID_TOOL_COLOR_PALETTE: OnColorPaletteTool(2, dots); break;
    case ID_TOOL_HAND: DragScroll(2, client); break;
    default: break;
    }
}

void CScrView::RouteMouseUp(CPoint client)
{
    if (m_handDrag) {
        // Cleared before the last scroll phase so that the next press is routed by its tool again.
        m_handDrag = false;
        DragScroll(3, client);
        return;
    }
    const POINT dots = DotAt(client);
    switch (EffectiveTool()) {
    case ID_TOOL_SELECT: OnSelectTool(3, dots); break;
    case ID_TOOL_COLOR_PALETTE: OnColorPaletteTool(3, dots); break;
    case ID_TOOL_HAND: DragScroll(3, client); break;
    default: break;
    }
}

// Phase 1 is the press, 2 a move and 3 the release. With a selection, the hit code of the press
// decides between resizing, committing and dragging out; without one, the phases draw a band that
// becomes the selection on release.
void CScrView::OnSelectTool(int phase, POINT dots)
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasGrid())
        return;
    // The drag out needs the dot actually grabbed, while bands and handles use the point limited
    // to the screen.
    const POINT grab = dots;
    const POINT point = LimitToScreen(dots);
    if (doc->HasSelection()) {
        if (phase == 1) {
            // Codes 0 to 7 are the tracker's handles, 8 is its inside and -1 is outside. The cells
            // under the selection come back before resizing, so that the area it gives up shows
            // them again.
            if (m_hitCode >= 0 && m_hitCode <= 7) {
                doc->RestoreUnder();
                doc->RefreshBlockImages(false);
                m_floatingDrag = true;
            } else if (m_hitCode == -1) {
                // A click outside commits the selection; only a move afterwards starts a band.
                doc->StampSelection();
                // The selection is gone now, so the next move takes the band path below.
                // m_bandActive is left unset here, which is why a release without a move selects
                // nothing.
                doc->RefreshBlockImages(false);
                doc->PushSelectionUndo();
                m_bandAnchor = m_bandCurrent = POINT{point.x / 8, point.y / 8};
                Invalidate(FALSE);
            } else if (m_hitCode == 8) {
                StartSelectionDrag(grab);
            }
        } else if (phase == 2) {
            if (m_hitCode >= 0 && m_hitCode <= 7) {
                const RECT r = SnapRect(doc->DragHandle(m_hitCode, point));
                InvalidateCells(r, true);
                UpdateWindow();
            }
        } else if (phase == 3 && m_floatingDrag) {
            // The screen must be saved before the cells are stamped, otherwise the selection would
            // be saved as its own background.
            doc->SaveUnder();
            doc->StampFloatingCells();
            doc->RefreshBlockImages(false);
            doc->PushUndo(false);
            m_floatingDrag = false;
            Invalidate(FALSE);
        }
        return;
    }
    // Invalidates the band as it was; the call at the end does the same for the new one, so lines
    // of a shrinking band disappear.
    InvalidateCells(GetBandRect(), true);
    if (phase == 1) {
        // Dots become cells, so dot 37 lies in cell 4. A press and release there select that one
        // cell, or its whole block when the material grid is on.
        m_bandAnchor = m_bandCurrent = POINT{point.x / 8, point.y / 8};
        m_bandActive = true;
    } else if (phase == 2) {
        m_bandActive = true;
        m_bandCurrent = POINT{point.x / 8, point.y / 8};
    } else if (phase == 3 && m_bandActive) {
        m_bandActive = false;
        // Clamped before the rectangle is read, because the document receives its corners as the
        // selection.
        ClampBand();
        const RECT r = GetBandRect();
        doc->BeginSelection(r.left, r.top, r.right, r.bottom);
        doc->PushSelectionUndo();
    }
    ClampBand();
    InvalidateCells(GetBandRect(), true);
    UpdateWindow();
}

// Uses the same band as the Select tool but changes no cells until the release, so the whole drag
// makes one undo step.
void CScrView::OnColorPaletteTool(int phase, POINT dots)
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const POINT cell{dots.x / 8, dots.y / 8};
    if (phase == 1) {
        m_bandAnchor = m_bandCurrent = cell;
        InvalidateCells(GetBandRect(), true);
    } else if (phase == 2) {
        // Invalidated on both sides of the change, to remove the old band and show the new one.
        InvalidateCells(GetBandRect(), true);
        m_bandCurrent = cell;
        InvalidateCells(GetBandRect(), true);
    } else if (phase == 3) {
        m_bandCurrent = cell;
        const RECT r = GetBandRect();
        doc->ApplyCurrentPaletteRect(r.left, r.top, r.right, r.bottom);
        doc->PushUndo(false);
        Invalidate(FALSE);
    }
    UpdateWindow();
}

// Runs the whole drag and drop of the selection and returns only when it is over.
void CScrView::StartSelectionDrag(POINT grab)
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasSelection())
        return;
    CCadDataSource source;
    if (!doc->PutClipData(source, false))
        return;
    // The drag loop takes over the mouse and sees the button's release itself, so this view would
    // otherwise go on believing the button is held.
    ReleaseCapture();
    m_leftDown = false;
    if (!doc->PutClipHeader(source, grab)) {
        source.FreeCachedGlobals();
        return;
    }
    // Set only while DoDragDrop runs. OnDragOver and OnDrop read it to tell a move of the
    // document's own selection from a copy.
    doc->SetDraggingSelf(true);
    // The resulting effect is not needed: in a move OnDrop has already taken the selection from
    // its old place.
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    doc->SetDraggingSelf(false);
    Invalidate(TRUE);
    source.FreeCachedGlobals();
}

void CScrView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The status follows the mouse with or without a button held; the tools see moves only during
    // a press.
    ShowCursorStatus(LimitToScreen(DotAt(point)));
    if (m_leftDown)
        RouteMouseMove(point);
    CMeasureView::OnMouseMove(nFlags, point);
}

BOOL CScrView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    UINT chosen = 0;
    // While the left button is held the hit code stays the one of the press: a handle drag
    // reads it at every move, and a cursor refresh (Ctrl) may arrive in the middle of one.
    if (!m_leftDown)
        m_hitCode = -1;
    if (pWnd != nullptr && client.PtInRect(cursor)) {
        const int tool = EffectiveTool();
        const bool hand = KeyHeld(VK_SPACE) || m_handDrag;
        // A screen shows the cursors of its four tools only.
        if (hand || tool == ID_TOOL_ZOOM || tool == ID_TOOL_SELECT || tool == ID_TOOL_COLOR_PALETTE ||
            tool == ID_TOOL_HAND)
            chosen = ChooseToolCursor(tool, hand, KeyHeld(VK_CONTROL));
        CScrDoc* doc = GetDocument();
        // Over a selection the tracker's own cursors for handles and inside come first; outside
        // it, the Select cursor chosen above remains.
        if (chosen == IDC_CURSOR_SELECT && doc != nullptr && doc->HasSelection()) {
            if (!m_leftDown) {
                const CPoint s = GetScrollPosition();
                doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
                m_hitCode = doc->GetTracker()->HitTest(cursor);
            }
            // During a press this is the code of the press, so the handle's cursor stays even when
            // the mouse leaves the handle.
            if (m_hitCode >= 0 && doc->GetTracker()->SetCursor(m_hitCode))
                return TRUE;
        }
    }
    if (!SetToolCursor(chosen))
        return CMeasureView::OnSetCursor(pWnd, nHitTest, message);
    return TRUE;
}

void CScrView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT nFlags)
{
    CScrDoc* doc = GetDocument();
    IScrViewHost& host = GetScrViewHost();
    const bool ctrl = KeyHeld(VK_CONTROL);
    switch (nChar) {
    // Bit 0x4000 of nFlags tells that the key was already down before this message.
    case VK_CONTROL:
        // The zoom cursor follows Ctrl without the mouse moving (first press only, not the
        // key's repeats).
        if ((nFlags & 0x4000) == 0)
            host.RefreshZoomToolCursor();
        break;
    case VK_BACK:
    case VK_DELETE:
        // Without a selection there is nothing to delete and no step to record.
        if (doc != nullptr && doc->HasLinkedCharacter() && doc->DeleteSelection(false)) {
            doc->PushUndo(false);
            doc->RefreshBlockImages(false);
            Invalidate(TRUE);
            UpdateWindow();
        }
        break;
    // Escape commits the selection instead of discarding it. The undo step is recorded only when
    // there was one to stamp.
    case VK_ESCAPE:
        if (doc != nullptr && doc->StampSelection()) {
            doc->RefreshBlockImages(false);
            doc->PushSelectionUndo();
            Invalidate(TRUE);
            UpdateWindow();
        }
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (doc != nullptr)
            doc->Nudge(nChar);
        break;
    case 'A':
        if (ctrl)
            SelectAll();
        break;
    case 'C':
        // Sent as a command to the document, so the key runs the document's own copy command.
        if (ctrl && doc != nullptr)
            doc->OnCmdMsg(ID_EDIT_COPY, CN_COMMAND, nullptr, nullptr);
        break;
    case 'F': OnViewGrid(); break;
    case 'G':
        if (doc != nullptr && doc->HasLinkedCharacter())
            doc->OnCmdMsg(CScrDoc::CmdSnapToGrid, CN_COMMAND, nullptr, nullptr);
        break;
    case 'M': host.SetTool(ID_TOOL_SELECT); break;
    case 'R':
        // Not during a press, when a band or handle drag may be half done and still relies on the
        // document's current state.
        if (doc != nullptr && !m_leftDown)
            doc->Undo();
        break;
    case 'V':
        if (ctrl)
            OnPaste();
        break;
    case 'X':
        // Ctrl is tested first, so cutting wins over zooming out when the zoom keys are on.
        if (ctrl) {
            if (doc != nullptr)
                doc->OnCmdMsg(ID_EDIT_CUT, CN_COMMAND, nullptr, nullptr);
        } else if (host.GetOptions().zoomKeys) {
            SetZoom(static_cast<int>(m_nMag) - 1);
        }
        break;
    case 'Z':
        if (host.GetOptions().zoomKeys)
            SetZoom(static_cast<int>(m_nMag) + 1);
        else
            host.SetTool(ID_TOOL_ZOOM);
        break;
    default: break;
    }
}

void CScrView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The counterpart of the Ctrl case in OnKeyDown: the zoom cursor changes back without the
    // mouse moving.
    if (nChar == VK_CONTROL)
        GetScrViewHost().RefreshZoomToolCursor();
    CMeasureView::OnKeyUp(nChar, nRepCnt, nFlags);
}
