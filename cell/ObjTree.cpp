// CObjTree: the OBJ pane of the cell editor's frame: rows, cells forwarded to the object
// set, selection mirrored with the canvas, in-place editing, stepping, copy and paste.
#include "ObjTree.h"

#include "ListClipboardKeys.h"
#include "ObjChildFrm.h"
#include "ObjDoc.h"
#include "ObjOptionBar.h"
#include "ObjView.h"

#include "character/ChrDoc.h"
#include "framework/EditViewActivation.h"
#include "framework/TypedNumbers.h"
#include "graphics/CadDataSource.h"
#include "graphics/ChrImage.h"
#include "graphics/ObjSet.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "platform/WinApp.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

IMPLEMENT_DYNCREATE(CObjTree, CListViewEx)

BEGIN_MESSAGE_MAP(CObjTree, CListViewEx)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_RBUTTONUP()
    ON_WM_DESTROY()
    ON_COMMAND(ID_EDIT_CUT, &CObjTree::OnEditCut)
    ON_COMMAND(ID_OBJ_DELETE, &CObjTree::OnEditDelete)
    ON_COMMAND(ID_FILE_PRINT, &CObjTree::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CObjTree::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {
// The twelve size names of the Size column, in list order, and their codes.
const char* const kSizeNames[12] = {"08x08", "16x16", "32x32", "64x64", "16x08", "32x08",
                                    "32x16", "64x32", "08x16", "08x32", "16x32", "32x64"};
// The low hex digit is the width and the high one the height, each as a shift of 8: 0x12 is 8 << 2
// by 8 << 1, so 32x16, entry 6. kSizeNames, kSizeCodes and kSizeEntry describe the same list and
// have to be changed together.
const int kSizeCodes[12] = {0x00, 0x11, 0x22, 0x33, 0x01, 0x02, 0x12, 0x23, 0x10, 0x20, 0x21, 0x32};
// Entry of a size by (log2 width / 8) x 4 + (log2 height / 8).
const int kSizeEntry[16] = {0, 8, 9, -1, 4, 1, 10, -1, 5, 6, 2, 11, -1, -1, 7, 3};
const char* const kFlipNames[4] = {"--", "-H", "V-", "VH"};
const int kWidths[CObjTree::ColumnCount] = {30, 30, 32, 32, 20, 40, 30, 40, 20, 30, 30, 30, 20, 20, 20, 20};
const UINT kKeypadPlus = VK_ADD;
const UINT kKeypadMinus = VK_SUBTRACT;

// The column an OBJ field of the object set is in is the field's own number (ObjField).
int FieldOfColumn(int column) { return column; }

// Two-entry flag lists of the drop-down columns.
const char* FlagLetter(int column)
{
    switch (column) {
    case CObjTree::ColTranslucent: return "T";
    case CObjTree::ColWindow:
    case CObjTree::ColDoubleSize: return "W";
    case CObjTree::ColMosaic: return "M";
    case CObjTree::ColAffine: return "R";
    default: return "";
    }
}

// OnInitialUpdate, PrepareEditor and CommitEditor all ask this, so the editor a column is created
// with is also the one that is filled and read. The range test leans on the five switch columns
// being neighbours in the enum.
bool IsDropDownColumn(int column)
{
    return column == CObjTree::ColGroup || column == CObjTree::ColFlip || column == CObjTree::ColPalette ||
           column == CObjTree::ColSize ||
           (column >= CObjTree::ColTranslucent && column <= CObjTree::ColDoubleSize) ||
           column == CObjTree::ColPriority;
}
}  // namespace

CObjTree::CObjTree()
{
    SetOrientation(2);
    SetListKind(ListKind);
    SetAppendRow(FALSE);
    SetSelectionMarking(2);
}

CObjTree::~CObjTree() = default;

CObjDoc* CObjTree::GetObjDocument() const { return DYNAMIC_DOWNCAST(CObjDoc, GetDocument()); }

CObjChildFrm* CObjTree::GetCellFrame() const { return DYNAMIC_DOWNCAST(CObjChildFrm, GetParentFrame()); }

CObjView* CObjTree::GetCanvasView() const
{
    CObjChildFrm* frame = GetCellFrame();
    return frame ? frame->GetFramePaneCellView() : nullptr;
}

int CObjTree::GetCurrentCell()
{
    CObjChildFrm* frame = GetCellFrame();
    // The current cell is kept by the frame's option bar, not by the tree. Without a cell editor
    // frame there is none, and -1 is returned.
    return frame ? frame->GetOptionBar().GetCurrentCell() : -1;
}

CObjSet* CObjTree::GetCurrentObjSet()
{
    CObjDoc* doc = GetObjDocument();
    return doc ? doc->GetCell(GetCurrentCell()) : nullptr;
}

// The way the pane refreshes itself after a change: with no sender given, hint 4 reaches this view
// too, and OnUpdate rebuilds the rows from the object set. The cell index travels in the pointer
// argument itself, so a receiver must cast it back and not follow it. Code that runs inside
// RebuildRows must not call this, or the two would call each other without end.
void CObjTree::NotifyCellChanged()
{
    if (CObjDoc* doc = GetObjDocument())
        doc->UpdateAllViews(nullptr, 4, reinterpret_cast<CObject*>(static_cast<INT_PTR>(GetCurrentCell())));
}

// A missing cell reads as 0, so the drawing code can ask for the affine column of a row that is
// still being filled.
int CObjTree::CellValue(int column, int row) const
{
    const Cell* cell = GetCell(column, row);
    return cell ? cell->value : 0;
}

// ---------------------------------------------------------------------------------------------
// rules

CString CObjTree::FormatCell(int column, int value, int affine)
{
    // The text of a cell depends on the row's affine switch as well as its own value: flips and
    // double size read as off, and the affine index reads "-", unless the switch gives them a
    // meaning. A column without a case gives an empty string, which DrawCell does not draw.
    CString text;
    switch (column) {
    case ColGroup:
        if (value == 0)
            text = "---";
        else
            text.Format("G%02x", value);
        break;
    case ColX:
    case ColY:
    case ColPriority: text.Format("%d", value); break;
    case ColFlip: text = affine ? "--" : kFlipNames[value & 3]; break;
    case ColName: text.Format("%03x", value); break;
    case ColPalette: text.Format("%01x", value); break;
    case ColSize: text.Format("%2dx%2d", 8 << (value & 3), 8 << ((value >> 4) & 3)); break;
    case ColBits: text.Format("%d", value ? 8 : 4); break;
    case ColTranslucent:
    case ColWindow:
    case ColMosaic:
    case ColAffine: text = value ? FlagLetter(column) : "-"; break;
    case ColDoubleSize: text = affine && value ? "W" : "-"; break;
    case ColAffineIndex:
        if (affine)
            text.Format("%01x", value);
        else
            text = "-";
        break;
    default: break;
    }
    return text;
}

int CObjTree::SizeListIndex(int sizeCode)
{
    // Width shift times 4 plus height shift picks the entry: 0x20 (8x32) gives 0 * 4 + 2 = 2,
    // entry 9. Shapes that are no OBJ size give -1, such as 0x03 (64x8) at index 12.
    return kSizeEntry[((sizeCode & 3) * 4 + ((sizeCode >> 4) & 3)) & 15];
}

int CObjTree::SizeCodeOfEntry(int entry) { return entry >= 0 && entry < 12 ? kSizeCodes[entry] : -1; }

BOOL CObjTree::ParseTypedPosition(const char* text, int& value)
{
    long long parsed = 0;
    if (!ReadTypedWholeNumber(text, parsed))
        return FALSE;
    // Numbers too long for any integer come back at their limit, far outside every range.
    value = static_cast<int>(std::max(-100000LL, std::min(100000LL, parsed)));
    return TRUE;
}

bool CObjTree::IsObjectCommand(UINT id)
{
    // The ranges take in every id between their ends, so a new command numbered inside one of them
    // goes to the canvas view as well, through OnCmdMsg.
    return id == ID_OBJ_FLIP_VERTICAL || id == ID_OBJ_FLIP_HORIZONTAL || id == ID_OBJ_FLIP_VERTICAL_CENTER ||
           id == ID_OBJ_FLIP_HORIZONTAL_CENTER || (id >= ID_OBJ_COPY_FLIP_VERTICAL && id <= 32915) ||
           (id >= ID_OBJ_SIZE_FIRST && id <= ID_OBJ_SIZE_LAST) || id == ID_OBJ_GROUP ||
           id == ID_OBJ_UNGROUP || (id >= ID_OBJ_SHAPE_SQUARE && id <= ID_OBJ_SHAPE_TALL) ||
           (id >= ID_OBJ_SIZE_STEP_FIRST && id <= ID_OBJ_SIZE_STEP_LAST) ||
           (id >= ID_OBJ_MOSAIC_OFF && id <= ID_OBJ_AFFINE_OFF) || id == ID_OBJ_AFFINE_ON ||
           (id >= ID_OBJ_PALETTE_FIRST && id <= ID_OBJ_PRIORITY_LAST);
}

// Checks a whole pasted block before PasteData touches the cell. The size test comes first because
// the loops then index rows times ColumnCount cells. Column 0 must be text, as AddObjRow writes
// it, and the other columns must be numbers within their field's range; X and Y are let through
// with any value.
bool CObjTree::AreObjRowsSound(const ListViewExDataBlock& block)
{
    if (block.header.columns != ColumnCount || block.cells.size() != size_t(block.header.rows) * ColumnCount)
        return false;
    for (DWORD r = 0; r < block.header.rows; ++r) {
        if ((block.At(r, ColChr).flags & ListCellText) == 0)
            return false;
        for (int c = ColGroup; c < ColumnCount; ++c) {
            const ListViewExDataCell& cell = block.At(r, DWORD(c));
            if ((cell.flags & ListCellText) != 0)
                return false;
            const int v = cell.value;
            bool fits = true;
            switch (c) {
            case ColGroup: fits = v >= 0 && v <= 0xFFFF; break;
            case ColX:
            case ColY: break;
            case ColFlip:
            case ColPriority: fits = v >= 0 && v <= 3; break;
            case ColName: fits = v >= 0 && v <= 0x3FF; break;
            case ColPalette: fits = v >= 0 && v <= 15; break;
            // Only the two low bits of each hex digit may be set, and the pair must be a real OBJ
            // size: 0x44 fails the mask, 0x03 passes it but has no list entry.
            case ColSize: fits = (v & ~0x33) == 0 && SizeListIndex(v) >= 0; break;
            case ColAffineIndex: fits = v >= 0 && v < AffineSetCount; break;
            default: fits = v == 0 || v == 1; break;  // the switches
            }
            if (!fits)
                return false;
        }
    }
    return true;
}

CLIPFORMAT CObjTree::GetLinkCharacterFormat()
{
    // Windows gives the same number for the same name to every program of the session, which is
    // how two running programs recognise each other's block. Changing the name would break pasting
    // between them.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("LinkCharacter"));
    return format;
}

// ---------------------------------------------------------------------------------------------
// rows

void CObjTree::OnInitialUpdate()
{
    EnableLayout(FALSE);
    CListViewEx::OnInitialUpdate();
    // Columns are added only when there are none, so a second initial update does not double them.
    // The titles are read from consecutive string ids, which must stay in column order.
    if (GetColumnCount() == 0)
        for (int c = 0; c < ColumnCount; ++c) {
            CString title;
            title.LoadString(IDS_OBJ_TREE_COLUMN_FIRST + c);
            int kind = EditorNone;
            DWORD style = 0;
            if (c == ColX || c == ColY || c == ColName) {
                kind = EditorEdit;
                style = WS_CHILD | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL;
            } else if (IsDropDownColumn(c)) {
                kind = EditorCombo;
                style = WS_CHILD | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST;
            }
            AddColumn(kind, style, DT_SINGLELINE | DT_VCENTER | DT_CENTER, kWidths[c], title);
        }
    // Every OBJ size shows whole in its column ("16x16").
    for (const int code : kSizeCodes)
        KeepColumnWideFor(ColSize, FormatCell(ColSize, code, 0));
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    Invalidate(TRUE);
    RebuildRows();
    if (CObjChildFrm* frame = GetCellFrame())
        frame->OnLayoutRestored();
}

// Fills the list afresh from the current cell's object set, which holds the real data; the rows
// are a copy of it. Row i is OBJ i, and the selection is taken from the selected flags of the
// OBJs. Layout is held off while the rows change and the scroll sizes are worked out once at the
// end.
void CObjTree::RebuildRows()
{
    EnableLayout(FALSE);
    m_selection.clear();
    FreeAllRows();
    int lastSelected = -1;
    bool cursorSelected = false;
    if (CObjSet* set = GetCurrentObjSet()) {
        for (int i = 0; i < set->GetObjCount(); ++i) {
            const ObjRecord r = set->GetObj(i);
            // The two flips are packed into one number that indexes kFlipNames: vertical only
            // gives 2, "V-". The 256-colour switch is 1 for every image mode but 7.
            AddObjRow(r.group, r.x, r.y, r.name, r.palette, r.sizeCode, (r.vflip ? 2 : 0) + (r.hflip ? 1 : 0),
                      r.mode != 7 ? 1 : 0, (r.flags & ObjFlagTranslucent) ? 1 : 0,
                      (r.flags & ObjFlagWindow) ? 1 : 0, (r.flags & ObjFlagMosaic) ? 1 : 0,
                      (r.flags & ObjFlagAffine) ? 1 : 0, (r.flags & ObjFlagDoubleSize) ? 1 : 0, r.affineIndex,
                      r.priority, FALSE);
            if (r.selected) {
                m_selection.push_back(i);
                if (!cursorSelected)
                    lastSelected = i;
                cursorSelected = cursorSelected || i == m_cursorRow;
            }
        }
    }
    // The cursor stays where it is when its row is among the selected ones. Otherwise it goes to
    // the last selected row: with the cursor on 0 and rows 2 and 5 selected it moves to 5.
    if (!cursorSelected && lastSelected >= 0)
        MoveCursorTo(lastSelected, FALSE);
    EnableLayout(TRUE);
    if (GetSafeHwnd())
        UpdateScrollSizes();
}

void CObjTree::AddObjRow(int group, int x, int y, int name, int palette, int sizeCode, int flips,
                         int colours256, int translucent, int window, int mosaic, int affine, int doubleSize,
                         int affineIndex, int priority, BOOL addToDocument)
{
    // The base class is named outright, here and in the loop below, because this class's own
    // AddTextCell and AddIntCell also append to the object set; a rebuild through them would add
    // every OBJ a second time. The text is not shown, since DrawCell paints this column as a
    // picture.
    CListViewEx::AddTextCell(ColChr, "dummy");
    // Listed in column order, as the index is the column number. A new column needs its value at
    // the matching place.
    const int values[ColumnCount] = {0,       group,      x,           y,           flips,  name,
                                     palette, sizeCode,   colours256,  translucent, window, mosaic,
                                     affine,  doubleSize, affineIndex, priority};
    for (int c = 1; c < ColumnCount; ++c)
        CListViewEx::AddIntCell(c, values[c]);
    if (!addToDocument)
        return;
    if (CObjDoc* doc = GetObjDocument()) {
        doc->AddObjToCell(GetCurrentCell(), group, x, y, name, palette, sizeCode, flips, colours256,
                          translucent, window, mosaic, affine, doubleSize, affineIndex, priority);
        doc->UpdateAllViews(nullptr, 11, nullptr);  // the frame's title shows the counts
    }
}

// ---------------------------------------------------------------------------------------------
// cells forwarded to the object set

int CObjTree::AddTextCell(int column, LPCTSTR text)
{
    // Column 0 opens a new OBJ at the end of the set and the later columns fill in its fields, so
    // a row has to be added starting from column 0.
    if (CObjSet* set = GetCurrentObjSet())
        set->AppendObjField(column == ColChr ? ObjFieldNew : FieldOfColumn(column), 0);
    return CListViewEx::AddTextCell(column, text);
}

int CObjTree::AddIntCell(int column, int value)
{
    if (CObjSet* set = GetCurrentObjSet())
        set->AppendObjField(FieldOfColumn(column), value);
    return CListViewEx::AddIntCell(column, value);
}

int CObjTree::AddNumberCell(int column, int value)
{
    if (CObjSet* set = GetCurrentObjSet())
        set->AppendObjField(FieldOfColumn(column), value);
    return CListViewEx::AddNumberCell(column, value);
}

bool CObjTree::InsertObjField(int column, int row, int value)
{
    // Column 0 opens a new OBJ at the row (refused at 128); the others set its fields.
    CObjSet* set = GetCurrentObjSet();
    // Only column 0 may use the row just past the end. With 5 OBJs, column 0 at row 5 makes the
    // sixth, after which the other columns of row 5 are accepted; column 1 at row 5 before that is
    // refused.
    if (!set || row < 0 || row > set->GetObjCount() || (column != ColChr && row >= set->GetObjCount()))
        return false;
    return set->InsertObjField(column == ColChr ? ObjFieldNew : FieldOfColumn(column), row, value) != 0;
}

BOOL CObjTree::InsertTextCell(int column, int row, LPCTSTR text)
{
    // The object set is asked first, and the list is changed only if it agreed. A refused insert
    // therefore leaves no list cell without an OBJ behind it.
    return InsertObjField(column, row, 0) && CListViewEx::InsertTextCell(column, row, text);
}

BOOL CObjTree::InsertIntCell(int column, int row, int value)
{
    return InsertObjField(column, row, value) && CListViewEx::InsertIntCell(column, row, value);
}

BOOL CObjTree::InsertNumberCell(int column, int row, int value)
{
    return InsertObjField(column, row, value) && CListViewEx::InsertNumberCell(column, row, value);
}

BOOL CObjTree::InsertCell(int column, int row, std::unique_ptr<Cell> cell)
{
    // A cell may go in at the end of its column but not beyond, which would leave a gap. On
    // refusal the cell is freed with its unique_ptr.
    if (row > GetCellCount(column))
        return FALSE;
    CListViewEx::InsertCell(column, row, std::move(cell));
    // One pasted row is 16 inserts, so the scroll sizes are left alone during a paste; the rebuild
    // in Paste and OnDrop sets them afterwards.
    if (!m_pasting && GetSafeHwnd())
        UpdateScrollSizes();
    return TRUE;
}

// Writes both the object set and the list's copy, so the new value shows without a rebuild. A row
// the set does not hold changes only the list.
void CObjTree::SetCellInt(int column, int row, int value)
{
    if (CObjSet* set = GetCurrentObjSet())
        if (row >= 0 && row < set->GetObjCount())
            set->SetObjField(FieldOfColumn(column), row, value);
    CListViewEx::SetCellInt(column, row, value);
}

// Steps only the object set; the list still holds the old number until the caller's
// NotifyCellChanged has the rows rebuilt. Callers that step several rows notify once, after their
// loop.
void CObjTree::IncrementCell(int column, int row)
{
    if (CObjSet* set = GetCurrentObjSet())
        if (row >= 0 && row < set->GetObjCount())
            set->IncrementObjField(FieldOfColumn(column), row);
    if (CObjDoc* doc = GetObjDocument())
        doc->PushUndoState(1, 0);
}

void CObjTree::DecrementCell(int column, int row)
{
    if (CObjSet* set = GetCurrentObjSet())
        if (row >= 0 && row < set->GetObjCount())
            set->DecrementObjField(FieldOfColumn(column), row);
    if (CObjDoc* doc = GetObjDocument())
        doc->PushUndoState(1, 0);
}

void CObjTree::DeleteRow(int row)
{
    // The list row and the OBJ share one index, so both must go for the rows below to keep
    // pointing at their own OBJs.
    CListViewEx::DeleteRow(row);
    if (CObjSet* set = GetCurrentObjSet())
        if (row >= 0 && row < set->GetObjCount())
            set->RemoveObj(row);
}

void CObjTree::DeleteSelectedRows() { CListViewEx::DeleteSelectedRows(); }

// ---------------------------------------------------------------------------------------------
// drawing

void CObjTree::OnDraw(CDC* pDC)
{
    CObjDoc* doc = GetObjDocument();
    CChrDoc* characters = doc ? doc->GetLinkedCharacterDocument() : nullptr;
    // A one-character scratch image is made on the first draw that finds linked characters,
    // because its mode comes from them. It has to be ready before the base class paints the rows,
    // as DrawObjCharacter draws nothing without it.
    if (!m_image && characters && characters->GetImage()) {
        auto image = std::make_unique<CChrImage>();
        if (image->Create(1, 1, 0, characters->GetImage()->GetMode()))
            m_image = std::move(image);
    }
    CListViewEx::OnDraw(pDC);
}

void CObjTree::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    if (row >= GetCellCount(column))
        return;
    if (column == ColChr) {
        DrawObjCharacter(pDC, row, rect);
        return;
    }
    const CString text = FormatCell(column, CellValue(column, row), CellValue(ColAffine, row));
    if (!text.IsEmpty())
        DrawCellText(pDC, text, column, rect);
}

