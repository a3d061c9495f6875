// CPreviewDetailWindowPage: controls, transfer, enabling rules and events of the Window page.
#include "preview/PreviewDetailWindowPage.h"

#include "platform/DataExchange.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewPageChecks.h"
#include "res/PreviewWindowPageIds.h"

// Moves the window settings of a preview setup between the dialog's controls and the setup's
// window and cell items. Four areas share one path: GetArea describes an area by control ids and
// state bits, StoreArea reads the controls into the setup and ShowArea does the reverse, both
// picked by a section mask. Clicks on an area's on box hand over an enabling rule together with
// the sections to store, while layer, effect and rectangle changes store their own area. The
// outside area depends on the other three, so their enabling rules end by updating it.
IMPLEMENT_DYNAMIC(CPreviewDetailWindowPage, CPreviewDetailSettingsPage)

BEGIN_MESSAGE_MAP(CPreviewDetailWindowPage, CPreviewDetailSettingsPage)
    ON_BN_CLICKED(IDC_OBJWINDOW_ON, &CPreviewDetailWindowPage::OnObjWindowClicked)
    ON_BN_CLICKED(IDC_WINDOW0_ON, &CPreviewDetailWindowPage::OnWindow0Clicked)
    ON_BN_CLICKED(IDC_WINDOW1_ON, &CPreviewDetailWindowPage::OnWindow1Clicked)
    ON_BN_CLICKED(IDC_OUTSIDE_ON, &CPreviewDetailWindowPage::OnOutsideClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OBJWINDOW_BG0, IDC_OBJWINDOW_BG0 + 4,
                     &CPreviewDetailWindowPage::OnObjWindowControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OBJWINDOW_EFFECT, IDC_OBJWINDOW_EFFECT,
                     &CPreviewDetailWindowPage::OnObjWindowControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_WINDOW0_BG0, IDC_WINDOW0_BG0 + 4,
                     &CPreviewDetailWindowPage::OnWindow0ControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_WINDOW0_EFFECT, IDC_WINDOW0_EFFECT,
                     &CPreviewDetailWindowPage::OnWindow0ControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_WINDOW1_BG0, IDC_WINDOW1_BG0 + 4,
                     &CPreviewDetailWindowPage::OnWindow1ControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_WINDOW1_EFFECT, IDC_WINDOW1_EFFECT,
                     &CPreviewDetailWindowPage::OnWindow1ControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OUTSIDE_BG0, IDC_OUTSIDE_BG0 + 4,
                     &CPreviewDetailWindowPage::OnOutsideControlClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OUTSIDE_EFFECT, IDC_OUTSIDE_EFFECT,
                     &CPreviewDetailWindowPage::OnOutsideControlClicked)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_WINDOW0_LEFT, IDC_WINDOW0_BOTTOM,
                     &CPreviewDetailWindowPage::OnWindow0RectChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_WINDOW1_LEFT, IDC_WINDOW1_BOTTOM,
                     &CPreviewDetailWindowPage::OnWindow1RectChanged)
    ON_BN_CLICKED(IDC_WINDOW_DEFAULTS, &CPreviewDetailWindowPage::OnDefaults)
END_MESSAGE_MAP()

namespace {
// Window item bits.
const DWORD kPerBgNumber = 0x8000;
// OBJ layer bits of the OBJ's membership of the four areas.
const DWORD kObjAreaMask = 0x1E0;

// The controls of window w, each an id pair (window 0, window 1).
struct WindowIds {
    // firstLayer is the first of five consecutive ids, BG0 to BG3 and then the OBJ box, since the
    // code reaches the others by adding 1 to 4.
    int on, firstLayer, effect, topLeft, leftLabel, left, topLabel, top, bottomRight, rightLabel, right,
        bottomLabel, bottom;
};
// Filled by position, and each member is an int, so two swapped ids would still compile; keep the
// order of WindowIds. The index is also the index into m_windowRect and the control arrays.
const WindowIds kWindows[2] = {
    {IDC_WINDOW0_ON, IDC_WINDOW0_BG0, IDC_WINDOW0_EFFECT, IDC_WINDOW0_TOPLEFT, IDC_WINDOW0_LEFT_LABEL,
     IDC_WINDOW0_LEFT, IDC_WINDOW0_TOP_LABEL, IDC_WINDOW0_TOP, IDC_WINDOW0_BOTTOMRIGHT,
     IDC_WINDOW0_RIGHT_LABEL, IDC_WINDOW0_RIGHT, IDC_WINDOW0_BOTTOM_LABEL, IDC_WINDOW0_BOTTOM},
    {IDC_WINDOW1_ON, IDC_WINDOW1_BG0, IDC_WINDOW1_EFFECT, IDC_WINDOW1_TOPLEFT, IDC_WINDOW1_LEFT_LABEL,
     IDC_WINDOW1_LEFT, IDC_WINDOW1_TOP_LABEL, IDC_WINDOW1_TOP, IDC_WINDOW1_BOTTOMRIGHT,
     IDC_WINDOW1_RIGHT_LABEL, IDC_WINDOW1_RIGHT, IDC_WINDOW1_BOTTOM_LABEL, IDC_WINDOW1_BOTTOM},
};
}  // namespace

