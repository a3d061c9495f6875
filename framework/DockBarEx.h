// CDockBarEx: the main frame's dock bar that lays its docked bars out in rows (top and
// bottom edges) or columns (left and right edges) filling the whole edge, scales the
// docking windows when the main window is resized, and puts 5-pixel splitters between
// neighbouring bars and on the side that faces the client area. Dragging a splitter with
// the mouse resizes the bars beside it; DockSplitter is the record of one splitter.
#pragma once

#include "platform/Platform.h"
#include "platform/DockBar.h"

#include <map>
#include <vector>
#include <windows.h>

class CControlBarEx;
class CDockBarEx;
class CDockFrameSite;

// One splitter of a dock bar, rebuilt at each layout.
struct DockSplitter {
    // kindHorz lies between rows (dragged up and down), kindVert between the bars of a row
    // (dragged left and right).
    enum { kindHorz = 0, kindVert = 1 };
    // Thickness of every splitter in pixels.
    static constexpr int thickness = 5;
    // Distance kept from the bar's start and from the next bar's end during a drag.
    static constexpr int minFromStart = 20;
    static constexpr int minBeforeNextEnd = 25;

    int kind = kindHorz;
    CRect rect;                      // where it lies (dock-bar client coordinates)
    CRect rectTrack;                 // moved during a drag; equal to rect at the start
    CControlBar* bar = nullptr;      // the bar left of or above it, or the bar of its row/column
    int dragMin = -1, dragMax = -1;  // limits of rectTrack's moving edge (-1: none)

    // Places the tracking rectangle at point's x (kindVert) or y (kindHorz), thickness wide,
    // raised to dragMin and then lowered to dragMax when they are set.
    void MoveTo(CPoint point);
    // Sets dragMin/dragMax for a drag inside dock bar nDockBarID (AFX_IDW_DOCKBAR_*):
    // barRect is the bar's rectangle, nextBar the next visible bar of the row or column
    // (nullptr for none) with nextRect its rectangle, farEdge where the free room ends when
    // there is no next bar (the main window's client right for rows, the dock bar's client
    // bottom for columns); all in dock-bar client coordinates.
    void SetDragLimits(UINT nDockBarID, const CRect& barRect, const CControlBar* nextBar,
                       const CRect& nextRect, LONG farEdge);
    // The position of the moving edge: rect's left (kindVert) or top (kindHorz) and the same of rectTrack.
    LONG Position() const;
    LONG TrackPosition() const;
};

class CDockBarEx : public CDockBar
{
    DECLARE_DYNCREATE(CDockBarEx)
public:
    // Smallest length of a bar in a row or column.
    static constexpr int minBarLength = 20;

    CDockBarEx();
    ~CDockBarEx() override;

    // Clears the splitters and lays the bars out: rows for the top and bottom dock bars,
    // columns for the left and right ones; any other id answers (0, 0).
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Lays the rows out across the width of m_rectLayout and answers the dock bar's size.
    CSize CalcRowLayoutHorz(UINT nDockBarID, BOOL bStretch);
    // Lays the columns out along the height of m_rectLayout and answers the dock bar's size.
    CSize CalcRowLayoutVert(UINT nDockBarID, BOOL bStretch);

    // The splitters of the last layout.
    const std::vector<DockSplitter>& GetSplitters() const { return m_splitters; }
    // The index of the splitter under point (client coordinates), or -1.
    int SplitterAt(CPoint point) const;
    // TRUE while a splitter is dragged; the dragged splitter's record (valid only then).
    BOOL IsDraggingSplitter() const { return m_bDragging; }
    const DockSplitter& GetDraggedSplitter() const { return m_dragged; }
    // Ends a splitter drag: erases the tracker, resizes the bars by the splitter's movement,
    // releases the capture, lays the main frame out, stores the docked sizes and repaints.
    // Nothing when no drag runs.
    void EndSplitterDrag();

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

