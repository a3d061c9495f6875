// MainFrame.h - CMainFrame, the program's main MDI frame with docking tool windows.
//
// Its window class is "Tessarin", by which a second copy of the program finds it. It opens
// the files dropped on it and the file a second copy hands over (the registered message
// "Tessarin File Open Message"), both through the same path: the application's opening of
// a file handed in from outside. It carries the Standard, Draw and Zoom tool bars, the
// seven-pane status bar and the seven tool windows (Properties, Project, Brush, Bit Change,
// two colour palettes, Preview Setup), which its View menu and function keys show and hide.
#pragma once

#include "app/ShellFloor.h"

#include "app/RotateDlgBar.h"
#include "framework/MDIDockFrameWnd.h"
#include "framework/ToolBarEx.h"
#include "platform/StatusBar.h"

#include <deque>
#include <vector>

class CDocument;
class CView;
class CDockWindowInfo;
class CDockState;
class CProfileLayoutView;
class IMarchingOutline;
struct CDockFrameLayout;

class CMainFrame : public CMDIDockFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // One tool window of the main frame: its docking-window id (also its show/hide command),
    // resource id, caption string, first state and float rectangle.
    struct ToolWindowEntry {
        int dockingWindowId;
        UINT resourceId;
        UINT captionId;
        int firstState;
        RECT floatRect;
    };
    // The seven tool windows in the order they are registered.
    static const ToolWindowEntry kToolWindows[7];
    // The view class (and docking frame class, nullptr for the standard one) that tool
    // window dockingWindowId shows instead of its own (the program sets the editors'
    // tool-window views before the frame is made; a null view puts the own one back). Ids
    // of no tool window are kept but never used.
    static void SetToolWindowClasses(int dockingWindowId, CRuntimeClass* viewClass,
                                     CRuntimeClass* frameClass = nullptr);
    // The mask colour of the tool-bar images (dark green).
    static const COLORREF kToolBarMask = RGB(0, 128, 0);
    // The timer that steps the selection outline of the active editor view, and its period.
    static const UINT_PTR kOutlineTimer = 1;
    static const UINT kOutlinePeriod = 200;

    // Registers the window class "Tessarin" once and uses it; FALSE when the class could
    // not be registered or the base refused.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Stops the outline timer, then destroys the frame as the base does; the base's result.
    BOOL DestroyWindow() override;
    // Runs the outline timer while the active editor view (else the last one) has a marching
    // outline and stops it otherwise; called from the idle work, so an editor without a
    // floating selection has no timer waking it. Does nothing without a window.
    void UpdateOutlineTimer();
    // Whether the outline timer runs.
    BOOL IsOutlineTimerRunning() const { return m_outlineTimerRunning; }

    // Opens a file handed in from outside (dropped or handed over): through the
    // application's OpenHandedFile when the application is the program's own, else its
    // OpenDocumentFile. nullptr for an empty path, without an application, or on failure.
    static CDocument* OpenExternalFile(LPCTSTR path);

    // The view of the docking window with that id (a tool window's deferred view is made
    // now), or nullptr.
    CView* GetDockingView(int dockingWindowId) const;
    // The view of the docking window with that id when it has been made, else nullptr.
    CView* GetMadeDockingView(int dockingWindowId) const;
    // TRUE for the tool windows whose view is made only when they are first shown or their
    // view is asked for: Project, Bit Change, Preview Setup and, when the palette editing
    // can have them made on a palette document's first need, the two colour palette windows
    // (the brush view loads the brushes and the properties pane takes the rows of the
    // active document even while hidden: they are made at once).
    static BOOL IsToolViewDeferred(int dockingWindowId);
    // Makes the views of the tool windows the start left to be made after the main window
    // has shown and painted (the Preview Setup view, whose pages take a while to build): the
    // program is drawn before it builds them. Nothing once they are made.
    void MakeViewsLeftForAfterStart();
    // TRUE when the frame context that holds the docking window is visible.
    BOOL IsDockingWindowVisible(int dockingWindowId) const;
    // Shows and activates the docking window in its frame context (an iconic MDI host is
    // restored). FALSE when there is no such window.
    BOOL ShowDockingWindow(int dockingWindowId);
    // Hides the docking window when its frame context is visible, else shows it.
    void ToggleDockingWindow(int dockingWindowId);

    // Writes the text of pane 1 (position); SetPaneText writes pane index + 1.
    void SetStatusText(LPCTSTR text);
    void SetPaneText(int index, LPCTSTR text);
    // Puts panes 1 to 4 back to their first texts, the placeholders of no value.
    void ResetStatusPanes();
    // Puts pane `pane` (1 to 4) back to its first text.
    void ResetStatusPane(int pane);
    // The title as the base makes it; then, when another document window became the active
    // one (or none is), the panes show no values until its view writes its own: the window
    // that wrote them may be closed.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- Stored layouts (MainFrameLayout.cpp) --------------------------------------------------
    // The header line of the frame's docking layout texts.
    static const char* const kLayoutHeader;
    // The section and the entries of the stored layouts, and the default window placement.
    static const char* const kLayoutSection;       // "Settings"
    static const char* const kMainLayoutEntry;     // "MainLayout"
    static const char* const kDockingLayoutEntry;  // "DockingLayout"
    static const char* const kDefaultMainLayout;
    // A view that keeps a layout of its own: its docking window, its entry and its default.
    struct ViewLayoutEntry {
        int dockingWindowId;
        const char* entry;
        const char* defaultText;
    };
    // The two colour palette views and the preview setup view, in the order they are loaded
    // and saved.
    static const ViewLayoutEntry kViewLayouts[3];

    // The layout operations of the docking frame with kLayoutHeader when header is nullptr.
    // When the docking layout succeeded, the views of kViewLayouts load or save theirs in
    // order (always through the profile), each only while the ones before succeeded; a view
    // without a layout of its own counts as done. FALSE when any step failed. Loading from
    // a text then keeps every floating frame on the screen, whatever the result.
    BOOL SaveLayout(CArchive& ar, const char* header) override;
    BOOL LoadLayout(CArchive& ar, const char* header) override;
    BOOL SaveLayoutToProfile(const char* section, const char* entry, const char* header) override;
    BOOL LoadLayoutFromProfile(const char* section, const char* entry, const char* header) override;
    // Writes the window placement to "Settings"/"MainLayout" (when it can be read) and the
    // layouts to "Settings"/"DockingLayout" and the views' entries; FALSE when any failed.
    BOOL StoreLayouts();
    // The restore at creation: the defaults are written first when no docking layout is
    // stored or Shift was held at start (their failure ends it). Then, when "MainLayout"
    // holds a placement, it is applied (a minimised one opens normal) and the layouts are
    // loaded. A placement or docking layout that cannot be read is replaced by the defaults,
    // which are loaded instead. FALSE when nothing could be restored.
    BOOL RestoreLayouts();
    // Writes the five stored values with their defaults, in the order MainLayout, the three
    // view layouts (their texts' bytes without a closing zero), DockingLayout, into the
    // application's section "Settings" (created when missing); stops at the first failure
    // and answers FALSE.
    virtual BOOL WriteDefaultLayout();
    // The default docking layout text: the header, the seven tool windows hidden in their
    // first places, and the bars where the frame puts them when it is made. FALSE when it
    // could not be written.
    BOOL BuildDefaultDockingLayout(std::vector<BYTE>& text) const;
    // The stored keys of the seven default frames (ids 3000-3006), in order.
    static void GetDefaultFrameLayouts(std::vector<CDockFrameLayout>& frames);
    // The default dock state: the Standard, Draw and Zoom bars side by side in the top row,
    // the rotation angle bar floating hidden at (300, 100).
    void GetDefaultDockState(CDockState& state) const;

