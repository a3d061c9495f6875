// CObjList: the cell list of a cell document: its rows, thumbnails, selection, the drag
// that reorders cells and the paste of cells from another list or program.
#include "ObjList.h"

#include "ObjChildFrm.h"
#include "ObjDoc.h"
#include "ObjView.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "framework/ListViewExData.h"
#include "graphics/CadDataSource.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <algorithm>
#include <vector>

// Shows the cells of a document as rows holding a picture and a comment, and turns selection,
// paste, dragging and attribute commands into changes of that document. Row i stands for cell i,
// so the rows are only a copy that is rebuilt when the document notifies its views through
// OnUpdate. Painting uses images the document has already built: a row without one marks its cell,
// and a timer later asks the document to build the marked images. Cursor, selection, anchor and
// insert row are plain indices, so code that inserts, moves or deletes cells must correct them
// itself. Multi-cell edits made here push one undo state after the last cell has been changed.
IMPLEMENT_DYNCREATE(CObjList, CCellListBase)

CObjList::CObjList()
{
    SetOrientation(2);
    SetRowNumbersFromZero(TRUE);
    SetHexRowNumbers(TRUE);
    SetCursorRowNumberMarked(TRUE);
    SetSelectCursorRowOnRestore(TRUE);
    SetAppendRow(FALSE);
    SetListKind(5);
    SetMinColumnWidth(MinPictureWidth);
    SetMaxColumnWidth(MaxPictureWidth);
    // A name travels in the cell's clipboard block, whose comment field holds 999 characters.
    SetMaxTextLength(1000);
}

CObjList::~CObjList() = default;

// Null when no document is attached or it is of another class, which is why the callers test the
// result before using it.
CObjDoc* CObjList::GetObjDocument() const { return dynamic_cast<CObjDoc*>(m_pDocument); }

// --- thumbnails ---------------------------------------------------------------------------------

CRect CObjList::ThumbnailSource(const CRect& cellBounds, CRect& dest)
{
    // Cell coordinates have their origin at the canvas centre, so the bounds are first limited to
    // -256..255 across and -128..127 down. No side is then longer than 511.
    CRect box(std::max<LONG>(cellBounds.left, -256), std::max<LONG>(cellBounds.top, -128),
              std::min<LONG>(cellBounds.right, 255), std::min<LONG>(cellBounds.bottom, 127));
    // Square about the centre: the shorter side grows on both ends.
    const int width = box.Width(), height = box.Height();
    // Giving one end d / 2 and the other d - d / 2 keeps the result exactly square when the
    // difference is odd: 5 becomes 2 and 3. A cell at (0,0)-(64,32) has d = 32 and becomes
    // (0,-16)-(64,48).
    if (width > height) {
        const int d = width - height;
        box.top -= d / 2;
        box.bottom += d - d / 2;
    } else {
        const int d = height - width;
        box.left -= d / 2;
        box.right += d - d / 2;
    }
    // Back onto the canvas axis by axis: shifted in when it fits, else cut at the border
    // with the destination cut by the same share.
    const double scaleX = box.Width() > 0 ? double(dest.Width()) / box.Width() : 0.0;
    const double scaleY = box.Height() > 0 ? double(dest.Height()) / box.Height() : 0.0;
    // Shifting keeps the scale and leaves the destination alone; cutting must shrink the
    // destination by the same share or the picture would be stretched. The square's side is at
    // most 511, so the 512 wide horizontal axis only shifts, while the 256 high vertical axis may
    // be cut.
    auto fit = [](LONG& low, LONG& high, LONG& destLow, LONG& destHigh, LONG min, LONG max, double scale) {
        if (high - low <= max - min) {
            if (low < min) {
                high += min - low;
                low = min;
            } else if (high > max) {
                low -= high - max;
                high = max;
            }
            return;
        }
        // Both borders can be cut in one call. A box from -223 to 288 drawn at scale 1 loses 95
        // rows at the top and 160 at the bottom, which leaves 256 rows in source and destination
        // alike.
        if (low < min) {
            destLow += LONG((min - low) * scale);
            low = min;
        }
        if (high > max) {
            destHigh -= LONG((high - max) * scale);
            high = max;
        }
    };
    fit(box.left, box.right, dest.left, dest.right, -256, 256, scaleX);
    fit(box.top, box.bottom, dest.top, dest.bottom, -128, 128, scaleY);
    // Moves the origin from the canvas centre to its top left corner, so the result lies within
    // 0..512 by 0..256. The small cell above, (0,-16)-(64,48), ends as (256,112)-(320,176).
    box.OffsetRect(256, 128);
    return box;
}