// Paints one character of the OBJ, the one its number names: the character is copied into the
// scratch image with the row's palette, rendered there and stretched over the cell. The linked
// character image itself is not changed.
void CObjTree::DrawObjCharacter(CDC* pDC, int row, const CRect& rect)
{
    CObjDoc* doc = GetObjDocument();
    CChrDoc* characters = doc ? doc->GetLinkedCharacterDocument() : nullptr;
    CChrImage* source = characters ? characters->GetImage() : nullptr;
    if (!m_image || !source || row >= GetCellCount(ColGroup))
        return;
    const int mode = source->GetMode();
    // In mode 7 each number is one character. In the other modes a character takes two numbers, so
    // number 6 is character 3.
    const int tile = mode == 7 ? CellValue(ColName, row) : CellValue(ColName, row) / 2;
    ChrTile record = source->GetTile(tile);
    // Outside mode 6 the row's palette replaces the one stored with the character, so the picture
    // shows the OBJ's colours.
    if (mode != 6)
        record.palette = static_cast<BYTE>(CellValue(ColPalette, row));
    m_image->SetTile(0, record, false);
    m_image->SetPathSlot(source->GetPathSlot(0), 0);
    m_image->RenderTile(0, 0, nullptr);
    m_image->Draw(pDC->GetSafeHdc(), RECT{rect.left, rect.top, rect.right, rect.bottom}, RECT{0, 0, 8, 8},
                  SRCCOPY);
}

