// CWnd: the C++ object of a window. Provides creation with the layer's own window
// class, attaching and subclassing existing windows, the map from window handles to
// objects (permanent for our objects, temporary wrappers for foreign windows that are
// freed at idle time), message dispatch through the message map with reflection of
// child notifications, the PreTranslateMessage chain, and the usual window calls.
//
// Every window procedure of the layer catches every C++ exception: a CException* is
// reported with ReportError and deleted, anything else gets a generic report, and the
// message returns its default answer. No exception ever unwinds through the system.
#pragma once

#include "platform/Platform.h"
#include "platform/CmdTarget.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"

#include <windows.h>
#include <commctrl.h>

class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;
class CScrollBar;

// The layer's own messages (values private to the layer).
#define WM_SIZEPARENT 0x0370        // lParam: AFX_SIZEPARENTPARAMS*; bars take their space
#define WM_IDLEUPDATECMDUI 0x0371   // wParam: TRUE to disable items without a handler
#define WM_INITIALUPDATE 0x0372     // sent to views once their frame is complete
#define WM_SETMESSAGESTRING 0x0373  // wParam: string id or 0, lParam: text; status bar text
#define WM_RECALCPARENT 0x0374      // a child asks its frame to lay out again

// Layout data passed with WM_SIZEPARENT: each bar moves itself into rect and shrinks it.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;       // deferred positions (nullptr: only measure)
    RECT rect;       // the space still free; bars take theirs from it
    SIZE sizeTotal;  // total size the bars took (width of vertical, height of horizontal)
    BOOL bStretch;   // bars stretch to the whole side
};