void CObjList::DrawItemImage(CDC* pDC, int row, const CRect& rect)
{
    HDC dc = pDC->GetSafeHdc();
    HBRUSH grey = ::CreateSolidBrush(ThumbnailGrey);
    ::FillRect(dc, &rect, grey);
    ::DeleteObject(grey);
    // The grey fill comes before this check, so a row whose cell does not exist is still painted
    // over and shows no old pixels.
    CObjDoc* doc = GetObjDocument();
    CObjSet* cell = doc ? doc->GetCell(row) : nullptr;
    if (cell == nullptr)
        return;
    CRect inner = rect;
    DrawFrame3D(pDC, inner, row == m_cursorRow ? FrameSunken : FrameRaised);
    HBRUSH background = ::CreateSolidBrush(cell->GetBackgroundColour());
    ::FillRect(dc, &inner, background);
    ::DeleteObject(background);
    // Only built images are drawn; the others are built at idle (OnTimer), the visible first.
    if (!doc->HasCellImage(row)) {
        doc->MarkCellImageDirty(row);
        return;
    }
    // ThumbnailSource may shrink the destination, so it gets a copy. The uncut inner rectangle is
    // still needed below for clipping.
    CRect dest = inner;
    // A cell with empty bounds gives an empty source, and the row then shows just its background
    // colour.
    const CRect source = ThumbnailSource(CRect(doc->GetCellRect(row, 0)), dest);
    if (dest.IsRectEmpty() || source.IsRectEmpty())
        return;
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    doc->DrawCell(row, dc, dest, source, true, false);
    ::RestoreDC(dc, saved);
}

// The marks have to be cleared before the base class paints, because it is the painting of the
// rows that sets them again. Printing leaves the marks alone, since it says nothing about which
// rows are on the screen.
void CObjList::OnDraw(CDC* pDC)
{
    // A paint of the whole list marks again every shown cell still without its picture, so the
    // marks of cells no longer shown can go. A paint of a part (a row, a strip a window
    // uncovered) marks only what it draws: the shown rows outside it keep their marks, or
    // their pictures would never be built.
    if (CObjDoc* doc = GetObjDocument())
        if (!m_bPrinting && PaintsWholeClient(pDC))
            doc->ClearCellImageMarks();
    CCellListBase::OnDraw(pDC);
}

