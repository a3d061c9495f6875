// CMultiCellDoc: the multi-cell table, the forwarders to one multi-cell, the cell-file link
// with its remap notices, the clipboard and the hit tests against the linked cell file.
#include "MultiCellDoc.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Settings.h"
#include "cell/ObjDoc.h"
#include "graphics/CadDataSource.h"
#include "graphics/ObjSet.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

// Keeps up to 4096 multi-cells in owning slots, the first m_itemCount of them in use, and carries
// out edits, hit tests and clipboard copies on them by index. Structural edits change the table
// first and then tell every animation, because frames refer to multi-cells by index. The path in
// m_linkedPath is looked up among the open documents and the result cached as the link; placement
// rectangles are worked out through that cell document. File open, close, rename and remap notices
// refresh the link and send the views a hint.
IMPLEMENT_DYNCREATE(CMultiCellDoc, CCellDocBase)

BEGIN_MESSAGE_MAP(CMultiCellDoc, CCellDocBase)
    ON_COMMAND(ID_PROP_EDIT_COMMITTED, &CMultiCellDoc::OnPropertiesEdit)
    ON_COMMAND(ID_PROP_REFRESH_ROWS, &CMultiCellDoc::OnPropertiesRefresh)
    ON_COMMAND(ID_EDIT_UNDO, &CMultiCellDoc::OnEditUndo)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CMultiCellDoc::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CMultiCellDoc::OnUpdateJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CMultiCellDoc::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CMultiCellDoc::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CMultiCellDoc::OnUpdateEditRedo)
END_MESSAGE_MAP()

const char* const CMultiCellDoc::UntitledBaseName = "MultiCell";
const char* const CMultiCellDoc::NativeExtension = ".zmc";
// Has no leading dot, unlike NativeExtension, so the two cannot be swapped in path building.
const char* const CMultiCellDoc::BackupExtension = "bmc";

namespace {
CMultiCellDoc::NewMultiCellChooser g_newChooser = nullptr;

RECT OffsetOf(RECT rect, int dx, int dy)
{
    OffsetRect(&rect, dx, dy);
    return rect;
}
}  // namespace

CMultiCellDoc::NewMultiCellChooser CMultiCellDoc::SetNewMultiCellChooser(NewMultiCellChooser chooser)
{
    // The previous chooser goes back to the caller, who can reinstall it after a temporary
    // replacement.
    NewMultiCellChooser previous = g_newChooser;
    g_newChooser = chooser;
    return previous;
}

// All 4096 slots exist from the start and hold null until used, so code may index any slot below
// MaxMultiCells without growing the vector.
CMultiCellDoc::CMultiCellDoc() : m_multiCells(MaxMultiCells)
{
    CreatePropertyRows();
    CreateStatusRecord();
}

CMultiCellDoc::~CMultiCellDoc()
{
    FreeStatusRecord();
    m_history.Clear();
    FreeMultiCells();
}

void CMultiCellDoc::FreeMultiCells()
{
    // Slots are emptied, not erased, so the vector keeps the full size the index checks rely on.
    for (auto& multiCell : m_multiCells)
        multiCell.reset();
    m_itemCount = 0;
}

int CMultiCellDoc::GetUndoLevels() const
{
    const CSettings* settings = EditorSettings();
    return settings ? settings->m_undoOption : 100;
}

CString CMultiCellDoc::MakeNewMultiCellPath() { return MakeUntitledPath(UntitledBaseName, NativeExtension); }

// ---------------------------------------------------------------------------------------
// life cycle

void CMultiCellDoc::SetModifiedFlag(BOOL bModified)
{
    // The hint follows every call, even one that leaves the flag as it was.
    CAssocDoc::SetModifiedFlag(bModified);
    NotifyViews(HintModifiedState, nullptr);
}

void CMultiCellDoc::DeleteContents()
{
    m_history.Clear();
    FreeMultiCells();
    FreeAnimations();
    CCellDocBase::DeleteContents();
}

