// MainFrame.h - CMainFrame, the program's main MDI frame with docking tool windows.
//
// Its window class is "Tessarin", by which a second copy of the program finds it. It opens
// the files dropped on it and the file a second copy hands over (the registered message
// "Tessarin File Open Message"), both through the same path: the application's opening of
// a file handed in from outside. It carries the Standard, Draw and Zoom tool bars, the
// seven-pane status bar and the seven tool windows (Properties, Project, Brush, Bit Change,
// two colour palettes, Preview Setup), which its View menu and function keys show and hide.
#pragma once

#include "framework/MDIDockFrameWnd.h"
#include "framework/ToolBarEx.h"
#include "platform/StatusBar.h"

class CDocument;
class CView;
class CDockWindowInfo;

class CMainFrame : public CMDIDockFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // One tool window of the main frame: its docking-window id (also its show/hide command),
    // resource id, caption string, first state and float rectangle.
    struct ToolWindowSpec {
        int dockingWindowId;
        UINT resourceId;
        UINT captionId;
        int firstState;
        RECT floatRect;
    };
    // The seven tool windows in the order they are registered.
    static const ToolWindowSpec kToolWindows[7];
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

    // Opens a file handed in from outside (dropped or handed over): through the
    // application's OpenHandedFile when the application is the program's own, else its
    // OpenDocumentFile. nullptr for an empty path, without an application, or on failure.
    static CDocument* OpenExternalFile(LPCTSTR path);

    // The view of the docking window with that id, or nullptr.
    CView* GetDockingView(int dockingWindowId) const;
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

    // The header line of the frame's docking layout texts.
    static const char* const kLayoutHeader;
    // The layout operations of the docking frame with kLayoutHeader when header is nullptr;
    // the base's result.
    BOOL SaveLayout(CArchive& ar, const char* header) override;
    BOOL LoadLayout(CArchive& ar, const char* header) override;
    BOOL SaveLayoutToProfile(const char* section, const char* entry, const char* header) override;
    BOOL LoadLayoutFromProfile(const char* section, const char* entry, const char* header) override;
    // Writes the window placement to "Settings"/"MainLayout" and the docking layout to
    // "Settings"/"DockingLayout"; FALSE when either failed.
    BOOL StoreLayouts();
    // Applies "Settings"/"MainLayout" (a minimised placement opens normal) and loads
    // "Settings"/"DockingLayout"; FALSE when no docking layout could be loaded (the tool
    // windows then stay as they are).
    BOOL RestoreLayouts();

    // The bars (valid while the frame exists).
    CToolBarEx& GetStandardBar() { return m_standardBar; }
    CToolBarEx& GetDrawBar() { return m_drawBar; }
    CToolBarEx& GetZoomBar() { return m_zoomBar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    // The hand-over message: reads the file name from the shared block and opens it.
    // Returns 1 when a document was opened, else 0.
    LRESULT OnFileOpenMessage(WPARAM wParam, LPARAM lParam);
    // Opens every dropped file (names of any length) and activates the frame.
    void OnDropFiles(HDROP hDropInfo);
    void OnToggleDockingWindow(UINT nID);
    void OnToggleDockingWindowPreview();
    void OnUpdateToggleDockingWindow(CCmdUI* pCmdUI);
    void OnToggleByKey(UINT nID);
    void OnToggleBar(UINT nID);
    void OnUpdateToggleBar(CCmdUI* pCmdUI);
    void OnIconifyAll();
    void OnTimer(UINT_PTR nIDEvent);
    // Stores the layouts, then closes as the base does.
    void OnClose();
    DECLARE_MESSAGE_MAP()

    // Creation steps; FALSE makes the creation fail.
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    BOOL CreateToolWindows();

    CToolBarEx m_standardBar;
    CToolBarEx m_drawBar;
    CToolBarEx m_zoomBar;
    CStatusBar m_statusBar;
};
