/*
 * Shows a set of docked pages as tabs, with the frame of the selected page filling the area below
 * them. The strip is the sole store of page order and selection: the item data of a tab is the
 * pointer to its CDockWindowInfo, and GetPage reads it back. Page frames become children of the
 * strip, so they are placed in its client coordinates. Selection changes come back from the strip
 * through OnNotify, which hides the old frame before the change and activates and places the new
 * one after it. CreateTabStrip must succeed before AddPage has an effect.
 */
#include "framework/TabView.h"

#include "framework/DockFrame.h"
#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "platform/ControlBar.h"
#include "platform/DockContext.h"
#include "platform/Frame.h"
#include "platform/Resources.h"

IMPLEMENT_DYNCREATE(CTabView, CView)

BEGIN_MESSAGE_MAP(CTabView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The icon of pages whose resource id has none.
const UINT kDefaultPageIcon = 128;

}  // namespace

CTabView::CTabView() = default;

CTabView::~CTabView() = default;

BOOL CTabView::CreateTabStrip()
{
    if (m_hWnd == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // The strip clips the page frames that are its children, so its painting never
    // covers the selected page.
    if (!m_tabStrip.Create(WS_VISIBLE | WS_CLIPCHILDREN, client, this, stripId))
        return FALSE;
    LOGFONTA logFont = {};
    // Uses the desktop's icon title font and makes it once. If that fails, the strip keeps its own
    // font choice and creation still succeeds.
    if (m_font.GetSafeHandle() == nullptr &&
        ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(logFont), &logFont, 0))
        m_font.CreateFontIndirect(&logFont);
    if (m_font.GetSafeHandle() != nullptr)
        m_tabStrip.SetFont(&m_font, FALSE);
    if (m_pageIcons.GetSafeHandle() == nullptr)
        m_pageIcons.Create(16, 16, ILC_COLOR8 | ILC_MASK, 5, 5);
    // The strip borrows both the font and the image list, which is why they are members of the
    // view.
    m_tabStrip.SetImageList(&m_pageIcons);
    return TRUE;
}

CFrameWnd* CTabView::FrameOf(const CDockWindowInfo* page)
{
    return page != nullptr ? page->GetFrame() : nullptr;
}

int CTabView::FindPage(const CDockWindowInfo* page) const
{
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
        if (GetPage(i) == page)
            return i;
    return -1;
}

// Adds the page's icon, or the default one, and returns its index; -1 gives a tab without an
// image. RemovePage takes no image out of the list, so the indexes held by other tabs stay valid.
int CTabView::AddPageIcon(const CDockWindowInfo* page)
{
    if (m_pageIcons.GetSafeHandle() == nullptr)
        return -1;
    HINSTANCE module = AfxGetResourceHandle();
    HICON icon = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(page->GetResourceId()), IMAGE_ICON, 16, 16, 0);
    if (icon == nullptr)
        icon = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(kDefaultPageIcon), IMAGE_ICON, 16, 16, 0);
    if (icon == nullptr)
        return -1;
    // The image list makes its own copy, so the loaded icon can be destroyed right after.
    const int index = m_pageIcons.Add(icon);
    ::DestroyIcon(icon);
    return index;
}

// Returns the number of pages, not the new index. The tab holds the bare page pointer, so the page
// must stay valid until RemovePage.
int CTabView::AddPage(int index, CDockWindowInfo* page)
{
    if (page == nullptr || m_tabStrip.m_hWnd == nullptr)
        return GetPageCount();
    const int count = GetPageCount();
    if (index < 0 || index > count)
        index = count;
    // Inserting at the selected index makes the new page the selection without a message from the
    // strip, so this method does both steps itself. With A, B, C and B selected, adding D at 1
    // hides B and activates D; adding it at 0 moves the selection to 2 and B stays. For the first
    // page the selection is still -1, and the strip's own message does the work.
    const BOOL replacesSelection = (index == GetCurSel());
    if (replacesSelection)
        OnSelChanging();

    if (CFrameWnd* frame = FrameOf(page)) {
        // Hidden before it changes parents, so it does not flash at its old position inside the
        // strip; RecalcLayout shows it again if it is selected.
        frame->ShowWindow(SW_HIDE);
        frame->SetParent(&m_tabStrip);
        frame->SetOwner(&m_tabStrip);
    }
    // Held in a local because item points into it; the strip copies the text during InsertItem.
    CString caption = page->ExpandCaption();
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = const_cast<LPSTR>((LPCTSTR)caption);
    item.iImage = AddPageIcon(page);
    item.lParam = (LPARAM)page;
    m_tabStrip.InsertItem(index, &item);
    // The page area shrinks below the tabs as soon as there are two pages.
    if (replacesSelection)
        OnSelChanged();
    else
        RecalcLayout();
    return GetPageCount();
}