BOOL CMultiCellDoc::OnNewDocument()
{
    if (!CCellDocBase::OnNewDocument())
        return FALSE;
    CString cellFile;
    // The chooser runs only after the base has set up the new document, and a FALSE from it ends
    // the creation before any multi-cell, path or snapshot is made.
    if (g_newChooser && !g_newChooser(cellFile))
        return FALSE;
    SetPathName(MakeNewMultiCellPath(), FALSE);
    AddMultiCell();
    AddAnimation(0, 0);
    // The path is stored directly rather than through SetLinkedCellFile, so no hint goes out and
    // no related files are rebuilt at this stage.
    if (!cellFile.IsEmpty())
        StoreLinkedPath(cellFile);
    RelinkCellDocument();
    // Calling the CAssocDoc version directly clears the flag without sending HintModifiedState.
    CAssocDoc::SetModifiedFlag(FALSE);
    // Pushed only once the multi-cell, the animation and the link are in place, so the first undo
    // returns to this complete state and not to an empty table.
    PushUndoState(0, 1);
    NotifyOpened();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// multi-cell table

CMultiCellData* CMultiCellDoc::GetMultiCell(int index) const
{
    // The limit is the count in use, not the table size. The table keeps ownership; inserting or
    // moving other entries shifts only the owning pointers, so the returned pointer stays valid
    // until its own multi-cell is deleted or the table is freed.
    return index >= 0 && index < m_itemCount ? m_multiCells[static_cast<size_t>(index)].get() : nullptr;
}

int CMultiCellDoc::CreateMultiCellAt(int index)
{
    // A taken slot is refused, since assigning to it would destroy the multi-cell it owns.
    if (index < 0 || index >= MaxMultiCells || m_multiCells[static_cast<size_t>(index)])
        return 0;
    try {
        m_multiCells[static_cast<size_t>(index)] = std::make_unique<CMultiCellData>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int CMultiCellDoc::AddMultiCell()
{
    // The count goes up only after the slot is filled, so a failed allocation leaves the table as
    // it was.
    if (m_itemCount >= MaxMultiCells || !CreateMultiCellAt(m_itemCount))
        return -1;
    return m_itemCount++;
}

int CMultiCellDoc::AppendMultiCell() { return AddMultiCell(); }

int CMultiCellDoc::InsertMultiCell(int index)
{
    if (m_itemCount >= MaxMultiCells || index < 0 || index > m_itemCount)
        return 0;
    std::unique_ptr<CMultiCellData> fresh;
    // Allocated before anything is shifted, so running out of memory leaves table and frames
    // untouched.
    try {
        fresh = std::make_unique<CMultiCellData>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Runs from the end down so that no entry is overwritten before it has moved. With 3 entries
    // and index 1, slot 2 goes to 3 and slot 1 to 2, which leaves slot 1 free for the new one.
    for (int i = m_itemCount; i > index; --i)
        m_multiCells[static_cast<size_t>(i)] = std::move(m_multiCells[static_cast<size_t>(i - 1)]);
    m_multiCells[static_cast<size_t>(index)] = std::move(fresh);
    ++m_itemCount;
    // Frames store multi-cell indices; without this call, those at or after the insertion point
    // would show the wrong multi-cell.
    for (int a = 0; a < m_animationCount; ++a)
        if (CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            animation->OnCellInserted(index);
    return 1;
}

int CMultiCellDoc::DeleteMultiCell(int index)
{
    if (index < 0 || index >= m_itemCount)
        return 0;
    // Moving into a slot frees what it held, so the first step destroys the deleted multi-cell.
    // With 4 entries and index 1, slot 2 goes to 1 and slot 3 to 2.
    for (int i = index; i < m_itemCount - 1; ++i)
        m_multiCells[static_cast<size_t>(i)] = std::move(m_multiCells[static_cast<size_t>(i + 1)]);
    // When the last entry is deleted the loop above does not run, and this reset is what frees it;
    // otherwise the slot is already null.
    m_multiCells[static_cast<size_t>(m_itemCount - 1)].reset();
    --m_itemCount;
    for (int a = 0; a < m_animationCount; ++a)
        if (CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            animation->OnCellRemoved(index);
    // Comes after the animations have handled the removal; the replacement is added at the end, so
    // they get no insertion call for it.
    if (m_itemCount == 0)
        AddMultiCell();
    return 1;
}

int CMultiCellDoc::MoveMultiCell(int from, int to)
{
    // Here to is a gap between entries, so it may equal the count, meaning after the last one,
    // while from must be an existing entry.
    if (from < 0 || from >= m_itemCount || to < 0 || to > m_itemCount)
        return 0;
    // The gaps just before and just after an entry both mean its present place: success, with
    // table and frames unchanged.
    if (to == from || to == from + 1)
        return 1;
    std::unique_ptr<CMultiCellData> moved = std::move(m_multiCells[static_cast<size_t>(from)]);
    // The erase and the insert below belong together: between them the vector is one slot short of
    // MaxMultiCells.
    m_multiCells.erase(m_multiCells.begin() + from);
    // Erasing pulls later entries down by one, so a move towards the end lands one lower. Moving 1
    // to gap 4 puts it at index 3; moving 4 to gap 1 puts it at 1.
    const int landing = from < to ? to - 1 : to;
    m_multiCells.insert(m_multiCells.begin() + landing, std::move(moved));
    // The animations get the gap position to, not the landing index.
    for (int a = 0; a < m_animationCount; ++a)
        if (CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            animation->OnCellMoved(from, to);
    return 1;
}

int CMultiCellDoc::MoveMultiCells(int n, const int* indices, int drop)
{
    if (n <= 0 || !indices || drop < 0 || drop > m_itemCount)
        return -1;
    // The whole list is checked before the first move, so a bad one changes nothing. Strictly
    // ascending order also rules out duplicates, and the two loops below depend on it.
    for (int i = 0; i < n; ++i)
        if (indices[i] < 0 || indices[i] >= m_itemCount || (i > 0 && indices[i] <= indices[i - 1]))
            return -1;
    // Entries before the drop point are moved from the last one backwards, each to just
    // before the previous one; entries at or after it from the first one onwards. The
    // selection ends up together in its order, starting where the entries before the
    // drop point leave off.
    int before = 0;
    while (before < n && indices[before] < drop)
        ++before;
    // With indices 1, 3, 5 and drop 4, entry 3 already ends at the gap and stays, then 1 moves to
    // gap 3 and lands at 2, so target ends at 2. Entry 5 then moves to gap 4, and the three lie at
    // 2, 3 and 4. Each move shifts only entries between source and gap, so the indices still to be
    // handled stay valid.
    int target = drop;
    for (int i = before - 1; i >= 0; --i) {
        MoveMultiCell(indices[i], target);
        target -= 1;
    }
    // target is now the index of the first moved entry (drop when none was before it).
    const int first = target;
    int next = drop;
    for (int i = before; i < n; ++i) {
        MoveMultiCell(indices[i], next);
        ++next;
    }
    return first;
}

int CMultiCellDoc::InsertMultiCellCopies(int n, const int* indices, int position)
{
    // All sources are copied before the first insertion, because each insertion shifts the indices
    // that name them. Bad indices are skipped.
    std::vector<std::unique_ptr<CMultiCellData>> copies;
    for (int i = 0; i < n && indices; ++i)
        if (const CMultiCellData* source = GetMultiCell(indices[i])) {
            auto copy = std::make_unique<CMultiCellData>();
            source->CopyTo(*copy);
            copies.push_back(std::move(copy));
        }
    for (size_t i = 0; i < copies.size(); ++i) {
        const int at = position + static_cast<int>(i);
        if (!InsertMultiCell(at)) {
            CString text;
            CString format;
            format.LoadString(IDS_MULTICELL_LIMIT);
            text.Format(format, static_cast<int>(MaxMultiCells));
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
            // Copies inserted before the refusal stay in the table.
            break;
        }
        // InsertMultiCell has just put an empty multi-cell at this index; the contents are filled
        // in afterwards.
        copies[i]->CopyTo(*m_multiCells[static_cast<size_t>(at)]);
    }
    return position;
}

void CMultiCellDoc::SetLabelColor(int index, COLORREF color)
{
    if (CMultiCellData* data = GetMultiCell(index))
        data->SetLabelColor(color);
}

COLORREF CMultiCellDoc::GetLabelColor(int index) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->GetLabelColor() : 0;
}

void CMultiCellDoc::SetComment(int index, const char* text)
{
    if (CMultiCellData* data = GetMultiCell(index))
        data->SetComment(text);
}

const char* CMultiCellDoc::GetComment(int index) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->GetComment().GetString() : nullptr;
}

CellPlacement CMultiCellDoc::GetPlacement(int index, int placement) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->GetPlacement(placement) : MakePlacement(0, 0, 0, 0, 0, 0, 0);
}

bool CMultiCellDoc::GetPlacementPosition(bool zero, int index, int placement, int& x, int& y,
                                         int& third) const
{
    const CMultiCellData* data = GetMultiCell(index);
    if (!data || placement < 0 || placement >= data->GetCount())
        return false;
    const CellPlacement p = data->GetPlacement(placement);
    // With zero set the placement must still exist; only its coordinates are replaced.
    x = zero ? 0 : p.x;
    y = zero ? 0 : p.y;
    third = -1;
    return true;
}

// ---------------------------------------------------------------------------------------
// forwarders

int CMultiCellDoc::AppendPlacementRecord(int index, const CellPlacement& record, BOOL notify)
{
    CMultiCellData* data = GetMultiCell(index);
    const int result = data ? data->AppendPlacement(record) : -1;
    // AppendPlacement reports failure as -1 and 0 is a valid result, so the test differs from the
    // insert and set forwarders, where 0 means failure. No undo step is pushed here; that is left
    // to the caller.
    if (result >= 0 && notify)
        NotifyViews(HintPlacementsChanged, nullptr);
    return result;
}

int CMultiCellDoc::InsertPlacementRecord(int index, int placement, const CellPlacement& record, BOOL notify)
{
    CMultiCellData* data = GetMultiCell(index);
    const int result = data ? data->InsertPlacement(placement, record) : 0;
    if (result && notify)
        NotifyViews(HintPlacementsChanged, nullptr);
    return result;
}

int CMultiCellDoc::SetPlacementRecord(int index, int placement, const CellPlacement& record, BOOL notify)
{
    CMultiCellData* data = GetMultiCell(index);
    const int result = data ? data->SetPlacement(placement, record) : 0;
    if (result && notify)
        NotifyViews(HintPlacementsChanged, nullptr);
    return result;
}

void CMultiCellDoc::DeleteSelectedPlacements(int index)
{
    // Neither a hint nor an undo step follows here, and the same holds for the group, flip,
    // bring-to-front and key-move forwarders; the caller sees to both.
    if (CMultiCellData* data = GetMultiCell(index))
        data->DeleteSelected();
}

int CMultiCellDoc::IsSelectionGrouped(int index) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->IsSelectionGrouped() : 0;
}

void CMultiCellDoc::GroupSelectedPlacements(int index, bool makeGroup)
{
    if (CMultiCellData* data = GetMultiCell(index))
        data->GroupSelected(makeGroup);
}

void CMultiCellDoc::FlipSelectedPlacements(int index, int kind)
{
    if (CMultiCellData* data = GetMultiCell(index))
        data->FlipSelected(kind);
}

void CMultiCellDoc::BringSelectedPlacementsToFront(int index)
{
    if (CMultiCellData* data = GetMultiCell(index))
        data->BringSelectedToFront();
}

int CMultiCellDoc::MovePlacementsByKey(int index, UINT key, bool large)
{
    CMultiCellData* data = GetMultiCell(index);
    return data ? data->MoveSelectedByKey(key, large) : 0;
}

int CMultiCellDoc::GetFreeGroupNumber(int index, int start) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->GetFreeGroupNumber(start) : -1;
}

int CMultiCellDoc::GetPlacementCount(int index) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->GetCount() : -1;
}

int CMultiCellDoc::ClearPlacementSelection(int index)
{
    CMultiCellData* data = GetMultiCell(index);
    return data ? data->ClearSelection() : 0;
}

int CMultiCellDoc::GetFirstSelectedPlacement(int index) const
{
    const CMultiCellData* data = GetMultiCell(index);
    return data ? data->GetFirstSelected() : -1;
}

int CMultiCellDoc::PastePlacementsAt(int index, const BYTE* block, size_t size, int x0, int y0, bool atFront,
                                     BOOL notify)
{
    CMultiCellData* data = GetMultiCell(index);
    if (!data || !data->PastePlacements(block, size, x0, y0, atFront))
        return 0;
    // The step is recorded even when notify is off, and before the views hear of the change.
    PushUndoState(1, 1);
    if (notify)
        NotifyViews(HintPlacementsChanged, nullptr);
    return 1;
}

// ---------------------------------------------------------------------------------------
// link

CObjDoc* CMultiCellDoc::GetLinkedCellDocument()
{
    COpenDocumentRegistry* documents = EditorDocuments();
    if (!documents || m_linkedPath.IsEmpty())
        return nullptr;
    // Searches open documents only and leaves the cached link alone; a document that is not a
    // CObjDoc gives null.
    return dynamic_cast<CObjDoc*>(documents->FindDocumentOfKind(kindCell, m_linkedPath));
}

CAssocDoc* CMultiCellDoc::GetOpenLinkedDocument() { return GetLinkedCellDocument(); }

CObjDoc* CMultiCellDoc::RelinkCellDocument()
{
    CObjDoc* cell = GetLinkedCellDocument();
    // A null result is stored too, so a failed lookup drops the earlier link.
    SetLinkedDocument(cell);
    return cell;
}

void CMultiCellDoc::ClearLink()
{
    CAssocDoc::ClearLink();
    // Looks the path up again at once, so the link comes back if m_linkedPath still names an open
    // cell document.
    RelinkCellDocument();
}

CAssocDoc* CMultiCellDoc::GetLinkedDocument()
{
    if (m_linkedPath.IsEmpty())
        return nullptr;
    // The lookup is repeated only while nothing is cached. The base version is called by name
    // because a plain call would recurse into this override.
    if (!CAssocDoc::GetLinkedDocument())
        RelinkCellDocument();
    return CAssocDoc::GetLinkedDocument();
}

CAssocDoc* CMultiCellDoc::GetLinkedCharacterDocument()
{
    CObjDoc* cell = dynamic_cast<CObjDoc*>(GetLinkedDocument());
    return cell ? cell->GetLinkedDocument() : nullptr;
}

int CMultiCellDoc::IsReferenceComplete()
{
    if (m_linkedPath.IsEmpty())
        return 0;
    CObjDoc* cell = dynamic_cast<CObjDoc*>(GetLinkedDocument());
    return cell && cell->IsLinkReady() ? 1 : 0;
}

void CMultiCellDoc::SetLinkedCellFile(const char* path)
{
    // A path longer than the link field would name another file once cut: it is not taken.
    if (path && std::strlen(path) > MAX_PATH - 1)
        return;
    // The path must be stored before relinking, since the lookup reads m_linkedPath.
    StoreLinkedPath(path);
    RelinkCellDocument();
    // Only this hint is held back during loading; the related files and the property views are
    // updated either way.
    if (!m_loading)
        NotifyViews(HintCellFileSet, nullptr);
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->RebuildRelatedFileSet(GetPathName());
    MarkPropertyViewsDirty(TRUE);
}

void CMultiCellDoc::GetChainPaths(CString& character, CString& palette)
{
    // Emptied first, so the caller gets empty strings, not old values, wherever the chain breaks
    // off.
    character.Empty();
    palette.Empty();
    CObjDoc* cell = dynamic_cast<CObjDoc*>(GetLinkedDocument());
    if (!cell)
        return;
    character = cell->GetLinkedCharacterPath();
    // The palette path is read from the document the cell document links to, so it can stay empty
    // while the character path is known.
    if (ILinkedFileUser* chr = GetLinkedFileUser(cell->GetLinkedDocument()))
        palette = chr->GetLinkedPalettePath();
}

void CMultiCellDoc::FollowCellFileRemap(const char* path, const std::vector<DWORD>& entries)
{
    if (!path || m_linkedPath.IsEmpty() || m_linkedPath.CompareNoCase(path) != 0)
        return;
    // Entries are applied in the order given, each to every multi-cell in use, whether or not it
    // is on display.
    for (DWORD entry : entries)
        for (int i = 0; i < m_itemCount; ++i)
            if (CMultiCellData* data = m_multiCells[static_cast<size_t>(i)].get())
                data->ApplyRemapEntry(entry);
    // A step of its own, not merged into a running continuous edit. An empty list records nothing,
    // but the views still get the hint.
    if (!entries.empty())
        PushUndoState(0, 1);
    NotifyViews(HintPlacementsChanged, nullptr);
}

void CMultiCellDoc::OnFileOpened(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileOpened(lpszPath);
    // The opened file may be the linked cell file itself, so the link is renewed before the chain
    // paths are read through it.
    RelinkCellDocument();
    CString character, palette;
    GetChainPaths(character, palette);
    const CString path(lpszPath ? lpszPath : "");
    // While no palette is known, any opened file causes a repaint.
    if (path.CompareNoCase(m_linkedPath) == 0 || path.CompareNoCase(character) == 0 ||
        path.CompareNoCase(palette) == 0 || palette.IsEmpty())
        NotifyViews(HintRepaint, nullptr);
}

void CMultiCellDoc::OnFileClosed(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileClosed(lpszPath);
    CString character, palette;
    // Read before relinking, because the paths come through the cell document, which may be the
    // one closing and could be out of reach afterwards.
    GetChainPaths(character, palette);
    RelinkCellDocument();
    const CString path(lpszPath ? lpszPath : "");
    // The closed document is never kept as the link, even while it is still listed.
    if (path.CompareNoCase(m_linkedPath) == 0)
        SetLinkedDocument(nullptr);
    if (path.CompareNoCase(m_linkedPath) == 0 || path.CompareNoCase(character) == 0 ||
        path.CompareNoCase(palette) == 0 || palette.IsEmpty())
        NotifyViews(HintRepaint, nullptr);
}

void CMultiCellDoc::OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath)
{
    CAssocDoc::OnFileRenamed(lpszOldPath, lpszNewPath);
    RelinkCellDocument();
    const CString oldPath(lpszOldPath ? lpszOldPath : "");
    const CString newPath(lpszNewPath ? lpszNewPath : "");
    if (!m_linkedPath.IsEmpty() && oldPath.CompareNoCase(m_linkedPath) == 0 && !newPath.IsEmpty()) {
        // The file names its cell file under the new name once saved.
        SetLinkedCellFile(newPath);
        // SetLinkedCellFile refuses an overlong path and keeps the old one; the document is then
        // not marked as changed. Snapshots hold only multi-cells and animations, so the new link
        // cannot be an undo step.
        if (m_linkedPath == newPath)
            MarkChangedOutsideHistory();
        return;
    }
    CString character, palette;
    GetChainPaths(character, palette);
    // Old and new names are both compared, since the linked documents may already report the new
    // one, and a file may have been renamed to the very path this document links to.
    if (oldPath.CompareNoCase(character) == 0 || oldPath.CompareNoCase(palette) == 0 || palette.IsEmpty() ||
        newPath.CompareNoCase(m_linkedPath) == 0 || newPath.CompareNoCase(character) == 0 ||
        newPath.CompareNoCase(palette) == 0)
        NotifyViews(HintRepaint, nullptr);
}

