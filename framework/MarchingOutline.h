// IMarchingOutline: an editor view that draws a selection outline which marches. The main
// frame's outline timer steps the active editor view through this interface, so the frame
// needs to know no view class.
#pragma once

class IMarchingOutline
{
public:
    virtual ~IMarchingOutline() = default;
    // Steps the outline's phase by one and has the view repaint it.
    virtual void StepOutlinePhase() = 0;
};
