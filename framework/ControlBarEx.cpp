// The control bar of a frame context: caption strip, close button, sizes, keys and routing.
#include "framework/ControlBarEx.h"

#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "platform/DockContext.h"
#include "platform/Gdi.h"
#include "platform/MiniFrameWnd.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/DockingIds.h"

#include <algorithm>

// Runs the window around a frame context's tab view and passes most decisions on to that context.
// The layout methods read their sizes from the context and write the float size back while the bar
// is being resized; painting and hit tests share the caption and close button rectangles, which
// are empty unless the bar is docked. Mouse, key and command handlers serve the close button or
// the view first and leave the rest to the base class. Bar and context point at each other, so
// whichever goes first must make the other forget it.
IMPLEMENT_DYNAMIC(CControlBarEx, CControlBar)

BEGIN_MESSAGE_MAP(CControlBarEx, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CControlBarEx::OnMouseActivateMessage)
    ON_WM_ACTIVATE()
    ON_WM_CAPTURECHANGED()
    ON_COMMAND(ID_DOCK_DOCKING, &CControlBarEx::OnDockingCommand)
END_MESSAGE_MAP()

namespace {

const char barClassName[] = "TessarinControlBarEx";

BOOL RegisterBarClass()
{
    // Registering the same class name twice fails, so an existing class counts as success and
    // later bars reuse it.
    WNDCLASSA existing = {};
    if (::GetClassInfoA(AfxGetInstanceHandle(), barClassName, &existing))
        return TRUE;
    WNDCLASSA wc = {};
    // Without CS_DBLCLKS Windows sends no double-click messages and OnLButtonDblClk would not be
    // reached.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = barClassName;
    return ::RegisterClassA(&wc) != 0;
}

CDockFrameSite* SiteOf(CDockFrameWndContext* context)
{
    return context != nullptr ? context->GetSite() : nullptr;
}

}  // namespace

CControlBarEx::CControlBarEx() = default;

CControlBarEx::~CControlBarEx()
{
    // Covers a bar deleted without passing through PostNcDestroy, which otherwise has already
    // cleared the pointer.
    if (m_pFrameContext != nullptr)
        m_pFrameContext->ForgetHost(this);
}

BOOL CControlBarEx::CreateBar(CDockFrameWndContext* context, LPCTSTR caption, CWnd* pParent, int cx, int cy,
                              UINT nID, DWORD style)
{
    if (!RegisterBarClass())
        return FALSE;
    SetBorders(2, 2, 2, 2);
    m_pFrameContext = context;
    if (context != nullptr) {
        // The float rectangle keeps its top left corner and takes only the new size.
        CRect floatRect = context->GetFloatRect();
        floatRect.right = floatRect.left + cx;
        floatRect.bottom = floatRect.top + cy;
        context->SetFloatRect(floatRect);
        context->SetHorzSize(CSize(cx, cy));
        context->SetVertSize(CSize(cx, cy));
    }
    const DWORD windowStyle = style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CWnd::Create(barClassName, caption, windowStyle, CRect(0, 0, cx, cy), pParent, nID)) {
        // With the pointer cleared, the destructor of the failed bar does not call the context.
        // The sizes written above stay in the context.
        m_pFrameContext = nullptr;
        return FALSE;
    }
    m_dwStyle = style & CBRS_ALL;
    return TRUE;
}

void CControlBarEx::EnableDocking(DWORD dwDockStyle)
{
    CControlBar::EnableDocking(dwDockStyle);
    // GetOwner falls back to the parent when no owner is set, so m_hWndOwner is tested as well to
    // see whether one was really stored.
    if (GetOwner() == nullptr || m_hWndOwner == nullptr)
        SetOwner(GetParent());
}

void CControlBarEx::SetHostCaption(LPCTSTR caption)
{
    SetWindowText(caption);
    RedrawCaption();
}

CWnd* CControlBarEx::GetClientView() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }

// A floating bar also sits in a dock bar, the one inside its mini frame, so m_pDockBar alone does
// not prove that it is docked.
BOOL CControlBarEx::IsDocked() const { return m_pDockBar != nullptr && !IsFloating(); }

