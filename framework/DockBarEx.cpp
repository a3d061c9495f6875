// The main frame's dock bars: row and column layout with splitters, and the splitter drag.
#include "framework/DockBarEx.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/DockingIds.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDockBarEx, CDockBar)

BEGIN_MESSAGE_MAP(CDockBarEx, CDockBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

// A bar with a docked size of its own: a CControlBarEx that still has its frame context.
CControlBarEx* AsBarEx(CControlBar* bar)
{
    CControlBarEx* barEx = DYNAMIC_DOWNCAST(CControlBarEx, bar);
    return barEx != nullptr && barEx->GetFrameContext() != nullptr ? barEx : nullptr;
}

BOOL IsShown(const CControlBar* bar)
{
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsVisible();
}

// The docked size of barEx on a horizontal (rows) or vertical (columns) dock bar.
CSize DockedSize(const CControlBarEx* barEx, BOOL horz)
{
    CDockFrameWndContext* context = barEx->GetFrameContext();
    return horz ? context->GetHorzSize() : context->GetVertSize();
}

void SetDockedSize(CControlBarEx* barEx, BOOL horz, CSize size)
{
    CDockFrameWndContext* context = barEx->GetFrameContext();
    if (horz)
        context->SetHorzSize(size);
    else
        context->SetVertSize(size);
}

// Lengths along the row (x) or column (y) and across it.
LONG Along(CSize size, BOOL horz) { return horz ? size.cx : size.cy; }
LONG Across(CSize size, BOOL horz) { return horz ? size.cy : size.cx; }
CSize MakeSize(LONG along, LONG across, BOOL horz)
{
    return horz ? CSize(along, across) : CSize(across, along);
}
CRect MakeRect(LONG along0, LONG across0, LONG along1, LONG across1, BOOL horz)
{
    return horz ? CRect(along0, across0, along1, across1) : CRect(across0, along0, across1, along1);
}

HCURSOR LoadSplitCursor(UINT id, LPCSTR fallback)
{
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    if (cursor == nullptr)
        cursor = ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id));
    return cursor != nullptr ? cursor : ::LoadCursorA(nullptr, fallback);
}

}  // namespace

// --- DockSplitter ------------------------------------------------------------------------------

LONG DockSplitter::Position() const { return kind == kindVert ? rect.left : rect.top; }

LONG DockSplitter::TrackPosition() const { return kind == kindVert ? rectTrack.left : rectTrack.top; }

void DockSplitter::MoveTo(CPoint point)
{
    LONG at = kind == kindVert ? point.x : point.y;
    if (dragMin != -1)
        at = std::max<LONG>(at, dragMin);
    if (dragMax != -1)
        at = std::min<LONG>(at, dragMax);
    if (kind == kindVert) {
        rectTrack.left = at;
        rectTrack.right = at + thickness;
    } else {
        rectTrack.top = at;
        rectTrack.bottom = at + thickness;
    }
}

void DockSplitter::SetDragLimits(UINT nDockBarID, const CRect& barRect, const CControlBar* nextBar,
                                 const CRect& nextRect, LONG farEdge)
{
    dragMin = dragMax = -1;
    const BOOL rows = nDockBarID == AFX_IDW_DOCKBAR_TOP || nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
    const BOOL columns = nDockBarID == AFX_IDW_DOCKBAR_LEFT || nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
    // Only a splitter between the bars of one row or column has limits; the edge splitters move freely.
    if (!((kind == kindVert && rows) || (kind == kindHorz && columns)))
        return;
    const BOOL nextResizes = nextBar == nullptr || nextBar->IsKindOf(RUNTIME_CLASS(CControlBarEx));
    if (!nextResizes) {
        // The next bar keeps its own size: the splitter stays where it is.
        dragMin = dragMax = (int)Position();
        return;
    }
    if (kind == kindVert) {
        dragMin = (int)(barRect.left + minFromStart);
        dragMax = (int)((nextBar != nullptr ? nextRect.right : farEdge) - minBeforeNextEnd);
    } else {
        dragMin = (int)(barRect.top + minFromStart);
        dragMax = (int)((nextBar != nullptr ? nextRect.bottom : farEdge) - minBeforeNextEnd);
    }
}

