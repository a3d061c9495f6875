// CPreviewDetailBasisPage: creation, tool bars, tips, keys, enabling and the view's hooks.
#include "preview/PreviewDetailBasisPage.h"

#include "platform/DataExchange.h"
#include "platform/ResourceLoader.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "res/MainFrameIds.h"
#include "res/PreviewBasisPageIds.h"

// Connects the Basis dialog's controls and commands to the page's handlers and keeps the BG and
// OBJ groups in step with their master check boxes. Initialisation attaches the combos and lists,
// builds the tool bars over the hidden buttons and then lets the base class finish. From there the
// view drives the page through its hooks, which set up, reset, enable and refresh the controls.
// The setup's data stays in the document and is reached through GetDetail, which can return null.
// Updating a group switches its viewer button off, and EnableViewerButtons can switch it on again.
IMPLEMENT_DYNAMIC(CPreviewDetailBasisPage, CPreviewDetailPage)

BEGIN_MESSAGE_MAP(CPreviewDetailBasisPage, CPreviewDetailPage)
    ON_BN_CLICKED(IDC_BASIS_SHOW_BG, &CPreviewDetailBasisPage::OnShowBg)
    ON_CBN_SELENDOK(IDC_BASIS_NORMAL_PALETTE, &CPreviewDetailBasisPage::OnNormalPalette)
    ON_BN_CLICKED(IDC_BASIS_AUTO_PRIORITY, &CPreviewDetailBasisPage::OnAutoPriority)
    ON_BN_CLICKED(IDC_BASIS_BG_AUTO_RELATED, &CPreviewDetailBasisPage::OnBgAutoRelated)
    ON_CBN_SELENDOK(IDC_BASIS_BG0_PRIORITY, &CPreviewDetailBasisPage::OnBg0Priority)
    ON_COMMAND(IDC_BASIS_BG_VIEWER, &CPreviewDetailBasisPage::OnBgViewerValue)
    ON_COMMAND(ID_KEY_VIEWER_BG_VALUES, &CPreviewDetailBasisPage::OnBgViewerValue)
    ON_COMMAND(IDC_BASIS_BG_UP, &CPreviewDetailBasisPage::OnBgUp)
    ON_COMMAND(IDC_BASIS_BG_DOWN, &CPreviewDetailBasisPage::OnBgDown)
    ON_BN_CLICKED(IDC_BASIS_BG_SHOW_ALL, &CPreviewDetailBasisPage::OnBgShowAll)
    ON_BN_CLICKED(IDC_BASIS_BG_HIDE_ALL, &CPreviewDetailBasisPage::OnBgHideAll)
    ON_COMMAND(IDC_BASIS_BG_ADD, &CPreviewDetailBasisPage::OnBgAdd)
    ON_COMMAND(IDC_BASIS_BG_DELETE, &CPreviewDetailBasisPage::OnBgDelete)
    ON_COMMAND(IDC_BASIS_BG_CLEAR, &CPreviewDetailBasisPage::OnBgClear)
    ON_BN_CLICKED(IDC_BASIS_DETAILS, &CPreviewDetailBasisPage::OnDetails)
    ON_BN_CLICKED(IDC_BASIS_SHOW_OBJ, &CPreviewDetailBasisPage::OnShowObj)
    ON_CBN_SELENDOK(IDC_BASIS_MULTICELL, &CPreviewDetailBasisPage::OnMultiCellFile)
    ON_CBN_SELENDOK(IDC_BASIS_CELL, &CPreviewDetailBasisPage::OnCellFile)
    ON_CBN_SELENDOK(IDC_BASIS_CHARACTER, &CPreviewDetailBasisPage::OnCharacterFile)
    ON_CBN_SELENDOK(IDC_BASIS_PALETTE, &CPreviewDetailBasisPage::OnPaletteFile)
    ON_BN_CLICKED(IDC_BASIS_OBJ_AUTO_RELATED, &CPreviewDetailBasisPage::OnObjAutoRelated)
    ON_COMMAND(IDC_BASIS_OBJ_VIEWER, &CPreviewDetailBasisPage::OnObjViewerValue)
    ON_COMMAND(ID_KEY_VIEWER_OBJ_VALUES, &CPreviewDetailBasisPage::OnObjViewerValue)
    ON_COMMAND(IDC_BASIS_ANIM_UP, &CPreviewDetailBasisPage::OnAnimationUp)
    ON_COMMAND(IDC_BASIS_ANIM_DOWN, &CPreviewDetailBasisPage::OnAnimationDown)
    ON_BN_CLICKED(IDC_BASIS_ANIM_SHOW_ALL, &CPreviewDetailBasisPage::OnAnimationShowAll)
    ON_BN_CLICKED(IDC_BASIS_ANIM_HIDE_ALL, &CPreviewDetailBasisPage::OnAnimationHideAll)
    ON_COMMAND(IDC_BASIS_ANIM_ADD, &CPreviewDetailBasisPage::OnAnimationAdd)
    ON_COMMAND(IDC_BASIS_ANIM_DELETE, &CPreviewDetailBasisPage::OnAnimationDelete)
    ON_COMMAND(IDC_BASIS_ANIM_CLEAR, &CPreviewDetailBasisPage::OnAnimationClear)
    ON_CBN_DROPDOWN(IDC_BASIS_NORMAL_PALETTE, &CPreviewDetailBasisPage::OnFileComboDropDown)
    ON_CBN_DROPDOWN(IDC_BASIS_MULTICELL, &CPreviewDetailBasisPage::OnFileComboDropDown)
    ON_CBN_DROPDOWN(IDC_BASIS_CELL, &CPreviewDetailBasisPage::OnFileComboDropDown)
    ON_CBN_DROPDOWN(IDC_BASIS_CHARACTER, &CPreviewDetailBasisPage::OnFileComboDropDown)
    ON_CBN_DROPDOWN(IDC_BASIS_PALETTE, &CPreviewDetailBasisPage::OnFileComboDropDown)
    ON_MESSAGE(WM_TREELIST_EDITING, &CPreviewDetailBasisPage::OnListBeginEdit)
    ON_MESSAGE(WM_TREELIST_COMMITTED, &CPreviewDetailBasisPage::OnListEndEdit)
    ON_MESSAGE(WM_TREELIST_MOVING, &CPreviewDetailBasisPage::OnListScroll)
