// The colour palette windows' services: each reaches the views through their registration.
#include "palette/ColorPaletteWindowServices.h"

#include "palette/ColorPaletteDockFrame.h"
#include "palette/ColorPaletteView.h"
#include "palette/PalDoc.h"

namespace {

// Null when the id has no registered view or the view is of another class, so callers must test
// the result.
CColorPaletteView* ViewOf(int id) { return dynamic_cast<CColorPaletteView*>(GetPaletteDocViews(id)); }

void SetUpView(CView* view, int dockingWindowId)
{
    // A view of any other class is passed over without an error.
    if (auto* paletteView = dynamic_cast<CColorPaletteView*>(view))
        paletteView->SetDockingWindowId(dockingWindowId);
}

void UpdateWindows(CDocument* doc)
{
    auto* palette = dynamic_cast<CPalDoc*>(doc);
    if (palette == nullptr)
        return;
    // The list also sets the order: the first window is refreshed before the second, and an id
    // without a view is skipped. The selection handler runs only for a view whose
    // UpdatePaletteDocEntry reports true for this document.
    for (int id : {FirstColorPaletteViewId, SecondColorPaletteViewId})
        if (CColorPaletteView* view = ViewOf(id))
            if (view->UpdatePaletteDocEntry(palette))
                view->OnGridSelectionChanged(TRUE);
}

void RefreshCaptions()
{
    for (int id : {FirstColorPaletteViewId, SecondColorPaletteViewId})
        if (CColorPaletteView* view = ViewOf(id))
            view->UpdateDockCaption();
}

}  // namespace

const ColorPaletteWindowServices* GetPaletteWindowServices()
{
    // The record is static because callers receive its address; each call returns the same one.
    static const ColorPaletteWindowServices services = {RUNTIME_CLASS(CColorPaletteView),
                                                        RUNTIME_CLASS(CColorPaletteDockFrame),
                                                        &SetUpView,
                                                        &UpdateWindows,
                                                        &RefreshCaptions,
                                                        &SetPaletteDocViewsMaker};
    return &services;
}
