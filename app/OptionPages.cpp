// The pages of the Option sheet except the Grid page.
#include "app/OptionPages.h"

#include "framework/AppHelpers.h"
#include "platform/DataExchange.h"
#include "res/OptionsIds.h"

// Moves the option pages' values between their fields and controls. The framework runs each page's
// DoDataExchange once to fill the controls and again to read them back, and the limits are checked
// on the way back. A page that has spin ranges or a list to set up does so before calling the base
// OnInitDialog, which runs the first exchange. Enabled states are worked out from the controls,
// not from the fields, so they can be set only once the controls are filled, and again after a
// click.
void SetSpinRange(CWnd* page, int nIDSpin, int minValue, int maxValue)
{
    HWND spin = ::GetDlgItem(page->GetSafeHwnd(), nIDSpin);
    // The range limits only what the arrows can reach. A number typed into the edit beside the
    // spin is checked by the page's DDV call, so both have to use the same limits.
    if (spin != nullptr)
        ::SendMessageA(spin, UDM_SETRANGE32, (WPARAM)minValue, (LPARAM)maxValue);
}

namespace {

// Enables (or disables) every control of ids on page.
void EnableControls(CWnd* page, std::initializer_list<int> ids, BOOL enable)
{
    // The ids are looked up one by one and a missing control is skipped, so a list may name
    // controls that the dialog template lacks.
    for (int id : ids) {
        HWND control = ::GetDlgItem(page->GetSafeHwnd(), id);
        if (control != nullptr)
            ::EnableWindow(control, enable);
    }
}

// Reads the button itself, so the answer is right even while the page's field still holds the old
// value. An indeterminate check box counts as not checked.
BOOL IsChecked(CWnd* page, int id) { return ::IsDlgButtonChecked(page->GetSafeHwnd(), id) == BST_CHECKED; }

}  // namespace

// ---------------------------------------------------------------------------
// Project

BEGIN_MESSAGE_MAP(CMessagePage, CPropertyPage)
    ON_BN_CLICKED(IDC_OPT_DONT_ASK_MATERIAL_FOLDERS, &CMessagePage::OnNoAskClicked)
END_MESSAGE_MAP()

CMessagePage::CMessagePage() : CPropertyPage(IDD_OPTION_PROJECT) {}

void CMessagePage::DoDataExchange(CDataExchange* pDX)
{
    // The id names the first radio of the group and the field is the position in it: 0 checks this
    // button, 1 the next one. The order of the buttons in the template therefore fixes the meaning
    // of the value.
    DDX_Radio(pDX, IDC_OPT_MAKE_MATERIAL_FOLDERS, m_noMaterialFolders);
    DDX_Check(pDX, IDC_OPT_DONT_ASK_MATERIAL_FOLDERS, m_noAskMaterialFolders);
    DDX_Check(pDX, IDC_OPT_NO_SCENE_SAVE_CONFIRM, m_noSceneSaveConfirm);
}

void CMessagePage::OnNoAskClicked()
{
    // Takes over this one field without a full exchange, so the other fields stay as they were and
    // no check can fail on a click.
    m_noAskMaterialFolders = IsChecked(this, IDC_OPT_DONT_ASK_MATERIAL_FOLDERS);
}

// ---------------------------------------------------------------------------
// Cell

BEGIN_MESSAGE_MAP(CObjPage, CPropertyPage)
    ON_BN_CLICKED(IDC_OPT_OBJ_SIZE_SMALLEST, &CObjPage::OnObjSizeClicked)
    ON_BN_CLICKED(IDC_OPT_OBJ_SIZE_AUTO, &CObjPage::OnObjSizeClicked)
    ON_BN_CLICKED(IDC_OPT_OBJ_SIZE_FIXED, &CObjPage::OnObjSizeClicked)
    ON_BN_CLICKED(IDC_OPT_DRAG_SELECTION, &CObjPage::OnDragClicked)
    ON_BN_CLICKED(IDC_OPT_DRAG_DRAG, &CObjPage::OnDragClicked)
    ON_BN_CLICKED(IDC_OPT_ZOOM_AUTO, &CObjPage::OnZoomClicked)
    ON_BN_CLICKED(IDC_OPT_ZOOM_FIX, &CObjPage::OnZoomClicked)
