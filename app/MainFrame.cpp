// CMainFrame: window class, bars, tool windows, dropped files and the hand-over receiver.
#include "app/MainFrame.h"

#include "docbase/DocumentKinds.h"

#include "app/HandOver.h"
#include "app/StartupTrace.h"
#include "app/TessarinApp.h"
#include "app/ProjectDockFrame.h"
#include "app/ProjectView.h"
#include "app/ToolWindowView.h"
#include "docbase/ColorPaletteWindows.h"
#include "framework/MarchingOutline.h"
#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/AppHelpers.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockChildWnd.h"
#include "framework/ProfileLayoutView.h"
#include "framework/PropView.h"
#include "framework/TabView.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Exceptions.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {
// The registered message number, fixed for the whole run (the map entry needs a variable).
UINT g_fileOpenMessage = GetHandOverMessage();
// Posted to itself by the frame after it took a handed-over file.
const UINT kOpenHandedFilesMessage = WM_APP + 0x102;
}

IMPLEMENT_DYNCREATE(CMainFrame, CMDIDockFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIDockFrameWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_REGISTERED_MESSAGE(g_fileOpenMessage, &CMainFrame::OnFileOpenMessage)
    ON_MESSAGE(kOpenHandedFilesMessage, &CMainFrame::OnOpenHandedFiles)
    ON_WM_DROPFILES()
    ON_COMMAND_RANGE(ID_VIEW_BIT_CHANGE, ID_VIEW_COLOR_PALETTE2, &CMainFrame::OnToggleDockingWindow)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BIT_CHANGE, ID_VIEW_COLOR_PALETTE2,
                               &CMainFrame::OnUpdateToggleDockingWindow)
    ON_COMMAND(ID_VIEW_PREVIEW_SETUP, &CMainFrame::OnToggleDockingWindowPreview)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PREVIEW_SETUP, &CMainFrame::OnUpdateToggleDockingWindow)
    ON_COMMAND_RANGE(ID_KEY_COLOR_PALETTE, ID_KEY_BRUSH, &CMainFrame::OnToggleByKey)
    ON_COMMAND_RANGE(ID_VIEW_ZOOM_TOOLBAR, ID_VIEW_DRAW_TOOLBAR, &CMainFrame::OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM_TOOLBAR, ID_VIEW_DRAW_TOOLBAR, &CMainFrame::OnUpdateToggleBar)
    ON_COMMAND(ID_WINDOW_ICONIFY_ALL, &CMainFrame::OnIconifyAll)
    ON_MESSAGE(WM_APP, &CMainFrame::OnRerunPreview)
    ON_COMMAND(ID_HELP_FINDER, &CFrameWnd::OnHelpFinder)
    ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp)
    ON_COMMAND(ID_DEFAULT_HELP, &CFrameWnd::OnHelpIndex)
END_MESSAGE_MAP()

const CMainFrame::ToolWindowEntry CMainFrame::kToolWindows[7] = {
    {ID_VIEW_PROPERTIES,
     293,
     IDS_PROPERTIES_WINDOW,
     CDockFrameWndContext::stateFloating,
     {100, 100, 300, 400}},
    {ID_VIEW_PROJECT, 292, IDS_PROJECT_WINDOW, CDockFrameWndContext::stateDocking, {200, 100, 400, 400}},
    {ID_VIEW_BRUSH, 130, IDS_BRUSH_WINDOW, CDockFrameWndContext::stateDocking, {300, 100, 500, 400}},
    {ID_VIEW_BIT_CHANGE,
     130,
     IDS_BIT_CHANGE_WINDOW,
     CDockFrameWndContext::stateDocking,
     {300, 100, 500, 400}},
    {ID_VIEW_COLOR_PALETTE1,
     129,
     IDS_COLOR_PALETTE_WINDOW,
     CDockFrameWndContext::stateFloating,
     {300, 100, 500, 400}},
    {ID_VIEW_COLOR_PALETTE2,
     129,
     IDS_COLOR_PALETTE_WINDOW,
     CDockFrameWndContext::stateFloating,
     {500, 100, 700, 400}},
    {ID_VIEW_PREVIEW_SETUP,
     181,
     IDS_PREVIEW_SETUP_WINDOW,
     CDockFrameWndContext::stateFloating,
     {400, 200, 815, 415}},
};

