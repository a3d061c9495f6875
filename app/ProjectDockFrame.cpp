// CProjectDockFrame: the rebar of the project window and the routing of its commands.
#include "app/ProjectDockFrame.h"

#include "app/ProjectTreeService.h"
#include "app/ProjectView.h"
#include "app/TessarinApp.h"
#include "platform/CmdTarget.h"
#include "res/ProjectTreeIds.h"

// Puts a rebar with the recent-projects box and the tool bar into the frame when its window is
// created, and sends their commands on to the project view. The view is looked up anew on each
// use, because it may not exist yet when the bar does. The check marks of the toggles are taken
// from the application's option and the tree service, so the buttons hold no state of their own.
IMPLEMENT_DYNCREATE(CProjectDockFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CProjectDockFrame, CDockFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// The box's size (its height is how far it drops down), how wide its list drops and the
// width of its band.
const int kBoxWidth = 120;
const int kBoxDrop = 240;
const int kBoxBandWidth = 192;
// The transparent colour of the tool bar's images.
const COLORREF kImageMask = RGB(255, 0, 255);
const UINT kReBarId = 0xE804;
const UINT kToolBarId = 0xE800;

// The box's ID is left out on purpose: its notices carry a control handle and are forwarded by a
// separate branch of OnCmdMsg.
bool IsBarCommand(UINT id)
{
    return id == ID_PROJECT_SPECIFY_FOLDER || id == ID_PROJECT_AUTO_HIGHLIGHT ||
           id == ID_PROJECT_DISPLAY_FILTER;
}
}  // namespace

CProjectDockFrame::CProjectDockFrame() = default;

CProjectDockFrame::~CProjectDockFrame() = default;

// The box and the tool bar are made as children of the frame first, because AddBar needs finished
// windows. Returning -1 from WM_CREATE makes Windows destroy the frame, so no half-built bar stays
// behind.
int CProjectDockFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_reBar.Create(this, RBS_BANDBORDERS,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP, kReBarId))
        return -1;
    if (!m_recentBox.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                            CRect(0, 0, kBoxWidth, kBoxDrop), this, IDC_RECENT_PROJECTS))
        return -1;
    m_recentBox.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    m_recentBox.SendMessage(CB_SETDROPPEDWIDTH, kRecentBoxDropWidth);
    const DWORD barStyle =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_toolBar.CreateBar(IDR_PROJECT_TOOLBAR, this, TBSTYLE_FLAT, barStyle, kImageMask, CRect(0, 0, 0, 0),
                             kToolBarId))
        return -1;
    if (!m_reBar.AddBar(&m_recentBox, nullptr, nullptr, RBBS_GRIPPERALWAYS) ||
        !m_reBar.AddBar(&m_toolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS))
        return -1;
    CReBarCtrl& bands = m_reBar.GetReBarCtrl();
    // Only the size is named in the mask, so the band's other attributes stay as AddBar set them.
    // Band 0 is the box because it was added first.
    REBARBANDINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_SIZE;
    info.cx = kBoxBandWidth;
    bands.SetBandInfo(0, &info);
    // Done after band 0 has its width, so that the tool bar's band takes the room left over.
    bands.MaximizeBand(1);
    // The view is there already only if the base class's creation made it; without an application
    // the box is filled for an empty folder.
    if (CProjectView* view = GetProjectView()) {
        CTessarinApp* app = GetTessarinApp();
        view->FillRecentBox(app != nullptr ? app->GetProject().GetFolder().GetString() : "");
    }
    UpdateToggles();
    return 0;
}

CComboBox* CProjectDockFrame::GetRecentBox()
{
    // The member object exists from construction on, so its window handle tells whether the box
    // can be used.
    return m_recentBox.GetSafeHwnd() != nullptr ? &m_recentBox : nullptr;
}

CProjectView* CProjectDockFrame::GetProjectView() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CProjectView, GetDlgItem(AFX_IDW_PANE_FIRST));
}

// Sets the buttons directly, without waiting for the next idle update to reach OnCmdMsg.
void CProjectDockFrame::UpdateToggles()
{
    if (m_toolBar.GetSafeHwnd() == nullptr)
        return;
    CTessarinApp* app = GetTessarinApp();
    CToolBarCtrl& buttons = m_toolBar.GetToolBarCtrl();
    buttons.CheckButton(ID_PROJECT_AUTO_HIGHLIGHT, app != nullptr && app->m_projectSyncSelectNode);
    buttons.CheckButton(ID_PROJECT_DISPLAY_FILTER, GetProjectTreeService().IsDisplayFilterOn());
}

// Handles update requests first, then commands, then the box's notices; what none of these takes
// goes to the docking frame. A non-null pHandlerInfo means the caller only asks whether a handler
// exists, so the answer is TRUE and nothing is sent to the view.
BOOL CProjectDockFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CProjectView* view = GetProjectView();
    // The bar's state does not wait for the view: a frame kept hidden gets its idle updates
    // before its view is made, and the state they leave is what shows when the window
    // appears, until the next idle work.
    if (IsBarCommand(nID) && nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
        auto* state = static_cast<CCmdUI*>(pExtra);
        state->Enable(TRUE);
        CTessarinApp* app = GetTessarinApp();
        if (nID == ID_PROJECT_AUTO_HIGHLIGHT)
            state->SetCheck(app != nullptr && app->m_projectSyncSelectNode ? 1 : 0);
        else if (nID == ID_PROJECT_DISPLAY_FILTER)
            state->SetCheck(GetProjectTreeService().IsDisplayFilterOn() ? 1 : 0);
        return TRUE;
    }
    if (view != nullptr && IsBarCommand(nID)) {
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo == nullptr)
                view->SendMessage(WM_COMMAND, nID, 0);
            return TRUE;
        }
    }
    // The high word names the message and the low word the notice: 0x01110001 is WM_COMMAND with
    // CBN_SELCHANGE. The view gets the notice rebuilt as a plain WM_COMMAND with the box's handle.
    if (view != nullptr && nID == IDC_RECENT_PROJECTS && HIWORD(nCode) == WM_COMMAND) {
        if (pHandlerInfo == nullptr)
            view->SendMessage(WM_COMMAND, MAKEWPARAM(nID, LOWORD(nCode)), (LPARAM)m_recentBox.GetSafeHwnd());
        return TRUE;
    }
    return CDockFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CProjectDockFrame* CProjectDockFrame::FromView(const CWnd* view)
{
    // The search begins above the view, so a frame passed in is not its own answer.
    for (CWnd* parent = view != nullptr ? view->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CProjectDockFrame*>(parent))
            return frame;
    return nullptr;
}