END_MESSAGE_MAP()

CObjPage::CObjPage() : CPropertyPage(IDD_OPTION_CELL) {}

BOOL CObjPage::OnInitDialog()
{
    // The position in this list is the value of m_fixedSizeIndex: 8x8 is 0, 16x8 is 4 and 32x64 is
    // 11. The sheet turns that index into a width and height through CSettings, so a change of
    // order or a new entry has to be made there too.
    static const char* const sizes[] = {"8x8",   "16x16", "32x32", "64x64", "16x8",  "32x8",
                                        "32x16", "64x32", "8x16",  "8x32",  "16x32", "32x64"};
    // The entries must exist before the base call below, because its first exchange selects one of
    // them by index.
    for (const char* size : sizes)
        SendDlgItemMessage(IDC_OPT_OBJ_FIXED_SIZE, CB_ADDSTRING, 0, (LPARAM)size);
    SetSpinRange(this, IDC_OPT_THUMBNAIL_SPIN, 16, 128);
    SetSpinRange(this, IDC_OPT_ZOOM_SPIN, 1, 32);
    const BOOL result = CPropertyPage::OnInitDialog();
    // Has to follow the base call: before it the radios are not yet set, and the size list and
    // zoom controls would be enabled from their template state.
    UpdateEnabledStates();
    return result;
}

void CObjPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_OPT_OBJ_SIZE_SMALLEST, m_objSize);
    DDX_CBIndex(pDX, IDC_OPT_OBJ_FIXED_SIZE, m_fixedSizeIndex);
    DDX_Radio(pDX, IDC_OPT_DRAG_SELECTION, m_drag);
    DDX_Text(pDX, IDC_OPT_THUMBNAIL_SIZE, m_thumbnailSize);
    // Stays directly behind the DDX_Text of the same edit, since a failed check goes back to the
    // control exchanged last. A size of 200 is refused when read back and the exchange stops
    // there: the fields above already have their new values, those below still the old ones.
    DDV_MinMaxInt(pDX, m_thumbnailSize, 16, 128);
    DDX_Check(pDX, IDC_OPT_PASTE_IN_FRONT, m_pasteInFront);
    DDX_Check(pDX, IDC_OPT_PASTE_SAME_LOCATION, m_pasteSameLocation);
    DDX_Check(pDX, IDC_OPT_HEX_BMP_NUMBERS, m_hexBmpNumbers);
    DDX_Check(pDX, IDC_OPT_COLOR0_BACKGROUND, m_color0Background);
    DDX_Check(pDX, IDC_OPT_ONE_DIMENSIONAL, m_oneDimensional);
    DDX_Radio(pDX, IDC_OPT_ZOOM_AUTO, m_zoomFixed);
    // The zoom value has no visible control: what was given passes through unchecked.
    DDX_Text(pDX, IDC_OPT_ZOOM_VALUE, m_zoomValue);
}

void CObjPage::UpdateEnabledStates()
{
    // The size list is usable only with the fixed radio checked; with smallest or automatic it is
    // greyed but keeps its selection.
    EnableControls(this, {IDC_OPT_OBJ_FIXED_SIZE}, IsChecked(this, IDC_OPT_OBJ_SIZE_FIXED));
    EnableControls(this, {IDC_OPT_ZOOM_VALUE, IDC_OPT_ZOOM_SPIN}, IsChecked(this, IDC_OPT_ZOOM_FIX));
}

void CObjPage::OnObjSizeClicked()
{
    // One handler serves all three radios, so it asks which is checked rather than which was
    // clicked. With neither fixed nor automatic checked the result is smallest.
    m_objSize = IsChecked(this, IDC_OPT_OBJ_SIZE_FIXED)  ? ObjSizeFixed
                : IsChecked(this, IDC_OPT_OBJ_SIZE_AUTO) ? ObjSizeAuto
                                                         : ObjSizeSmallest;
    UpdateEnabledStates();
}

