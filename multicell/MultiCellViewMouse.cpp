// CMultiCellView: the mouse: tools, the select tool with its rubber band and drag start,
// the cursor and the status read-out.
#include "MultiCellView.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"

#include "cell/CellEditOptions.h"
#include "canvas/ChrViewHost.h"
#include "framework/ToolCursor.h"
#include "graphics/CadDataSource.h"
#include "graphics/MoveTracker.h"
#include "res/ToolCursorsIds.h"
#include "res/ToolIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The cursors of the select tool outside a selection and of the palette tool.
const UINT kCursorSelect = 517;
const UINT kCursorPalette = 507;

// Reduces every other tool to the select tool, so the mouse handlers deal with just three cases.
// OnMouseMove and OnSetCursor ask the host directly where the real tool matters.
int CanvasTool()
{
    const int tool = GetChrViewHost().GetEffectiveTool(nullptr);
    switch (tool) {
    case ID_TOOL_ZOOM:
    case ID_TOOL_SELECT:
    case ID_TOOL_HAND: return tool;
    default: return ID_TOOL_SELECT;
    }
}

void ReleaseCaptureOf(CWnd* wnd)
{
    // Capture held by another window is left alone.
    if (::GetCapture() == wnd->GetSafeHwnd())
        ::ReleaseCapture();
}
}  // namespace

int CMultiCellView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMultiCellViewBase::OnCreate(lpcs) == -1)
        return -1;
    // Registering needs the window handle, so it follows the base class's creation.
    m_dropTarget.Register(this);
    return 0;
}

void CMultiCellView::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // A press counts as running until m_leftPressed is cleared, so each path that finishes one
    // early must clear it or later presses are ignored.
    if (m_leftPressed)
        return;
    SetFocus();
    SetCapture();
    m_pressPoint = point;
    m_leftPressed = TRUE;
    m_moved = FALSE;
    // The tracker under the press decides, as the last cursor update would have.
    m_trackerHit = -1;
    // The first tracker hit in slot order wins. With no hit the last HitTest leaves -1, which
    // SelectToolMouse takes as a press outside the selection.
    for (int slot = 0; slot < GetTrackerCount(); ++slot)
        if (const CMoveTracker* tracker = GetTracker(slot))
            if ((m_trackerHit = tracker->HitTest(point)) != -1)
                break;
    // Space pans whatever the tool is. State 1 makes OnMouseMove scroll and OnLButtonUp finish
    // without reaching the select tool.
    if (IsKeyDown(VK_SPACE)) {
        m_mouseState = 1;
        DragScroll(1, point);
        return;
    }
    switch (CanvasTool()) {
    case ID_TOOL_ZOOM: {
        const POINT dot = ClientToCanvasDot(point);
        // One step per press, kept about the dot under the pointer: 4 goes to 5, or to 3 with
        // Ctrl. At 16 a further step in is ignored by SetMagnification. The press ends here, so
        // the button release does nothing.
        SetMagnification(static_cast<int>(m_nMag) + (IsKeyDown(VK_CONTROL) ? -1 : 1), &dot);
        ReleaseCaptureOf(this);
        m_leftPressed = FALSE;
        break;
    }
    case ID_TOOL_HAND:
        m_mouseState = 1;
        DragScroll(1, point);
        break;
    default: SelectToolMouse(1, point); break;
    }
}

void CMultiCellView::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    ShowPointerStatus(point, true);
    if (!m_leftPressed)
        return;
    // Four pixels from the press point in either direction count as a move. Going back does not
    // reset the flag; only the next press does.
    if (std::abs(point.x - m_pressPoint.x) > 3 || std::abs(point.y - m_pressPoint.y) > 3)
        m_moved = TRUE;
    // Tested before the tool, so a pan begun with Space goes on after the key is released.
    if (m_mouseState == 1) {
        DragScroll(2, point);
        return;
    }
    if (CanvasTool() != ID_TOOL_SELECT)
        return;
    IChrViewHost& host = GetChrViewHost();
    // CanvasTool also reports select for tools it does not know, such as the palette. The first
    // drag with one of those switches the host to the real select tool.
    if (host.GetEffectiveTool(nullptr) != ID_TOOL_SELECT)
        host.SetTool(ID_TOOL_SELECT);
    SelectToolMouse(2, point);
}

