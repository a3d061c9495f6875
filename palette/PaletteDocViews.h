// IPaletteDocViews: what the palette document asks of the two colour palette views (the
// docking windows 32802 and 32806) that keep every open palette document in their lists.
// The views implement it and register themselves by their docking-window id; while a view
// is not registered, the document skips it.
#pragma once

#include <windows.h>

class CPalDoc;

class IPaletteDocViews
{
public:
    virtual ~IPaletteDocViews() = default;
    // True when doc is in the view's document list.
    virtual bool HasPaletteDoc(CPalDoc* doc) = 0;
    // Adds doc to the list without selecting it; false when it could not (list full,
    // window gone).
    virtual bool AddPaletteDoc(CPalDoc* doc) = 0;
    // Removes doc from the list (ending any live edit of the view on it first, and keeping
    // the view's sub-palette and colour-edit-panel flags as they were); false when it could not.
    virtual bool RemovePaletteDoc(CPalDoc* doc) = 0;
    // Refreshes doc's entry in the list (its list text).
    virtual void RefreshPaletteDocEntry(CPalDoc* doc) = 0;
    // Reloads the grid from doc when the view shows it.
    virtual void ReloadGridIfShown(CPalDoc* doc) = 0;
    // Refreshes the selection panel for doc.
    virtual void RefreshSelectionPanel(CPalDoc* doc) = 0;
    // Writes doc's colour array into the grid and redraws it.
    virtual void WriteColorsToGrid(CPalDoc* doc) = 0;
    // The 256 colours the grid shows now (nullptr when it shows none).
    virtual const DWORD* GetGridColors() = 0;
    // The extended palette (0 to 15) the view shows; -1 when none.
    virtual int GetShownExtendedPalette() = 0;
    // The palette document the view shows, or nullptr.
    virtual CPalDoc* GetCurrentPaletteDoc() = 0;
};

// The docking-window ids of the first and the second colour palette view.
enum { FirstColorPaletteViewId = 32802, SecondColorPaletteViewId = 32806 };

// Registers the view of a docking-window id (nullptr unregisters it); other ids are ignored.
void SetPaletteDocViews(int viewId, IPaletteDocViews* views);
// The view registered under the docking-window id, or nullptr.
IPaletteDocViews* GetPaletteDocViews(int viewId);
// Installs the function that makes the view of a docking-window id when a palette document
// needs it and none is registered (the program makes its colour palette views only when
// they are first needed); nullptr removes it.
void SetPaletteDocViewsMaker(void (*maker)(int viewId));
// GetPaletteDocViews, the maker first asked to make the view when none is registered (not
// again while it is making that view); nullptr when there is still none.
IPaletteDocViews* NeedPaletteDocViews(int viewId);
