// CSplitterWnd: pane layout, bars, hit test, activation and bar dragging.
#include "platform/Splitter.h"

#include "platform/Frame.h"
#include "platform/View.h"

#include <algorithm>

// Lays out a grid of child windows from an ideal size kept for each row and column, and lets the
// user change those sizes by dragging the bars between them. CreateStatic has to come first,
// because it sets the grid counts and makes the window that CreateView puts panes in. RecalcLayout
// turns ideal sizes into current sizes, and pane positions, bar rectangles and hit tests are all
// computed from the current sizes, so they match the screen only after a layout. A drag runs from
// OnLButtonDown through StartTracking and OnTrackMove to StopTracking, which on acceptance writes
// new ideal sizes and lays out again.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd()
{
    // These are shared system cursors, so they need no destroy call.
    m_hcurColumn = ::LoadCursor(nullptr, IDC_SIZEWE);
    m_hcurRow = ::LoadCursor(nullptr, IDC_SIZENS);
}

CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // The limit of 16 keeps child ids unique: they are row * 16 + column, so a column index of 16
    // would take the id of column 0 in the next row.
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    // The counts and arrays are filled before the window exists, so a size message that arrives
    // during creation finds arrays matching the counts.
    m_nRows = nRows;
    m_nCols = nCols;
    m_rowInfo.assign(nRows, CRowColInfo());
    m_colInfo.assign(nCols, CRowColInfo());
    LPCTSTR cls = RegisterWndClass(CS_DBLCLKS, nullptr, (HBRUSH)(COLOR_BTNFACE + 1));
    return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd,
                    nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr ||
        GetPane(row, col) != nullptr)
        return FALSE;
    // The size belongs to the whole column and row, so the last pane created in a column decides
    // its width: 100 followed by 150 leaves 150.
    m_colInfo[col].nIdealSize = sizeInit.cx;
    m_rowInfo[row].nIdealSize = sizeInit.cy;
    CObject* object = pViewClass->CreateObject();
    CWnd* pane = DYNAMIC_DOWNCAST(CWnd, object);
    if (pane == nullptr) {
        delete object;
        return FALSE;
    }
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                      IdFromRowCol(row, col), pContext)) {
        delete pane;
        return FALSE;
    }
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
    return TRUE;
}

// Panes are not stored in an array; they are looked up by child id. A position whose window was
// never made or has been destroyed therefore gives nullptr, and callers must expect that.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (GetSafeHwnd() == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd)
        return FALSE;
    // Reverses IdFromRowCol: an offset of 35 is row 2, column 3. The test for a negative id is
    // needed because -1 / 16 is 0 and -1 % 16 is -1, which would pass both upper bounds. The
    // outputs are left untouched when the result is FALSE.
    const int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    const int row = id / 16, col = id % 16;
    if (id < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow != nullptr)
        *pRow = row;
    if (pCol != nullptr)
        *pCol = col;
    return TRUE;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols)
        return;
    // Only stored here; the panes keep their places until the next RecalcLayout.
    m_colInfo[col].nIdealSize = std::max(cxIdeal, 0);
    m_colInfo[col].nMinSize = std::max(cxMin, 0);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols)
        return;
    // Reports the size from the last layout, not the ideal one, so a value just passed to
    // SetColumnInfo does not show up until RecalcLayout has run.
    cxCur = m_colInfo[col].nCurSize;
    cxMin = m_colInfo[col].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows)
        return;
    m_rowInfo[row].nIdealSize = std::max(cyIdeal, 0);
    m_rowInfo[row].nMinSize = std::max(cyMin, 0);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows)
        return;
    cyCur = m_rowInfo[row].nCurSize;
    cyMin = m_rowInfo[row].nMinSize;
}