    // One row (column) of m_arrBars: the entries [first, end) between two separators.
    struct DockRow {
        int first = 0, end = 0;
        int firstVisible = -1, lastVisible = -1;  // the visible bars' range
        BOOL hasSplitters = FALSE;                // it holds docking windows
    };
    // What every row of one layout shares.
    struct RowPlacement {
        BOOL horz = TRUE;         // rows (TRUE) or columns
        BOOL sizing = FALSE;      // the main window is being resized: the windows scale
        LONG length = 0;          // the length every row (column) fills
        BOOL edgeBefore = FALSE;  // the edge splitter lies before the first row
        BOOL edgeAfter = FALSE;   // ... or after the last one
        LONG across = 0;          // where the next row starts across the dock bar
    };

    // The rows (horz) or columns of CalcRowLayoutHorz / CalcRowLayoutVert.
    CSize CalcRowLayout(UINT nDockBarID, BOOL bStretch, BOOL horz);
    // Finds the row's first and last visible bar; FALSE when none is visible.
    BOOL FindVisibleBars(DockRow& row) const;
    // Gives every docking window of the row the thickness of its thickest visible one and
    // clears its stretch; FALSE (nothing changed) when the row shows no docking window.
    BOOL ShareRowThickness(const DockRow& row, BOOL horz);
    // The factor that makes the row's docking windows fill what the other bars leave of the
    // length; overfull becomes TRUE when the row as it is does not fit.
    double RowScale(const DockRow& row, const RowPlacement& place, BOOL& overfull) const;
    // A docking window's length barLength scaled by scale, remembering the uncut length.
    LONG ScaleBarLength(CControlBarEx* barEx, LONG barLength, double scale);
    // Places the row's bars and its splitters at place.across, moves place.across past the
    // row and answers where the row ends along the dock bar. In a row of tool bars only, a
    // bar that would run past the dock bar's length starts a new line of the row.
    LONG PlaceRow(const DockRow& row, RowPlacement& place);
    // Records a splitter of kind at rect beside (or of) bar.
    void AddSplitter(int kind, const CRect& rect, CControlBar* bar);
    // Drops the uncut lengths of bars that are no longer docked here.
    void ForgetDepartedBars();
    // The length a scaled docking window really had, when length (its docked length) is
    // still that length cut to an integer; else length. Scaling from the cut lengths would
    // lose up to a pixel per bar at every step of a resize with the mouse.
    double ExactLength(const CControlBar* pBar, LONG length) const;
    // The main frame as the docking family's site when it is the docking main frame, else nullptr.
    CDockFrameSite* Site() const;
    // The first and one past the last index of the row or column of m_arrBars holding pBar
    // (the entries between the separators); FALSE when pBar is not here.
    BOOL FindRow(const CControlBar* pBar, int& first, int& end) const;
    // The next visible bar after pBar in its row or column, or nullptr.
    CControlBar* NextVisibleBar(const CControlBar* pBar) const;
    // Inverts the tracker (the dragged splitter's tracking rectangle) on the main frame.
    void InvertTracker();
    // Sets the cursor for a point in client coordinates.
    void SetCursorFor(CPoint point);
    // Changes the docked sizes of the bars beside splitter by its movement d.
    void ApplySplitterMove(const DockSplitter& splitter, int d);

    HCURSOR m_hcurVertSplit = nullptr;  // over vertical splitters (dragged left and right)
    HCURSOR m_hcurHorzSplit = nullptr;  // over horizontal splitters (dragged up and down)
    HCURSOR m_hcurArrow = nullptr;
    CPoint m_ptLast{0, 0};  // last mouse position (client coordinates)
    BOOL m_bDragging = FALSE;
    DockSplitter m_dragged;  // a copy: the list is rebuilt by any layout
    BOOL m_bEnding = FALSE;  // EndSplitterDrag runs (the capture's release comes back)
    std::vector<DockSplitter> m_splitters;
    // The uncut lengths of the docking windows the last scaling gave (see ExactLength).
    std::map<const CControlBar*, double> m_exactLengths;
};
