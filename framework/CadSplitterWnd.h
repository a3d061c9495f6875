// CadSplitterWnd.h - CCadSplitterWnd, the splitter of the cell and multi-cell frames. A column
// bar resizes its column live while it is dragged: every move sets the column's width to the
// pointer's distance from the column's left edge (a column dragged below its minimum keeps
// that width instead of collapsing) and lays the parent frame out at once with that column
// marked as the tracked one, so that the frame's layout code can ask for the dragged width.
// Row bars and crossings are dragged as in the platform's splitter.
#pragma once

#include "platform/Splitter.h"

class CCadSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNCREATE(CCadSplitterWnd)
public:
    CCadSplitterWnd();
    ~CCadSplitterWnd() override;

    // TRUE and the column's dragged width in cx only while column col is the tracked one
    // (during the frame layout a drag runs); FALSE and cx untouched otherwise.
    BOOL GetTrackingColumnWidth(int col, int& cx) const;
    // The column being laid out for a drag, -1 when none.
    int GetTrackedColumn() const { return m_nTrackedColumn; }

protected:
    void OnTrackMove(CPoint pt) override;
    void StopTracking(BOOL bAccept) override;
    void TrackColumnSize(int x, int col) override;
    // Sets the dragged column's width for pointer x and lays out the frame and the panes.
    void ApplyColumnDrag(int x, int col);

    int m_nTrackedColumn = -1;
    int m_nTrackedWidth = 0;
};
