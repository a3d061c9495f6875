// CReBarCtrl and CReBar.
#include "platform/ReBar.h"

#include "platform/CommonControls.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"

#include <algorithm>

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
