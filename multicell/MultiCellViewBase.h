// CMultiCellViewBase: the canvas base of the multi-cell views. It shows one multi-cell of a
// multi-cell document on the 512 x 256-dot canvas (multi-cell origin at dot (256, 128)) at a
// magnification of 1 to 16: each placement draws the cell its cell animation shows at one of
// two playback times, through the frame's transform and the multi-cell's group transform.
// Over the cells come the grid, guides, dot grid, centre lines and image frame of the cell
// grid options, the cell frames, an origin marker per placement, a dotted tracker around
// every selected placement and the rubber band. Every paint is composed in one off-screen
// bitmap and copied in one piece. It owns zoom, the keys F, R, Z and X, swallows input while
// the document's reference chain is incomplete, and hooks up the properties pane and the
// colour palette window on activation. The edit view and the animation canvas derive from it.
#pragma once

#include "MultiCellData.h"

#include "cell/CanvasPaintSurface.h"
#include "cell/CellCanvasOptions.h"
#include "framework/CadScrollView.h"
#include "graphics/DrawTransform.h"

#include <array>
#include <memory>
#include <vector>

class CBitmap;
class CMoveTracker;
class CMultiCellDoc;
class CObjDoc;

// Placements being moved or pasted over the edit view, drawn shifted by (dx, dy) dots.
struct FloatingPlacements {
    int dx = 0;
    int dy = 0;
    std::vector<CellPlacement> records;
};

// What ComposeMultiCell draws beside the placements.
struct ComposeOptions {
    bool selectionMarks = true;  // trackers and rubber band
    bool guides = true;          // grid, centre lines, image frame, cell frames, markers
    bool floating = true;        // the floating set
    bool selectedOnly = false;   // only the selected placements
};

class CMultiCellViewBase : public CCadScrollView
{
    DECLARE_DYNAMIC(CMultiCellViewBase)
public:
    enum { CanvasDotsX = 512, CanvasDotsY = 256, MinZoom = 1, MaxZoom = 16, MaxTrackers = 256 };
    enum { MarkerHalf = 4, TrackerMargin = 8 };
    // A selected placement is ringed by two pairs of white and black rings: the cell frames
    // and grid lines beside it are one pixel wide, the selection four.
    enum { SelectionRingPairs = 2 };
    enum : LONG { NoPlainShift = 0x7FFFFFFF };
    static const COLORREF OutsideGrey;  // 0x7F7F7F

    // Magnification from the program's initial canvas magnification, grid shown, marks and
    // markers shown, initial update pending, no trackers, no floating set, both times 0.
    CMultiCellViewBase();
    // Frees the floating set and every tracker.
    ~CMultiCellViewBase() override;

    // The view's document as a multi-cell document, or nullptr.
    CMultiCellDoc* GetMultiCellDocument() const;
    // The linked cell document of the view's document, or nullptr.
    CObjDoc* GetLinkedCellDocument() const;
    // Whether the document's reference chain is complete (TRUE without a document).
    BOOL IsDocumentReady() const;

    // --- the canvas's own operations ---------------------------------------------------------
    // Index of the multi-cell shown; 0 here.
    virtual int GetCurrentMultiCell();
    // Shift of the whole multi-cell in dots; (0, 0) here.
    virtual POINT GetViewOffset();
    // Transform of the multi-cell as a whole; the identity here.
    virtual DrawTransform GetGroupTransform();
    // Composes the canvas into a new bitmap of the client rectangle's size attached to
    // bitmap (scroll sx, sy, magnification m). FALSE when no bitmap could be made.
    virtual BOOL ComposeMultiCell(CDC* pTarget, CDC* pMemory, CBitmap* bitmap, const RECT& client, int sx,
                                  int sy, int m, const ComposeOptions& options);
    // Draws the cell placement p shows, shifted by (dx, dy) dots.
    virtual void DrawPlacement(CDC* pDC, CObjDoc* cells, const CellPlacement& p, const DrawTransform& group,
                               int ox, int oy, int m, int sx, int sy, int dx, int dy);
    // Draws the frame of that cell (nothing for a selected, not floating placement while the
    // selection marks are shown).
    virtual void DrawPlacementFrame(CDC* pDC, CObjDoc* cells, const CellPlacement& p,
                                    const DrawTransform& group, int ox, int oy, int m, int sx, int sy, int dx,
                                    int dy, bool floating);
    // The group transform of placement p, stored as cell's second transform (a cell index
    // outside the document's cells only skips the storing).
    virtual DrawTransform ApplyGroupTransform(CObjDoc* cells, int cell, const CellPlacement& p,
                                              const DrawTransform& group, int ox, int oy);
    // The cell transform for frame translation (ax, ay), stored as cell's first transform.
    virtual DrawTransform ApplyCellTransform(CObjDoc* cells, int cell, const DrawTransform& frame, int ax,
                                             int ay);
    // Grid, guides and dot grid; centre lines; image frame. x0, y0: first visible dot column
    // and row; cols, rows: the limits; px, py: pixel offsets (-(sx mod m), -(sy mod m)).
    virtual void DrawGrid(CDC* pDC, int x0, int y0, int cols, int rows, int px, int py);
    virtual void DrawCenterLines(CDC* pDC, int x0, int y0, int cols, int rows, int px, int py);
    virtual void DrawImageFrame(CDC* pDC, int x0, int y0, int cols, int rows, int px, int py);
    // Zoom to n about centre (canvas dots), or about the selection's or the client's centre;
    // n outside 1..16 or unchanged does nothing.
    virtual void SetMagnification(int n, const POINT* centre);
    // The magnification commands zoom about the selection's or the client's centre.
    void ZoomCanvasTo(int n) override { SetMagnification(n, nullptr); }
    // Cursor of the first selection tracker under the client point: its hit code, else -1.
    virtual int SetTrackerCursor(CWnd* pWnd, UINT nHitTest, CPoint point);
    // Canvas pixels (current magnification, scroll 0) around the selected placements of the
    // current multi-cell; all zero when none.
    virtual RECT GetSelectionBounds();