// --- CDockBarEx: layout -------------------------------------------------------------------------

CDockBarEx::CDockBarEx()
{
    m_hcurVertSplit = LoadSplitCursor(IDC_DOCK_SPLIT_VERT, IDC_SIZEWE);
    m_hcurHorzSplit = LoadSplitCursor(IDC_DOCK_SPLIT_HORZ, IDC_SIZENS);
    m_hcurArrow = ::LoadCursorA(nullptr, IDC_ARROW);
}

CDockBarEx::~CDockBarEx() = default;

CDockFrameSite* CDockBarEx::Site() const { return dynamic_cast<CDockFrameSite*>(GetDockingFrame()); }

CSize CDockBarEx::CalcFixedLayout(BOOL bStretch, BOOL)
{
    m_splitters.clear();
    const UINT id = m_hWnd != nullptr ? (UINT)GetDlgCtrlID() : 0;
    switch (id) {
    case AFX_IDW_DOCKBAR_TOP:
    case AFX_IDW_DOCKBAR_BOTTOM: return CalcRowLayoutHorz(id, bStretch);
    case AFX_IDW_DOCKBAR_LEFT:
    case AFX_IDW_DOCKBAR_RIGHT: return CalcRowLayoutVert(id, bStretch);
    default: return CSize(0, 0);
    }
}

CSize CDockBarEx::CalcRowLayoutHorz(UINT nDockBarID, BOOL bStretch)
{
    return CalcRowLayout(nDockBarID, bStretch, TRUE);
}

CSize CDockBarEx::CalcRowLayoutVert(UINT nDockBarID, BOOL bStretch)
{
    return CalcRowLayout(nDockBarID, bStretch, FALSE);
}

CSize CDockBarEx::CalcRowLayout(UINT nDockBarID, BOOL bStretch, BOOL horz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, horz);
    m_moves.clear();
    CDockFrameSite* site = Site();
    RowPlacement place;
    place.horz = horz;
    place.sizing = site != nullptr && site->IsSizing();
    place.length = horz ? m_rectLayout.Width() : m_rectLayout.Height();
    // The edge splitter lies before the rows on the bottom and right edges, after them on
    // the top and left edges: always on the side that faces the client area.
    place.edgeBefore = nDockBarID == AFX_IDW_DOCKBAR_BOTTOM || nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
    place.edgeAfter = nDockBarID == AFX_IDW_DOCKBAR_TOP || nDockBarID == AFX_IDW_DOCKBAR_LEFT;

    const int count = (int)m_arrBars.GetSize();
    LONG alongEnd = 0;  // the furthest a row reached
    for (int start = 0; start < count;) {
        DockRow row;
        row.first = start + 1;
        row.end = start + 1;
        while (row.end < count && m_arrBars[row.end] != nullptr)
            ++row.end;
        start = row.end;
        if (!FindVisibleBars(row))
            continue;
        row.hasSplitters = ShareRowThickness(row, horz);
        alongEnd = std::max(alongEnd, PlaceRow(row, place));
        if (horz) {
            size.cx = std::max(size.cx, alongEnd);
            size.cy = std::max(size.cy, place.across);
        } else {
            size.cx = std::max(size.cx, place.across);
            size.cy = std::max(size.cy, alongEnd);
        }
    }
    FlushBarMoves();
    ForgetDepartedBars();
    return size;
}

BOOL CDockBarEx::FindVisibleBars(DockRow& row) const
{
    row.firstVisible = row.lastVisible = -1;
    for (int k = row.first; k < row.end; ++k) {
        if (!IsShown(GetDockedControlBar(k)))
            continue;
        if (row.firstVisible < 0)
            row.firstVisible = k;
        row.lastVisible = k;
    }
    return row.firstVisible >= 0;
}

