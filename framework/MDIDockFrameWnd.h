// The docking family of the main frame.
//
// CMDIDockFrameWnd, the MDI main frame, is the root. It owns:
//   - the registry of docking windows: one CDockWindowInfo record per tool or document
//     window, registered by id; a record owns its CDockFrame, a small frame that holds the
//     window's view and own menu (a document the record made goes with that view);
//   - the frame contexts (CDockFrameWndContext, frame ids 3000-3255): each shows one or more
//     records as the pages of one CTabView (a view with a CTabCtrlEx strip) and puts that tab
//     view into a host window, which it owns and destroys:
//       docking   - a CControlBarEx docked in one of the main frame's CDockBarEx dock bars
//                   (rows and columns with splitters) or floating until it is docked; it
//                   takes other frame contexts' pages as tabs;
//       floating  - a CControlBarEx that floats and never docks;
//       MDI child - a CMDIDockChildWnd in the MDI client;
//     a floating bar sits in a CMiniDockFrameWndEx that the platform's docking makes and
//     destroys; each bar owns its drag context, a CDockContextEx;
//   - the invisible CMDIDockEventChildWnd that remembers the active frame context;
//   - the saved arrangement, written and read as a docking layout text (CDockingLayout,
//     one CDockFrameLayout per frame context).
// Pages move between frame contexts; a record outlives every frame context it was in, and
// only the main frame's registry deletes it. The frame context reaches its hosts through
// CDockFrameHost and the main frame through CDockFrameSite; hosts and pages talk to their
// frame context (and through it to the site), never to one another, so only the main frame
// knows every class of the family.
//
// CMDIDockFrameWnd: the MDI main frame with docking windows. It keeps the registry of
// docking windows (CDockWindowInfo, by docking-window id) and the list of frame contexts
// (CDockFrameWndContext, frame ids 3000-3255), the invisible event child that remembers
// the active frame context, the Docking / Floating / Hide commands, its own list of MDI
// windows in the Window menu with the window list dialog, the tracking of the active
// frame context as the focus and the application's activation change, and the routing of
// commands to the active docking window before its own.
#pragma once

#include "platform/Platform.h"
#include "platform/Frame.h"
#include "framework/DockFrameSite.h"
#include "platform/DockState.h"

#include <functional>
#include <memory>
#include <vector>
#include <windows.h>

class CDockWindowInfo;
class CDockFrameWndContext;
class CMDIDockEventChildWnd;
class CMultiDocTemplate;
class CView;
class CDocument;
class CArchive;

class CMDIDockFrameWnd : public CMDIFrameWnd, public CDockFrameSite
{
    DECLARE_DYNAMIC(CMDIDockFrameWnd)
public:
    CMDIDockFrameWnd();
    // Deletes what the window's destruction left (frame contexts, records, template).
    ~CMDIDockFrameWnd() override;

    // --- Registry of docking windows --------------------------------------------------------
    // Makes a record (frame class nullptr = CDockFrame) and creates its windows (with
    // deferView, the view only when the window is first shown: CDockWindowInfo::
    // SetViewDeferred); only a record whose windows were created is registered. Returns the
    // record either way (the caller deletes one that was not registered); nullptr only when
    // out of memory.
    // With deferWindows (a deferred view without a document class), the record is registered
    // without windows: its frame context makes them when it first needs them
    // (CDockWindowInfo::SetWindowsDeferred).
    CDockWindowInfo* RegisterDockingWindow(UINT resourceId, CRuntimeClass* documentClass,
                                           CRuntimeClass* viewClass, CRuntimeClass* frameClass,
                                           int dockingWindowId, BOOL deferView = FALSE,
                                           BOOL deferWindows = FALSE);
    // The first registered record with that id, or nullptr.
    CDockWindowInfo* FindDockingWindow(int dockingWindowId) const override;
    // The record whose view it is, or nullptr.
    CDockWindowInfo* FindDockingWindowByView(CView* view) const;
    // Takes the record out of its frame context and the registry and deletes it.
    void UnregisterDockingWindow(CDockWindowInfo* window) override;
    // The number of registered records and the record at an index (nullptr out of range).
    int GetDockingWindowCount() const { return (int)m_windows.size(); }
    CDockWindowInfo* GetDockingWindow(int index) const;
    // The shared template of the MDI hosts (nullptr before the first registration).
    CMultiDocTemplate* GetSharedTemplate() const { return m_pSharedTemplate; }

