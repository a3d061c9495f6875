// CChrDoc: life cycle, the palette link and the floating selection's fields.
#include "ChrDoc.h"
#include "PendingChrImage.h"
#include "ChrSizeRefusal.h"

#include "NewCharacterDlg.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Settings.h"
#include "framework/AppHelpers.h"
#include "graphics/FileMessages.h"
#include "graphics/PaletteLinkService.h"
#include "palette/PalDoc.h"
#include "palette/PaletteLinks.h"
#include "platform/View.h"
#include "platform/WholeFileSave.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

// Creates, opens, imports, saves and empties a character document, keeping the palette link, undo
// history and floating selection in step with the bitmap. A new bitmap is built apart from the
// document, then AdoptImage puts it in place and discards the selection and history of the
// previous one. After that the palette is linked, the display refreshed and PushUndo records the
// first step, in that order. The link itself is the text in path slot 0 of the bitmap, and the
// notices about opened, closed and renamed files are matched against it. Settings, shell and
// document registry may be absent, so their pointers are tested before use.
IMPLEMENT_DYNCREATE(CChrDoc, CAssocDoc)

BEGIN_MESSAGE_MAP(CChrDoc, CAssocDoc)
    ON_COMMAND(ID_PROP_EDIT_COMMITTED, &CChrDoc::OnPropertiesEdit)
    ON_COMMAND(ID_PROP_REFRESH_ROWS, &CChrDoc::OnPropertiesRefresh)
    ON_COMMAND(ID_EDIT_UNDO, &CChrDoc::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CChrDoc::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CChrDoc::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CChrDoc::OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_COPY, &CChrDoc::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CChrDoc::OnUpdateSelectionCommand)
    ON_COMMAND(ID_EDIT_CUT, &CChrDoc::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CChrDoc::OnUpdateSelectionCommand)
    ON_COMMAND(CmdDelete, &CChrDoc::OnSelectionDelete)
    ON_UPDATE_COMMAND_UI(CmdDelete, &CChrDoc::OnUpdateSelectionCommand)
    ON_COMMAND_RANGE(CmdFlipVertical, CmdFlipHorizontal, &CChrDoc::OnSelectionFlip)
    ON_UPDATE_COMMAND_UI_RANGE(CmdFlipVertical, CmdFlipHorizontal, &CChrDoc::OnUpdateSelectionTransform)
    ON_COMMAND_RANGE(CmdTurn90, CmdTurn270, &CChrDoc::OnSelectionTurn)
    ON_UPDATE_COMMAND_UI_RANGE(CmdTurn90, CmdNoAction, &CChrDoc::OnUpdateSelectionTransform)
    ON_COMMAND(CmdNoAction, &CChrDoc::OnNoAction)
    ON_COMMAND_RANGE(CmdPaletteFirst, CmdPaletteLast, &CChrDoc::OnSelectionPalette)
    ON_UPDATE_COMMAND_UI_RANGE(CmdPaletteFirst, CmdPaletteLast, &CChrDoc::OnUpdateSelectionPalette)
    ON_COMMAND(ID_CHR_SELECTION_SIZE, &CChrDoc::OnSelectionSize)
    ON_UPDATE_COMMAND_UI(ID_CHR_SELECTION_SIZE, &CChrDoc::OnUpdateSelectionSize)
    ON_COMMAND(ID_CHR_RESIZE_EDIT_AREA, &CChrDoc::OnResizeEditArea)
    ON_UPDATE_COMMAND_UI(ID_CHR_RESIZE_EDIT_AREA, &CChrDoc::OnUpdateResizeEditArea)
    ON_COMMAND(CmdOptimize, &CChrDoc::OnOptimizeCharacters)
    ON_UPDATE_COMMAND_UI(CmdOptimize, &CChrDoc::OnUpdateConvertCommand)
    ON_COMMAND(CmdSaveAsBmp, &CChrDoc::OnSaveAsBmp)
    ON_UPDATE_COMMAND_UI(CmdSaveAsBmp, &CChrDoc::OnUpdateConvertCommand)
    ON_COMMAND(CmdApplyBitChange, &CChrDoc::OnApplyBitChange)
    ON_UPDATE_COMMAND_UI(CmdApplyBitChange, &CChrDoc::OnUpdateBitChangeCommand)
    ON_COMMAND(CmdRegisterBitChange, &CChrDoc::OnRegisterInBitChange)
    ON_UPDATE_COMMAND_UI(CmdRegisterBitChange, &CChrDoc::OnUpdateBitChangeCommand)
