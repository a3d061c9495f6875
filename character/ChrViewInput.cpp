// The character view's mouse and keys: presses, moves and releases go to the tool in
// effect as phases in dots; keys switch tools, zoom, toggle the grid, undo and pick colours.
#include "ChrView.h"

#include "ChrDoc.h"

#include "canvas/ChrViewHost.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>

namespace {

// GetKeyState sets the top bit of its SHORT for a key that is down, which makes the value
// negative.
bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }

// Relies on the shape tools having consecutive ids, from Line up to Solid Circle.
bool IsShapeTool(int tool) { return tool >= ID_TOOL_LINE && tool <= ID_TOOL_SOLID_CIRCLE; }

bool IsSelectingTool(int tool)
{
    return tool == ID_TOOL_SELECT || tool == ID_TOOL_ROTATE || tool == ID_TOOL_REARRANGE;
}

}  // namespace

// Goes by m_pressTool, the tool noted at the press, and not by the tool in effect now: a key that
// switches tools in the middle of a drag does not hand its remaining phases to another tool.
void CChrView::RunTool(int phase, POINT dots, bool shift, bool ctrl)
{
    if (IsSelectingTool(m_pressTool)) {
        OnSelectTool(phase, dots, shift);
        return;
    }
    m_tools.SetDocument(GetDocument());
    m_tools.HandleTool(m_pressTool, phase, dots, shift, ctrl);
}

void CChrView::ShowCursorStatus(POINT dots)
{
    CChrDoc* doc = GetDocument();
    CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
    // Off the picture nothing is updated, so the panes keep the last dot's texts.
    if (image == nullptr || dots.x < 0 || dots.y < 0 || dots.x >= image->GetWidth() ||
        dots.y >= image->GetHeight())
        return;
    CChrStatusRecord record;
    record.m_x = dots.x;
    record.m_y = dots.y;
    // With 16 characters across, dot (19, 10) lies in column 2 of row 1, which gives 2 + 16 * 1 =
    // 18.
    record.m_character = dots.x / 8 + doc->GetWidthInCharacters() * (dots.y / 8);
    int palette = -1, colour = -1;
    if (image->GetPixelIndex(dots.x, dots.y, &palette, &colour)) {
        record.m_palette = palette;
        record.m_colour = colour;
    }
    if (doc->GetStatusRecord() == nullptr)
        doc->CreateStatusRecord();
    // Mouse moves come far more often than the record changes; an unchanged one stops before the
    // panes are written again.
    if (!doc->IsStatusRecordChanged(&record))
        return;
    doc->StoreStatusRecord(&record);
    CString texts[4];
    doc->GetStatusPaneTexts(texts);
    doc->SetStatusPanes(this, texts, 4);
}

void CChrView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_leftDown)
        return;
    SetCapture();
    m_pressPixels = point;
    m_pressDots = DotAt(point);
    m_leftDown = true;
    m_dragged = false;
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasLinkedPalette()) {
        EndCapture();
        return;
    }
    const bool shift = (nFlags & MK_SHIFT) != 0, ctrl = (nFlags & MK_CONTROL) != 0;
    // Space is tested before the tool, so it scrolls whatever tool is chosen. m_pressTool then
    // keeps its older value, and m_handScrolling is what keeps the moves and the release away from
    // RunTool.
    if (KeyHeld(VK_SPACE)) {
        m_handScrolling = true;
        DragScroll(1, point);
        return;
    }
    m_pressTool = EffectiveTool();
    switch (m_pressTool) {
    case ID_TOOL_ZOOM:
        // The whole zoom step happens at the press, around the pressed dot, so the capture has no
        // drag to serve and ends at once.
        SetZoom(static_cast<int>(m_nMag) + (ctrl ? -1 : 1), &m_pressDots);
        EndCapture();
        return;
    case ID_TOOL_HAND:
        m_handScrolling = true;
        DragScroll(1, point);
        return;
    case ID_TOOL_SELECT:
    case ID_TOOL_ROTATE:
    case ID_TOOL_REARRANGE: {
        // The anchor is held on the canvas: with a width of 128, a press at dot 130 anchors at
        // 127. The inner max keeps the upper bound at 0 for an empty canvas, since std::clamp
        // needs a lower bound no greater than the upper one.
        m_anchor = POINT{std::clamp<int>(m_pressDots.x, 0, (std::max(GetCanvasWidth() - 1, 0))),
                         std::clamp<int>(m_pressDots.y, 0, (std::max(GetCanvasHeight() - 1, 0)))};
        // The code is found afresh for this very point, since one left by an earlier cursor update
        // or context menu may belong to another place.
        m_trackerHit = -1;
        if (doc->HasFloatingSelection()) {
            const CPoint s = GetScrollPosition();
            doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
            if (const CRectTracker* tracker = doc->GetTracker())
                m_trackerHit = tracker->HitTest(point);
        }
        // While a selection floats, MapChrEffectiveTool turns most other tools into Select. The
        // press makes Select the host's chosen tool as well.
        if (m_pressTool == ID_TOOL_SELECT)
            GetChrViewHost().SetTool(ID_TOOL_SELECT);
        OnSelectTool(CChrDrawTools::PhasePress, m_pressDots, shift);
        return;
    }
    default: RunTool(CChrDrawTools::PhasePress, m_pressDots, shift, ctrl); return;
    }
}