namespace {
// The status bar: the message pane, position, character, palette, the stretching
// information pane in place of caps lock, then num lock and scroll lock.
const UINT kIndicators[] = {ID_SEPARATOR,         ID_INDICATOR_POSITION, ID_INDICATOR_CHARACTER,
                            ID_INDICATOR_PALETTE, ID_INDICATOR_INFO,     ID_INDICATOR_NUM,
                            ID_INDICATOR_SCRL};
}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The application must not keep pointing at a frame that is gone.
    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr && app->m_pMainFrame == this)
        app->m_pMainFrame = nullptr;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIDockFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    TraceStartupStep("frame window");
    if (!CreateToolBars())
        return -1;
    // The zoom bar shows its usual magnifications before it is docked: the frame then lays
    // the bars out with their final sizes, and not once more when the start fills the bar.
    if (CTessarinApp* tessarin = GetTessarinApp()) {
        tessarin->BuildToolbarLayouts();
        tessarin->SetZoomButtons(m_zoomBar);
    }
    if (!CreateStatusBar())
        return -1;
    TraceStartupStep("tool bars and status bar");
    m_standardBar.EnableDocking(CBRS_ALIGN_ANY);
    m_drawBar.EnableDocking(CBRS_ALIGN_ANY);
    m_zoomBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_standardBar);
    // The rotation angle bar is listed here but made only when first needed: a stored layout
    // usually keeps it hidden, floating alone, until the Image Rotate tool is chosen.
    AddWaitingBar(ID_VIEW_ROTATE_BAR, [this] { return MakeRotateBar(); });
    // The Draw bar goes just right of the Standard bar and the Zoom bar right of the Draw bar.
    // Docking and hiding a bar lay the frame out again already, so the bars' rectangles are
    // where the next bar goes.
    CRect rect;
    m_standardBar.GetWindowRect(&rect);
    rect.OffsetRect(rect.Width(), 0);
    DockControlBar(&m_drawBar, AFX_IDW_DOCKBAR_TOP, &rect);
    m_drawBar.GetWindowRect(&rect);
    rect.OffsetRect(rect.Width(), 0);
    DockControlBar(&m_zoomBar, AFX_IDW_DOCKBAR_TOP, &rect);
    TraceStartupStep("bars docked");
    // The tool windows' frames are made as children of the application's main window, which
    // this frame is about to become: it is made the main window for their creation already.
    CWinApp* app = AfxGetApp();
    CWnd* previousMain = app != nullptr ? app->m_pMainWnd : nullptr;
    if (app != nullptr)
        app->m_pMainWnd = this;
    // The tool windows the stored layout keeps waiting get none of their windows now.
    PlanWaitingToolWindows();
    TraceStartupStep("tool windows: waiting ones planned");
    BOOL created = CreateToolWindows();
    if (app != nullptr && (previousMain != nullptr || !created))
        app->m_pMainWnd = previousMain;
    if (!created)
        return -1;
    TraceStartupStep("tool windows");
    OnUpdateFrameTitle(TRUE);
    // The Preview Setup window the stored layout shows is shown with its frame and bars now,
    // and its view when the start is over: building its pages would keep the main window
    // from being drawn for most of a second.
    if (CDockWindowInfo* setup = FindDockingWindow(ID_VIEW_PREVIEW_SETUP)) {
        if (IsToolViewDeferred(ID_VIEW_PREVIEW_SETUP) && setup->IsViewPending()) {
            setup->HoldView(TRUE);
            m_viewsLeftForAfterStart = TRUE;
        }
    }
    // The tool windows the stored layout keeps hidden get their host windows only when they
    // are first shown.
    SetDeferHiddenHosts(TRUE);
    RestoreLayouts();
    SetDeferHiddenHosts(FALSE);
    ForgetPlannedWaitingHosts();
    MakePendingHosts();
    // Without a layout that placed it, the rotation bar is made now, as the frame makes it.
    MakeWaitingBars(waitingBarsUnplaced);
    TraceStartupStep("layout: hosts the layout left made");
    LeaveHiddenToolWindowsFocus();
    // Left hidden by the layout, it makes its view when it is first shown.
    if (!IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP))
        MakeViewsLeftForAfterStart();
    TraceStartupStep("layouts restored");
    // The first colour palette keeps its size when floating; the brush window may be resized.
    if (CDockWindowInfo* palette = FindDockingWindow(ID_VIEW_COLOR_PALETTE1))
        if (palette->GetFrameContext() != nullptr)
            palette->GetFrameContext()->SetResizable(FALSE);
    if (CDockWindowInfo* brush = FindDockingWindow(ID_VIEW_BRUSH))
        if (brush->GetFrameContext() != nullptr)
            brush->GetFrameContext()->SetResizable(TRUE);
    return 0;
}

