// CMainFrame: the stored layouts (the window placement, the docking layout text and the
// layouts of the colour palette and preview setup views) and their built-in defaults.
#include "app/MainFrame.h"

#include "app/StartupTrace.h"
#include "app/TessarinApp.h"
#include "framework/AppHelpers.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockingLayout.h"
#include "framework/ProfileLayoutView.h"
#include "platform/ControlBar.h"
#include "platform/DockState.h"
#include "platform/Exceptions.h"
#include "platform/MemFile.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <cstdlib>
#include <cstring>

const char* const CMainFrame::kLayoutHeader = "Tessarin Docking layout format version 0.01";
const char* const CMainFrame::kLayoutSection = "Settings";
const char* const CMainFrame::kMainLayoutEntry = "MainLayout";
const char* const CMainFrame::kDockingLayoutEntry = "DockingLayout";
const char* const CMainFrame::kDefaultMainLayout = "0:1:-1:-1:-1:-1:-1:0:992:736";

const CMainFrame::ViewLayoutEntry CMainFrame::kViewLayouts[3] = {
    {ID_VIEW_COLOR_PALETTE1, "ColorPaletteLayout",
     "#PROPLIST.VER 100/LINE 1\nColorPaletteLayout.ColorPaletteViewFlag\t=\t0,0,0,0,0,0\n"},
    {ID_VIEW_COLOR_PALETTE2, "ColorPaletteLayout2",
     "#PROPLIST.VER 100/LINE 1\nColorPaletteLayout2.ColorPaletteViewFlag2\t=\t0,0,0,0,0,0\n"},
    {ID_VIEW_PREVIEW_SETUP, "PreviewLayout", "#PROPLIST.VER 100/LINE 1\nPreviewLayout.PreviewFlag\t=\t1\n"},
};

namespace {

// The seven tool windows as the default layout keeps them: all hidden, the first two
// docking, the others floating.
struct DefaultFrame {
    int dockingWindowId;
    int state;
    SIZE vertSize;
    RECT floatRect;
};
const DefaultFrame kDefaultFrames[7] = {
    {ID_VIEW_PROPERTIES, CDockFrameWndContext::stateDocking, {215, 355}, {416, 245, 616, 545}},
    {ID_VIEW_PROJECT, CDockFrameWndContext::stateDocking, {215, 285}, {200, 100, 400, 400}},
    {ID_VIEW_BRUSH, CDockFrameWndContext::stateFloating, {150, 150}, {805, 537, 980, 610}},
    {ID_VIEW_BIT_CHANGE, CDockFrameWndContext::stateFloating, {150, 150}, {467, 178, 655, 478}},
    {ID_VIEW_COLOR_PALETTE1, CDockFrameWndContext::stateFloating, {150, 150}, {672, 143, 980, 513}},
    {ID_VIEW_COLOR_PALETTE2, CDockFrameWndContext::stateFloating, {150, 150}, {345, 178, 653, 548}},
    {ID_VIEW_PREVIEW_SETUP, CDockFrameWndContext::stateFloating, {150, 150}, {584, 92, 980, 119}},
};

// The MDI window a default tool window opens in: cascaded from (44, 44) by 22 from the
// third frame on, 726 x 458.
const int kMDIFirstOffset = 44;
const int kMDIStep = 22;
const int kMDIWidth = 726;
const int kMDIHeight = 458;

// Where the rotation angle bar floats until the user moves it.
const POINT kRotateBarFloatPoint = {300, 100};

CControlBarInfo* NewDockBarRecord(UINT dockBarId, BOOL horz)
{
    auto* info = new CControlBarInfo;
    info->m_nBarID = dockBarId;
    info->m_bDockBar = TRUE;
    info->m_bVisible = TRUE;
    info->m_bHorz = horz;
    info->m_arrBarID.Add(0u);
    return info;
}

// A tool bar docked in the top row at x (in the dock bar), shown, laid out horizontally.
CControlBarInfo* NewTopBarRecord(UINT barId, LONG x)
{
    auto* info = new CControlBarInfo;
    info->m_nBarID = barId;
    info->m_bVisible = TRUE;
    info->m_bHorz = TRUE;
    info->m_bDocking = TRUE;
    info->m_pointPos = CPoint(x, 0);
    info->m_uMRUDockID = AFX_IDW_DOCKBAR_TOP;
    info->m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
    info->m_ptMRUFloatPos = CPoint(-1, -1);
    return info;
}

// The width a docked, horizontally laid out bar takes in its row (0 without a window).
LONG RowWidth(const CControlBar& bar)
{
    if (bar.GetSafeHwnd() == nullptr)
        return 0;
    return const_cast<CControlBar&>(bar).CalcFixedLayout(FALSE, TRUE).cx;
}

}  // namespace

