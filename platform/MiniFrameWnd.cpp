/*
 * Implements small floating popup frames and the variant that carries docked control bars outside
 * the main window. The base class creates the window, translates border hits and takes its show,
 * enable and activation state from WM_FLOATSTATUS. The docking variant owns a dock bar inside
 * itself: RecalcLayout measures that bar, fits the frame around it and hides the frame when no bar
 * is visible. Mouse presses on the caption or border go to the first bar's dock context, and
 * closing hides the bars instead of destroying the frame.
 */
#include "platform/MiniFrameWnd.h"

#include "platform/DockBar.h"
#include "platform/DockContext.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

namespace {

// Posted to a mini frame that is to be destroyed once the running message is done.
const UINT g_msgDestroyLater = ::RegisterWindowMessageA("Tessarin.MiniFrame.DestroyLater");

const DWORD kMiniFrameStyles =
    MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU;

}  // namespace

// --- CMiniFrameWnd ---------------------------------------------------------------------------

CMiniFrameWnd::CMiniFrameWnd() {}

CMiniFrameWnd::~CMiniFrameWnd() {}

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    (void)nID;
    // The MFS_ flags stay in the window style, because the hit test and activation handlers read
    // them back through GetStyle.
    DWORD style = dwStyle | WS_POPUP | WS_CAPTION;
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        style |= WS_THICKFRAME;
    // Without WS_SYSMENU the caption has no close box.
    if (dwStyle & MFS_BLOCKSYSMENU)
        style &= ~WS_SYSMENU;
    m_strTitle = lpWindowName != nullptr ? lpWindowName : "";
    if (lpClassName == nullptr)
        lpClassName =
            RegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return CWnd::CreateEx(WS_EX_TOOLWINDOW, lpClassName, lpWindowName, style, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), nullptr);
}

// Turns a client rectangle into the window rectangle around it. With 3 pixel borders and a 17
// pixel caption, (0, 0, 200, 30) would become (-3, -20, 203, 33), a window of 206 by 53. The thick
// frame mapping must match the one in Create, or the computed size would not fit the real borders.
void CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle, DWORD dwExStyle)
{
    DWORD style = WS_POPUP | (dwStyle & (WS_THICKFRAME | WS_CAPTION | WS_BORDER | WS_DLGFRAME));
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        style |= WS_THICKFRAME;
    ::AdjustWindowRectEx(lpClientRect, style, FALSE, dwExStyle | WS_EX_TOOLWINDOW);
}

// For callers still running inside this window's messages or its bars' code: the frame disappears
// at once, but the window lives until the posted message reaches OnDestroyLater. Without a window
// there is nothing to do.
void CMiniFrameWnd::DestroyLater()
{
    if (m_hWnd == nullptr)
        return;
    ShowWindow(SW_HIDE);
    PostMessage(g_msgDestroyLater);
}

LRESULT CMiniFrameWnd::OnDestroyLater(WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

// Starts from the system's answer and reinterprets the border. MFS_MOVEFRAME is tested first and
// so wins if both flags are set.
LRESULT CMiniFrameWnd::OnNcHitTest(CPoint point)
{
    LRESULT hit = DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    DWORD style = GetStyle();
    if (style & MFS_MOVEFRAME) {
        // A frame that only moves reports its border as caption, so a press there drags the window
        // instead of sizing it.
        if ((hit >= HTSIZEFIRST && hit <= HTSIZELAST) || hit == HTBORDER)
            return HTCAPTION;
        return hit;
    }
    if (style & MFS_4THICKFRAME) {
        // Corners count as the nearest side, so sizing never changes width and height in one
        // diagonal drag.
        switch (hit) {
        case HTTOPLEFT:
        case HTBOTTOMLEFT: return HTLEFT;
        case HTTOPRIGHT:
        case HTBOTTOMRIGHT: return HTRIGHT;
        default: break;
        }
    }
    return hit;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // With MFS_SYNCACTIVE the window's own activation is not recorded; the caption keeps the look
    // that the last FS_ACTIVATE or FS_DEACTIVATE gave it.
    if (!(GetStyle() & MFS_SYNCACTIVE))
        m_bActive = bActive;
    return (BOOL)DefWindowProc(WM_NCACTIVATE, m_bActive, 0);
}

// Each pair of flags is handled on its own, so one message can show, activate and enable together.
// If both flags of a pair are set, the positive one wins.
LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // Showing must not activate the frame, or the focus would leave the window the user works in.
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE |
                         SWP_NOSIZE | SWP_NOACTIVATE);
    if (wParam & (FS_ACTIVATE | FS_DEACTIVATE)) {
        BOOL active = (wParam & FS_ACTIVATE) != 0;
        // The caption is redrawn only on a real change, which avoids flicker.
        if (active != m_bActive) {
            m_bActive = active;
            DefWindowProc(WM_NCACTIVATE, m_bActive, 0);
        }
    }
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCHITTEST()
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_FLOATSTATUS, &CMiniFrameWnd::OnFloatStatus)
    ON_REGISTERED_MESSAGE(g_msgDestroyLater, &CMiniFrameWnd::OnDestroyLater)
END_MESSAGE_MAP()

// --- CMiniDockFrameWnd ----------------------------------------------------------------------

CMiniDockFrameWnd::CMiniDockFrameWnd() {}

CMiniDockFrameWnd::~CMiniDockFrameWnd() {}

CDockBar* CMiniDockFrameWnd::NewDockBar() { return new CDockBar(TRUE); }

