// CScrDoc: life cycle, the grid, the packed entries and the character link.
#include "ScrDoc.h"

#include "ChrDoc.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Settings.h"
#include "graphics/PathFunctions.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// Holds a screen as a grid of cells, stored row by row in m_cells, and draws it with the tiles of
// a linked character document. CreateGrid must come first, since the link, the clear code and
// saving do nothing without a grid. Cleared cells show m_clearCode, and the packed-entry methods
// turn cells into stored entries and mask bits and back. The link is kept as a path and looked up
// among the open documents when it is needed. When the character or palette file opens, closes or
// is renamed, the screen is drawn again.
IMPLEMENT_DYNCREATE(CScrDoc, CAssocDoc)

BEGIN_MESSAGE_MAP(CScrDoc, CAssocDoc)
    ON_COMMAND(ID_PROP_EDIT_COMMITTED, &CScrDoc::OnPropertiesEdit)
    ON_COMMAND(ID_PROP_REFRESH_ROWS, &CScrDoc::OnPropertiesRefresh)
    ON_COMMAND(ID_SCREEN_SAVE_AS_BMP, &CScrDoc::OnFileSaveAsBmp)
    ON_COMMAND(ID_SCR_RESIZE_EDIT_AREA, &CScrDoc::OnResizeEditArea)
    ON_UPDATE_COMMAND_UI(ID_SCR_RESIZE_EDIT_AREA, &CScrDoc::OnUpdateResizeEditArea)
    ON_UPDATE_COMMAND_UI(ID_SCREEN_SAVE_AS_BMP, &CScrDoc::OnUpdateFileSaveAsBmp)
    ON_COMMAND(ID_EDIT_UNDO, &CScrDoc::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CScrDoc::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CScrDoc::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CScrDoc::OnUpdateEditRedo)
    ON_COMMAND_RANGE(CmdFlipVertical, CmdFlipHorizontal, &CScrDoc::OnFlip)
    ON_UPDATE_COMMAND_UI_RANGE(CmdFlipVertical, CmdFlipHorizontal, &CScrDoc::OnUpdateFlip)
    ON_COMMAND_RANGE(CmdPaletteFirst, CmdPaletteLast, &CScrDoc::OnPalette)
    ON_UPDATE_COMMAND_UI_RANGE(CmdPaletteFirst, CmdPaletteLast, &CScrDoc::OnUpdatePalette)
    ON_COMMAND(CmdDelete, &CScrDoc::OnDeleteSelection)
    ON_UPDATE_COMMAND_UI(CmdDelete, &CScrDoc::OnUpdateSelectionCommand)
    ON_COMMAND(ID_EDIT_COPY, &CScrDoc::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CScrDoc::OnUpdateSelectionCommand)
    ON_COMMAND(ID_EDIT_CUT, &CScrDoc::OnCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CScrDoc::OnUpdateSelectionCommand)
    ON_COMMAND(CmdSnapToGrid, &CScrDoc::OnSnapToGrid)
    ON_UPDATE_COMMAND_UI(CmdSnapToGrid, &CScrDoc::OnUpdateSnapToGrid)
END_MESSAGE_MAP()

const char* const CScrDoc::UntitledBaseName = "Screen";
const char* const CScrDoc::NativeExtension = ".zsc";
const char* const CScrDoc::BackupExtension = "bsc";

namespace {
// The character-count entries of the new-screen size choices: 128, 256, 512, 1024 dots.
int StandardSide(int characters)
{
    // Sides in characters of 8 dots, so 16 stands for 128 dots. A value outside the list, such as
    // 48, gives 64 characters, which is 512 dots.
    static const int kSides[4] = {16, 32, 64, 128};
    for (int side : kSides)
        if (characters == side)
            return side;
    return 64;
}
}  // namespace

