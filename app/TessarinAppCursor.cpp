// CTessarinApp: the zoom cursor that follows the Ctrl key.
#include "app/TessarinApp.h"
#include "framework/ToolCursor.h"
#include "res/MainFrameIds.h"

void CTessarinApp::RefreshZoomToolCursor()
{
    if (GetEffectiveTool() == ID_TOOL_ZOOM)
        RefreshCursorUnderMouse();
}