// Creates the frame first and then the dock bar as its child. If the second step fails, the bar
// object and the frame window are both removed, so FALSE leaves no window behind.
BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_BLOCKSYSMENU;
    // Only a bar that can change its shape lets its frame be sized; it sizes at the sides.
    style |= (dwBarStyle & CBRS_SIZE_DYNAMIC) ? MFS_4THICKFRAME : MFS_MOVEFRAME;
    style &= ~MFS_BLOCKSYSMENU;  // the close box stays: it hides the bars
    m_bInRecalcLayout = TRUE;    // nothing to lay out before the dock bar exists
    BOOL created = CMiniFrameWnd::Create(nullptr, "", style, CRect(0, 0, 0, 0), pParent);
    m_bInRecalcLayout = FALSE;
    if (!created)
        return FALSE;
    m_pDockBar = NewDockBar();
    m_pDockBar->m_bFloating = TRUE;
    m_pDockBar->m_bAutoDelete = TRUE;
    DWORD barStyle = (dwBarStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI | CBRS_SIZE_DYNAMIC));
    // The dock bar needs a side; one that names none is treated as a top bar and so laid out
    // horizontally.
    if (!(barStyle & CBRS_ALIGN_ANY))
        barStyle |= CBRS_ALIGN_TOP;
    if (!m_pDockBar->Create(this, WS_CHILD | WS_VISIBLE | barStyle, AFX_IDW_DOCKBAR_FLOAT)) {
        delete m_pDockBar;
        m_pDockBar = nullptr;
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// The bar array can hold null entries, so the first real bar is searched for. It stands for the
// whole frame: it gives the title and the dock context for dragging, even when several bars float
// together.
CControlBar* CMiniDockFrameWnd::GetFloatingBar() const
{
    if (m_pDockBar == nullptr)
        return nullptr;
    for (int i = 0; i < m_pDockBar->m_arrBars.GetSize(); i++) {
        CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
        if (bar != nullptr)
            return bar;
    }
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    if (m_bInRecalcLayout || m_hWnd == nullptr || m_pDockBar == nullptr || m_pDockBar->m_hWnd == nullptr)
        return;
    // The SetWindowPos and ShowWindow calls below can lead back into this method; the flag makes
    // such nested calls return at once.
    m_bInRecalcLayout = TRUE;
    const DWORD align = m_pDockBar->m_dwStyle;
    // Vertical only when the vertical bits are set and the horizontal ones are not.
    BOOL horz = (align & CBRS_ORIENT_HORZ) != 0 || (align & CBRS_ORIENT_VERT) == 0;
    CSize size = m_pDockBar->CalcFixedLayout(FALSE, horz);
    m_pDockBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect(0, 0, size.cx, size.cy);
    // The dock bar's size becomes the client area, and the borders are added around it; only width
    // and height are used, so the frame stays where it is.
    CalcBorders(&rect, GetStyle(), GetExStyle());
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame follows its bars: it hides with the last visible one and returns, without
    // activation, when one is shown again.
    if (m_pDockBar->GetDockedVisibleCount() == 0 && (GetStyle() & WS_VISIBLE))
        ShowWindow(SW_HIDE);
    else if (m_pDockBar->GetDockedVisibleCount() != 0 && !(GetStyle() & WS_VISIBLE))
        ShowWindow(SW_SHOWNOACTIVATE);
    OnUpdateFrameTitle(FALSE);
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnUpdateFrameTitle(BOOL)
{
    CControlBar* bar = GetFloatingBar();
    if (bar == nullptr)
        return;
    CString text, current;
    bar->GetWindowText(text);
    GetWindowText(current);
    // Comparing first avoids repainting the caption on each layout.
    if (text != current)
        SetWindowText(text);
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam)
{
    CControlBar* bar = GetFloatingBar();
    // The casts keep the sign: screen points left of or above the primary monitor are negative, so
    // 0xFFF6 must read as -10 and not 65526.
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    if (bar != nullptr && bar->m_pDockContext != nullptr) {
        // Returning 0 keeps the system's own move loop from starting beside the dock context's
        // drag. The border of a move-only frame arrives here as HTCAPTION too, through
        // OnNcHitTest.
        if (wParam == HTCAPTION) {
            BringWindowToTop();
            bar->m_pDockContext->StartDrag(point);
            return 0;
        }
        // Sizing goes to the dock context only for a bar that can change its shape; other hits get
        // the default handling.
        if (wParam >= HTSIZEFIRST && wParam <= HTSIZELAST && (bar->m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            bar->m_pDockContext->StartResize((int)wParam, point);
            return 0;
        }
    }
    return Default();
}

// A double click on the caption toggles the first bar between floating and docked.
LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM)
{
    CControlBar* bar = GetFloatingBar();
    if (wParam == HTCAPTION && bar != nullptr && bar->m_pDockContext != nullptr) {
        bar->m_pDockContext->ToggleDocking();
        return 0;
    }
    return Default();
}

void CMiniDockFrameWnd::OnClose()
{
    if (m_pDockBar == nullptr)
        return;
    CFrameWnd* site = m_pDockBar->m_pDockSite;
    for (int i = 0; i < m_pDockBar->m_arrBars.GetSize(); i++) {
        CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
        if (bar == nullptr)
            continue;
        // The dock site hides the bar when there is one, so that it can update its own layout;
        // otherwise the bar is hidden directly.
        if (site != nullptr)
            site->ShowControlBar(bar, FALSE, FALSE);
        else
            bar->ShowWindow(SW_HIDE);
    }
    // Runs after the loop, when no bar is left visible, and thereby hides the frame itself. The
    // bars and the frame stay alive and can be shown again.
    RecalcLayout();
}

// The mouse messages use ON_MESSAGE, so their handlers get the raw hit code and packed point. Hit
// testing and activation come from the base class map.
BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CMiniDockFrameWnd::OnNcLButtonDown)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CMiniDockFrameWnd::OnNcLButtonDblClk)
    ON_WM_CLOSE()
END_MESSAGE_MAP()
