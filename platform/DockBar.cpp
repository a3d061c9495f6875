#include "platform/DockBar.h"

#include "platform/DockContext.h"
#include "platform/DockState.h"
#include "platform/Frame.h"
#include "platform/MiniFrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDockBar, CControlBar)

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    // A dock bar has no margins of its own: its bars bring theirs.
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar()
{
    // Nothing to do with the bars: they were let go when the window went (OnDestroy), and
    // some may be deleted objects by now.
}

void CDockBar::OnDestroy()
{
    // The docked bars go with this window (children die after their parent's WM_DESTROY);
    // while they are still objects they forget this dock bar.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        auto* bar = static_cast<CControlBar*>(m_arrBars[i]);
        if (bar != nullptr && bar->m_pDockBar == this)
            bar->m_pDockBar = nullptr;
    }
    m_arrBars.RemoveAll();
    m_arrBars.Add(nullptr);
    CControlBar::OnDestroy();
}

LRESULT CDockBar::OnParentNotify(WPARAM wParam, LPARAM lParam)
{
    // A docked bar destroyed on its own leaves the rows before its object can go away.
    if (LOWORD(wParam) == WM_DESTROY) {
        for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
            auto* bar = static_cast<CControlBar*>(m_arrBars[i]);
            if (bar != nullptr && bar->m_hWnd == (HWND)lParam) {
                RemoveControlBar(bar);
                CFrameWnd* frame = GetDockingFrame();
                if (!m_bFloating && frame != nullptr && frame->GetSafeHwnd() != nullptr)
                    frame->RecalcLayout();
                break;
            }
        }
    }
    return Default();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr)
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (m_bFloating)
        m_dwStyle |= CBRS_FLOATING;
    LPCTSTR cls = RegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    if (!CWnd::Create(cls, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    if (m_bFloating) {
        // The mini frame is only the floating dock bar's host: the bar belongs to the frame
        // that owns the mini frame (its list, its dock state, its idle update).
        if (m_pDockSite != nullptr && m_pDockSite != pParentWnd->GetParent())
            m_pDockSite->RemoveControlBar(this);
        CWnd* owner = pParentWnd->GetParent();
        if (owner != nullptr && owner->IsFrameWnd()) {
            m_pDockSite = static_cast<CFrameWnd*>(owner);
            m_pDockSite->AddControlBar(this);
        }
    }
    return TRUE;
}

BOOL CDockBar::IsDockBar() const { return TRUE; }

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// --- Rows ----------------------------------------------------------------------------------

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize())
        return nullptr;
    return static_cast<CControlBar*>(m_arrBars[nPos]);
}

int CDockBar::FindBar(CControlBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i] == pBar && pBar != nullptr)
            return (int)i;
    return -1;
}

int CDockBar::GetDockedCount() const
{
    int count = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i] != nullptr)
            count++;
    return count;
}

int CDockBar::GetDockedVisibleCount() const
{
    int count = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        auto* bar = static_cast<CControlBar*>(m_arrBars[i]);
        if (bar != nullptr && bar->IsVisible())
            count++;
    }
    return count;
}

void CDockBar::Normalize()
{
    if (m_arrBars.GetSize() == 0 || m_arrBars[0] != nullptr)
        m_arrBars.InsertAt(0, (void*)nullptr);
    for (INT_PTR i = 1; i < m_arrBars.GetSize();) {
        if (m_arrBars[i] == nullptr && m_arrBars[i - 1] == nullptr)
            m_arrBars.RemoveAt(i);
        else
            i++;
    }
    if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr)
        m_arrBars.Add(nullptr);
}

