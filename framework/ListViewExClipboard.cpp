// CListViewEx rows through the clipboard and drag and drop: copying the selected rows into
// a "CListViewExData" block, pasting a block (checked whole before the list changes),
// dragging rows out of a view and dropping them with the insertion marker.
#include "framework/ListViewEx.h"

#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"

#include <algorithm>

// Selected rows travel as one global memory block: CopySelection builds it and hands it to a data
// source, and ReadDataBlock turns it back into cells or just a header. The clipboard and drag
// paths meet in PasteData, which parses, checks the header against this view and then inserts at
// m_insertRow. That member is shared state: Paste or OnDragOver sets it beforehand, and PasteData
// or OnDragLeave resets it to -1. m_draggingOut marks a drag that began in this view, and it
// decides whether a drop may move rows instead of copying them.
bool CListViewEx::ReadDataBlock(COleDataObject* data, ListViewExDataBlock* block,
                                ListViewExDataHeader* header)
{
    if (data == nullptr || !data->IsDataAvailable(CListViewExData::GetFormat()))
        return false;
    HGLOBAL global = data->GetGlobalData(CListViewExData::GetFormat());
    if (global == nullptr)
        return false;
    bool ok = false;
    // GlobalSize may report more than was requested when the block was allocated, so this is only
    // an upper bound for the parser; the counts in the header decide how much is read.
    const size_t size = ::GlobalSize(global);
    if (const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(global))) {
        ok = block != nullptr ? CListViewExData::Parse(bytes, size, *block)
                              : CListViewExData::ReadHeader(bytes, size, *header);
        if (ok && block != nullptr && header != nullptr)
            *header = block->header;
        ::GlobalUnlock(global);
    }
    ::GlobalFree(global);
    return ok;
}

namespace {

bool ReadBlock(COleDataObject* data, ListViewExDataBlock* block, ListViewExDataHeader* header)
{
    return CListViewEx::ReadDataBlock(data, block, header);
}

}  // namespace

void CListViewEx::DeleteSelection()
{
    // The row is saved first so the cursor returns to the same index, whatever the deletion does
    // to m_cursorRow.
    const int row = m_cursorRow;
    DeleteSelectedRows();
    MoveCursorTo(row, TRUE);
    Invalidate(FALSE);
}

BOOL CListViewEx::CopySelection(CCadDataSource* pSource)
{
    if (m_selection.empty())
        return FALSE;
    std::vector<ListViewExDataCell> cells;
    DWORD rows = 0;
    const int rowCount = GetRowCount();
    for (int index = 0; index < GetSelectedCount(); ++index) {
        const int row = GetSelectedRow(index);
        if (row == -1 || row >= rowCount)
            continue;
        // Only rows that pass the check above are counted, because Build returns an empty result
        // unless rows times columns equals the number of cells.
        ++rows;
        for (int c = 0; c < GetColumnCount(); ++c) {
            ListViewExDataCell cell;
            if (const Cell* source = GetCell(c, row)) {
                cell.flags = source->flags;
                cell.value = source->value;
                cell.text = source->text;
            }
            // A missing cell is still pushed as a default one, which keeps the grid rectangular: 2
            // rows of 3 columns give 6 entries even with gaps.
            cells.push_back(cell);
        }
    }
    if (cells.empty())
        return FALSE;
    ListViewExDataHeader header;
    header.listKind = m_listKind;
    header.identity = m_identity;
    header.rows = rows;
    header.columns = (DWORD)GetColumnCount();
    const std::vector<BYTE> bytes = CListViewExData::Build(header, cells);
    if (bytes.empty() || pSource == nullptr)
        return FALSE;
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    if (global == nullptr)
        return FALSE;
    void* target = ::GlobalLock(global);
    if (target == nullptr) {
        ::GlobalFree(global);
        return FALSE;
    }
    std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(target));
    ::GlobalUnlock(global);
    // The handle passes to the data source here, so unlike the failure path above, nothing frees
    // it afterwards.
    pSource->CacheGlobalData(CListViewExData::GetFormat(), global);
    return TRUE;
}

BOOL CListViewEx::CopyForClipboard(CCadDataSource* pSource) { return CopySelection(pSource); }

BOOL CListViewEx::CutSelection(CCadDataSource* pSource)
{
    if (!CopySelection(pSource))
        return FALSE;
    // Rows are deleted only after the copy has succeeded, so a failed cut leaves the list as it
    // was.
    DeleteSelectedRows();
    return TRUE;
}

BOOL CListViewEx::AcceptsHeader(const ListViewExDataHeader& header) const
{
    // The list kind must match in every case; the identity matters only while m_crossViewData is
    // off.
    return header.listKind == m_listKind && (m_crossViewData || header.identity == m_identity);
}

