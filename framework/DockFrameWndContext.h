// CDockFrameWndContext: one frame context of the docking main frame. It shows one or more
// docking windows (CDockWindowInfo) as the pages of one tab view and hosts that tab view in
// one of three ways: docking (a CControlBarEx that docks at an edge or floats until it is
// docked, and accepts other frame contexts' pages), MDI child (a CMDIDockChildWnd) or
// floating (a CControlBarEx in a mini frame that never docks). It keeps its hosts through
// CDockFrameHost and its main frame through CDockFrameSite. The main frame owns it
// (CDockFrameSite::CreateFrameContext), gives it an id from 3000 to 3255 and destroys it when
// it is left without pages or the main window goes.
#pragma once

#include "platform/Platform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>
#include <windows.h>

class CTabView;
class CMDIDockChildWnd;
class CControlBarEx;
class CControlBar;
class CMDIChildWnd;
class CMDIFrameWnd;
class CDockFrameHost;
class CDockFrameSite;
class CDockWindowInfo;
struct CDockFrameLayout;
class CDocument;
class CFrameWnd;
class CView;
class CWnd;

// The first and the last frame id.
const int DOCK_FRAME_ID_FIRST = 3000;
const int DOCK_FRAME_ID_LAST = 3255;

class CDockFrameWndContext : public CObject
{
    DECLARE_DYNAMIC(CDockFrameWndContext)
public:
    // The three docking states.
    enum { stateDocking = 0, stateMDIChild = 1, stateFloating = 2 };

    // A frame context without windows, owned by the frame list of site (the main frame).
    explicit CDockFrameWndContext(CDockFrameSite* site);
    // Destroys what is left of the host windows and the tab view; the pages' windows stay
    // (their records own them).
    ~CDockFrameWndContext() override;
    CDockFrameWndContext(const CDockFrameWndContext&) = delete;
    CDockFrameWndContext& operator=(const CDockFrameWndContext&) = delete;

    // Sets the frame id, makes it dockable and resizable, creates the tab view (child of the
    // main window, id 256) and enters firstState. FALSE on failure.
    virtual BOOL Create(int frameId, int firstState);
    // Like Create, but the host window (bar or MDI child) is left to later: the frame context
    // keeps firstState and its float rectangle as they are set until its first ChangeState
    // (a loaded layout gives it its own) or MakePendingHost. A frame whose layout is loaded
    // right after its creation so never makes a host only to replace it.
    // With deferWindows not even the tab view is made, and the pages' windows that wait
    // (CDockWindowInfo::AreWindowsPending) stay unmade: MakeWindows makes them, in the order
    // and with the steps of a creation and a first AddPage, when anything first needs them
    // (a host, a state other than a kept wait, a second page).
    BOOL CreateHostPending(int frameId, int firstState, BOOL deferWindows = FALSE);
    // TRUE while the tab view and the pages' windows wait to be made.
    BOOL AreWindowsPending() const { return m_bWindowsDeferred; }
    // Makes the tab view and the windows of the pages, as at creation; a frame context
    // whose host waits to be shown keeps them hidden and out of the main window, as the
    // wait would have left them. TRUE when there is nothing to make.
    BOOL MakeWindows();
    // TRUE while the host waits to be made.
    BOOL IsHostPending() const { return m_bHostPending; }
    // Makes the waiting host in the kept state, hidden, its floating frame on the float
    // rectangle, as Create and a first ChangeState would have; nothing when it has a host.
    // A host that waits to be shown is made as the first ChangeState would have made it and
    // then put by the site where the layout had put it.
    BOOL MakePendingHost();
    // While set, a first ChangeState into docking or floating keeps the host waiting until
    // the frame context is first shown (or anything else needs its windows): the state is
    // taken, the pages get their first update, the tab view hides and the site keeps the
    // bar's place. Set by the site around a layout it loads for frames that stay hidden.
    void SetKeepHostWaiting(BOOL keep) { m_bKeepHostWaiting = keep; }
    // TRUE while the host waits until the frame context is first shown.
    BOOL IsHostWaitingForShow() const { return m_bHostWaitsForShow; }

    // --- Pages --------------------------------------------------------------------------------
    // InsertPage at the end.
    BOOL AddPage(CDockWindowInfo* window);
    // Inserts the window as a page at position (-1 or beyond the end = the end), taking it
    // out of its old frame context, and selects it. TRUE; nothing when it is a page here.
    BOOL InsertPage(int position, CDockWindowInfo* window);
    // Removes the window's page; the frame context stays, even when empty.
    void RemovePage(CDockWindowInfo* window);
    // Moves every page of other here from position on; nothing when other is this one or
    // either does not accept pages.
    void MergePagesFrom(CDockFrameWndContext* other, int position);
    // The page at position (nullptr when out of range or unregistered).
    CDockWindowInfo* GetPage(int position) const;
    // The number of pages.
    int GetPageCount() const { return (int)m_pages.size(); }
    // The docking-window id of the page at position (0 when out of range).
    int GetPageId(int position) const;
    // The docking window of the selected tab; nullptr without one or without a tab view.
    CDockWindowInfo* GetActiveDockingWindow() const;
    // The selected page's view, frame and document (nullptr when there is none).
    CView* GetActiveView() const;
    CFrameWnd* GetActivePageFrame() const;
    CDocument* GetActiveDocument() const;
    // TRUE when the selected page is a tool window (closing it hides it).
    BOOL IsActivePageToolWindow() const;
    // Closes the selected page (CDockWindowInfo::Close). FALSE without one or when the user
    // cancelled; the frame context itself may be gone on return: touch nothing of it.
    BOOL CloseActivePage();
    // Makes the selected page's own menu the main window's menu.
    void InstallActiveMenu();
    // TRUE when the screen point lies on the tab view's strip.
    BOOL IsInTabStrip(CPoint screen) const;