CScrDoc::CScrDoc()
{
    // Cells are filled by copying the clear code, so it must carry the cleared mark itself.
    m_clearCode.cleared = 1;
    const int item = CPropInfo::ColorModeItem, group = CPropInfo::ColorModeGroup;
    struct RowSetUp {
        int row;
        UINT label;
        int parent;
    };
    const RowSetUp rows[] = {
        {RowFileInformation, IDS_PROP_FILE_INFORMATION, -1},
        {RowFileName, IDS_PROP_FILE_NAME, RowFileInformation},
        {RowLastUpdate, IDS_PROP_LAST_UPDATE, RowFileInformation},
        {RowProperties, IDS_PROP_PROPERTIES, -1},
        {RowCharacterFile, IDS_PROP_CHARACTER_FILE_NAME, RowProperties},
        {RowScreenSize, IDS_PROP_SCREEN_SIZE, RowProperties},
        {RowAffineMode, IDS_PROP_AFFINE_MODE, RowProperties},
        {RowClearCharacter, IDS_PROP_CLEAR_CHARACTER, RowProperties},
        {RowClearPalette, IDS_PROP_CLEAR_PALETTE, RowProperties},
        {RowClearFlip, IDS_PROP_CLEAR_FLIP, RowProperties},
        {RowLocation, IDS_PROP_CURRENT_LOCATION, -1},
        {RowCoordinatesDots, IDS_PROP_COORDINATES, RowLocation},
        {RowCoordinatesChr, IDS_PROP_COORDINATES_CHR, RowLocation},
        {RowCharacterNumber, IDS_PROP_CHARACTER_NUMBER, RowLocation},
        {RowPaletteNumber, IDS_PROP_PALETTE_NUMBER, RowLocation},
        {RowFlip, IDS_PROP_FLIP, RowLocation},
        {RowGrid, IDS_PROP_GRID, -1},
        {RowGridX, IDS_PROP_GRID_X, RowGrid},
        {RowGridY, IDS_PROP_GRID_Y, RowGrid},
        {RowGridDisplay, IDS_PROP_GRID_DISPLAY, RowGrid},
        {RowCommentHeading, IDS_PROP_COMMENT, -1},
        {RowComment, 0, RowCommentHeading},
    };
    for (const RowSetUp& r : rows)
        m_rows[r.row].SetUp(r.label, r.parent, r.parent < 0 ? group : item);

    // Edit kinds of the tree-list editor: 1 text, 3 choice list, 7 file link.
    const int kEditText = 1, kEditChoice = 3, kEditFileLink = 7;
    auto editable = [this](int row, int kind) {
        m_rows[row].m_editable = 1;
        m_rows[row].m_editKind = kind;
    };
    editable(RowCharacterFile, kEditFileLink);
    editable(RowClearCharacter, kEditText);
    editable(RowClearPalette, kEditChoice);
    editable(RowClearFlip, kEditChoice);
    editable(RowGridX, kEditChoice);
    editable(RowGridY, kEditChoice);
    editable(RowGridDisplay, kEditChoice);
    editable(RowComment, CPropInfo::EditKindComment);
    for (int n = 0; n <= 15; ++n) {
        CString text;
        text.Format("%d", n);
        m_rows[RowClearPalette].m_choices.Add(text);
    }
    // Walks the string ids one by one, so those from IDS_FLIP_NONE to IDS_FLIP_HV must stay
    // consecutive and in the order the list is to show.
    for (UINT id = IDS_FLIP_NONE; id <= IDS_FLIP_HV; ++id) {
        CString text;
        text.LoadString(id);
        m_rows[RowClearFlip].m_choices.Add(text);
    }
    // These lists start at 1, so position 0 stands for a grid of 1 and position 15 for 16.
    for (int n = 1; n <= 16; ++n) {
        CString text;
        text.Format("%d", n);
        m_rows[RowGridX].m_choices.Add(text);
        m_rows[RowGridY].m_choices.Add(text);
    }
    m_rows[RowGridDisplay].m_choices.Add("OFF");
    m_rows[RowGridDisplay].m_choices.Add("ON");
    CreateStatusRecord();
}

CScrDoc::~CScrDoc()
{
    FreeBlocks();
    ClearUndo();
}

// ---------------------------------------------------------------------------------------
// options and application services

CScrNewChoice CScrDoc::GetNewScreenOption() const
{
    CScrNewChoice choice;
    // Without settings the choice keeps its own defaults. The free sizes are passed on as stored;
    // CreateGrid tests the size that is used.
    if (const CSettings* settings = EditorSettings()) {
        choice.width = StandardSide(settings->m_newScrDocOption[0]);
        choice.height = StandardSide(settings->m_newScrDocOption[1]);
        choice.affine = settings->m_newScrDocOption[2] != 0 ? 1 : 0;
        choice.freeSize = settings->m_newScrDocOptionExt[0] != 0;
        choice.freeWidth = settings->m_newScrDocOptionExt[1];
        choice.freeHeight = settings->m_newScrDocOptionExt[2];
    }
    return choice;
}