    // --- framework -----------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Swallows key presses and mouse moves and buttons while the document is not ready.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetCanvasWidth() const override { return CanvasDotsX; }
    int GetCanvasHeight() const override { return CanvasDotsY; }
    // Text mapping; total 512m x 256m, page 64m, line 8m.
    void SetDefaultScrollSizes() override;

    // --- shared with the tests -------------------------------------------------------------------
    // The origin marker centred on pixel (px, py): a red cross with a black border.
    static void DrawOriginMarker(HDC dc, int px, int py);
    // The client pixels of the rubber band corners (canvas dots, any order).
    static RECT RubberBandPixels(const RECT& band, int m, int sx, int sy);
    // The tracker slots in use (a tracker per selected placement drawn at the last paint).
    int GetTrackerCount() const;
    const CMoveTracker* GetTracker(int slot) const;
    // The floating set (the view owns it); nullptr removes it.
    void SetFloatingSet(std::unique_ptr<FloatingPlacements> set) { m_floating = std::move(set); }
    FloatingPlacements* GetFloatingSet() const { return m_floating.get(); }
    // Client pixels the floating set covers now (cells, frames and markers); empty without one.
    RECT GetFloatingSetPixels();
    // Repaints at once what the floating set covered before a move and what it covers now.
    void RepaintFloatingSet(const RECT& before);
    // The grid options the canvas draws with; the program's here.
    virtual CellCanvasOptions GetCanvasOptions() const;

    // --- fields --------------------------------------------------------------------------------------
    int m_mouseState = 0;              // 1 while a hand drag of the view runs
    BOOL m_rubberBandActive = FALSE;   // a rubber band is dragged
    RECT m_rubberBand = {0, 0, 0, 0};  // corners (x1, y1, x2, y2) in canvas dots, any order
    int m_editFlag = 0;                // a drag started in the edit view runs
    BOOL m_selectionMarksShown = TRUE;
    BOOL m_originMarkersShown = TRUE;
    BOOL m_initialUpdatePending = TRUE;
    int m_runningTime = 0;  // ticks; placements whose Reset is 0
    int m_frameTime = 0;    // ticks; placements whose Reset is 1

protected:
    // The backdrop colour and whether the palette of the chain is open (else nothing of the
    // multi-cell is drawn).
    bool GetBackdrop(CObjDoc* cells, COLORREF& colour);
    // The playback time placement p follows.
    int PlacementTime(const CellPlacement& p) const { return p.Reset == 1 ? m_frameTime : m_runningTime; }
    // The cell placement p shows at its time and the frame translation; -1 when none.
    int PlacementCell(CObjDoc* cells, const CellPlacement& p, POINT& translation) const;
    // Forms both transforms of p's cell; FALSE when p shows no cell. With plainShift, also
    // the shift in dots by which the cell's plain picture stands for its transformed one
    // when the transforms only move it, else NoPlainShift in both coordinates.
    bool PreparePlacement(CObjDoc* cells, const CellPlacement& p, const DrawTransform& group, int ox, int oy,
                          int& cell, bool& transformed, POINT* plainShift = nullptr);
    // The composition of ComposeMultiCell into a bitmap of width x height pixels selected into
    // pMemory (its pixels at bits, 32-bit top-down); only what lies in clip (client pixels)
    // needs to come out right, what lies outside is left to the drawing calls' clipping.
    void ComposeInto(CDC* pMemory, DWORD* bits, int width, int height, const RECT& clip, int sx, int sy,
                     int m, const ComposeOptions& options);
    // Stores tracker k's rectangle (slot made on demand) and draws it dotted.
    void DrawSelectionTrackers(CDC* pDC, CObjDoc* cells, int index, const DrawTransform& group, int ox,
                               int oy, int m, int sx, int sy);
    // A rectangle of the bitmap being composed filled with colour, right and bottom exclusive.
    void FillPixels(const RECT& rect, COLORREF colour);
    // The origin marker written into the pixels of the bitmap being composed.
    void DrawMarkerPixels(int px, int py);
    // The properties pane leaves this view's document when this view owns it.
    void ReleasePropertiesPane();
    // The status read-out of the pointer over the current multi-cell: the position of the
    // placement under it ((0, 0) on none), or with positionShown false no position at all.
    void ShowPointerStatus(CPoint point, bool positionShown);

    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    std::array<std::unique_ptr<CMoveTracker>, MaxTrackers> m_trackers;
    std::unique_ptr<FloatingPlacements> m_floating;
    // The bitmap being composed (32-bit top-down pixels) for the overlay lines.
    HDC m_paintDC = nullptr;
    DWORD* m_paintBits = nullptr;
    int m_paintWidth = 0;
    int m_paintHeight = 0;
    RECT m_paintClip = {0, 0, 0, 0};
    // The picture a repaint is composed in, kept for the next one.
    CanvasPaintSurface m_surface;
};