END_MESSAGE_MAP()

namespace {
// The buttons of both tool bars by position: the image, else a separator (-1).
const int ToolImages[9] = {0, 1, -1, 2, -1, 4, 5, -1, 6};
// The order must match the non-separator entries of ToolImages, because CreateToolBar hands these
// out one by one. The closing 0 is no command: CreateToolBar uses six entries and EnableGroup
// skips zeros.
const UINT BgToolCommands[7] = {IDC_BASIS_BG_UP,
                                IDC_BASIS_BG_DOWN,
                                IDC_BASIS_BG_ADD,
                                IDC_BASIS_BG_DELETE,
                                IDC_BASIS_BG_CLEAR,
                                IDC_BASIS_BG_VIEWER,
                                0};
// Same order as BgToolCommands, since both bars share ToolImages and its button positions.
const UINT AnimationToolCommands[7] = {IDC_BASIS_ANIM_UP,
                                       IDC_BASIS_ANIM_DOWN,
                                       IDC_BASIS_ANIM_ADD,
                                       IDC_BASIS_ANIM_DELETE,
                                       IDC_BASIS_ANIM_CLEAR,
                                       IDC_BASIS_OBJ_VIEWER,
                                       0};

// The tips of the tool bar commands.
struct ToolTip {
    // Command id of the tool bar button, compared with the id the tip notice carries.
    UINT command;
    // String resource id of the tip. OnNotify treats 0 as no text found.
    UINT text;
};
// Only tool bar commands need a row here, because OnNotify finds the tip of a child window from
// its control id. A new tool bar command without a row falls through to the base class.
const ToolTip ToolTips[12] = {
    {IDC_BASIS_BG_UP, IDS_PREVIEW_TIP_ANIM_UP},         {IDC_BASIS_BG_DOWN, IDS_PREVIEW_TIP_BG_DOWN},
    {IDC_BASIS_BG_ADD, IDS_PREVIEW_TIP_BG_ADD},         {IDC_BASIS_BG_DELETE, IDS_PREVIEW_TIP_BG_DELETE},
    {IDC_BASIS_BG_CLEAR, IDS_PREVIEW_TIP_BG_CLEAR},     {IDC_BASIS_BG_VIEWER, IDS_PREVIEW_TIP_BG_VIEWER},
    {IDC_BASIS_ANIM_UP, IDS_PREVIEW_TIP_ANIM_UP},       {IDC_BASIS_ANIM_DOWN, IDS_PREVIEW_TIP_ANIM_DOWN},
    {IDC_BASIS_ANIM_ADD, IDS_PREVIEW_TIP_ANIM_ADD},     {IDC_BASIS_ANIM_DELETE, IDS_PREVIEW_TIP_ANIM_DELETE},
    {IDC_BASIS_ANIM_CLEAR, IDS_PREVIEW_TIP_ANIM_CLEAR}, {IDC_BASIS_OBJ_VIEWER, IDS_PREVIEW_TIP_ANIM_VIEWER}};

// The controls that follow "Show BG" and "Show Cell and Multicell" (the lists, tool bars and
// character combo are handled apart).
const int BgGroupControls[] = {IDC_BASIS_NORMAL_PALETTE_LABEL,
                               IDC_BASIS_NORMAL_PALETTE,
                               IDC_BASIS_AUTO_PRIORITY,
                               IDC_BASIS_BG_AUTO_RELATED,
                               IDC_BASIS_BG0_PRIORITY_LABEL,
                               IDC_BASIS_BG0_PRIORITY,
                               IDC_BASIS_BG_LIST_LABEL,
                               IDC_BASIS_BG_LIST,
                               IDC_BASIS_BG_UP,
                               IDC_BASIS_BG_DOWN,
                               IDC_BASIS_BG_ADD,
                               IDC_BASIS_BG_DELETE,
                               IDC_BASIS_BG_CLEAR,
                               IDC_BASIS_BG_SHOW_ALL,
                               IDC_BASIS_BG_HIDE_ALL,
                               IDC_BASIS_DETAILS,
                               IDC_BASIS_BG_INFORMATION,
                               IDC_BASIS_BG_TOOLBAR};
// The character combo is missing here although its label is present, because UpdateObjControls
// also weighs the cell file's mapping. The viewer button is left out as well, since it does not
// simply follow the master box. The list and the tool bar are included as windows; EnableGroup
// adds the list's header and the single buttons.
const int ObjGroupControls[] = {IDC_BASIS_MULTICELL_LABEL,
                                IDC_BASIS_MULTICELL,
                                IDC_BASIS_CELL_LABEL,
                                IDC_BASIS_CELL,
                                IDC_BASIS_CHARACTER_LABEL,
                                IDC_BASIS_PALETTE_LABEL,
                                IDC_BASIS_PALETTE,
                                IDC_BASIS_OBJ_AUTO_RELATED,
                                IDC_BASIS_ANIMATION_LIST_LABEL,
                                IDC_BASIS_ANIMATION_LIST,
                                IDC_BASIS_ANIM_UP,
                                IDC_BASIS_ANIM_DOWN,
                                IDC_BASIS_ANIM_ADD,
                                IDC_BASIS_ANIM_DELETE,
                                IDC_BASIS_ANIM_CLEAR,
                                IDC_BASIS_ANIM_SHOW_ALL,
                                IDC_BASIS_ANIM_HIDE_ALL,
                                IDC_BASIS_OBJ_SUMMARY,
                                IDC_BASIS_ANIM_TOOLBAR};
}  // namespace