// Remembers the sizes and the affine setting only; the clear character, the grid and the character
// path are not stored, so the next new screen does not inherit them.
void CScrDoc::StoreNewScreenOption(const CScrNewChoice& choice)
{
    if (CSettings* settings = EditorSettings()) {
        settings->m_newScrDocOption[0] = choice.width;
        settings->m_newScrDocOption[1] = choice.height;
        settings->m_newScrDocOption[2] = choice.affine;
        settings->m_newScrDocOptionExt[0] = choice.freeSize ? 1 : 0;
        settings->m_newScrDocOptionExt[1] = choice.freeWidth;
        settings->m_newScrDocOptionExt[2] = choice.freeHeight;
    }
}

int CScrDoc::GetUndoLevels() const
{
    const CSettings* settings = EditorSettings();
    return settings ? settings->m_undoOption : 100;
}

bool CScrDoc::IsMainFrameCreated() const
{
    const IEditorShell* shell = EditorShell();
    return shell && shell->IsMainFrameCreated();
}

// Finds a document only while it is open; nullptr also covers an empty path, no registry and a
// document of another class.
CChrDoc* CScrDoc::LookUpCharacterDocument(const char* path)
{
    COpenDocumentRegistry* documents = EditorDocuments();
    return documents && path && *path
               ? dynamic_cast<CChrDoc*>(documents->FindDocumentOfKind(kindCharacter, path))
               : nullptr;
}

std::vector<CChrDoc*> CScrDoc::GetOpenCharacterDocuments()
{
    COpenDocumentRegistry* documents = EditorDocuments();
    return DocumentsOfClass<CChrDoc>(documents ? documents->GetTemplateOfKind(kindCharacter) : nullptr);
}

bool CScrDoc::IsCharacterFileAvailable(const char* path)
{
    COpenDocumentRegistry* documents = EditorDocuments();
    if (documents)
        return documents->IsFileAvailable(path, TRUE, documents->GetTemplateOfKind(kindCharacter)) != FALSE;
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void CScrDoc::OpenReferencedCharacterFile(const char* path)
{
    if (IEditorShell* shell = EditorShell())
        shell->OpenReferencedFile(path, GetPathName());
}

CString CScrDoc::ResolveStoredLink(const char* stored, const char* folder)
{
    const CString name(stored ? stored : "");
    // An empty name means no link and must stay empty, so it returns before a folder can be joined
    // to it.
    if (name.IsEmpty())
        return name;
    if (COpenDocumentRegistry* documents = EditorDocuments())
        return documents->ResolveLinkedFilePath(name, TRUE, folder && folder[0] ? folder : nullptr, TRUE);
    CString path = name;
    MakeAbsolutePath(path, folder);
    return path;
}

void CScrDoc::NotifyLinkChanged()
{
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->RebuildRelatedFileSet(GetPathName());
    MarkPropertyViewsDirty(TRUE);
}

CString CScrDoc::MakeNewScreenPath() { return MakeUntitledPath(UntitledBaseName, NativeExtension); }

// ---------------------------------------------------------------------------------------
// life cycle

void CScrDoc::SetModifiedFlag(BOOL bModified)
{
    CAssocDoc::SetModifiedFlag(bModified);
    UpdateAllViews(nullptr, HintModifiedState);
}

void CScrDoc::DeleteContents()
{
    EndSelection();
    FreeBlocks();
    ClearUndo();
    m_cells.clear();
    // With both sides 0 the range tests in GetCell and SetCell reject each position, so the empty
    // vector is not indexed.
    m_width = m_height = 0;
    CAssocDoc::DeleteContents();
}

BOOL CScrDoc::OnNewDocument()
{
    if (!CAssocDoc::OnNewDocument())
        return FALSE;
    // A document made for an import has no view yet: the import, not the user, decides.
    if (IsMainFrameCreated() && GetFirstViewPosition() == nullptr)
        return TRUE;
    CScrNewChoice choice = GetNewScreenOption();
    if (!AskNewScreen(choice))
        return FALSE;
    // Stored before the grid is made, so a size that CreateGrid refuses is remembered too.
    StoreNewScreenOption(choice);
    const int width = choice.freeSize ? choice.freeWidth : choice.width;
    const int height = choice.freeSize ? choice.freeHeight : choice.height;
    // The grid comes before the link and the clear code, because SetLinkedCharacter and
    // SetClearCode return at once without one.
    if (!CreateGrid(width, height, choice.affine)) {
        AfxMessageBox(IDS_SCR_NOT_CREATED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetPathName(MakeNewScreenPath(), FALSE);
    if (!choice.characterPath.IsEmpty()) {
        SetLinkedCharacter(choice.characterPath, true);
        // A character file chosen from disk is opened (and with it its palette), as a
        // screen file's link is when the screen is read: the screen then shows its tiles.
        if (GetLinkedCharacterDoc() == nullptr && !IsCharacterFileAvailable(choice.characterPath))
            OpenReferencedCharacterFile(choice.characterPath);
    }
    m_gridWidth = std::min(std::max(choice.gridWidth, 1), 16);
    m_gridHeight = std::min(std::max(choice.gridHeight, 1), 16);
    m_gridOn = choice.gridOn ? 1 : 0;
    char* end = nullptr;
    const long clearCharacter = std::strtol(choice.clearCharacter, &end, 16);
    // When no digit is read, end stays at the start and the clear code is kept. Base 16 takes the
    // 0x prefix, so "0x01f" gives 31. An equal value is skipped, which saves a redraw of the
    // blocks.
    if (end != choice.clearCharacter.GetString() && clearCharacter >= 0 &&
        static_cast<WORD>(clearCharacter) != m_clearCode.character) {
        CScrCell clear = m_clearCode;
        clear.character = static_cast<WORD>(clearCharacter);
        SetClearCode(clear);
    }
    // SetClearCode may have pushed a step. Dropping the history and pushing one fresh step makes
    // the finished screen the point where undo ends.
    ClearUndo();
    PushUndo(false);
    CAssocDoc::SetModifiedFlag(FALSE);
    NotifyOpened();
    return TRUE;
}

BOOL CScrDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!lpszPathName)
        return FALSE;
    const CString path(lpszPathName);
    // The ending alone picks the reader, whatever its case: MAP.VSC goes to ReadVsc, and a name
    // with another ending to ReadZsc.
    const bool vsc = path.GetLength() >= 4 && path.Right(4).CompareNoCase(".vsc") == 0;
    const int result = vsc ? ReadVsc(path) : ReadZsc(path);
    if (result == 0)
        return FALSE;
    SetNew(FALSE);
    CAssocDoc::SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr, HintSizeChanged);
    return TRUE;
}

