// CMultiCellList: the multi-cell list pane: its rows, thumbnails, the cursor that chooses the
// window's current multi-cell, and the edits of whole multi-cells.
#include "MultiCellList.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"
#include "MultiCellPaneRules.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "cell/ObjDoc.h"
#include "cell/ObjList.h"
#include "graphics/CadDataSource.h"
#include "graphics/ObjSet.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <algorithm>
#include <vector>

// Every edit here changes the multi-cell document first, pushes one undo step and sends update
// hints; OnUpdate answers the count and state hints by rebuilding all rows from the document. A
// row number is the multi-cell's index throughout, so cursor, selection and document calls share
// the same numbers. Cursor moves go through MoveCursorTo, which stores the index in the frame and
// then announces it to the views. The selection belongs to the old rows and is cleared by a
// refill, so edits that want a particular selection set it after the hint. Thumbnails are painted
// straight from the placements and the linked cell document.
IMPLEMENT_DYNCREATE(CMultiCellList, CCellListBase)

BEGIN_MESSAGE_MAP(CMultiCellList, CCellListBase)
    ON_COMMAND(CMultiCellList::CmdRelativeMove, &CMultiCellList::OnRelativeMoveCommand)
    ON_UPDATE_COMMAND_UI(CMultiCellList::CmdRelativeMove, &CMultiCellList::OnUpdateRelativeMove)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CMultiCellList::OnUpdatePaste)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The index itself travels in the pointer argument: 3 is sent as pointer value 3, and 0 looks the
// same as nullptr. A receiver has to cast it back and must not dereference it.
CObject* HintOfIndex(int index) { return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index)); }

}  // namespace

CMultiCellList::CMultiCellList()
{
    SetMenuId(MenuId);
    SetOrientation(2);
    SetRowNumbersFromZero(TRUE);
    SetHexRowNumbers(TRUE);
    SetCursorRowNumberMarked(TRUE);
    SetAppendRow(FALSE);
    SetListKind(ListKind);
    SetDropsFromOtherViews(FALSE);
    SetMinColumnWidth(MinPictureWidth);
    SetMaxColumnWidth(MaxPictureWidth);
    SetSelectCursorRowOnRestore(TRUE);
    // A comment travels in the multi-cell's clipboard block, whose comment field holds 999
    // characters.
    SetMaxTextLength(CMultiCellData::CommentField);
}

CMultiCellList::~CMultiCellList() = default;

CMultiCellDoc* CMultiCellList::GetMultiCellDocument() const
{
    // Yields nullptr both for a view without a document and for a document of another class, which
    // is why callers test the result.
    return dynamic_cast<CMultiCellDoc*>(m_pDocument);
}

// --- rows --------------------------------------------------------------------------------------------

void CMultiCellList::OnInitialUpdate()
{
    EnableLayout(FALSE);
    CCellListBase::OnInitialUpdate();
    // Guards against a second initial update adding the two columns again.
    if (GetColumnCount() == 0) {
        CString pictureTitle, commentTitle;
        pictureTitle.LoadString(IDS_MULTICELL_COLUMN_MULTICELL);
        commentTitle.LoadString(IDS_CELL_LIST_COLUMN_COMMENT);
        // Column 0 takes its width from the same option that OnUpdate reads on HintThumbnailSize,
        // so the first layout and later changes agree.
        AddColumn(EditorNone, 0, DT_SINGLELINE | DT_VCENTER | DT_CENTER, GetThumbnailSizeOption(),
                  pictureTitle);
        AddColumn(EditorEdit, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, DT_SINGLELINE | DT_VCENTER | DT_LEFT,
                  CommentWidth, commentTitle);
    }
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    RefillMultiCellList();
}

// Layout is switched off while the rows are freed and added, then switched on before the cursor
// moves. Without a document the count is 0 and the list ends up empty.
void CMultiCellList::RefillMultiCellList()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    EnableLayout(FALSE);
    FreeAllRows();
    const int count = doc ? doc->GetMultiCellCount() : 0;
    for (int i = 0; i < count; ++i) {
        // Cells are added column by column for each row, the index in column 0 and the comment in
        // column 1; a null comment becomes empty text.
        AddIntCell(0, i);
        const char* comment = doc->GetComment(i);
        AddTextCell(1, comment ? comment : "");
    }
    EnableLayout(TRUE);
    // The old row numbers may no longer exist, so they go before MoveCursorTo selects a row of the
    // new table.
    m_selection.clear();
    // With the cursor on row 5 and 3 multi-cells left, row becomes 2. With none left, count - 1
    // gives -1 and the cursor move below is skipped.
    const int row = m_cursorRow < count ? m_cursorRow : count - 1;
    UpdateScrollSizes();
    if (row >= 0)
        MoveCursorTo(row, TRUE);
    FrameRefillCombo();
}