CPreviewDetailBasisPage::CPreviewDetailBasisPage(CWnd* pView)
    : CPreviewDetailPage(IDD_PREVIEW_BASIS_PAGE, pView)
{}

// The table is loaded in OnInitDialog, so a page whose dialog was never created has a null handle
// and nothing to destroy.
CPreviewDetailBasisPage::~CPreviewDetailBasisPage()
{
    if (m_accelerators != nullptr)
        ::DestroyAcceleratorTable(m_accelerators);
}

void CPreviewDetailBasisPage::DoDataExchange(CDataExchange* pDX)
{
    // The five file combos and the two lists are not bound below, because OnInitDialog attaches
    // them itself before the base initialisation. The tool bars are not bound either, as they are
    // created at run time.
    CPreviewDetailPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BASIS_SHOW_BG, m_showBg);
    DDX_Control(pDX, IDC_BASIS_NORMAL_PALETTE_LABEL, m_normalPaletteLabel);
    DDX_Control(pDX, IDC_BASIS_AUTO_PRIORITY, m_autoPriority);
    DDX_Control(pDX, IDC_BASIS_BG_AUTO_RELATED, m_bgAutoRelated);
    DDX_Control(pDX, IDC_BASIS_BG0_PRIORITY_LABEL, m_bg0PriorityLabel);
    DDX_Control(pDX, IDC_BASIS_BG0_PRIORITY, m_bg0Priority);
    DDX_Control(pDX, IDC_BASIS_BG_VIEWER, m_bgViewerButton);
    DDX_Control(pDX, IDC_BASIS_BG_LIST_LABEL, m_bgListLabel);
    DDX_Control(pDX, IDC_BASIS_BG_UP, m_bgUp);
    DDX_Control(pDX, IDC_BASIS_BG_DOWN, m_bgDown);
    DDX_Control(pDX, IDC_BASIS_BG_SHOW_ALL, m_bgShowAll);
    DDX_Control(pDX, IDC_BASIS_BG_HIDE_ALL, m_bgHideAll);
    DDX_Control(pDX, IDC_BASIS_BG_ADD, m_bgAdd);
    DDX_Control(pDX, IDC_BASIS_BG_DELETE, m_bgDelete);
    DDX_Control(pDX, IDC_BASIS_BG_CLEAR, m_bgClear);
    DDX_Control(pDX, IDC_BASIS_DETAILS, m_details);
    DDX_Control(pDX, IDC_BASIS_BG_INFORMATION, m_bgInformation);
    DDX_Control(pDX, IDC_BASIS_SHOW_OBJ, m_showObj);
    DDX_Control(pDX, IDC_BASIS_MULTICELL_LABEL, m_multiCellLabel);
    DDX_Control(pDX, IDC_BASIS_CELL_LABEL, m_cellLabel);
    DDX_Control(pDX, IDC_BASIS_CHARACTER_LABEL, m_characterLabel);
    DDX_Control(pDX, IDC_BASIS_1D_NOTE, m_oneDimensionNote);
    DDX_Control(pDX, IDC_BASIS_PALETTE_LABEL, m_paletteLabel);
    DDX_Control(pDX, IDC_BASIS_OBJ_AUTO_RELATED, m_objAutoRelated);
    DDX_Control(pDX, IDC_BASIS_OBJ_VIEWER, m_objViewerButton);
    DDX_Control(pDX, IDC_BASIS_ANIMATION_LIST_LABEL, m_animationListLabel);
    DDX_Control(pDX, IDC_BASIS_ANIM_UP, m_animUp);
    DDX_Control(pDX, IDC_BASIS_ANIM_DOWN, m_animDown);
    DDX_Control(pDX, IDC_BASIS_ANIM_SHOW_ALL, m_animShowAll);
    DDX_Control(pDX, IDC_BASIS_ANIM_HIDE_ALL, m_animHideAll);
    DDX_Control(pDX, IDC_BASIS_ANIM_ADD, m_animAdd);
    DDX_Control(pDX, IDC_BASIS_ANIM_DELETE, m_animDelete);
    DDX_Control(pDX, IDC_BASIS_ANIM_CLEAR, m_animClear);
    DDX_Control(pDX, IDC_BASIS_OBJ_SUMMARY, m_objSummary);
}

