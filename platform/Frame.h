// Frame windows: CFrameWnd (menu, accelerators, icon and title loaded by resource id in
// the chosen language, client area laid out around control bars, the active view, the
// command route view -> frame -> application, and menu update with automatic disabling
// of commands nobody handles), CMDIFrameWnd (the MDI host with its client window) and
// CMDIChildWnd (a document window inside it, with numbered titles such as "Doc:2").
//
// Hooks for documents and views: CCreateContext (Wnd.h) carries the view class and
// document into OnCreateClient, which creates the view with id AFX_IDW_PANE_FIRST;
// CFrameWnd::OnCmdMsg offers commands to the active view first. The view and document
// calls the frame makes (GetDocument, OnActivateView, OnCmdMsg) are those of CView.
#pragma once

#include "platform/Platform.h"
#include "platform/Collections.h"
#include "platform/Wnd.h"

#include <windows.h>

#include <vector>

class CView;
class CDocument;
class CMDIChildWnd;
class CControlBar;
class CDockBar;
class CDockState;
class CControlBarInfo;
class CMiniDockFrameWnd;

// Frame style: the document's title is added to the caption ("Doc - App").
#define FWS_ADDTOTITLE 0x00008000L
// Frame style: "App - Doc" order instead of "Doc - App".
#define FWS_PREFIXTITLE 0x00004000L
// Frame style: the caption is never changed by the frame.
#define FWS_SNAPTOBARS 0x00002000L

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The rectangle that lets the system choose position and size.
    static const CRect rectDefault;

    // Creates the frame with an explicit class, title and menu resource (name or
    // MAKEINTRESOURCE id, loaded in the chosen language). FALSE on failure.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                        LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);
    // Creates the frame from resource nIDResource: menu, accelerator table and icon of
    // that id in the chosen language, and the title from the first "\n" field of string
    // nIDResource. FALSE when creation failed (the object is then not deleted).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // --- Views and documents ------------------------------------------------------------
    // The active view, or nullptr.
    CView* GetActiveView() const;
    // Makes pViewNew the active view; with bNotify the old and new views get OnActivateView.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The document of the active view, or nullptr.
    virtual CDocument* GetActiveDocument();
    // The frame that holds the active document: the active MDI child of an MDI frame,
    // else this frame.
    virtual CFrameWnd* GetActiveFrame();
    // Creates the view of pContext as child nID; nullptr on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Sends WM_INITIALUPDATE to the views, makes a view active and shows the frame.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: SW_SHOW, or restore when iconic) and brings it up.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Puts the shown pop-ups this frame owns back above it on the display, in their order,
    // without activating anything; only while this frame or one of them is the foreground
    // window. Under Wine, a display without a window manager stacks the main window over
    // the floating windows shown with it when it first paints, although their window order
    // puts them above it; so it does again whenever the main window is raised on the
    // display (an MDI child activated, from the Window menu or by Ctrl+F6).
    void RaiseOwnedPopups();
    // True when a shown pop-up this frame owns lies under it on the display.
    BOOL HasOwnedPopupBelow() const;
    // The floating frames (mini frames) this frame owns that are shown and enabled.
    std::vector<HWND> GetShownFloatingFrames() const;

    // --- Title and menu -------------------------------------------------------------------
    // Sets the caption from the title and (with bAddToTitle) the active document's title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // Writes "Doc - Title" (or "Title - Doc" with FWS_PREFIXTITLE) into the caption.
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    // The application part of the caption.
    void SetTitle(LPCTSTR lpszTitle);
    CString GetTitle() const;
    // Puts the frame's menu (or hMenuAlt) in place; MDI frames pass it to the client.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // The accelerator table used while this frame is active.
    virtual HACCEL GetDefaultAccelerator();

    // --- Layout -------------------------------------------------------------------------------
    // Lays out the control bars and the client (views). Guarded against re-entry.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Runs the command-UI update over a popup: each item's update goes through the route;
    // with m_bAutoMenuEnable, items whose command nobody handles are disabled.
    void UpdateMenuCommandUI(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    // --- Overrides ---------------------------------------------------------------------------
    BOOL IsFrameWnd() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Accelerators of this frame, then the base chain.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Route: the active view, this frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Creates the view described by pContext (when it names a view class).
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Frames delete themselves when their window is gone.
    void PostNcDestroy() override;
    // WM_CLOSE waits while a document call runs (CDocument::PostWhenNoCallRuns); every other
    // message goes through the message map.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Called when the frame is about to close: TRUE lets it close.
    virtual BOOL CanCloseFrame();

    // --- Control bars, status text and fly-by help (FrameBars.cpp) ---------------------
    // The frame's bars (CControlBar*): bars whose parent is the frame add themselves when
    // created and remove themselves when destroyed; floating and docked bars stay listed.
    CPtrList m_listControlBars;
    // Adds pBar to m_listControlBars (a bar already listed is not added twice).
    void AddControlBar(CControlBar* pBar);
    // Removes pBar from m_listControlBars (nothing when it is not listed).
    void RemoveControlBar(CControlBar* pBar);
    // The listed bar with control id nID, or nullptr.
    CControlBar* GetControlBar(UINT nID);
    // Shows or hides pBar; with bDelay at the next layout, else at once. Lays out again.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Asks for RecalcLayout at the next idle update instead of now.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // The prompt of command nID: its string up to the first "\n" (empty when none).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // Shows a text in the status bar's message pane (nothing when there is no status bar).
    void SetMessageText(LPCTSTR lpszText);
    // Shows the prompt of command nID (AFX_IDS_IDLEMESSAGE: the idle text).
    void SetMessageText(UINT nID);
    // The status bar (child AFX_IDW_STATUS_BAR) of this frame, else of the top frame; or nullptr.
    virtual CWnd* GetMessageBar();
    // The bar id of the menu item or button whose prompt is shown (0 none,
    // AFX_IDS_IDLEMESSAGE idle).
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    // Bits of m_nIdleFlags: work left for the next idle update.
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;
    // Sends WM_IDLEUPDATECMDUI to the listed bars that are not inside this frame (floating
    // ones) and runs a pending delayed layout; called from the idle update.
    void UpdateControlBarsAtIdle();

protected:
    // WM_SETMESSAGESTRING: wParam a command or string id (0: lParam is the text). Returns
    // the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // WM_MENUSELECT: the highlighted item's prompt; the idle text when the menu closes.
    LRESULT OnMenuSelectBars(WPARAM wParam, LPARAM lParam);
    // WM_ENTERIDLE from a menu: shows the prompt chosen by the last WM_MENUSELECT. From a
    // menu's or a modal dialog's loop alike (the application's idle work waits until they
    // end), the pop-ups the frame owns are put back above it in the window order when the
    // system put the frame over them: under Wine on a display without a window manager,
    // showing the menu bar's menu after a click in a floating window does.
    LRESULT OnEnterIdleBars(WPARAM wParam, LPARAM lParam);
    // Status indicators CAPS, NUM and SCRL: enabled while the key's lock is on.
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

public:
    // The help commands (Help.cpp), for a frame's map: ID_HELP_FINDER, ID_HELP,
    // ID_CONTEXT_HELP and ID_DEFAULT_HELP each make this frame's help call.
    void OnHelpFinder();
    void OnHelp();
    void OnContextHelp();
    void OnHelpIndex();

protected:
public:
    // --- end of control bars -------------------------------------------------------------

    // --- Docking (FrameDocking.cpp) ------------------------------------------------------
    // Creates a dock bar (child AFX_IDW_DOCKBAR_TOP/BOTTOM/LEFT/RIGHT) for each CBRS_ALIGN_*
    // side in dwDockStyle that has none yet, in the order top, bottom, left, right. Throws
    // CResourceException when a dock bar cannot be created. A derived frame may override it,
    // or NewDockBar and m_pFloatingFrameClass, to use dock bars and mini frames of its own.
    virtual void EnableDocking(DWORD dwDockStyle);
    // Docks pBar in dock bar nDockBarID (0: the first side, in the order top, bottom, left,
    // right, that the bar may dock on). lpRect (screen) chooses row and place; nullptr puts
    // it in a new row after the others. Nothing happens when there is no such dock bar.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Docks pBar in pDockBar (nullptr: as above with 0).
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats pBar in a mini frame whose top-left corner is point (screen); dwStyle gives the
    // floating alignment (CBRS_ALIGN_TOP: laid out horizontally) and CBRS_FLOAT_MULTI. A bar
    // floating alone is only moved. Throws CResourceException when no mini frame can be made.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L /* CBRS_ALIGN_TOP */);
    // The CBRS_ALIGN_* side of the first of this frame's dock bars of a side in dwDockStyle
    // that rect (screen) touches (an empty edge reaches kDockReach pixels into the frame),
    // with that dock bar in *ppDockBar; 0 when none.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = nullptr);
    // Creates a floating mini frame of class m_pFloatingFrameClass for bars of style dwStyle.
    // Throws CResourceException on failure.
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    // Records where every bar of this frame sits (dock bars and their rows, floating frames,
    // visibility, remembered places) into state, replacing its records.
    void GetDockState(CDockState& state) const;
    // Puts the bars where state says: rows of each dock bar, floating frames, visibility and
    // remembered places. Ids of bars that do not exist are skipped; positions taken on
    // another screen size are scaled to this one.
    void SetDockState(const CDockState& state);
    // The mini frame class floating bars get (nullptr: CMiniDockFrameWnd).
    CRuntimeClass* m_pFloatingFrameClass = nullptr;
    // How far an empty edge's dock bar reaches into the frame for CanDock (pixels).
    static const int kDockReach = 16;

protected:
    // The object of a new dock bar for EnableDocking.
    virtual CDockBar* NewDockBar();
    // Bars that do not exist yet but keep a place among the listed ones (a frame that makes
    // some bars only when they are first shown): GetDockState calls this for each of its two
    // passes (dock bars, then the other bars) first with after nullptr and then after each
    // listed bar, so that the records of such bars can be added in their place.
    virtual void AddWaitingBarInfo(CDockState& state, const CControlBar* after, BOOL dockBars) const;
    // RemoveControlBar took pBar out of the list; previous is the bar listed before it
    // (nullptr when it was the first).
    virtual void OnControlBarRemoved(CControlBar* pBar, CControlBar* previous);
    // SetDockState met a floating frame's record none of whose bars exist: no frame is made.
    virtual void OnFloatingRecordWithoutBars(const CControlBarInfo* info);

public:
    // --- end of docking ---------------------------------------------------------------------

    BOOL m_bAutoMenuEnable = TRUE;   // disable menu items whose command has no handler
    HMENU m_hMenuDefault = nullptr;  // the menu loaded by LoadFrame (owned)
    HACCEL m_hAccelTable = nullptr;  // the accelerators loaded by LoadFrame (owned)
    UINT m_nIDHelp = 0;              // the resource id given to LoadFrame
    CString m_strTitle;              // the application part of the caption
    int m_nWindow = -1;              // the number shown after ':' in MDI titles (-1 none)
    // Set while a print preview is shown over this frame: closing the frame runs it first
    // (it closes the preview); when it returns FALSE the frame stays.
    BOOL (*m_lpfnCloseProc)(CFrameWnd* pFrame) = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    // The close sequence: the print preview's close procedure, the active document's
    // consent, the main-window case (every document asked, then closed), then the last
    // frame showing the document closes the document, any other frame only itself.
    void OnClose();
    // Whether pView, a view of the closing frame's document, keeps the document open as a
    // view in another frame (the close sequence's last step); the base: any view whose
    // frame is not this one.
    virtual BOOL IsViewOfOtherFrame(CView* pView);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnDropFiles(HDROP hDropInfo);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // A frame of its own (neither child nor owned) disabled by a modal dialog or message box
    // it owns disables its floating frames with it, so that the user cannot work in them
    // behind the dialog; enabled again, it enables those it disabled.
    void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()

    // Title text of the current document for OnUpdateFrameTitle (with ":n" when numbered).
    CString MakeDocumentTitle(CDocument* pDoc) const;
    // First step of LoadFrame: remembers the resource id and takes the caption from the first
    // line of its string (the caption is kept when there is no string).
    void LoadFrameTitle(UINT nIDResource);
    // Last step of LoadFrame: shows icon (when not null) as the small icon, and as the big one
    // when bBigIcon, owning it in place of any icon loaded before; sends the initial update to
    // the views when no context was given. Returns TRUE.
    BOOL FinishLoadFrame(HICON icon, BOOL bBigIcon, CCreateContext* pContext);

    CView* m_pViewActive = nullptr;
    CCreateContext* m_pContextCreating = nullptr;  // the context passed through WM_CREATE
    BOOL m_bInRecalcLayout = FALSE;
    HICON m_hIconLoaded = nullptr;  // icon loaded by LoadFrame (owned)
    CString m_strClassCreated;
    std::vector<HWND> m_modalDisabled;  // floating frames disabled with this frame
};

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    HWND m_hWndMDIClient = nullptr;  // the MDI client window

    // Creates the MDI client inside the frame; pWindowMenu is the popup that lists the
    // children (may be nullptr). FALSE on failure.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of hMenu that lists the MDI children: the one holding the window commands
    // (ID_WINDOW_NEW..ID_WINDOW_SPLIT); nullptr when there is none.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // The active child, nullptr when none; *pbMaximized tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    // TRUE while the document windows are maximised: an active child that is.
    BOOL IsMDIMaximized() const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    void MDIIconArrange();
    // Has the MDI client show or hide its scroll bars for where its visible children are now.
    // The system works them out again when a child is sized, not when one was only moved, so
    // children placed anew (by a stored layout) may leave a bar that nothing needs.
    void RecalcClientScrollBars();
    // Sets the frame and window menus (WM_MDISETMENU); returns the previous frame menu.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Route: the active child frame first, then this frame's own route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Child-window system keys, the active child's chain, then the frame accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Default handling goes through DefFrameProc.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The caption shows the active child's document unless the child is maximised (the
    // system then shows the child's caption itself).
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    void OnWindowCommand(UINT nID);
    void OnUpdateWindowCommand(CCmdUI* pCmdUI);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Creates the child inside pParentWnd (the main MDI frame when nullptr); created visible
    // while the document windows are maximised, it is maximised too (a hidden one takes the
    // state when it is shown). FALSE on failure.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    // Creates the child from resource nIDResource: its shared menu and accelerators
    // (used while it is active) and its icon and title. FALSE on failure.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // The MDI frame this child lives in.
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // Shows the child (restoring it when iconic; maximised, with -1, while the document
    // windows are) and activates it.
    void ActivateFrame(int nCmdShow = -1) override;
    // TRUE when this child, shown now, belongs maximised: it is, or the active child is.
    BOOL OpensMaximized() const;
    // Called when the child gains or loses activation; sets the frame menu.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt);
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    HACCEL GetDefaultAccelerator() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL DestroyWindow() override;
    // Default handling goes through DefMDIChildProc.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HMENU m_hMenuShared = nullptr;    // the menu shown in the frame while active (not owned)
    HACCEL m_hAccelShared = nullptr;  // accelerators used while active (owned when loaded here)

protected:
    void OnMDIActivateMsg(WPARAM wParam, LPARAM lParam);
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    BOOL m_bOwnsAccel = FALSE;
    DECLARE_MESSAGE_MAP()
};