CRect CControlBarEx::GetCaptionRect() const
{
    if (!IsDocked())
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // With borders of 2 pixels and a client width of 200 the strip is (2,2)-(198,20), 18 pixels
    // high.
    return CRect(m_cxLeftBorder, m_cyTopBorder, client.right - m_cxRightBorder,
                 m_cyTopBorder + captionHeight - m_cyBottomBorder);
}

CRect CControlBarEx::GetCloseButtonRect() const
{
    const CRect caption = GetCaptionRect();
    if (caption.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    // Derived from the strip's height: for the strip (2,2)-(198,20) the left edge is 198 - 18 + 5
    // = 185, which gives the 13 x 13 square (185,5)-(198,18).
    return CRect(caption.right - caption.Height() + 5, caption.top + 3, caption.right, caption.bottom - 2);
}

void CControlBarEx::RedrawCaption()
{
    if (m_hWnd == nullptr)
        return;
    CRect caption = GetCaptionRect();
    if (!caption.IsRectEmpty())
        InvalidateRect(&caption, FALSE);
}

void CControlBarEx::PlaceClient()
{
    CWnd* view = GetClientView();
    if (view != nullptr) {
        CRect client;
        GetClientRect(&client);
        // A docked client area of 200 x 100 with 2-pixel borders leaves (2,22)-(198,98) for the
        // tab view; a floating one starts at y = 2.
        CRect place(client.left + m_cxLeftBorder, m_cyTopBorder + (IsDocked() ? captionHeight : 0),
                    client.right - m_cxRightBorder, client.bottom - m_cyBottomBorder);
        // A bar smaller than its borders and strip would turn the rectangle inside out. Docked and
        // 15 pixels high, it has top 22 and bottom 13, so bottom becomes 22 and the view gets no
        // height.
        if (place.bottom < place.top)
            place.bottom = place.top;
        if (place.right < place.left)
            place.right = place.left;
        CRect current;
        view->GetWindowRect(&current);
        ScreenToClient(&current);
        // A view already in place is not moved, which spares it a needless layout and repaint.
        if (current != place)
            view->MoveWindow(&place);
    }
    Invalidate(FALSE);
}

CSize CControlBarEx::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (m_pFrameContext == nullptr)
        return CControlBar::CalcFixedLayout(bStretch, bHorz);
    if (bHorz) {
        CSize size = m_pFrameContext->GetHorzSize();
        // Stretching only enlarges: a stored width of 200 with m_nStretchWidth 640 gives 640,
        // while a stretch width of 0 or 150 leaves 200.
        if (bStretch && m_nStretchWidth > size.cx)
            size.cx = m_nStretchWidth;
        return size;
    }
    CSize size = m_pFrameContext->GetVertSize();
    if (bStretch && m_nStretchHeight > size.cy)
        size.cy = m_nStretchHeight;
    return size;
}

CSize CControlBarEx::FloatingSize(CSize floatSize, int nLength, DWORD nMode)
{
    // The stored size comes back as it is here, without the minimum being applied.
    if (nMode & (LM_MRUWIDTH | LM_COMMIT))
        return floatSize;
    CSize size = floatSize;
    // nLength replaces one side and the other keeps its stored value. From 300 x 200, a length of
    // 100 gives 150 x 200 because of the minimum width, and with LM_LENGTHY a length of 120 gives
    // 300 x 120.
    if (nMode & LM_LENGTHY)
        size.cy = nLength;
    else
        size.cx = nLength;
    size.cx = std::max<LONG>(size.cx, minFloatWidth);
    size.cy = std::max<LONG>(size.cy, 1);
    return size;
}

CSize CControlBarEx::CalcDynamicLayout(int nLength, DWORD nMode)
{
    CFrameWnd* mini = IsFloating() ? GetParentFrame() : nullptr;
    if (mini != nullptr && (mini->GetStyle() & MFS_4THICKFRAME))
        mini->ModifyStyle(MFS_4THICKFRAME, 0);  // so that the corners size the frame too
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CControlBar::CalcDynamicLayout(nLength, nMode);
    if (m_pFrameContext == nullptr)
        return CControlBar::CalcDynamicLayout(nLength, nMode);
    CRect floatRect = m_pFrameContext->GetFloatRect();
    const CSize size = FloatingSize(floatRect.Size(), nLength, nMode);
    // The size tried while resizing is kept in the context, because a later LM_COMMIT call ignores
    // nLength and returns just that stored size.
    if (!(nMode & (LM_MRUWIDTH | LM_COMMIT))) {
        floatRect.right = floatRect.left + size.cx;
        floatRect.bottom = floatRect.top + size.cy;
        m_pFrameContext->SetFloatRect(floatRect);
    }
    return size;
}

