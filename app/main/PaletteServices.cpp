// The palette editing services of the program.
#include "PaletteServices.h"

#include "app/TessarinApp.h"
#include "app/TessarinDocTemplate.h"
#include "palette/ColorPaletteWindowServices.h"
#include "palette/PalDoc.h"
#include "palette/PalView.h"
#include "palette/PaletteChildFrame.h"
#include "palette/PaletteDocViews.h"
#include "palette/PaletteLinks.h"
#include "res/resource.h"

namespace {
CPaletteLinks s_paletteLinks;

// The palette document a colour palette window shows, asked of the palette view.
CDocument* FindShownPalette(UINT dockingWindowId)
{
    IPaletteDocViews* views = GetPaletteDocViews(static_cast<int>(dockingWindowId));
    return views ? views->GetCurrentPaletteDoc() : nullptr;
}
}  // namespace

void InstallPaletteServices(CTessarinApp& app)
{
    SetPaletteLinkService(&s_paletteLinks);
    CAssocDoc::SetPaletteChildFrameClass(RUNTIME_CLASS(CPaletteChildFrame));
    app.GetOpenDocuments().SetShownPaletteFinder(&FindShownPalette);
    SetColorPaletteWindowServices(GetPaletteWindowServices());
}

void RemovePaletteServices(CTessarinApp& app)
{
    if (GetPaletteLinkService() == &s_paletteLinks)
        SetPaletteLinkService(nullptr);
    app.GetOpenDocuments().SetShownPaletteFinder(nullptr);
    if (GetColorPaletteWindowServices() == GetPaletteWindowServices())
        SetColorPaletteWindowServices(nullptr);
}

CDocTemplate* CreatePaletteDocTemplate()
{
    return new CTessarinDocTemplate(IDR_PALETTE_DOC, RUNTIME_CLASS(CPalDoc),
                                    RUNTIME_CLASS(CPaletteChildFrame), RUNTIME_CLASS(CPalView));
}