    // --- States and hosts -----------------------------------------------------------------
    // Goes to state 0, 1 or 2; with several pages, a change to MDI child or floating moves
    // only the selected page into a new frame context. FALSE on failure or another value.
    BOOL ChangeState(int state);
    // "Docking" command: docking becomes MDI child; MDI child and floating become docking.
    BOOL OnDockingCommand();
    // "Floating" command: docking and MDI child become floating; floating becomes MDI child.
    BOOL OnFloatingCommand();
    // Makes the deferred views of the pages that have none yet (CDockWindowInfo::EnsureView),
    // but those held back (CDockWindowInfo::HoldView).
    void MakePendingViews();
    // Shows or hides the host; gives pages that never had it their first initial update
    // (showing makes the pages' deferred views first).
    void Show(BOOL show);
    // Brings the frame context forward and makes window (nullptr = the selected page) active.
    void Activate(CDockWindowInfo* window = nullptr);
    // TRUE when it is the main frame's active frame context.
    BOOL IsActive() const;
    // Stops being the active frame context (nothing when it is not).
    void Deactivate();
    // Puts the selected page's caption on the host windows.
    void UpdateCaptions();
    // Gives pages their first update, then sets every tab's label to its page's caption.
    void RefreshTabLabels();
    // Visibility of the bar, else of the MDI child, else FALSE.
    BOOL IsVisible() const;
    // TRUE when the host window (the bar, else the MDI child) is itself marked shown, even
    // while a window it sits in is still hidden (the main window during its creation).
    BOOL IsHostShown() const;
    // The state, the frame id, the tab view, the MDI child host and the bar (nullptr when none);
    // asking for the host windows makes a host that waits to be shown.
    int GetDockingState() const { return m_nState; }
    int GetFrameId() const { return m_nFrameId; }
    CTabView* GetTabView() const { return m_pTabView; }  // nullptr while the windows wait
    CMDIDockChildWnd* GetMDIChild() const;
    CControlBarEx* GetControlBar() const;
    // The mini frame around the bar when it floats, else nullptr.
    CWnd* GetFloatingFrame() const;
    // TRUE when the frame context has a bar host now (nothing is made).
    BOOL HasControlBar() const { return m_pBarHost != nullptr; }
    // The main frame that owns the frame context, as the family sees it.
    CDockFrameSite* GetSite() const { return m_pSite; }

    // --- Layout fields --------------------------------------------------------------------
    // Plain accessors: docked sizes (top/bottom and left/right edges), the screen rectangle
    // of the floating bar, the MDI child's placement (valid when its length is 44) and the
    // resizable, dockable and accepts-pages flags.
    void SetHorzSize(CSize size) { m_sizeHorz = size; }
    CSize GetHorzSize() const { return m_sizeHorz; }
    void SetVertSize(CSize size) { m_sizeVert = size; }
    CSize GetVertSize() const { return m_sizeVert; }
    void SetFloatRect(const CRect& rect) { m_rectFloat = rect; }
    CRect GetFloatRect() const { return m_rectFloat; }
    void SetMDIPlacement(const WINDOWPLACEMENT& placement) { m_placementMDI = placement; }
    const WINDOWPLACEMENT& GetMDIPlacement() const { return m_placementMDI; }
    void SetResizable(BOOL resizable) { m_bResizable = resizable; }
    BOOL IsResizable() const { return m_bResizable; }
    BOOL IsDockable() const { return m_bDockable; }
    BOOL AcceptsPages() const { return m_bAcceptsPages; }
    void SetDockable(BOOL dockable) { m_bDockable = dockable; }
    void SetAcceptsPages(BOOL accepts) { m_bAcceptsPages = accepts; }
    // Takes other's floating position (when both have bars), sizes and MDI placement.
    void CopyLayoutFrom(CDockFrameWndContext* other);
    // Keeps the floating mini frame on its monitor's work area.
    void KeepOnScreen();
    // Hides the bar when it floats.
    void HideIfFloating();
    // Records the frame context's stored keys (state, visibility, sizes, pages, selection).
    void SaveLayout(CDockFrameLayout& layout) const;
    // Applies stored keys: hidden first, pages that were here (unless they are the stored
    // pages in their order) move to a new frame context,
    // the stored pages come in their order, then the stored state (and visibility or
    // selection). Ids of windows that are not registered are skipped.
    void LoadLayout(const CDockFrameLayout& layout);