void CControlBarEx::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BOOL CControlBarEx::SetStatusText(INT_PTR nHit)
{
    if (nHit == (INT_PTR)AFX_IDW_PANE_FIRST)
        return FALSE;
    return CControlBar::SetStatusText(nHit);
}

BOOL CControlBarEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pFrameContext != nullptr) {
        CView* view = m_pFrameContext->GetActiveView();
        // The short cut applies only while the view's own window has the focus. With the focus in
        // a child of it, such as an edit field, the keys take the usual way.
        if (view != nullptr && view->GetSafeHwnd() != nullptr && ::GetFocus() == view->m_hWnd) {
            if (pMsg->message == WM_CHAR) {
                view->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            if (pMsg->message == WM_KEYDOWN) {
                // Returning TRUE ends the handling of the message, so it is neither translated nor
                // dispatched: for these keys the view gets the key-down but no WM_CHAR made from
                // it.
                switch (pMsg->wParam) {
                case VK_BACK:
                case VK_TAB:
                case VK_RETURN:
                case VK_PRIOR:
                case VK_NEXT:
                case VK_END:
                case VK_HOME:
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN:
                case VK_INSERT:
                case VK_DELETE:
                    // The view's own keys, before any accelerator of the main frame.
                    view->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
                    return TRUE;
                // Escape is shown to the view but not used up; it goes on through the steps below
                // like any other key.
                case VK_ESCAPE: view->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam); break;
                default: break;
                }
            }
        }
    }
    CWnd* tabView = GetClientView();
    if (tabView != nullptr && tabView->PreTranslateMessage(pMsg))
        return TRUE;
    return CControlBar::PreTranslateMessage(pMsg);
}