BOOL CPreviewDetailBasisPage::OnInitDialog()
{
    // These controls are attached by hand so that their own window classes are in place before the
    // base initialisation runs.
    m_normalPalette.SubclassDlgItem(IDC_BASIS_NORMAL_PALETTE, this);
    m_multiCell.SubclassDlgItem(IDC_BASIS_MULTICELL, this);
    m_cell.SubclassDlgItem(IDC_BASIS_CELL, this);
    m_character.SubclassDlgItem(IDC_BASIS_CHARACTER, this);
    m_palette.SubclassDlgItem(IDC_BASIS_PALETTE, this);
    m_bgList.SubclassDlgItem(IDC_BASIS_BG_LIST, this);
    // The list sends its editing and scrolling notices to its owner, so this must be set before a
    // cell can be edited.
    m_bgList.m_pOwner = this;
    m_animationList.SubclassDlgItem(IDC_BASIS_ANIMATION_LIST, this);
    m_animationList.m_pOwner = this;
    // The tool bars take the hidden buttons' places before the page fits its texts around them.
    if (HBITMAP bitmap = LoadBitmapForLanguage(IDB_PREVIEW_BASIS_TOOLS)) {
        // Each image is 16 by 15 pixels, with room for 7 to start with. The image list has to be
        // filled before CreateToolBar passes its handle to the bars.
        m_toolImages.Create(16, 15, ILC_COLOR24 | ILC_MASK, 7, 1);
        // Pixels of this green in the bitmap become the transparent mask.
        m_toolImages.Add(bitmap, RGB(0, 128, 0));
        ::DeleteObject(bitmap);
    }
    // Needed for the tips of ordinary child controls; the tool bars bring their own through
    // TBSTYLE_TOOLTIPS.
    EnableToolTips(TRUE);
    CreateToolBar(m_bgToolBar, IDC_BASIS_BG_UP, IDC_BASIS_BG_TOOLBAR, BgToolCommands);
    CreateToolBar(m_animationToolBar, IDC_BASIS_ANIM_UP, IDC_BASIS_ANIM_TOOLBAR, AnimationToolCommands);
    CPreviewDetailPage::OnInitDialog();
    // The size is in tenths of a point, so 90 gives 9 points. The font is a member because a
    // window does not own the font it is given, so the font must live as long as the boxes use it.
    // This follows the base initialisation because both boxes are bound in DoDataExchange.
    if (m_informationFont.CreatePointFont(90, "MS Gothic")) {
        m_bgInformation.SetFont(&m_informationFont);
        m_objSummary.SetFont(&m_informationFont);
    }
    // While this is null, PreTranslateMessage skips the F11 and F12 translation.
    m_accelerators = LoadAcceleratorsForLanguage(128);
    return TRUE;
}