// One row per area, tying its controls to the bits that hold them, so that StoreArea and ShowArea
// need no code per area beyond the rectangle and the outside's own on rule.
struct CPreviewDetailWindowPage::Area {
    // Exactly one section bit, as GetArea compares it for equality.
    UINT section;
    int on;
    // The box of BG0; the ids of BG1 to BG3 and OBJ follow it directly.
    int firstLayer;
    int effect;
    // shownBit, effectBit and the four bits from firstBgBit belong to the window item's state.
    DWORD shownBit;
    DWORD effectBit;
    // A bit position, not a mask: BG n uses 1 << (firstBgBit + n).
    int firstBgBit;
    // A bit of the cell item's state, not of the window item's, so its value may equal an
    // effectBit without a clash.
    DWORD objBit;
};

// Expects a single section. A combined mask or an unknown section matches no row and yields the
// OBJ window's row. The reference stays valid because the table is static.
const CPreviewDetailWindowPage::Area& CPreviewDetailWindowPage::GetArea(UINT section)
{
    // The BG positions step by four, so the areas fill bits 16 to 31 without overlap. BG2 in
    // window 1 is 24 + 2 = 26, or 0x04000000, and BG3 outside is bit 31. The last column adds up
    // to kObjAreaMask: 0x20 + 0x40 + 0x80 + 0x100 = 0x1E0.
    static const Area kAreas[4] = {
        {SectionObjWindow, IDC_OBJWINDOW_ON, IDC_OBJWINDOW_BG0, IDC_OBJWINDOW_EFFECT, 0x1, 0x10, 16, 0x20},
        {SectionWindow0, IDC_WINDOW0_ON, IDC_WINDOW0_BG0, IDC_WINDOW0_EFFECT, 0x2, 0x20, 20, 0x40},
        {SectionWindow1, IDC_WINDOW1_ON, IDC_WINDOW1_BG0, IDC_WINDOW1_EFFECT, 0x4, 0x40, 24, 0x80},
        {SectionOutside, IDC_OUTSIDE_ON, IDC_OUTSIDE_BG0, IDC_OUTSIDE_EFFECT, 0x8, 0x80, 28, 0x100},
    };
    for (const Area& area : kAreas)
        if (area.section == section)
            return area;
    return kAreas[0];
}

CPreviewDetailWindowPage::CPreviewDetailWindowPage(CWnd* pView)
    : CPreviewDetailSettingsPage(IDD_PREVIEW_WINDOW_PAGE, pView)
{}