void CMultiCellList::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // HintCurrentMultiCell, which MoveCursorTo itself sends, only repaints here; moving the cursor
    // in answer to it would start another round of the same hint.
    switch (lHint) {
    case HintRepaint:
    case HintSelectionChanged:
    case HintCellFileSet:
    case HintPlacementsChanged:
    case HintCurrentMultiCell:
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
        break;
    case HintStateReplaced:
        // While the flag is set, SelectRow sends no hint. MoveCursorTo ignores the flag, so the
        // current multi-cell is still announced when the refill places the cursor.
        m_rebuildingAfterReload = TRUE;
        RefillMultiCellList();
        m_rebuildingAfterReload = FALSE;
        break;
    case HintThumbnailSize:
        if (GetColumnCount() > 0) {
            const int size = GetThumbnailSizeOption();
            // The frame is laid out again only when the width really differs.
            if (GetColumnWidth(0) != size) {
                SetColumnWidth(0, size);
                if (CFrameWnd* frame = GetParentFrame())
                    frame->RecalcLayout();
            }
        }
        break;
    case HintMultiCellCount: RefillMultiCellList(); break;
    default: break;
    }
}

// --- cursor and selection --------------------------------------------------------------------------

void CMultiCellList::MoveCursorTo(int row, BOOL select)
{
    // The base moves first, and the code below reports m_cursorRow as the base left it, not the
    // row asked for.
    CCellListBase::MoveCursorTo(row, select);
    // A negative row or an empty list reports nothing, so the frame keeps the index it had.
    if (row < 0 || GetRowCount() == 0)
        return;
    // The frame gets the index before the hint goes out, so a view that asks the frame while
    // handling the hint reads the new one.
    FrameSetCurrentMultiCell(m_cursorRow);
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        doc->NotifyViews(HintCurrentMultiCell, HintOfIndex(m_cursorRow));
}

void CMultiCellList::SelectRow(int row, BOOL add)
{
    // Read before the base changes the selection. A row that was already selected sends no hint,
    // even if this call deselects it; a negative row counts as not selected and does send one.
    const bool wasSelected = row >= 0 && IsRowSelected(row);
    CCellListBase::SelectRow(row, add);
    if (m_rebuildingAfterReload || wasSelected)
        return;
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        doc->NotifyViews(HintCurrentMultiCell, HintOfIndex(m_cursorRow));
}

void CMultiCellList::RepaintNow()
{
    // RDW_UPDATENOW paints before the call returns, where the Invalidate used elsewhere waits for
    // the next paint message.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// --- add, insert, delete -------------------------------------------------------------------------------

BOOL CMultiCellList::OnAddMultiCell()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr)
        return FALSE;
    // A negative index means nothing was appended, so no hint and no undo step follow.
    const int index = doc->AppendMultiCell();
    if (index < 0)
        return FALSE;
    // The hint comes before the cursor move because the new row exists only after the list has
    // been refilled.
    doc->NotifyViews(HintMultiCellCount, nullptr);
    MoveCursorTo(index, TRUE);
    doc->PushUndoState(0, 1);
    FrameRefillCombo();
    return TRUE;
}

BOOL CMultiCellList::OnInsertMultiCell()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr)
        return FALSE;
    // The cursor row is limited to 0..count, so a cursor of -1 inserts at 0. The new multi-cell
    // takes this row, and the cursor is put on it afterwards.
    const int row = std::max(0, std::min(m_cursorRow, doc->GetMultiCellCount()));
    if (!doc->InsertMultiCell(row))
        return FALSE;
    doc->NotifyViews(HintMultiCellCount, nullptr);
    MoveCursorTo(row, TRUE);
    doc->PushUndoState(0, 1);
    FrameRefillCombo();
    doc->NotifyViews(HintListChanged, nullptr);
    return TRUE;
}

