// CObjDoc: cells, mapping, the character-file link and the character units.
#include "ObjDoc.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Settings.h"
#include "character/ChrDoc.h"
#include "framework/AppHelpers.h"
#include "graphics/ChrImage.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"

#include <new>
#include <utility>

// Keeps the cells of a cell document in a fixed array of MaxCells slots, where the slots below
// m_itemCount are the ones in use. Inserting, removing and moving cells shift the owning pointers,
// and the animations are told of the same index change so both stay in step. Mapping mode,
// boundary and compression are shared state that decides how many character units the cells need
// and how many are allowed. The linked character file is held as a path, and its open document is
// looked up from that path when needed. Changes reach the views as numbered hints, partly through
// NotifyViews, which can be switched off.
IMPLEMENT_DYNCREATE(CObjDoc, CCellDocBase)

BEGIN_MESSAGE_MAP(CObjDoc, CCellDocBase)
    ON_COMMAND(ID_PROP_EDIT_COMMITTED, &CObjDoc::OnPropertiesEdit)
    ON_COMMAND(ID_PROP_REFRESH_ROWS, &CObjDoc::OnPropertiesRefresh)
    ON_COMMAND(ID_PROP_EDIT_BEGINS, &CObjDoc::OnPropertiesEditBegins)
    ON_COMMAND(ID_EDIT_UNDO, &CObjDoc::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CObjDoc::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CObjDoc::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CObjDoc::OnUpdateEditRedo)
    ON_COMMAND(ID_CELL_NUMBER_AND_SAVE, &CObjDoc::OnNumberAndSaveCell)
    ON_COMMAND(ID_CELL_NEW_1D_CHARACTER, &CObjDoc::OnCreateOneDimensionalCharacter)
    ON_UPDATE_COMMAND_UI(ID_CELL_NEW_1D_CHARACTER, &CObjDoc::OnUpdateCreateOneDimensionalCharacter)
END_MESSAGE_MAP()

const char* const CObjDoc::UntitledBaseName = "Cell";
const char* const CObjDoc::NativeExtension = ".zce";
// Has no leading dot, unlike NativeExtension, which MakeNewCellPath appends directly to the name
// and number.
const char* const CObjDoc::BackupExtension = "bce";

namespace {
// Boundary unit (in character units) of a 2-bit code; also the tile count of a size code.
const int kUnits[4] = {1, 2, 4, 8};

// A hint object carrying the old and new index of a cell whose window mark moved.
class CCellMoveHint : public CObject
{
public:
    int m_old = 0;
    int m_new = 0;
};
}  // namespace

// Both arrays get their full size here and are indexed without growing, so an index below MaxCells
// is a valid slot even when it holds no cell.
CObjDoc::CObjDoc() : m_cells(MaxCells), m_windowMarks(MaxCells, 0)
{
    CreatePropertyRows();
    CreateStatusRecord();
}

CObjDoc::~CObjDoc()
{
    FreeStatusRecord();
    FreeAllSnapshots();
    for (auto& cell : m_cells)
        cell.reset();
}

// ---------------------------------------------------------------------------------------
// options

int CObjDoc::GetUndoLevels() const
{
    const CSettings* settings = EditorSettings();
    // Without the application's settings the limit falls back to 100 levels.
    return settings ? settings->m_undoOption : 100;
}

void CObjDoc::GetNewCellOption(int option[3]) const
{
    // Defaults when there are no settings: option 0 selects 2D mapping, option 1 is boundary code
    // 0 and option 2 turns compression on.
    option[0] = 0;
    option[1] = 0;
    option[2] = 1;
    if (const CSettings* settings = EditorSettings())
        for (int i = 0; i < 3; ++i)
            option[i] = settings->m_newCellDocOption[i];
}

void CObjDoc::StoreNewCellOption(const int option[3])
{
    if (CSettings* settings = EditorSettings())
        for (int i = 0; i < 3; ++i)
            settings->m_newCellDocOption[i] = option[i];
}

