// CAnimeCanvasInput: the mouse and keys of the animation windows' playback canvases.
#include "AnimeCanvasInput.h"

#include "AnimePaneSupport.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "canvas/ChrViewHost.h"
#include "framework/CadScrollView.h"
#include "res/ToolCursorsIds.h"
#include "res/ToolIds.h"

namespace {

// Zoom and Hand are the same tool for every kind of document, so the character view's
// answer serves the animation canvases too.
int EffectiveTool() { return GetChrViewHost().GetEffectiveTool(nullptr); }

// The high bit of GetKeyState is set while the key is down. The low bit is the toggle state and is
// masked out.
bool KeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// Client coordinates are signed: during a capture the mouse can be left of or above the window. A
// low word of 0xFFFB must become -5, not 65531, hence the cast to short.
CPoint PointOf(LPARAM lParam) { return CPoint((int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)); }

}  // namespace

bool CAnimeCanvasInput::HandleCanvasInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (pResult != nullptr)
        *pResult = 0;
    switch (message) {
    case WM_LBUTTONDOWN: LeftDown(PointOf(lParam)); return true;
    case WM_LBUTTONUP: LeftUp(PointOf(lParam)); return true;
    case WM_LBUTTONDBLCLK: LeftDoubleClick(PointOf(lParam)); return true;
    case WM_RBUTTONDOWN: RightDown(PointOf(lParam)); return true;
    case WM_MOUSEMOVE: MouseMove(PointOf(lParam)); return true;
    case WM_SETCURSOR:
        if (!SetToolCursor(LOWORD(lParam)))
            return false;
        // TRUE tells Windows that the cursor is set, so default handling does not replace it with
        // the window class's cursor.
        if (pResult != nullptr)
            *pResult = TRUE;
        return true;
    case WM_KEYDOWN:
        // Tab, ',' and '.' are the window's; every key then goes on to the canvas's keys.
        AnimePaneSupport::HandlePaneKeyDown(GetInputFrame(), (UINT)wParam, HIWORD(lParam), 0);
        return false;
    case WM_KEYUP: AnimePaneSupport::HandlePaneKeyUp((UINT)wParam); return false;
    default: return false;
    }
}

void CAnimeCanvasInput::ZoomAt(CPoint point, bool out)
{
    CCadScrollView& view = GetInputView();
    const POINT centre = view.DotAtClient(point);
    // One press changes the magnification by one: from 4 it asks for 5, or for 3 when zooming out.
    // Nothing is clamped here, so zooming out at 1 passes 0 to ZoomCanvas.
    ZoomCanvas(static_cast<int>(view.m_nMag) + (out ? -1 : 1), &centre);
}

void CAnimeCanvasInput::LeftDown(CPoint point)
{
    if (m_leftPressed)
        return;
    CCadScrollView& view = GetInputView();
    view.SetFocus();
    view.SetCapture();
    m_leftPressed = true;
    // Space takes precedence over the selected tool. A drag keeps the capture until LeftUp, while
    // a zoom is complete at once and so gives up the capture and the tracked press.
    if (KeyHeld(VK_SPACE)) {
        m_handDrag = true;
        view.DragScroll(1, point);
    } else if (EffectiveTool() == ID_TOOL_ZOOM) {
        ZoomAt(point, KeyHeld(VK_CONTROL));
        ::ReleaseCapture();
        m_leftPressed = false;
    } else if (EffectiveTool() == ID_TOOL_HAND) {
        view.DragScroll(1, point);
    }
}

void CAnimeCanvasInput::LeftUp(CPoint point)
{
    if (!m_leftPressed)
        return;
    ::ReleaseCapture();
    m_leftPressed = false;
    // The flag decides here, not the Space key, so a drag begun with Space still ends as a drag
    // when Space was let go before the button.
    if (m_handDrag) {
        m_handDrag = false;
        GetInputView().DragScroll(2, point);
    } else if (EffectiveTool() == ID_TOOL_HAND) {
        GetInputView().DragScroll(2, point);
    }
}

// Windows sends the second press of a quick pair as a double click in place of a button-down.
// Without this zoom, every second click of a fast series would be lost.
void CAnimeCanvasInput::LeftDoubleClick(CPoint point)
{
    if (EffectiveTool() != ID_TOOL_ZOOM)
        return;
    ZoomAt(point, KeyHeld(VK_CONTROL));
    ::ReleaseCapture();
    m_leftPressed = false;
}

void CAnimeCanvasInput::RightDown(CPoint point)
{
    const CSettings* settings = EditorSettings();
    // With no settings or with the option off nothing zooms, yet HandleCanvasInput still reports
    // the press as used up.
    if (EffectiveTool() == ID_TOOL_ZOOM && settings != nullptr &&
        settings->m_rButtonOption[CSettings::RButtonZoomOut])
        ZoomAt(point, true);
}

void CAnimeCanvasInput::MouseMove(CPoint point)
{
    ShowCanvasStatus(point);
    CCadScrollView& view = GetInputView();
    if (m_leftPressed && (m_handDrag || EffectiveTool() == ID_TOOL_HAND))
        view.DragScroll(2, point);
    // Checking who has the focus first avoids setting it again on every mouse move.
    if (m_canvasActive && EffectiveTool() == ID_TOOL_ZOOM && ::GetFocus() != view.GetSafeHwnd())
        view.SetFocus();
}

bool CAnimeCanvasInput::SetToolCursor(UINT hitTest)
{
    if (hitTest != HTCLIENT)
        return false;
    UINT cursor = 0;
    // Tested in the same order as in LeftDown, Space before the tool, so the cursor announces what
    // a press would do.
    if (KeyHeld(VK_SPACE) || EffectiveTool() == ID_TOOL_HAND)
        cursor = IDC_CURSOR_HAND;
    else if (EffectiveTool() == ID_TOOL_ZOOM)
        cursor = KeyHeld(VK_CONTROL) ? IDC_CURSOR_ZOOM_OUT : IDC_CURSOR_ZOOM_IN;
    HCURSOR handle = cursor != 0 ? ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(cursor)) : nullptr;
    if (handle == nullptr)
        return false;
    ::SetCursor(handle);
    return true;
}
