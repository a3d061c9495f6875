// CRectTracker: a rectangle in client pixels with an outline style and eight resize handles.
// It answers which handle (or the inside) a point hits, draws its outline, hatching and
// handles on a raw device context and sets the cursor for a hit. It holds no window and
// runs no tracking loop of its own: the view that owns it drives moves and resizes from its
// own mouse messages, so the tracker can be used and tested as plain data.
#pragma once
#include <windows.h>

class CRectTracker
{
public:
    // Style bits (combine them).
    enum StyleFlags {
        solidLine = 1,       // a solid one-pixel outline
        dottedLine = 2,      // a dotted one-pixel outline
        hatchedBorder = 4,   // a band outside the rectangle, hatched black on white
        resizeInside = 8,    // handles inside the rectangle
        resizeOutside = 16,  // handles outside the rectangle
        hatchInside = 32     // the inside hatched
    };
    // Hit codes of HitTest.
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8
    };

    // An empty rectangle with no style and handles of 6 pixels.
    CRectTracker() = default;
    // A tracker of the rectangle with the style.
    CRectTracker(const RECT& rect, UINT style) : m_rect(rect), m_nStyle(style) {}
    virtual ~CRectTracker() = default;
    CRectTracker(const CRectTracker&) = default;
    CRectTracker& operator=(const CRectTracker&) = default;

    // One bit per handle (bit n for handle n) that hit tests and drawing offer: all eight
    // with a resize style, none otherwise. A tracker that may only be moved answers 0.
    virtual UINT GetHandleMask() const;

    // The handle (0 to 7) or the inside (8) at a point, else -1. Only the handles of
    // GetHandleMask count; a handle wins over the inside. The rectangle is normalised first.
    int HitTest(POINT point) const;
    // The pixels of handle 0 to 7 around the normalised rectangle; false (rect emptied) for
    // another number.
    bool GetHandleRect(int handle, RECT* rect) const;
    // Draws the outline, the hatching and the handles the style asks for; nothing on a null
    // device context.
    void Draw(HDC dc) const;
    // Sets the sizing cursor of a handle or the move cursor of the inside; false (nothing
    // set) for hitNothing.
    bool SetCursor(int hit) const;
    // The rectangle with left <= right and top <= bottom.
    RECT GetNormalizedRect() const;

    RECT m_rect{0, 0, 0, 0};
    UINT m_nStyle = 0;
    int m_nHandleSize = 6;
};