bool CObjList::PaintsWholeClient(CDC* pDC) const
{
    // GetClipBox answers in logical units and GetClientRect in device units, so the client corners
    // are converted before they are compared. If the clip box cannot be read the paint counts as
    // partial, which merely keeps marks that could have gone.
    HDC dc = pDC->GetSafeHdc();
    RECT clip;
    if (::GetClipBox(dc, &clip) == ERROR)
        return false;
    RECT client;
    GetClientRect(&client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ::DPtoLP(dc, corners, 2);
    return clip.left <= corners[0].x && clip.top <= corners[0].y && clip.right >= corners[1].x &&
           clip.bottom >= corners[1].y;
}

void CObjList::OnTimer(UINT_PTR nIDEvent)
{
    // Other timers belong to the base class and must reach it. The thumbnail timer, started in
    // OnInitialUpdate, keeps running and has the marked images built, so painting never waits for
    // them.
    if (nIDEvent != ThumbnailTimer) {
        CCellListBase::OnTimer(nIDEvent);
        return;
    }
    if (CObjDoc* doc = GetObjDocument())
        doc->RefreshDirtyCellImages();
}

CString CObjList::GetActivationPalettePath()
{
    CObjDoc* doc = GetObjDocument();
    return doc != nullptr ? doc->GetLinkedPalettePath() : CString();
}

COLORREF CObjList::GetItemLabelColor(int item)
{
    CObjDoc* doc = GetObjDocument();
    const CObjSet* cell = doc ? doc->GetCell(item) : nullptr;
    // The mask drops the top byte of the stored colour and keeps the red, green and blue parts. A
    // row without a cell takes a system colour.
    return cell ? cell->GetColour() & 0xFFFFFF : ::GetSysColor(COLOR_ACTIVEBORDER);
}

// --- rows and updates ---------------------------------------------------------------------------

void CObjList::OnInitialUpdate()
{
    EnableLayout(FALSE);
    CCellListBase::OnInitialUpdate();
    // The columns are added only once, so a repeated initial update does not double them. They
    // must exist before RebuildRows, which fills columns 0 and 1 by number.
    if (GetColumnCount() == 0) {
        CString cellTitle, commentTitle;
        cellTitle.LoadString(IDS_CELL_LIST_COLUMN_CELL);
        commentTitle.LoadString(IDS_CELL_LIST_COLUMN_COMMENT);
        AddColumn(EditorNone, 0, DT_SINGLELINE | DT_VCENTER | DT_CENTER, GetThumbnailSizeOption(), cellTitle);
        AddColumn(EditorEdit, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, DT_SINGLELINE | DT_VCENTER | DT_LEFT,
                  NameWidth, commentTitle);
    }
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    RebuildRows();
    SetTimer(ThumbnailTimer, ThumbnailPeriodMs, nullptr);
}

// Throws all rows away and makes one per cell again, in document order. Without a document the
// count is 0 and the list ends up empty. The frame's cell combo is refilled at the end so that it
// matches the new rows.
void CObjList::RebuildRows()
{
    CObjDoc* doc = GetObjDocument();
    EnableLayout(FALSE);
    FreeAllRows();
    const int count = doc ? doc->GetCellCount() : 0;
    for (int i = 0; i < count; ++i) {
        AddIntCell(0, i);
        const char* name = doc->GetItemComment(i);
        AddTextCell(1, name ? name : "");
    }
    // Rows that left the list leave the selection too.
    m_selection.erase(
        std::remove_if(m_selection.begin(), m_selection.end(), [count](int r) { return r >= count; }),
        m_selection.end());
    EnableLayout(TRUE);
    UpdateScrollSizes();
    // The base version is called on purpose: the override below would also make the frame select
    // the cell, which a mere rebuild should not do.
    if (count > 0 && m_cursorRow >= count)
        CCellListBase::MoveCursorTo(count - 1, TRUE);
    FrameFillCellCombo();
}

void CObjList::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case HintRebuild:
    case HintRebuildToo: RebuildRows(); break;
    case HintStateReplaced:
        // The flag is up only while the rows are rebuilt after the document's state was replaced,
        // which tells this rebuild from the ordinary ones.
        m_rebuildingAfterReload = TRUE;
        RebuildRows();
        m_rebuildingAfterReload = FALSE;
        break;
    case HintCellsChanged:
        FrameFillCellCombo();
        RebuildRows();
        Invalidate(FALSE);
        break;
    // Remembers the cell named by the hint, or keeps the former one if the hint holds no valid
    // index, and then repaints like the cases below.
    case HintCurrentCell: m_hintCell = CellIndexOfHint(pHint, m_hintCell); [[fallthrough]];
    case HintContents:
    case HintLinkedCharacter:
    case HintImagesRebuilt:
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    case HintThumbnailSize:
        // The hint can arrive before the columns or the frame exist, in which case there is
        // nothing to resize. The frame is laid out again because the width of the picture column
        // has changed.
        if (GetParentFrame() != nullptr && GetColumnCount() > 0) {
            const int size = GetThumbnailSizeOption();
            if (GetColumnWidth(0) != size)
                StoreColumnWidth(0, size);
            UpdateScrollSizes();
            GetParentFrame()->RecalcLayout();
        }
        break;
    default: break;
    }
}

