// The screen view's built-in host: the application's tool and options when it runs.
#include "ScrViewHost.h"

#include "canvas/ChrViewHost.h"
#include "docbase/DocumentKinds.h"
#include "framework/ToolCursor.h"
#include "docbase/EditorContext.h"
#include "docbase/Settings.h"

namespace {

// Holds no state of its own: each call asks the character view's host or the settings again, so a
// change there shows at the next call.
class CAppScrViewHost : public IScrViewHost
{
public:
    int GetTool() override { return GetChrViewHost().GetEffectiveTool(nullptr); }
    void SetTool(int tool) override { GetChrViewHost().SetTool(tool); }
    void RefreshZoomToolCursor() override { GetChrViewHost().RefreshZoomToolCursor(); }
    ScrViewOptions GetOptions() override
    {
        ScrViewOptions o;
        // Without settings the defaults of ScrViewOptions go back untouched, including the printed
        // dot size.
        const CSettings* settings = EditorSettings();
        if (settings == nullptr)
            return o;
        o.defaultMagnification = settings->m_defaultWindow[CSettings::DwCharMagnification];
        // The stored setting has the opposite sense: it says to keep the window size, so 0 turns
        // resizing on.
        o.resizeWhenZooming = settings->m_defaultWindow[CSettings::DwKeepSizeWhenZooming] == 0;
        // Only the value 1 turns the zoom keys on, whereas the switches around it take any nonzero
        // value.
        o.zoomKeys = settings->m_shortCutOption[CSettings::ShortCutZoomKeys] == 1;
        o.rightClickZoomOut = settings->m_rButtonOption[CSettings::RButtonZoomOut] != 0;
        o.activateOnDrop = settings->m_defaultWindow[CSettings::DwActivateOnDrop] != 0;
        o.charGrid = settings->m_gridOptionExt[CSettings::GridExtScrCharGridOn] != 0;
        o.charGridColour =
            static_cast<COLORREF>(settings->m_gridOptionExt[CSettings::GridExtScrCharGridColor]);
        o.materialGridColour =
            static_cast<COLORREF>(settings->m_gridOptionExt[CSettings::GridExtScrMaterialGridColor]);
        o.guide = settings->m_gridOptionExt[CSettings::GridExtScrGuideOn] != 0;
        o.guideWidth = settings->m_gridOption[CSettings::GridScrGuideWidth];
        o.guideHeight = settings->m_gridOption[CSettings::GridScrGuideHeight];
        o.guideColour = static_cast<COLORREF>(settings->m_gridOptionExt[CSettings::GridExtScrGuideColor]);
        o.dottedLines = settings->m_gridOption[CSettings::GridDottedLines] != 0;
        o.imageFrame = settings->m_gridOption[CSettings::GridScrFrameOn] != 0;
        o.frameX = settings->m_gridOption[CSettings::GridScrFrameX];
        o.frameY = settings->m_gridOption[CSettings::GridScrFrameY];
        o.frameWidth = settings->m_gridOption[CSettings::GridScrFrameWidth];
        o.frameHeight = settings->m_gridOption[CSettings::GridScrFrameHeight];
        o.frameColour = static_cast<COLORREF>(settings->m_gridOption[CSettings::GridScrFrameColor]);
        // Taken from the character view's host, so both kinds of view print with the same dot
        // size.
        o.printDotSize = GetChrViewHost().GetOptions().printDotSize;
        return o;
    }
    CString GetDisplayPath(const CString& path) override { return GetChrViewHost().GetDisplayPath(path); }
};

// Not owned: nothing here deletes it, so whoever installs a host must keep it alive until another
// one or nullptr replaces it.
IScrViewHost* g_host = nullptr;

}  // namespace

// GetTool is virtual, so an installed host that does not override this method still gets the
// cursor of its own tool.
void IScrViewHost::RefreshZoomToolCursor()
{
    RefreshZoomCursor(MapEffectiveTool(GetTool(), kindScreen, false));
}

// The caller can hand the returned pointer back later to restore the earlier state; nullptr then
// stands for the built-in host.
IScrViewHost* SetScrViewHost(IScrViewHost* host)
{
    IScrViewHost* previous = g_host;
    g_host = host;
    return previous;
}

IScrViewHost& GetScrViewHost()
{
    // Constructed at the first call and kept until the program ends, so the returned reference to
    // it stays valid.
    static CAppScrViewHost builtIn;
    return g_host != nullptr ? *g_host : builtIn;
}