BOOL CDockBarEx::ShareRowThickness(const DockRow& row, BOOL horz)
{
    LONG shared = 0;
    for (int k = row.firstVisible; k <= row.lastVisible; ++k) {
        CControlBar* bar = GetDockedControlBar(k);
        if (!IsShown(bar))
            continue;
        if (CControlBarEx* barEx = AsBarEx(bar))
            shared = std::max(shared, Across(DockedSize(barEx, horz), horz));
    }
    if (shared == 0)
        return FALSE;
    for (int k = row.first; k < row.end; ++k) {
        CControlBarEx* barEx = AsBarEx(GetDockedControlBar(k));
        if (barEx == nullptr)
            continue;
        SetDockedSize(barEx, horz, MakeSize(Along(DockedSize(barEx, horz), horz), shared, horz));
        (horz ? barEx->m_nStretchWidth : barEx->m_nStretchHeight) = 0;
    }
    return TRUE;
}

double CDockBarEx::RowScale(const DockRow& row, const RowPlacement& place, BOOL& overfull) const
{
    // A splitter follows every docking window but the row's last visible bar (nothing lies
    // beyond it). The scale is taken from the uncut lengths (exactTotal) so that a resize in
    // many steps keeps the proportions; whether the row fits is judged by the lengths as
    // they are (total).
    const BOOL horz = place.horz;
    LONG total = 0;
    double exactTotal = 0;
    LONG others = 0;
    for (int k = row.firstVisible; k <= row.lastVisible; ++k) {
        CControlBar* bar = GetDockedControlBar(k);
        if (!IsShown(bar))
            continue;
        if (CControlBarEx* barEx = AsBarEx(bar)) {
            const LONG barLength = Along(DockedSize(barEx, horz), horz);
            total += barLength;
            exactTotal += ExactLength(barEx, barLength);
            if (k != row.lastVisible) {
                total += DockSplitter::thickness;
                exactTotal += DockSplitter::thickness;
            }
        } else {
            CRect client;
            bar->GetClientRect(&client);
            others += Along(client.Size(), horz);
        }
    }
    total += others;
    overfull = place.length < total;
    // Only the docking windows scale, so they share what the other bars leave of the
    // length: scaled by length / total they would overfill a row that holds other bars,
    // and every later layout would shrink them again.
    if (exactTotal <= 0)
        return 1.0;
    return (double)(place.length - others) / exactTotal;
}

LONG CDockBarEx::ScaleBarLength(CControlBarEx* barEx, LONG barLength, double scale)
{
    const double exact = ExactLength(barEx, barLength) * scale;
    if (exact >= minBarLength)
        m_exactLengths[barEx] = exact;
    else
        m_exactLengths.erase(barEx);
    return (LONG)exact;
}

void CDockBarEx::AddSplitter(int kind, const CRect& rect, CControlBar* bar)
{
    DockSplitter splitter;
    splitter.kind = kind;
    splitter.rect = rect;
    splitter.rectTrack = rect;
    splitter.bar = bar;
    m_splitters.push_back(splitter);
}