// ---------------------------------------------------------------------------------------------
// selection

void CObjTree::SelectObjWithGroup(int cell, int row)
{
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = doc ? doc->GetCell(cell) : nullptr;
    if (!set || row < 0 || row >= set->GetObjCount())
        return;
    set->Select(row);
    if (!IsRowSelected(row))
        m_selection.push_back(row);
    const int group = set->GetObj(row).group;
    if (group != 0)
        for (int i = 0; i < set->GetObjCount(); ++i) {
            if (i == row || set->GetObj(i).group != group || set->GetObj(i).selected)
                continue;
            set->Select(i);
            if (!IsRowSelected(i))
                m_selection.push_back(i);
        }
    SortSelection(TRUE);
}

void CObjTree::SelectRow(int row, BOOL add)
{
    // The changes below go to this one cell, read once at the start.
    m_hintCell = GetCurrentCell();
    CObjDoc* doc = GetObjDocument();
    // Row -1 stands for no row: it clears the selection on both sides and tells the views.
    if (row == -1) {
        m_selection.clear();
        if (CObjSet* set = GetCurrentObjSet())
            set->DeselectAll();
        NotifyCellChanged();
        return;
    }
    if (IsRowSelected(row))
        return;
    if (IsKeyHeld(VK_SHIFT) && !m_selection.empty()) {
        // The front row is read before the list is cleared, since it is the fixed end of the
        // range. With 5 at the front, Shift on row 2 selects 2 to 5. A row's group can bring in
        // later rows of the range, hence the test in the loop.
        const int first = m_selection.front();
        m_selection.clear();
        for (int r = std::min(first, row); r <= std::max(first, row); ++r)
            if (!IsRowSelected(r))
                SelectObjWithGroup(m_hintCell, r);
    } else if (!IsKeyHeld(VK_CONTROL) && !add) {
        m_selection.clear();
        if (doc)
            doc->ClearObjSelection(m_hintCell);
        SelectObjWithGroup(m_hintCell, row);
    } else {
        SelectObjWithGroup(m_hintCell, row);
    }
    // The notice makes this view rebuild its rows, so during a paste it is held back and PasteData
    // sends one after the last row.
    if (!m_pasting)
        NotifyCellChanged();
}