// What a frame passes down when it creates its client and views.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;   // class of the view to create
    CDocument* m_pCurrentDoc = nullptr;         // the document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr;  // template creating the frame
    CView* m_pLastView = nullptr;               // a view to copy settings from
    CFrameWnd* m_pCurrentFrame = nullptr;       // the frame being replaced
};

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Destroys the window when it still exists (a frame or view normally deletes itself
    // after its window is gone, through PostNcDestroy).
    ~CWnd() override;

    HWND m_hWnd = nullptr;  // the window, or nullptr before creation / after destruction

    // --- Handle map --------------------------------------------------------------
    // The object of hWnd: our permanent object when there is one, else a temporary
    // wrapper that lives until the next idle time. nullptr for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // Our permanent object of hWnd, or nullptr (never creates a wrapper).
    static CWnd* FromHandlePermanent(HWND hWnd);
    // TRUE while hWnd is a window whose object is pWnd. Only the handle is looked at, so a
    // caller may ask after a message loop that could have destroyed the window and its object.
    static BOOL IsWindowOf(HWND hWnd, const CWnd* pWnd);
    // Frees the temporary wrappers of this thread (called at idle time).
    static void DeleteTempMap();
    // m_hWnd, or nullptr when called through a null pointer (kept safe on purpose).
    HWND GetSafeHwnd() const;
    operator HWND() const { return GetSafeHwnd(); }

    // --- Creation -----------------------------------------------------------------
    // Creates a child window (WS_CHILD added). lpszClassName nullptr uses the layer's
    // class. FALSE when the window could not be created or OnCreate refused.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // Creates any window; PreCreateWindow may adjust the parameters first. FALSE on failure.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    // Same with a rectangle and a parent object; nID is the child id (or a menu handle).
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // Lets a class change the creation parameters; FALSE cancels creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called before a window is subclassed (also for windows we created).
    virtual void PreSubclassWindow();
    // Registers (once per class parameters) a window class of the layer with the given
    // class style, cursor, background and icon; returns its name (never fails silently:
    // throws CResourceException when registration fails).
    static LPCTSTR RegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                    HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

    // Makes this object the owner of an existing window without subclassing it; FALSE
    // when hWnd is null or already has a permanent object.
    BOOL Attach(HWND hWnd);
    // Gives up the window without destroying it; returns it.
    HWND Detach();
    // Attaches and routes the window's messages through this object; FALSE on failure.
    BOOL SubclassWindow(HWND hWnd);
    // Subclasses the child nID of pParent; FALSE when there is no such child.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Restores the window's previous procedure and detaches; returns the window.
    HWND UnsubclassWindow();

    // --- Hosted controls (OleControlSite.cpp) -----------------------------------------
    // Calls member dwDispID of the hosted control whose window this is (method or property
    // by wFlags); the arguments follow as pbParamInfo's codes (VTS_I2 ...) say; the result,
    // converted to vtRet (VT_EMPTY: none), is written to pvRet. Throws a COleException when
    // the window hosts no control or the call fails.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo, ...);
    // Writes property dwDispID of the hosted control (one value of type vtProp); throws as InvokeHelper.
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
    // Reads property dwDispID of the hosted control as vtProp into pvProp; throws as InvokeHelper.
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

    // Destroys the window (children first, as the system does); FALSE on failure.
    virtual BOOL DestroyWindow();
    // Called after the last message of the window; frames and views delete themselves here.
    virtual void PostNcDestroy();

    // --- Message handling --------------------------------------------------------
    // The window's message entry: dispatches through OnWndMsg, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches through the message map (commands, notifications, reflection); TRUE and
    // *pResult set when handled.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The system's default handling (through the previous procedure when subclassed).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default handling of the message being processed now.
    LRESULT Default();
    // The message being processed by the innermost window procedure of this thread.
    static const MSG* GetCurrentMessage();
    // WM_COMMAND: reflection to the control, then OnCmdMsg. TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: reflection to the control, then OnCmdMsg. TRUE when handled.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called on the child for messages its parent received from it; TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers a parent message to this control's reflected entries; TRUE when handled.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Sends the current message of the parent to the child's OnChildNotify; TRUE when handled.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    // Translates a message before dispatch (accelerators, dialog keys); TRUE when eaten.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Lets this window and its parents up to the top (excluding hWndStop) translate pMsg.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Sends a message to every descendant (bDeep) or child; our objects get it through
    // WindowProc, others through SendMessage.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);

    // TRUE for frame windows (CFrameWnd and derived).
    virtual BOOL IsFrameWnd() const;
    // The help call (Help.cpp): opens the application's help file (the request nCmd with
    // dwData cannot be narrowed further by the shell); when it cannot be started, the
    // layer's message IDS_FW_HELP_FAILED.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // Adjusts a client rectangle to the window rectangle of this window's styles.
    enum AdjustType { adjustBorder = 0, adjustOutside = 1 };
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);
    // Lays out the control bars (children answering WM_SIZEPARENT) with ids in
    // nIDFirst..nIDLast and gives the rest to nIDLeftOver (reposQuery: only measures).
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // --- Relatives ---------------------------------------------------------------
    // The parent (or owner of a pop-up); nullptr at the top.
    CWnd* GetParent() const;
    // Sets the parent; returns the previous one.
    CWnd* SetParent(CWnd* pWndNewParent);
    // The nearest frame window among the parents (not this window); nullptr when none.
    CFrameWnd* GetParentFrame() const;
    // The top-level window containing this one (itself when top-level).
    CWnd* GetTopLevelParent() const;
    // The top-level frame containing this one, or nullptr.
    CFrameWnd* GetTopLevelFrame() const;
    // The owner set with SetOwner, else the parent.
    CWnd* GetOwner() const;
    // Sets the window that receives this window's notifications.
    void SetOwner(CWnd* pOwnerWnd);
    // The window a modal box should use as owner: the top-level parent of this window (or
    // of the main window when this is null), enabled and visible; may be nullptr.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);
    // The child with id nID, or nullptr.
    CWnd* GetDlgItem(int nID) const;
    // The descendant with id nID (searched depth first), or nullptr.
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    // The child id of this window.
    int GetDlgCtrlID() const;
    // Sets the child id; returns the previous one.
    int SetDlgCtrlID(int nID);
    // Relatives in the z-order (GW_ values), or nullptr.
    CWnd* GetWindow(UINT nCmd) const;
    // The last active pop-up of this top-level window.
    CWnd* GetLastActivePopup() const;

    // --- State and geometry ------------------------------------------------------
    // The members below without their own comment call the system function of the same
    // name on m_hWnd and return what it returns (FALSE/0/nullptr on failure); window
    // results come back as our object or a temporary wrapper.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Removes and adds style bits; with nFlags calls SetWindowPos to refresh the frame.
    // TRUE when the style changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ShowWindow(int nCmdShow);  // returns whether it was visible before
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);  // returns whether it was disabled before
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* pWnd) const;
    // Moves and sizes; TRUE on success.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;  // in screen coordinates
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    // Centers on pAlternateOwner (or the owner, or the screen's work area).
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void BringWindowToTop();
    BOOL SetForegroundWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow();
    static CWnd* GetDesktopWindow();
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);

    // --- Painting (system calls of the same name) ----------------------------------
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // Turns drawing on or off (WM_SETREDRAW).
    void SetRedraw(BOOL bRedraw = TRUE);
    CDC* GetDC();  // a temporary CDC; give it back with ReleaseDC
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    BOOL ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    // --- Text, font, menu (system calls of the same name) --------------------------
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    CMenu* GetMenu() const;      // temporary wrapper of the window's menu, or nullptr
    BOOL SetMenu(CMenu* pMenu);  // the window does not take over the CMenu object
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // --- Input (system calls of the same name; windows come back as wrappers) -------
    CWnd* SetFocus();  // returns the window that had the focus
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static BOOL ReleaseCapture();
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // Scroll bar helpers.
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    // Enables (or disables) tool tips for the window and its child windows, shown through
    // the thread's shared tip control, which asks the window for each text (TTN_NEEDTEXT);
    // FALSE without a window or when the tip control cannot be made.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    // The thread's shared tip control of EnableToolTips (made on first use), or nullptr.
    static HWND GetToolTipWindow();

    // --- Messages (system calls of the same name on m_hWnd or its child nID) ---------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Sends a message to the child nID; 0 when there is no such child.
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Shows a message box owned by this window (through the program's message-box hook).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Message handlers the WM_* map entries call: the defaults below call Default() (the
    // system's handling) and return its answer.
protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseLeave();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDropFiles(HDROP hDropInfo);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    LRESULT OnNcHitTest(CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnCancelMode();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    UINT OnGetDlgCode();
    BOOL OnNcActivate(BOOL bActive);
    void OnEnable(BOOL bEnable);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnSysColorChange();

    DECLARE_MESSAGE_MAP()

public:
    // The procedure the window had before we subclassed it (nullptr for our own class).
    WNDPROC m_pfnSuper = nullptr;
    // The window procedure of every window the layer creates or subclasses.
    static LRESULT CALLBACK StandardWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Reports an exception that a message handler let escape (CException* is deleted).
    static void ReportHandlerException(CException* e);
    static void ReportUnknownHandlerException();

protected:
    // The previous procedure to call for default handling.
    virtual WNDPROC* GetSuperWndProcAddr();
    HWND m_hWndOwner = nullptr;  // owner set with SetOwner

private:
    friend struct WndCreateHook;
    friend class CWndHandleMap;
    bool m_bTemporary = false;  // a wrapper from FromHandle, freed at idle
    bool m_bCreating = false;   // inside CreateEx: a failed creation leaves the object to its caller
};

// The application-wide default rectangle of frames (CW_USEDEFAULT placement).
extern const RECT rectDefaultWindow;
