// CMoveTracker: the tracker that marks each selected OBJ. It is a plain rectangle tracker
// without resize handles, so a selected OBJ can only be moved, never sized by its outline.
#pragma once
#include <memory>

#include "platform/RectTracker.h"

class CMoveTracker : public CRectTracker
{
public:
    // An empty rectangle with no style, like a plain tracker.
    CMoveTracker() = default;
    CMoveTracker(const RECT& rect, UINT style) : CRectTracker(rect, style) {}

    // No handles, whatever the style.
    UINT GetHandleMask() const override;
    // Draws the mark of a selected item: the tracker's own outline inside a solid band of
    // `pairs` pairs of a white and a black ring, so that a selection stands out from the thin
    // dotted outlines the canvases draw around every item, on dark and light pictures alike.
    // A tracker without a style draws nothing.
    void DrawMark(HDC dc, int pairs = 1) const;
};

// The tracker the object set makes for a selected OBJ (and for the whole cell): dotted.
std::unique_ptr<CMoveTracker> MakeObjTracker();
