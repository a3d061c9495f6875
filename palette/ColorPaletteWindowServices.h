// The palette editing's services for the application's two colour palette windows: the
// view and frame classes, the view set-up, the refresh after a palette file was opened and
// the caption refresh when the current colour palette window changes.
#pragma once

#include "docbase/ColorPaletteWindows.h"

// The services to install with SetColorPaletteWindowServices (a static record).
const ColorPaletteWindowServices* GetPaletteWindowServices();