LONG CDockBarEx::PlaceRow(const DockRow& row, RowPlacement& place)
{
    const BOOL horz = place.horz;
    const LONG length = place.length;
    const int edgeKind = horz ? DockSplitter::kindHorz : DockSplitter::kindVert;
    const int betweenKind = horz ? DockSplitter::kindVert : DockSplitter::kindHorz;
    BOOL overfull = FALSE;
    const double scale = RowScale(row, place, overfull);
    const BOOL scaled = place.sizing || overfull;

    LONG& across = place.across;
    LONG along = 0;
    LONG rowThickness = 0;
    for (int k = row.firstVisible; k <= row.lastVisible; ++k) {
        CControlBar* bar = GetDockedControlBar(k);
        if (!IsShown(bar))
            continue;
        CControlBarEx* barEx = AsBarEx(bar);
        const CSize wanted = bar->CalcDynamicLayout(-1, LayoutModeFor(bar));
        LONG barLength = Along(wanted, horz);
        const LONG thickness = Across(wanted, horz);
        if (barEx != nullptr && scaled)
            barLength = ScaleBarLength(barEx, barLength, scale);
        barLength = std::max<LONG>(barLength, minBarLength);
        // A tool bar that would run past the frame's edge starts a new line below the row's
        // bars, so that no button of a long row of tool bars is cut off in a narrow frame.
        if (barEx == nullptr && !row.hasSplitters && length > 0 && along > 0 && along + barLength > length) {
            across += rowThickness;
            rowThickness = 0;
            along = 0;
        }
        if (barEx != nullptr)
            SetDockedSize(barEx, horz, MakeSize(barLength, thickness, horz));
        CRect rect = MakeRect(along, across, along + barLength, across + thickness, horz);

        if (k == row.lastVisible && barEx != nullptr) {
            // The last docking window reaches to the end of the row.
            LONG& farSide = horz ? rect.right : rect.bottom;
            const LONG nearSide = horz ? rect.left : rect.top;
            farSide = std::max(length, nearSide);
            (horz ? barEx->m_nStretchWidth : barEx->m_nStretchHeight) = (int)(farSide - nearSide);
        }
        if (k == row.firstVisible && row.hasSplitters && place.edgeBefore) {
            AddSplitter(edgeKind, MakeRect(0, across, length, across + DockSplitter::thickness, horz), bar);
            across += DockSplitter::thickness;
            rect.OffsetRect(horz ? 0 : DockSplitter::thickness, horz ? DockSplitter::thickness : 0);
        }
        PlaceBar(bar, rect);

        const LONG barEnd = horz ? rect.right : rect.bottom;
        if (barEx != nullptr && k != row.lastVisible) {
            AddSplitter(betweenKind,
                        horz ? CRect(barEnd, rect.top, barEnd + DockSplitter::thickness, rect.bottom)
                             : CRect(rect.left, barEnd, rect.right, barEnd + DockSplitter::thickness),
                        bar);
            along = barEnd + DockSplitter::thickness;
        } else {
            along = barEnd;
        }
        rowThickness = std::max(rowThickness, thickness);
        if (k == row.lastVisible && row.hasSplitters && place.edgeAfter) {
            AddSplitter(edgeKind,
                        MakeRect(0, across + rowThickness, length,
                                 across + rowThickness + DockSplitter::thickness, horz),
                        bar);
            rowThickness += DockSplitter::thickness;
        }
    }
    across += rowThickness;
    return along;
}

void CDockBarEx::ForgetDepartedBars()
{
    // Bars that left the dock bar take their lengths with them.
    for (auto it = m_exactLengths.begin(); it != m_exactLengths.end();) {
        if (FindBar(const_cast<CControlBar*>(it->first)) < 0)
            it = m_exactLengths.erase(it);
        else
            ++it;
    }
}

double CDockBarEx::ExactLength(const CControlBar* pBar, LONG length) const
{
    auto found = m_exactLengths.find(pBar);
    if (found != m_exactLengths.end() && (LONG)found->second == length)
        return found->second;
    return (double)length;
}

// --- CDockBarEx: rows and splitters -----------------------------------------------------------

BOOL CDockBarEx::FindRow(const CControlBar* pBar, int& first, int& end) const
{
    const int pos = FindBar(const_cast<CControlBar*>(pBar));
    if (pos < 0)
        return FALSE;
    first = pos;
    while (first > 0 && m_arrBars[first - 1] != nullptr)
        --first;
    end = pos;
    while (end < (int)m_arrBars.GetSize() && m_arrBars[end] != nullptr)
        ++end;
    return TRUE;
}