// --- The built-in defaults ----------------------------------------------------------------------

void CMainFrame::GetDefaultFrameLayouts(std::vector<CDockFrameLayout>& frames)
{
    frames.clear();
    for (int i = 0; i < 7; ++i) {
        const DefaultFrame& defaults = kDefaultFrames[i];
        CDockFrameLayout frame;
        frame.nFrameId = DOCK_FRAME_ID_FIRST + i;
        frame.nVersion = 0;
        frame.nDockingState = defaults.state;
        frame.bVisible = FALSE;
        frame.sizeHorz = CSize(150, 150);
        frame.sizeVert = CSize(defaults.vertSize);
        frame.rectFloat = CRect(defaults.floatRect);
        WINDOWPLACEMENT& wp = frame.placement;
        wp.length = sizeof(WINDOWPLACEMENT);
        wp.flags = 0;
        wp.showCmd = SW_SHOWNORMAL;
        wp.ptMinPosition = CPoint(-1, -1);
        wp.ptMaxPosition = CPoint(-1, -1);
        const int offset = kMDIFirstOffset + kMDIStep * (i < 2 ? 0 : i - 1);
        wp.rcNormalPosition = CRect(offset, offset, offset + kMDIWidth, offset + kMDIHeight);
        frame.pageIds.assign(1, defaults.dockingWindowId);
        frame.nActivePage = 0;
        frames.push_back(frame);
    }
}

void CMainFrame::GetDefaultDockState(CDockState& state) const
{
    state.Clear();
    state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));

    // The edges: the three tool bars side by side in the one row at the top, the other
    // edges empty (the tool windows dock there only when the user docks them).
    CControlBarInfo* top = NewDockBarRecord(AFX_IDW_DOCKBAR_TOP, TRUE);
    top->m_arrBarID.Add(AFX_IDW_TOOLBAR);
    top->m_arrBarID.Add(ID_VIEW_DRAW_TOOLBAR);
    top->m_arrBarID.Add(ID_VIEW_ZOOM_TOOLBAR);
    top->m_arrBarID.Add(0u);
    state.Add(top);
    state.Add(NewDockBarRecord(AFX_IDW_DOCKBAR_BOTTOM, TRUE));
    state.Add(NewDockBarRecord(AFX_IDW_DOCKBAR_LEFT, FALSE));
    state.Add(NewDockBarRecord(AFX_IDW_DOCKBAR_RIGHT, FALSE));

    // The rotation angle bar floats alone, hidden, at its first place.
    CControlBarInfo* floating = NewDockBarRecord(AFX_IDW_DOCKBAR_FLOAT, TRUE);
    floating->m_bFloating = TRUE;
    floating->m_bVisible = FALSE;
    floating->m_pointPos = CPoint(kRotateBarFloatPoint);
    floating->m_arrBarID.Add(ID_VIEW_ROTATE_BAR);
    floating->m_arrBarID.Add(0u);
    state.Add(floating);

    // Each tool bar just right of the one before it, as the frame docks them when it is made.
    const LONG standardWidth = RowWidth(m_standardBar);
    const LONG drawWidth = RowWidth(m_drawBar);
    state.Add(NewTopBarRecord(AFX_IDW_TOOLBAR, 0));
    state.Add(NewTopBarRecord(ID_VIEW_DRAW_TOOLBAR, standardWidth));
    state.Add(NewTopBarRecord(ID_VIEW_ZOOM_TOOLBAR, standardWidth + drawWidth));

    auto* rotate = new CControlBarInfo;
    rotate->m_nBarID = ID_VIEW_ROTATE_BAR;
    rotate->m_bVisible = FALSE;
    rotate->m_bFloating = TRUE;
    rotate->m_bHorz = TRUE;
    rotate->m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
    rotate->m_ptMRUFloatPos = CPoint(kRotateBarFloatPoint);
    state.Add(rotate);
}