int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid)
{
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || m_bFloating;
    const LONG across = horz ? ptMid.y : ptMid.x;
    const LONG along = horz ? rect.left : rect.top;
    // Walk the rows; a row's extent across the dock bar comes from its visible bars.
    INT_PTR rowStart = 1;
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++) {
        if (m_arrBars[i] != nullptr)
            continue;
        LONG lo = LONG_MAX, hi = LONG_MIN;
        for (INT_PTR k = rowStart; k < i; k++) {
            auto* bar = static_cast<CControlBar*>(m_arrBars[k]);
            if (bar == nullptr || bar == pBar || !bar->IsVisible() || bar->GetSafeHwnd() == nullptr)
                continue;
            CRect r;
            bar->GetWindowRect(&r);
            lo = std::min(lo, horz ? r.top : r.left);
            hi = std::max(hi, horz ? r.bottom : r.right);
        }
        if (lo <= hi) {
            if (across < lo) {
                // Before this row: a row of its own.
                m_arrBars.InsertAt(rowStart, (void*)nullptr);
                m_arrBars.InsertAt(rowStart, pBar);
                return (int)rowStart;
            }
            if (across < hi) {
                // Into this row, before the first bar that starts further along.
                INT_PTR at = i;
                for (INT_PTR k = rowStart; k < i; k++) {
                    auto* bar = static_cast<CControlBar*>(m_arrBars[k]);
                    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
                        continue;
                    CRect r;
                    bar->GetWindowRect(&r);
                    if ((horz ? r.left + r.Width() / 2 : r.top + r.Height() / 2) > along) {
                        at = k;
                        break;
                    }
                }
                m_arrBars.InsertAt(at, pBar);
                return (int)at;
            }
        }
        rowStart = i + 1;
    }
    // After every row.
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    return (int)m_arrBars.GetSize() - 2;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CDockBar* oldDockBar = pBar->m_pDockBar;
    if (oldDockBar == this)
        RemoveControlBar(pBar);

    if (lpRect == nullptr) {
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
    } else {
        CRect rect(lpRect);
        Insert(pBar, rect, rect.CenterPoint());
    }
    Normalize();

    if (oldDockBar != nullptr && oldDockBar != this)
        oldDockBar->RemoveControlBar(pBar);
    TakeBar(pBar);
    // Placed roughly where it was dropped; the layout puts it exactly.
    if (lpRect != nullptr) {
        CRect rect(lpRect);
        ScreenToClient(&rect);
        pBar->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CFrameWnd* frame = GetDockingFrame();
    if (frame != nullptr && !m_bFloating)
        frame->RecalcLayout();
}