namespace {

// Sizes of a line of rows or columns in `length` pixels: each but the last its ideal size
// while room is left, the last the rest.
void LayOutLine(std::vector<int>& sizes, const std::vector<int>& ideals, int length, int gap)
{
    const int count = (int)ideals.size();
    sizes.assign(count, 0);
    // The gaps are taken off first, and a window too small for them leaves 0 rather than a
    // negative length. Example: length 300, gap 7 and ideals 100, 250, 50 leave 286, giving sizes
    // 100, 186 and 0.
    int left = std::max(0, length - gap * (count - 1));
    for (int i = 0; i < count; ++i) {
        // The ideal size of the last entry is ignored, since it absorbs whatever remains.
        const int size = i == count - 1 ? left : std::min(ideals[i], left);
        sizes[i] = std::max(size, 0);
        left -= sizes[i];
    }
}

}  // namespace

void CSplitterWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr || m_nRows == 0)
        return;
    CRect client;
    GetClientRect(&client);
    std::vector<int> ideals, widths, heights;
    for (const CRowColInfo& info : m_colInfo)
        ideals.push_back(info.nIdealSize);
    LayOutLine(widths, ideals, client.Width() - 2 * m_cxBorder, m_cxSplitterGap);
    ideals.clear();
    for (const CRowColInfo& info : m_rowInfo)
        ideals.push_back(info.nIdealSize);
    LayOutLine(heights, ideals, client.Height() - 2 * m_cyBorder, m_cySplitterGap);
    // The current sizes must be stored before the panes are placed, because ColumnLeft and RowTop
    // add them up.
    for (int c = 0; c < m_nCols; ++c)
        m_colInfo[c].nCurSize = widths[c];
    for (int r = 0; r < m_nRows; ++r)
        m_rowInfo[r].nCurSize = heights[r];

    HDWP defer = ::BeginDeferWindowPos(m_nRows * m_nCols);
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c) {
            CWnd* pane = GetPane(r, c);
            if (pane == nullptr)
                continue;
            // DeferWindowPos can return a different handle, so the result replaces the old one.
            // Without a handle the pane is moved directly.
            if (defer != nullptr)
                defer = ::DeferWindowPos(defer, pane->GetSafeHwnd(), nullptr, ColumnLeft(c), RowTop(r),
                                         widths[c], heights[r], SWP_NOZORDER | SWP_NOACTIVATE);
            else
                pane->MoveWindow(ColumnLeft(c), RowTop(r), widths[c], heights[r], TRUE);
        }
    if (defer != nullptr)
        ::EndDeferWindowPos(defer);
    // The bars are painted by this window, not by the panes, so they have to be redrawn at their
    // new places.
    Invalidate(TRUE);
}

// Adds up the current sizes and gaps of the columns before col. With no border, a gap of 7 and
// widths 100 and 80, column 2 starts at 187.
int CSplitterWnd::ColumnLeft(int col) const
{
    int x = m_cxBorder;
    for (int c = 0; c < col && c < m_nCols; ++c)
        x += m_colInfo[c].nCurSize + m_cxSplitterGap;
    return x;
}

int CSplitterWnd::RowTop(int row) const
{
    int y = m_cyBorder;
    for (int r = 0; r < row && r < m_nRows; ++r)
        y += m_rowInfo[r].nCurSize + m_cySplitterGap;
    return y;
}

