// CControlBar: layout share, idle update, delayed showing, fly-by help, tool tips,
// borders and gripper of every bar.
#include "platform/ControlBar.h"

#include "platform/Frame.h"

#include <algorithm>

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

const int kBorderLine = 2;    // a CBRS_BORDER_* side: a shadow and a highlight line
const int kGripperSpace = 8;  // room the gripper takes at the leading side
const UINT_PTR kFlyByTimer = CControlBar::FlyByTimerId;
const UINT kFlyByInterval = 200;

}  // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() { DeleteDockContext(); }

DWORD CControlBar::GetBarStyle() { return m_dwStyle; }

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    dwStyle &= CBRS_ALL;
    if (m_dwStyle == dwStyle)
        return;
    DWORD old = m_dwStyle;
    m_dwStyle = dwStyle;
    OnBarStyleChange(old, dwStyle);
    if (m_hWnd != nullptr) {
        // Borders and gripper live in the non-client area: recompute and repaint it.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = std::max(cxLeft, 0);
    m_cyTopBorder = std::max(cyTop, 0);
    m_cxRightBorder = std::max(cxRight, 0);
    m_cyBottomBorder = std::max(cyBottom, 0);
}

void CControlBar::SetBorders(LPCRECT lpRect)
{
    if (lpRect != nullptr)
        SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

CRect CControlBar::GetBorders() const
{
    return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

int CControlBar::GetCount() const { return m_nCount; }

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    return GetParentFrame();
}

BOOL CControlBar::IsFloating() const
{
    if (m_dwStyle & CBRS_FLOATING)
        return TRUE;
    if (m_pDockBar == nullptr || m_hWnd == nullptr)
        return FALSE;
    // A docked bar's parent is its dock bar; the floating one has the float id.
    return ::GetDlgCtrlID(::GetParent(m_hWnd)) == AFX_IDW_DOCKBAR_FLOAT;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    if (m_nStateFlags & delayShow)
        return TRUE;
    return m_hWnd != nullptr && (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CControlBar::IsDockBar() const { return FALSE; }

// --- Layout ---------------------------------------------------------------------------------

CSize CControlBar::BorderSize(BOOL bHorz) const
{
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    return CSize(-rect.Width(), -rect.Height());
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += kBorderLine;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += kBorderLine;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= kBorderLine;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= kBorderLine;
    // The margins follow the bar: a vertical bar turns them with it.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if ((m_dwStyle & CBRS_GRIPPER) && !IsFloating())
            rect.left += kGripperSpace;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if ((m_dwStyle & CBRS_GRIPPER) && !IsFloating())
            rect.top += kGripperSpace;
    }
}

CSize CControlBar::SizeAroundContent(CSize content, BOOL bStretch, BOOL bHorz) const
{
    CSize border = BorderSize(bHorz);
    CSize size(content.cx + border.cx, content.cy + border.cy);
    if (bStretch && bHorz)
        size.cx = 32767;
    else if (bStretch && !bHorz)
        size.cy = 32767;
    return size;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return SizeAroundContent(CSize(0, 0), bStretch, bHorz);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD style = m_hWnd != nullptr ? (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE) : 0;
    DWORD result = (style & WS_VISIBLE) | m_dwStyle;
    if (m_nStateFlags & delayHide)
        result &= ~WS_VISIBLE;
    else if (m_nStateFlags & delayShow)
        result |= WS_VISIBLE;
    if (lpLayout != nullptr && lpLayout->hDWP != nullptr && (m_nStateFlags & (delayHide | delayShow))) {
        // A real layout carries the pending change out; a query only measures.
        m_nStateFlags &= ~(delayHide | delayShow);
        if ((result & WS_VISIBLE) != (style & WS_VISIBLE))
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               ((result & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    return result;
}

void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~(delayHide | delayShow);
    BOOL visible = m_hWnd != nullptr && (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (bShow && !visible)
        m_nStateFlags |= delayShow;
    else if (!bShow && visible)
        m_nStateFlags |= delayHide;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr)
        return 0;
    DWORD style = RecalcDelayShow(layout);
    if (!(style & WS_VISIBLE) || (style & CBRS_ALIGN_ANY) == 0)
        return 0;
    CRect rect(layout->rect);
    CSize avail(std::max(0L, rect.right - rect.left), std::max(0L, rect.bottom - rect.top));
    DWORD mode = layout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        mode |= LM_HORZ | LM_MRUWIDTH;
    else if (style & CBRS_ORIENT_HORZ)
        mode |= LM_HORZ | LM_HORZDOCK;
    else
        mode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, mode);
    size.cx = std::min(size.cx, avail.cx);
    size.cy = std::min(size.cy, avail.cy);
    if (style & CBRS_ORIENT_HORZ) {
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (style & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (style & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            layout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    if (layout->hDWP != nullptr) {
        // Moves are given in the layout's coordinates (the parent's client area).
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                        rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    return 0;
}

// --- Idle update, fly-by help and tool tips -------------------------------------------------------

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A delayed show or hide that no layout has carried out yet happens now.
    BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    UINT show = 0;
    if ((m_nStateFlags & delayHide) && visible)
        show = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !visible)
        show = SWP_SHOWWINDOW;
    m_nStateFlags &= ~(delayHide | delayShow);
    if (show != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       show | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Only a bar the user can see is updated; a docked bar also needs its dock bar shown.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    if (m_pDockBar != nullptr && !(::GetWindowLongA(::GetParent(m_hWnd), GWL_STYLE) & WS_VISIBLE))
        return 0;
    if (CFrameWnd* target = CommandFrame())
        OnUpdateCmdUI(target, (BOOL)wParam);
    return 0;
}

CFrameWnd* CControlBar::CommandFrame() const
{
    // The owner when it is a frame (docking makes the dock site the owner); else the frame
    // the bar was made on (a bar inside a rebar or a dock bar); else the nearest frame.
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->IsFrameWnd())
        return static_cast<CFrameWnd*>(owner);
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    return GetParentFrame();
}

INT_PTR CControlBar::HitTestCommand(CPoint) const { return -1; }

BOOL CControlBar::IsCursorOverBar() const
{
    POINT pt;
    if (!::GetCursorPos(&pt))
        return FALSE;
    HWND hit = ::WindowFromPoint(pt);
    return hit != nullptr && (hit == m_hWnd || ::IsChild(m_hWnd, hit));
}

BOOL CControlBar::SetStatusText(INT_PTR nHit)
{
    CWnd* owner = CommandFrame();
    if (owner == nullptr || m_hWnd == nullptr)
        return FALSE;
    if (nHit == -1) {
        if (!(m_nStateFlags & statusSet))
            return FALSE;
        m_nStateFlags &= ~statusSet;
        m_nFlyByHit = -1;
        ::KillTimer(m_hWnd, kFlyByTimer);
        owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return TRUE;
    }
    if ((m_nStateFlags & statusSet) && m_nFlyByHit == nHit)
        return FALSE;
    m_nFlyByHit = nHit;
    m_nStateFlags |= statusSet;
    owner->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nHit);
    return TRUE;
}

void CControlBar::WatchPointerLeaving(HWND window)
{
    // The system tells the window the pointer has left it (WM_MOUSELEAVE), so the prompt
    // is taken away without a timer that wakes the program for as long as the pointer
    // rests on the bar. A window the pointer is no longer over cannot be watched: the
    // timer checks for it then, until the pointer has left or a window of the bar can be
    // watched again.
    if (IsPointerLeaveWatched(window)) {
        ::KillTimer(m_hWnd, kFlyByTimer);
        return;
    }
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window, 0};
    ::TrackMouseEvent(&track);
    if (IsPointerLeaveWatched(window))
        ::KillTimer(m_hWnd, kFlyByTimer);
    else
        ::SetTimer(m_hWnd, kFlyByTimer, kFlyByInterval, nullptr);
}

bool CControlBar::IsPointerLeaveWatched(HWND window)
{
    TRACKMOUSEEVENT track = {sizeof(track), TME_QUERY, nullptr, 0};
    return ::TrackMouseEvent(&track) && track.hwndTrack == window && (track.dwFlags & TME_LEAVE) != 0;
}

void CControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFlyByTimer) {
        Default();
        return;
    }
    if (!IsCursorOverBar() || ::GetCapture() != nullptr) {
        SetStatusText(-1);
        return;
    }
    POINT pt;
    if (::GetCursorPos(&pt))
        WatchPointerLeaving(::WindowFromPoint(pt));
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    auto ours = [&] { return m_hWnd != nullptr && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)); };
    if (pMsg->message == WM_MOUSEMOVE && (m_dwStyle & CBRS_FLYBY) && ours() && ::GetCapture() == nullptr) {
        POINT pt = {(short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)};
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
        SetStatusText(HitTestCommand(CPoint(pt.x, pt.y)));
        if (m_nStateFlags & statusSet)
            WatchPointerLeaving(pMsg->hwnd);
    } else if (pMsg->message == WM_MOUSELEAVE && (m_nStateFlags & statusSet) && ours()) {
        // Onto another window of the bar, the moves there set its prompt; anywhere else the
        // prompt goes. The window's own handling of the message follows.
        if (!IsCursorOverBar() || ::GetCapture() != nullptr)
            SetStatusText(-1);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CControlBar::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // Tools of bars name their command by id; the tip is the string after the "\n".
    UINT_PTR id = pNMHDR->idFrom;
    if (pNMHDR->code == TTN_GETDISPINFOA || pNMHDR->code == TTN_GETDISPINFOW) {
        auto* infoA = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        if (infoA->uFlags & TTF_IDISHWND)
            id = (UINT_PTR)::GetDlgCtrlID((HWND)id);
    }
    if (id == 0)
        return FALSE;
    CString tip;
    AfxGetCommandTexts((UINT)id, nullptr, &tip);
    if (pNMHDR->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        lstrcpynA(info->szText, tip, (int)sizeof info->szText);
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        int n = ::MultiByteToWideChar(CP_ACP, 0, tip, -1, info->szText,
                                      (int)(sizeof info->szText / sizeof info->szText[0]));
        if (n <= 0)
            info->szText[0] = 0;
        info->szText[sizeof info->szText / sizeof info->szText[0] - 1] = 0;
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) &&
            (m_dwStyle & CBRS_TOOLTIPS)) {
            LRESULT result = 0;
            if (OnToolTipText(0, header, &result))
                return result;
        }
        [[fallthrough]];
    }
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // The bar's own map (and the control's reflection) first; the rest belongs to the
        // owner, where the commands of controls placed on the bar are handled.
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CWnd* owner = GetOwner();
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr && owner->GetSafeHwnd() != m_hWnd)
            return owner->SendMessage(message, wParam, lParam);
        break;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// --- Window messages ---------------------------------------------------------------------------