// Ties the controls to their members and nothing more; check states and coordinates travel through
// StoreArea and ShowArea instead.
void CPreviewDetailWindowPage::DoDataExchange(CDataExchange* pDX)
{
    CPreviewDetailSettingsPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OBJWINDOW_ON, m_objWindowCheck);
    for (int layer = 0; layer < 5; ++layer)
        DDX_Control(pDX, IDC_OBJWINDOW_BG0 + layer, m_objWindowLayers[layer]);
    DDX_Control(pDX, IDC_OBJWINDOW_EFFECT, m_objWindowEffect);
    DDX_Control(pDX, IDC_WINDOW0_ON, m_window0Check);
    DDX_Control(pDX, IDC_WINDOW1_ON, m_window1Check);
    for (int w = 0; w < 2; ++w) {
        const WindowIds& ids = kWindows[w];
        // The layer is the first index and the window the second, the reverse of kWindows[w].
        for (int layer = 0; layer < 5; ++layer)
            DDX_Control(pDX, ids.firstLayer + layer, m_windowLayers[layer][w]);
        DDX_Control(pDX, ids.effect, m_windowEffect[w]);
        DDX_Control(pDX, ids.topLeft, m_topLeftLabel[w]);
        DDX_Control(pDX, ids.leftLabel, m_leftLabel[w]);
        DDX_Control(pDX, ids.left, m_left[w]);
        DDX_Control(pDX, ids.topLabel, m_topLabel[w]);
        DDX_Control(pDX, ids.top, m_top[w]);
        DDX_Control(pDX, ids.bottomRight, m_bottomRightLabel[w]);
        DDX_Control(pDX, ids.rightLabel, m_rightLabel[w]);
        DDX_Control(pDX, ids.right, m_right[w]);
        DDX_Control(pDX, ids.bottomLabel, m_bottomLabel[w]);
        DDX_Control(pDX, ids.bottom, m_bottom[w]);
    }
    DDX_Control(pDX, IDC_OUTSIDE_ON, m_outsideCheck);
    for (int layer = 0; layer < 5; ++layer)
        DDX_Control(pDX, IDC_OUTSIDE_BG0 + layer, m_outsideLayers[layer]);
    DDX_Control(pDX, IDC_OUTSIDE_EFFECT, m_outsideEffect);
    DDX_Control(pDX, IDC_WINDOW_DEFAULTS, m_defaultsButton);
}

// ---- the view's hooks -------------------------------------------------------------------------

void CPreviewDetailWindowPage::ResetControls()
{
    // The four effect boxes keep their state.
    for (const WindowIds& ids : kWindows) {
        CheckDlgButton(ids.on, BST_UNCHECKED);
        // The range takes in the OBJ box as its fifth id.
        UncheckPageRange(*this, ids.firstLayer, ids.firstLayer + 4);
        for (int id : {ids.left, ids.right, ids.top, ids.bottom})
            SetDlgItemText(id, "");
    }
    CheckDlgButton(IDC_OBJWINDOW_ON, BST_UNCHECKED);
    UncheckPageRange(*this, IDC_OBJWINDOW_BG0, IDC_OBJWINDOW_BG0 + 4);
    CheckDlgButton(IDC_OUTSIDE_ON, BST_UNCHECKED);
    UncheckPageRange(*this, IDC_OUTSIDE_BG0, IDC_OUTSIDE_BG0 + 4);
}

void CPreviewDetailWindowPage::EnableControls(BOOL enable)
{
    // The on boxes come first because the update methods below derive the state of the dependent
    // controls from them. The outside box is enabled here like the rest, then set again by
    // UpdateOutsideControls according to the other three.
    EnablePageItems(*this,
                    {IDC_WINDOW0_ON, IDC_WINDOW1_ON, IDC_OBJWINDOW_ON, IDC_OUTSIDE_ON, IDC_WINDOW_DEFAULTS},
                    enable);
    UpdateWindow0Controls();
    UpdateWindow1Controls();
    UpdateObjWindowControls();
    UpdateOutsideControls();
}

// Stores the areas whose bits are in the mask and ignores other bits, so a mask may also name
// sections that are not on this page.
void CPreviewDetailWindowPage::StoreSectionsInto(UINT mask, CPreviewDetail& setup)
{
    for (UINT section : {SectionWindow0, SectionWindow1, SectionObjWindow, SectionOutside})
        if (mask & section)
            StoreArea(GetArea(section), setup);
}

void CPreviewDetailWindowPage::ShowSectionsOf(UINT mask, const CPreviewDetail& setup)
{
    for (UINT section : {SectionWindow0, SectionWindow1, SectionObjWindow, SectionOutside})
        if (mask & section)
            ShowArea(GetArea(section), setup);
}

// ---- transfer -----------------------------------------------------------------------------