// --- cursor and selection -------------------------------------------------------------------------

void CObjList::MoveCursorTo(int row, BOOL select)
{
    if (row != m_cursorRow) {
        CCellListBase::MoveCursorTo(row, select);
        if (row >= 0)
            FrameSelectCell(m_cursorRow, TRUE);
        return;
    }
    if (select)
        SelectRow(row, FALSE);
    // The frame may show another cell than the cursor's (after a deletion, say).
    const int current = FrameCurrentCell();
    // -1 means there is no cell frame to bring into step. When the frame already shows this row
    // nothing is sent.
    if (current != -1 && current != row)
        FrameSelectCell(row, TRUE);
}

// --- add, insert, delete -------------------------------------------------------------------------

BOOL CObjList::OnAddItem() { return FrameCommand(CmdFrameAddCell); }

BOOL CObjList::OnInsertItem() { return FrameCommand(CmdFrameInsertCell); }

void CObjList::DeleteSelectedRows()
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr || m_selection.empty())
        return;
    std::vector<int> rows = m_selection;
    // Deleting from the highest row down leaves the lower indices still to be deleted valid. For
    // rows 2 and 5, deleting 2 first would turn 5 into 4.
    std::sort(rows.begin(), rows.end(), [](int a, int b) { return a > b; });
    for (int row : rows) {
        doc->DeleteCell(row);
        // Each deleted cell above the insert row pulls it up by one. With rows 2 and 5 deleted, an
        // insert row of 4 becomes 3, because only row 2 lies before it.
        if (row < m_insertRow)
            --m_insertRow;
    }
    // The old indices must be gone before the views are told, since the update rebuilds this list
    // and would find rows there that no longer mean the same cells.
    m_selection.clear();
    UpdateScrollSizes();
    doc->PushUndoState(0, 1);
    doc->NotifyViews(HintAnimationList, nullptr);
    doc->UpdateAllViews(nullptr, HintCellsChanged);
    // With no cells left the inner minimum is -1, and the outer maximum turns it into 0.
    const int cursor = std::max(0, std::min(m_cursorRow, doc->GetCellCount() - 1));
    m_cursorRow = cursor;
    m_selection.assign(1, cursor);
    m_anchor = cursor;
    // The frame's current cell may have gone: the cursor's cell becomes current.
    FrameSelectCell(cursor, TRUE);
    FrameFillCellCombo();
    Invalidate(FALSE);
}

// --- paste and drag ------------------------------------------------------------------------------

BOOL CObjList::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    return CCellListBase::OnDrop(pDataObject, dropEffect, point);
}