bool CObjDoc::WritesCharacterBlock() const
{
    // 1D mapping or the force flag decides at once; the export setting matters only for a 2D
    // document, and missing settings then mean no.
    if (!m_2d || m_forceCharOutput)
        return true;
    const CSettings* settings = EditorSettings();
    return settings && settings->m_objOption[CSettings::ObjOneDimensionalExport] != 0;
}

CString CObjDoc::MakeNewCellPath()
{
    if (COpenDocumentRegistry* documents = EditorDocuments())
        return documents->MakeUntitledPathName(UntitledBaseName, NativeExtension, FALSE);
    // Without the editor's application: "Cell<n>.zce" in the current folder, the lowest n
    // no open document uses.
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    CString base(folder);
    // The current folder of a drive root already ends in a backslash, so one is added only where
    // it is missing.
    if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\')
        base += '\\';
    for (int n = 1;; ++n) {
        CString path;
        path.Format("%s%s%d%s", base.GetString(), UntitledBaseName, n, NativeExtension);
        CDocument* open = FindOpenDocument(path);
        // A path held by this same document counts as free, otherwise the document would block its
        // own name and move on to the next number.
        if (!open || open == this)
            return path;
    }
}

// ---------------------------------------------------------------------------------------
// life cycle

void CObjDoc::SetModifiedFlag(BOOL bModified) { SetModifiedAndNotify(bModified, TRUE); }

void CObjDoc::SetModifiedAndNotify(BOOL modified, BOOL continuous)
{
    // Calls the base class by name: this class's SetModifiedFlag leads back here, so using it
    // would recurse without end.
    CAssocDoc::SetModifiedFlag(modified);
    UpdateAllViews(nullptr, continuous ? HintContinuousEdit : HintModifiedState);
}

void CObjDoc::DeleteContents()
{
    FreeAllSnapshots();
    // Clears all MaxCells slots, not only those in use, because CreateCell refuses a slot that
    // still holds a cell.
    for (auto& cell : m_cells)
        cell.reset();
    for (int& mark : m_windowMarks)
        mark = 0;
    m_itemCount = 0;
    FreeAnimations();
    CCellDocBase::DeleteContents();
}

