// CReBarCtrl and CReBar.
#include "platform/ReBar.h"

#include "platform/CommonControls.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)

// --- CReBarCtrl ------------------------------------------------------------------------------

CReBarCtrl::CReBarCtrl() = default;

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!EnsureCommonControls(ICC_COOL_CLASSES | ICC_BAR_CLASSES))
        return FALSE;
    return CWnd::Create(REBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
}

UINT CReBarCtrl::GetBandCount() const { return (UINT)SendMessage(RB_GETBANDCOUNT); }
BOOL CReBarCtrl::GetBandInfo(UINT uBand, REBARBANDINFOA* prbbi) const
{
    return (BOOL)SendMessage(RB_GETBANDINFOA, uBand, (LPARAM)prbbi);
}
BOOL CReBarCtrl::SetBandInfo(UINT uBand, REBARBANDINFOA* prbbi)
{
    return (BOOL)SendMessage(RB_SETBANDINFOA, uBand, (LPARAM)prbbi);
}
BOOL CReBarCtrl::InsertBand(UINT uIndex, REBARBANDINFOA* prbbi)
{
    return (BOOL)SendMessage(RB_INSERTBANDA, uIndex, (LPARAM)prbbi);
}
BOOL CReBarCtrl::DeleteBand(UINT uBand) { return (BOOL)SendMessage(RB_DELETEBAND, uBand); }
void CReBarCtrl::MaximizeBand(UINT uBand) { SendMessage(RB_MAXIMIZEBAND, uBand, 0); }
void CReBarCtrl::MinimizeBand(UINT uBand) { SendMessage(RB_MINIMIZEBAND, uBand); }
int CReBarCtrl::IDToIndex(UINT uBandID) const { return (int)SendMessage(RB_IDTOINDEX, uBandID); }
UINT CReBarCtrl::GetBarHeight() const { return (UINT)SendMessage(RB_GETBARHEIGHT); }
UINT CReBarCtrl::GetRowCount() const { return (UINT)SendMessage(RB_GETROWCOUNT); }
BOOL CReBarCtrl::GetRect(UINT uBand, LPRECT prc) const
{
    return (BOOL)SendMessage(RB_GETRECT, uBand, (LPARAM)prc);
}

// --- CReBar ------------------------------------------------------------------------------------

CReBar::CReBar()
{
    // The control draws the band borders itself.
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CReBarCtrl& CReBar::GetReBarCtrl() const
{
    // The rebar is the control's window: the control's wrapper adds no state.
    static_assert(sizeof(CReBarCtrl) == sizeof(CWnd), "CReBarCtrl adds no fields");
    return *reinterpret_cast<CReBarCtrl*>(const_cast<CWnd*>(static_cast<const CWnd*>(this)));
}

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (!EnsureCommonControls(ICC_COOL_CLASSES | ICC_BAR_CLASSES))
        return FALSE;
    if (!CreateBarWindow(REBARCLASSNAMEA, pParentWnd, dwCtrlStyle, dwStyle, nID))
        return FALSE;
    REBARINFO info = {};
    info.cbSize = sizeof info;
    SendMessage(RB_SETBARINFO, 0, (LPARAM)&info);
    return TRUE;
}

BOOL CReBar::AddBarCommon(CWnd* pBar, REBARBANDINFOA& info)
{
    if (m_hWnd == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CSize size;
    if (pBar->IsKindOf(RUNTIME_CLASS(CControlBar))) {
        // A bar's own horizontal size: the band must show all of it.
        size = static_cast<CControlBar*>(pBar)->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect rect;
        pBar->GetWindowRect(&rect);
        size = rect.Size();
    }
    info.fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_ID | RBBIM_STYLE;
    info.hwndChild = pBar->GetSafeHwnd();
    info.cxMinChild = (UINT)size.cx;
    info.cyMinChild = (UINT)size.cy;
    info.cx = (UINT)size.cx;
    info.cxIdeal = (UINT)size.cx;
    info.wID = (UINT)pBar->GetDlgCtrlID();
    if (!GetReBarCtrl().InsertBand((UINT)-1, &info))
        return FALSE;
    // Bands hold their windows: the band's child now lives inside the rebar.
    if (::GetParent(pBar->GetSafeHwnd()) != m_hWnd)
        ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    return TRUE;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, CBitmap* pbmp, DWORD dwStyle)
{
    REBARBANDINFOA info = {};
    info.cbSize = sizeof info;
    info.fStyle = dwStyle;
    if (pszText != nullptr) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = const_cast<LPSTR>(pszText);
    }
    if (pbmp != nullptr && pbmp->GetSafeHandle() != nullptr) {
        info.fMask |= RBBIM_BACKGROUND;
        info.hbmBack = (HBITMAP)pbmp->GetSafeHandle();
    }
    return AddBarCommon(pBar, info);
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText, DWORD dwStyle)
{
    REBARBANDINFOA info = {};
    info.cbSize = sizeof info;
    info.fStyle = dwStyle;
    info.fMask = RBBIM_COLORS;
    info.clrFore = clrFore;
    info.clrBack = clrBack;
    if (pszText != nullptr) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = const_cast<LPSTR>(pszText);
    }
    return AddBarCommon(pBar, info);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize border = BorderSize(bHorz);
    int height = m_hWnd != nullptr ? (int)GetReBarCtrl().GetBarHeight() : 0;
    int width = 0;
    if (!bStretch && m_hWnd != nullptr) {
        UINT count = GetReBarCtrl().GetBandCount();
        for (UINT i = 0; i < count; ++i) {
            RECT rect;
            if (GetReBarCtrl().GetRect(i, &rect))
                width = std::max(width, (int)rect.right);
        }
    }
    return CSize(bStretch ? 32767 : width + border.cx, height + border.cy);
}

