// The palette editing services of the program.
#include "PaletteServices.h"

#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "character/ChrDrawServices.h"
#include "palette/ColorPaletteView.h"
#include "palette/ColorPaletteWindowServices.h"
#include "palette/PalDoc.h"
#include "palette/PalView.h"
#include "palette/PaletteChildFrame.h"
#include "palette/PaletteDocViews.h"
#include "palette/PaletteLinks.h"
#include "res/resource.h"

#include <memory>

namespace {
CPaletteLinks s_paletteLinks;

// The palette document a colour palette window shows, asked of the palette view.
CDocument* FindShownPalette(UINT dockingWindowId)
{
    IPaletteDocViews* views = GetPaletteDocViews(static_cast<int>(dockingWindowId));
    return views ? views->GetCurrentPaletteDoc() : nullptr;
}

// The current colour of drawing is the one selected in the application's current colour
// palette window (the first one, unless it was switched); a picked colour becomes that
// window's selection. While that window has no view yet, a colour kept here serves.
class CPaletteWindowColorSource : public IChrColorSource
{
public:
    explicit CPaletteWindowColorSource(CTessarinApp& app) : m_app(app) {}
    ChrColorPos GetCurrentColorPos(int mode) override
    {
        if (CColorPaletteView* view = ProviderView()) {
            const CPoint pos = view->GetCurrentColorPos(mode);
            return ChrColorPos{pos.x, pos.y};
        }
        return m_kept;
    }
    void SetCurrentColor(int colour, int palette, bool extended) override
    {
        m_kept = ChrColorPos{colour, palette};
        if (CColorPaletteView* view = ProviderView())
            view->SetCurrentColor(colour, palette, extended ? TRUE : FALSE);
    }

private:
    // The application's current colour palette window; before one is remembered, the first.
    CColorPaletteView* ProviderView()
    {
        if (auto* current = dynamic_cast<CColorPaletteView*>(m_app.GetCurrentColorPaletteView(FALSE)))
            return current;
        return dynamic_cast<CColorPaletteView*>(GetPaletteDocViews(FirstColorPaletteViewId));
    }

    CTessarinApp& m_app;
    ChrColorPos m_kept{1, 0};
};

std::unique_ptr<CPaletteWindowColorSource> s_colorSource;
}  // namespace

void InstallPaletteServices(CTessarinApp& app)
{
    SetPaletteLinkService(&s_paletteLinks);
    CAssocDoc::SetPaletteChildFrameClass(RUNTIME_CLASS(CPaletteChildFrame));
    app.GetOpenDocuments().SetShownPaletteFinder(&FindShownPalette);
    SetColorPaletteWindowServices(GetPaletteWindowServices());
    s_colorSource = std::make_unique<CPaletteWindowColorSource>(app);
    SetChrColorSource(s_colorSource.get());
}

void RemovePaletteServices(CTessarinApp& app)
{
    if (GetPaletteLinkService() == &s_paletteLinks)
        SetPaletteLinkService(nullptr);
    app.GetOpenDocuments().SetShownPaletteFinder(nullptr);
    if (GetColorPaletteWindowServices() == GetPaletteWindowServices())
        SetColorPaletteWindowServices(nullptr);
    if (s_colorSource != nullptr && &GetChrColorSource() == s_colorSource.get())
        SetChrColorSource(nullptr);
    s_colorSource.reset();
}

CDocTemplate* CreatePaletteDocTemplate()
{
    return new CTessarinDocTemplate(IDR_PALETTE_DOC, RUNTIME_CLASS(CPalDoc),
                                    RUNTIME_CLASS(CPaletteChildFrame), RUNTIME_CLASS(CPalView));
}
