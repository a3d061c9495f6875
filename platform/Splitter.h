// CSplitterWnd: a static splitter, a grid of panes (usually views) fixed at creation,
// separated by bars the user drags to resize the rows and columns. Each row and column has
// an ideal size (the size it gets; the last row and column take what is left) and a
// minimum (a row or column dragged below it collapses to 0). A bar is dragged with the
// left button: while it moves a tracker line is drawn (TrackColumnSize and TrackRowSize
// give the new size on release); a derived splitter may resize live instead
// (OnTrackMove). Pane ids are AFX_IDW_PANE_FIRST + row * 16 + column; the splitter itself
// takes the id the frame gives its client (AFX_IDW_PANE_FIRST), so the frame's layout fills
// its client area with it.
#pragma once

#include "platform/Platform.h"
#include "platform/Wnd.h"

#include <windows.h>

#include <vector>

class CView;

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    // Hit codes of HitTest: nothing, a vertical bar between columns (+ column index), a
    // horizontal bar between rows (+ row index), the crossing of both (+ row * 15 + column).
    enum HitTestValue {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,
        splitterIntersection225 = 525
    };

    CSplitterWnd();
    ~CSplitterWnd() override;

    // Creates a static splitter of nRows x nCols panes (1..16 each) in pParentWnd with child
    // id nID. FALSE on failure or bad counts. The panes are made afterwards with CreateView.
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // Creates the pane at row, col as a view of pViewClass with the initial size sizeInit
    // (its column's and row's ideal sizes), with pContext passed to the view. FALSE on
    // failure (bad position, class not a window, creation failed).
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    // The pane at row, col, or nullptr.
    CWnd* GetPane(int row, int col) const;
    // The child id of the pane at row, col.
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // Whether pWnd is a pane of this splitter; its row and column when it is.
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;
    // Ideal and minimum size of a column or row (out of range: nothing / zeros).
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    // Lays the panes and bars out in the client area.
    virtual void RecalcLayout();

    // The frame's active pane (a view of this splitter), or nullptr; its row and column.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) const;
    // Makes the pane at row, col (or pWnd) the frame's active view and focuses it.
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    // Activates the next pane (bPrev: the previous one), row by row, wrapping around.
    virtual void ActivateNext(BOOL bPrev = FALSE);

    // What lies at pt (client coordinates): one of HitTestValue.
    virtual int HitTest(CPoint pt) const;
    // Whether a bar is being dragged, and which (a HitTestValue).
    BOOL IsTracking() const { return m_bTracking; }
    int GetTrackingHit() const { return m_htTrack; }

    // Metrics (pixels): the width of a bar, the gap it leaves between panes, and the border
    // kept around the panes.
    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxSplitterGap = 7, m_cySplitterGap = 7;
    int m_cxBorder = 0, m_cyBorder = 0;

protected:
    struct CRowColInfo {
        int nMinSize = 0;    // below it the row or column collapses
        int nIdealSize = 0;  // the size it is given
        int nCurSize = 0;    // the size of the last layout
    };

    // Begins dragging the bar ht (mouse captured).
    virtual void StartTracking(int ht);
    // The pointer moved to pt (client coordinates) while a bar is dragged: the base moves
    // the tracker line there.
    virtual void OnTrackMove(CPoint pt);
    // Ends dragging; with bAccept the rows and columns take the new sizes (TrackColumnSize,
    // TrackRowSize at the last point) and the panes are laid out again.
    virtual void StopTracking(BOOL bAccept);
    // Sets the ideal size of column col for a bar dropped at x (client coordinates of the
    // splitter): the distance from the column's left edge; below the minimum it collapses.
    virtual void TrackColumnSize(int x, int col);
    // The same for row row at y.
    virtual void TrackRowSize(int y, int row);
    // The left edge of column col and the top edge of row row in client coordinates.
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    // The rectangle of the bar ht in client coordinates (empty for other codes).
    CRect BarRect(int ht) const;
    // Draws (XOR) the tracker line at m_rectTracker.
    void InvertTracker(const CRect& rect);
    // Paints the bars.
    virtual void OnDrawSplitter(CDC* pDC, const CRect& rect);

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCaptureChanged(CWnd* pWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<CRowColInfo> m_colInfo;
    BOOL m_bTracking = FALSE;
    BOOL m_bTrackerShown = FALSE;
    int m_htTrack = noHit;
    CPoint m_ptTrack;     // the last point while dragging
    CRect m_rectTracker;  // the tracker line shown
    HCURSOR m_hcurColumn = nullptr;
    HCURSOR m_hcurRow = nullptr;
};