// ---------------------------------------------------------------------------------------
// hits

bool CMultiCellDoc::GetPlacementRect(int index, int placement, int tick, bool translate, bool transform,
                                     RECT& rect)
{
    // Cleared first, so the caller gets an empty rectangle on every failure.
    SetRectEmpty(&rect);
    const CMultiCellData* data = GetMultiCell(index);
    CObjDoc* cellDoc = dynamic_cast<CObjDoc*>(GetLinkedDocument());
    if (!data || !cellDoc || placement < 0 || placement >= data->GetCount())
        return false;
    const CellPlacement& p = data->GetPlacements()[static_cast<size_t>(placement)];
    // A placement names a cell animation, not a cell; the cell on show is the one that animation
    // gives for the tick.
    CAnimeSequence* animation = cellDoc->AnimationAt(p.animation);
    if (!animation)
        return false;
    CObjSet* cell = cellDoc->GetCell(animation->GetCellAtTime(tick));
    if (!cell)
        return false;
    rect = cell->GetBounds(false);
    // The transform comes before both shifts, so it works on the cell's own coordinates and does
    // not scale or turn the position.
    if (transform)
        rect = cell->TransformRect(rect, animation->GetTransformAtTime(tick));
    if (translate) {
        const POINT offset = animation->GetOffsetAtTime(tick);
        rect = OffsetOf(rect, offset.x, offset.y);
    }
    // The placement's position is added even without translate, which governs only the animation's
    // offset. Untransformed bounds -8,-8,8,8 with offset 4,0 and position 100,50 give
    // 96,42,112,58.
    rect = OffsetOf(rect, p.x, p.y);
    return true;
}