// Takes the tab out but neither destroys the page's frame nor gives it another parent; AddPage of
// another view does the latter.
void CTabView::RemovePage(CDockWindowInfo* page)
{
    const int index = FindPage(page);
    if (index < 0)
        return;
    const int selection = GetCurSel();
    // Hides the frame and activates a neighbour through the strip's messages if this page was
    // selected.
    m_tabStrip.DeleteItem(index);
    const int count = GetPageCount();
    if (count == 0 || selection == -1) {
        RecalcLayout();
        return;
    }
    // The page that was selected stays selected; when it was the one removed, the tab now
    // in its place (or the first one) is.
    int target = index < selection ? selection - 1 : selection;
    if (target >= count)
        target = 0;
    m_tabStrip.SetCurSel(target);
    RecalcLayout();
}

void CTabView::SetActivePage(int index)
{
    const int count = GetPageCount();
    if (count == 0)
        return;
    // An index outside the pages selects the first one.
    if (index < 0 || index >= count)
        index = 0;
    if (index == GetCurSel())
        return;
    OnSelChanging();
    // Sends the strip's messages, so OnSelChanged has already run through OnNotify when this
    // returns.
    m_tabStrip.SetCurSel(index);
    RecalcLayout();
}

CDockWindowInfo* CTabView::GetPage(int index) const
{
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    // GetItem rejects indexes outside the tabs, so callers may pass a selection of -1 and get
    // nullptr.
    if (!m_tabStrip.GetItem(index, &item))
        return nullptr;
    return reinterpret_cast<CDockWindowInfo*>(item.lParam);
}

CView* CTabView::GetPageView(int index) const
{
    CDockWindowInfo* page = GetPage(index);
    return page != nullptr ? page->GetView() : nullptr;
}

// Without a strip window there is no selection and no page, which lets the loops and lookups here
// run before creation and after destruction.
int CTabView::GetCurSel() const { return m_tabStrip.m_hWnd != nullptr ? m_tabStrip.GetCurSel() : -1; }

int CTabView::GetPageCount() const { return m_tabStrip.m_hWnd != nullptr ? m_tabStrip.GetItemCount() : 0; }

CView* CTabView::GetActivePageView() const { return GetPageView(GetCurSel()); }

BOOL CTabView::GetTabStripRect(LPRECT lpRect, BOOL bScreen) const
{
    if (lpRect == nullptr)
        return FALSE;
    ::SetRectEmpty(lpRect);
    CRect first;
    if (m_tabStrip.m_hWnd == nullptr || !m_tabStrip.GetItemRect(0, &first))
        return FALSE;
    CRect strip;
    m_tabStrip.GetClientRect(&strip);
    // The strip's window also holds the page, so its rectangle is cut to the tab row; the tabs
    // share one bottom edge.
    strip.bottom = first.bottom;
    if (bScreen)
        m_tabStrip.ClientToScreen(&strip);
    *lpRect = strip;
    return TRUE;
}

CRect CTabView::GetPageRect() const
{
    CRect area;
    if (m_tabStrip.m_hWnd == nullptr)
        return area;
    m_tabStrip.GetClientRect(&area);
    CRect first;
    // A single page gets the whole strip, as no tabs are painted then. With two or more and a tab
    // bottom of 20, the page starts at 21.
    if (GetPageCount() >= 2 && m_tabStrip.GetItemRect(0, &first))
        area.top = first.bottom + 1;
    return area;
}

// Shows the selected frame and hides the others. It depends on nothing but the current strip
// state, so calling it more than once in a change does no harm.
void CTabView::RecalcLayout()
{
    const CRect area = GetPageRect();
    const int count = GetPageCount();
    const int selection = GetCurSel();
    for (int i = 0; i < count; ++i) {
        CFrameWnd* frame = FrameOf(GetPage(i));
        if (frame == nullptr || frame->m_hWnd == nullptr)
            continue;
        if (i == selection)
            frame->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            frame->ShowWindow(SW_HIDE);
    }
}

void CTabView::OnSelChanging()
{
    // The strip sends its message before it changes the index, so this is still the page being
    // left.
    CFrameWnd* frame = FrameOf(GetPage(GetCurSel()));
    if (frame != nullptr && frame->m_hWnd != nullptr)
        frame->ShowWindow(SW_HIDE);
}

