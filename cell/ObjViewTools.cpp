// CObjView: the tools of the cell canvas (Select with its rubber band and drags, Color
// Palette, Zoom and Hand), the keys, the cursor and the context menus.
#include "ObjView.h"

#include "CellEditOptions.h"
#include "ObjChildFrm.h"
#include "ObjDoc.h"
#include "ObjPastePlacement.h"

#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "canvas/ChrViewHost.h"
#include "framework/ToolCursor.h"
#include "graphics/CadDataSource.h"
#include "graphics/ChrImage.h"
#include "graphics/ObjSet.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "res/CellEditingIds.h"
#include "res/ToolCursorsIds.h"
#include "res/ToolIds.h"

#include <algorithm>

namespace {
// Turns mouse and key input on the cell canvas into selecting, dragging, palette changes,
// scrolling and zooming. The message handlers keep the press state (point, button flags, whether
// the pointer has moved), and the dispatchers call the current tool with phase 1 for press, 2 for
// drag and 3 for release. The Select and Color Palette tools share one rubber band, kept in canvas
// dots; taking off the canvas origin gives the cell dots passed to the document. Changes go
// through the document, after which NotifyCellChanged tells the views.
CObject* CellArgument(int index) { return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index)); }
// In client pixels on either axis: 3 pixels away still counts as a click, 4 as a drag.
const int kMoveThreshold = 3;
}  // namespace