// ---------------------------------------------------------------------------------------------
// editing

BOOL CObjTree::IsCellEditable(int row, int column) const
{
    // Without rows there is nothing to edit. An affine row keeps its flips locked, matching the
    // "--" FormatCell shows; the bits and affine index columns are not edited in any row.
    if (GetCellCount(ColAffine) == 0)
        return FALSE;
    if (column == ColFlip)
        return CellValue(ColAffine, row) == 0;
    return column != ColBits && column != ColAffineIndex;
}

BOOL CObjTree::IsCharAllowed(UINT ch) const
{
    const int column = GetCursorSubItem();
    if (column == ColX || column == ColY)
        return StartsSignedNumber(ch);
    if (column == ColName)
        return std::isxdigit(static_cast<int>(ch)) != 0 && ch < 128;
    return CListViewEx::IsCharAllowed(ch);
}

BOOL CObjTree::PrepareEditor(int column)
{
    const int row = GetCursorItem();
    if (row < 0 || column == ColChr || column == ColBits || column == ColAffineIndex)
        return FALSE;
    if (IsDropDownColumn(column)) {
        CComboBox* combo = GetComboBox();
        if (!combo)
            return FALSE;
        // The lists are filled so that an entry's position is the value itself: "G05" stands at 5
        // and "---" at 0. CommitEditor relies on this and writes the position back. Size is the
        // exception and goes through its tables both ways.
        combo->ResetContent();
        CString entry;
        switch (column) {
        case ColGroup:
            combo->AddString("---");
            for (int g = 1; g <= 128; ++g) {
                entry.Format("G%02x", g);
                combo->AddString(entry);
            }
            break;
        case ColFlip:
            for (const char* name : kFlipNames)
                combo->AddString(name);
            break;
        case ColPalette:
            for (int p = 0; p < 16; ++p) {
                entry.Format("%x", p);
                combo->AddString(entry);
            }
            break;
        case ColSize:
            for (const char* name : kSizeNames)
                combo->AddString(name);
            break;
        case ColPriority:
            for (int p = 0; p < 4; ++p) {
                entry.Format("%x", p);
                combo->AddString(entry);
            }
            break;
        default:
            combo->AddString("-");
            combo->AddString(FlagLetter(column));
            break;
        }
        const int value = CellValue(column, row);
        // A value past the end of the list, such as a pasted group above 128, leaves the combo
        // without a choice. CommitEditor then sees -1 and writes nothing.
        combo->SetCurSel(column == ColSize ? SizeListIndex(value) : value);
        return TRUE;
    }
    if (row >= GetCellCount(column))
        return FALSE;
    CEdit* edit = GetEditBox();
    if (!edit)
        return FALSE;
    CString text;
    text.Format(column == ColName ? "%03x" : "%d", CellValue(column, row));
    edit->SetWindowText(text);
    // The old value selected whole, so that what the user types replaces it.
    edit->SetSel(0, -1);
    return TRUE;
}