BOOL CScrDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!HasGrid() || !lpszPathName || !*lpszPathName)
        return FALSE;
    const CString target(lpszPathName);
    MakeBackup(target, BackupExtension);
    const bool vsc = target.GetLength() >= 4 && target.Right(4).CompareNoCase(".vsc") == 0;
    // A failed write returns before the path, the saved step and the modified flag change, so
    // unsaved changes still count as unsaved.
    if (WriteFile(target, vsc ? 1 : 0) == 0)
        return FALSE;
    const CString oldPath = GetPathName();
    // Compares with case, so saving a.zsc as A.zsc also counts as a new name. The path is set
    // before the rename is announced.
    if (std::strcmp(oldPath, target) != 0) {
        SetPathName(target, TRUE);
        NotifyRenamed(oldPath, target);
    }
    SetNew(FALSE);
    MarkSavedStep();
    SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr, HintRedrawAll);
    return TRUE;
}

void CScrDoc::OnFileOpened(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileOpened(lpszPath);
    // The picture depends on two files, the linked character file and the palette file that the
    // character names, so either one is a reason to rebuild.
    if (lpszPath && HasGrid() &&
        (m_linkedPath.CompareNoCase(lpszPath) == 0 || GetLinkedPaletteName().CompareNoCase(lpszPath) == 0))
        RebuildAll();
}

void CScrDoc::OnFileClosed(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileClosed(lpszPath);
    if (lpszPath && HasGrid() &&
        (m_linkedPath.CompareNoCase(lpszPath) == 0 || GetLinkedPaletteName().CompareNoCase(lpszPath) == 0))
        RebuildAll();
}