// Builds one bar at the place of the control overId, using the layout in ToolImages and the
// command ids in commands. Returns FALSE when that control is missing or the bar cannot be
// created, and EnableToolBarButton then ignores the bar because it has no window.
BOOL CPreviewDetailBasisPage::CreateToolBar(CToolBarCtrl& bar, UINT overId, UINT barId,
                                            const UINT commands[7])
{
    CWnd* hidden = GetDlgItem(overId);
    if (hidden == nullptr)
        return FALSE;
    CRect rect;
    hidden->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    ScreenToClient(&rect);
    // The CCS_ styles keep the bar inside the given rectangle. Without them a tool bar sizes and
    // aligns itself to its parent's edge and draws a divider line.
    const DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                        CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (!bar.Create(style, rect, this, barId))
        return FALSE;
    // The tool bar control must be told the structure size before buttons are added to it.
    bar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    bar.SetImageList(m_toolImages.GetSafeHandle());
    TBBUTTON buttons[9] = {};
    int command = 0;
    // The command index advances only on real buttons. For example, position 2 is a separator, so
    // position 3 takes image 2 and commands[2], and position 8 takes image 6 and commands[5].
    for (int i = 0; i < 9; ++i) {
        // For a separator this field is a width, and 0 leaves the default one.
        buttons[i].iBitmap = ToolImages[i] >= 0 ? ToolImages[i] : 0;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = ToolImages[i] >= 0 ? BTNS_BUTTON : BTNS_SEP;
        buttons[i].idCommand = ToolImages[i] >= 0 ? (int)commands[command++] : 0;
    }
    return bar.AddButtons(9, buttons);
}