BOOL CObjDoc::OnNewDocument()
{
    if (!CCellDocBase::OnNewDocument())
        return FALSE;
    // A document made for an import has no view yet: the imported file, not the new-cell
    // dialog, decides what it holds, and a damaged file gives its error without a question.
    if (IsMadeForImport())
        return TRUE;
    // The remembered choice (mapping 1 = 1D, boundary, compression) as the dialog returns it.
    int option[3];
    GetNewCellOption(option);
    CString characterPath;
    // Cancelling leaves before a path, a cell or an animation has been made, and the remembered
    // option stays as it was.
    if (!AskNewCell(option, characterPath))
        return FALSE;
    SetPathName(MakeNewCellPath(), FALSE);
    // The first cell must exist before the link and the mapping are set, since both calls pass
    // their value on to the cells present at that moment.
    AddCell();
    AddAnimation(0, 0);
    StoreNewCellOption(option);
    if (!characterPath.IsEmpty())
        SetLinkedCharFile(characterPath);
    // Runs after the link is set because SetLinkedCharFile can switch the mapping itself; the
    // chosen option has the last word. A nonzero option means 1D, the reverse of the argument
    // SetMappingMode takes.
    if (option[0]) {
        SetMappingMode(0);
        // The mask keeps the code within 0 to 3, the range of kUnits. 2D mapping uses code 0, a
        // unit of 1.
        m_boundary = option[1] & 3;
    } else {
        SetMappingMode(1);
        m_boundary = 0;
    }
    m_compress = option[2] ? 1 : 0;
    CAssocDoc::SetModifiedFlag(FALSE);
    PushUndoState(0, 1);
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->NotifyDocumentOpened(GetPathName());
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// cells

CObjSet* CObjDoc::GetCell(int index) const
{
    // Tests against the number of cells in use, not MaxCells, so callers can treat nullptr as the
    // answer for an index out of range.
    return index >= 0 && index < m_itemCount ? m_cells[static_cast<size_t>(index)].get() : nullptr;
}

int CObjDoc::CreateCell(int index)
{
    // Fills an empty slot only and leaves m_itemCount alone; AddCell and InsertCell raise the
    // count once this has succeeded. An occupied slot is refused, so a cell cannot be overwritten
    // by accident.
    if (index < 0 || index >= MaxCells || m_cells[static_cast<size_t>(index)])
        return 0;
    try {
        m_cells[static_cast<size_t>(index)] = std::make_unique<CObjSet>(m_linkedPath, m_2d);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int CObjDoc::AddCell()
{
    // Returns the index of the new cell, or -1 when the array is full or the cell could not be
    // made. Appending shifts no other cell, so the animations are not told.
    if (m_itemCount >= MaxCells || !CreateCell(m_itemCount))
        return -1;
    return m_itemCount++;
}

int CObjDoc::InsertCell(int index)
{
    if (m_itemCount >= MaxCells || index < 0 || index > m_itemCount)
        return 0;
    // Runs from the top down so that each cell moves into a slot already vacated. With 3 cells and
    // index 1, cell 2 goes to slot 3 and cell 1 to slot 2, leaving slot 1 empty for CreateCell. An
    // index equal to the count appends.
    for (int i = m_itemCount; i > index; --i)
        m_cells[static_cast<size_t>(i)] = std::move(m_cells[static_cast<size_t>(i - 1)]);
    if (!CreateCell(index)) {
        // Undoes the shift when no cell could be made, this time from the bottom up. The count has
        // not been raised and the animations have not been told, so nothing else needs restoring.
        for (int i = index; i < m_itemCount; ++i)
            m_cells[static_cast<size_t>(i)] = std::move(m_cells[static_cast<size_t>(i + 1)]);
        return 0;
    }
    ++m_itemCount;
    OnCellInserted(index);
    return 1;
}

int CObjDoc::RemoveCell(int index)
{
    if (index < 0 || index >= m_itemCount)
        return m_itemCount;
    // Unlike DeleteCell, this tells the animations while the cell is still in place, and it may
    // leave the document with no cells.
    OnCellRemoved(index);
    m_cells[static_cast<size_t>(index)].reset();
    for (int i = index; i < m_itemCount - 1; ++i)
        m_cells[static_cast<size_t>(i)] = std::move(m_cells[static_cast<size_t>(i + 1)]);
    --m_itemCount;
    return m_itemCount;
}

int CObjDoc::DeleteCell(int index)
{
    if (index < 0 || index >= m_itemCount)
        return m_itemCount;
    m_cells[static_cast<size_t>(index)].reset();
    // Closes the gap from the bottom up. The move out of the last slot leaves it empty, which a
    // later AddCell relies on.
    for (int i = index; i < m_itemCount - 1; ++i)
        m_cells[static_cast<size_t>(i)] = std::move(m_cells[static_cast<size_t>(i + 1)]);
    --m_itemCount;
    OnCellRemoved(index);
    // Refills an emptied document with a fresh cell, after the animations have heard of the
    // removal. The returned count is read after this step.
    if (m_itemCount == 0)
        AddCell();
    return m_itemCount;
}

void CObjDoc::OnCellInserted(int index)
{
    for (int a = 0; a < m_animationCount; ++a)
        if (CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            animation->OnCellInserted(index);
}

void CObjDoc::OnCellRemoved(int index)
{
    for (int a = 0; a < m_animationCount; ++a)
        if (CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            animation->OnCellRemoved(index);
}

void CObjDoc::MoveCell(int from, int to)
{
    // The target is a gap between cells as they stand before the move, so it may equal the count.
    // The gaps directly before and after the cell would leave it where it is, hence the early
    // return.
    if (from < 0 || from >= m_itemCount || to < 0 || to > m_itemCount || to == from || to == from + 1)
        return;
    std::unique_ptr<CObjSet> moved = std::move(m_cells[static_cast<size_t>(from)]);
    // Taking the cell out lowers later positions by one. Moving cell 1 to gap 4 lands it at 3:
    // cells 2 and 3 slide down to 1 and 2 first. Moving cell 3 to gap 1 lands it at 1, and cells 1
    // and 2 slide up.
    const int landing = from < to ? to - 1 : to;
    if (from < to)
        for (int i = from; i < landing; ++i)
            m_cells[static_cast<size_t>(i)] = std::move(m_cells[static_cast<size_t>(i + 1)]);
    else
        for (int i = from; i > landing; --i)
            m_cells[static_cast<size_t>(i)] = std::move(m_cells[static_cast<size_t>(i - 1)]);
    m_cells[static_cast<size_t>(landing)] = std::move(moved);
    for (int a = 0; a < m_animationCount; ++a)
        if (CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            animation->OnCellMoved(from, to);
}

int CObjDoc::MoveCellWithWindowMarks(int from, int to)
{
    if (from < 0 || from >= m_itemCount || to < 0 || to > m_itemCount)
        return 0;
    // A move that changes nothing still counts as success; 0 is kept for indexes out of range.
    if (to == from || to == from + 1)
        return 1;
    // A copy is needed because the loop below overwrites m_windowMarks while it still reads the
    // old marks.
    std::vector<int> marks(m_windowMarks.begin(), m_windowMarks.begin() + m_itemCount);
    // Old index of the cell at each new position.
    std::vector<int> order(static_cast<size_t>(m_itemCount));
    for (int i = 0; i < m_itemCount; ++i)
        order[static_cast<size_t>(i)] = i;
    const int landing = from < to ? to - 1 : to;
    order.erase(order.begin() + from);
    // Repeats MoveCell's rule on plain indexes. With 4 cells, moving cell 0 to gap 3 gives the
    // order 1, 2, 0, 3, so position 2 now holds old cell 0.
    order.insert(order.begin() + landing, from);
    MoveCell(from, to);
    for (int i = 0; i < m_itemCount; ++i) {
        const int old = order[static_cast<size_t>(i)];
        m_windowMarks[static_cast<size_t>(i)] = marks[static_cast<size_t>(old)];
        if (old != i && marks[static_cast<size_t>(old)]) {
            // The hint lives on the stack and is valid only during this update, so a view must
            // copy the two indexes rather than keep the pointer. Only marked cells whose index
            // changed are announced.
            CCellMoveHint hint;
            hint.m_old = old;
            hint.m_new = i;
            UpdateAllViews(nullptr, 9, &hint);
        }
    }
    return 1;
}

int CObjDoc::GetWindowMark(int index) const
{
    return index >= 0 && index < MaxCells ? m_windowMarks[static_cast<size_t>(index)] : 0;
}

void CObjDoc::SetWindowMark(int index, int mark)
{
    if (index >= 0 && index < MaxCells)
        m_windowMarks[static_cast<size_t>(index)] = mark;
}

int CObjDoc::GetAnimationNames(CStringArray& names)
{
    names.RemoveAll();
    for (int a = 0; a < m_animationCount; ++a)
        if (const CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            names.Add(animation->GetLabel());
    return m_animationCount;
}

int CObjDoc::ObjAtPoint(int index, int x, int y)
{
    CObjSet* cell = GetCell(index);
    return cell ? cell->HitTest(x, y) : -1;
}

BOOL CObjDoc::GetObjStatus(BOOL characterOnly, int index, int obj, int x, int y, CObjStatusRecord& record)
{
    record = CObjStatusRecord();
    CObjSet* cell = GetCell(index);
    if (cell == nullptr)
        return FALSE;
    record.m_kind = characterOnly ? 1 : 0;
    if (!characterOnly) {
        record.m_x = x;
        record.m_y = y;
    }
    // A cell without an OBJ at this index still returns TRUE: the record then carries the kind
    // and, unless only the character is wanted, the position.
    if (obj < 0 || obj >= cell->GetObjCount())
        return TRUE;
    const ObjRecord r = cell->GetObj(obj);
    record.m_character = r.name;
    record.m_palette = r.palette;
    if (characterOnly)
        return TRUE;
    // Horizontal flip is worth 2 and vertical flip 1, so an OBJ flipped both ways gives 3.
    record.m_flip = (r.hflip ? 2 : 0) + (r.vflip ? 1 : 0);
    for (int i = 0; i < 12; ++i)
        if (SizeCodeList[i] == r.sizeCode)
            record.m_size = i;
    return TRUE;
}

void CObjDoc::ClearObjSelection(int index)
{
    if (CObjSet* cell = GetCell(index))
        cell->DeselectAll();
}

int CObjDoc::SelectObjsInRect(int index, RECT rect, bool add)
{
    CObjSet* cell = GetCell(index);
    if (!cell)
        return 0;
    const int before = cell->GetSelectedCount();
    const int after = cell->SelectInRect(rect, add);
    if (after != before)
        PushSelectionState();
    return after;
}

int CObjDoc::SelectObjAt(int index, int x, int y, bool add, bool record)
{
    CObjSet* cell = GetCell(index);
    if (!cell)
        return 0;
    const int before = cell->GetSelectedCount();
    const int after = cell->SelectAtPoint(x, y, add);
    // With record false the selection changes without a selection state being pushed, which lets a
    // caller make it part of a larger step.
    if (record && cell->GetSelectedCount() != before)
        PushSelectionState();
    return after;
}

void CObjDoc::SetItemColorLabel(int index, int value)
{
    if (CObjSet* cell = GetCell(index))
        cell->SetColour(value, cell->GetColour());
}

int CObjDoc::GetItemColorLabel(int index)
{
    const CObjSet* cell = GetCell(index);
    return cell ? cell->GetColourIndex() : 0;
}

void CObjDoc::SetItemComment(int index, const char* text)
{
    if (CObjSet* cell = GetCell(index))
        cell->SetComment(text);
}

const char* CObjDoc::GetItemComment(int index)
{
    const CObjSet* cell = GetCell(index);
    return cell ? cell->GetComment().GetString() : nullptr;
}

// ---------------------------------------------------------------------------------------
// animations

void CObjDoc::MoveAnimation(int from, int to)
{
    const std::vector<DWORD> notice = MoveAnimationEntries(from, to);
    // A valid move is announced even when its notice list is empty; an invalid move or one that
    // changes nothing sends nothing unless entries were returned.
    if (!notice.empty() || (from >= 0 && from < m_animationCount && to >= 0 && to <= m_animationCount &&
                            to != from && to != from + 1))
        SendRemapNotice(notice);
}

void CObjDoc::SetAnimationName(int index, const char* name, int announce)
{
    if (GetAnimation(index) == nullptr || !RenameAnimationAndTell(index, name, announce != 0))
        return;
    SetModifiedAndNotify(TRUE, FALSE);
}

void CObjDoc::NotifyViews(int hint, CObject* object)
{
    if (!m_notificationsEnabled)
        return;
    // The animation windows are told first, and only of these four hints; the document's own views
    // get each hint. Code that calls UpdateAllViews directly is not held back by
    // m_notificationsEnabled.
    if (hint == HintContentsChanged || hint == HintLinkedCharacter || hint == HintAnimationAdded ||
        hint == HintAnimationListChanged)
        NotifyAnimationWindows(hint, object);
    UpdateAllViews(nullptr, hint, object);
}

// ---------------------------------------------------------------------------------------
// mapping and character units

void CObjDoc::SetMappingMode(int is2D)
{
    // Stores the mode as exactly 0 or 1 and copies it into the existing cells; cells made later
    // receive it in CreateCell, so document and cells agree.
    m_2d = is2D ? 1 : 0;
    for (int i = 0; i < m_itemCount; ++i)
        if (CObjSet* cell = m_cells[static_cast<size_t>(i)].get())
            cell->SetSetFlag(m_2d);
}

int CObjDoc::GetCharUnitCount(int widthCode, int heightCode, int mode, int boundary)
{
    const int unit = kUnits[boundary & 3];
    const int n = kUnits[widthCode & 3] * kUnits[heightCode & 3] * (mode == 7 ? 1 : 2);
    // Rounds up to a whole boundary unit. Width code 1 and height code 0 in mode 7 need 2 units,
    // which become 4 at boundary code 2. Modes other than 7 need twice as many units per tile.
    return (n + unit - 1) / unit * unit;
}

int CObjDoc::GetCharLimit(int* limit, int* mode)
{
    CChrDoc* chr = GetLinkedCharacterDocument();
    const int colourMode = chr && chr->GetImage() ? chr->GetColorMode() : -1;
    // Starts from 512 units in colour mode 8 and 1024 otherwise, including when no character image
    // is linked. In 1D mapping the boundary multiplies this: code 3 gives 4096 or 8192.
    int value = colourMode == 8 ? 512 : 1024;
    if (!m_2d)
        value *= kUnits[m_boundary & 3];
    if (limit)
        *limit = value;
    if (mode)
        *mode = colourMode;
    return value;
}

int CObjDoc::ComputeCharUnitTotals(int index, int* total, int* cellUnits)
{
    if (m_itemCount <= 0)
        return 0;
    const int unit = kUnits[m_boundary & 3];
    // Takes the end of the last table entry as the size of the whole table, so the entries must be
    // in rising order of their given number. With boundary code 1, a last entry given 5 and of
    // size code 0x11 in mode 7 ends at 5 * 2 + 4 = 14 units.
    auto units = [&](const std::vector<CObjSet::SharedName>& table) {
        if (table.empty())
            return 0;
        const CObjSet::SharedName& last = table.back();
        const int size = last.record.sizeCode;
        return static_cast<int>(last.given) * unit +
               GetCharUnitCount(size & 3, (size >> 4) & 3, last.record.mode, m_boundary);
    };
    int sum = -1;
    if (!m_2d) {
        std::vector<CObjSet::SharedName> table;
        sum = 0;
        for (int i = 0; i < m_itemCount; ++i) {
            CObjSet* cell = m_cells[static_cast<size_t>(i)].get();
            if (!cell)
                continue;
            // Without compression each cell starts with an empty table and its units are added up.
            // With compression one table runs through the cells, so shared characters count once
            // and the sum is taken after the loop. In 2D mapping the total stays -1.
            if (!m_compress)
                table.clear();
            cell->GetExpandedRecords(true, &table, m_boundary);
            if (!m_compress)
                sum += units(table);
        }
        if (m_compress)
            sum = units(table);
    }
    if (total)
        *total = sum;
    if (cellUnits) {
        int own = 0;
        if (CObjSet* cell = GetCell(index)) {
            if (cell->GetObjCount() > 0) {
                // Uses a table of its own, so the cell's count does not depend on characters
                // shared with other cells, even under compression.
                std::vector<CObjSet::SharedName> table;
                cell->GetExpandedRecords(true, &table, m_boundary);
                own = units(table);
            }
        }
        *cellUnits = own;
    }
    return 1;
}

int CObjDoc::GetCharacterBytes()
{
    CChrDoc* chr = GetLinkedCharacterDocument();
    if (!chr || !chr->GetImage() || m_itemCount <= 0)
        return 0;
    // 2D mapping counts the whole character image, at 32 bytes per character in mode 7 and 64
    // otherwise. 1D mapping counts only what the cells use: 14 units make 448 bytes.
    if (m_2d) {
        const int perCharacter = chr->GetColorMode() == 7 ? 32 : 64;
        return perCharacter * chr->GetWidthInCharacters() * chr->GetHeightInCharacters();
    }
    int total = 0;
    ComputeCharUnitTotals(0, &total, nullptr);
    return total * 32;
}

int CObjDoc::SizeCodeFromShapeSize(int shape, int size)
{
    // The low digit is the width code and the high digit the height code, as ComputeCharUnitTotals
    // unpacks them. Shape 1 with size 2 gives 0x12, which is 4 tiles wide and 2 high.
    static const int kCodes[3][4] = {
        {0x00, 0x11, 0x22, 0x33}, {0x01, 0x02, 0x12, 0x23}, {0x10, 0x20, 0x21, 0x32}};
    if (shape < 0 || shape > 2)
        return 0x00;
    return kCodes[shape][size & 3];
}

// ---------------------------------------------------------------------------------------
// link

void CObjDoc::ClearLink()
{
    CAssocDoc::ClearLink();
    // Drops the old pointer but keeps the path, then looks the path up again among the open
    // documents. The link therefore comes back at once if that file is open.
    COpenDocumentRegistry* documents = EditorDocuments();
    if (documents && !m_linkedPath.IsEmpty())
        SetLinkedDocument(
            dynamic_cast<CAssocDoc*>(documents->FindDocumentOfKind(kindCharacter, m_linkedPath)));
}

CAssocDoc* CObjDoc::GetLinkedDocument()
{
    if (m_linkedPath.IsEmpty())
        return nullptr;
    // Repeats the lookup while no document is attached, so a character file opened later is found
    // on the next request. The base version is called by name because this override would call
    // itself.
    if (!CAssocDoc::GetLinkedDocument())
        ClearLink();
    return CAssocDoc::GetLinkedDocument();
}

CChrDoc* CObjDoc::GetLinkedCharacterDocument() { return dynamic_cast<CChrDoc*>(GetLinkedDocument()); }

CAssocDoc* CObjDoc::GetOpenLinkedDocument() { return GetLinkedDocument(); }

int CObjDoc::IsLinkReady()
{
    CChrDoc* chr = GetLinkedCharacterDocument();
    // An open character document is not enough; it must also have its own palette linked.
    return chr && chr->HasLinkedPalette() ? 1 : 0;
}

void CObjDoc::SetLinkedCharFile(const char* path)
{
    // The path has to be stored before ClearLink, which searches for the document by m_linkedPath.
    StoreLinkedPath(path);
    ClearLink();
    for (int i = 0; i < m_itemCount; ++i)
        if (CObjSet* cell = m_cells[static_cast<size_t>(i)].get())
            cell->SetCharacterPath(m_linkedPath);
    SendRemapNotice({});
    // While loading, the mapping is left alone and the views are not told. Otherwise a free-size
    // character document forces 1D mapping.
    if (!m_loading) {
        CChrDoc* chr = GetLinkedCharacterDocument();
        if (chr && chr->IsFreeSize())
            SetMappingMode(0);
        NotifyViews(HintLinkedCharacter, nullptr);
    }
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->RebuildRelatedFileSet(GetPathName());
    MarkPropertyViewsDirty(TRUE);
}

void CObjDoc::RefreshCellImages()
{
    for (int i = 0; i < m_itemCount; ++i)
        if (CObjSet* cell = m_cells[static_cast<size_t>(i)].get())
            cell->OnModified();
    NotifyViews(HintLinkedCharacter, nullptr);
}

void CObjDoc::RenumberCharacters(const int* oldNames, const int* newNames, int count)
{
    bool renamed = false;
    for (int i = 0; i < m_itemCount; ++i)
        if (CObjSet* cell = m_cells[static_cast<size_t>(i)].get())
            renamed = cell->RenumberCharacters(oldNames, newNames, count) || renamed;
    // Characters moved that no OBJ names change nothing the cell file holds: no undo step,
    // which would mark the file modified.
    if (!renamed)
        return;
    m_changeFlags = 0x80;
    PushUndoState(0, 0);
}

void CObjDoc::ApplyCharacterRenumbering(const DWORD* pairs, int count)
{
    std::vector<int> oldNames;
    std::vector<int> newNames;
    for (int i = 0; pairs && i < count; ++i) {
        // Each pair holds the new index in the high word and the old one in the low word, so
        // 0x00050003 turns character 3 into 5. Deleted characters are left out, and OBJs that name
        // them keep their number.
        const int newIndex = static_cast<int>(pairs[i] >> 16);
        if (newIndex == DeletedIndex)
            continue;
        oldNames.push_back(static_cast<int>(pairs[i] & 0xFFFF));
        newNames.push_back(newIndex);
    }
    if (!oldNames.empty())
        RenumberCharacters(oldNames.data(), newNames.data(), static_cast<int>(oldNames.size()));
    // The views are refreshed even when no OBJ was renamed, since the characters they draw may
    // have moved.
    UpdateAllViews(nullptr, HintContentsChanged);
}