BOOL CMainFrame::CreateToolBars()
{
    const DWORD ctrlStyle = TBSTYLE_FLAT;
    const DWORD style =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!CreateMaskedToolBar(&m_standardBar, IDR_MAINFRAME, this, ctrlStyle, style, kToolBarMask,
                             CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR, FALSE))
        return FALSE;
    m_standardBar.SetWindowText(CString::FromResource(IDS_STANDARD_TOOLBAR));
    if (!CreateMaskedToolBar(&m_drawBar, IDR_DRAW_TOOLBAR, this, ctrlStyle, style, kToolBarMask,
                             CRect(0, 0, 0, 0), ID_VIEW_DRAW_TOOLBAR, FALSE))
        return FALSE;
    m_drawBar.SetWindowText(CString::FromResource(IDS_DRAW_TOOLBAR));
    if (!CreateMaskedToolBar(&m_zoomBar, IDR_ZOOM_TOOLBAR, this, ctrlStyle, style, kToolBarMask,
                             CRect(0, 0, 0, 0), ID_VIEW_ZOOM_TOOLBAR, FALSE))
        return FALSE;
    m_zoomBar.SetWindowText(CString::FromResource(IDS_ZOOM_TOOLBAR));
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_statusBar.Create(this) ||
        !m_statusBar.SetIndicators(kIndicators, (int)(sizeof kIndicators / sizeof *kIndicators)))
        return FALSE;
    // The panes are at least as wide as the widest values the documents write there need in
    // the bar's font ('#' any decimal digit, '?' any hexadecimal one): a position of four
    // digits and a sign, a character number of four digits, two palette numbers of two.
    const int widths[] = {120, 56, 56, 192};
    const char* const widest[] = {"POS(dot):-####x-####", "CHR:????", "PAL:??x??", ""};
    for (int i = 1; i <= 4; ++i) {
        UINT id = 0, style = 0;
        int width = 0;
        m_statusBar.GetPaneInfo(i, id, style, width);
        width = std::max(widths[i - 1], WidestStatusText(widest[i - 1]));
        m_statusBar.SetPaneInfo(i, id, i == 4 ? (style | SBPS_STRETCH) : style, width);
    }
    ResetStatusPanes();
    return TRUE;
}

