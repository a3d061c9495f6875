// The installed services of the colour palette windows.
#include "app/ColorPaletteWindows.h"

#include "app/MainFrame.h"
#include "res/resource.h"

namespace {
const ColorPaletteWindowServices* s_services = nullptr;
}

void SetColorPaletteWindowServices(const ColorPaletteWindowServices* services)
{
    s_services = services;
    // Both windows show the palette editing's view in its frame, or their own ones again.
    for (int id : {ID_VIEW_COLOR_PALETTE1, ID_VIEW_COLOR_PALETTE2})
        CMainFrame::SetToolWindowClasses(id, services != nullptr ? services->viewClass : nullptr,
                                         services != nullptr ? services->frameClass : nullptr);
}

const ColorPaletteWindowServices* GetColorPaletteWindowServices() { return s_services; }