void CObjPage::OnDragClicked()
{
    m_drag = IsChecked(this, IDC_OPT_DRAG_DRAG) ? 1 : 0;
    UpdateEnabledStates();
}

void CObjPage::OnZoomClicked()
{
    // Gives the same numbers as the radio exchange, where automatic is the first button (0) and
    // fixed the second (1).
    m_zoomFixed = IsChecked(this, IDC_OPT_ZOOM_FIX) ? 1 : 0;
    UpdateEnabledStates();
}

// ---------------------------------------------------------------------------
// Animation, Window, Right Click

CAnimationPage::CAnimationPage() : CPropertyPage(IDD_OPTION_ANIMATION) {}

void CAnimationPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_OPT_PLAY_INACTIVE, m_playInactive);
    DDX_Check(pDX, IDC_OPT_KEEP_FRAME0, m_keepFrame0Animation);
    DDX_Check(pDX, IDC_OPT_ALLOW_MISSING_CELLS, m_allowMissingCells);
}

CDefaultWindowPage::CDefaultWindowPage() : CPropertyPage(IDD_OPTION_WINDOW) {}

void CDefaultWindowPage::DoDataExchange(CDataExchange* pDX)
{
    // Both are plain switches here. The stored option behind the second has the opposite sense,
    // and the sheet turns it round when loading and storing.
    DDX_Check(pDX, IDC_OPT_ACTIVATE_ON_DROP, m_activateOnDrop);
    DDX_Check(pDX, IDC_OPT_RESIZE_WHEN_ZOOMING, m_resizeWhenZooming);
}

CRButtonPage::CRButtonPage() : CPropertyPage(IDD_OPTION_RIGHT_CLICK) {}

void CRButtonPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_OPT_RCLICK_EYEDROPPER, m_eyedropper);
    DDX_Check(pDX, IDC_OPT_RCLICK_SELECT_UNIT, m_switchSelectUnit);
    DDX_Check(pDX, IDC_OPT_RCLICK_ZOOM_OUT, m_zoomOut);
}

// ---------------------------------------------------------------------------
// Shortcuts

BEGIN_MESSAGE_MAP(CShortcutPage, CPropertyPage)
    ON_BN_CLICKED(IDC_OPT_ZOOM_KEYS_SCALE, &CShortcutPage::OnZoomKeysClicked)
    ON_BN_CLICKED(IDC_OPT_ZOOM_KEYS_MODE, &CShortcutPage::OnZoomKeysClicked)
END_MESSAGE_MAP()

CShortcutPage::CShortcutPage() : CPropertyPage(IDD_OPTION_SHORTCUTS) {}

void CShortcutPage::DoDataExchange(CDataExchange* pDX)
{
    // The first radio of the pair is the value 1.
    int index = m_zoomKeys != 0 ? 0 : 1;
    // The index runs opposite to the field: m_zoomKeys 1 gives index 0 and checks the first radio,
    // 0 gives index 1 and checks the second.
    DDX_Radio(pDX, IDC_OPT_ZOOM_KEYS_SCALE, index);
    // Only the reading direction may write the field. An index of -1, which means that no radio is
    // checked, leaves the old value in place.
    if (pDX->m_bSaveAndValidate && index >= 0)
        m_zoomKeys = index == 0 ? 1 : 0;
    DDX_Check(pDX, IDC_OPT_PALETTE_DBLCLICK, m_paletteDblClick);
}

void CShortcutPage::OnZoomKeysClicked() { m_zoomKeys = IsChecked(this, IDC_OPT_ZOOM_KEYS_SCALE) ? 1 : 0; }

// ---------------------------------------------------------------------------
// Undo

CUndoPage::CUndoPage() : CPropertyPage(IDD_OPTION_UNDO) {}