int CMultiCellDoc::SelectAt(int index, POINT point, bool keep, bool pushUndo)
{
    CMultiCellData* data = GetMultiCell(index);
    // Without an open cell document the selection is left as it is and 0 is returned, even if
    // placements are selected.
    if (!data || !GetLinkedDocument())
        return 0;
    const int before = data->GetSelectedCount();
    if (!keep)
        data->ClearSelection();
    // The lowest index wins where placements overlap, and the search stops there. Rectangles are
    // taken at tick 0, and PtInRect leaves out the right and bottom edges.
    for (int i = 0; i < data->GetCount(); ++i) {
        RECT rect;
        if (GetPlacementRect(index, i, 0, true, true, rect) && PtInRect(&rect, point)) {
            data->SelectPlacement(i);
            break;
        }
    }
    const int after = data->GetSelectedCount();
    if (pushUndo && after != before)
        PushSelectionState();
    // Counts every selected placement, including those kept from before when keep is set.
    return after;
}

int CMultiCellDoc::SelectInRect(int index, RECT area, bool keep)
{
    CMultiCellData* data = GetMultiCell(index);
    if (!data || !GetLinkedDocument())
        return 0;
    const int before = data->GetSelectedCount();
    if (!keep)
        data->ClearSelection();
    // IntersectRect treats right and bottom as exclusive, so the area grows by one to take in its
    // last column and row. A mere click at 5,5 becomes a 1 by 1 area that can still hit something.
    RECT inclusive = area;
    inclusive.right += 1;
    inclusive.bottom += 1;
    for (int i = data->GetCount() - 1; i >= 0; --i) {
        RECT rect, meet;
        if (GetPlacementRect(index, i, 0, true, true, rect) && IntersectRect(&meet, &rect, &inclusive))
            data->SelectPlacement(i);
    }
    const int after = data->GetSelectedCount();
    if (after != before)
        PushSelectionState();
    return after;
}