// GetKeyState gives the key as of the message being handled, not as of this instant; the high bit
// means down.
BOOL CObjView::IsKeyDown(int virtualKey) const { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

// Any other effective tool is treated as Select here without changing the host's choice, so the
// default branches of the switches below are the Select tool.
int CObjView::GetCanvasTool()
{
    const int tool = GetChrViewHost().GetEffectiveTool(nullptr);
    switch (tool) {
    case ID_TOOL_ZOOM:
    case ID_TOOL_SELECT:
    case ID_TOOL_COLOR_PALETTE:
    case ID_TOOL_HAND: return tool;
    default: return ID_TOOL_SELECT;
    }
}

// The null sender means this view is updated too. The hint object is the cell index cast to a
// pointer, so a receiver must cast it back and not dereference it.
void CObjView::NotifyCellChanged()
{
    if (CObjDoc* doc = GetObjDocument())
        doc->UpdateAllViews(nullptr, 4, CellArgument(GetCurrentCell()));
}

// ---------------------------------------------------------------------------------------------
// mouse messages

void CObjView::OnLButtonDown(UINT, CPoint point)
{
    if (m_leftDown)
        return;
    SetFocus();
    // With the capture, moves and the release still arrive when the pointer leaves the window. The
    // press point and m_moved must be set before the tool runs, since the tools read them.
    SetCapture();
    m_pressPoint = point;
    m_leftDown = TRUE;
    m_moved = FALSE;
    OnToolLButtonDown(point);
}

// Returns TRUE only if the press was still open. A tool that finishes early clears the flag
// itself, and the release that follows then does nothing. The capture is released only if this
// window holds it.
BOOL CObjView::EndButtonPress(BOOL& down)
{
    if (!down)
        return FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    down = FALSE;
    return TRUE;
}

void CObjView::OnLButtonUp(UINT, CPoint point)
{
    if (EndButtonPress(m_leftDown))
        OnToolLButtonUp(point);
}

void CObjView::OnLButtonDblClk(UINT, CPoint point) { OnToolLButtonDblClk(point); }

void CObjView::OnRButtonDown(UINT, CPoint point)
{
    if (m_rightDown)
        return;
    m_rightDown = TRUE;
    OnToolRButtonDown(point);
}

void CObjView::OnRButtonUp(UINT, CPoint point)
{
    if (EndButtonPress(m_rightDown))
        OnToolRButtonUp(point);
}

void CObjView::OnRButtonDblClk(UINT, CPoint point) { OnToolRButtonDblClk(point); }

void CObjView::OnMouseMove(UINT, CPoint point)
{
    ShowPointerStatus(point);
    if (!m_leftDown)
        return;
    // m_moved stays set until the next press, so bringing the pointer back to the start does not
    // turn a drag into a click again.
    if (std::abs(point.x - m_pressPoint.x) > kMoveThreshold ||
        std::abs(point.y - m_pressPoint.y) > kMoveThreshold)
        m_moved = TRUE;
    OnToolDrag(point);
}

// ---------------------------------------------------------------------------------------------
// tool dispatch

void CObjView::OnToolLButtonDown(CPoint point)
{
    // Space overrides the chosen tool. m_spaceHand, not the key, is tested on drag and release, so
    // the scroll ends properly even if Space is let go first.
    if (IsKeyDown(VK_SPACE)) {
        m_spaceHand = TRUE;
        DragScroll(1, point);
        return;
    }
    switch (GetCanvasTool()) {
    case ID_TOOL_ZOOM: {
        const POINT dot = ClientToCell(point);
        // SetZoom is given its centre in canvas dots, so the origin is added to the cell dot.
        const POINT centre = {dot.x + CanvasOriginX, dot.y + CanvasOriginY};
        SetZoom(m_nMag + (IsKeyDown(VK_CONTROL) ? -1 : 1), &centre);
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        // Zooming is complete on the press: with the flag cleared, the moves and the release that
        // follow are ignored.
        m_leftDown = FALSE;
        break;
    }
    case ID_TOOL_COLOR_PALETTE: PaletteTool(1, point); break;
    case ID_TOOL_HAND: DragScroll(1, point); break;
    default:
        m_pastePointValid = TRUE;
        m_pastePoint = point;
        SelectTool(1, point);
        break;
    }
}

void CObjView::OnToolLButtonUp(CPoint point)
{
    if (m_spaceHand) {
        m_spaceHand = FALSE;
        DragScroll(3, point);
        return;
    }
    switch (GetCanvasTool()) {
    case ID_TOOL_ZOOM: break;
    case ID_TOOL_COLOR_PALETTE: PaletteTool(3, point); break;
    case ID_TOOL_HAND: DragScroll(3, point); break;
    default: SelectTool(3, point); break;
    }
}

void CObjView::OnToolDrag(CPoint point)
{
    if (m_spaceHand) {
        DragScroll(2, point);
        return;
    }
    switch (GetCanvasTool()) {
    case ID_TOOL_ZOOM: break;
    case ID_TOOL_COLOR_PALETTE: PaletteTool(2, point); break;
    case ID_TOOL_HAND: DragScroll(2, point); break;
    default: {
        IChrViewHost& host = GetChrViewHost();
        const int chosen = host.GetEffectiveTool(nullptr);
        // A tool that this canvas does not know is really switched to Select once a drag begins; a
        // mere click leaves the host's choice alone.
        if (chosen != ID_TOOL_SELECT && chosen != ID_TOOL_ZOOM && chosen != ID_TOOL_COLOR_PALETTE &&
            chosen != ID_TOOL_HAND)
            host.SetTool(ID_TOOL_SELECT);
        SelectTool(2, point);
        break;
    }
    }
}

void CObjView::OnToolLButtonDblClk(CPoint point)
{
    // The second press of a quick pair arrives as a double click instead of a button down, so the
    // zoom step is repeated here; otherwise rapid clicks would lose steps.
    if (GetCanvasTool() != ID_TOOL_ZOOM)
        return;
    const POINT dot = ClientToCell(point);
    const POINT centre = {dot.x + CanvasOriginX, dot.y + CanvasOriginY};
    SetZoom(m_nMag + (IsKeyDown(VK_CONTROL) ? -1 : 1), &centre);
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

void CObjView::OnToolRButtonDown(CPoint point)
{
    if (GetCanvasTool() == ID_TOOL_ZOOM && ReadCellEditOptions().rightClickZoomOut) {
        const POINT dot = ClientToCell(point);
        const POINT centre = {dot.x + CanvasOriginX, dot.y + CanvasOriginY};
        SetZoom(m_nMag - 1, &centre);
        // With the flag cleared, the release does not go on to open the context menu.
        m_rightDown = FALSE;
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        return;
    }
    m_pastePointValid = TRUE;
    m_pastePoint = point;
}

void CObjView::OnToolRButtonUp(CPoint point)
{
    CMenu menu;
    // m_trackerHit was left by the last cursor update or Select press. On a selected OBJ it brings
    // up the OBJ menu, or the copy menu with Ctrl held; elsewhere the general view menu appears.
    const UINT id = m_trackerHit == CRectTracker::hitMiddle
                        ? (IsKeyDown(VK_CONTROL) ? IDR_CELL_OBJ_COPY_MENU : IDR_CELL_OBJ_MENU)
                        : IDR_CHR_VIEW_MENU;
    if (!menu.LoadMenu(id))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The popup is placed in screen coordinates, while the mouse message gave client ones.
    ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

void CObjView::OnToolRButtonDblClk(CPoint point)
{
    if (GetCanvasTool() == ID_TOOL_ZOOM && ReadCellEditOptions().rightClickZoomOut) {
        const POINT dot = ClientToCell(point);
        const POINT centre = {dot.x + CanvasOriginX, dot.y + CanvasOriginY};
        SetZoom(m_nMag - 1, &centre);
    }
}

// ---------------------------------------------------------------------------------------------
// the Select tool

void CObjView::SelectTool(int phase, CPoint point)
{
    m_hintCell = GetCurrentCell();
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = doc ? doc->GetCell(m_hintCell) : nullptr;
    if (!doc || !set)
        return;
    const POINT cell = ClientToCell(point);
    const CPoint scroll = GetScrollPosition();
    const POINT canvas = DotAtClient(point);
    const bool ctrl = IsKeyDown(VK_CONTROL) != FALSE, shift = IsKeyDown(VK_SHIFT) != FALSE;
    // The tracker rectangles depend on zoom and scroll, so they are brought up to date before any
    // hit test below.
    set->UpdateTrackerRects(m_nMag, scroll.x, scroll.y);
    auto insideSelection = [&]() {
        for (int i = 0; i < set->GetSelectedCount(); ++i)
            if (set->GetTracker(i).HitTest(POINT{point.x, point.y}) == CRectTracker::hitMiddle)
                return true;
        return false;
    };

    // Handles an existing selection: every drag, and a press or release without Ctrl. A Ctrl press
    // or release goes to the second half instead, where a band can add to the selection.
    if (set->GetSelectedCount() > 0 && (phase == 2 || !ctrl)) {
        if (phase == 1) {
            // Decides what the following drag does: inside, it carries the selected OBJs; outside,
            // it stretches the band.
            m_pressInside = insideSelection();
            m_trackerHit = m_pressInside ? CRectTracker::hitMiddle : CRectTracker::hitNothing;
            if (m_pressInside) {
                if (shift) {
                    if (::GetCapture() == GetSafeHwnd())
                        ::ReleaseCapture();
                    doc->MoveSelectedObjsToFront(m_hintCell);
                    NotifyCellChanged();
                }
            } else {
                // A press off the selection drops it, records that, and runs the press again as
                // one with nothing selected. This relies on the count now being 0: otherwise the
                // same branch would be taken without end. The return keeps the closing steps from
                // running twice.
                ClearObjSelection();
                doc->PushSelectionState();
                SelectTool(1, point);  // handled again without a selection
                return;
            }
        } else if (phase == 2) {
            if (m_pressInside) {
                if (m_moved)
                    DragSelectionFromPress(TRUE);
            } else if (m_moved) {
                // A band not yet begun starts where the button went down, not where the pointer is
                // by now.
                if (!m_rubberActive) {
                    m_rubberActive = TRUE;
                    const POINT pressed = DotAtClient(m_pressPoint);
                    m_rubberBand.left = m_rubberBand.right = pressed.x;
                    m_rubberBand.top = m_rubberBand.bottom = pressed.y;
                }
                // The old extent is invalidated before the corner moves, so that its outline is
                // painted away.
                InvalidateCanvasRect(m_rubberBand.left, m_rubberBand.top, m_rubberBand.right,
                                     m_rubberBand.bottom);
                m_rubberBand.right = canvas.x;
                m_rubberBand.bottom = canvas.y;
            }
        } else if (m_rubberActive) {
            EndRubberBand();
        }
        m_rangeShown = m_rubberActive;
        m_range = m_rubberBand;
        Invalidate(FALSE);
        UpdateWindow();
        return;
    }

    if (phase == 1) {
        // True when the option and Shift agree: with the option off a plain press picks the OBJ
        // under the pointer and Shift starts a band; with it on, the two change places.
        const bool dragBehaviour = ReadCellEditOptions().dragAsSelection == shift;
        m_pressInside = FALSE;
        if (set->GetSelectedCount() > 0 && ctrl && insideSelection()) {
            // A Ctrl press on a selected OBJ keeps the selection as it is and readies it for
            // dragging.
            m_pressInside = TRUE;
            m_trackerHit = CRectTracker::hitMiddle;
        } else if (set->GetSelectedCount() == 0 && dragBehaviour && SelectObjAt(cell.x, cell.y, ctrl, 0)) {
            // SelectObjAt in the condition has already made the selection. It runs only if the
            // tests before it pass, so their order must be kept.
            m_pressInside = TRUE;
            m_trackerHit = CRectTracker::hitMiddle;
            NotifyCellChanged();
        } else {
            // Any other press starts a band of one dot. This includes a Ctrl press off the
            // selection, whose band adds to it on release.
            m_rubberActive = TRUE;
            m_rubberBand = RECT{canvas.x, canvas.y, canvas.x, canvas.y};
        }
    } else if (phase == 2) {
        if (m_pressInside) {
            if (m_moved)
                DragSelectionFromPress(FALSE);
        } else if (m_moved || m_rubberActive) {
            m_rubberActive = TRUE;
            InvalidateCanvasRect(m_rubberBand.left, m_rubberBand.top, m_rubberBand.right,
                                 m_rubberBand.bottom);
            m_rubberBand.right = canvas.x;
            m_rubberBand.bottom = canvas.y;
        }
    } else if (m_rubberActive) {
        EndRubberBand();
    }
    m_rangeShown = m_rubberActive;
    m_range = m_rubberBand;
    InvalidateCanvasRect(m_rubberBand.left, m_rubberBand.top, m_rubberBand.right, m_rubberBand.bottom);
    UpdateWindow();
}

void CObjView::EndRubberBand()
{
    InvalidateCanvasRect(m_rubberBand.left, m_rubberBand.top, m_rubberBand.right, m_rubberBand.bottom);
    m_rubberActive = FALSE;
    m_rangeShown = 0;
    RECT r = m_rubberBand;
    // The band may have been drawn upwards or to the left, so its corners are sorted first. Both
    // corner dots belong to it, hence the + 1 below: dots 10 to 17 are passed as 10 and 18.
    CObjChildFrm::NormalizeRect(r);
    // A band that never moved selects nothing new.
    if (m_moved)
        SelectObjsInRect(r.left - CanvasOriginX, r.top - CanvasOriginY, r.right - CanvasOriginX + 1,
                         r.bottom - CanvasOriginY + 1, IsKeyDown(VK_CONTROL));
    NotifyCellChanged();
}

BOOL CObjView::SelectObjsInRect(int left, int top, int right, int bottom, BOOL add)
{
    CObjDoc* doc = GetObjDocument();
    if (!doc)
        return FALSE;
    return doc->SelectObjsInRect(GetCurrentCell(), RECT{left, top, right, bottom}, add != FALSE) > 0;
}

BOOL CObjView::SelectObjAt(int x, int y, BOOL add, int)
{
    CObjDoc* doc = GetObjDocument();
    if (!doc)
        return FALSE;
    return doc->SelectObjAt(GetCurrentCell(), x, y, add != FALSE, true) > 0;
}

// Returns TRUE only if something was selected. It does not record the change; callers that want a
// step follow it with PushSelectionState.
BOOL CObjView::ClearObjSelection()
{
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = doc ? doc->GetCell(GetCurrentCell()) : nullptr;
    if (!set || set->GetSelectedCount() == 0)
        return FALSE;
    doc->ClearObjSelection(GetCurrentCell());
    NotifyCellChanged();
    return TRUE;
}

DWORD CObjView::DragSelectionFromPress(BOOL withImage)
{
    // The OBJs travel relative to the dot the press grabbed, not to where the pointer has got
    // to by the time it counts as a drag: dropped, they move exactly as far as the pointer.
    const POINT grabbed = ClientToCell(m_pressPoint);
    return DragSelectionOut(grabbed.x, grabbed.y, withImage);
}

DWORD CObjView::DragSelectionOut(int x, int y, BOOL withImage)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    if (!doc || !doc->GetCell(cell))
        return DROPEFFECT_NONE;
    NotifyCellChanged();
    m_trackerHit = CRectTracker::hitMiddle;
    CCadDataSource source;
    // The OBJs and the selection record must both go in, or no drag starts and the memory already
    // put into the source is freed.
    if (!doc->CopySelectedObjsTo(cell, &source, x, y, withImage != FALSE) ||
        !doc->PutSelectionRecord(cell, &source, x, y, true)) {
        source.FreeCachedGlobals();
        return DROPEFFECT_NONE;
    }
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    // The press ends here, because the drag loop takes over the mouse and the release need not
    // reach this view. The band is put away for the same reason.
    m_leftDown = FALSE;
    m_rubberActive = FALSE;
    m_rangeShown = 0;
    // Set before the loop and tested after it: if a drop handled during the loop clears it, no
    // selection step is added here.
    m_draggingOut = TRUE;
    const DWORD effect = RunDragLoop(&source);
    // The drop went elsewhere (or nowhere): the press's selection is one step here, and the
    // cell itself is as it was.
    if (m_draggingOut)
        doc->PushSelectionState();
    m_draggingOut = FALSE;
    source.FreeCachedGlobals();
    if (CFrameWnd* frame = GetParentFrame())
        frame->Invalidate(TRUE);
    Invalidate(TRUE);
    return effect;
}

DWORD CObjView::RunDragLoop(COleDataSource* pSource)
{
    return pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
}

// ---------------------------------------------------------------------------------------------
// the Color Palette tool

void CObjView::PaletteTool(int phase, CPoint point)
{
    const POINT canvas = DotAtClient(point);
    if (phase == 1) {
        m_rubberBand = RECT{canvas.x, canvas.y, canvas.x, canvas.y};
        m_rubberActive = TRUE;
        DrawToolRect(canvas.x, canvas.y, canvas.x, canvas.y, ID_TOOL_COLOR_PALETTE);
        return;
    }
    if (phase == 2) {
        // Drawing the same outline a second time inverts it back and so erases it. The band must
        // therefore still hold exactly the corners drawn last.
        DrawToolRect(m_rubberBand.left, m_rubberBand.top, m_rubberBand.right, m_rubberBand.bottom,
                     ID_TOOL_COLOR_PALETTE);
        m_rubberBand.right = canvas.x;
        m_rubberBand.bottom = canvas.y;
        DrawToolRect(m_rubberBand.left, m_rubberBand.top, m_rubberBand.right, m_rubberBand.bottom,
                     ID_TOOL_COLOR_PALETTE);
        return;
    }
    m_rubberActive = FALSE;
    RECT r = m_rubberBand;
    CObjChildFrm::NormalizeRect(r);
    CObjDoc* doc = GetObjDocument();
    if (doc) {
        CChrDoc* characters = doc->GetLinkedCharacterDocument();
        // Mode 7 is used when there is no linked character image. In mode 6 the palette is 0 and
        // the colour source is not asked.
        const int mode = characters && characters->GetImage() ? characters->GetImage()->GetMode() : 7;
        const int palette = mode == 6 ? 0 : GetChrColorSource().GetCurrentColorPos(mode).palette;
        // The far corner's dot is included, so a click without a drag covers one dot.
        doc->ApplyPaletteInRect(GetCurrentCell(),
                                RECT{r.left - CanvasOriginX, r.top - CanvasOriginY,
                                     r.right - CanvasOriginX + 1, r.bottom - CanvasOriginY + 1},
                                palette);
    }
    Invalidate(TRUE);
    NotifyCellChanged();
}

void CObjView::DrawToolRect(int x0, int y0, int x1, int y1, int tool)
{
    // Pending painting is done first, since a repaint after the inversion would wipe the outline
    // and the next call would draw it instead of erasing it.
    UpdateWindow();
    if (tool != ID_TOOL_COLOR_PALETTE || !GetSafeHwnd())
        return;
    // The outline surrounds whole dots: dots 5 to 7 at zoom 4 and scroll 10 run from 5 * 4 - 10 =
    // 10 to 8 * 4 - 10 = 22.
    const CPoint scroll = GetScrollPosition();
    HDC dc = ::GetDC(GetSafeHwnd());
    const int oldRop = ::SetROP2(dc, R2_NOT);
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, std::min(x0, x1) * m_nMag - scroll.x, std::min(y0, y1) * m_nMag - scroll.y,
                (std::max(x0, x1) + 1) * m_nMag - scroll.x, (std::max(y0, y1) + 1) * m_nMag - scroll.y);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::SetROP2(dc, oldRop);
    ::ReleaseDC(GetSafeHwnd(), dc);
}

// ---------------------------------------------------------------------------------------------
// keys and cursor

void CObjView::MoveSelectionByKey(UINT key, BOOL shift)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    const int step = shift ? 8 : 1;
    const int dx = key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
    const int dy = key == VK_UP ? -step : key == VK_DOWN ? step : 0;
    // If nothing was moved, no undo step is made and no view is told.
    if (!doc || !doc->MoveSelectedObjs(cell, dx, dy))
        return;
    doc->PushUndoState(1, 1);  // a run of key moves is one step
    NotifyCellChanged();
}