void CScrDoc::OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath)
{
    CAssocDoc::OnFileRenamed(lpszOldPath, lpszNewPath);
    const CString oldPath = lpszOldPath ? lpszOldPath : "";
    const CString newPath = lpszNewPath ? lpszNewPath : "";
    // The link follows its file only to a name that is not empty and shorter than MAX_PATH;
    // otherwise the old link stays and the tests below decide about a redraw.
    if (!oldPath.IsEmpty() && m_linkedPath.CompareNoCase(oldPath) == 0 && !newPath.IsEmpty() &&
        newPath.GetLength() < MAX_PATH) {
        // The file names its characters under the new name once saved.
        SetLinkedCharacter(newPath, true);
        MarkChangedOutsideHistory();
        return;
    }
    const CString palette = GetLinkedPaletteName();
    if (!palette.IsEmpty() && palette.CompareNoCase(oldPath) != 0 &&
        m_linkedPath.CompareNoCase(newPath) != 0 && palette.CompareNoCase(newPath) != 0)
        return;
    RebuildAll();
}

// ---------------------------------------------------------------------------------------
// the grid

BOOL CScrDoc::CreateGrid(int width, int height, int affine)
{
    if (!IsScrSizeAllowed(width, height, affine))
        return FALSE;
    CScrCell blank;
    blank.cleared = 1;
    // The new cells are allocated before the old ones are touched, so running out of memory
    // returns FALSE with the present grid intact. The size_t factors keep the product out of int
    // arithmetic.
    try {
        std::vector<CScrCell> cells(static_cast<size_t>(width) * static_cast<size_t>(height), blank);
        EndSelection();
        FreeBlocks();
        m_cells.swap(cells);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_affine = affine ? 1 : 0;
    m_width = width;
    m_height = height;
    MakeBlockArrays();
    return TRUE;
}

bool CScrDoc::ResizeGrid(int width, int height)
{
    if (!HasGrid() || (width == m_width && height == m_height))
        return false;
    // An affine screen stays square: a file of any other shape could not be read again.
    if (!IsScrSizeAllowed(width, height, m_affine))
        return false;
    CScrCell blank = m_clearCode;
    blank.cleared = 1;
    blank.marks = 0;
    std::vector<CScrCell> cells;
    try {
        cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), blank);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A selection is committed before the grid changes its size.
    StampSelection();
    // The old steps are dropped here, and SetClearCode below pushes the first step at the new
    // size.
    ClearUndo();
    const CString link = m_linkedPath;
    // Copies the part both sizes share, with its own row length on each side. From 32 x 32 to 64 x
    // 16, rows 0 to 15 are kept, and cell (5, 2) moves from index 69 to 133.
    for (int y = 0; y < std::min(height, m_height); ++y)
        for (int x = 0; x < std::min(width, m_width); ++x)
            cells[static_cast<size_t>(y) * width + x] = m_cells[static_cast<size_t>(y) * m_width + x];
    FreeBlocks();
    m_cells.swap(cells);
    m_width = width;
    m_height = height;
    MakeBlockArrays();
    SetLinkedCharacter(link, true);
    SetClearCode(m_clearCode);
    // The history starts again at the new size, which no file holds yet.
    MarkChangedOutsideHistory();
    UpdateAllViews(nullptr, HintSizeChanged);
    return true;
}

// The pointer leads into m_cells, so it must not be kept across CreateGrid, ResizeGrid or
// DeleteContents.
const CScrCell* CScrDoc::GetCell(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    return &m_cells[static_cast<size_t>(y) * m_width + x];
}

// Changes the cell and its image but pushes no undo step itself; that is left to the caller.
bool CScrDoc::SetCell(int x, int y, const CScrCell& cell)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    CScrCell& target = m_cells[static_cast<size_t>(y) * m_width + x];
    target = cell;
    target.spare = 0;
    // The marks come from m_markBits, whatever the caller's cell holds, and m_markSummary gathers
    // them.
    target.marks = m_markBits;
    m_markSummary |= m_markBits;
    PutCellImage(x, y);
    return true;
}

void CScrDoc::SetClearCode(const CScrCell& cell)
{
    if (!HasGrid())
        return;
    m_clearCode = cell;
    // The copies below take this mark along, so cleared cells stay cleared and a later clear code
    // reaches them too.
    m_clearCode.cleared = 1;
    m_clearCode.marks = 0;
    m_clearCode.spare = 0;
    for (CScrCell& c : m_cells)
        if (c.cleared) {
            c = m_clearCode;
        }
    DropBlockImages(false);
    RenderBlocks(false);
    UpdateAllViews(nullptr, HintRedrawAll);
    PushUndo(false);
}

