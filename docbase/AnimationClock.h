// AnimationClock.h - what the animation windows tell the program's 16 ms animation clock:
// which animation view is active (the one played when only the active window plays) and
// that a view's tick side is going away.
// Each does nothing here (no clock runs); the shell answers them.
#pragma once

#include <windows.h>

class CView;
class CAnimationTickTarget;

class IAnimationClock
{
public:
    virtual ~IAnimationClock() = default;
    // Remembers view as the active animation view when active; when not active, forgets it
    // only if it is the one remembered.
    virtual void SetActiveAnimationView(CView* view, BOOL active) { (void)view, (void)active; }
    // Forgets target wherever the clock remembers it (an animation view going away).
    virtual void ForgetAnimationTarget(CAnimationTickTarget* target) { (void)target; }
};