// An edit in the cursor's cell applies to the whole selection. Rows that do not allow the column
// are passed over, so setting a flip on a mixed selection leaves the affine rows as they are.
// SetCellInt does not touch the selection, so it can be walked while writing.
void CObjTree::WriteToSelectedRows(int column, int value)
{
    for (int i = 0; i < GetSelectedCount(); ++i) {
        const int row = GetSelectedRow(i);
        if (IsCellEditable(row, column))
            SetCellInt(column, row, value);
    }
}

// Takes the value out of the drop-down or edit box, checks it, and writes it to the selected rows.
// Typed text is checked before anything is written, so a refused entry leaves all the rows
// unchanged. The views are told last, since that rebuilds the rows and the selection from the
// object set.
BOOL CObjTree::CommitEditor()
{
    const int column = GetCursorSubItem();
    if (column < ColGroup || column > ColPriority || column == ColBits)
        return TRUE;
    CObjDoc* doc = GetObjDocument();
    if (IsDropDownColumn(column)) {
        CComboBox* combo = GetComboBox();
        const int entry = combo ? combo->GetCurSel() : -1;
        if (entry < 0)
            return TRUE;
        WriteToSelectedRows(column, column == ColSize ? SizeCodeOfEntry(entry) : entry);
    } else if (CEdit* edit = GetEditBox()) {
        // Text the user did not change is not written. Otherwise just leaving the box would give
        // the cursor row's value to all selected rows.
        if (edit->GetModify()) {
            CString text;
            edit->GetWindowText(text);
            const int newline = text.FindOneOf("\r\n");
            if (newline >= 0)
                text = text.Left(newline);
            if (column == ColName) {
                // A character the linked characters do not hold, or what is no number, is
                // refused with the range (the column shows characters in hexadecimal).
                const int units = doc ? doc->GetLinkedCharacterCount() : 0;
                CChrDoc* characters = doc ? doc->GetLinkedCharacterDocument() : nullptr;
                const bool mode7 =
                    characters && characters->GetImage() && characters->GetImage()->GetMode() == 7;
                long long value = 0;
                CString refusal;
                // The highest number allowed is one less than the linked count; without linked
                // characters the range shrinks to 0 alone. The last argument has the text read as
                // hexadecimal, as the column shows it.
                if (!ReadTypedWholeInRange(text, 0, std::max(units - 1, 0), value, refusal, true))
                    return RefuseEditorText(refusal);
                // Outside mode 7 a character starts at an even number, so the lowest bit is
                // dropped: 5 becomes 4.
                WriteToSelectedRows(column, mode7 ? static_cast<int>(value) : static_cast<int>(value) & ~1);
            } else {
                // Both ways alike: a position outside the cell, or what is no whole number,
                // is refused with the range, never cut to the nearest edge.
                const bool x = column == ColX;
                int value = 0;
                // The limits are the edges of the 512 x 256 canvas seen from its origin at (256,
                // 128): X runs from -256 to 255, Y from -128 to 127.
                if (!ParseTypedPosition(text.GetString(), value) || value < (x ? -256 : -128) ||
                    value > (x ? 255 : 127))
                    return RefuseEditorText(x ? IDS_OBJ_X_RANGE : IDS_OBJ_Y_RANGE);
                WriteToSelectedRows(column, value);
            }
        }
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
    if (doc) {
        doc->MarkCellImageDirty(GetCurrentCell());
        doc->PushUndoState(0, 1);
    }
    NotifyCellChanged();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// stepping

void CObjTree::StepObjColumn(int column, BOOL up)
{
    // The document is marked and the views are told only after the loop. A notice inside it would
    // rebuild the selection while it is being walked.
    for (int i = 0; i < GetSelectedCount(); ++i) {
        if (up)
            IncrementCell(column, GetSelectedRow(i));
        else
            DecrementCell(column, GetSelectedRow(i));
    }
    if (CObjDoc* doc = GetObjDocument()) {
        doc->MarkCellImageDirty(GetCurrentCell());
        doc->PushUndoState(1, 1);
    }
    NotifyCellChanged();
}

void CObjTree::StepCursorColumn(BOOL up)
{
    const int column = GetCursorSubItem();
    // The upper range runs from translucent to priority and so includes the affine index, which
    // has no editor. Group, flip, size and bits are not stepped; the character number has its own
    // limits and goes a separate way.
    if (column == ColX || column == ColY || column == ColPalette ||
        (column >= ColTranslucent && column <= ColPriority))
        StepObjColumn(column, up);
    else if (column == ColName)
        StepCharacterNumber(ColName, up);
}

void CObjTree::StepCharacterNumber(int column, BOOL up)
{
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = GetCurrentObjSet();
    if (!doc || !set)
        return;
    CChrDoc* characters = doc->GetLinkedCharacterDocument();
    const bool mode7 = characters && characters->GetImage() && characters->GetImage()->GetMode() == 7;
    const int step = mode7 ? 1 : 2;
    const int units = doc->GetLinkedCharacterCount();
    // All selected rows are checked before any is stepped, so they move together or not at all.
    // Going up with 1024 units and a step of 2, a row at 1022 stops the whole command, because
    // 1022 + 2 reaches the count.
    for (int i = 0; i < GetSelectedCount(); ++i) {
        const int row = GetSelectedRow(i);
        if (row < 0 || row >= set->GetObjCount())
            continue;
        const int name = set->GetObj(row).name;
        if ((!up && name == 0) || (up && name + step >= units))
            return;
    }
    for (int i = 0; i < GetSelectedCount(); ++i)
        for (int k = 0; k < step; ++k) {
            if (up)
                IncrementCell(column, GetSelectedRow(i));
            else
                DecrementCell(column, GetSelectedRow(i));
        }
    doc->MarkCellImageDirty(GetCurrentCell());
    doc->PushUndoState(1, 1);
    NotifyCellChanged();
}

// ---------------------------------------------------------------------------------------------
// clipboard

BOOL CObjTree::CopySelection(CCadDataSource* pSource)
{
    if (!CListViewEx::CopySelection(pSource))
        return FALSE;
    CObjDoc* doc = GetObjDocument();
    if (!pSource || !doc)
        return FALSE;
    // Besides the rows the copy carries the path of the linked character file, for
    // AdoptLinkCharacter at the other end. The block has a fixed length of MAX_PATH bytes.
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, MAX_PATH);
    if (!global)
        return FALSE;
    char* bytes = static_cast<char*>(::GlobalLock(global));
    if (!bytes) {
        ::GlobalFree(global);
        return FALSE;
    }
    // The block is cleared first and at most MAX_PATH - 1 characters are copied, so the path ends
    // in a zero even when it is cut.
    std::memset(bytes, 0, MAX_PATH);
    const CString path = doc->GetLinkedCharacterPath();
    std::strncpy(bytes, path.GetString(), MAX_PATH - 1);
    ::GlobalUnlock(global);
    // From here the block is the data source's; it is freed in this function only when locking
    // fails.
    pSource->CacheGlobalData(GetLinkCharacterFormat(), global);
    return TRUE;
}

void CObjTree::AdoptLinkCharacter(COleDataObject* pDataObject)
{
    CObjDoc* doc = GetObjDocument();
    if (!doc || !pDataObject || !pDataObject->IsDataAvailable(GetLinkCharacterFormat()))
        return;
    const std::vector<BYTE> bytes = ::ReadDataBlock(*pDataObject, GetLinkCharacterFormat());
    // The block comes from another program, so the closing zero is looked for within its real size
    // and within MAX_PATH. A block without one, or with an empty path, changes nothing.
    const BYTE* end =
        static_cast<const BYTE*>(std::memchr(bytes.data(), 0, std::min<size_t>(bytes.size(), MAX_PATH)));
    if (!end || end == bytes.data())
        return;
    const std::string path(reinterpret_cast<const char*>(bytes.data()), reinterpret_cast<const char*>(end));
    // Paths are compared without regard to case, as Windows file names are, so the file already
    // linked is not set again.
    if (lstrcmpiA(path.c_str(), doc->GetLinkedCharacterPath().GetString()) != 0)
        doc->SetLinkedCharFile(path.c_str());
}

BOOL CObjTree::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    // While this is set, InsertCell leaves the scroll sizes alone and SelectRow sends no notice
    // for a row. Every way out has to clear it again.
    m_pasting = TRUE;
    ListViewExDataBlock block;
    const std::vector<BYTE> bytes =
        pDataObject ? ::ReadDataBlock(*pDataObject, CListViewExData::GetFormat()) : std::vector<BYTE>();
    if (bytes.empty() || !CListViewExData::Parse(bytes.data(), bytes.size(), block) ||
        !AcceptsHeader(block.header)) {
        m_pasting = FALSE;
        return FALSE;
    }
    // The rows are checked whole before the cell changes: damaged rows from another program
    // are refused as a whole.
    if (!AreObjRowsSound(block)) {
        m_pasting = FALSE;
        m_insertRow = -1;
        Invalidate(FALSE);
        AfxMessageBox(IDS_OBJ_TREE_DAMAGED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    const int cell = GetCurrentCell();
    CObjDoc* doc = GetObjDocument();
    // Without a drop position the rows go in at the cursor, held between 0 and the row count; a
    // cursor of -1 counts as 0.
    if (m_insertRow < 0)
        m_insertRow = std::min(std::max(m_cursorRow, 0), GetRowCount());
    // A move takes the source rows out before their copies go in, which also makes room under the
    // limit on OBJs in a cell. A copy only drops the old selection, so that afterwards the pasted
    // rows alone are selected.
    if (dropEffect == DROPEFFECT_MOVE) {
        DeleteSelectedRows();
    } else {
        m_selection.clear();
        if (doc)
            doc->ClearObjSelection(cell);
    }
    const int at = m_insertRow;
    std::map<int, int> groups;
    bool pasted = false;
    for (DWORD i = 0; i < block.header.rows; ++i) {
        const int row = at + static_cast<int>(i);
        bool ok = true;
        for (DWORD j = 0; j < block.header.columns && ok; ++j) {
            const ListViewExDataCell& source = block.At(i, j);
            int value = source.value;
            // Pasted groups get numbers of their own so they do not join groups already in the
            // cell. The map asks once for each source group: if 3 becomes 7, every pasted row of
            // group 3 gets 7 and they stay together. Group 0 stays ungrouped.
            if (j == ColGroup && value != 0 && doc) {
                auto found = groups.find(value);
                if (found == groups.end())
                    found = groups.emplace(value, doc->FirstFreeGroup(cell, value)).first;
                value = found->second;
            }
            // Column 0 is the text cell and comes first, so it opens the OBJ that the numbers
            // after it fill in.
            ok = (source.flags & ListCellText) != 0 ? InsertTextCell(static_cast<int>(j), row, source.text)
                                                    : InsertNumberCell(static_cast<int>(j), row, value);
        }
        // A refused cell, for instance when the cell already holds 128 OBJs, ends the paste. The
        // rows before it stay, and the function still returns TRUE.
        if (!ok)
            break;
        pasted = true;
        SelectRow(row, TRUE);
    }
    MoveCursorTo(at, FALSE);
    m_insertRow = -1;
    m_pasting = FALSE;
    if (pasted && doc) {
        doc->MarkCellImageDirty(cell);
        NotifyCellChanged();
    }
    return TRUE;
}

BOOL CObjTree::Paste()
{
    if (!CListViewEx::Paste())
        return FALSE;
    // Brings rows, selection and scroll sizes in line with the object set after the paste. The
    // undo state is pushed last, once the linked character file has been taken over too.
    RebuildRows();
    COleDataObject clipboard;
    if (clipboard.AttachClipboard())
        AdoptLinkCharacter(&clipboard);
    if (CObjDoc* doc = GetObjDocument())
        doc->PushUndoState(0, 1);
    return TRUE;
}

BOOL CObjTree::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    const BOOL dropped = CListViewEx::OnDrop(pDataObject, dropEffect, point);
    if (dropped) {
        RebuildRows();
        // The path is read from the dropped object; the clipboard may hold something unrelated at
        // this time.
        AdoptLinkCharacter(pDataObject);
        if (CObjDoc* doc = GetObjDocument())
            doc->PushUndoState(0, 1);
    }
    return dropped;
}

// ---------------------------------------------------------------------------------------------
// messages

LRESULT CObjTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CObjDoc* doc = GetObjDocument();
    // Until the document's links are ready, key presses and the mouse messages from moving to the
    // middle button's double click are swallowed. Painting, key releases and the wheel lie outside
    // the test and still get through.
    if (doc && !doc->IsLinkReady() &&
        (message == WM_KEYDOWN || (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK)))
        return 1;
    return CListViewEx::WindowProc(message, wParam, lParam);
}