    // --- Frame contexts -------------------------------------------------------------------------
    // A new frame context in state MDI child, hidden, without pages, with that id (0 = the
    // first free one). nullptr when no id is free or creation failed.
    CDockFrameWndContext* CreateFrameContext(int frameId = 0) override;
    // A frame context whose host waits (CDockFrameWndContext::CreateHostPending) in firstState;
    // nullptr when no id is free or it cannot be made.
    // With deferWindows it has no windows either until it first needs them
    // (CDockFrameWndContext::CreateHostPending).
    CDockFrameWndContext* CreateHostPendingFrameContext(int frameId, int firstState,
                                                        BOOL deferWindows = FALSE);
    // Makes the hosts that still wait (CDockFrameWndContext::MakePendingHost), except those
    // that wait until they are first shown.
    void MakePendingHosts();
    // While set, LoadLayout leaves the hosts that still wait and stay hidden without windows
    // until they are first shown: frame contexts in state docking or floating whose bar the
    // dock state keeps hidden alone in a floating frame. Their records are written back as
    // the bars made at once would write them.
    void SetDeferHiddenHosts(BOOL defer) { m_bDeferHiddenHosts = defer; }
    // Makes every host that waits until it is first shown, where the layout put it.
    void MakeWaitingHosts();
    // Reads a docking layout text ahead of its load and notes the frames whose host the
    // load will keep waiting until they are first shown (the rule of the load, on the same
    // text), holding only their own page: their windows need not be made before the load.
    // Nothing is noted for a text that cannot be read.
    void PlanWaitingHosts(CArchive& ar, const char* header);
    // TRUE when the noted plan keeps frame frameId waiting with dockingWindowId as its only page.
    BOOL IsHostPlannedToWait(int frameId, int dockingWindowId) const;
    // Forgets the plan.
    void ForgetPlannedWaitingHosts() { m_plannedWaiting.clear(); }
    // The number of frame contexts whose host waits until it is first shown.
    int GetWaitingHostCount() const;
    // Bar barId, of no frame context, is made only when first needed: make makes it floating
    // alone in a frame of its own, as it would be made now (it is listed as if made now).
    // A loaded layout that keeps it hidden there lets it wait on (with SetDeferHiddenHosts),
    // its records kept in their places as for a waiting host; any other layout has it made
    // before the layout is applied, and so does a layout loaded once it waited.
    void AddWaitingBar(UINT barId, std::function<BOOL()> make);
    // Makes bar barId when it waits, put where the layout put it and listed in its records'
    // places. TRUE when the bar exists now or never waited; nothing while the frame goes.
    BOOL MakeWaitingBar(UINT barId);
    // TRUE while bar barId waits to be made.
    BOOL IsBarWaiting(UINT barId) const;
    // Which waiting bars MakeWaitingBars makes: those whose records a loaded layout gave, those
    // no layout has placed yet, or all.
    enum { waitingBarsPlaced = 1, waitingBarsUnplaced = 2, waitingBarsAll = 3 };
    void MakeWaitingBars(int which);
    // The frame context with that id, or nullptr.
    CDockFrameWndContext* FindFrameContext(int frameId) const;
    // The first of 3000..3255 that no frame context has; 0 when all are taken.
    int FindFreeFrameId() const;
    // Puts the frame context into state docking.
    BOOL DockFrameContext(CDockFrameWndContext* context) override;
    // Destroys every frame context without pages.
    void RemoveEmptyFrameContexts() override;
    // The number of frame contexts and the one at an index (nullptr out of range).
    int GetFrameContextCount() const { return (int)m_contexts.size(); }
    CDockFrameWndContext* GetFrameContextAt(int index) const;
    // TRUE when context is one of this frame's live frame contexts.
    BOOL IsFrameContext(const CDockFrameWndContext* context) const override;