void CObjView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CObjChildFrm* frame = GetParentCellFrame();
    const bool ctrl = IsKeyDown(VK_CONTROL) != FALSE;
    switch (nChar) {
    case VK_BACK:
    case VK_DELETE: DeleteSelectedObjs(); return;
    case VK_TAB:
        if (frame)
            frame->FocusPane(2);
        return;
    case VK_CONTROL:
        // A held key repeats this message; the flag limits the cursor refresh to the first one.
        if (!m_ctrlKeyDown)
            GetChrViewHost().RefreshZoomToolCursor();
        m_ctrlKeyDown = TRUE;
        return;
    case VK_ESCAPE:
        if (ClearObjSelection())
            if (CObjDoc* doc = GetObjDocument())
                doc->PushSelectionState();
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: MoveSelectionByKey(nChar, IsKeyDown(VK_SHIFT)); return;
    case 'C':
        // Without Ctrl, C and V break out of the switch and reach the base class, unlike the keys
        // that return.
        if (ctrl) {
            OnEditCopy();
            return;
        }
        break;
    case 'V':
        if (ctrl) {
            OnEditPaste();
            return;
        }
        break;
    case 'X':
        if (ctrl) {
            OnEditCut();
            return;
        }
        // Plain X zooms out if the option allows it, and is used up either way.
        if (ReadCellEditOptions().singleKeyZoom)
            SetZoom(m_nMag - 1, nullptr);
        return;
    case 'D': ToggleCellCharacterSelect(); return;
    case 'M': GetChrViewHost().SetTool(ID_TOOL_SELECT); return;
    case 'R':
        if (CObjDoc* doc = GetObjDocument())
            doc->Undo();
        return;
    case VK_OEM_COMMA:
    case VK_OEM_PERIOD:
        if (frame)
            frame->StepCellByKey(nChar);
        return;
    default: break;
    }
    CObjViewBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CObjView::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_CONTROL) {
        m_ctrlKeyDown = FALSE;
        GetChrViewHost().RefreshZoomToolCursor();
    }
}