END_MESSAGE_MAP()

const char* const CChrDoc::UntitledBaseName = "Character";
// This extension carries its dot because it is appended to bare names and compared with the last
// four characters of a path; the backup extension is handed to MakeBackup without one.
const char* const CChrDoc::NativeExtension = ".zcg";
const char* const CChrDoc::BackupExtension = "bcg";

namespace {
// The name of path with ext in place of its extension (appended when it has none).
CString WithExtension(const char* path, const char* ext) { return CPalDoc::ReplaceExtension(path, ext); }

}  // namespace

// The second argument of SetUp is the heading a row belongs to, with -1 for the headings
// themselves. The PropRow values index the array directly, so a new row needs its enumerator
// placed before RowCount. Only the palette file and the comment are marked editable, matching the
// two rows ApplyPropertyEdit accepts.
CChrDoc::CChrDoc()
{
    m_rows[RowFileInformation].SetUp(IDS_PROP_FILE_INFORMATION, -1, CPropInfo::ColorModeGroup);
    m_rows[RowFileName].SetUp(IDS_PROP_FILE_NAME, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowLastUpdate].SetUp(IDS_PROP_LAST_UPDATE, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowProperties].SetUp(IDS_PROP_PROPERTIES, -1, CPropInfo::ColorModeGroup);
    m_rows[RowPaletteFile].SetUp(IDS_PROP_PALETTE_FILE_NAME, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowPaletteFile].m_editable = 1;
    m_rows[RowCharacterSize].SetUp(IDS_PROP_CHARACTER_SIZE, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowColorsPalette].SetUp(IDS_PROP_COLORS_PALETTE, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowLocation].SetUp(IDS_PROP_CURRENT_LOCATION, -1, CPropInfo::ColorModeGroup);
    m_rows[RowCoordinates].SetUp(IDS_PROP_COORDINATES, RowLocation, CPropInfo::ColorModeItem);
    m_rows[RowCharacterNumber].SetUp(IDS_PROP_CHARACTER_NUMBER, RowLocation, CPropInfo::ColorModeItem);
    m_rows[RowPaletteNumber].SetUp(IDS_PROP_PALETTE_NUMBER, RowLocation, CPropInfo::ColorModeItem);
    m_rows[RowCommentHeading].SetUp(IDS_PROP_COMMENT, -1, CPropInfo::ColorModeGroup);
    m_rows[RowComment].SetUp(0, RowCommentHeading, CPropInfo::ColorModeItem);
    m_rows[RowComment].m_editKind = CPropInfo::EditKindComment;
    m_rows[RowComment].m_editable = 1;
}

CChrDoc::~CChrDoc() { FreeHistory(); }

// ---------------------------------------------------------------------------------------
// options

BOOL CChrDoc::AskNewCharacter(ChrNewChoice& choice)
{
    // Only File New of the running program asks; without the main frame the remembered
    // choice is taken as it is.
    if (!IsMainFrameCreated())
        return TRUE;
    // The dialog works on copies and speaks of palette kinds where the document uses modes, hence
    // the conversion in both directions. The caller's choice is written only after OK, so a cancel
    // leaves it as it was.
    CVeskNewCharacterDlg dialog;
    dialog.m_paletteKind = CVeskNewCharacterDlg::KindOfMode(choice.mode);
    dialog.m_paletteNumber = choice.palette;
    dialog.m_freeSize = choice.freeSize;
    dialog.m_width = choice.width;
    dialog.m_height = choice.height;
    dialog.m_palettePath = choice.palettePath;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.mode = CVeskNewCharacterDlg::ModeOfKind(dialog.m_paletteKind);
    choice.palette = dialog.m_paletteNumber;
    choice.freeSize = dialog.m_freeSize != FALSE;
    choice.width = dialog.m_width;
    choice.height = dialog.m_height;
    choice.palettePath = dialog.m_palettePath;
    return TRUE;
}

