// CanvasZoomKeys: what the cell and multi-cell canvases share of their zoom and their keys:
// the zoom to a new magnification about a canvas dot (the scroll sizes, the frame fitted
// when the options ask for it, the scroll position that keeps the dot in the middle) and
// the keys F (grid on or off), R (undo), Z and X (zoom in and out).
#pragma once

#include "framework/CadScrollView.h"

#include <functional>

class CCellDocBase;

// Sets view's magnification to n and scrolls so that the canvas dot centre is in the middle
// of the window (the canvas end meeting the window's edge); the frame is fitted to the view
// first when resizeWhenZooming and the active MDI child is not maximised. Redrawing is on
// and the view repainted afterwards. n is not checked here.
void ZoomCanvasAbout(CCadScrollView& view, int n, POINT centre, bool resizeWhenZooming);
// F shows or hides the grid, R undoes the document's last edit, Z zooms in and X out by
// one through zoomTo (with zoomKeys off Z chooses the zoom tool and X does nothing). False
// for any other key.
bool HandleCanvasKey(CCadScrollView& view, UINT key, CCellDocBase* doc, bool zoomKeys,
                     const std::function<void(int)>& zoomTo);