BOOL CMainFrame::BuildDefaultDockingLayout(std::vector<BYTE>& text) const
{
    text.clear();
    CDockingLayout layout;
    GetDefaultFrameLayouts(layout.m_frames);
    GetDefaultDockState(layout.m_state);
    CMemFile file(1024);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        if (!layout.Write(ar, kLayoutHeader))
            return FALSE;
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    const size_t length = (size_t)file.GetLength();
    BYTE* bytes = file.Detach();
    if (bytes != nullptr)
        text.assign(bytes, bytes + length);
    free(bytes);
    return !text.empty();
}

BOOL CMainFrame::WriteDefaultLayout()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    std::vector<BYTE> docking;
    if (!BuildDefaultDockingLayout(docking))
        return FALSE;
    // The values go where the layouts are read from: the application's own key (in the
    // program HKCU\Software\MORVANTA\Tessarin), whose section is created when missing.
    CProfileStore& profile = app->GetProfileStore();
    if (!profile.WriteProfileString(kLayoutSection, kMainLayoutEntry, kDefaultMainLayout))
        return FALSE;
    for (const ViewLayoutEntry& view : kViewLayouts) {
        // Stored as the text's bytes, without a closing zero.
        if (!profile.WriteProfileBinary(kLayoutSection, view.entry,
                                        reinterpret_cast<const BYTE*>(view.defaultText),
                                        (UINT)strlen(view.defaultText)))
            return FALSE;
    }
    return profile.WriteProfileBinary(kLayoutSection, kDockingLayoutEntry, docking.data(),
                                      (UINT)docking.size());
}

// --- The views' own layouts ----------------------------------------------------------------------

CProfileLayoutView* CMainFrame::GetLayoutView(int dockingWindowId) const
{
    // A view not made yet keeps the stored layout as it is: it reads it when it is made.
    return dynamic_cast<CProfileLayoutView*>(GetMadeDockingView(dockingWindowId));
}

BOOL CMainFrame::TransferViewLayouts(BOOL load)
{
    for (const ViewLayoutEntry& layout : kViewLayouts) {
        CProfileLayoutView* view = GetLayoutView(layout.dockingWindowId);
        if (view == nullptr)
            continue;  // a view without a layout of its own has nothing to keep
        BOOL done = FALSE;
        try {
            done = load ? view->LoadLayoutFromProfile(kLayoutSection, layout.entry)
                        : view->SaveLayoutToProfile(kLayoutSection, layout.entry);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        if (!done)
            return FALSE;
    }
    return TRUE;
}

// --- The layout operations -----------------------------------------------------------------------

BOOL CMainFrame::SaveLayout(CArchive& ar, const char* header)
{
    return CMDIDockFrameWnd::SaveLayout(ar, header != nullptr ? header : kLayoutHeader) &&
           TransferViewLayouts(FALSE);
}

BOOL CMainFrame::LoadLayout(CArchive& ar, const char* header)
{
    BOOL loaded = CMDIDockFrameWnd::LoadLayout(ar, header != nullptr ? header : kLayoutHeader) &&
                  TransferViewLayouts(TRUE);
    // A text may come from another screen: no floating frame may stay out of reach.
    KeepFloatingFramesOnScreen();
    return loaded;
}

BOOL CMainFrame::SaveLayoutToProfile(const char* section, const char* entry, const char* header)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    const char* used = header != nullptr ? header : kLayoutHeader;
    // The docking layout alone goes into the value; the views keep theirs in their own.
    BOOL saved = SaveDockingLayoutToProfile(app->GetProfileStore(), section, entry, [&](CArchive& ar) {
        return CMDIDockFrameWnd::SaveLayout(ar, used);
    });
    return saved && TransferViewLayouts(FALSE);
}

BOOL CMainFrame::LoadLayoutFromProfile(const char* section, const char* entry, const char* header)
{
    return LoadLayoutFromProfileParts(section, entry, header, nullptr);
}

