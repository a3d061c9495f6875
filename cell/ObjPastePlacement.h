// Where pasted and dropped OBJs and screen cells land on the cell canvas, and the 8-dot
// snapping of the drag preview. Plain arithmetic, so it is tested without a window.
#pragma once
#include <windows.h>

#include "graphics/ObjClipRecords.h"

// The cell dot under a client point at a magnification and scroll position (the canvas
// origin lies at canvas dot (256, 128)): the canvas dot of every canvas's rule, rounded down
// (framework/CanvasDots.h), less the origin.
POINT ClientToCellDot(POINT client, POINT scroll, int zoom);

// What a paste knows of its place.
struct ObjPasteRequest {
    bool fromClipboard = true;
    bool havePoint = false;  // a press point was recorded (or the drop point is given)
    POINT client = {0, 0};   // that point, in client pixels
    POINT scroll = {0, 0};
    int zoom = 1;
    bool sameLocation = false;  // option: pasted OBJs keep the source's location
};

// The reference dot of pasted OBJs: the record's offset for a clipboard paste with the
// same-location option, else the cell dot of the point. Without a recorded point the view's
// top-left is taken: client (0, 0), so the scroll position counts once.
POINT ObjPasteDot(const ObjClipRecord& record, const ObjPasteRequest& request);
// The top-left cell dot of pasted screen cells: the cell dot of the point, plus the
// record's offset for drops.
POINT ScreenCellPasteDot(const ObjClipRecord& record, const ObjPasteRequest& request);

// The shift that puts a preview's left (or top) edge on a multiple of 8 cell dots: rounded
// down, or to the nearest such edge.
int SnapShiftToEight(int edge, bool nearest);