CSize CReBar::CalcDynamicLayout(int, DWORD nMode) { return CalcFixedLayout((nMode & LM_STRETCH) != 0, TRUE); }

void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// The rebar control fills a window taller than its rows by giving bands row breaks of their
// own, and keeps them: bands that wrapped while the bar was narrow (and the frame made the bar
// as tall as those rows) stay on their rows when the bar is made wider again, and may then
// lie outside a window as wide as its first row.
void CReBar::NoteAskedBreak(const REBARBANDINFOA* info, HWND child)
{
    if (m_rejoining || info == nullptr || (info->fMask & RBBIM_STYLE) == 0 || child == nullptr)
        return;
    if (info->fStyle & RBBS_BREAK)
        m_askedBreaks.insert(child);
    else
        m_askedBreaks.erase(child);
}

void CReBar::RejoinWrappedBands()
{
    if (m_hWnd == nullptr || m_rejoining)
        return;
    CReBarCtrl& ctrl = GetReBarCtrl();
    const UINT count = ctrl.GetBandCount();
    std::vector<UINT> movable;
    bool wrapped = false;
    for (UINT i = 0; i < count; ++i) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_CHILD;
        // A band with a gripper may have been put on its row by the user.
        if (!ctrl.GetBandInfo(i, &info) || (info.fStyle & RBBS_NOGRIPPER) == 0)
            continue;
        movable.push_back(i);
        if ((info.fStyle & RBBS_BREAK) && m_askedBreaks.count(info.hwndChild) == 0)
            wrapped = true;
    }
    if (!wrapped)
        return;
    m_rejoining = true;
    CRect rect;
    GetWindowRect(&rect);
    // No height to fill while the bands are laid out again: they break where the width
    // makes them.
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(nullptr, 0, 0, rect.Width(), 0, flags);
    for (UINT i : movable) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        if (!ctrl.GetBandInfo(i, &info))
            continue;
        if (m_askedBreaks.count(info.hwndChild) == 0)
            info.fStyle &= ~RBBS_BREAK;
        // A wrapped band was stretched over its whole row: back to its own width.
        info.fMask = RBBIM_STYLE | RBBIM_SIZE;
        info.cx = std::max(info.cxIdeal, info.cxMinChild);
        ctrl.SetBandInfo(i, &info);
    }
    SetWindowPos(nullptr, 0, 0, rect.Width(), (int)ctrl.GetBarHeight(), flags);
    // The room a row's bands leave goes to its last band, as when the bands were first laid
    // out side by side, and not to its first, which would stand apart from the others.
    for (UINT i = 0; i < count; ++i) {
        CRect band, next;
        if (ctrl.GetRect(i, &band) && (i + 1 == count || !ctrl.GetRect(i + 1, &next) || next.top != band.top))
            ctrl.MaximizeBand(i);
    }
    m_rejoining = false;
    // The frame gives the bar its new height.
    if (CFrameWnd* frame = GetParentFrame())
        frame->DelayRecalcLayout();
}

LRESULT CReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case RB_INSERTBANDA:
    case RB_INSERTBANDW: {
        // Both structures lay out their fields alike; only the text differs.
        const auto* info = reinterpret_cast<const REBARBANDINFOA*>(lParam);
        if (info != nullptr && (info->fMask & RBBIM_CHILD))
            NoteAskedBreak(info, info->hwndChild);
        break;
    }
    case RB_SETBANDINFOA:
    case RB_SETBANDINFOW: {
        const auto* info = reinterpret_cast<const REBARBANDINFOA*>(lParam);
        if (info != nullptr && !m_rejoining) {
            REBARBANDINFOA band = {};
            band.cbSize = sizeof band;
            band.fMask = RBBIM_CHILD;
            HWND child = (info->fMask & RBBIM_CHILD) ? info->hwndChild : nullptr;
            if (child == nullptr && CWnd::WindowProc(RB_GETBANDINFOA, wParam, (LPARAM)&band))
                child = band.hwndChild;
            NoteAskedBreak(info, child);
        }
        break;
    }
    case WM_SIZE: {
        const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        // Laid out at the new width first: bands that still do not fit wrap again.
        const int width = (int)(short)LOWORD(lParam);
        if (m_rejoinOnResize && width != m_layoutWidth) {
            m_layoutWidth = width;
            RejoinWrappedBands();
        }
        return result;
    }
    default: break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CReBar::OnHeightChange(NMHDR*, LRESULT* pResult)
{
    // The rows changed: the frame gives the bar its new height at the next idle time
    // (the rebar may still be inside its own layout now).
    if (CFrameWnd* frame = GetParentFrame())
        frame->DelayRecalcLayout();
    if (pResult != nullptr)
        *pResult = 0;
}

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, &CReBar::OnHeightChange)
END_MESSAGE_MAP()
