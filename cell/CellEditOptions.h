// CellEditOptions: the options that shape editing on the cell and multi-cell canvases
// (dragging, pasting, dropping, right clicks, single-key zoom and Character Select), read
// from the program's settings; defaults without settings.
#pragma once

struct CellEditOptions {
    bool dragAsSelection = false;    // "Drag Behavior": a press on an OBJ starts a rubber band
    bool pasteSameLocation = false;  // "Paste OBJs to same location as the source."
    bool pasteInFront = true;        // "Paste OBJ in front"
    bool activateOnDrop = false;     // "The window is made active by drag and drop"
    bool rightClickZoomOut = false;  // "Reduces with right click in Zoom Mode."
    bool singleKeyZoom = true;       // first value of the Shortcuts page
    bool characterSelect = false;    // Character Select of cell and multi-cell windows: snap to 8 dots
};

CellEditOptions ReadCellEditOptions();
// Switches the cell and multi-cell windows' Character Select (the D key); the character
// and screen windows keep theirs.
void ToggleCellCharacterSelect();