void CTabView::OnSelChanged()
{
    CDockWindowInfo* page = GetPage(GetCurSel());
    CDockFrameWndContext* context = page != nullptr ? page->GetFrameContext() : nullptr;
    if (context != nullptr) {
        context->UpdateCaptions();
        // While the context is hidden its captions are refreshed, but the active view, menu and
        // frame title are left to whatever is visible.
        if (context->IsVisible()) {
            CFrameWnd* frame = FrameOf(page);
            if (frame != nullptr && page->GetView() != nullptr)
                frame->SetActiveView(page->GetView());
            page->InstallMenu();
            if (CDockFrameSite* site = context->GetSite()) {
                site->SetActiveFrameContext(context);
                site->UpdateDockingCaptions();
                site->GetDockFrame()->OnUpdateFrameTitle(TRUE);
            }
        }
    }
    // Runs for a missing page or context too, so the frames match the selection in those cases as
    // well.
    RecalcLayout();
}

BOOL CTabView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // Both the id and the window must match, so notifications from other children go on to the
    // base class.
    if (header != nullptr && header->idFrom == stripId && header->hwndFrom == m_tabStrip.m_hWnd) {
        if (header->code == (UINT)TCN_SELCHANGING) {
            OnSelChanging();
            *pResult = 0;
            return TRUE;
        }
        if (header->code == (UINT)TCN_SELCHANGE) {
            OnSelChanged();
            *pResult = 0;
            return TRUE;
        }
    }
    return CView::OnNotify(wParam, lParam, pResult);
}

void CTabView::OnTabStripPressed(CTabCtrlEx*)
{
    CDockWindowInfo* first = GetPage(0);
    if (first != nullptr && first->GetFrameContext() != nullptr)
        first->GetFrameContext()->Activate();
}

void CTabView::OnTabStripTearOff(CTabCtrlEx*, CPoint screenPoint)
{
    CDockWindowInfo* page = GetPage(GetCurSel());
    CDockFrameWndContext* oldContext = page != nullptr ? page->GetFrameContext() : nullptr;
    CDockFrameSite* site = oldContext != nullptr ? oldContext->GetSite() : nullptr;
    if (site == nullptr)
        return;
    // The new context is docked and given the old layout before the page moves, while the old
    // context is certain to exist. The earlier returns leave the page where it is.
    CDockFrameWndContext* newContext = site->CreateFrameContext();
    if (newContext == nullptr)
        return;
    site->DockFrameContext(newContext);
    newContext->CopyLayoutFrom(oldContext);
    // The page leaves this view here; nothing of this view may be used afterwards, since
    // the old frame context may go away with its last page.
    newContext->AddPage(page);
    StartBarDrag(newContext, screenPoint);
}

// Climbs the parents of the new tab view to the nearest control bar and starts its drag at the
// pointer. It works from its arguments alone, because the view that called it may already be gone.
void CTabView::StartBarDrag(CDockFrameWndContext* context, CPoint screenPoint)
{
    // The new frame context's bar holds its tab view somewhere above it.
    CTabView* view = context->GetTabView();
    for (CWnd* wnd = view != nullptr ? view->GetParent() : nullptr; wnd != nullptr; wnd = wnd->GetParent()) {
        CControlBar* bar = DYNAMIC_DOWNCAST(CControlBar, wnd);
        if (bar != nullptr) {
            if (bar->m_pDockContext != nullptr)
                bar->m_pDockContext->StartDrag(screenPoint);
            return;
        }
    }
}

void CTabView::OnDraw(CDC*)
{
    // The strip and the pages cover the view.
}

// Reports the background as done, since erasing an area that the strip covers would just flicker.
BOOL CTabView::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CTabView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The selected page gets the command first; the view's own routing follows if the page
    // declines.
    CDockWindowInfo* page = GetPage(GetCurSel());
    if (page != nullptr && page->RouteCommand(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTabView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CView* view = GetActivePageView();
    // The window test skips a view that is not created yet or already destroyed.
    if (view != nullptr && view->m_hWnd != nullptr && view->OnCommand(wParam, lParam))
        return TRUE;
    return CView::OnCommand(wParam, lParam);
}

BOOL CTabView::PreTranslateMessage(MSG* pMsg)
{
    CView* view = GetActivePageView();
    if (view != nullptr && view->m_hWnd != nullptr && view->PreTranslateMessage(pMsg))
        return TRUE;
    return CView::PreTranslateMessage(pMsg);
}

void CTabView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before CreateTabStrip has run.
    if (m_tabStrip.m_hWnd == nullptr)
        return;
    // Resizing the strip makes it lay out its tabs at once, so the tab bottom that RecalcLayout
    // reads below is up to date.
    m_tabStrip.MoveWindow(0, 0, cx, cy);
    CFrameWnd* frame = FrameOf(GetPage(GetCurSel()));
    if (frame != nullptr && frame->m_hWnd != nullptr)
        frame->Invalidate();
    RecalcLayout();
}

void CTabView::OnDestroy()
{
    // Page frames still parented to the strip are destroyed with it, as Windows destroys child
    // windows along with their parent.
    if (m_tabStrip.m_hWnd != nullptr)
        m_tabStrip.DestroyWindow();
    CView::OnDestroy();
}