protected:
    // The view of the docking window when it is made and keeps a layout of its own, else
    // nullptr (a view made later reads its stored layout then).
    virtual CProfileLayoutView* GetLayoutView(int dockingWindowId) const;
    // Loads (load TRUE) or saves the views' layouts in the order of kViewLayouts, stopping
    // at the first failure (FALSE); an exception counts as a failure.
    BOOL TransferViewLayouts(BOOL load);
    // LoadLayoutFromProfile telling apart a failed docking layout (*dockingLoaded FALSE)
    // from a failed view layout.
    BOOL LoadLayoutFromProfileParts(const char* section, const char* entry, const char* header,
                                    BOOL* dockingLoaded);
    // TRUE when the profile holds a non-empty docking layout.
    BOOL HasStoredDockingLayout() const;
    // Notes, before the tool windows are made, which of them the restore will keep waiting
    // until first shown (CMDIDockFrameWnd::PlanWaitingHosts on the stored docking layout the
    // restore is going to load); nothing on a Shift start or without a stored placement.
    void PlanWaitingToolWindows();
    // Applies the stored placement and loads the stored layouts; FALSE without a placement
    // or when a load failed (dockingLoaded: the docking layout itself was loaded).
    BOOL ApplyStoredLayouts(BOOL& dockingLoaded);