void CChrView::OnMouseMove(UINT nFlags, CPoint point)
{
    const POINT dots = DotAt(point);
    ShowCursorStatus(dots);
    if (m_leftDown) {
        // A shift of up to 3 pixels still counts as a click; the fourth pixel in either direction
        // makes it a drag. The flag then holds until the next press clears it, even if the mouse
        // comes back.
        if (std::abs(point.x - m_pressPixels.x) > 3 || std::abs(point.y - m_pressPixels.y) > 3)
            m_dragged = true;
        if (m_handScrolling)
            DragScroll(2, point);
        else
            RunTool(CChrDrawTools::PhaseMove, dots, (nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0);
    }
    CMeasureView::OnMouseMove(nFlags, point);
}

void CChrView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_leftDown)
        return;
    EndCapture();
    // The tool had no press phase for a hand scroll, so it gets no release phase either.
    if (m_handScrolling) {
        m_handScrolling = false;
        return;
    }
    RunTool(CChrDrawTools::PhaseRelease, DotAt(point), (nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0);
    UpdateWindow();
}

// A quick pair of clicks zooms two steps: the first comes from the press, the second from here.
void CChrView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (EffectiveTool() == ID_TOOL_ZOOM) {
        const POINT dots = DotAt(point);
        SetZoom(static_cast<int>(m_nMag) + ((nFlags & MK_CONTROL) != 0 ? -1 : 1), &dots);
    }
}

// m_rightDown stays set only when no branch has used the click. Each branch that acts clears it,
// and OnRButtonUp then opens no context menu.
void CChrView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_rightDown)
        return;
    m_rightDown = true;
    const POINT dots = DotAt(point);
    const ChrViewOptions options = GetChrViewHost().GetOptions();
    const int tool = EffectiveTool();
    CChrDoc* doc = GetDocument();
    if (tool == ID_TOOL_ZOOM && options.rightClickZoomOut) {
        SetZoom(static_cast<int>(m_nMag) - 1, &dots);
        m_rightDown = false;
    } else if (tool == ID_TOOL_SELECT && options.rightClickSelectUnit &&
               ContextMenuAt(point) != IDR_CHR_SELECTION_MENU) {
        // Off the selection the click switches between whole characters and dots.
        GetChrViewHost().ToggleCharacterSelect();
        m_rightDown = false;
    } else if (CChrDrawTools::IsEyedropperClick(tool, options.eyedropper, (nFlags & MK_SHIFT) != 0)) {
        if (doc != nullptr)
            doc->PickColor(dots);
        m_rightDown = false;
    } else {
        // Nothing claimed the click: the anchor is noted, within the canvas, and the menu waits
        // for the release.
        m_anchor = POINT{std::clamp<int>(dots.x, 0, (std::max(GetCanvasWidth() - 1, 0))),
                         std::clamp<int>(dots.y, 0, (std::max(GetCanvasHeight() - 1, 0)))};
    }
}