    // --- Active frame context -----------------------------------------------------------------
    // The active frame context, or nullptr.
    CDockFrameWndContext* GetActiveFrameContext() const override;
    // The frame context the commands act on: the active one, else that of the active MDI
    // child when it is a visible docking host; else nullptr.
    CDockFrameWndContext* GetCurrentFrameContext() const override;
    // Makes context (or none) the active frame context.
    void SetActiveFrameContext(CDockFrameWndContext* context) override;
    // Redraws the active or inactive caption state of every bar and mini frame.
    void UpdateDockingCaptions() override;
    // Brings the active frame context in line with the focus window.
    void SyncActiveFrameWithFocus();
    // The frame context that holds the focus (see the tracking rules), or nullptr.
    CDockFrameWndContext* FindFocusFrameContext() const override;
    // The invisible event child.
    CMDIDockEventChildWnd* GetEventChild() const { return m_pEventChild; }
    // TRUE while the main window's own resize recalculates the layout.
    BOOL IsSizing() const override { return m_bSizing; }
    // The main window itself.
    CMDIFrameWnd* GetDockFrame() const override { return const_cast<CMDIDockFrameWnd*>(this); }
    // TRUE for a CMDIDockChildWnd host and for the event child.
    BOOL IsDockingMDIChild(const CWnd* wnd) const override;
    // A new CControlBarEx for context with a CDockContextEx as its drag context: floating
    // style, the float rectangle's size, docking enabled, deleted with its window.
    CDockFrameHost* CreateBarHost(CDockFrameWndContext* context, LPCTSTR title) override;
    // A new CMDIDockChildWnd for context, loaded from resourceId (caption, menu, icon).
    CDockFrameHost* CreateMDIChildHost(CDockFrameWndContext* context, UINT resourceId) override;
    void OnHostKeptWaiting(CDockFrameWndContext* context) override;
    void OnWaitingHostMade(CDockFrameWndContext* context) override;
    void ForgetWaitingHost(CDockFrameWndContext* context) override;
    HWND GetWaitingHostParent() override;

    // --- Docking ------------------------------------------------------------------------------
    // The platform's dock bars for the requested sides (the dock bars with splitters take
    // their place through NewDockBar); floating bars get CMiniDockFrameWndEx mini frames.
    void EnableDocking(DWORD dwDockStyle) override;
    // Records the size of every docked bar in its frame context: HorzSize on the top and
    // bottom edges, VertSize on the left and right ones (the size the dock bars lay it out at).
    void StoreDockedBarSizes() override;
    // Keeps every floating mini frame inside its monitor.
    virtual void KeepFloatingFramesOnScreen();
    // Hides every floating bar.
    virtual void HideFloatingBars();

    // --- Layout -------------------------------------------------------------------------------
    // Writes the docking layout text (header nullptr: the default) of every frame context and
    // the dock state. FALSE when any of it could not be written.
    virtual BOOL SaveLayout(CArchive& ar, const char* header);
    // Hides every frame context, reads a docking layout text and puts the frame contexts,
    // their pages and the bars where it says. FALSE when the text is damaged, has another
    // header or a dock state that cannot be used; the frame contexts then keep what the load
    // had done to them.
    virtual BOOL LoadLayout(CArchive& ar, const char* header);
    // SaveLayout into the application's profile value section/entry; FALSE (and the value
    // stored before kept) when the layout could not be written completely.
    virtual BOOL SaveLayoutToProfile(const char* section, const char* entry, const char* header);
    // LoadLayout from the application's profile value section/entry; FALSE when there is none.
    virtual BOOL LoadLayoutFromProfile(const char* section, const char* entry, const char* header);

    // --- Active document and view ----------------------------------------------------------
    // The document of the active docking window, else the focused frame's, else the event
    // child's active page's, else that of GetActiveFrame.
    CDocument* GetActiveDockingDocument();
    // The same order with views (a candidate counts only when it is a view).
    CView* GetActiveDockingView();