int CMainFrame::WidestStatusText(const char* pattern) const
{
    // The widest digit of each kind stands for every place of that kind.
    auto widestOf = [this](const char* digits) {
        char widest[2] = {digits[0], 0};
        for (const char* digit = digits; *digit != 0; ++digit) {
            const char one[2] = {*digit, 0};
            if (m_statusBar.TextWidth(one) > m_statusBar.TextWidth(widest))
                widest[0] = *digit;
        }
        return widest[0];
    };
    const char decimal = widestOf("0123456789"), hexadecimal = widestOf("0123456789ABCDEF");
    CString text(pattern);
    text.Replace('#', decimal);
    text.Replace('?', hexadecimal);
    return m_statusBar.TextWidth(text);
}

void CMainFrame::FitStatusPane(int index, LPCTSTR text)
{
    UINT id = 0, style = 0;
    int width = 0;
    m_statusBar.GetPaneInfo(index, id, style, width);
    const int needed = m_statusBar.TextWidth(text);
    if ((style & SBPS_STRETCH) == 0 && needed > width)
        m_statusBar.SetPaneInfo(index, id, style, needed);
}

void CMainFrame::ResetStatusPanes()
{
    for (int i = 1; i <= 4; ++i)
        ResetStatusPane(i);
}

void CMainFrame::ResetStatusPane(int pane)
{
    if (m_statusBar.m_hWnd == nullptr || pane < 1 || pane >= m_statusBar.GetCount())
        return;
    UINT id = 0, style = 0;
    int width = 0;
    m_statusBar.GetPaneInfo(pane, id, style, width);
    m_statusBar.SetPaneText(pane, CString::FromResource(id));
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIDockFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    CMDIChildWnd* active = MDIGetActive();
    const HWND window = active != nullptr ? active->GetSafeHwnd() : nullptr;
    if (window == m_statusPanesWindow)
        return;
    m_statusPanesWindow = window;
    ResetStatusPanes();
}

namespace {
// Makes the view of colour palette window dockingWindowId of the program's main frame (a
// palette document needs it); nothing without such a frame.
void MakeColorPaletteView(int dockingWindowId)
{
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        main->GetDockingView(dockingWindowId);
}

struct ToolWindowClasses {
    CRuntimeClass* view;
    CRuntimeClass* frame;  // nullptr: the docking frame's own
};

// The tool windows whose classes the program has set, by docking-window id.
std::map<int, ToolWindowClasses>& InstalledToolWindowClasses()
{
    static std::map<int, ToolWindowClasses> classes;
    return classes;
}

// The view and frame of tool window dockingWindowId: the installed ones, else the
// application's own panes, else the plain view.
ToolWindowClasses ToolWindowClassesOf(int dockingWindowId)
{
    auto found = InstalledToolWindowClasses().find(dockingWindowId);
    if (found != InstalledToolWindowClasses().end())
        return found->second;
    if (dockingWindowId == ID_VIEW_COLOR_PALETTE1 || dockingWindowId == ID_VIEW_COLOR_PALETTE2)
        if (const ColorPaletteWindowServices* palette = GetColorPaletteWindowServices())
            return {palette->viewClass, palette->frameClass};
    if (dockingWindowId == ID_VIEW_PROPERTIES)
        return {RUNTIME_CLASS(CPropView), nullptr};
    if (dockingWindowId == ID_VIEW_PROJECT)
        return {RUNTIME_CLASS(CProjectView), RUNTIME_CLASS(CProjectDockFrame)};
    return {RUNTIME_CLASS(CToolWindowView), nullptr};
}
}  // namespace

void CMainFrame::SetToolWindowClasses(int dockingWindowId, CRuntimeClass* viewClass,
                                      CRuntimeClass* frameClass)
{
    if (viewClass != nullptr)
        InstalledToolWindowClasses()[dockingWindowId] = {viewClass, frameClass};
    else
        InstalledToolWindowClasses().erase(dockingWindowId);
}