BOOL CListViewEx::CanPaste()
{
    COleDataObject clipboard;
    ListViewExDataHeader header;
    // With a null block only the header is read, which avoids parsing all cells just to answer
    // whether pasting is possible.
    return clipboard.AttachClipboard() && ReadBlock(&clipboard, nullptr, &header) && AcceptsHeader(header);
}

BOOL CListViewEx::Paste()
{
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard() || !clipboard.IsDataAvailable(CListViewExData::GetFormat()))
        return FALSE;
    SetInsertRow(m_cursorRow);
    return PasteData(&clipboard, DROPEFFECT_COPY);
}

void CListViewEx::InsertParsedRows(const ListViewExDataBlock& block)
{
    for (DWORD i = 0; i < block.header.rows; ++i)
        for (DWORD j = 0; j < block.header.columns; ++j) {
            const ListViewExDataCell& cell = block.At(i, j);
            // Cells go in row by row from m_insertRow, which PasteData has made non-negative: with
            // insert row 3, a block of 2 rows and 2 columns fills row 3, columns 0 and 1, then row
            // 4.
            const int row = m_insertRow + (int)i;
            const BOOL inserted = (cell.flags & ListCellText) != 0
                                      ? InsertTextCell((int)j, row, cell.text.GetString())
                                      : InsertNumberCell((int)j, row, cell.value);
            if (!inserted)
                return;
        }
}

BOOL CListViewEx::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    // The whole block is read and checked before the list changes at all.
    ListViewExDataBlock block;
    ListViewExDataHeader header;
    const BOOL accepted = ReadBlock(pDataObject, &block, &header) && AcceptsHeader(header);
    if (accepted) {
        if (m_insertRow < 0)
            m_insertRow = std::min(std::max(m_cursorRow, 0), GetRowCount());
        // A move removes the source rows before inserting; this works because the block already
        // holds its own copy of their cells.
        if (dropEffect == DROPEFFECT_MOVE)
            RemoveMovedRows();
        else
            m_selection.clear();
        InsertParsedRows(block);
        MoveCursorTo(m_insertRow, TRUE);
    }
    // The reset also runs when the data is refused, so no stale insertion row reaches the next
    // paste.
    m_insertRow = -1;
    Invalidate(FALSE);
    return accepted;
}

// --- Drag and drop -------------------------------------------------------------------------

DWORD CListViewEx::RunDragLoop(COleDataSource* pSource)
{
    return pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
}

void CListViewEx::StartDragOut(CPoint point)
{
    if (m_ctrlAtDown)
        ClickAt(point.x, point.y);
    CCadDataSource source;
    if (!CopySelection(&source))
        return;
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_buttonDown = FALSE;
    // DoDragDrop returns only when the drag ends, and OnDragOver and OnDrop are called while it
    // runs, so the flag must be set around the whole call.
    m_draggingOut = TRUE;
    RunDragLoop(&source);
    m_draggingOut = FALSE;
    source.FreeCachedGlobals();
}

int CListViewEx::InsertRowAt(int y) const
{
    const int h = GetRowHeight();
    const int scrollY = GetScrollPosition().y;
    // The scroll offset is rounded down to whole rows, and half a row is added so the nearest row
    // boundary wins. With h 20, y 65, scrollY 50 and m_fontHeight 14, this is (65 + 10 + 40 - 18)
    // / 20 = 4.
    const int row = (y + h / 2 + scrollY - (scrollY % h) - (m_fontHeight + 4)) / h;
    return std::max(0, std::min(row, GetRowCount()));
}

DWORD CListViewEx::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DWORD CListViewEx::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_dropsFromOtherViews && !m_draggingOut)
        return DROPEFFECT_NONE;
    ListViewExDataHeader header;
    if (!ReadBlock(pDataObject, nullptr, &header) || !AcceptsHeader(header))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_COPY;
    // Inside its own view a drag moves by default; it copies only with Ctrl held and
    // m_clipboardCommands on. Drags from elsewhere stay a copy.
    if (m_draggingOut)
        effect = ((dwKeyState & MK_CONTROL) != 0 && m_clipboardCommands) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (m_dropTargetEnabled) {
        const int row = InsertRowAt(point.y);
        // Redrawing only when the row changes avoids a full repaint on each mouse move.
        if (row != m_insertRow) {
            m_insertRow = row;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    return effect;
}

void CListViewEx::OnDragLeave()
{
    m_insertRow = -1;
    Invalidate(FALSE);
}

// The drop point is not used: rows land at the m_insertRow last set by OnDragOver, or at the
// cursor if that is negative.
BOOL CListViewEx::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint)
{
    if (!m_dropTargetEnabled)
        return FALSE;
    // A move from another view would delete this view's selection: only this view moves.
    return PasteData(pDataObject, m_draggingOut ? dropEffect : DROPEFFECT_COPY);
}