CRect CSplitterWnd::BarRect(int ht) const
{
    CRect client;
    GetClientRect(&client);
    // Bar n lies just after column n, so there is one bar fewer than columns. With widths 100 and
    // 80 and a gap of 7, code 102 is column 1 and covers x from 187 up to 194. Crossing codes
    // match neither range and get the empty rectangle.
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15 && ht - vSplitterBar1 < m_nCols - 1) {
        const int col = ht - vSplitterBar1;
        const int x = ColumnLeft(col) + m_colInfo[col].nCurSize;
        return CRect(x, client.top, x + m_cxSplitterGap, client.bottom);
    }
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15 && ht - hSplitterBar1 < m_nRows - 1) {
        const int row = ht - hSplitterBar1;
        const int y = RowTop(row) + m_rowInfo[row].nCurSize;
        return CRect(client.left, y, client.right, y + m_cySplitterGap);
    }
    return CRect(0, 0, 0, 0);
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    int col = -1, row = -1;
    for (int c = 0; c < m_nCols - 1; ++c)
        if (BarRect(vSplitterBar1 + c).PtInRect(pt))
            col = c;
    for (int r = 0; r < m_nRows - 1; ++r)
        if (BarRect(hSplitterBar1 + r).PtInRect(pt))
            row = r;
    // Both directions are searched before deciding, as a crossing lies in two bars at once. The
    // factor 15 is the largest number of bars in one direction, so row 1, column 2 gives 301 + 15
    // + 2 = 318. StopTracking decodes it the same way.
    if (col >= 0 && row >= 0)
        return splitterIntersection1 + row * 15 + col;
    if (col >= 0)
        return vSplitterBar1 + col;
    if (row >= 0)
        return hSplitterBar1 + row;
    return noHit;
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) const
{
    CFrameWnd* frame = GetParentFrame();
    CWnd* view = nullptr;
    if (frame != nullptr)
        view = frame->GetActiveView();
    // The active view counts only if it is a direct child of this splitter; a view nested deeper
    // gives nullptr.
    if (view == nullptr || !IsChildPane(view, pRow, pCol))
        return nullptr;
    return view;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A given pWnd takes precedence, and row and col are then ignored.
    CWnd* pane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pane == nullptr)
        return;
    CFrameWnd* frame = GetParentFrame();
    CView* view = DYNAMIC_DOWNCAST(CView, pane);
    if (frame != nullptr && view != nullptr)
        frame->SetActiveView(view);
    else
        pane->SetFocus();
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0, col = 0;
    if (GetActivePane(&row, &col) == nullptr)
        row = col = 0;
    const int count = m_nRows * m_nCols;
    int index = row * m_nCols + col;
    for (int step = 0; step < count; ++step) {
        // Adding count - 1 steps backwards without a negative remainder. In a 2 x 2 grid, index 3
        // goes forward to 0 and index 0 goes back to 3. Positions without a pane are skipped, and
        // the loop ends after one full round.
        index = (index + (bPrev ? count - 1 : 1)) % count;
        if (GetPane(index / m_nCols, index % m_nCols) != nullptr) {
            SetActivePane(index / m_nCols, index % m_nCols);
            return;
        }
    }
}

// --- Dragging ---------------------------------------------------------------------------------

void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || ht == vSplitterBox || ht == hSplitterBox || ht == bothSplitterBox)
        return;
    m_htTrack = ht;
    m_bTracking = TRUE;
    m_bTrackerShown = FALSE;
    // Capture keeps mouse moves coming when the pointer leaves the window, and the focus lets
    // OnKeyDown receive Escape and Enter during the drag.
    SetCapture();
    SetFocus();
}

void CSplitterWnd::OnTrackMove(CPoint pt)
{
    CRect client;
    GetClientRect(&client);
    CRect tracker(0, 0, 0, 0);
    if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
        // Keeps the whole line inside the client area: in a client 300 wide with a gap of 7, a
        // pointer at 298 puts it at 293.
        const int x = std::max<LONG>(client.left, std::min<LONG>(pt.x, client.right - m_cxSplitterGap));
        tracker = CRect(x, client.top, x + m_cxSplitterGap, client.bottom);
    } else if (m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15) {
        const int y = std::max<LONG>(client.top, std::min<LONG>(pt.y, client.bottom - m_cySplitterGap));
        tracker = CRect(client.left, y, client.right, y + m_cySplitterGap);
    } else {
        tracker = CRect(pt.x, client.top, pt.x + m_cxSplitterGap, client.bottom);
    }
    // The line is drawn by inverting pixels, so inverting the same rectangle again restores them.
    // The old line must be erased before m_rectTracker is overwritten.
    if (m_bTrackerShown)
        InvertTracker(m_rectTracker);
    m_rectTracker = tracker;
    InvertTracker(m_rectTracker);
    m_bTrackerShown = TRUE;
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED to
    // this window. OnCaptureChanged would otherwise call back in here with FALSE while the drag is
    // still being ended.
    m_bTracking = FALSE;
    if (m_bTrackerShown)
        InvertTracker(m_rectTracker);
    m_bTrackerShown = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!bAccept)
        return;
    const int ht = m_htTrack;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        TrackColumnSize(m_ptTrack.x, ht - vSplitterBar1);
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        TrackRowSize(m_ptTrack.y, ht - hSplitterBar1);
    else if (ht >= splitterIntersection1 && ht <= splitterIntersection225) {
        // Code 318 is 17 past the first crossing: 17 / 15 is row 1 and 17 % 15 is column 2.
        TrackRowSize(m_ptTrack.y, (ht - splitterIntersection1) / 15);
        TrackColumnSize(m_ptTrack.x, (ht - splitterIntersection1) % 15);
    }
    // The Track methods only change ideal sizes; this applies them to the panes.
    RecalcLayout();
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    if (col < 0 || col >= m_nCols)
        return;
    // With the column's left edge at 107, a drop at 187 gives 80; if the minimum is 100, the
    // column collapses to 0. There is no upper limit here, as LayOutLine cuts the size to the room
    // left.
    int size = x - ColumnLeft(col);
    if (size < m_colInfo[col].nMinSize)
        size = 0;
    m_colInfo[col].nIdealSize = std::max(size, 0);
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    if (row < 0 || row >= m_nRows)
        return;
    // Same rule as in TrackColumnSize, measured from the row's top edge.
    int size = y - RowTop(row);
    if (size < m_rowInfo[row].nMinSize)
        size = 0;
    m_rowInfo[row].nIdealSize = std::max(size, 0);
}