BOOL CObjList::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    CObjDoc* doc = GetObjDocument();
    // Only a move rearranges the cells already here. Other drop effects insert new cells from the
    // data object, at the insert row if one is set and otherwise at the cursor.
    if (dropEffect != DROPEFFECT_MOVE || doc == nullptr) {
        const int position = m_insertRow >= 0 ? m_insertRow : m_cursorRow;
        return PasteItems(pDataObject, position);
    }
    // A drag within the list: the selected cells move before the drop row, in their order.
    std::vector<int> moving = m_selection;
    std::sort(moving.begin(), moving.end());
    int drop = m_insertRow >= 0 ? m_insertRow : m_cursorRow;
    drop = std::max(0, std::min(drop, doc->GetCellCount()));
    // Each move shifts the cells between its two ends, so the indices still waiting and the drop
    // row are corrected after every step. Moving cells 1 and 3 before row 5: cell 1 goes to 5,
    // index 3 becomes 2 and the drop row 4; then cell 2 goes to 4 + 1 = 5 and the drop row becomes
    // 3. The cells end in rows 3 and 4.
    for (size_t k = 0; k < moving.size(); ++k) {
        const int from = moving[k];
        const int to = drop + static_cast<int>(k);
        doc->MoveCell(from, to);
        for (size_t j = k + 1; j < moving.size(); ++j) {
            int& index = moving[j];
            if (from < to && index > from && index < to)
                --index;
            else if (to < from && index >= to && index < from)
                ++index;
        }
        // A cell taken from above the drop row leaves a gap that pulls the row up by one. At the
        // end of the loop drop is the first row of the moved group.
        if (from < drop && drop > 0)
            --drop;
    }
    RebuildRows();
    MoveCursorTo(drop, FALSE);
    // The moved cells now lie side by side from drop on, so the selection is built anew from that
    // row. This comes after the cursor move, so the whole group ends up selected.
    m_selection.clear();
    for (size_t k = 0; k < moving.size(); ++k)
        if (drop + static_cast<int>(k) < GetRowCount())
            m_selection.push_back(drop + static_cast<int>(k));
    if (!m_selection.empty())
        m_anchor = m_selection.front();
    doc->NotifyViews(HintAnimationList, nullptr);
    doc->PushUndoState(0, 1);
    m_insertRow = -1;
    Invalidate(FALSE);
    return TRUE;
}

BOOL CObjList::PasteItems(COleDataObject* pDataObject, int position)
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr || pDataObject == nullptr)
        return FALSE;
    // Only a cell list's rows: the list block of this kind goes with the cell blocks.
    const std::vector<BYTE> list = ::ReadDataBlock(*pDataObject, CListViewExData::GetFormat());
    ListViewExDataHeader header;
    if (list.empty() || !CListViewExData::ReadHeader(list.data(), list.size(), header) ||
        !AcceptsHeader(header))
        return FALSE;
    // Every block is read and checked before the document changes: damaged cells from
    // another program are refused as a whole.
    std::vector<std::vector<BYTE>> blocks;
    // Cell blocks are numbered from 0 without gaps, one clipboard format each, so the first format
    // that is missing ends the search.
    for (int n = 0; n < CObjDoc::MaxCells; ++n) {
        const CLIPFORMAT format = CObjDoc::CellBlockFormat(n);
        if (format == 0 || !pDataObject->IsDataAvailable(format))
            break;
        blocks.push_back(::ReadDataBlock(*pDataObject, format));
        if (!CObjDoc::IsCellBlockSound(blocks.back().data(), blocks.back().size())) {
            AfxMessageBox(IDS_CELL_LIST_DAMAGED_CELLS, MB_OK | MB_ICONERROR);
            m_insertRow = -1;
            return FALSE;
        }
    }
    if (blocks.empty()) {
        m_insertRow = -1;
        return FALSE;
    }
    const int first = std::max(0, std::min(position, doc->GetCellCount()));
    int at = first;
    std::vector<int> pasted;
    for (const std::vector<BYTE>& block : blocks) {
        // The insertion fails when the document is full. The message is shown and the loop ends,
        // but cells pasted before that point stay and are selected and recorded for undo as usual.
        if (!doc->InsertCell(at)) {
            CString format, text;
            format.LoadString(IDS_CELL_LIMIT);
            text.Format(format, static_cast<int>(CObjDoc::MaxCells));
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
            break;
        }
        // The block is read into the cell just inserted at the same index. With first = 3 and two
        // blocks the new cells are 3 and 4, in the order of the blocks.
        doc->ReadCellBlock(at, block.data(), block.size(), PasteInFront(), SnapToCharacters());
        pasted.push_back(at);
        ++at;
    }
    m_selection = pasted;
    doc->NotifyViews(HintCurrentCell, HintOfCellIndex(first));
    doc->NotifyViews(HintAnimationList, nullptr);
    doc->UpdateAllViews(nullptr, HintCellsChanged);
    MoveCursorTo(first, FALSE);
    // Set a second time because the notifications and the cursor move run in between; the pasted
    // cells are to be the final selection whatever those did to it.
    m_selection = pasted;
    if (!pasted.empty())
        m_anchor = pasted.front();
    m_insertRow = -1;
    doc->PushUndoState(0, 1);
    Invalidate(FALSE);
    return TRUE;
}