void CMultiCellView::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // A zoom step or a started drag has already cleared the flag, so the release that follows is
    // dropped here.
    if (!m_leftPressed)
        return;
    ReleaseCaptureOf(this);
    m_leftPressed = FALSE;
    if (m_mouseState == 1) {
        m_mouseState = 0;
        return;
    }
    if (CanvasTool() == ID_TOOL_SELECT)
        SelectToolMouse(3, point);
}

// Windows sends this in place of the second button-down, so without it every other click of a fast
// series would not zoom.
void CMultiCellView::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (CanvasTool() != ID_TOOL_ZOOM)
        return;
    const POINT dot = ClientToCanvasDot(point);
    SetMagnification(static_cast<int>(m_nMag) + (IsKeyDown(VK_CONTROL) ? -1 : 1), &dot);
    ReleaseCaptureOf(this);
    m_leftPressed = FALSE;
}

void CMultiCellView::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_rightPressed)
        return;
    m_rightPressed = TRUE;
    if (CanvasTool() == ID_TOOL_ZOOM && ReadCellEditOptions().rightClickZoomOut) {
        const POINT dot = ClientToCanvasDot(point);
        SetMagnification(static_cast<int>(m_nMag) - 1, &dot);
        // Clearing the flag makes OnRButtonUp return early, so zooming out does not also open the
        // context menu.
        m_rightPressed = FALSE;
        ReleaseCaptureOf(this);
    }
}

void CMultiCellView::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!m_rightPressed)
        return;
    ReleaseCaptureOf(this);
    m_rightPressed = FALSE;
    // Tested again at the release point, so the hit code matches the place where the menu opens.
    m_trackerHit = -1;
    for (int slot = 0; slot < GetTrackerCount(); ++slot)
        if (const CMoveTracker* tracker = GetTracker(slot))
            if ((m_trackerHit = tracker->HitTest(point)) != -1)
                break;
    ShowContextMenu(point);
}

BOOL CMultiCellView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != this || nHitTest != HTCLIENT)
        return CMultiCellViewBase::OnSetCursor(pWnd, nHitTest, message);
    UINT cursor = 0;
    if (IsKeyDown(VK_SPACE)) {
        cursor = IDC_CURSOR_HAND;
    } else {
        // Asks for the real tool rather than CanvasTool, so the palette tool gets its own cursor.
        switch (GetChrViewHost().GetEffectiveTool(nullptr)) {
        case ID_TOOL_ZOOM: cursor = IsKeyDown(VK_CONTROL) ? IDC_CURSOR_ZOOM_OUT : IDC_CURSOR_ZOOM_IN; break;
        case ID_TOOL_COLOR_PALETTE: cursor = kCursorPalette; break;
        case ID_TOOL_HAND: cursor = IDC_CURSOR_HAND; break;
        default: {
            CPoint point;
            ::GetCursorPos(&point);
            ScreenToClient(&point);
            m_trackerHit = SetTrackerCursor(this, nHitTest, point);
            // SetTrackerCursor has already set the cursor for a hit; going on would replace it.
            if (m_trackerHit >= 0)
                return TRUE;
            cursor = kCursorSelect;
            break;
        }
        }
    }
    if (SetToolCursor(cursor))
        return TRUE;
    return CMultiCellViewBase::OnSetCursor(pWnd, nHitTest, message);
}

// --- the select tool ------------------------------------------------------------------------------