void CChrView::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    // The window takes double clicks, so the second press of a quick pair comes as this
    // message alone: with the Zoom tool zooming out by right clicks it is one more step.
    if (EffectiveTool() == ID_TOOL_ZOOM && GetChrViewHost().GetOptions().rightClickZoomOut) {
        const POINT dots = DotAt(point);
        SetZoom(static_cast<int>(m_nMag) - 1, &dots);
        m_rightDown = false;
    }
    CMeasureView::OnRButtonDblClk(nFlags, point);
}

void CChrView::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!m_rightDown)
        return;
    m_rightDown = false;
    ShowContextMenu(point);
}

void CChrView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT nFlags)
{
    CChrDoc* doc = GetDocument();
    IChrViewHost& host = GetChrViewHost();
    // Bit 0x4000 of the flags tells that the key was already down, so it is set on auto-repeat.
    const bool firstPress = (nFlags & 0x4000) == 0;
    const bool ctrl = KeyHeld(VK_CONTROL);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const POINT dots = DotAt(cursor);
    // The selection sees the key first; one it handles reaches neither the clipboard commands nor
    // the tool keys below.
    if (HandleSelectionKey(nChar))
        return;
    // Returning here also keeps Ctrl+X from reaching the X case of the switch, which zooms out.
    if (ctrl && (nChar == 'C' || nChar == 'X' || nChar == 'V')) {
        SendMessage(WM_COMMAND, nChar == 'C' ? ID_EDIT_COPY : nChar == 'X' ? ID_EDIT_CUT : ID_EDIT_PASTE);
        return;
    }
    switch (nChar) {
    case VK_SHIFT:
    case VK_CONTROL:
        // The zoom cursor follows Ctrl without the mouse moving.
        if (nChar == VK_CONTROL && firstPress)
            host.RefreshZoomToolCursor();
        // The constraint (Shift) or the centred ellipse (Ctrl) applies at once.
        if (firstPress && m_leftDown && !m_handScrolling && IsShapeTool(m_pressTool))
            RunTool(CChrDrawTools::PhaseMove, dots, KeyHeld(VK_SHIFT), ctrl);
        break;
    case 'D': host.ToggleCharacterSelect(); break;
    case 'F': OnViewGrid(); break;
    case 'I': host.ToggleEyedropper(); break;
    case 'K': host.SetTool(ID_TOOL_PAINT); break;
    case 'M': host.SetTool(ID_TOOL_SELECT); break;
    case 'N': host.SetTool(ID_TOOL_PEN); break;
    case 'R':
        // No undo during a left-button drag, when a tool may be halfway through its phases.
        if (doc != nullptr && !m_leftDown)
            doc->Undo(true);
        break;
    case 'S':
        if (doc != nullptr)
            doc->PickColor(dots);
        break;
    case 'X':
        if (!ctrl && host.GetOptions().zoomKeys)
            SetZoom(static_cast<int>(m_nMag) - 1);
        break;
    case 'Z':
        // The zoomKeys option decides between a zoom step and choosing the Zoom tool; X, its
        // counterpart, does nothing without the option.
        if (host.GetOptions().zoomKeys)
            SetZoom(static_cast<int>(m_nMag) + 1);
        else
            host.SetTool(ID_TOOL_ZOOM);
        break;
    default: break;
    }
}

void CChrView::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_CONTROL)
        GetChrViewHost().RefreshZoomToolCursor();
    // Counterpart of the Shift and Ctrl case in OnKeyDown: letting go of the key during a shape
    // drag runs another move phase with the keys still held, so the shape loses its constraint
    // without the mouse moving.
    if ((nChar != VK_SHIFT && nChar != VK_CONTROL) || !m_leftDown || m_handScrolling ||
        !IsShapeTool(m_pressTool))
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    RunTool(CChrDrawTools::PhaseMove, DotAt(cursor), KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL));
}