public:
    // --- rotation bar, preview re-run, help and editor views (MainFrameMessages.cpp) ---
    // The rotation angle bar waits until it is first needed (shown, its angle set or read,
    // the bar asked for, a layout loaded or saved); each of these makes it where the layout
    // put it.
    // Shows or hides the rotation angle bar, only when its visibility differs (a waiting bar
    // is hidden already).
    void ShowRotateBar(BOOL show);
    // Writes the bar's kept angle into its edit again.
    void UpdateRotateBar();
    // The bar keeps angle and shows it as "%d".
    void SetRotateAngle(int angle);
    // The angle in the bar's edit (CRotateDlgBar::GetAngle).
    int GetRotateAngle();
    CRotateDlgBar& GetRotateBar();
    // Makes the rotation bar when it waits; TRUE when it exists.
    BOOL EnsureRotateBar();
    // Remembers the editor view that was active last (not owned; nullptr forgets it).
    void SetLastEditView(CView* view) { m_pLastEditView = view; }
    // True while the main window's close runs (its documents are being closed).
    BOOL IsClosing() const { return m_closing; }
    // The remembered view while it is still a view with a window of an open document of
    // one of the application's templates; else nullptr.
    CView* GetLastEditView() const;
    // The help call: opens the application's help file at its start (wait cursor); the
    // platform's "help could not be started" message when that fails.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    // The colour palette view of docking window id (with useCurrent: of the application's
    // current colour palette window, switching to the other one when it is hidden); nullptr
    // unless the id is 32802 or 32806.
    CView* GetColorPaletteView(int dockingWindowId, BOOL useCurrent);
    // The docking-window id (32802 or 32806) whose view is view; 0 for any other view.
    int GetColorPaletteWindowId(const CView* view) const;
    // Shows and activates the application's current colour palette window.
    void ShowCurrentColorPaletteWindow();
    // How long the preview re-run waits after the link was reset; tests make it short.
    typedef void (*WaitFunction)(DWORD milliseconds);
    static void SetPreviewRerunWait(WaitFunction wait);
    static const DWORD kPreviewRerunDelay = 2000;

    // The bars (valid while the frame exists).
    CToolBarEx& GetStandardBar() { return m_standardBar; }
    CToolBarEx& GetDrawBar() { return m_drawBar; }
    CToolBarEx& GetZoomBar() { return m_zoomBar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    // The hand-over message: copies the file name from the shared block and posts its
    // opening to this frame, so that the sender is answered before anything is shown.
    // Returns 1 when the file was taken; 0 when the block held no name or the frame is
    // closing (the sender then waits for this copy to end).
    LRESULT OnFileOpenMessage(WPARAM wParam, LPARAM lParam);
    // The posted second half: opens every handed-over file in the order received. Returns 0.
    LRESULT OnOpenHandedFiles(WPARAM wParam, LPARAM lParam);
    // Activates the frame; one folder opens as the project, several folders or folders
    // with files are refused with a message, files open in drop order (MainFrameMessages.cpp).
    void OnDropFiles(HDROP hDropInfo);
    void OnToggleDockingWindow(UINT nID);
    void OnToggleDockingWindowPreview();
    void OnUpdateToggleDockingWindow(CCmdUI* pCmdUI);
    // TRUE when the active document is one of the character template's.
    BOOL IsCharacterDocumentActive();
    void OnToggleByKey(UINT nID);
    void OnToggleBar(UINT nID);
    void OnUpdateToggleBar(CCmdUI* pCmdUI);
    void OnIconifyAll();
    void OnTimer(UINT_PTR nIDEvent);
    // Stores the layouts, then closes as the base does; while it closes the frame takes no
    // handed-over files, and again once the close was cancelled.
    void OnClose();
    // WM_APP, the viewer's notice: the setup view shows the banks anew; while a run is on, the
    // preview is re-run (stop and reset the link, wait, fit to the share mode, start again);
    // string 387 when the link could not be reset. Returns 0.
    LRESULT OnRerunPreview(WPARAM wParam, LPARAM lParam);
    // Creation step 5 of the rotation bar: made from dialog 286, cannot dock, captioned,
    // hidden; FALSE when it could not be made.
    BOOL CreateRotateBar();
    // The waiting rotation bar made: created, showing its kept angle, floating hidden at
    // (300, 100) in a frame of its own.
    BOOL MakeRotateBar();
    DECLARE_MESSAGE_MAP()

    // Creation steps; FALSE makes the creation fail.
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    // The width pattern needs in the status bar's font, each '#' taken as the widest decimal
    // digit and each '?' as the widest hexadecimal one.
    int WidestStatusText(const char* pattern) const;
    // A fixed pane of the status bar widens for text when it is narrower.
    void FitStatusPane(int index, LPCTSTR text);
    // Moves the focus the hidden tool windows' first updates left in one of them to the MDI
    // client.
    void LeaveHiddenToolWindowsFocus();
    BOOL CreateToolWindows();
    // Sets up the view of tool window dockingWindowId once it is made, before its first
    // update: the colour palette windows' set-up.
    void SetUpToolView(int dockingWindowId, CView* view);
    // After the first update of a view made when first shown or needed: the view's own
    // stored layout (the restore could not give it) and, for the project tree, the active
    // document's file marked.
    void SetUpMadeToolView(int dockingWindowId, CView* view);
    // The view whose outline the outline timer steps: the active frame's active view when it
    // is an editor view, else the last edit view; nullptr when none or it has no marching
    // outline now.
    IMarchingOutline* GetOutlineView();

    CToolBarEx m_standardBar;
    CToolBarEx m_drawBar;
    CToolBarEx m_zoomBar;
    CStatusBar m_statusBar;
    CRotateDlgBar m_rotateBar;
    CView* m_pLastEditView = nullptr;
    BOOL m_outlineTimerRunning = FALSE;     // kOutlineTimer is set
    BOOL m_closing = FALSE;                 // in OnClose: handed-over files are refused
    HWND m_statusPanesWindow = nullptr;     // the active document window when the panes were last followed
    std::deque<CString> m_handedFiles;      // taken from second copies, not yet opened
    BOOL m_openingHandedFiles = FALSE;      // OnOpenHandedFiles runs (a message it shows may pump)
    BOOL m_viewsLeftForAfterStart = FALSE;  // a tool view's making waits for the start's end
};