// Does nothing while the bar has no window, so callers need not know whether CreateToolBar
// succeeded.
void CPreviewDetailBasisPage::EnableToolBarButton(CToolBarCtrl& bar, UINT command, BOOL enable)
{
    if (bar.GetSafeHwnd() != nullptr)
        bar.EnableButton(command, enable);
}

// Answers tip requests from both tool bars and child controls, and leaves every other notice, or a
// tip without a text, to the base class.
BOOL CPreviewDetailBasisPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->code == TTN_NEEDTEXTA) {
        auto* tip = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // For a tool bar button this is the command id. With TTF_IDISHWND set, idFrom holds a
        // window handle instead and this value is not used.
        UINT id = (UINT)header->idFrom;
        UINT text = 0;
        if ((tip->uFlags & TTF_IDISHWND) != 0) {
            // A child control: the string of its own id, when there is one.
            text = (UINT)::GetDlgCtrlID((HWND)header->idFrom);
        } else {
            for (const ToolTip& entry : ToolTips)
                if (entry.command == id)
                    text = entry.text;
        }
        // Static because the tip control reads the text through the pointer after this method has
        // returned; a local string would be gone by then. The next request overwrites it.
        static CString shown;
        shown.Empty();
        // No id, no such string or an empty string all end the same way: the base class gets the
        // notice.
        if (text == 0 || !shown.LoadString(text) || shown.IsEmpty())
            return CPreviewDetailPage::OnNotify(wParam, lParam, pResult);
        tip->lpszText = const_cast<char*>(shown.GetString());
        // A null instance marks lpszText as a real pointer, not a string resource to load.
        tip->hinst = nullptr;
        *pResult = 0;
        return TRUE;
    }
    return CPreviewDetailPage::OnNotify(wParam, lParam, pResult);
}

BOOL CPreviewDetailBasisPage::PreTranslateMessage(MSG* pMsg)
{
    // Only F11 and F12 are offered to the table, so another key listed in it would have no effect
    // here. A match is sent to this page as a command and the message is consumed.
    if (m_accelerators != nullptr && pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_F11 || pMsg->wParam == VK_F12) &&
        ::TranslateAcceleratorA(m_hWnd, m_accelerators, pMsg))
        return TRUE;
    // Returning before the base class keeps its key handling away from key presses, so they are
    // dispatched normally. Other messages still reach the base class.
    if (pMsg->message == WM_KEYDOWN)
        return FALSE;
    return CPreviewDetailPage::PreTranslateMessage(pMsg);
}

// --- Enabling --------------------------------------------------------------------------------------

BOOL CPreviewDetailBasisPage::IsChecked(int id)
{
    // A disabled box counts as unchecked even when its mark is visible. This is how
    // EnableControls(FALSE) turns both groups off without changing the marks.
    CWnd* control = GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled() && IsDlgButtonChecked(id) == BST_CHECKED;
}

