// CadSplitterWnd.cpp - live column dragging of the editor splitters.
#include "framework/CadSplitterWnd.h"

#include "platform/Frame.h"

#include <algorithm>

// Resizes a column while its bar is dragged. OnTrackMove and an accepted StopTracking both go
// through ApplyColumnDrag, which stores the width, then lays out the frame and the splitter.
// GetTrackingColumnWidth answers only while those layouts run.
IMPLEMENT_DYNCREATE(CCadSplitterWnd, CSplitterWnd)

CCadSplitterWnd::CCadSplitterWnd() = default;

CCadSplitterWnd::~CCadSplitterWnd() = default;

BOOL CCadSplitterWnd::GetTrackingColumnWidth(int col, int& cx) const
{
    if (m_nTrackedColumn < 0 || col != m_nTrackedColumn)
        return FALSE;
    cx = m_nTrackedWidth;
    return TRUE;
}

// With the column's left edge at 40, pointer 100 gives width 60; pointer 25 gives -15, held at 0.
void CCadSplitterWnd::TrackColumnSize(int x, int col)
{
    if (col < 0 || col >= m_nCols)
        return;
    // The pane's new width: the point in the pane's client coordinates; never collapsed.
    m_colInfo[col].nIdealSize = std::max(x - ColumnLeft(col), 0);
}

void CCadSplitterWnd::ApplyColumnDrag(int x, int col)
{
    TrackColumnSize(x, col);
    m_nTrackedColumn = col;
    m_nTrackedWidth = m_colInfo[col].nIdealSize;
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    RecalcLayout();
    // Unmarked after both layouts, so that a layout without a drag gets FALSE.
    m_nTrackedColumn = -1;
    UpdateWindow();
}

void CCadSplitterWnd::OnTrackMove(CPoint pt)
{
    if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
        ApplyColumnDrag(pt.x, m_htTrack - vSplitterBar1);
        return;
    }
    CSplitterWnd::OnTrackMove(pt);
}

void CCadSplitterWnd::StopTracking(BOOL bAccept)
{
    if (m_bTracking && m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (bAccept)
            ApplyColumnDrag(m_ptTrack.x, m_htTrack - vSplitterBar1);
        return;
    }
    CSplitterWnd::StopTracking(bAccept);
}