bool CScrDoc::UsesEightBitEntries() const
{
    if (!m_affine)
        return false;
    CChrDoc* chr = const_cast<CScrDoc*>(this)->GetLinkedCharacterDoc();
    // The open character document decides; without one m_colorMode does, where 2 counts as mode 8.
    // An affine screen in mode 8 uses two-byte entries, in another mode one-byte entries.
    const int mode = chr ? chr->GetColorMode() : (m_colorMode == 2 ? 8 : 0);
    return mode != 8;
}

// Writes the entry of one cell and returns its length in bytes, 0 for a position outside the grid.
// Mask bits are only added, so the caller must start each mask byte at 0.
int CScrDoc::GetPackedCell(int x, int y, BYTE* entry, BYTE& maskByte, int eightBit) const
{
    const CScrCell* cell = GetCell(x, y);
    if (!cell || !entry)
        return 0;
    const size_t i = static_cast<size_t>(y) * m_width + x;
    const CScrCell& shown = cell->cleared ? m_clearCode : *cell;
    // One mask byte covers eight cells in grid order: at width 32, cell (3, 1) has index 35 and
    // sets bit 3, value 0x08.
    if (cell->cleared)
        maskByte |= static_cast<BYTE>(1u << (i % 8));
    // A negative eightBit leaves the choice to the affine setting; 0 or more is the caller's own
    // choice.
    const bool eight = eightBit < 0 ? m_affine != 0 : eightBit != 0;
    if (eight) {
        entry[0] = static_cast<BYTE>(shown.character);
        return 1;
    }
    const WORD packed = shown.ToEntry16();
    entry[0] = static_cast<BYTE>(packed);
    entry[1] = static_cast<BYTE>(packed >> 8);
    return 2;
}

void CScrDoc::SetCellFromPacked(int x, int y, WORD entry, BYTE maskByte)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const size_t i = static_cast<size_t>(y) * m_width + x;
    CScrCell& cell = m_cells[i];
    // The mask wins over the entry, so m_clearCode must already hold the value wanted for cleared
    // cells.
    if (maskByte & (1u << (i % 8))) {
        cell = m_clearCode;
        cell.cleared = 1;
        return;
    }
    if (m_affine) {
        cell.character = static_cast<BYTE>(entry);
    } else {
        // Ten bits hold the character and the top four the palette: 0x3021 gives character 0x021
        // and palette 3.
        cell.character = static_cast<WORD>(entry & 0x3FF);
        cell.palette = static_cast<BYTE>(entry >> 12);
        if (entry & 0x400)
            cell.hFlip = 1;
        if (entry & 0x800)
            cell.vFlip = 1;
    }
    cell.cleared = 0;
}

// ---------------------------------------------------------------------------------------
// link

void CScrDoc::SetLinkedCharacter(const char* path, bool notify)
{
    if (!HasGrid())
        return;
    CString link(path ? path : "");
    if (link.GetLength() > kScrMaxLinkLength)
        link = link.Left(kScrMaxLinkLength);
    m_linkedPath = link;
    // The old document is let go first. When the new file is not open the link keeps only its
    // path, and GetLinkedCharacterDoc looks again later.
    ClearLink();
    FindLinkedDocument();
    if (!notify)
        return;
    DropBlockImages(true);
    RenderBlocks(false);
    UpdateAllViews(nullptr, HintRedrawAll);
    NotifyLinkChanged();
}

CAssocDoc* CScrDoc::FindLinkedDocument()
{
    CChrDoc* doc = m_linkedPath.IsEmpty() ? nullptr : LookUpCharacterDocument(m_linkedPath);
    SetLinkedDocument(doc);
    return doc;
}

CChrDoc* CScrDoc::GetLinkedCharacterDoc()
{
    if (m_linkedPath.IsEmpty())
        return nullptr;
    // A missing document is looked up again at each call, so a character file opened later is
    // found without setting the link anew.
    if (!CAssocDoc::GetLinkedDocument())
        FindLinkedDocument();
    return dynamic_cast<CChrDoc*>(CAssocDoc::GetLinkedDocument());
}

// Needs more than a link: the character document must be open and have its palette linked as well.
bool CScrDoc::HasLinkedCharacter()
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    return chr && chr->HasLinkedPalette();
}

CString CScrDoc::GetLinkedPaletteName()
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    return chr && chr->GetImage() ? CString(chr->GetImage()->GetPathSlot(0)) : CString();
}

// The lookup may store the document it finds, which is why the const is cast away.
CString CScrDoc::GetLinkedPalettePath() const { return const_cast<CScrDoc*>(this)->GetLinkedPaletteName(); }