BOOL CObjView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != this || nHitTest != HTCLIENT)
        return CObjViewBase::OnSetCursor(pWnd, nHitTest, message);
    UINT cursor = 0;
    if (IsKeyDown(VK_SPACE)) {
        cursor = IDC_CURSOR_HAND;
    } else {
        switch (GetCanvasTool()) {
        case ID_TOOL_ZOOM: cursor = IsKeyDown(VK_CONTROL) ? IDC_CURSOR_ZOOM_OUT : IDC_CURSOR_ZOOM_IN; break;
        case ID_TOOL_COLOR_PALETTE: cursor = IDC_CURSOR_PALETTE; break;
        case ID_TOOL_HAND: cursor = IDC_CURSOR_HAND; break;
        default: {
            // This message carries no pointer position, so it is fetched and converted to client
            // coordinates for the hit test.
            CPoint point;
            ::GetCursorPos(&point);
            ScreenToClient(&point);
            CObjDoc* doc = GetObjDocument();
            CObjSet* set = doc ? doc->GetCell(GetCurrentCell()) : nullptr;
            if (set) {
                const CPoint scroll = GetScrollPosition();
                set->UpdateTrackerRects(m_nMag, scroll.x, scroll.y);
            }
            // Also kept for the context menu, which chooses by it. Without a document it is -1,
            // meaning no hit.
            m_trackerHit =
                doc ? doc->HitTestObjTrackers(GetCurrentCell(), GetSafeHwnd(), 0, point.x, point.y) : -1;
            // Over a tracker the cursor is left to the hit test, which was given the window; TRUE
            // stops further handling from replacing it.
            if (m_trackerHit >= 0)
                return TRUE;
            cursor = IDC_CURSOR_SELECT;
            break;
        }
        }
    }
    if (SetToolCursor(cursor))
        return TRUE;
    return CObjViewBase::OnSetCursor(pWnd, nHitTest, message);
}