BOOL CUndoPage::OnInitDialog()
{
    // Uses the same constants as the check in DoDataExchange, so the arrows stop at 1 and 500, the
    // last values the page accepts.
    SetSpinRange(this, IDC_OPT_UNDO_SPIN, UndoMin, UndoMax);
    return CPropertyPage::OnInitDialog();
}

void CUndoPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_OPT_UNDO_MAX, m_maxUndo);
    DDV_MinMaxInt(pDX, m_maxUndo, UndoMin, UndoMax);
}

// ---------------------------------------------------------------------------
// Save

BEGIN_MESSAGE_MAP(CBackupPage, CPropertyPage)
    ON_BN_CLICKED(IDC_OPT_BACKUP_ON, &CBackupPage::OnBackupClicked)
    ON_BN_CLICKED(IDC_OPT_BACKUP_TO_FOLDER, &CBackupPage::OnBackupClicked)
    ON_BN_CLICKED(IDC_OPT_BACKUP_BROWSE, &CBackupPage::OnBrowse)
END_MESSAGE_MAP()

CBackupPage::CBackupPage() : CPropertyPage(IDD_OPTION_SAVE) {}

BOOL CBackupPage::OnInitDialog()
{
    SetSpinRange(this, IDC_OPT_BACKUP_SPIN, BackupMin, BackupMax);
    const BOOL result = CPropertyPage::OnInitDialog();
    // Runs after the base call because it reads the two backup check boxes, which the first
    // exchange has just set.
    UpdateEnabledStates();
    return result;
}

void CBackupPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_OPT_BACKUP_ON, m_backupOn);
    DDX_Text(pDX, IDC_OPT_BACKUP_COUNT, m_backupCount);
    // Checked whether or not backups are on, so the count must lie in 1 to 16 even while its edit
    // is disabled.
    DDV_MinMaxInt(pDX, m_backupCount, BackupMin, BackupMax);
    DDX_Check(pDX, IDC_OPT_BACKUP_TO_FOLDER, m_backupToFolder);
    DDX_Text(pDX, IDC_OPT_BACKUP_FOLDER, m_backupFolder);
    DDV_MaxChars(pDX, m_backupFolder, FolderMaxChars);
    DDX_Check(pDX, IDC_OPT_READ_ONLY_PROHIBIT, m_readOnlyProhibit);
}

void CBackupPage::UpdateEnabledStates()
{
    const BOOL backup = IsChecked(this, IDC_OPT_BACKUP_ON);
    EnableControls(
        this,
        {IDC_OPT_BACKUP_COUNT_LABEL, IDC_OPT_BACKUP_COUNT, IDC_OPT_BACKUP_SPIN, IDC_OPT_BACKUP_TO_FOLDER},
        backup);
    // Needs both checks: the folder box keeps its tick when switching backups off disables it, so
    // its own state would leave the folder edit and button enabled.
    EnableControls(this, {IDC_OPT_BACKUP_FOLDER, IDC_OPT_BACKUP_BROWSE},
                   backup && IsChecked(this, IDC_OPT_BACKUP_TO_FOLDER));
}

// Only the enabled states change at a click; the fields of this page wait for the next exchange.
void CBackupPage::OnBackupClicked() { UpdateEnabledStates(); }

BOOL CBackupPage::BrowseForFolder(CString& folder)
{
    // The leading :: reaches the global function, which this member of the same name hides.
    return ::BrowseForFolder(GetSafeHwnd(), nullptr, folder, TRUE);
}

void CBackupPage::OnBrowse()
{
    // Starts from the text in the edit, not from m_backupFolder, so a path typed since the last
    // exchange is respected. The choice goes back into the edit only, and the field takes it, with
    // its length check, at the next exchange.
    CString folder;
    GetDlgItemText(IDC_OPT_BACKUP_FOLDER, folder);
    if (BrowseForFolder(folder))
        SetDlgItemText(IDC_OPT_BACKUP_FOLDER, folder);
}
