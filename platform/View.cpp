// CView: creation from a CCreateContext, painting through OnDraw, activation inside the
// frame, command routing to the document, and self-deletion.
#include "platform/View.h"

#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/PrintPreview.h"
#include "platform/ScrollView.h"

// Ties a window to a document and its frame for the life of the window, and feeds drags into it.
// Creation attaches the view to the document in the context; painting prepares the device context
// and then draws; destruction closes the preview and leaves the frame before the object deletes
// itself. Commands fall through from the view to the document. The drop target forwards each drag
// step to the view under it and keeps one flag between steps, which decides whether a drag near an
// edge may scroll.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CView::OnMouseActivateMessage)
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a view created without a window class gets this one. CS_HREDRAW and CS_VREDRAW repaint
    // the whole view on a resize, and COLOR_WINDOW + 1 is the system's way to pass a colour index
    // as a brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // This is the pContext given to Create, passed on untyped, so any other creation parameter
    // would be misread here.
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The preview and the frame are dealt with while the window still exists; PostNcDestroy
    // deletes the object later.
    CPrintPreviewWnd::CloseForView(this);  // a preview never outlives its view
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);  // never leave the frame a dangling view
    CWnd::OnDestroy();
}

// The view must come from new, and nothing may touch it after this call.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnMouseActivateMessage(WPARAM, LPARAM)
{
    // The default handling runs first, because a refusal to activate must leave the active view
    // and the focus as they are.
    const LRESULT result = Default();
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return result;
    if (frame->GetActiveView() != this) {
        frame->SetActiveView(this);
    } else {
        // The frame's active view already, while the keys went elsewhere (a bar of the frame,
        // a tool window): the click brings them back, as becoming active does.
        const HWND focus = ::GetFocus();
        // Focus on a child of the view counts as the view's own, so clicking does not take the
        // keys from such a control.
        if (focus != m_hWnd && (focus == nullptr || !::IsChild(m_hWnd, focus)))
            OnActivateView(TRUE, this, this);
    }
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The focus moves only when this view is the one being activated and still has a window.
    if (bActivate && pActivateView == this && GetSafeHwnd() != nullptr)
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint) { return FALSE; }

DWORD CView::OnDropEx(COleDataObject*, DWORD, DWORD, CPoint) { return (DWORD)-1; }

// ---------------------------------------------------------------------------

DWORD CViewDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    CView* view = DYNAMIC_DOWNCAST(CView, window);
    // Any view that is not a scroll view also yields 0xFFFF, but the flag then has no effect.
    m_bBeenInside = view != nullptr && EdgeBandScroll(view, point) == 0xFFFF;
    return view != nullptr ? view->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DWORD CViewDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    CView* view = DYNAMIC_DOWNCAST(CView, window);
    if (view == nullptr)
        return DROPEFFECT_NONE;
    // Scrolling comes first, so the view judges the point against the contents as they now stand.
    const BOOL scrolled = ScrollNearEdge(view, point);
    const DWORD effect = view->OnDragOver(data, keyState, point);
    return scrolled ? (effect | DROPEFFECT_SCROLL) : effect;
}

void CViewDropTarget::OnDragLeave(CWnd* window)
{
    m_bBeenInside = FALSE;
    if (CView* view = DYNAMIC_DOWNCAST(CView, window))
        view->OnDragLeave();
}

BOOL CViewDropTarget::OnDrop(CWnd* window, COleDataObject* data, DWORD effect, CPoint point)
{
    CView* view = DYNAMIC_DOWNCAST(CView, window);
    return view != nullptr && view->OnDrop(data, effect, point);
}

DWORD CViewDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DWORD effect, DWORD allowed, CPoint point)
{
    CView* view = DYNAMIC_DOWNCAST(CView, window);
    return view != nullptr ? view->OnDropEx(data, effect, allowed, point) : (DWORD)-1;
}

// Each axis is tested alone, 0xFF meaning no scroll on it. In a client area 200 wide and 100 high,
// the point (195, 50) passes 200 - 11 = 189 and gives SB_LINEDOWN (1) across and 0xFF down, so
// 0xFF01. In an area too narrow for both bands, left and top win.
UINT CViewDropTarget::EdgeBandScroll(CView* view, CPoint point)
{
    CScrollView* scrollView = DYNAMIC_DOWNCAST(CScrollView, view);
    if (scrollView == nullptr)
        return 0xFFFF;
    CRect client;
    scrollView->GetClientRect(&client);
    UINT horz = 0xFF, vert = 0xFF;
    if (point.x < client.left + scrollInset)
        horz = SB_LINEUP;
    else if (point.x >= client.right - scrollInset)
        horz = SB_LINEDOWN;
    if (point.y < client.top + scrollInset)
        vert = SB_LINEUP;
    else if (point.y >= client.bottom - scrollInset)
        vert = SB_LINEDOWN;
    return MAKEWORD(horz, vert);
}

BOOL CViewDropTarget::ScrollNearEdge(CView* view, CPoint point)
{
    const UINT codes = EdgeBandScroll(view, point);
    if (codes == 0xFFFF) {
        // Once set, the flag lasts until the drag leaves or enters anew, so later visits to the
        // band scroll at once.
        m_bBeenInside = TRUE;
        return FALSE;
    }
    if (!m_bBeenInside)
        return FALSE;
    // The cast holds because only a scroll view yields a code other than 0xFFFF.
    return static_cast<CScrollView*>(view)->OnScroll(codes, 0);
}
