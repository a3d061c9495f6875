// CChrDrawTools: the drawing tools of the character editor as a character view uses them.
// The view turns mouse phases into calls with the point in dots; the tools run the
// document's primitives per tool and phase (pen, line, box, circle, paint, colour palette),
// apply the Shift and Ctrl modifiers, keep the rubber band that previews a shape, draw it
// and say which part of the view it covers, and decide when a right click is the
// eyedropper. Each finished stroke is one undo step.
#pragma once
#include "res/ToolIds.h"

#include <windows.h>

class CChrDoc;

// What the tools ask of the view that shows the document.
class IChrToolView
{
public:
    virtual ~IChrToolView() = default;
    // Invalidates, without erasing, the view's area of the dot rectangle band (inclusive,
    // corners in any order) widened to whole characters and 5 pixels.
    virtual void InvalidateCharacters(const RECT& band) = 0;
    // The button counts as released: the view ends its mouse capture.
    virtual void EndCapture() = 0;
};

class CChrDrawTools
{
public:
    // Mouse phases.
    enum { PhasePress = 1, PhaseMove = 2, PhaseRelease = 3 };

    // Tools for view; no document and no band yet.
    explicit CChrDrawTools(IChrToolView& view);

    // The document drawn on (not owned; nullptr: none, every call does nothing).
    void SetDocument(CChrDoc* doc) { m_doc = doc; }
    CChrDoc* GetDocument() const { return m_doc; }

    // Runs the handler of tool for a phase at the point in dots; Shift constrains moves and
    // releases of the line, box and circle tools (ConstrainPoint), Ctrl draws circles from
    // their centre. False for a tool that is not a drawing tool or without a document.
    bool HandleTool(int tool, int phase, POINT point, bool shift, bool ctrl);

    // The handlers of each tool.
    void OnPenTool(int phase, POINT point, bool shift);
    void OnLineTool(int phase, POINT point);
    void OnBoxTool(int phase, POINT point, bool filled);
    void OnCircleTool(int phase, POINT point, bool filled, bool ctrl);
    void OnPaintTool(int phase, POINT point);
    void OnColorPaletteTool(int phase, POINT point);

    // The Shift constraint of a move or release of tool relative to the press point: lines
    // snap to horizontal or vertical, else to 45 degrees; boxes become squares and ellipses
    // circles, the smaller extent deciding. Other tools: the point unchanged.
    static POINT ConstrainPoint(int tool, POINT press, POINT point);

    // True while a rubber band exists (from a press to the release).
    bool HasBand() const { return m_hasBand; }
    // The band in dots: start (the press) and end.
    POINT GetBandStart() const { return m_bandStart; }
    POINT GetBandEnd() const { return m_bandEnd; }
    // The tool that made the band and whether Ctrl was held at the last call.
    int GetBandTool() const { return m_bandTool; }
    bool IsCtrlHeld() const { return m_ctrl; }

    // Draws the band of the current tool inverted into dc at magnification zoom and scroll
    // position scroll (client pixels); nothing without a band.
    void DrawRubberBand(HDC dc, int zoom, POINT scroll) const;
    // The shape DrawRubberBand draws: for the line tool the two end points (left, top) and
    // (right, bottom); for the others the bounding rectangle in client pixels.
    static RECT RubberBandShape(int tool, POINT start, POINT end, bool ctrl, int zoom, POINT scroll);
    // The client area InvalidateCharacters invalidates for a band at zoom and scroll.
    static RECT CharactersArea(const RECT& band, int zoom, POINT scroll);

    // True when a right press with tool picks a colour: a drawing tool (pen to colour
    // palette) and exactly one of "the eyedropper option is on" and "Shift is held".
    static bool IsEyedropperClick(int tool, bool eyedropperOption, bool shift);

private:
    void StartBand(int tool, POINT point);
    void MoveBand(POINT point);
    void EndBand();
    RECT BandRect(bool mirrored) const;
    POINT ClampIntoImage(POINT point) const;

    IChrToolView& m_view;
    CChrDoc* m_doc = nullptr;
    bool m_hasBand = false;
    int m_bandTool = 0;
    POINT m_bandStart{-1, -1};
    POINT m_bandEnd{-1, -1};
    bool m_ctrl = false;
};