int CMultiCellDoc::HitPlacement(int index, POINT point)
{
    const CMultiCellData* data = GetMultiCell(index);
    if (!data)
        return -1;
    for (int i = 0; i < data->GetCount(); ++i) {
        RECT rect;
        // Uses the untransformed rectangle, unlike SelectAt, so the two can differ for a rotated
        // or scaled cell. Without a linked cell document no rectangle is found and the result is
        // -1.
        if (GetPlacementRect(index, i, 0, true, false, rect) && PtInRect(&rect, point))
            return i;
    }
    return -1;
}

RECT CMultiCellDoc::GetMultiCellRect(int index)
{
    RECT all = {0, 0, 0, 0};
    const CMultiCellData* data = GetMultiCell(index);
    for (int i = 0; data && i < data->GetCount(); ++i) {
        RECT rect;
        // UnionRect ignores an empty rectangle, so the zero start value does not pull the origin
        // into the result.
        if (GetPlacementRect(index, i, 0, false, false, rect))
            UnionRect(&all, &all, &rect);
    }
    return all;
}

RECT CMultiCellDoc::GetSelectionRect(int index, int tick)
{
    RECT box = {0, 0, 0, 0};
    const CMultiCellData* data = GetMultiCell(index);
    if (!data || m_linkedPath.IsEmpty())
        return box;
    bool any = false;
    for (int i = 0; i < data->GetCount(); ++i) {
        RECT rect;
        if (!data->GetPlacements()[static_cast<size_t>(i)].selected ||
            !GetPlacementRect(index, i, tick, true, true, rect))
            continue;
        // The first rectangle replaces the zero box; otherwise the minimum and maximum below would
        // stretch the box to the origin.
        if (!any)
            box = rect;
        else {
            box.left = std::min(box.left, rect.left);
            box.top = std::min(box.top, rect.top);
            box.right = std::max(box.right, rect.right);
            box.bottom = std::max(box.bottom, rect.bottom);
        }
        any = true;
    }
    return box;
}