BOOL CMainFrame::CreateToolWindows()
{
    for (const ToolWindowEntry& entry : kToolWindows) {
        // The stored layout, restored next, gives every frame its state and place: the host
        // windows are made then, once, in the layout's state (MakePendingHosts makes those the
        // layout did not name in their first state). A window whose view waits anyway, and
        // that the layout keeps waiting until shown, gets no window at all before that.
        const int id = entry.dockingWindowId;
        const BOOL windowsWait = IsToolViewDeferred(id) && IsHostPlannedToWait(FindFreeFrameId(), id);
        CDockFrameWndContext* context = CreateHostPendingFrameContext(0, entry.firstState, windowsWait);
        if (context == nullptr)
            return FALSE;
        // The properties window shows the one properties pane; its column widths are options.
        const bool properties = entry.dockingWindowId == ID_VIEW_PROPERTIES;
        if (properties) {
            // Another application object may have set the store before and be gone by now.
            CTessarinApp* app = GetTessarinApp();
            CPropView::SetColumnWidthStore(app != nullptr ? app->m_propertyColumnWidth : nullptr);
        }
        const ToolWindowClasses classes = ToolWindowClassesOf(entry.dockingWindowId);
        CRuntimeClass* viewClass = classes.view;
        CRuntimeClass* frameClass = classes.frame;
        CDockWindowInfo* window = RegisterDockingWindow(entry.resourceId, nullptr, viewClass, frameClass, id,
                                                        IsToolViewDeferred(id), windowsWait);
        if (window == nullptr)
            return FALSE;
        if (FindDockingWindow(id) != window) {
            delete window;  // not registered: its windows could not be made
            return FALSE;
        }
        // Closing a tool window only hides it, so that its command can show it again.
        window->SetCloseDestroys(FALSE);
        window->SetCaptionTemplate(CString::FromResource(entry.captionId));
        if (window->GetView() != nullptr)
            SetUpToolView(id, window->GetView());
        else
            window->SetViewMadeHandler([this, id](CView* view, BOOL updated) {
                if (updated)
                    SetUpMadeToolView(id, view);
                else
                    SetUpToolView(id, view);
            });
        // The palette documents have the colour palette views made when they first need them.
        const ColorPaletteWindowServices* palette = GetColorPaletteWindowServices();
        if ((id == ID_VIEW_COLOR_PALETTE1 || id == ID_VIEW_COLOR_PALETTE2) && window->IsViewPending() &&
            palette != nullptr && palette->setViewMaker != nullptr)
            palette->setViewMaker(&MakeColorPaletteView);
        context->AddPage(window);
        // Every tool window starts hidden until the user or the stored layout shows it.
        context->SetFloatRect(CRect(entry.floatRect));
        char step[40];
        std::snprintf(step, sizeof step, "tool window %d", id);
        TraceStartupStep(step);
    }
    return TRUE;
}

void CMainFrame::LeaveHiddenToolWindowsFocus()
{
    // The tool windows' first updates give their views the focus as their hosts are made,
    // hidden: the user starts in the window area, not in a window that cannot be seen.
    for (HWND wnd = ::GetFocus(); wnd != nullptr && wnd != m_hWnd; wnd = ::GetParent(wnd)) {
        // A tool window whose host waits until it is shown keeps its pages in its hidden tab view.
        for (int i = 0; i < GetFrameContextCount(); ++i) {
            CDockFrameWndContext* waiting = GetFrameContextAt(i);
            if (waiting->IsHostWaitingForShow() && waiting->GetTabView() != nullptr &&
                waiting->GetTabView()->GetSafeHwnd() == wnd) {
                if (m_hWndMDIClient != nullptr)
                    ::SetFocus(m_hWndMDIClient);
                return;
            }
        }
        auto* bar = DYNAMIC_DOWNCAST(CControlBarEx, CWnd::FromHandlePermanent(wnd));
        CDockFrameWndContext* context = bar != nullptr ? bar->GetFrameContext() : nullptr;
        if (context == nullptr)
            continue;
        if (!context->IsVisible() && m_hWndMDIClient != nullptr)
            ::SetFocus(m_hWndMDIClient);
        return;
    }
}