// --- commands on the selected cells ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CObjList, CCellListBase)
    ON_COMMAND_RANGE(CObjList::CmdFlipVertical, CObjList::CmdFlipHorizontal, &CObjList::OnAttributeCommand)
    ON_COMMAND_RANGE(CObjList::CmdFlipVerticalCenter, CObjList::CmdFlipHorizontalCenter,
                     &CObjList::OnAttributeCommand)
    ON_COMMAND_RANGE(CObjList::CmdMosaicOff, CObjList::CmdAffineOff, &CObjList::OnAttributeCommand)
    ON_COMMAND_RANGE(CObjList::CmdPalette0, CObjList::CmdPriority3, &CObjList::OnAttributeCommand)
    ON_COMMAND(CObjList::CmdAffineOn, &CObjList::OnAffineOn)
    ON_UPDATE_COMMAND_UI_RANGE(CObjList::CmdFlipVertical, CObjList::CmdFlipHorizontal,
                               &CObjList::OnUpdateAttributeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CObjList::CmdFlipVerticalCenter, CObjList::CmdFlipHorizontalCenter,
                               &CObjList::OnUpdateAttributeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CObjList::CmdMosaicOff, CObjList::CmdAffineOff,
                               &CObjList::OnUpdateAttributeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CObjList::CmdPalette0, CObjList::CmdPriority3,
                               &CObjList::OnUpdateAttributeCommand)
    ON_UPDATE_COMMAND_UI(CObjList::CmdAffineOn, &CObjList::OnUpdateAttributeCommand)
    ON_COMMAND(CObjList::CmdRelativeMove, &CObjList::OnRelativeMove)
    ON_UPDATE_COMMAND_UI(CObjList::CmdRelativeMove, &CObjList::OnUpdateRelativeMove)
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CObjList::OnAffineOn() { OnAttributeCommand(CmdAffineOn); }

// Carries out one command on every selected cell, then notifies the views and pushes a single undo
// state, so one undo takes back the change for the whole selection.
void CObjList::ApplyAttributeCommand(UINT id)
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr || m_selection.empty())
        return;
    // The loop runs over a copy, so it stays valid even if a document call leads to a change of
    // m_selection.
    for (int cell : std::vector<int>(m_selection)) {
        switch (id) {
        // Flip within the OBJs' own box: axis 2 mirrors vertically, 1 horizontally.
        case CmdFlipVertical: doc->FlipObjs(cell, 2, false, true); break;
        case CmdFlipHorizontal: doc->FlipObjs(cell, 1, false, true); break;
        // Across the cell's centre lines the axes are named the other way round.
        case CmdFlipVerticalCenter: doc->FlipObjsAboutOrigin(cell, 1, false, true); break;
        case CmdFlipHorizontalCenter: doc->FlipObjsAboutOrigin(cell, 2, false, true); break;
        case CmdMosaicOff:
        case CmdMosaicOn: doc->SetObjMosaic(cell, id == CmdMosaicOn, true); break;
        case CmdModeStandard:
        case CmdModeTranslucent:
        case CmdModeWindow: doc->SetObjMode(cell, static_cast<int>(id - CmdModeStandard), true); break;
        case CmdDoubleOff:
        case CmdDoubleOn: doc->SetObjDoubleSize(cell, id == CmdDoubleOn, true); break;
        case CmdAffineOff:
        case CmdAffineOn: doc->SetObjAffine(cell, id == CmdAffineOn, true); break;
        default:
            // Palette and priority commands have consecutive ids, and the distance from the first
            // one is the value: CmdPalette0 + 3 sets palette 3. The ids must stay in this order.
            if (id >= CmdPalette0 && id <= CmdPalette15)
                doc->SetObjPalette(cell, static_cast<int>(id - CmdPalette0), true);
            else if (id >= CmdPriority0 && id <= CmdPriority3)
                doc->SetObjPriority(cell, static_cast<int>(id - CmdPriority0), true);
            break;
        }
    }
    doc->NotifyViews(HintCurrentCell, HintOfCellIndex(m_cursorRow));
    doc->PushUndoState(0, 1);
    Invalidate(FALSE);
}

