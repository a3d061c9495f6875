// ColorPaletteWindows.h: what the palette editing installs for the two colour palette
// windows (docking windows 32802 and 32806): the classes of their view and frame, the set-up
// of a new view, the refresh of the windows after a palette file was opened, and the
// refresh when the current colour palette window changes. The main frame shows them while
// they are installed; without them (a program of the main frame alone) the two windows
// show the plain tool-window pane.
#pragma once

#include <windows.h>

class CDocument;
class CView;
struct CRuntimeClass;

struct ColorPaletteWindowServices {
    CRuntimeClass* viewClass;   // the view of both windows
    CRuntimeClass* frameClass;  // their docking frame
    // Called once the main frame registered window dockingWindowId with view.
    void (*setUpView)(CView* view, int dockingWindowId);
    // A palette file was opened: the windows that list doc refresh it.
    void (*updateWindows)(CDocument* doc);
    // The current colour palette window changed: both windows refresh their captions.
    void (*providerChanged)();
    // Installs the function that makes a window's view when a palette document first needs
    // it (nullptr removes it). With it, the windows' views are made only when first shown
    // or needed; without it (nullptr here), when the windows are made.
    void (*setViewMaker)(void (*maker)(int dockingWindowId));
};

// Installs the services (nullptr removes them); the pointer is kept, not copied.
void SetColorPaletteWindowServices(const ColorPaletteWindowServices* services);
// The installed services, or nullptr.
const ColorPaletteWindowServices* GetColorPaletteWindowServices();