BOOL CControlBarEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* tabView = GetClientView();
    if (tabView != nullptr && tabView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CControlBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CControlBarEx::PostNcDestroy()
{
    if (m_pFrameContext != nullptr) {
        // Both steps come before the base call, since that may delete the bar. The cleared pointer
        // also keeps the destructor from calling ForgetHost a second time.
        m_pFrameContext->ForgetHost(this);
        m_pFrameContext = nullptr;
    }
    CControlBar::PostNcDestroy();
}

void CControlBarEx::OnPaint()
{
    // The paint DC is created before the early return because it validates the update region;
    // without it Windows would keep sending WM_PAINT to a floating bar.
    CPaintDC dc(this);
    if (!IsWindowVisible() || !IsDocked())
        return;
    CRect caption = GetCaptionRect();
    const BOOL active =
        GetClientView() != nullptr && m_pFrameContext != nullptr && m_pFrameContext->IsActive();
    ::DrawCaption(m_hWnd, dc.GetSafeHdc(), &caption,
                  DC_GRADIENT | DC_TEXT | DC_ICON | (active ? DC_ACTIVE : 0));
    CRect close = GetCloseButtonRect();
    ::DrawFrameControl(dc.GetSafeHdc(), &close, DFC_CAPTION,
                       DFCS_CAPTIONCLOSE | (m_bClosePressed ? DFCS_PUSHED : 0));
}

void CControlBarEx::OnSize(UINT, int, int)
{
    Default();
    if (GetClientView() != nullptr)
        PlaceClient();
}

void CControlBarEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (GetCloseButtonRect().PtInRect(point)) {
        // The capture makes the release arrive here even when the mouse has left the bar.
        // Returning at once keeps a press on the button from activating the page or starting a
        // drag.
        m_bClosePressed = TRUE;
        RedrawCaption();
        UpdateWindow();
        SetCapture();
        return;
    }
    CDockFrameWndContext* context = m_pFrameContext;
    CDockFrameSite* site = SiteOf(context);
    // A site is found only through a context, so context cannot be null inside this block.
    if (site != nullptr) {
        site->SetActiveFrameContext(context);
        site->UpdateDockingCaptions();
        context->Activate(nullptr);
    }
    if (IsDocked() && m_pDockContext != nullptr) {
        // StartDrag is given screen coordinates, while the mouse message brings client ones.
        CPoint screen = point;
        ClientToScreen(&screen);
        m_pDockContext->StartDrag(screen);
        return;
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CControlBarEx::OnLButtonUp(UINT, CPoint point)
{
    // The flag is copied because it is reset, and the button drawn raised again, before the
    // decision to close. Releasing the mouse outside the button therefore only lets it spring
    // back.
    const BOOL wasPressed = m_bClosePressed;
    if (m_bClosePressed) {
        m_bClosePressed = FALSE;
        RedrawCaption();
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Only a press that began on the close button closes; the record may go with the bar.
    if (wasPressed && GetCloseButtonRect().PtInRect(point) && m_pFrameContext != nullptr) {
        m_pFrameContext->CloseActivePage();
        return;
    }
    Default();
}

void CControlBarEx::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A quick second click on the close button gets the default handling, so it does not reach the
    // base class, where a double-click switches between docked and floating.
    if (GetCloseButtonRect().PtInRect(point)) {
        Default();
        return;
    }
    CControlBar::OnLButtonDblClk(nFlags, point);
}

void CControlBarEx::OnContextMenu(CWnd*, CPoint point)
{
    SetFocus();
    // The point (-1,-1) means the menu was asked for with the keyboard, so there is no position to
    // test.
    if (point.x == -1 && point.y == -1) {
        ShowCaptionMenu(this, point);
        return;
    }
    // IsInTabStrip takes the screen point, the caption test needs client coordinates. A floating
    // bar has an empty caption rectangle, so only its tab strip opens the menu.
    const BOOL inStrip = m_pFrameContext != nullptr && m_pFrameContext->IsInTabStrip(point);
    CPoint client = point;
    ScreenToClient(&client);
    if (inStrip || GetCaptionRect().PtInRect(client))
        ShowCaptionMenu(this, point);
}

void CControlBarEx::OnSysCommand(UINT nID, LPARAM lParam)
{
    CWnd* main = AfxGetMainWnd();
    // Windows uses the low four bits of the command for itself, so they are masked off before
    // comparing.
    if (IsFloating() && (nID & 0xFFF0) == SC_KEYMENU && main != nullptr) {
        // Alt with a menu letter opens the main menu, then the focus comes back.
        HWND previous = ::GetFocus();
        main->SetFocus();
        main->SendMessage(WM_SYSCOMMAND, nID, lParam);
        // The chosen menu command may have destroyed or hidden the window that had the focus,
        // hence the tests before giving it back.
        if (previous != nullptr && ::IsWindow(previous) && ::IsWindowVisible(previous))
            ::SetFocus(previous);
        return;
    }
    Default();
}

LRESULT CControlBarEx::OnMouseActivateMessage(WPARAM, LPARAM)
{
    CDockFrameSite* site = SiteOf(m_pFrameContext);
    if (site != nullptr)
        site->UpdateDockingCaptions();
    if (IsFloating())
        return MA_ACTIVATE;
    CView* view = m_pFrameContext != nullptr ? m_pFrameContext->GetActiveView() : nullptr;
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
        HWND focus = ::GetFocus();
        // Focus already inside the view is left where it is, so a click does not take it from one
        // of the view's child windows.
        if (focus != view->m_hWnd && !::IsChild(view->m_hWnd, focus))
            view->SetFocus();
    }
    CWnd* top = GetTopLevelParent();
    HWND foreground = ::GetForegroundWindow();
    if (top != nullptr && foreground != top->m_hWnd && !::IsChild(foreground, m_hWnd))
        top->BringWindowToTop();
    // MA_NOACTIVATE skips the activation but keeps the mouse message, so the button-down handler
    // still runs.
    return MA_NOACTIVATE;
}

void CControlBarEx::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
    if (m_pFrameContext != nullptr)
        m_pFrameContext->InstallActiveMenu();
}

void CControlBarEx::OnCaptureChanged(CWnd*)
{
    // Losing the capture also ends a drag, so the drag context must not stay marked as tracking.
    if (m_pDockContext != nullptr)
        m_pDockContext->m_bTracking = FALSE;
    Default();
}

void CControlBarEx::OnDockingCommand()
{
    // Without a context the command still counts as handled and does nothing.
    if (m_pFrameContext != nullptr)
        m_pFrameContext->OnDockingCommand();
}