// ---------------------------------------------------------------------------------------
// animations

int CMultiCellDoc::GetAnimationNames(CStringArray& names)
{
    names.RemoveAll();
    for (int a = 0; a < m_animationCount; ++a)
        if (const CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get())
            names.Add(animation->GetLabel());
    return static_cast<int>(names.GetSize());
}

void CMultiCellDoc::SetAnimationName(int index, const char* name, int announce)
{
    // The document counts as modified only if the rename went through; no undo step is pushed
    // here.
    if (GetAnimation(index) == nullptr || !RenameAnimationAndTell(index, name, announce != 0))
        return;
    SetModifiedFlag(TRUE);
}

void CMultiCellDoc::MoveAnimation(int from, int to)
{
    const std::vector<DWORD> notice = MoveAnimationEntries(from, to);
    if (!notice.empty())
        SendRemapNotice(notice);
}

// ---------------------------------------------------------------------------------------
// clipboard

int CMultiCellDoc::CopyMultiCellsToClipboard(const int* indices, int n, CCadDataSource* source)
{
    if (!source || !indices)
        return 0;
    for (int i = 0; i < n; ++i) {
        char name[64];
        // The number is the position in the list, not the multi-cell index: for indices 7 and 2,
        // format 0 holds multi-cell 7 and format 1 holds multi-cell 2.
        std::snprintf(name, sizeof(name), "BW.CADmulticelllistalldata%d", i);
        const UINT format = RegisterClipboardFormatA(name);
        const CMultiCellData* data = GetMultiCell(indices[i]);
        // A failure part way returns 0, while the blocks cached for earlier entries stay in the
        // source.
        if (!format || !data)
            return 0;
        HGLOBAL block = data->CreateClipboardBlock();
        if (!block)
            return 0;
        source->CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
    }
    return 1;
}

int CMultiCellDoc::CopyPlacementsToClipboard(CCadDataSource* source, int index, int x0, int y0)
{
    const CMultiCellData* data = GetMultiCell(index);
    if (!source || !data)
        return 0;
    const std::vector<BYTE> bytes = data->BuildPlacementBlock(x0, y0);
    // Clipboard data must lie in movable global memory, so the bytes are copied out of the vector
    // into such a block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes.size());
    if (!block)
        return 0;
    if (void* target = GlobalLock(block)) {
        std::memcpy(target, bytes.data(), bytes.size());
        GlobalUnlock(block);
    } else {
        GlobalFree(block);
        return 0;
    }
    const UINT format = RegisterClipboardFormatA("CMultiCellDoc");
    if (!format) {
        // Until CacheGlobalData takes the block, this method owns it and frees it on each failure
        // path.
        GlobalFree(block);
        return 0;
    }
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
    return 1;
}