namespace {
// Ids without a control on the page are skipped.
void EnableIds(CWnd& page, const int* ids, size_t count, BOOL enable)
{
    for (size_t i = 0; i < count; ++i)
        if (CWnd* control = page.GetDlgItem(ids[i]))
            control->EnableWindow(enable);
}

// A group's controls, its list's header and its tool bar's buttons follow its master box.
template <size_t Count>
void EnableGroup(CWnd& page, const int (&ids)[Count], CTreeListCtrl& list, CToolBarCtrl& bar,
                 const UINT (&commands)[7], BOOL enable)
{
    EnableIds(page, ids, Count, enable);
    // The header is a separate child window, so enabling the list does not change it.
    if (list.GetSafeHwnd() != nullptr)
        if (CHeaderCtrl* header = list.GetHeaderCtrl())
            header->EnableWindow(enable);
    // Buttons have their own enabled state, apart from the bar's window, so each command is set
    // individually.
    if (bar.GetSafeHwnd() != nullptr)
        for (UINT command : commands)
            if (command != 0)
                bar.EnableButton(command, enable);
}
}  // namespace

void CPreviewDetailBasisPage::UpdateBgControls()
{
    EnableGroup(*this, BgGroupControls, m_bgList, m_bgToolBar, BgToolCommands, IsChecked(IDC_BASIS_SHOW_BG));
    // Must come after EnableGroup, which has just enabled the viewer command along with the rest
    // of the bar.
    DisableBgViewerButton();
}

void CPreviewDetailBasisPage::UpdateObjControls()
{
    const BOOL on = IsChecked(IDC_BASIS_SHOW_OBJ);
    EnableGroup(*this, ObjGroupControls, m_animationList, m_animationToolBar, AnimationToolCommands, on);
    // Stays FALSE without a document or when GetCell finds no facts for the file, so the character
    // combo is then governed by the master box alone.
    BOOL oneDimension = FALSE;
    if (CPreviewDetail* detail = GetDetail()) {
        CPreviewCellFacts facts;
        oneDimension = GetPreviewDocuments().GetCell(detail->m_cell.m_cellFile.m_fileName, facts) &&
                       !facts.twoDimensional;
    }
    // Example: with the box checked and a cell file whose facts are not twoDimensional, on is TRUE
    // and oneDimension is TRUE, so the combo is disabled while the rest of the group is enabled.
    m_character.EnableWindow(on && !oneDimension);
    // Undoes the viewer command that EnableGroup enabled, so it has to stay behind it.
    DisableObjViewerButton();
}

// The viewer command exists twice, as a dialog button and as a tool bar button, and both must show
// the same state.
void CPreviewDetailBasisPage::DisableBgViewerButton()
{
    m_bgViewerButton.EnableWindow(FALSE);
    EnableToolBarButton(m_bgToolBar, IDC_BASIS_BG_VIEWER, FALSE);
}

void CPreviewDetailBasisPage::DisableObjViewerButton()
{
    m_objViewerButton.EnableWindow(FALSE);
    EnableToolBarButton(m_animationToolBar, IDC_BASIS_OBJ_VIEWER, FALSE);
}

// --- Hooks of the view -----------------------------------------------------------------------------

CPreviewDetail* CPreviewDetailBasisPage::GetDetail() const
{
    // Looked up on each call, so the result follows the current document; callers must test it for
    // null.
    CPreviewDoc* doc = GetCurrentDocument();
    return doc != nullptr ? &doc->GetDetail() : nullptr;
}

void CPreviewDetailBasisPage::SetUpControls()
{
    SetupBgListColumns(m_bgList);
    SetupAnimationListColumns(m_animationList);
    // Row -1 stands for no list row: these choices go to a combo, not to a list cell.
    FillChoiceList(ChoiceBg0Priority, -1);
}

void CPreviewDetailBasisPage::ResetControls()
{
    // CheckDlgButton sends no click notice, so clearing the boxes does not run their handlers and
    // stores nothing in a setup.
    for (int id : {IDC_BASIS_SHOW_BG, IDC_BASIS_AUTO_PRIORITY, IDC_BASIS_BG_AUTO_RELATED, IDC_BASIS_SHOW_OBJ,
                   IDC_BASIS_OBJ_AUTO_RELATED})
        CheckDlgButton(id, BST_UNCHECKED);
    // A single blank is the path of the empty first entry in these combos.
    for (CAbbreviableComboBox* combo : {&m_normalPalette, &m_multiCell, &m_cell, &m_character, &m_palette})
        combo->SetPath(" ");
    // An open cell edit is ended before its row is deleted.
    m_bgList.EndEdit(FALSE, TRUE);
    m_bgList.DeleteAllItems();
    m_animationList.EndEdit(FALSE, TRUE);
    m_animationList.DeleteAllItems();
    // The texts worked out from a setup go with it: without one the page shows none.
    m_bgInformation.SetWindowText("");
    m_objSummary.SetWindowText("");
}