void CMultiCellList::DeleteSelectedMultiCells()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || m_selection.empty())
        return;
    // Works on a sorted copy, from the highest row down, so that a deletion does not shift the
    // rows still to be deleted. For rows 1 and 3, 3 goes first; the other way round, the old 3
    // would already have become 2.
    std::vector<int> rows = m_selection;
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        doc->DeleteMultiCell(*it);
    m_selection.clear();
    const int former = m_cursorRow;
    doc->NotifyViews(HintMultiCellCount, nullptr);
    // The refill selects the row it puts the cursor on, so the selection is emptied again before
    // the cursor returns to its former row.
    m_selection.clear();
    MoveCursorTo(former, TRUE);
    doc->PushUndoState(0, 1);
    FrameRefillCombo();
    doc->NotifyViews(HintListChanged, nullptr);
}

// --- paste and drop ------------------------------------------------------------------------------------

BOOL CMultiCellList::PasteMultiCells(COleDataObject* pDataObject, int row)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    ListViewExDataHeader header;
    if (doc == nullptr || !ReadListBlock(pDataObject, nullptr, &header) || !AcceptsHeader(header)) {
        m_insertRow = -1;
        return FALSE;
    }
    // Every block is read and checked before the document changes: multi-cells of another
    // program that are damaged are refused as a whole.
    std::vector<PastedMultiCell> cells;
    // Blocks are numbered from 0 and reading stops at the first missing one: with blocks 0, 1 and
    // 3 present, only 0 and 1 are taken. The document's maximum bounds the loop.
    for (int n = 0; n < CMultiCellDoc::MaxMultiCells; ++n) {
        const CLIPFORMAT format = MultiCellBlockFormat(n);
        if (format == 0 || !pDataObject->IsDataAvailable(format))
            break;
        const std::vector<BYTE> block = ::ReadDataBlock(*pDataObject, format);
        PastedMultiCell cell;
        if (!ReadMultiCellBlock(block.data(), block.size(), cell)) {
            AfxMessageBox(IDS_MULTICELL_LIST_DAMAGED, MB_OK | MB_ICONERROR);
            m_insertRow = -1;
            return FALSE;
        }
        cells.push_back(std::move(cell));
    }
    m_insertRow = -1;
    // The target row is limited to 0..count; count itself puts the multi-cells after the last one.
    row = std::max(0, std::min(row, doc->GetMultiCellCount()));
    // Returns the rows the multi-cells landed on. An empty result ends the paste without an undo
    // step or a hint.
    const std::vector<int> pasted = InsertPastedMultiCells(*doc, cells, row);
    if (pasted.empty())
        return FALSE;
    doc->PushUndoState(0, 1);
    doc->NotifyViews(HintMultiCellCount, nullptr);
    doc->NotifyViews(HintPlacementsChanged, HintOfIndex(row));
    doc->NotifyViews(HintListChanged, nullptr);
    // Has to follow the count hint, because the refill it causes clears m_selection.
    m_selection = pasted;
    m_anchor = row;
    MoveCursorTo(row, TRUE);
    Invalidate(FALSE);
    return TRUE;
}

