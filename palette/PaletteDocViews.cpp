// The registry of the two colour palette views the palette documents talk to.
#include "PaletteDocViews.h"

namespace {
IPaletteDocViews* s_views[2] = {nullptr, nullptr};
void (*s_maker)(int viewId) = nullptr;
bool s_making[2] = {false, false};

// 0 for the first view, 1 for the second, -1 for any other id.
int ViewSlot(int viewId)
{
    switch (viewId) {
    case FirstColorPaletteViewId: return 0;
    case SecondColorPaletteViewId: return 1;
    default: return -1;
    }
}
}  // namespace

void SetPaletteDocViews(int viewId, IPaletteDocViews* views)
{
    const int slot = ViewSlot(viewId);
    if (slot >= 0)
        s_views[slot] = views;
}

IPaletteDocViews* GetPaletteDocViews(int viewId)
{
    const int slot = ViewSlot(viewId);
    return slot >= 0 ? s_views[slot] : nullptr;
}

void SetPaletteDocViewsMaker(void (*maker)(int viewId)) { s_maker = maker; }

IPaletteDocViews* NeedPaletteDocViews(int viewId)
{
    const int slot = ViewSlot(viewId);
    if (slot < 0)
        return nullptr;
    if (s_views[slot] == nullptr && s_maker != nullptr && !s_making[slot]) {
        s_making[slot] = true;
        s_maker(viewId);
        s_making[slot] = false;
    }
    return s_views[slot];
}