BOOL CControlBar::CreateBarWindow(LPCTSTR className, CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle,
                                  UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame places and sizes the bar: the control must not do so itself.
    DWORD windowStyle =
        (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    CRect rect(0, 0, 0, 0);
    return CWnd::CreateEx(0, className, nullptr, windowStyle, rect, pParentWnd, nID);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Bars never draw over their siblings (the views and the other bars).
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (Default() == -1)
        return -1;
    (void)lpcs;
    RegisterWithFrame();
    return 0;
}

void CControlBar::RegisterWithFrame()
{
    // A bar made on a frame belongs to that frame's bars (layout, idle update, GetControlBar).
    CWnd* parent = FromHandlePermanent(::GetParent(m_hWnd));
    if (parent != nullptr && parent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(parent);
        m_pDockSite->AddControlBar(this);
    }
}

void CControlBar::OnDestroy()
{
    ::KillTimer(m_hWnd, kFlyByTimer);
    if (m_nStateFlags & statusSet)
        SetStatusText(-1);
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    Default();
}

void CControlBar::OnCancelMode()
{
    Default();
    if (m_nStateFlags & statusSet)
        SetStatusText(-1);
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    Default();
    // The non-client part (borders, gripper) depends on the size: repaint it on a resize.
    if (!(lpWndPos->flags & SWP_NOSIZE))
        lpWndPos->flags |= SWP_FRAMECHANGED;
}

LRESULT CControlBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = Default();
    RECT* rect = reinterpret_cast<RECT*>(lParam);  // both forms start with the new window rect
    CRect inside(*rect);
    BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_ANY) == 0;
    CalcInsideRect(inside, horz);
    if (inside.right < inside.left)
        inside.right = inside.left;
    if (inside.bottom < inside.top)
        inside.bottom = inside.top;
    *rect = inside;
    (void)wParam;
    return result;
}