BOOL CMultiCellList::DropMultiCells(COleDataObject* pDataObject, DWORD dropEffect)
{
    // The data object only proves that the drag carries rows of this list's kind. What is moved or
    // copied is the list's own selection, not the object's blocks, so this relies on drops from
    // other views being switched off in the constructor.
    CMultiCellDoc* doc = GetMultiCellDocument();
    ListViewExDataHeader header;
    if (doc == nullptr || m_selection.empty() || !ReadListBlock(pDataObject, nullptr, &header) ||
        !AcceptsHeader(header)) {
        m_insertRow = -1;
        Invalidate(FALSE);
        return FALSE;
    }
    std::vector<int> moving = m_selection;
    std::sort(moving.begin(), moving.end());
    const int before = doc->GetMultiCellCount();
    // The marked drop row wins, and the cursor row serves when no mark is set (-1). The result is
    // limited to 0..before.
    const int drop = std::max(0, std::min(m_insertRow >= 0 ? m_insertRow : m_cursorRow, before));
    int first = drop;
    int count = static_cast<int>(moving.size());
    if (dropEffect == DROPEFFECT_MOVE) {
        first = doc->MoveMultiCells(count, moving.data(), drop);
    } else {
        first = doc->InsertMultiCellCopies(count, moving.data(), drop);
        // Counts what the document really gained: if it grew from 10 to 12, count is 2 even when
        // three rows were selected, and only two rows are selected below.
        count = doc->GetMultiCellCount() - before;
    }
    m_insertRow = -1;
    if (first < 0 || count <= 0) {
        Invalidate(FALSE);
        return FALSE;
    }
    doc->PushUndoState(0, 1);
    // A move leaves the number of multi-cells unchanged, so the views are told that the state was
    // replaced; this list rebuilds its rows on that hint as well.
    doc->NotifyViews(HintStateReplaced, nullptr);
    m_selection.clear();
    MoveCursorTo(first, TRUE);
    // The cursor move has selected the first row; the others are added behind it in ascending
    // order. With first 4 and count 3, rows 5 and 6 join row 4. The row count check keeps the
    // selection inside the table.
    for (int k = 1; k < count; ++k)
        if (first + k < GetRowCount() && !IsRowSelected(first + k))
            m_selection.push_back(first + k);
    m_anchor = first;
    Invalidate(FALSE);
    return TRUE;
}

// --- thumbnails -----------------------------------------------------------------------------------------

void CMultiCellList::DrawMultiCellThumbnail(CDC* pDC, int row, const CRect& rect)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = doc ? GetThumbnailCells() : nullptr;
    COLORREF backdrop = 0;
    if (!MultiCellBackdrop(cells, backdrop))
        return;
    HDC dc = pDC->GetSafeHdc();
    HBRUSH brush = ::CreateSolidBrush(backdrop);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
    // A multi-cell with empty bounds shows the plain backdrop, without a frame.
    const CRect bounds(doc->GetMultiCellRect(row));
    if (bounds.IsRectEmpty())
        return;
    CRect inner = rect;
    DrawFrame3D(pDC, inner, row == m_cursorRow ? FrameSunken : FrameRaised);
    const CMultiCellData* data = doc->GetMultiCell(row);
    if (data == nullptr)
        return;
    // The multi-cell's bounds made square and put on the canvas as the cell list does a
    // cell's, drawn inside the frame: a multi-cell of one cell looks as its cell does there.
    CRect dest = inner;
    // dest is passed along to be fitted as well, so both rectangles are tested before drawing.
    const CRect box = CObjList::ThumbnailSource(bounds, dest);
    if (dest.IsRectEmpty() || box.IsRectEmpty())
        return;
    // The clip keeps cells from painting over the frame. Saving the DC first lets RestoreDC lift
    // the clip again for the rest of the list.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    const std::vector<CellPlacement>& placements = data->GetPlacements();
    // Drawn from the last placement to the first, so placement 0 ends up on top.
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        CAnimeSequence* animation = cells->AnimationAt(it->animation);
        // The thumbnail shows each animation's cell at time 0. A missing animation gives -1, and
        // such placements, or cells outside the document, are skipped without stopping the rest.
        const int cell = animation ? animation->GetCellAtTime(0) : -1;
        if (cell < 0 || cell >= cells->GetCellCount())
            continue;
        // The box as the placed cell sees it: the cell draws the part of it that it covers,
        // where that part falls in the thumbnail.
        RECT source = box;
        ::OffsetRect(&source, -it->x, -it->y);
        // Shifting the box by the negated position turns it into the cell's own coordinates: a box
        // from 0 to 32 and a placement at x = 8 give a source from -8 to 24. All placements share
        // the same dest, which keeps their relative positions.
        cells->DrawCell(cell, dc, dest, source, true, false);
    }
    ::RestoreDC(dc, saved);
}

int CMultiCellList::GetItemLabelIndex(int item)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const CMultiCellData* data = doc ? doc->GetMultiCell(item) : nullptr;
    return data ? data->GetLabelIndex() : 0;
}

COLORREF CMultiCellList::GetItemLabelColor(int item)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const CMultiCellData* data = doc ? doc->GetMultiCell(item) : nullptr;
    // The mask drops the top byte and leaves the plain RGB value. A row without a multi-cell gets
    // the system's border colour.
    return data ? data->GetLabelColor() & 0xFFFFFF : ::GetSysColor(COLOR_ACTIVEBORDER);
}