BOOL CMainFrame::DestroyWindow()
{
    if (m_hWnd != nullptr)
        KillTimer(kOutlineTimer);
    m_outlineTimerRunning = FALSE;
    return CMDIDockFrameWnd::DestroyWindow();
}

void CMainFrame::SetUpToolView(int dockingWindowId, CView* view)
{
    // The colour palette windows are set up by the palette editing when it is installed.
    const ColorPaletteWindowServices* palette = GetColorPaletteWindowServices();
    if ((dockingWindowId == ID_VIEW_COLOR_PALETTE1 || dockingWindowId == ID_VIEW_COLOR_PALETTE2) &&
        palette != nullptr && palette->setUpView != nullptr && view != nullptr)
        palette->setUpView(view, dockingWindowId);
}

void CMainFrame::SetUpMadeToolView(int dockingWindowId, CView* view)
{
    // A project tree made late marks the active document's file, as the tree would have
    // done when the document became active.
    CTessarinApp* app = GetTessarinApp();
    CMDIChildWnd* child = MDIGetActive();
    CDocument* document = child != nullptr ? child->GetActiveDocument() : nullptr;
    if (dockingWindowId == ID_VIEW_PROJECT && app != nullptr && document != nullptr &&
        !document->GetPathName().IsEmpty())
        app->SelectProjectNode(document->GetPathName());
    // A view made late reads the layout the restore would have given it.
    for (const ViewLayoutEntry& layout : kViewLayouts) {
        auto* layoutView = dynamic_cast<CProfileLayoutView*>(view);
        if (layout.dockingWindowId != dockingWindowId || layoutView == nullptr)
            continue;
        try {
            layoutView->LoadLayoutFromProfile(kLayoutSection, layout.entry);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
}

BOOL CMainFrame::IsToolViewDeferred(int dockingWindowId)
{
    if (dockingWindowId == ID_VIEW_COLOR_PALETTE1 || dockingWindowId == ID_VIEW_COLOR_PALETTE2) {
        const ColorPaletteWindowServices* palette = GetColorPaletteWindowServices();
        return palette != nullptr && palette->setViewMaker != nullptr;
    }
    return dockingWindowId == ID_VIEW_PROJECT || dockingWindowId == ID_VIEW_BIT_CHANGE ||
           dockingWindowId == ID_VIEW_PREVIEW_SETUP;
}

void CMainFrame::MakeViewsLeftForAfterStart()
{
    if (!m_viewsLeftForAfterStart)
        return;
    m_viewsLeftForAfterStart = FALSE;
    CDockWindowInfo* window = FindDockingWindow(ID_VIEW_PREVIEW_SETUP);
    if (window == nullptr || !window->IsViewHeld())
        return;
    window->HoldView(FALSE);
    // A window still hidden makes its view when it is first shown, as any deferred one.
    if (IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP)) {
        window->EnsureView();
        TraceStartupStep("after the start: preview setup view made");
    }
}

CView* CMainFrame::GetDockingView(int dockingWindowId) const
{
    CDockWindowInfo* window = FindDockingWindow(dockingWindowId);
    if (window == nullptr)
        return nullptr;
    // A view asked for is made now, also one left for after the start.
    window->HoldView(FALSE);
    // The view is made in its host, as for a tool window whose host was made at start.
    if (CDockFrameWndContext* context = window->GetFrameContext()) {
        if (context->IsHostWaitingForShow())
            context->MakePendingHost();
        else
            context->MakeWindows();
    }
    window->EnsureView();
    return window->GetView();
}

CView* CMainFrame::GetMadeDockingView(int dockingWindowId) const
{
    CDockWindowInfo* window = FindDockingWindow(dockingWindowId);
    return window != nullptr ? window->GetView() : nullptr;
}

BOOL CMainFrame::IsDockingWindowVisible(int dockingWindowId) const
{
    CDockWindowInfo* window = FindDockingWindow(dockingWindowId);
    return window != nullptr && window->GetFrameContext() != nullptr &&
           window->GetFrameContext()->IsVisible();
}

BOOL CMainFrame::ShowDockingWindow(int dockingWindowId)
{
    CDockWindowInfo* window = FindDockingWindow(dockingWindowId);
    if (window == nullptr || window->GetFrameContext() == nullptr)
        return FALSE;
    CDockFrameWndContext* context = window->GetFrameContext();
    // A window the user shows is seen whole at once, also one whose view the start left.
    window->HoldView(FALSE);
    context->Show(TRUE);
    context->Activate(window);
    if (CMDIDockChildWnd* child = context->GetMDIChild())
        if (child->m_hWnd != nullptr && child->IsIconic())
            child->ShowWindow(SW_RESTORE);
    return TRUE;
}

void CMainFrame::ToggleDockingWindow(int dockingWindowId)
{
    CDockWindowInfo* window = FindDockingWindow(dockingWindowId);
    if (window == nullptr)
        return;
    if (IsDockingWindowVisible(dockingWindowId))
        window->Close();
    else
        ShowDockingWindow(dockingWindowId);
}

void CMainFrame::OnToggleDockingWindow(UINT nID) { ToggleDockingWindow((int)nID); }

void CMainFrame::OnToggleDockingWindowPreview() { ToggleDockingWindow(ID_VIEW_PREVIEW_SETUP); }

void CMainFrame::OnUpdateToggleDockingWindow(CCmdUI* pCmdUI)
{
    BOOL visible = IsDockingWindowVisible((int)pCmdUI->m_nID);
    pCmdUI->SetCheck(visible ? 1 : 0);
    BOOL enable = FindDockingWindow((int)pCmdUI->m_nID) != nullptr;
    // Bit Change edits characters: it is offered while it is shown or a character document is active.
    if (enable && pCmdUI->m_nID == ID_VIEW_BIT_CHANGE && !visible)
        enable = IsCharacterDocumentActive();
    pCmdUI->Enable(enable);
}

BOOL CMainFrame::IsCharacterDocumentActive()
{
    // The document of the active docking window or document window (the frame itself shows
    // no view).
    CDocument* document = GetActiveDockingDocument();
    CDocTemplate* docTemplate = document != nullptr ? document->GetDocTemplate() : nullptr;
    return docTemplate != nullptr && GetKindOfTemplateId(docTemplate->GetResourceID()) == kindCharacter;
}

void CMainFrame::OnToggleByKey(UINT nID)
{
    switch (nID) {
    case ID_KEY_COLOR_PALETTE: ToggleDockingWindow(ID_VIEW_COLOR_PALETTE1); break;
    case ID_KEY_PROJECT: ToggleDockingWindow(ID_VIEW_PROJECT); break;
    case ID_KEY_PROPERTIES: ToggleDockingWindow(ID_VIEW_PROPERTIES); break;
    case ID_KEY_PREVIEW_SETUP: ToggleDockingWindow(ID_VIEW_PREVIEW_SETUP); break;
    case ID_KEY_BRUSH: ToggleDockingWindow(ID_VIEW_BRUSH); break;
    default: break;
    }
}

void CMainFrame::OnToggleBar(UINT nID)
{
    if (CControlBar* bar = GetControlBar(nID))
        ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar != nullptr && bar->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnIconifyAll()
{
    CMDIChildWnd* active = MDIGetActive();
    if (active == nullptr)
        return;
    for (HWND child : VisibleMDIChildren())
        ::ShowWindow(child, SW_MINIMIZE);
}

IMarchingOutline* CMainFrame::GetOutlineView()
{
    CFrameWnd* active = GetActiveFrame();
    CView* view = active != nullptr && active != this ? active->GetActiveView() : nullptr;
    auto* outline = dynamic_cast<IMarchingOutline*>(view);
    if (outline == nullptr)
        outline = dynamic_cast<IMarchingOutline*>(GetLastEditView());
    // Only that view's outline counts: another view's selection does not march meanwhile.
    return outline != nullptr && outline->HasMarchingOutline() ? outline : nullptr;
}

void CMainFrame::UpdateOutlineTimer()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL wanted = GetOutlineView() != nullptr;
    if (wanted == m_outlineTimerRunning)
        return;  // setting it again would restart its period and delay the next step
    if (wanted)
        m_outlineTimerRunning = SetTimer(kOutlineTimer, kOutlinePeriod, nullptr) != 0;
    else {
        KillTimer(kOutlineTimer);
        m_outlineTimerRunning = FALSE;
    }
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kOutlineTimer) {
        Default();
        return;
    }
    // The active editor view (else the one last activated) marches its selection outline;
    // once none has one the timer stops until the idle work finds one again.
    if (IMarchingOutline* outline = GetOutlineView())
        outline->StepOutlinePhase();
    else
        UpdateOutlineTimer();
}