void CObjTree::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The hint numbers are those CObjList names in its Hint enum. Hint 2 only repaints, at once;
    // the others handled here read the rows again from the object set.
    switch (lHint) {
    case 2:
        if (GetSafeHwnd()) {
            Invalidate(TRUE);
            UpdateWindow();
        }
        break;
    case 4: {
        // The pointer is the cell index that NotifyCellChanged packed into it, not an object. A
        // change to a cell other than the current one needs no rebuild.
        const int cell = static_cast<int>(reinterpret_cast<INT_PTR>(pHint));
        m_hintCell = cell;
        if (cell == GetCurrentCell())
            RebuildRows();
        break;
    }
    case 5:
    case 6:
    case 14: RebuildRows(); break;
    default: break;
    }
}

void CObjTree::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // As the canvas: the properties pane, the palette window and the last editing view.
    if (bActivate && pActivateView == this) {
        auto* doc = dynamic_cast<CObjDoc*>(GetDocument());
        const CString palette = doc != nullptr ? doc->GetLinkedPalettePath() : CString();
        ActivateEditView(this, &palette);
    }
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CObjTree::OnDestroy()
{
    CListViewEx::OnDestroy();
    // Counterpart of ActivateEditView in OnActivateView, which was given this view's pointer.
    EditViewDestroyed(this);
}