LRESULT CControlBar::OnNcPaint(WPARAM, LPARAM)
{
    Default();
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    // Only the non-client ring: the client belongs to the control.
    dc.ExcludeClipRect(&client);
    CRect rect = window;
    DrawBorders(&dc, rect);
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    DrawGripper(&dc, rect);
    return 0;
}

void CControlBar::OnPaint()
{
    // Bars made of a system control let the control paint itself.
    if (m_pfnSuper != nullptr) {
        Default();
        return;
    }
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    if (m_pfnSuper != nullptr)
        return (BOOL)Default();
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::DoPaint(CDC*) {}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    DWORD style = m_dwStyle;
    if (!(style & CBRS_BORDER_ANY))
        return;
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Each border side: the outer line in the shadow colour, the inner in the highlight,
    // so the bar looks set off from the frame's client area.
    if (style & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, highlight);
        rect.top += kBorderLine;
    }
    if (style & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, highlight);
        rect.bottom -= kBorderLine;
    }
    if (style & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
        pDC->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), highlight);
        rect.left += kBorderLine;
    }
    if (style & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), highlight);
        rect.right -= kBorderLine;
    }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating())
        return;
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_ANY) == 0;
    // A 3-pixel etched strip across the bar at its leading side.
    if (horz)
        pDC->Draw3dRect(rect.left + 2, rect.top + 2, 3, rect.Height() - 4, highlight, shadow);
    else
        pDC->Draw3dRect(rect.left + 2, rect.top + 2, rect.Width() - 4, 3, highlight, shadow);
}

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NCPAINT, &CControlBar::OnNcPaint)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_NCCALCSIZE, &CControlBar::OnNcCalcSize)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