BOOL CMainFrame::LoadLayoutFromProfileParts(const char* section, const char* entry, const char* header,
                                            BOOL* dockingLoaded)
{
    CWinApp* app = AfxGetApp();
    BOOL loaded = FALSE;
    if (app != nullptr) {
        const char* used = header != nullptr ? header : kLayoutHeader;
        loaded = LoadDockingLayoutFromProfile(app->GetProfileStore(), section, entry, [&](CArchive& ar) {
            return CMDIDockFrameWnd::LoadLayout(ar, used);
        });
    }
    if (dockingLoaded != nullptr)
        *dockingLoaded = loaded;
    TraceStartupStep("layout: docking layout loaded");
    const BOOL viewsLoaded = loaded && TransferViewLayouts(TRUE);
    TraceStartupStep("layout: view layouts loaded");
    return viewsLoaded;
}

// --- Stored at close, restored at creation ---------------------------------------------------------

BOOL CMainFrame::StoreLayouts()
{
    CWaitCursor wait;
    BOOL stored = TRUE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (GetWindowPlacement(&placement))
        stored = WriteWindowPlacement(kLayoutSection, kMainLayoutEntry, &placement, nullptr);
    return SaveLayoutToProfile(kLayoutSection, kDockingLayoutEntry, nullptr) && stored;
}

BOOL CMainFrame::HasStoredDockingLayout() const
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    BYTE* data = nullptr;
    UINT size = 0;
    if (!app->GetProfileStore().GetProfileBinary(kLayoutSection, kDockingLayoutEntry, &data, &size))
        return FALSE;
    delete[] data;
    return size > 0;
}

void CMainFrame::PlanWaitingToolWindows()
{
    ForgetPlannedWaitingHosts();
    CWinApp* app = AfxGetApp();
    CTessarinApp* tessarin = GetTessarinApp();
    if (app == nullptr || (tessarin != nullptr && tessarin->m_shiftAtStart))
        return;  // the defaults are loaded: they keep no tool window waiting
    // The restore loads the stored docking layout only after the stored placement.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!ReadWindowPlacement(kLayoutSection, kMainLayoutEntry, &placement, nullptr, TRUE))
        return;
    LoadDockingLayoutFromProfile(app->GetProfileStore(), kLayoutSection, kDockingLayoutEntry,
                                 [&](CArchive& ar) {
                                     PlanWaitingHosts(ar, kLayoutHeader);
                                     return TRUE;
                                 });
}

BOOL CMainFrame::ApplyStoredLayouts(BOOL& dockingLoaded)
{
    dockingLoaded = FALSE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!ReadWindowPlacement(kLayoutSection, kMainLayoutEntry, &placement, nullptr, TRUE))
        return FALSE;
    // The program never opens as an icon.
    if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE ||
        placement.showCmd == SW_SHOWMINNOACTIVE)
        placement.showCmd = SW_SHOWNORMAL;
    SetWindowPlacement(&placement);
    TraceStartupStep("layout: main window placed");
    return LoadLayoutFromProfileParts(kLayoutSection, kDockingLayoutEntry, nullptr, &dockingLoaded);
}

BOOL CMainFrame::RestoreLayouts()
{
    CWaitCursor wait;
    CTessarinApp* tessarin = GetTessarinApp();
    const BOOL shiftStart = tessarin != nullptr && tessarin->m_shiftAtStart;
    BOOL defaultsWritten = FALSE;
    if (shiftStart || !HasStoredDockingLayout()) {
        if (!WriteDefaultLayout())
            return FALSE;
        defaultsWritten = TRUE;
    }
    // The built-in layout places the rotation bar as the frame makes it: it is made now.
    if (defaultsWritten)
        MakeWaitingBar(ID_VIEW_ROTATE_BAR);
    TraceStartupStep("layout: stored layout found");
    BOOL dockingLoaded = FALSE;
    if (ApplyStoredLayouts(dockingLoaded))
        return TRUE;
    // A view that could not take its layout leaves the docking layout as loaded. A stored
    // placement or docking layout that cannot be read (damaged, another header, values out
    // of place) gives way to the defaults, once: the user gets the tool windows back in
    // their first places instead of whatever the broken text left them in.
    if (defaultsWritten || dockingLoaded)
        return FALSE;
    if (!WriteDefaultLayout())
        return FALSE;
    MakeWaitingBar(ID_VIEW_ROTATE_BAR);
    return ApplyStoredLayouts(dockingLoaded);
}
