// The application side of the canvas views and its built-in stand-in.
#include "ChrViewHost.h"

#include "docbase/DocumentKinds.h"
#include "docbase/DocumentServices.h"
#include "framework/ToolCursor.h"

namespace {
IChrViewHost* g_host = nullptr;
}  // namespace

int CChrViewKeptHost::GetEffectiveTool(const ILinkedFileUser* doc)
{
    return MapEffectiveTool(m_tool, kindCharacter, doc != nullptr && doc->HasFloatingSelection());
}

void IChrViewHost::RefreshZoomToolCursor()
{
    // Zoom stays the tool in effect with or without a floating selection.
    RefreshZoomCursor(GetEffectiveTool(nullptr));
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
