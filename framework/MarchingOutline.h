// IMarchingOutline: an editor view that draws a selection outline which marches. The main
// frame's outline timer steps the active editor view through this interface, so the frame
// needs to know no view class. The timer runs only while that view has an outline to march.
#pragma once

class IMarchingOutline
{
public:
    virtual ~IMarchingOutline() = default;
    // Steps the outline's phase by one and has the view repaint it.
    virtual void StepOutlinePhase() = 0;
    // Whether the view shows an outline that marches now (a floating selection, or a band
    // being drawn): the frame runs its outline timer only while the active view has one.
    virtual bool HasMarchingOutline() const = 0;
};