CControlBar* CDockBarEx::NextVisibleBar(const CControlBar* pBar) const
{
    int first = 0, end = 0;
    if (!FindRow(pBar, first, end))
        return nullptr;
    for (int k = FindBar(const_cast<CControlBar*>(pBar)) + 1; k < end; ++k) {
        CControlBar* bar = GetDockedControlBar(k);
        if (IsShown(bar))
            return bar;
    }
    return nullptr;
}

int CDockBarEx::SplitterAt(CPoint point) const
{
    for (size_t i = 0; i < m_splitters.size(); ++i)
        if (m_splitters[i].rect.PtInRect(point))
            return (int)i;
    return -1;
}

void CDockBarEx::ApplySplitterMove(const DockSplitter& splitter, int d)
{
    const UINT id = (UINT)GetDlgCtrlID();
    const BOOL horz = id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM;
    const BOOL vertical = (id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT);
    // The bar may have left this dock bar (or gone) while the mouse was held.
    if ((!horz && !vertical) || FindBar(splitter.bar) < 0)
        return;
    const BOOL between =
        horz ? splitter.kind == DockSplitter::kindVert : splitter.kind == DockSplitter::kindHorz;
    if (between) {
        // The bar before the splitter grows, the next docking window of its row shrinks.
        CControlBarEx* barEx = AsBarEx(splitter.bar);
        if (barEx != nullptr) {
            CSize size = DockedSize(barEx, horz);
            (horz ? size.cx : size.cy) = std::max<LONG>(Along(size, horz) + d, minBarLength);
            SetDockedSize(barEx, horz, size);
        }
        CControlBarEx* next = AsBarEx(NextVisibleBar(splitter.bar));
        if (next != nullptr) {
            CSize size = DockedSize(next, horz);
            (horz ? size.cx : size.cy) = std::max<LONG>(Along(size, horz) - d, minBarLength);
            SetDockedSize(next, horz, size);
        }
        return;
    }
    // The edge splitter: every docking window of the row or column gets the new thickness.
    // Dragging towards the client area (down from the top, right from the left) thickens it.
    const int grow = (id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_LEFT) ? d : -d;
    int first = 0, end = 0;
    if (!FindRow(splitter.bar, first, end))
        return;
    LONG base = 0;
    for (int k = first; k < end; ++k) {
        CControlBarEx* barEx = AsBarEx(GetDockedControlBar(k));
        if (barEx == nullptr || !IsShown(barEx))
            continue;
        const LONG thickness = Across(DockedSize(barEx, horz), horz);
        // Rows take their largest thickness, columns that of their last docking window.
        base = horz ? std::max(base, thickness) : thickness;
    }
    const LONG thickness = std::max<LONG>(base + grow, minBarLength);
    for (int k = first; k < end; ++k) {
        CControlBarEx* barEx = AsBarEx(GetDockedControlBar(k));
        if (barEx != nullptr)
            SetDockedSize(barEx, horz, MakeSize(Along(DockedSize(barEx, horz), horz), thickness, horz));
    }
}

// --- CDockBarEx: painting and the splitter drag -------------------------------------------------

BOOL CDockBarEx::OnEraseBkgnd(CDC* pDC)
{
    // OnPaint fills the bar itself; this fill is for the flat tool bars on it, which are
    // transparent and have their background erased by this message in their own device
    // context (moved to this bar's coordinates), where OnPaint never draws.
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CDockBarEx::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    for (const DockSplitter& splitter : m_splitters)
        dc.Draw3dRect(&splitter.rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_WINDOWFRAME));
}

void CDockBarEx::OnSize(UINT, int, int)
{
    Default();
    Invalidate();
}