void CMainFrame::OnClose()
{
    // The base may destroy the frame (and this object with it): only the handle is asked
    // afterwards.
    const HWND window = m_hWnd;
    m_closing = TRUE;
    TraceStartupStep("close: asked");
    StoreLayouts();
    TraceStartupStep("close: layouts stored");
    CMDIDockFrameWnd::OnClose();
    if (::IsWindow(window) && CWnd::FromHandlePermanent(window) == this)
        m_closing = FALSE;  // the close was cancelled
}

void CMainFrame::SetStatusText(LPCTSTR text) { SetPaneText(0, text); }

void CMainFrame::SetPaneText(int index, LPCTSTR text)
{
    if (m_statusBar.m_hWnd != nullptr && index >= 0 && index + 1 < m_statusBar.GetCount()) {
        // A value wider than its pane was made for (a font wider than the usual) widens it.
        FitStatusPane(index + 1, text);
        m_statusBar.SetPaneText(index + 1, text);
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIDockFrameWnd::PreCreateWindow(cs))
        return FALSE;
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(instance, kMainWindowClassName, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;  // the layer subclasses every window it creates
        wc.hInstance = instance;
        wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROGRAM));
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = kMainWindowClassName;
        if (!::RegisterClassA(&wc))
            return FALSE;
    }
    cs.lpszClass = kMainWindowClassName;
    return TRUE;
}