// The option array holds width, height, mode, palette and free-size mark at indexes 0 to 4;
// StoreNewCharacterOption must keep the same order. Without settings the defaults of ChrNewChoice
// stand: 32 x 32, mode 7, palette 0. The palette path is not remembered but taken from the active
// palette each time.
ChrNewChoice CChrDoc::GetNewCharacterOption() const
{
    ChrNewChoice choice;
    if (const CSettings* settings = EditorSettings()) {
        const int* option = settings->m_newChrDocOption;
        choice.width = option[0];
        choice.height = option[1];
        choice.mode = option[2];
        choice.palette = option[3];
        choice.freeSize = option[4] != 0;
    }
    choice.palettePath = GetActivePalettePath();
    return choice;
}

void CChrDoc::StoreNewCharacterOption(const ChrNewChoice& choice)
{
    if (CSettings* settings = EditorSettings()) {
        int* option = settings->m_newChrDocOption;
        option[0] = choice.width;
        option[1] = choice.height;
        option[2] = choice.mode;
        option[3] = choice.palette;
        option[4] = choice.freeSize ? 1 : 0;
    }
}

int CChrDoc::GetUndoLevels() const
{
    const CSettings* settings = EditorSettings();
    return settings ? settings->m_undoOption : 100;
}

bool CChrDoc::IsKeepAttributes() const
{
    const CSettings* settings = EditorSettings();
    return settings && settings->m_drawWithoutChangingAttributes != 0;
}

int CChrDoc::GetSelectBrush() const
{
    const CSettings* settings = EditorSettings();
    return settings ? settings->m_selectBrush : 0;
}

CString CChrDoc::GetActivePalettePath() const
{
    COpenDocumentRegistry* documents = EditorDocuments();
    return documents ? documents->GetActivePalettePath() : CString();
}

bool CChrDoc::IsMainFrameCreated() const
{
    const IEditorShell* shell = EditorShell();
    return shell && shell->IsMainFrameCreated();
}

CString CChrDoc::MakeNewCharacterPath() { return MakeUntitledPath(UntitledBaseName, NativeExtension); }

void CChrDoc::NotifyLinkChanged()
{
    if (IEditorShell* shell = EditorShell())
        shell->RefreshCharacterUsers(GetPathName());
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->RebuildRelatedFileSet(GetPathName());

    // Outside the two pointer checks, so the property views are marked even when neither shell nor
    // registry exists.
    MarkPropertyViewsDirty(TRUE);
}

// ---------------------------------------------------------------------------------------
// life cycle

void CChrDoc::SetModifiedFlag(BOOL bModified)
{
    CAssocDoc::SetModifiedFlag(bModified);
    // Sent after the base call, so that a view reacting to the hint finds the new state.
    UpdateAllViews(nullptr, HintModifiedState);
}

// The selection and the history describe the bitmap, so they go before it does.
void CChrDoc::DeleteContents()
{
    DropFloatingSelection();
    FreeHistory();
    m_image.reset();
    CAssocDoc::DeleteContents();
}