    // --- Hooks of the host windows ------------------------------------------------------------
    // A bar or MDI-child host forgets itself here when its window is gone.
    void ForgetHost(CDockFrameHost* host);
    // Destroys the host windows (bar or MDI child) and the tab view.
    void DestroyWindows();
    // Destroys the bar host / the MDI-child host (if any) after it forgot this frame context.
    void DestroyControlBar();
    void DestroyMDIChild();

    // The float rectangle a first bar gets: rect, or (when it is the unset 0,0,150,150 and
    // the MDI normal rectangle has a width) that rectangle from MDI-client to screen
    // coordinates, each side cut to 512; then shifted back onto the screen bounds
    // (boundRight, boundBottom) when its left or top edge lies at or beyond them.
    static CRect FirstFloatRect(const CRect& rect, const RECT& mdiNormal, POINT clientOrigin, int boundRight,
                                int boundBottom);
    // Where a floating frame at rect goes when it is shown: moved right and down just enough
    // that its left and top edges lie within screen, so that its caption can be taken and
    // nothing of its start is drawn outside the screen; else where it is.
    static CPoint ShownFloatPlace(const CRect& rect, const CRect& screen);

protected:
    // Sets the frame id, makes it dockable and resizable and creates the tab view.
    BOOL CreateTabView(int frameId);
    // Creates the tab view window (a child of the main window, id 256) with its strip.
    BOOL CreateTabViewWindow();
    // Puts window's page into the tab view at position, selected, and lays the view out.
    void AddTabPage(int position, CDockWindowInfo* window);
    // Moves the pages into a bar of their own as a docking (stateDocking) or floating bar.
    BOOL MakeBar(int state);
    // Whether the window that holds the pages now (the bar, else the MDI child) is shown.
    BOOL IsHostVisible() const;
    // Puts the tab view into the bar host (made when there is none, floating first) and
    // drops the MDI-child host. FALSE when the bar cannot be made.
    BOOL MoveIntoBar();
    // The first bar: the float rectangle placed for it, the bar made and titled after the
    // first page, the tab view moved in. FALSE when the bar cannot be made.
    BOOL MakeBarHost();
    // The point at which the bar floats: the float rectangle's top left inside a mini frame.
    void SetBarFloatPoint();
    // Puts the tab view into a new MDI-child host and drops the bar host. FALSE when the MDI
    // child cannot be made.
    BOOL MoveIntoMDIChild();
    // Splits the selected page off into a new frame context in the given state (several
    // pages); FALSE when no frame context can be made.
    BOOL SplitSelectedPage(int state);
    // The first update of every page that has not had it.
    void InitialUpdatePages();
    // The screen bounds for floating rectangles.
    static void ScreenBounds(int& right, int& bottom);
    // Moves the floating frame of the bar, shown, to its ShownFloatPlace on the virtual screen.
    void KeepFloatingFrameOnScreen();
    // The bar host and the MDI-child host as the platform's windows (nullptr when none).
    CControlBar* Bar() const;
    CMDIChildWnd* MDIChild() const;
    // The main window.
    CMDIFrameWnd* MainWnd() const;
    // Takes the tab view of a frame context whose host waits to be shown out of the main
    // window (and the focus out of it) until its host is made.
    void ParkTabView();
    // Makes the host that waits to be shown, for a caller that asks for the host windows.
    void MakeWaitingHostFor() const;
    // Puts the tab view into host's window as its pane.
    void MoveTabViewInto(CWnd* host);

    CDockFrameSite* m_pSite;
    BOOL m_bHostPending = FALSE;
    BOOL m_bKeepHostWaiting = FALSE;
    BOOL m_bHostWaitsForShow = FALSE;
    BOOL m_bKeepFloatRect = FALSE;    // the next first bar keeps m_rectFloat as it is
    BOOL m_bWindowsDeferred = FALSE;  // no tab view yet: at most one page, selected
    CTabView* m_pTabView = nullptr;
    HWND m_hTabView = nullptr;
    CDockFrameHost* m_pMDIHost = nullptr;
    CDockFrameHost* m_pBarHost = nullptr;
    std::vector<int> m_pages;
    int m_nFrameId = 0;
    BOOL m_bDockable = FALSE;
    BOOL m_bAcceptsPages = TRUE;
    BOOL m_bResizable = FALSE;
    int m_nState = stateMDIChild;
    CSize m_sizeHorz{150, 150};
    CSize m_sizeVert{150, 150};
    CRect m_rectFloat{0, 0, 150, 150};
    CPoint m_ptFloat{0, 0};  // where the bar floats when it is floated next (screen)
    WINDOWPLACEMENT m_placementMDI{};
};

// Aligns window to the work area of its nearest monitor: with force a crossed edge is
// pulled back; otherwise an edge nearer than snap pixels is snapped to. Moves (and
// repaints) the window only when it changed.
void KeepWindowOnMonitor(CWnd* window, BOOL force, int snap);
// The rectangle KeepWindowOnMonitor gives window rect in workArea.
CRect KeepRectOnWorkArea(const CRect& rect, const CRect& workArea, BOOL force, int snap);