void CPreviewDetailWindowPage::StoreArea(const Area& area, CPreviewDetail& setup)
{
    CPreviewWindowItem& window = setup.m_window;
    // The outside is on only while its box may be used at all.
    const bool shown =
        area.section == SectionOutside ? IsPageMasterOn(*this, area.on) : IsPageChecked(*this, area.on);
    // The first argument selects the bit and the second gives its new value, so the bits of the
    // other areas stay untouched.
    window.ModifyState(area.shownBit, shown ? area.shownBit : 0);
    // Without this flag the BG boxes are not read and the setup's sixteen BG bits stay as they
    // were; the OBJ and effect boxes are stored either way.
    if (window.HasState(kPerBgNumber))
        for (int n = 0; n < 4; ++n)
            StorePageCheck(*this, area.firstLayer + n, window, 1u << (area.firstBgBit + n));
    // OBJ membership lives in the cell item, so storing a window section changes two items of the
    // setup.
    StorePageCheck(*this, area.firstLayer + 4, setup.m_cell, area.objBit);
    StorePageCheck(*this, area.effect, window, area.effectBit);
    // The OBJ window and the outside have no rectangle; -1 ends the transfer for them before
    // kWindows and m_windowRect are indexed.
    const int w = area.section == SectionWindow0 ? 0 : area.section == SectionWindow1 ? 1 : -1;
    if (w < 0)
        return;
    RECT& rect = window.m_windowRect[w];
    rect.left = GetPageEditNumber(*this, kWindows[w].left);
    rect.top = GetPageEditNumber(*this, kWindows[w].top);
    rect.right = GetPageEditNumber(*this, kWindows[w].right);
    rect.bottom = GetPageEditNumber(*this, kWindows[w].bottom);
}

// Sets check states and numbers but enables nothing; that is left to the update methods.
void CPreviewDetailWindowPage::ShowArea(const Area& area, const CPreviewDetail& setup)
{
    const CPreviewWindowItem& window = setup.m_window;
    ShowPageCheck(*this, area.on, window, area.shownBit);
    // The same condition as in StoreArea, so boxes whose bits are not stored are not filled from
    // them either.
    if (window.HasState(kPerBgNumber))
        for (int n = 0; n < 4; ++n)
            ShowPageCheck(*this, area.firstLayer + n, window, 1u << (area.firstBgBit + n));
    ShowPageCheck(*this, area.firstLayer + 4, setup.m_cell, area.objBit);
    ShowPageCheck(*this, area.effect, window, area.effectBit);
    const int w = area.section == SectionWindow0 ? 0 : area.section == SectionWindow1 ? 1 : -1;
    if (w < 0)
        return;
    // Each edit stores the whole section when it changes: the rectangle is taken first.
    const RECT rect = window.m_windowRect[w];
    // Setting left can store the section while top, right and bottom still hold their old text.
    // Reading the setup again for the next edit would then bring those old numbers back; the copy
    // keeps all four values intact.
    SetPageEditNumber(*this, kWindows[w].left, rect.left);
    SetPageEditNumber(*this, kWindows[w].top, rect.top);
    SetPageEditNumber(*this, kWindows[w].right, rect.right);
    SetPageEditNumber(*this, kWindows[w].bottom, rect.bottom);
}

// ---- enabling and clamps ------------------------------------------------------------------

void CPreviewDetailWindowPage::UpdateObjWindowControls()
{
    const bool on = IsPageMasterOn(*this, IDC_OBJWINDOW_ON);
    EnablePageItemRange(*this, IDC_OBJWINDOW_BG0, IDC_OBJWINDOW_BG0 + 4, on);
    EnablePageItems(*this, {IDC_OBJWINDOW_EFFECT}, on);
    // This box is one of the three that decide whether the outside can be used.
    UpdateOutsideControls();
}

void CPreviewDetailWindowPage::UpdateWindow0Controls() { UpdateWindowControls(0); }

void CPreviewDetailWindowPage::UpdateWindow1Controls() { UpdateWindowControls(1); }

// Expects w to be 0 or 1, as it indexes kWindows unchecked.
void CPreviewDetailWindowPage::UpdateWindowControls(int w)
{
    const WindowIds& ids = kWindows[w];
    const bool on = IsPageMasterOn(*this, ids.on);
    EnablePageItemRange(*this, ids.firstLayer, ids.firstLayer + 4, on);
    EnablePageItems(*this,
                    {ids.effect, ids.topLeft, ids.leftLabel, ids.left, ids.topLabel, ids.top, ids.bottomRight,
                     ids.rightLabel, ids.right, ids.bottomLabel, ids.bottom},
                    on);
    UpdateOutsideControls();
}