void CSplitterWnd::InvertTracker(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    // Without DCX_CLIPCHILDREN the line can be drawn across the panes, although the window itself
    // has WS_CLIPCHILDREN. DCX_LOCKWINDOWUPDATE allows drawing even while window updates are
    // locked.
    HDC dc = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (dc == nullptr)
        return;
    ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ::ReleaseDC(m_hWnd, dc);
}

// --- Messages -------------------------------------------------------------------------------

void CSplitterWnd::OnDrawSplitter(CDC* pDC, const CRect& rect)
{
    HDC dc = pDC->GetSafeHdc();
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // DrawEdge takes a non-const rectangle, hence the copy.
    RECT edge = rect;
    ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
}

void CSplitterWnd::OnPaint()
{
    // Constructed even when there are no bars, since it validates the update region; without that,
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    for (int c = 0; c < m_nCols - 1; ++c)
        OnDrawSplitter(&dc, BarRect(vSplitterBar1 + c));
    for (int r = 0; r < m_nRows - 1; ++r)
        OnDrawSplitter(&dc, BarRect(hSplitterBar1 + r));
}

void CSplitterWnd::OnSize(UINT nType, int, int)
{
    // A minimized window has no useful client area, so the last current sizes are kept.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_bTracking)
        return;
    const int ht = HitTest(point);
    if (ht == noHit)
        return;
    // Set before tracking starts, so that Enter pressed before the first mouse move has a valid
    // point to apply.
    m_ptTrack = point;
    StartTracking(ht);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    m_ptTrack = point;
    OnTrackMove(point);
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    m_ptTrack = point;
    StopTracking(TRUE);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Child windows pass WM_SETCURSOR up to their parent, so the pWnd test leaves the cursor over
    // a pane alone.
    if (nHitTest == HTCLIENT && pWnd == this) {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        // During a drag the bar being dragged decides the cursor, wherever the pointer is.
        const int ht = m_bTracking ? m_htTrack : HitTest(pt);
        if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
            ::SetCursor(m_hcurColumn);
            return TRUE;
        }
        if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
            ::SetCursor(m_hcurRow);
            return TRUE;
        }
        if (ht >= splitterIntersection1 && ht <= splitterIntersection225) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window cancels the drag and leaves the sizes as they were.
    if (m_bTracking && pWnd != this)
        StopTracking(FALSE);
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape drops the drag without changing sizes, while Enter accepts it at the last recorded
    // point, as releasing the button does.
    if (m_bTracking && nChar == VK_ESCAPE) {
        StopTracking(FALSE);
        return;
    }
    if (m_bTracking && nChar == VK_RETURN) {
        StopTracking(TRUE);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