// The bitmap comes from one of three places: an image waiting in CPendingChrImage, an import that
// fills the document later (it returns here with no bitmap), or the new-character choice. A FALSE
// return means that the base refused, the user cancelled, or the size or the memory did not allow
// the bitmap.
BOOL CChrDoc::OnNewDocument()
{
    if (!CAssocDoc::OnNewDocument())
        return FALSE;
    m_image.reset();
    // An image handed over by another editor becomes the new document, named after it.
    CString pendingName;
    std::unique_ptr<CChrImage> pending;
    if (CPendingChrImage::Take(pendingName, pending)) {
        AdoptImage(std::move(pending));
        CString path = pendingName + NativeExtension;
        // The registry supplies the untitled path; without it the plain name plus extension
        // serves.
        if (COpenDocumentRegistry* documents = EditorDocuments())
            path = documents->MakeUntitledPathName(pendingName, NativeExtension, TRUE);
        SetPathName(path, FALSE);
        UpdateFreeSizeFlag();
        ClearLink();
        FindLinkedDocument();
        RefreshImage();
        PushUndo(false);
        // The characters are on no disk yet: the sheet is modified, also after undoing back
        // to them.
        MarkChangedOutsideHistory();
        NotifyOpened();
        return TRUE;
    }
    // A document made for an import has no view yet: the import, not the user, decides.
    if (IsMainFrameCreated() && GetFirstViewPosition() == nullptr)
        return TRUE;

    ChrNewChoice choice = GetNewCharacterOption();
    if (!AskNewCharacter(choice))
        return FALSE;
    // A remembered mode may hold an unsupported number: 6 and 8 pass, while anything else, such as
    // 0 or 9, becomes 7.
    if (choice.mode != 6 && choice.mode != 8)
        choice.mode = 7;
    // Stored before the standard size replaces width and height, so a free size entered earlier is
    // still remembered when the user picks the standard one. With mode 7 and 40 x 20 remembered,
    // an unset free-size mark makes a 32 x 32 bitmap, yet 40 and 20 stay in the option.
    StoreNewCharacterOption(choice);
    if (!choice.freeSize) {
        choice.width = choice.mode == 7 ? 32 : 16;
        choice.height = 32;
    }
    // The dialog refuses the sizes no bitmap can have; a remembered size taken without it is
    // judged here. A failure after that is the memory's.
    if (RefuseChrImageSize(choice.width, choice.height, choice.mode, false))
        return FALSE;
    auto image = std::make_unique<CChrImage>();
    image->SetDisplayFromDots(true);
    // Mode 6 has a single palette of 256 colours, so its characters get palette number 0 whatever
    // was chosen.
    if (!image->Create(choice.width, choice.height, choice.mode == 6 ? 0 : choice.palette, choice.mode)) {
        ReportChrImageMemory(choice.width, choice.height);
        return FALSE;
    }
    AdoptImage(std::move(image));
    m_freeSize = choice.freeSize;
    // The path must be set before the palette is linked, because SetLinkedPalette reports the
    // change under GetPathName. It also needs the adopted bitmap, as it does nothing without one.
    SetPathName(MakeNewCharacterPath(), FALSE);
    if (!choice.palettePath.IsEmpty())
        SetLinkedPalette(choice.palettePath);
    m_image->RefreshDisplay(true, nullptr);
    PushUndo(false);
    NotifyOpened();
    return TRUE;
}

BOOL CChrDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The file is read into a bitmap of its own: a refused file leaves the open document
    // (bitmap, selection, history, path and flags) as it was.
    auto image = std::make_unique<CChrImage>();
    image->SetDisplayFromDots(true);
    if (!lpszPathName || image->Load(lpszPathName) == 0)
        return FALSE;
    // From here on nothing returns FALSE, so the open document is touched only once the file has
    // been read.
    SetNew(FALSE);
    AdoptImage(std::move(image));
    UpdateFreeSizeFlag();
    ClearLink();
    // An empty slot 0 means the file names no palette, and the active one is linked instead. A
    // named palette is only looked up; its path stays in the bitmap even when that palette is not
    // open.
    if (m_image->GetPathSlot(0)[0] == '\0') {
        const CString shown = GetActivePalettePath();
        if (!shown.IsEmpty())
            SetLinkedPalette(shown);
    } else {
        FindLinkedDocument();
    }
    m_image->RefreshDisplay(true, nullptr);
    PushUndo(false);
    // Calls the base directly, which skips the modified-state hint of the override; the size hint
    // below goes to the same views.
    CAssocDoc::SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr, HintSizeChanged);
    return TRUE;
}

BOOL CChrDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!m_image || !lpszPathName || !*lpszPathName)
        return FALSE;
    const CString target(lpszPathName);
    // The backup has to come first, while the old contents are still under the target name.
    MakeBackup(target, BackupExtension);
    bool writable = true;
    const BOOL saved = SaveFileWhole(
        target,
        [this, &target, &writable](CFile& file) {
            // A kind the bitmap cannot write leaves the document as it is, with no message.
            writable = m_image->StoreFile(file, target);
            // The throw leaves the callback before the file counts as written, and the flag
            // carries the refusal out to the test below, whatever SaveFileWhole returns.
            if (!writable)
                AfxThrowUserException();
        },
        NotCreatedFormat);
    if (!saved || !writable)
        return FALSE;
    const CString oldPath = GetPathName();
    // The comparison respects case, so saving "a.zcg" as "A.zcg" also counts as a rename and is
    // announced.
    if (std::strcmp(oldPath, target) != 0) {
        SetPathName(target, TRUE);
        NotifyRenamed(oldPath, target);
    }
    SetNew(FALSE);
    // Remembers the step itself and not its index, since indexes shift when the oldest steps are
    // dropped. With no current step, nothing is marked as saved.
    m_saved = m_current >= 0 ? m_undo[static_cast<size_t>(m_current)].get() : nullptr;
    SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr, HintRedrawAll);
    return TRUE;
}

