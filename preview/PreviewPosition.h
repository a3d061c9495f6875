// PreviewPosition.h - CPreviewPosition, a point of the preview setup in dots with fractions,
// shared by the setup model and the display register values built from it.
#pragma once

// A point in dots (doubles); (0, 0) by default.
struct CPreviewPosition {
    double x = 0.0;
    double y = 0.0;
};