void CDockBar::TakeBar(CControlBar* pBar)
{
    DWORD style = pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= m_dwStyle & CBRS_ALIGN_ANY;
    if (m_bFloating)
        style |= CBRS_FLOATING;
    pBar->m_dwStyle = style;
    pBar->m_pDockBar = this;
    if (pBar->GetParent() != this)
        pBar->SetParent(this);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    int pos = FindBar(pBar);
    if (pos < 0)
        return FALSE;
    m_arrBars.RemoveAt(pos);
    Normalize();
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    if (m_bFloating && GetDockedVisibleCount() == 0) {
        auto* frame = dynamic_cast<CMiniDockFrameWnd*>(GetParent());
        if (frame != nullptr) {
            if (GetDockedCount() == 0)
                frame->DestroyLater();
            else
                frame->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

// --- Layout -----------------------------------------------------------------------------

DWORD CDockBar::LayoutModeFor(const CControlBar* pBar) const
{
    if ((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (pBar->m_dwStyle & CBRS_FLOATING))
        return LM_HORZ | LM_MRUWIDTH;
    if ((m_dwStyle & CBRS_ORIENT_HORZ) || (m_bFloating && !(m_dwStyle & CBRS_ORIENT_VERT)))
        return LM_HORZ | LM_HORZDOCK;
    return LM_VERTDOCK;
}

void CDockBar::PlaceBar(CControlBar* pBar, const CRect& rect)
{
    if (m_bLayoutQuery)
        return;
    if (!m_bFloating && !(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext != nullptr) {
        pBar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();
        pBar->m_pDockContext->m_rectMRUDockPos = rect;
    }
    m_moves.emplace_back(pBar, rect);
}

void CDockBar::FlushBarMoves()
{
    std::vector<std::pair<CControlBar*, CRect>> moves;
    moves.swap(m_moves);
    if (m_bLayoutQuery || moves.empty())
        return;
    HDWP hdwp = ::BeginDeferWindowPos((int)moves.size());
    for (auto& move : moves) {
        CRect current;
        move.first->GetWindowRect(&current);
        ScreenToClient(&current);
        if (current == move.second)
            continue;
        if (hdwp != nullptr)
            hdwp = ::DeferWindowPos(hdwp, move.first->m_hWnd, nullptr, move.second.left, move.second.top,
                                    move.second.Width(), move.second.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_bFloating && bHorz);
    CSize size(0, 0);
    LONG offset = 0;  // where the next row starts across the dock bar
    LONG rowThickness = 0, rowLength = 0, longest = 0;
    m_moves.clear();
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++) {
        auto* bar = static_cast<CControlBar*>(m_arrBars[i]);
        if (bar == nullptr) {
            // End of a row.
            offset += rowThickness;
            longest = std::max(longest, rowLength);
            rowThickness = rowLength = 0;
            continue;
        }
        if (bar->GetSafeHwnd() == nullptr || !bar->IsVisible())
            continue;
        CSize barSize = bar->CalcDynamicLayout(-1, LayoutModeFor(bar));
        CRect rect =
            horz ? CRect(CPoint(rowLength, offset), barSize) : CRect(CPoint(offset, rowLength), barSize);
        PlaceBar(bar, rect);
        rowLength += horz ? barSize.cx : barSize.cy;
        rowThickness = std::max(rowThickness, horz ? barSize.cy : barSize.cx);
    }
    longest = std::max(longest, rowLength);
    offset += rowThickness;
    FlushBarMoves();
    if (horz)
        size = CSize(bStretch ? 32767 : longest, offset);
    else
        size = CSize(offset, bStretch ? 32767 : longest);
    return size;
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr)
        return 0;
    m_rectLayout = layout->rect;
    m_bLayoutQuery = layout->hDWP == nullptr;
    LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = FALSE;
    return result;
}

LRESULT CDockBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!m_bFloating)
        return 0;  // docked bars get the idle update with the frame's descendants
    CWnd* frame = GetParent();
    if (frame == nullptr)
        return 0;
    BOOL shown = (frame->GetStyle() & WS_VISIBLE) != 0;
    BOOL wanted = GetDockedVisibleCount() != 0;
    if (shown != wanted)
        frame->ShowWindow(wanted ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The bars themselves are the frame's bars: they get the idle update from it directly.
    return 0;
}

BOOL CDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CDockBar::OnPaint()
{
    PAINTSTRUCT ps;
    BeginPaint(&ps);
    EndPaint(&ps);
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo) const
{
    pInfo->m_nBarID = (UINT)GetDlgCtrlID();
    pInfo->m_bDockBar = TRUE;
    pInfo->m_bFloating = m_bFloating;
    pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pInfo->m_bDocking = FALSE;
    CWnd* host = m_bFloating ? GetParent() : const_cast<CDockBar*>(this);
    pInfo->m_bVisible = host != nullptr && (host->GetStyle() & WS_VISIBLE) != 0;
    if (m_bFloating && host != nullptr) {
        CRect rect;
        host->GetWindowRect(&rect);
        pInfo->m_pointPos = rect.TopLeft();
    }
    pInfo->m_arrBarID.RemoveAll();
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
        auto* bar = static_cast<CControlBar*>(m_arrBars[i]);
        pInfo->m_arrBarID.Add(bar == nullptr ? 0u : (UINT)bar->GetDlgCtrlID());
    }
}

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, &CDockBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CDockBar::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_PARENTNOTIFY, &CDockBar::OnParentNotify)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()