CDocument* CMainFrame::OpenExternalFile(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    if (CTessarinApp* app = GetTessarinApp())
        return app->OpenHandedFile(path);
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->OpenDocumentFile(path) : nullptr;
}

LRESULT CMainFrame::OnFileOpenMessage(WPARAM, LPARAM)
{
    if (m_closing)
        return 0;
    CString path = ReceiveHandedOverFile();
    if (path.IsEmpty())
        return 0;
    m_handedFiles.push_back(path);
    PostMessage(kOpenHandedFilesMessage);
    return 1;
}

LRESULT CMainFrame::OnOpenHandedFiles(WPARAM, LPARAM)
{
    // One message may find several files (or none: an earlier one took them all). A message
    // box of one opening pumps messages; the files that come meanwhile wait for the loop
    // below instead of opening inside it. So do files that come while any document call
    // runs (an open, a save, a question): an opening may close documents and their frames.
    if (m_openingHandedFiles)
        return 0;
    if (CDocument::IsAnyCallRunning()) {
        CDocument::PostWhenNoCallRuns(m_hWnd, kOpenHandedFilesMessage);
        return 0;
    }
    struct Running {
        BOOL& flag;
        explicit Running(BOOL& f) : flag(f) { flag = TRUE; }
        ~Running() { flag = FALSE; }
    } running(m_openingHandedFiles);
    while (!m_handedFiles.empty()) {
        const CString path = m_handedFiles.front();
        m_handedFiles.pop_front();
        OpenExternalFile(path);
    }
    return 0;
}
