// CMDIFrameWnd: the MDI host window and its client.
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

// The window menu has to be found before the client exists, because CLIENTCREATESTRUCT hands it
// over at creation. It is taken from the bar the frame already has. Without a bar the lookup gives
// a null handle, FromHandle turns that into nullptr, and GetSafeHmenu in CreateClient turns it
// back into a null handle.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    HMENU windowMenu = GetWindowMenuPopup(::GetMenu(m_hWnd));
    return CreateClient(lpcs, CMenu::FromHandle(windowMenu));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
    // The client numbers its children upwards from this id: the first child gets
    // AFX_IDM_FIRST_MDICHILD, the second that plus one. OnCommand recognises window list entries
    // by the same constant, so the two must stay in step.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // The client takes the place of the view (the pane id), so frame layout sizes it.
    m_hWndMDIClient = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES, 0, 0, 0, 0,
        m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

// Finds the window menu by its contents, not its caption, so translated menus work too. With File,
// Edit, Window, Help the count is 4: i = 3 (Help) has no matching id, i = 2 (Window) has one and
// is returned. Only direct items count: an entry that opens a nested popup reports (UINT)-1, which
// lies above the range.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr)
        return nullptr;
    // An invalid handle gives -1, so the loop starts at -2 and does not run; the result is then
    // nullptr.
    int count = ::GetMenuItemCount(hMenuBar);
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (popup == nullptr)
            continue;
        int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT)
                return popup;
        }
    }
    return nullptr;
}

// Asks the client on each call instead of caching the child, so the answer cannot go stale. Only a
// window with a permanent CMDIChildWnd object counts; before the client exists, or for other
// windows, the result is nullptr.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL maximized = FALSE;
    HWND active = m_hWndMDIClient
                      ? (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized)
                      : nullptr;
    CMDIChildWnd* child = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
    // The flag is tied to the returned child: without one the caller gets FALSE, whatever the
    // client reported. IsMDIMaximized relies on this.
    if (pbMaximized != nullptr)
        *pbMaximized = child != nullptr && maximized;
    return child;
}

BOOL CMDIFrameWnd::IsMDIMaximized() const
{
    BOOL maximized = FALSE;
    MDIGetActive(&maximized);
    return maximized;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// Same message as MDINext; the nonzero lParam reverses the direction, and the zero wParam means
// starting from the active child.
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDITile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

void CMDIFrameWnd::RecalcClientScrollBars()
{
    if (m_hWndMDIClient == nullptr)
        return;
    // The MDI client's own calculation, which user32 exports without declaring it.
    using CalcChildScrollProc = void(WINAPI*)(HWND, INT);
    // Looked up once, on the first call that has a client, and kept for later calls. A null result
    // is kept as well, and the method then does nothing. The step through void* converts between
    // unrelated function pointer types without a compiler warning.
    static const auto calculate = reinterpret_cast<CalcChildScrollProc>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "CalcChildScroll")));
    if (calculate == nullptr)
        return;
    calculate(m_hWndMDIClient, SB_HORZ);
    calculate(m_hWndMDIClient, SB_VERT);
}

// The client swaps the frame's menu bar and moves its window list to pWindowMenu. The message does
// not repaint the bar, hence DrawMenuBar. The previous menu is returned, not destroyed, so whoever
// owns it still has to deal with it.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    HMENU previous = (HMENU)::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrameMenu->GetSafeHmenu(),
                                           (LPARAM)pWindowMenu->GetSafeHmenu());
    ::DrawMenuBar(m_hWnd);
    return CMenu::FromHandle(previous);
}

// Never returns nullptr: with no active child the frame itself is the active frame.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

namespace {
// The document New Window opens another window of: the active child's, when its template
// is known.
CDocument* NewWindowDocument(CMDIChildWnd* active)
{
    CDocument* doc = active != nullptr ? active->GetActiveDocument() : nullptr;
    return doc != nullptr && doc->GetDocTemplate() != nullptr ? doc : nullptr;
}
}  // namespace

// Commands go to the active child first, then to the frame, and last to the New Window fallback. A
// caller that passes pHandlerInfo only asks who would handle the command, so the fallback must not
// act for it.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* child = MDIGetActive();
    if (child != nullptr && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // New Window, when no window handled it: the active child's document gets another
    // frame of its template.
    if (nID != ID_WINDOW_NEW || pHandlerInfo != nullptr)
        return FALSE;
    CDocument* doc = NewWindowDocument(child);
    // The item is answered here even without a document: doc is then nullptr, Enable(FALSE) greys
    // it, and TRUE ends the routing.
    if (nCode == CN_UPDATE_COMMAND_UI) {
        static_cast<CCmdUI*>(pExtra)->Enable(doc != nullptr);
        return TRUE;
    }
    if (nCode != CN_COMMAND || doc == nullptr)
        return FALSE;
    CDocTemplate* docTemplate = doc->GetDocTemplate();
    // The active child is passed along as the existing frame for the new one. If no frame comes
    // back, the command still counts as handled.
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, child))
        docTemplate->InitialUpdateFrame(frame, doc);
    return TRUE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        CMDIChildWnd* child = MDIGetActive();
        // The system's MDI keys, such as Ctrl+F4 and Ctrl+F6, come before both accelerator tables,
        // so a table entry cannot override them while a child is active.
        if (child != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
        // The active child's table first, then the frame's own.
        HACCEL childAccel = child != nullptr ? child->GetDefaultAccelerator() : nullptr;
        if (childAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, childAccel, pMsg))
            return TRUE;
        // The comparison avoids trying one table twice when child and frame share it. Both tables
        // send their commands to the frame window; OnCmdMsg is what offers them to the child.
        if (m_hAccelTable != nullptr && m_hAccelTable != childAccel &&
            ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Switches to the given menu, or to the frame's default when it is null. The window popup is
// searched anew in that menu, because the window list has to move along with the bar.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    HMENU menu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    if (menu == nullptr || m_hWndMDIClient == nullptr)
        return;
    MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(GetWindowMenuPopup(menu)));
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // With a maximized child the system itself puts the child's title into the frame caption, so
    // writing one here would compete with it.
    if (maximized)
        return;
    CDocument* doc = child != nullptr ? child->GetActiveDocument() : nullptr;
    if (bAddToTitle && doc != nullptr) {
        CString name = doc->GetTitle();
        UpdateFrameTitleForDocument(name);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

// An MDI frame needs DefFrameProc as its default: it handles the window list, the keyboard and the
// maximized child's menu, and it needs the client handle for that.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window list entries activate children: the system does that in DefFrameProc.
    if (lParam == 0 && LOWORD(wParam) >= AFX_IDM_FIRST_MDICHILD)
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

// Serves the whole id range of the message map; ids in between that have no case are ignored.
void CMDIFrameWnd::OnWindowCommand(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    default: break;
    }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // Not the system's handling: it would give the client the whole area, bars or not.
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMDIFrameWnd::OnDestroy() { CFrameWnd::OnDestroy(); }

// Refreshing the title at idle lets a changed document title or active child show up without a
// notification.
LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnUpdateFrameTitle(TRUE);
    UpdateControlBarsAtIdle();
    return 0;
}

// The two range entries cover each id from ID_WINDOW_ARRANGE to ID_WINDOW_TILE_VERT, so a new
// command numbered between them also lands in OnWindowCommand.
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIFrameWnd::OnIdleUpdateCmdUI)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateWindowCommand)
END_MESSAGE_MAP()
