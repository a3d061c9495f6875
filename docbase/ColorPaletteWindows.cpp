// The installed services of the colour palette windows.
#include "docbase/ColorPaletteWindows.h"

namespace {
const ColorPaletteWindowServices* s_services = nullptr;
}

void SetColorPaletteWindowServices(const ColorPaletteWindowServices* services) { s_services = services; }

const ColorPaletteWindowServices* GetColorPaletteWindowServices() { return s_services; }
