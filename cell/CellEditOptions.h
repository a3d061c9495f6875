// CellEditOptions: the options that shape editing on the cell canvas (dragging, pasting,
// dropping, right clicks and single-key zoom), read from the program's settings; defaults
// without settings.
#pragma once

struct CellEditOptions {
    bool dragAsSelection = false;    // "Drag Behavior": a press on an OBJ starts a rubber band
    bool pasteSameLocation = false;  // "Paste OBJs to same location as the source."
    bool pasteInFront = true;        // "Paste OBJ in front"
    bool activateOnDrop = false;     // "The window is made active by drag and drop"
    bool rightClickZoomOut = false;  // "Reduces with right click in Zoom Mode."
    bool singleKeyZoom = true;       // first value of the Shortcuts page
};

CellEditOptions ReadCellEditOptions();
