// The screen view's built-in host: the application's tool and options when it runs.
#include "ScrViewHost.h"

#include "ChrViewHost.h"
#include "app/DocumentKinds.h"
#include "framework/ToolCursor.h"
#include "app/TessarinApp.h"

namespace {

class CAppScrViewHost : public IScrViewHost
{
public:
    int GetTool() override { return GetChrViewHost().GetEffectiveTool(nullptr); }
    void SetTool(int tool) override { GetChrViewHost().SetTool(tool); }
    void RefreshZoomToolCursor() override { GetChrViewHost().RefreshZoomToolCursor(); }
    ScrViewOptions GetOptions() override
    {
        ScrViewOptions o;
        const CTessarinApp* app = GetTessarinApp();
        if (app == nullptr)
            return o;
        o.defaultMagnification = app->m_defaultWindow[CSettings::DwCharMagnification];
        o.resizeWhenZooming = app->m_defaultWindow[CSettings::DwKeepSizeWhenZooming] == 0;
        o.zoomKeys = app->m_shortCutOption[CSettings::ShortCutZoomKeys] == 1;
        o.rightClickZoomOut = app->m_rButtonOption[CSettings::RButtonZoomOut] != 0;
        o.activateOnDrop = app->m_defaultWindow[CSettings::DwActivateOnDrop] != 0;
        o.charGrid = app->m_gridOptionExt[CSettings::GridExtScrCharGridOn] != 0;
        o.charGridColour = static_cast<COLORREF>(app->m_gridOptionExt[CSettings::GridExtScrCharGridColor]);
        o.materialGridColour =
            static_cast<COLORREF>(app->m_gridOptionExt[CSettings::GridExtScrMaterialGridColor]);
        o.guide = app->m_gridOptionExt[CSettings::GridExtScrGuideOn] != 0;
        o.guideWidth = app->m_gridOption[CSettings::GridScrGuideWidth];
        o.guideHeight = app->m_gridOption[CSettings::GridScrGuideHeight];
        o.guideColour = static_cast<COLORREF>(app->m_gridOptionExt[CSettings::GridExtScrGuideColor]);
        o.dottedLines = app->m_gridOption[CSettings::GridDottedLines] != 0;
        o.imageFrame = app->m_gridOption[CSettings::GridScrFrameOn] != 0;
        o.frameX = app->m_gridOption[CSettings::GridScrFrameX];
        o.frameY = app->m_gridOption[CSettings::GridScrFrameY];
        o.frameWidth = app->m_gridOption[CSettings::GridScrFrameWidth];
        o.frameHeight = app->m_gridOption[CSettings::GridScrFrameHeight];
        o.frameColour = static_cast<COLORREF>(app->m_gridOption[CSettings::GridScrFrameColor]);
        o.printDotSize = GetChrViewHost().GetOptions().printDotSize;
        return o;
    }
    CString GetDisplayPath(const CString& path) override { return GetChrViewHost().GetDisplayPath(path); }
};

IScrViewHost* g_host = nullptr;

}  // namespace

void IScrViewHost::RefreshZoomToolCursor()
{
    RefreshZoomCursor(MapEffectiveTool(GetTool(), kindScreen, false));
}

IScrViewHost* SetScrViewHost(IScrViewHost* host)
{
    IScrViewHost* previous = g_host;
    g_host = host;
    return previous;
}

IScrViewHost& GetScrViewHost()
{
    static CAppScrViewHost builtIn;
    return g_host != nullptr ? *g_host : builtIn;
}
