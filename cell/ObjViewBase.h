// CObjViewBase: the scroll view base of the cell canvases. It shows one cell of a cell
// document on the fixed 512 x 256-dot canvas (cell origin at dot (256, 128)) at a
// magnification of 1 to 16, painting everything through one off-screen bitmap the size of
// the clip box: grey surround, backdrop colour, the cell (through its draw transform), an
// optional floating object set, grid / guide / dot lines, centre cross, image frame, OBJ
// outlines, selection trackers and a range rectangle. It zooms around a point, invalidates
// canvas rectangles, and swallows input while the document's links are not ready.
// The editing canvas and the animation canvas derive from it.
#pragma once

#include "CanvasPaintSurface.h"
#include "CanvasOverlay.h"
#include "CellCanvasOptions.h"

#include "framework/CadScrollView.h"
#include "graphics/DrawTransform.h"

#include <memory>

class CObjDoc;
class CObjSet;

class CObjViewBase : public CCadScrollView
{
    DECLARE_DYNAMIC(CObjViewBase)
public:
    enum { CanvasDotsX = 512, CanvasDotsY = 256, MinZoom = 1, MaxZoom = 16 };

    // Magnification 1, grid on, draw-selection on, initial update pending.
    CObjViewBase();
    // Deletes the floating object set.
    ~CObjViewBase() override;

    // The view's document as a cell document, or nullptr.
    CObjDoc* GetObjDocument() const;

    // Swallows key presses and mouse moves and buttons while the document's links are not
    // ready; everything else goes to the base.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The base's initial update, then the initial update is no longer pending.
    void OnInitialUpdate() override;
    // Paints the canvas under the clip box (see the file comment).
    void OnDraw(CDC* pDC) override;
    int GetCanvasWidth() const override { return CanvasDotsX; }
    int GetCanvasHeight() const override { return CanvasDotsY; }
    // Text mapping; total 512m x 256m, page 64m, line 8m (m = magnification).
    void SetDefaultScrollSizes() override;

    // The overlay painters. The canvas area c0, r0 (first column and row, canvas dots) to c1,
    // r1 (exclusive) is drawn with canvas dot (c0, r0) at device position (x0, y0).
    virtual void DrawGrid(CDC* pDC, int c0, int r0, int c1, int r1, int x0, int y0);
    virtual void DrawCenterLine(CDC* pDC, int c0, int r0, int c1, int r1, int x0, int y0);
    virtual void DrawImageFrame(CDC* pDC, int c0, int r0, int c1, int r1, int x0, int y0);
    // Zooms to magnification n (ignored outside 1..16 or when unchanged) about centre
    // (canvas dots), or without one about the selection's centre or the centre of the part
    // of the canvas in view; the shown cell, when it was in view, stays in view.
    virtual void SetZoom(int n, const POINT* centre);
    // The cell shown; 0 here, -1 for none.
    virtual int GetCurrentCell();
    // Where the shown cell is drawn shifted to, in dots; (0, 0) here.
    virtual void GetDrawOffset(POINT& offset);
    // The transform the shown cell is drawn with; the identity here.
    virtual void GetDrawTransform(DrawTransform& transform);
    // Gives set the transform and shift the shown cell is drawn with; true when the cell is
    // drawn through them.
    bool ApplyShownTransform(CObjSet& set);
    // Invalidates (with erase) the client area covering the canvas rectangle (xa, ya) -
    // (xb, yb), corners in any order, with a margin for trackers.
    virtual void InvalidateCanvasRect(int xa, int ya, int xb, int yb);
    // The drawing options; the program's settings here.
    virtual CellCanvasOptions GetCanvasOptions() const;

    // The floating object set (objects being moved or pasted); the view owns it. nullptr
    // removes it. Its canvas area is read shifted by d = position - origin: its dot p shows
    // at p - d, and its trackers likewise.
    void SetFloatingSet(std::unique_ptr<CObjSet> set);
    CObjSet* GetFloatingSet() const { return m_floating.get(); }

    // --- geometry shared with the tests -------------------------------------------------------
    // What a clip box (logical pixels, left and top already widened) of the canvas covers at
    // magnification m: canvas columns c0..c1 and rows r0..r1 (exclusive) and the destination
    // rectangle of that area in a bitmap whose origin is the clip box's top-left.
    struct CanvasArea {
        int c0, r0, c1, r1;
        RECT dst;
    };
    static CanvasArea ComputeCanvasArea(const RECT& clip, int m);
    // The client rectangle InvalidateCanvasRect invalidates at magnification m and scroll
    // (sx, sy).
    static RECT CanvasRectToClient(int xa, int ya, int xb, int yb, int m, int sx, int sy);
    // The scroll position after a zoom to n about centre (canvas dots) in a client area of
    // clientWidth x clientHeight, kept so the canvas end meets the window edge.
    static POINT ZoomScrollPosition(int n, POINT centre, int clientWidth, int clientHeight);

    int m_rangeShown = 0;               // the range rectangle is drawn
    RECT m_range = {0, 0, 0, 0};        // canvas dots, inclusive corners in any order
    int m_dragDrop = 0;                 // an OLE drop runs over the view
    POINT m_floatingPosition = {0, 0};  // canvas dots
    POINT m_floatingOrigin = {0, 0};    // canvas dots
    int m_drawSelection = 1;            // selection trackers drawn
    int m_initialUpdatePending = 1;     // cleared by OnInitialUpdate

    // The cell dot under a client point (the canvas dot, rounded down, less the origin).
    POINT ClientToCell(CPoint point) const;

protected:
    // Whether the document's links are ready (input is taken only then); TRUE without one.
    virtual BOOL IsInputAllowed();
    // The status texts of the pointer at client point over the current cell: the document
    // finds the OBJ under it and, when that differs from what the status panes show,
    // stores it and shows the four texts in the main frame's status panes.
    void ShowPointerStatus(CPoint point);
    // Draws the selection marks of the current cell into the bitmap being composed, whose
    // top-left pixel is the logical point (left, top): the trackers at the magnification.
    virtual void DrawSelectionMarks(HDC memory, int cell, int left, int top);
    // The overlay painter of pDC (into the bitmap being painted when pDC is it).
    CCanvasOverlayPainter MakeOverlayPainter(CDC* pDC) const;

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The magnification commands zoom about no particular dot.
    void ZoomCanvasTo(int n) override { SetZoom(n, nullptr); }
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CObjSet> m_floating;
    // The off-screen picture the repaints are composed in, kept between them.
    CanvasPaintSurface m_surface;
    // The bitmap being painted (32-bit top-down pixels) while OnDraw runs.
    HDC m_paintDC = nullptr;
    DWORD* m_paintBits = nullptr;
    int m_paintWidth = 0;
    int m_paintHeight = 0;
};