void CPreviewDetailBasisPage::EnableControls(BOOL enable)
{
    // The master boxes come first, because the two update calls below read their enabled state
    // through IsChecked.
    m_showBg.EnableWindow(enable);
    m_showObj.EnableWindow(enable);
    if (CWnd* information = GetDlgItem(IDC_BASIS_BG_INFORMATION))
        information->EnableWindow(enable);
    UpdateBgControls();
    UpdateObjControls();
}

BOOL CPreviewDetailBasisPage::CommitEdits()
{
    // Both results are taken before they are combined. Writing the calls directly around && would
    // leave the animation list's edit open whenever the BG list's commit failed.
    const BOOL bg = m_bgList.CommitOpenEdit();
    const BOOL animations = m_animationList.CommitOpenEdit();
    return bg && animations;
}

// The flags bg and obj choose which groups are touched; a group whose flag is FALSE keeps its
// state.
void CPreviewDetailBasisPage::EnableViewerButtons(BOOL bg, BOOL obj, BOOL enable)
{
    if (bg) {
        m_bgViewerButton.EnableWindow(enable);
        EnableToolBarButton(m_bgToolBar, IDC_BASIS_BG_VIEWER, enable);
    }
    if (obj) {
        m_objViewerButton.EnableWindow(enable);
        EnableToolBarButton(m_animationToolBar, IDC_BASIS_OBJ_VIEWER, enable);
    }
}

void CPreviewDetailBasisPage::RefreshDerivedViews()
{
    // FALSE means that the selected rows do not decide which layers are detailed.
    UpdateBgInformation(FALSE);
    UpdateObjSummary();
}

void CPreviewDetailBasisPage::OnDocumentShown()
{
    // Another setup starts at the top-left of its lists, wherever the last one was scrolled to.
    ScrollListToStart(m_bgList);
    ScrollListToStart(m_animationList);
    // All kinds of file are refreshed here, since the combos still belong to the document shown
    // before.
    RefreshFileCombos(CPreviewDetailView::FileAll);
    UpdateBgInformation(FALSE);
    UpdateObjSummary();
}

// Shared by the five file combos. It refreshes all of their kinds, whichever combo is opening.
void CPreviewDetailBasisPage::OnFileComboDropDown()
{
    // The list shows the documents open now; the combo keeps its path.
    RefreshFileCombos(CPreviewDetailView::FilePalette | CPreviewDetailView::FileCharacter |
                      CPreviewDetailView::FileCell | CPreviewDetailView::FileMultiCell);
}

void CPreviewDetailBasisPage::ApplyDocumentRules() { ApplyObjCharacterRule(); }

CAbbreviableComboBox& CPreviewDetailBasisPage::GetFileCombo(int id)
{
    switch (id) {
    case IDC_BASIS_MULTICELL: return m_multiCell;
    case IDC_BASIS_CELL: return m_cell;
    case IDC_BASIS_CHARACTER: return m_character;
    case IDC_BASIS_PALETTE: return m_palette;
    // Any other id gives the normal palette combo, so an unrelated id is not reported and callers
    // must pass a file combo's id.
    default: return m_normalPalette;
    }
}

// Both lists send the same messages to the page, so a handler asks here which one is the source.
// The answer holds only while the notice is being handled.
CTreeListCtrl* CPreviewDetailBasisPage::GetSendingList()
{
    if (m_bgList.IsSending())
        return &m_bgList;
    if (m_animationList.IsSending())
        return &m_animationList;
    return nullptr;
}