// --- colour labels and the relative move ---------------------------------------------------------------

void CMultiCellList::ApplyColorLabel(int label, COLORREF custom)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || m_selection.empty())
        return;
    for (int row : m_selection)
        if (CMultiCellData* data = doc->GetMultiCell(row))
            data->SetLabel(label, custom);
    // Pushed once after the loop, so undoing restores the labels of the whole selection together.
    doc->PushUndoState(0, 1);
    Invalidate(FALSE);
}

void CMultiCellList::OnRelativeMove()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || m_selection.empty())
        return;
    int dx = 0, dy = 0;
    // Cancel moves nothing: no undo step, the document stays as it was.
    if (!AskRelativeMove(dx, dy))
        return;
    MoveWholeMultiCells(*doc, m_selection, dx, dy);
    doc->PushUndoState(0, 1);
    // The hint carries the frame's current multi-cell, which need not be one of those moved.
    doc->NotifyViews(HintPlacementsChanged, HintOfIndex(FrameCurrentMultiCell()));
    Invalidate(FALSE);
}

void CMultiCellList::OnRelativeMoveCommand() { OnRelativeMove(); }

// The command stays enabled without a selection; OnRelativeMove then returns before asking for
// offsets.
void CMultiCellList::OnUpdateRelativeMove(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMultiCellList::OnUpdatePaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }

// --- hooks of the cell list base -------------------------------------------------------------------------

void CMultiCellList::RebuildRows() { RefillMultiCellList(); }

BOOL CMultiCellList::PasteItems(COleDataObject* pDataObject, int position)
{
    return PasteMultiCells(pDataObject, position);
}

BOOL CMultiCellList::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    // Data arriving here rearranges this list's own rows, while numbered clipboard blocks come in
    // through PasteItems.
    return DropMultiCells(pDataObject, dropEffect);
}

BOOL CMultiCellList::OnAddItem() { return OnAddMultiCell(); }

BOOL CMultiCellList::OnInsertItem() { return OnInsertMultiCell(); }

void CMultiCellList::DeleteSelectedRows() { DeleteSelectedMultiCells(); }

void CMultiCellList::DrawItemImage(CDC* pDC, int row, const CRect& rect)
{
    DrawMultiCellThumbnail(pDC, row, rect);
}

// --- keys and mouse ---------------------------------------------------------------------------------------

void CMultiCellList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // These keys return at once, so the base does not also act on them. Comma and period step
    // through the multi-cells by way of the frame, not by moving the cursor here.
    switch (nChar) {
    case VK_TAB: FrameFocusPane(2); return;
    case VK_OEM_COMMA: FrameSelectPrevious(); return;
    case VK_OEM_PERIOD: FrameSelectNext(); return;
    default: break;
    }
    CCellListBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

CObjDoc* CMultiCellList::GetThumbnailCells()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc ? doc->GetLinkedCellDocument() : nullptr;
}

CString CMultiCellList::GetActivationPalettePath() { return LinkedPalettePath(GetMultiCellDocument()); }

// --- what the list asks of its frame (without a multi-cell frame it keeps its own current one) ----------

int CMultiCellList::FrameCurrentMultiCell()
{
    CMultiCellChildFrm* frame = MultiCellFrameOf(this);
    // The local index is read only when there is no multi-cell frame; otherwise the frame's value
    // counts.
    return frame ? frame->GetCurrentMultiCell() : m_localCurrent;
}

void CMultiCellList::FrameSetCurrentMultiCell(int index)
{
    // Stored even when a frame exists, so the fallback holds the last index set here.
    m_localCurrent = index;
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->SetCurrentMultiCell(index);
}

void CMultiCellList::FrameRefillCombo()
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->RefillMultiCellCombo();
}

void CMultiCellList::FrameSelectPrevious()
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->SelectPreviousMultiCell();
}

void CMultiCellList::FrameSelectNext()
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->SelectNextMultiCell();
}

void CMultiCellList::FrameFocusPane(int pane)
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->FocusPane(pane);
}

CView* CMultiCellList::FrameCanvasView() { return MultiCellCanvasOf(this); }