BOOL CChrDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    return CAssocDoc::DoSave(lpszPathName, bReplace);
}

void CChrDoc::OnFileOpened(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileOpened(lpszPath);
    // Paths are matched without regard to case, and only the linked palette causes a new
    // rendering.
    if (lpszPath && m_image && GetLinkedPalettePath().CompareNoCase(lpszPath) == 0)
        RefreshImage();
}

void CChrDoc::OnFileClosed(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileClosed(lpszPath);
    if (lpszPath && m_image && GetLinkedPalettePath().CompareNoCase(lpszPath) == 0)
        RefreshImage();
}

void CChrDoc::OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath)
{
    CAssocDoc::OnFileRenamed(lpszOldPath, lpszNewPath);
    if (!m_image || !lpszOldPath)
        return;
    const CString linked = GetLinkedPalettePath();
    const CString newPath = lpszNewPath ? lpszNewPath : "";
    // Two cases matter. If the link does not name the old path but equals the new one, a palette
    // has arrived under the linked name and only the display changes. If it names the old path,
    // the link moves along, provided the new path is shorter than MAX_PATH: 259 characters are
    // accepted, 260 leave the old link in place.
    if (linked.CompareNoCase(lpszOldPath) != 0) {
        if (linked.CompareNoCase(newPath) == 0)
            RefreshImage();
    } else if (!newPath.IsEmpty() && newPath.GetLength() < MAX_PATH) {
        // The file names its palette under the new name once saved.
        SetLinkedPalette(newPath);
        MarkChangedOutsideHistory();
    }
}

bool CChrDoc::ImportPreviousGeneration(const char* path)
{
    auto image = std::make_unique<CChrImage>();
    image->SetDisplayFromDots(true);
    if (!path || image->ReadKcg(path) == 0)
        return false;
    AdoptImage(std::move(image));
    UpdateFreeSizeFlag();
    // Named after the imported file, so that a later save writes a native file.
    MakeUntitledPath(path);
    // Applies only when the untitled path did not come out with the native extension; "sheet.kcg"
    // then becomes "sheet.zcg".
    if (GetPathName().Right(4).CompareNoCase(NativeExtension) != 0)
        SetPathName(WithExtension(path, NativeExtension), FALSE);
    ClearLink();
    FindLinkedDocument();
    m_image->RefreshDisplay(true, nullptr);
    PushUndo(false);
    // The sheet is on no disk in its own format yet: undoing back to it leaves it modified.
    MarkChangedOutsideHistory();
    return true;
}

// Takes ownership of the bitmap. The selection is dropped without being written back, and the undo
// steps must go because their changes apply only to the bitmap they were taken from. Callers have
// to record a new first step afterwards.
void CChrDoc::AdoptImage(std::unique_ptr<CChrImage> image)
{
    DropFloatingSelection();
    FreeHistory();
    m_image = std::move(image);
    // The views draw the dots with the palette's colours straight away: the bitmap keeps no
    // display copy of its own (dropped at the next full refresh if it has one).
    if (m_image)
        m_image->SetDisplayFromDots(true);
    // The last drawing point lies in the old bitmap, so a line must not continue from it, and no
    // later step may merge with an earlier one.
    m_lastPointValid = false;
    m_coalesce = false;
}

// ---------------------------------------------------------------------------------------
// the bitmap and its palette

int CChrDoc::GetWidthInCharacters() const { return m_image ? m_image->GetTileWidth() : 0; }

int CChrDoc::GetHeightInCharacters() const { return m_image ? m_image->GetTileHeight() : 0; }

int CChrDoc::GetColorMode() const { return m_image ? m_image->GetMode() : 0; }

CString CChrDoc::GetLinkedPalettePath() const
{
    return m_image ? CString(m_image->GetPathSlot(0)) : CString();
}

// Asks the link service on every call and leaves the cached linked document alone, unlike
// FindLinkedDocument.
bool CChrDoc::HasLinkedPalette() const
{
    if (!m_image || m_image->GetPathSlot(0)[0] == '\0')
        return false;
    IPaletteLinkService* service = GetPaletteLinkService();
    return service && service->FindPaletteDocument(m_image->GetPathSlot(0)) != nullptr;
}

