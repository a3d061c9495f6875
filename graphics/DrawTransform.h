// DrawTransform: how an animation frame or a multi-cell placement moves a cell when it is
// drawn (rotation in degrees, scale with mirroring by a negative factor, an optional pivot
// and a translation), and TransformRectBy, which gives the box an OBJ takes under such a
// transform. Cell coordinates run from -256 to 255 in x and -128 to 127 in y around the
// cell origin, which lies at (256, 128) on the 512 x 256 canvas of every cell.
#pragma once
#include <windows.h>

enum : WORD {
    DrawRotate = 0x0001,     // the angle applies
    DrawScale = 0x0002,      // the scale factors apply (mirroring needs no flag)
    DrawPivot = 0x0004,      // rotate and scale about (-pivot x, -pivot y)
    DrawTranslate = 0x0008,  // add the translation afterwards
};

enum {
    CanvasWidth = 512,
    CanvasHeight = 256,
    CanvasOriginX = 256,
    CanvasOriginY = 128,
};

struct DrawTransform {
    int angle = 0;        // degrees
    int value = 0;        // kept for the caller, not used by the geometry
    double scaleX = 1.0;  // 1.0 unchanged; negative mirrors
    double scaleY = 1.0;
    int pivotX = 0;
    int pivotY = 0;
    int translateX = 0;
    int translateY = 0;
    WORD flags = 0;  // 0: the transform is off
    int extra = 0;   // kept for the caller, not used by the geometry

    // Angle 0, scales 1.0, pivot and translation 0, flags 0; value and extra are kept.
    void Clear();
    // True when the flag word is not 0.
    bool IsOn() const { return flags != 0; }
};

// The rectangle (right and bottom exclusive) under the transform: only its position
// follows rotation, scale and mirroring, its size never changes. Returned unchanged when
// the flag word is 0.
RECT TransformRectBy(const RECT& rect, const DrawTransform& transform);