void CMultiCellView::SelectToolMouse(int phase, CPoint point)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int index = GetCurrentMultiCell();
    CMultiCellData* data = doc != nullptr ? doc->GetMultiCell(index) : nullptr;
    if (data == nullptr)
        return;
    const POINT p = ClientToPosition(point);
    // Positions count from the multi-cell origin, the rubber band from the canvas corner: position
    // (-6, 2) is dot (250, 130).
    const POINT dot = {p.x + CanvasOriginX, p.y + CanvasOriginY};
    const bool ctrl = IsKeyDown(VK_CONTROL) != FALSE;
    const bool shift = IsKeyDown(VK_SHIFT) != FALSE;
    // A press with Ctrl goes to the other branch even with a selection, so that it can start a
    // drag or a rubber band without clearing what is selected.
    if (data->GetSelectedCount() > 0 && (phase == 2 || !ctrl)) {
        switch (phase) {
        case 1:
            if (m_trackerHit < 0) {
                // A press outside the selection first clears it, as its own undo step.
                ClearCurrentSelection();
                doc->PushSelectionState();
                // The selection is empty now, so this second call takes the other branch and
                // treats the press as a fresh one.
                SelectToolMouse(1, point);
                return;
            }
            if (shift) {
                // The press ends here, so a Shift press only reorders and the next move starts no
                // drag.
                ReleaseCaptureOf(this);
                m_leftPressed = FALSE;
                doc->BringSelectedPlacementsToFront(index);
                RecordEdit();
            }
            break;
        case 2:
            if (m_trackerHit < 0) {
                m_rubberBand.right = dot.x;
                m_rubberBand.bottom = dot.y;
            } else {
                // From the place the press grabbed, not where the first move got to: dropped,
                // the placements move exactly as far as the pointer.
                StartDrag(ClientToPosition(m_pressPoint), false);
            }
            break;
        default: break;
        }
    } else {
        switch (phase) {
        case 1: {
            // In select mode a press on a placement picks it up; otherwise it starts a rubber
            // band. Shift swaps the two for this press.
            bool selectMode = !ReadCellEditOptions().dragAsSelection;
            if (shift)
                selectMode = !selectMode;
            if (m_trackerHit >= 0 && ctrl) {
                StartDrag(p, true);
            } else if (data->GetSelectedCount() == 0 && selectMode && SelectAtPoint(p, ctrl, false)) {
                StartDrag(p, true);
            } else {
                m_rubberBandActive = TRUE;
                m_rubberBand = RECT{dot.x, dot.y, dot.x, dot.y};
            }
            break;
        }
        case 2:
            if (!m_rubberBandActive && m_moved)
                m_rubberBandActive = TRUE;
            // Only this corner follows the pointer and may pass the other one; the corners are
            // sorted at the release.
            m_rubberBand.right = dot.x;
            m_rubberBand.bottom = dot.y;
            break;
        case 3:
            if (m_rubberBandActive) {
                m_rubberBandActive = FALSE;
                // Sorts the corners and goes back to positions: a band from dot (300, 140) to
                // (260, 120) gives left 4, top -8, right 44, bottom 12.
                const RECT r = {std::min(m_rubberBand.left, m_rubberBand.right) - CanvasOriginX,
                                std::min(m_rubberBand.top, m_rubberBand.bottom) - CanvasOriginY,
                                std::max(m_rubberBand.left, m_rubberBand.right) - CanvasOriginX,
                                std::max(m_rubberBand.top, m_rubberBand.bottom) - CanvasOriginY};
                SelectInRectangle(r, ctrl);
                NotifyPlacements();
            }
            break;
        default: break;
        }
    }
    Invalidate(TRUE);
    UpdateWindow();
}

void CMultiCellView::StartDrag(POINT reference, bool fromCaseB)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr)
        return;
    if (fromCaseB) {
        NotifyPlacements();
        m_trackerHit = HitInside;
    }
    CCadDataSource source;
    if (!doc->CopyPlacementsToClipboard(&source, GetCurrentMultiCell(), reference.x, reference.y)) {
        source.FreeCachedGlobals();
        return;
    }
    // The drag loop takes the mouse over and consumes the button release, so the press is closed
    // before it starts.
    ReleaseCaptureOf(this);
    m_leftPressed = FALSE;
    // OnDrop of this view clears this while the loop runs, which is how the code after the loop
    // knows whether a paste has already recorded the step.
    m_editFlag = 1;
    m_rubberBandActive = FALSE;
    m_rubberBand = RECT{0, 0, 0, 0};
    // True only during the loop, so BeginFloating and MoveFloating can tell this view's own drag
    // from one that comes from outside.
    m_dragFromHere = TRUE;
    RunDragLoop(&source);
    m_dragFromHere = FALSE;
    // The drop did not land here (or the drag was cancelled): the press's selection is a step,
    // which leaves the placements as they were.
    if (m_editFlag)
        doc->PushSelectionState();
    m_editFlag = 0;
    source.FreeCachedGlobals();
}

DWORD CMultiCellView::RunDragLoop(COleDataSource* pSource)
{
    // Returns only when the drag is over; this view's drop handlers run inside the call. StartDrag
    // goes by m_editFlag and not by the returned effect.
    return pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
}