// Both the id ranges of the message map and OnAffineOn come through here; the latter names its id
// itself because a plain ON_COMMAND handler receives none.
void CObjList::OnAttributeCommand(UINT id) { ApplyAttributeCommand(id); }

void CObjList::OnUpdateAttributeCommand(CCmdUI* pCmdUI)
{
    CObjDoc* doc = GetObjDocument();
    const UINT id = pCmdUI->m_nID;
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(doc != nullptr && !m_selection.empty());
    if (doc == nullptr)
        return;
    // One matching cell is enough for a check mark. In a mixed selection several commands of a
    // group, such as mosaic on and mosaic off, can therefore be checked together. An empty
    // selection checks none.
    auto any = [&](auto test) {
        for (int cell : m_selection)
            if (test(cell))
                return true;
        return false;
    };
    bool checked = false;
    switch (id) {
    case CmdMosaicOff:
    case CmdMosaicOn:
        checked = any([&](int c) { return doc->AnyObjMosaic(c, id == CmdMosaicOn, true); });
        break;
    case CmdModeStandard:
    case CmdModeTranslucent:
    case CmdModeWindow:
        checked =
            any([&](int c) { return doc->AnyObjMode(c, static_cast<int>(id - CmdModeStandard), true); });
        break;
    case CmdDoubleOff:
    case CmdDoubleOn:
        checked = any([&](int c) { return doc->AnyObjDoubleSize(c, id == CmdDoubleOn, true); });
        break;
    case CmdAffineOff:
    case CmdAffineOn:
        checked = any([&](int c) { return doc->AnyObjAffine(c, id == CmdAffineOn, true); });
        break;
    default:
        if (id >= CmdPalette0 && id <= CmdPalette15)
            checked =
                any([&](int c) { return doc->AnyObjPalette(c, static_cast<int>(id - CmdPalette0), true); });
        else if (id >= CmdPriority0 && id <= CmdPriority3)
            checked =
                any([&](int c) { return doc->AnyObjPriority(c, static_cast<int>(id - CmdPriority0), true); });
        break;
    }
    if (checked)
        pCmdUI->SetCheck(1);
}

void CObjList::ApplyColorLabel(int label, COLORREF custom)
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr || m_selection.empty())
        return;
    // The colour is set on the cell itself and shows through GetItemLabelColor at the next paint.
    // The picture is not affected, so no image is marked.
    for (int cell : m_selection)
        if (CObjSet* set = doc->GetCell(cell))
            set->SetColour(label, custom);
    doc->PushUndoState(0, 1);
    Invalidate(FALSE);
}

// Returns TRUE only if every selected cell that exists could be moved. A refusal does not stop the
// loop or take back the others: if one of three cells refuses, two have moved and the result is
// FALSE.
BOOL CObjList::MoveSelectedCells(int dx, int dy)
{
    CObjDoc* doc = GetObjDocument();
    if (doc == nullptr || m_selection.empty())
        return FALSE;
    BOOL all = TRUE;
    for (int index : m_selection)
        if (CObjSet* cell = doc->GetCell(index)) {
            // The move works on the cell directly, so its image has to be marked here or the list
            // would go on showing the old picture. A cell that refused keeps its image.
            if (cell->MoveObjs(dx, dy, true))
                doc->MarkCellImageDirty(index);
            else
                all = FALSE;
        }
    doc->PushUndoState(0, 1);
    Invalidate(FALSE);
    return all;
}

void CObjList::OnRelativeMove()
{
    if (GetObjDocument() == nullptr || m_selection.empty())
        return;
    int dx = 0, dy = 0;
    if (AskRelativeMove(dx, dy))
        MoveSelectedCells(dx, dy);
}

