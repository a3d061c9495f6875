// CTessarinApp: the zoom cursor that follows the Ctrl key.
#include "app/TessarinApp.h"
#include "framework/ToolCursor.h"

void CTessarinApp::RefreshZoomToolCursor() { RefreshZoomCursor(GetEffectiveTool()); }