void CObjTree::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CObjChildFrm* frame = GetCellFrame();
    // The keys held with this key press, as the message queue saw them.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    case VK_TAB:
        if (frame)
            frame->FocusPane(0);
        return;
    case VK_CONTROL: m_ctrlDown = TRUE; break;
    case VK_ESCAPE:
        m_selection.clear();
        if (CObjDoc* doc = GetObjDocument())
            doc->ClearObjSelection(GetCurrentCell());
        NotifyCellChanged();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // Ctrl+Shift with an arrow moves the selected OBJs by one step. Right and down count
        // upwards, as Y grows downwards on the canvas. Arrows without both keys go on to the base
        // class and move in the list.
        if (ctrl && shift) {
            const bool horizontal = nChar == VK_LEFT || nChar == VK_RIGHT;
            StepObjColumn(horizontal ? ColX : ColY, nChar == VK_RIGHT || nChar == VK_DOWN);
            return;
        }
        break;
    case VK_DELETE: OnEditDelete(); return;
    case VK_OEM_COMMA:
    case VK_OEM_PERIOD:
        if (frame)
            frame->StepCellByKey(nChar);
        return;
    default:
        if (nChar == kKeypadPlus || nChar == kKeypadMinus) {
            StepCursorColumn(nChar == kKeypadPlus);
            return;
        }
        break;
    }
    // Reached by the keys that left the switch with break, so the keys handled above are never
    // taken for clipboard commands.
    if (SendClipboardKeyCommand(*this, nChar, ctrl || IsKeyHeld(VK_CONTROL)))
        return;
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CObjTree::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL)
        m_ctrlDown = FALSE;
    CListViewEx::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CObjTree::OnRButtonUp(UINT, CPoint point)
{
    if (!HasSelection())
        return;
    CMenu menu;
    // Holding Ctrl brings up the menu of commands that work on copies.
    if (!menu.LoadMenu(IsKeyHeld(VK_CONTROL) ? IDR_CELL_OBJ_COPY_MENU : IDR_CELL_OBJ_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    ClientToScreen(&point);
    // The menu wants screen coordinates, hence the conversion above. Its commands are sent to the
    // main window and come back to this pane through the usual command routing, where OnCmdMsg
    // passes the object commands on. The call returns only after the menu has closed, so the local
    // menu lives long enough.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

void CObjTree::OnEditCut()
{
    // The copy has to come first, as the frame's delete removes the OBJs it reads. Deleting goes
    // through the frame, the same way as the Delete key.
    OnEditCopy();
    if (CObjChildFrm* frame = GetCellFrame())
        frame->DeleteSelectedObjs();
}

void CObjTree::OnEditDelete()
{
    if (CObjChildFrm* frame = GetCellFrame())
        frame->DeleteSelectedObjs();
}

void CObjTree::OnFilePrint()
{
    // Printing from this pane prints the canvas: the command is sent on to that view, and without
    // one nothing happens.
    if (CObjView* canvas = GetCanvasView())
        canvas->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CObjTree::OnFilePrintPreview()
{
    if (CObjView* canvas = GetCanvasView())
        canvas->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
}

BOOL CObjTree::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The object commands are the canvas view's: it runs them on its current cell.
    if (IsObjectCommand(nID) && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        // Grouping is enabled here without asking the canvas; only its menu state is answered,
        // while the command itself still goes to the canvas below.
        if (nCode == CN_UPDATE_COMMAND_UI && nID == ID_OBJ_GROUP) {
            if (CCmdUI* ui = static_cast<CCmdUI*>(pExtra))
                ui->Enable(TRUE);
            return TRUE;
        }
        CObjView* canvas = GetCanvasView();
        // Without a canvas view the command counts as unhandled, and it is not offered to the base
        // class.
        return canvas ? canvas->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
    }
    return CListViewEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