void CObjList::OnUpdateRelativeMove(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetObjDocument() != nullptr && HasSelection());
}

// --- keys and mouse --------------------------------------------------------------------------------

void CObjList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_TAB: FrameFocusPane(1); return;
    case VK_CONTROL:
        // Bit 14 of the flags tells that the key was already down. The cursor is thus refreshed on
        // the first press only and not on each auto-repeat while Ctrl is held.
        if ((nFlags & 0x4000) == 0)
            RefreshZoomCursor();
        return;
    case VK_OEM_COMMA: FrameSelectPreviousCell(TRUE); return;
    case VK_OEM_PERIOD: FrameSelectNextCell(TRUE); return;
    default: break;
    }
    CCellListBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CObjList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CCellListBase::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CObjList::OnSize(UINT nType, int cx, int cy)
{
    // The base class handles the new size first, and the scroll sizes are then worked out again.
    CCellListBase::OnSize(nType, cx, cy);
    UpdateScrollSizes();
}

// --- what the list asks of the application and its frame -------------------------------------------

int CObjList::CellIndexOfHint(CObject* pHint, int fallback)
{
    // The frame passes the cell index itself as the hint's object.
    const INT_PTR index = reinterpret_cast<INT_PTR>(pHint);
    // A null hint is the same as index 0 and therefore means the first cell. Values outside the
    // possible cell indices, such as -1, give the fallback.
    return index >= 0 && index < CObjDoc::MaxCells ? static_cast<int>(index) : fallback;
}

CObject* CObjList::HintOfCellIndex(int index)
{
    // The index travels as the pointer's value, so 7 becomes the address 7. The result must never
    // be dereferenced and is only for views that read it back with CellIndexOfHint.
    return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index));
}

// Null when the list sits in a frame of another kind or in none. The helpers below then do nothing
// or return a neutral value, so the list itself works without a cell frame.
CObjChildFrm* CObjList::GetCellFrame() const { return dynamic_cast<CObjChildFrm*>(GetParentFrame()); }

int CObjList::FrameCurrentCell()
{
    CObjChildFrm* frame = GetCellFrame();
    return frame ? frame->GetOptionBar().GetCurrentCell() : -1;
}

void CObjList::FrameSelectCell(int index, BOOL notify)
{
    if (CObjChildFrm* frame = GetCellFrame())
        frame->SelectCell(index, notify);
}

void CObjList::FrameFillCellCombo()
{
    if (CObjChildFrm* frame = GetCellFrame())
        frame->FillCellCombo();
}

void CObjList::FrameSelectNextCell(BOOL wrap)
{
    if (CObjChildFrm* frame = GetCellFrame())
        frame->SelectNextCell(wrap);
}

void CObjList::FrameSelectPreviousCell(BOOL wrap)
{
    if (CObjChildFrm* frame = GetCellFrame())
        frame->SelectPreviousCell(wrap);
}

void CObjList::FrameFocusPane(int pane)
{
    if (CObjChildFrm* frame = GetCellFrame())
        frame->FocusPane(pane);
}

BOOL CObjList::FrameCommand(UINT id)
{
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    // SendMessage returns only after the frame has dealt with the command, so its effects on the
    // document are already there for the caller. TRUE means that the command was sent, not that it
    // succeeded.
    frame->SendMessage(WM_COMMAND, id);
    return TRUE;
}

CView* CObjList::FrameCanvasView()
{
    CObjChildFrm* frame = GetCellFrame();
    return frame ? frame->GetFramePaneCellView() : nullptr;
}

bool CObjList::PasteInFront() const
{
    // Without settings the option counts as off; SnapToCharacters does the same. PasteItems asks
    // both for each block it reads.
    const CSettings* settings = EditorSettings();
    return settings && settings->m_objOption[CSettings::ObjPasteInFront] != 0;
}

bool CObjList::SnapToCharacters() const
{
    const CSettings* settings = EditorSettings();
    return settings && settings->m_trackingMode[CSettings::TrackCell] != 0;
}
