// The editor views' tool cursors: the choice by tool, loading from the program's resources
// and the refresh of the cursor under the mouse.
#include "ToolCursor.h"

#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/MainFrameIds.h"
#include "res/ToolCursorsIds.h"

UINT ChooseToolCursor(int tool, bool hand, bool ctrl)
{
    if (hand)
        return IDC_CURSOR_HAND;
    switch (tool) {
    case ID_TOOL_ZOOM: return ctrl ? IDC_CURSOR_ZOOM_OUT : IDC_CURSOR_ZOOM_IN;
    case ID_TOOL_SELECT: return IDC_CURSOR_SELECT;
    case ID_TOOL_PEN: return IDC_CURSOR_PEN;
    case ID_TOOL_LINE: return IDC_CURSOR_LINE;
    case ID_TOOL_BOX: return IDC_CURSOR_BOX;
    case ID_TOOL_SOLID_BOX: return IDC_CURSOR_BOX_FILL;
    case ID_TOOL_CIRCLE: return IDC_CURSOR_CIRCLE;
    case ID_TOOL_SOLID_CIRCLE: return IDC_CURSOR_CIRCLE_FILL;
    case ID_TOOL_PAINT: return IDC_CURSOR_PAINT;
    case ID_TOOL_COLOR_PALETTE: return IDC_CURSOR_PALETTE;
    case ID_TOOL_ROTATE: return IDC_CURSOR_ROTATE;
    case ID_TOOL_HAND: return IDC_CURSOR_HAND;
    case ID_TOOL_REARRANGE: return IDC_CURSOR_REARRANGE;
    default: return 0;
    }
}

HCURSOR LoadToolCursor(UINT id)
{
    // Cursors loaded from resources are shared: loading again gives the same handle, and
    // nothing needs to be freed.
    if (id == 0)
        return nullptr;
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    return cursor != nullptr ? cursor : ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id));
}

bool SetToolCursor(UINT id)
{
    if (id == 0)
        return false;
    HCURSOR cursor = LoadToolCursor(id);
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorA(nullptr, IDC_ARROW));
    return true;
}

void RefreshCursorUnderMouse()
{
    POINT point;
    if (!::GetCursorPos(&point))
        return;
    HWND hwnd = ::WindowFromPoint(point);
    // A window of another thread would answer through a message across threads; the views
    // whose cursor follows a key all live on this one.
    if (hwnd == nullptr || ::GetWindowThreadProcessId(hwnd, nullptr) != ::GetCurrentThreadId())
        return;
    const LRESULT hit = ::SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    ::SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                   MAKELPARAM(static_cast<WORD>(static_cast<short>(hit)), WM_MOUSEMOVE));
}

void RefreshZoomCursor(int effectiveTool)
{
    if (effectiveTool == ID_TOOL_ZOOM)
        RefreshCursorUnderMouse();
}
