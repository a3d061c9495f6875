// CellCanvasOptions: the drawing options of the cell canvases (grid, dot grid, guide, image
// frame, centre line, dotted lines) and their zoom options, read from the program's settings
// (the "Cell/Multicell Window" group of the Grid page); defaults without settings.
#pragma once

#include <windows.h>

struct CellCanvasOptions {
    bool grid = true;   // character grid lines
    int gridWidth = 1;  // in characters
    int gridHeight = 1;
    COLORREF gridColour = 0x0000FF00;
    bool dotGrid = true;  // one line per dot from dotGridMagnification on
    int dotGridMagnification = 8;
    COLORREF dotGridColour = 0x00008000;
    bool guide = false;  // drawn instead of a grid line where both fall
    int guideWidth = 8;
    int guideHeight = 8;
    COLORREF guideColour = 0x00FFFF00;
    bool imageFrame = true;
    int frameWidth = 32;  // in characters
    int frameHeight = 24;
    COLORREF frameColour = 0x0000FFFF;
    int frameX = -128;  // top-left of the frame relative to the cell origin, in dots
    int frameY = -96;
    bool centreLine = true;
    COLORREF centreLineColour = 0x000000FF;
    bool centreLineWithoutGrid = true;  // "Show even when Grid is OFF"
    bool dotted = true;                 // "Show dotted lines in Grid and Guide"
    bool resizeWhenZooming = false;     // "Change window size when zooming"
    bool zoomKeys = true;               // Z and X zoom (first choice of the Shortcuts page)
    int defaultMagnification = 2;       // of a new cell window
};

// The options of the installed settings, or the defaults above when none are installed.
CellCanvasOptions ReadCellCanvasOptions();