void CDockBarEx::SetCursorFor(CPoint point)
{
    const int index = m_bDragging ? -1 : SplitterAt(point);
    int kind = -1;
    if (m_bDragging)
        kind = m_dragged.kind;
    else if (index >= 0)
        kind = m_splitters[(size_t)index].kind;
    if (kind == DockSplitter::kindVert)
        ::SetCursor(m_hcurVertSplit);
    else if (kind == DockSplitter::kindHorz)
        ::SetCursor(m_hcurHorzSplit);
    else
        ::SetCursor(m_hcurArrow);
}

BOOL CDockBarEx::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    if (nHitTest != HTCLIENT)
        return (BOOL)Default();
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    SetCursorFor(point);
    return TRUE;
}

void CDockBarEx::InvertTracker()
{
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CRect rect = m_dragged.rectTrack;
    ClientToScreen(&rect);
    frame->ScreenToClient(&rect);
    // Drawn over the frame's children (the dock bar itself among them).
    HDC hdc = ::GetDCEx(frame->m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (hdc == nullptr)
        return;
    CBrush* brush = CBrush::GetHalftoneBrush();
    HGDIOBJ old = brush != nullptr ? ::SelectObject(hdc, brush->GetSafeHandle()) : nullptr;
    ::PatBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    if (old != nullptr)
        ::SelectObject(hdc, old);
    ::ReleaseDC(frame->m_hWnd, hdc);
}

void CDockBarEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int index = m_bDragging ? -1 : SplitterAt(point);
    if (index < 0) {
        CDockBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_dragged = m_splitters[(size_t)index];
    m_dragged.rectTrack = m_dragged.rect;
    // The limits come from the bars as they lie now.
    CControlBar* next = NextVisibleBar(m_dragged.bar);
    CRect barRect, nextRect;
    if (m_dragged.bar != nullptr && m_dragged.bar->GetSafeHwnd() != nullptr) {
        m_dragged.bar->GetWindowRect(&barRect);
        ScreenToClient(&barRect);
    }
    if (next != nullptr) {
        next->GetWindowRect(&nextRect);
        ScreenToClient(&nextRect);
    }
    const UINT id = (UINT)GetDlgCtrlID();
    LONG farEdge = 0;
    if (id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM) {
        CRect mainClient;
        CFrameWnd* frame = GetDockingFrame();
        if (frame != nullptr) {
            frame->GetClientRect(&mainClient);
            frame->ClientToScreen(&mainClient);
            ScreenToClient(&mainClient);
        }
        farEdge = mainClient.right;
    } else {
        CRect client;
        GetClientRect(&client);
        farEdge = client.bottom;
    }
    m_dragged.SetDragLimits(id, barRect, next, nextRect, farEdge);
    m_bDragging = TRUE;
    m_ptLast = point;
    SetCapture();
    SetCursorFor(point);
    InvertTracker();
}

void CDockBarEx::OnMouseMove(UINT, CPoint point)
{
    m_ptLast = point;
    if (!m_bDragging) {
        Default();
        return;
    }
    InvertTracker();
    m_dragged.MoveTo(point);
    InvertTracker();
    SetCursorFor(point);
}

void CDockBarEx::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bDragging) {
        Default();
        return;
    }
    m_ptLast = point;
    EndSplitterDrag();
}

void CDockBarEx::OnCaptureChanged(CWnd*)
{
    // Losing the capture ends the drag like a release (also when this drag released it).
    if (m_bDragging && !m_bEnding)
        EndSplitterDrag();
    Default();
}

void CDockBarEx::EndSplitterDrag()
{
    if (!m_bDragging || m_bEnding)
        return;
    m_bEnding = TRUE;
    InvertTracker();
    const DockSplitter splitter = m_dragged;
    if (splitter.rectTrack != splitter.rect)
        ApplySplitterMove(splitter, (int)(splitter.TrackPosition() - splitter.Position()));
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bEnding = FALSE;

    CFrameWnd* frame = GetDockingFrame();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
        frame->RecalcLayout();
        if (CDockFrameSite* site = Site())
            site->StoreDockedBarSizes();
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}
