// The application side of the character view and its built-in stand-in.
#include "ChrViewHost.h"

#include "ChrDoc.h"
#include "framework/ToolCursor.h"

namespace {
IChrViewHost* g_host = nullptr;
}  // namespace

int MapChrEffectiveTool(int tool, bool floating)
{
    if (!floating)
        return tool;
    switch (tool) {
    case 32771:  // Zoom
    case 32781:  // Image Rotate
    case 32782:  // Hand Tool
    case 32783:  // Rearrange Characters
        return tool;
    default: return 32772;  // Select
    }
}

int CChrViewKeptHost::GetEffectiveTool(CChrDoc* doc)
{
    return MapChrEffectiveTool(m_tool, doc != nullptr && doc->HasFloatingSelection());
}

void IChrViewHost::RefreshZoomToolCursor()
{
    // Zoom stays the tool in effect with or without a floating selection.
    if (GetEffectiveTool(nullptr) == 32771)
        RefreshCursorUnderMouse();
}

IChrViewHost* SetChrViewHost(IChrViewHost* host)
{
    IChrViewHost* previous = g_host;
    g_host = host;
    return previous;
}

CChrViewKeptHost& GetChrViewKeptHost()
{
    static CChrViewKeptHost kept;
    return kept;
}

IChrViewHost& GetChrViewHost() { return g_host ? *g_host : GetChrViewKeptHost(); }