// Works in two steps: the other three on boxes decide whether the outside box can be used, then
// that box decides for its layers and effect. With window 1 alone on, the outside box is enabled;
// with all three off, it and its dependents are disabled.
void CPreviewDetailWindowPage::UpdateOutsideControls()
{
    const bool any = IsPageMasterOn(*this, IDC_OBJWINDOW_ON) || IsPageMasterOn(*this, IDC_WINDOW0_ON) ||
                     IsPageMasterOn(*this, IDC_WINDOW1_ON);
    EnablePageItems(*this, {IDC_OUTSIDE_ON}, any);
    // Read after the box has been enabled or disabled above, since its usability counts as well as
    // its check mark; read earlier, it would reflect the previous state.
    const bool on = IsPageMasterOn(*this, IDC_OUTSIDE_ON);
    EnablePageItemRange(*this, IDC_OUTSIDE_BG0, IDC_OUTSIDE_BG0 + 4, on);
    EnablePageItems(*this, {IDC_OUTSIDE_EFFECT}, on);
}

// Searches both windows, so one method serves both rectangle handlers. Left and right, and an id
// that is no rectangle edit, get MaxX.
int CPreviewDetailWindowPage::GetRectEditMaximum(int id)
{
    for (const WindowIds& ids : kWindows) {
        if (id == ids.top)
            return MaxTop;
        if (id == ids.bottom)
            return MaxBottom;
    }
    return MaxX;
}

void CPreviewDetailWindowPage::ResetWindowSettings()
{
    ShowDefaults(
        SectionWindow0 | SectionWindow1 | SectionObjWindow | SectionOutside,
        [](CPreviewDetail& setup) {
            // The OBJ's area bits are in the cell item, which resetting the window item does not
            // reach; the mask clears those four and leaves the cell's other state alone.
            setup.m_cell.ModifyState(kObjAreaMask, 0);
            setup.m_window.Reset();
        },
        [this] {
            UpdateWindow0Controls();
            UpdateWindow1Controls();
            UpdateObjWindowControls();
            UpdateOutsideControls();
        });
}

// ---- events -------------------------------------------------------------------------------

void CPreviewDetailWindowPage::OnObjWindowClicked()
{
    // The outside is stored too, because this click can change whether it counts as on. If this
    // was the last of the three boxes on, the rule disables the outside box and StoreArea then
    // clears its shown bit, even if the box is still checked.
    RuleThenStore([this] { UpdateObjWindowControls(); }, SectionObjWindow | SectionOutside);
}

void CPreviewDetailWindowPage::OnWindow0Clicked()
{
    RuleThenStore([this] { UpdateWindow0Controls(); }, SectionWindow0 | SectionOutside);
}

void CPreviewDetailWindowPage::OnWindow1Clicked()
{
    RuleThenStore([this] { UpdateWindow1Controls(); }, SectionWindow1 | SectionOutside);
}

void CPreviewDetailWindowPage::OnOutsideClicked()
{
    // No other area depends on the outside box, so its own section is enough.
    RuleThenStore([this] { UpdateOutsideControls(); }, SectionOutside);
}

void CPreviewDetailWindowPage::OnObjWindowControlClicked(UINT) { Store(SectionObjWindow); }

void CPreviewDetailWindowPage::OnWindow0ControlClicked(UINT) { Store(SectionWindow0); }

void CPreviewDetailWindowPage::OnWindow1ControlClicked(UINT) { Store(SectionWindow1); }

void CPreviewDetailWindowPage::OnOutsideControlClicked(UINT) { Store(SectionOutside); }

void CPreviewDetailWindowPage::OnWindow0RectChanged(UINT id)
{
    // The allowed range starts at 0 and ends at the limit for the edit that changed, but the
    // section stored covers the whole window: its boxes and all four coordinates.
    CheckThenStore(static_cast<int>(id), 0, GetRectEditMaximum(static_cast<int>(id)), SectionWindow0);
}

void CPreviewDetailWindowPage::OnWindow1RectChanged(UINT id)
{
    CheckThenStore(static_cast<int>(id), 0, GetRectEditMaximum(static_cast<int>(id)), SectionWindow1);
}

void CPreviewDetailWindowPage::OnDefaults() { ResetWindowSettings(); }