    // --- Overrides -------------------------------------------------------------------------------
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // No Window menu for the MDI client: the list is built here.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    // Commands and their updates: the Edit commands (Select All, Undo, Copy ...) to an edit
    // box of the program's windows that has the focus (RouteEditControlCommand), then to the
    // active docking window, then the platform's route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The popup of the menu bar that holds the platform's window commands, or nullptr.
    HMENU FindWindowMenu(HMENU menuBar) const;
    // The visible MDI children in window order (the window list walk).
    std::vector<HWND> VisibleMDIChildren() const override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnInitMenuMessage(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnActivateAppMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnterSizeMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitSizeMoveMessage(WPARAM wParam, LPARAM lParam);
    // The idle update, which also reaches the windows of frame contexts whose host waits to
    // be shown, as it reaches those hidden in floating frames of their own.
    LRESULT OnIdleUpdateWithWaiting(WPARAM wParam, LPARAM lParam);
    void OnDockingCommand();
    void OnFloatingCommand();
    void OnHideCommand();
    void OnUpdateDocking(CCmdUI* pCmdUI);
    void OnUpdateFloating(CCmdUI* pCmdUI);
    void OnUpdateHide(CCmdUI* pCmdUI);
    void OnWindowListItem(UINT nID);
    void OnUpdateWindowListItem(CCmdUI* pCmdUI);
    void OnWindowListDialog();
    DECLARE_MESSAGE_MAP()

    // The main frame's dock bars are the dock bars with splitters (CDockBarEx).
    CDockBar* NewDockBar() override;
    // The records of bars that wait until they are first shown, in their places.
    void AddWaitingBarInfo(CDockState& state, const CControlBar* after, BOOL dockBars) const override;
    void OnControlBarRemoved(CControlBar* pBar, CControlBar* previous) override;
    void OnFloatingRecordWithoutBars(const CControlBarInfo* info) override;
    // Whether the frame context of a layout's frame record can keep its host waiting until it
    // is first shown: the dock state keeps its bar hidden, floating alone in its frame.
    BOOL CanKeepHostWaiting(const CDockState& state, int frameId, int dockingState) const;
    // Whether the dock state keeps bar barId hidden, floating alone in a hidden frame of its own.
    static BOOL CanKeepBarWaiting(const CDockState& state, UINT barId);
    // Before the dock state of a loaded layout is applied: each waiting bar takes its own
    // record when it can wait on (defer), else it is made now.
    void KeepOrMakeWaitingBars(const CDockState& state, BOOL defer);
    // The waiting records of bar barId, now made as bar (nullptr: it could not be made),
    // replayed and its windows listed in their places; zMark, when not nullptr, is the window
    // in whose z-order place its floating frame goes.
    void PlaceMadeBar(UINT barId, CControlBar* bar, HWND zMark);
    // Drops the waiting records of bar barId.
    void ForgetWaitingBar(UINT barId);
    // After a toggle that ended in state MDI child: captions and showing.
    void AfterToggle(CDockFrameWndContext* context);
    // Destroys a frame context's windows, takes it out of the list and deletes it.
    void DestroyFrameContext(CDockFrameWndContext* context);
    // The steps of SyncActiveFrameWithFocus. Once the application is active again (or the
    // main window's move or resize has ended), the frame context that held the focus before
    // becomes active again when the event child is the active MDI child and still has it as
    // the last active one.
    void RestoreRememberedFrameContext();
    // The focus in a document window or in an MDI-child host makes that MDI child the active
    // window instead of the active frame context; TRUE when that was so.
    BOOL FollowFocusIntoMDIChild();
    // The focus in a bar makes the bar's frame context the active one.
    void FollowFocusIntoBar();

    std::vector<CDockWindowInfo*> m_windows;
    std::vector<CDockFrameWndContext*> m_contexts;
    CMultiDocTemplate* m_pSharedTemplate = nullptr;
    CMDIDockEventChildWnd* m_pEventChild = nullptr;
    BOOL m_bForwardingCommand = FALSE;
    BOOL m_bForwardingRoute = FALSE;
    BOOL m_bSizing = FALSE;
    BOOL m_bRestorePending = FALSE;
    CDockFrameWndContext* m_pRemembered = nullptr;

    // A record of a bar that waits until it is first shown: the bar's own record or that of
    // its floating frame's dock bar, as read, and the listed bar after which it would be
    // listed (nullptr: first), in the order of the list. The bar is a frame context's (its
    // frame id) or one of AddWaitingBar.
    struct WaitingBar {
        UINT barId = 0;
        const CControlBar* after = nullptr;
        BOOL dockBar = FALSE;
        BOOL read = TRUE;      // info was read from a layout (else only the place is known)
        CControlBarInfo info;  // as read
        CSize screen;          // the screen size of the dock state it was read from
    };
    std::vector<std::unique_ptr<WaitingBar>> m_waiting;
    // The bar listed last (where a bar made now is listed), nullptr when none is.
    CControlBar* LastListedBar() const;
    // Gives waiting the bar's own record in state (the last one of its id) and the state's
    // screen size.
    static void TakeBarRecord(WaitingBar& waiting, const CDockState& state);
    std::vector<std::pair<int, int>> m_plannedWaiting;  // frame id, its only page's id
    // A bar of AddWaitingBar that waits: its maker and, once a layout kept it waiting, a
    // hidden window that holds the z-order place its floating frame would have taken.
    struct BarMaker {
        UINT barId = 0;
        std::function<BOOL()> make;
        HWND zMark = nullptr;
    };
    std::vector<BarMaker> m_barMakers;
    BOOL m_bDeferHiddenHosts = FALSE;
    HWND m_hWaitingParent = nullptr;  // hidden popup owned by the main window, made when first needed
    const CDockState* m_pLoadingState = nullptr;  // the dock state of the layout being loaded

    friend class CDockFrameWndContext;
};
