// CellCanvasOptions: the cell canvas options of the program's settings.
#include "CellCanvasOptions.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"

// Builds a fresh option set by value, starting from the defaults in the struct and replacing them
// with the installed settings when there are any. Grid, dot grid, guide and frame values come from
// the extended grid array, centre line and dotted lines from the plain one, zoom behaviour from
// the window and shortcut arrays. Nothing is cached, so a caller sees changed settings only by
// calling again.
CellCanvasOptions ReadCellCanvasOptions()
{
    CellCanvasOptions o;
    const CSettings* s = EditorSettings();
    if (s == nullptr)
        return o;
    const int* ext = s->m_gridOptionExt;
    const int* grid = s->m_gridOption;
    // Switches are stored as integers, and any non-zero value counts as on.
    o.grid = ext[CSettings::GridExtCellGridOn] != 0;
    o.gridWidth = ext[CSettings::GridExtCellGridWidth];
    o.gridHeight = ext[CSettings::GridExtCellGridHeight];
    o.gridColour = static_cast<COLORREF>(ext[CSettings::GridExtCellGridColor]);
    o.dotGrid = ext[CSettings::GridExtCellDotGridOn] != 0;
    o.dotGridMagnification = ext[CSettings::GridExtCellDotGridMag];
    o.dotGridColour = static_cast<COLORREF>(ext[CSettings::GridExtCellDotGridColor]);
    o.guide = ext[CSettings::GridExtCellGuideOn] != 0;
    o.guideWidth = ext[CSettings::GridExtCellGuideWidth];
    o.guideHeight = ext[CSettings::GridExtCellGuideHeight];
    o.guideColour = static_cast<COLORREF>(ext[CSettings::GridExtCellGuideColor]);
    o.imageFrame = ext[CSettings::GridExtCellFrameOn] != 0;
    o.frameWidth = ext[CSettings::GridExtCellFrameWidth];
    o.frameHeight = ext[CSettings::GridExtCellFrameHeight];
    o.frameColour = static_cast<COLORREF>(ext[CSettings::GridExtCellFrameColor]);
    o.frameX = ext[CSettings::GridExtCellFrameX];
    o.frameY = ext[CSettings::GridExtCellFrameY];
    o.centreLine = grid[CSettings::GridCenterLineOn] != 0;
    o.centreLineColour = static_cast<COLORREF>(grid[CSettings::GridCellCenterLineColor]);
    o.centreLineWithoutGrid = grid[CSettings::GridCenterLineAlways] != 0;
    o.dotted = grid[CSettings::GridDottedLines] != 0;
    // The stored flag means keep the size, so it is inverted here: 0 gives resizing.
    o.resizeWhenZooming = s->m_defaultWindow[CSettings::DwKeepSizeWhenZooming] == 0;
    // Only the value 1 turns the keys on; unlike the switches above, other non-zero values leave
    // them off.
    o.zoomKeys = s->m_shortCutOption[CSettings::ShortCutZoomKeys] == 1;
    o.defaultMagnification = s->m_defaultWindow[CSettings::DwCellMagnification];
    return o;
}