// Caches what it finds, including nullptr when the named palette is not open. With an empty slot
// it returns before touching the cache, which is why callers that may have changed the link call
// ClearLink first.
CAssocDoc* CChrDoc::FindLinkedDocument()
{
    if (!m_image || m_image->GetPathSlot(0)[0] == '\0')
        return nullptr;
    CPalDoc* doc = CPaletteLinks::FindPalDoc(m_image->GetPathSlot(0));
    SetLinkedDocument(doc);
    return doc;
}

// A null path counts as an empty one and removes the link. The comparison respects case, so a path
// differing only in case is stored as a new link, although the file notices treat both as equal.
// The result 1 tells callers that the link changed; marking the document modified is left to them.
int CChrDoc::SetLinkedPalette(const char* path)
{
    const char* link = path ? path : "";
    if (!m_image || std::strcmp(m_image->GetPathSlot(0), link) == 0)
        return 0;
    m_image->SetPathSlot(link, 0);
    // Without this, removing the link would leave the former palette document cached, because the
    // lookup stops at an empty slot.
    ClearLink();
    FindLinkedDocument();
    m_image->RefreshDisplay(true, nullptr);
    UpdateAllViews(nullptr, HintRedrawAll);
    NotifyLinkChanged();
    return 1;
}

void CChrDoc::LinkPalette(const char* path)
{
    if (SetLinkedPalette(path))
        MarkChangedOutsideHistory();
}

void CChrDoc::RefreshImage()
{
    if (!m_image)
        return;
    m_image->RefreshDisplay(true, nullptr);
    UpdateAllViews(nullptr, HintRedrawAll);
}

// Standard means 32 x 32 characters in mode 7 and 16 x 32 in other modes, so 16 x 32 in mode 7 is
// a free size.
bool CChrDoc::IsStandardSize(int width, int height, int mode)
{
    return height == 32 && width == (mode == 7 ? 32 : 16);
}

void CChrDoc::UpdateFreeSizeFlag()
{
    m_freeSize =
        m_image && !IsStandardSize(m_image->GetTileWidth(), m_image->GetTileHeight(), m_image->GetMode());
    // A bitmap of any size is drawn straight from its DIB.
    if (m_image)
        m_image->SetDirectDraw(true);
}

// ---------------------------------------------------------------------------------------
// floating selection

bool CChrDoc::SetFloatingSelection(const RECT& rect, const RECT& lifted, std::vector<BYTE> dots,
                                   std::vector<BYTE> underDots, bool untouched)
{
    // Both rectangles include their last column and row, hence the + 1: left 8 and right 15 make 8
    // dots. At two bytes a dot, an 8 x 8 selection needs exactly 128 bytes.
    const long width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
    const long liftedWidth = lifted.right - lifted.left + 1, liftedHeight = lifted.bottom - lifted.top + 1;
    // The dots underneath are measured against the lifted rectangle, which may differ in size from
    // the selection. They may also be empty, and then the lifted size is not checked.
    if (!m_image || width <= 0 || height <= 0 || dots.size() != static_cast<size_t>(width * height * 2) ||
        (!underDots.empty() && (liftedWidth <= 0 || liftedHeight <= 0 ||
                                underDots.size() != static_cast<size_t>(liftedWidth * liftedHeight * 2))))
        return false;
    // Comes before the buffers are moved in, so a refusal here leaves the former dots and
    // rectangles in place.
    if (!SetSelectionDotsSize(width, height))
        return false;
    // Fresh dots are their own starting point for rotation; old unrotated dots would bring back
    // the previous selection at the next turn.
    m_unrotatedDots.clear();
    m_selectionDots = CSharedDots(std::move(dots));
    m_underDots = CSharedDots(std::move(underDots));
    m_selectionRect = rect;
    m_liftedRect = lifted;
    m_untouched = untouched ? 1 : 0;
    ResetTracker();
    return true;
}

void CChrDoc::DropFloatingSelection()
{
    // A width of 0 is what HasFloatingSelection tests. The two rectangles keep their last values
    // and mean nothing until a new selection is set.
    m_selectionSize = SIZE{0, 0};
    m_selectionDots.clear();
    m_underDots.clear();
    m_unrotatedDots.clear();
    m_untouched = 0;
    m_tracker.reset();
}
