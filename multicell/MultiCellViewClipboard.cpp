// CMultiCellView: copy with a picture of the selection, paste, and the canvas as a drop
// target for placements of any multi-cell canvas (also of another copy of the program)
// and for rows of the window's cell-animation list. Blocks may come from another process:
// they are read through the bounded reader and a damaged one is refused whole.
#include "MultiCellView.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"

#include "canvas/ChrViewHost.h"
#include "cell/CellEditOptions.h"
#include "cell/ObjDoc.h"
#include "framework/ListViewEx.h"
#include "framework/ListViewExData.h"
#include "graphics/AnimeSequence.h"
#include "graphics/CadDataSource.h"
#include "platform/Gdi.h"
#include "platform/OleDataObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// The list kind of rows of the window's cell-animation list.
const int kCellAnimationListKind = 8;

// Windows gives the same format number to every process that registers this name, so a block
// copied in one copy of the program can be pasted in another.
CLIPFORMAT BlockFormat() { return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("CMultiCellDoc")); }

// The remainder of a signed division by 8 taken off.
int SnapDown(int v) { return v - v % 8; }

// The tick-0 translation of the first animation labelled text; (-1, -1) and -1 for none.
int FindAnimation(CObjDoc* cells, const CString& label, POINT& anchor)
{
    // Set before any return, because callers use anchor without testing the result: a label that
    // is not found goes on with (-1, -1).
    anchor = {-1, -1};
    if (cells == nullptr)
        return -1;
    // Labels are compared in index order and the first match wins, so a later animation with the
    // same label is never reached.
    for (int i = 0; i < cells->GetAnimationCount(); ++i) {
        CAnimeSequence* animation = cells->GetAnimation(i);
        if (animation != nullptr && label == animation->GetLabel()) {
            anchor = animation->GetOffsetAtTime(0);
            return i;
        }
    }
    return -1;
}

bool ReadRows(COleDataObject* data, ListViewExDataBlock& block)
{
    return data != nullptr && CListViewEx::ReadListBlock(data, &block, nullptr);
}

// A packed DIB of the bitmap: a 40-byte header and the rows bottom first, in a movable
// shared block; nullptr when it cannot be made.
HGLOBAL PackBitmap(HDC dc, HBITMAP bitmap, int width, int height)
{
    BITMAPINFOHEADER header = {};
    // The positive height declares the rows bottom first, and GetDIBits fills them in that order.
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so width times four is the exact row size: 10 x 4
    // pixels take 160 bytes after the header. The size_t casts keep the product out of int
    // arithmetic.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof header + bytes);
    if (block == nullptr)
        return nullptr;
    auto* target = static_cast<BYTE*>(::GlobalLock(block));
    if (target == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, &header, sizeof header);
    // GetDIBits gets its own copy of the header, so the one already written to the block stays as
    // it is.
    BITMAPINFO info = {};
    info.bmiHeader = header;
    const int rows =
        ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), target + sizeof header, &info, DIB_RGB_COLORS);
    ::GlobalUnlock(block);
    // GetDIBits returns the number of rows it copied. A short count means a partly filled picture,
    // which is dropped instead of handed on.
    if (rows != height) {
        ::GlobalFree(block);
        return nullptr;
    }
    // The block is unlocked by now and belongs to the caller, who must free it or pass it on.
    return block;
}
}  // namespace

// --- positions ----------------------------------------------------------------------------------

POINT CMultiCellView::FitBlockPosition(const std::vector<CellPlacement>& records, POINT d, bool snap)
{
    // The snapping below reads records[0], so an empty block has to leave here.
    if (records.empty())
        return d;
    if (snap) {
        // The first record's new position lands on the 8-dot grid.
        const int x = records[0].x + d.x, y = records[0].y + d.y;
        // Only the first record is aligned; the others keep their distance to it. With x = 5 and
        // d.x = 14 the sum is 19, the remainder 3 and d.x becomes 11, which puts the record at 16.
        // A negative sum moves towards zero: -5 lands on 0.
        d.x -= x % 8;
        d.y -= y % 8;
    }
    // The whole block shifts back by the largest overshoot past the canvas range.
    int ex = 0, ey = 0;
    // The sums are formed in 64 bits because positions read from a foreign block could overflow an
    // int. ex and ey are positive past the maximum and negative below the minimum, so subtracting
    // them moves the block inwards: 3 dots too far right gives ex = 3.
    for (const CellPlacement& r : records) {
        const long long x = static_cast<long long>(r.x) + d.x, y = static_cast<long long>(r.y) + d.y;
        if (x > CMultiCellData::MaxX)
            ex = std::max<int>(ex, static_cast<int>(x - CMultiCellData::MaxX));
        if (x < CMultiCellData::MinX)
            ex = std::min<int>(ex, static_cast<int>(x - CMultiCellData::MinX));
        if (y > CMultiCellData::MaxY)
            ey = std::max<int>(ey, static_cast<int>(y - CMultiCellData::MaxY));
        if (y < CMultiCellData::MinY)
            ey = std::min<int>(ey, static_cast<int>(y - CMultiCellData::MinY));
    }
    // The range is applied after the grid and takes precedence, so a block pushed back from the
    // edge may stand off the 8-dot grid.
    return POINT{d.x - ex, d.y - ey};
}

// Taking the anchor off puts the animation's tick-0 picture, rather than its origin, at d. With
// d.x = 50, anchor.x = 3 and snap on, 47 becomes 40. Clamping comes last, so the result is in
// range whatever d is.
POINT CMultiCellView::FitRowPosition(POINT d, POINT anchor, bool snap)
{
    int x = d.x - anchor.x, y = d.y - anchor.y;
    if (snap) {
        x = SnapDown(x);
        y = SnapDown(y);
    }
    x = std::max<int>(CMultiCellData::MinX, std::min<int>(CMultiCellData::MaxX, x));
    y = std::max<int>(CMultiCellData::MinY, std::min<int>(CMultiCellData::MaxY, y));
    return POINT{x, y};
}

// --- paste ----------------------------------------------------------------------------------------

int CMultiCellView::PasteData(COleDataObject* pData, DWORD effect, int x, int y)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = GetLinkedCellDocument();
    if (doc == nullptr || cells == nullptr || pData == nullptr)
        return 0;
    const int index = GetCurrentMultiCell();
    // PasteFromClipboard passes (0, 0), which turns snapping off and so keeps the copied positions
    // exactly.
    const bool snap = IsSnapOn() && (x != 0 || y != 0);
    if (pData->IsDataAvailable(CListViewExData::GetFormat())) {
        ListViewExDataBlock rows;
        // Checked before the selection is cleared, so refused data changes neither the selection
        // nor the undo history.
        if (!ReadRows(pData, rows) || rows.header.listKind != kCellAnimationListKind)
            return 0;
        ClearCurrentSelection();
        const bool atFront = ReadCellEditOptions().pasteInFront;
        bool first = true;
        for (DWORD row = 0; row < rows.header.rows; ++row) {
            const ListViewExDataCell& cell = rows.At(row, 0);
            if (!(cell.flags & ListCellText) || doc->GetMultiCell(index) == nullptr)
                continue;
            POINT anchor;
            const int animation = FindAnimation(cells, cell.text, anchor);
            // Snapping is worked out once, from the first row used, and stays in x and y for the
            // rows after it. With x = 21 and anchor.x = 2 the remainder of 19 is 3, x becomes 18
            // and the placement lands at 16. FitRowPosition is therefore called without snap.
            if (first && snap) {
                x -= (x - anchor.x) % 8;
                y -= (y - anchor.y) % 8;
            }
            first = false;
            const POINT at = FitRowPosition(POINT{x, y}, anchor, false);
            const CellPlacement record = MakePlacement(at.x, at.y, animation, 0, 1, 0, 1);
            // Each row goes in at index 0, ahead of the one before, so the rows end up in reverse
            // order at the front. Appending keeps the list's order.
            if (atFront)
                doc->InsertPlacementRecord(index, 0, record, FALSE);
            else
                doc->AppendPlacementRecord(index, record, FALSE);
        }
        // Pushed once after the loop, so a single undo takes back all the rows.
        doc->PushUndoState(0, 1);
        return 1;
    }
    if (!pData->IsDataAvailable(BlockFormat()))
        return 0;
    const std::vector<BYTE> bytes = ReadDataBlock(*pData, BlockFormat());
    std::vector<CellPlacement> records;
    if (!CMultiCellData::ReadPlacementBlock(bytes.data(), bytes.size(), records))
        return 0;
    const POINT at = FitBlockPosition(records, POINT{x, y}, snap);
    CMultiCellData* data = doc->GetMultiCell(index);
    if (data == nullptr)
        return 0;
    // A move writes the records over the selected placements instead of adding new ones, so the
    // placements keep their indices and their drawing order. Records and selected placements are
    // paired purely by sequence.
    if (effect == EffectMove) {
        // A copy, not a reference: SetPlacement changes the list this is compared with afterwards.
        const std::vector<CellPlacement> before = data->GetPlacements();
        int target = data->GetFirstSelected();
        for (const CellPlacement& r : records) {
            // Fewer selected placements than records: the remaining records are ignored.
            if (target < 0)
                break;
            // The record is taken over whole, and its position is relative to the point the drag
            // grabbed, so adding the drop position gives the new place. Grabbed at 10, a placement
            // at 30 travels as 20; dropped at 15 without snapping it lands at 35.
            CellPlacement moved = r;
            moved.x = r.x + at.x;
            moved.y = r.y + at.y;
            data->SetPlacement(target, moved);
            target = data->GetNextSelected(target);
        }
        // A click on a placement starts a drag at once; let go where it was pressed, the
        // placements land where they were and only the selection changed.
        const std::vector<CellPlacement>& after = data->GetPlacements();
        // The sizes are compared first so that memcmp never reads past the shorter list.
        const bool moved =
            after.size() != before.size() ||
            std::memcmp(after.data(), before.data(), after.size() * sizeof(CellPlacement)) != 0;
        if (moved)
            doc->PushUndoState(0, 1);
        else
            doc->PushSelectionState();
        return 1;
    }
    // The document reads the same bytes again and gets only the fitted shift. Its result is
    // reduced to 1 or 0 because OnDrop tests for exactly 1.
    return doc->PastePlacementsAt(index, bytes.data(), bytes.size(), at.x, at.y,
                                  ReadCellEditOptions().pasteInFront, FALSE) != 0
               ? 1
               : 0;
}

int CMultiCellView::PasteFromClipboard()
{
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard())
        return 0;
    // Always a copy, so a paste from the clipboard adds placements and never overwrites the
    // selected ones.
    return PasteData(&clipboard, EffectCopy, 0, 0);
}

// --- copy ---------------------------------------------------------------------------------------

BOOL CMultiCellView::CopySelection()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int index = GetCurrentMultiCell();
    const CMultiCellData* data = doc != nullptr ? doc->GetMultiCell(index) : nullptr;
    if (data == nullptr || data->GetSelectedCount() == 0)
        return FALSE;
    // Allocated on the heap because the clipboard keeps the source after this method returns.
    // Until SetClipboard succeeds it is still owned here, so each failing path deletes it.
    auto* source = new CCadDataSource;
    if (!doc->CopyPlacementsToClipboard(source, index, 0, 0)) {
        delete source;
        return FALSE;
    }
    // A picture of only the selected placements at magnification 1, cut to their bounds.
    RECT r = doc->GetSelectionRect(index, 0);
    ::OffsetRect(&r, CanvasOriginX, CanvasOriginY);
    // Each edge is held to the canvas by itself: left -20 and right 30 give a picture 30 dots
    // wide. A selection wholly outside collapses to zero width or height and is copied without a
    // picture.
    r.left = std::max<LONG>(0, std::min<LONG>(CanvasDotsX, r.left));
    r.right = std::max<LONG>(0, std::min<LONG>(CanvasDotsX, r.right));
    r.top = std::max<LONG>(0, std::min<LONG>(CanvasDotsY, r.top));
    r.bottom = std::max<LONG>(0, std::min<LONG>(CanvasDotsY, r.bottom));
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width > 0 && height > 0) {
        CClientDC windowDC(this);
        CDC memory;
        CBitmap bitmap;
        ComposeOptions options;
        options.selectionMarks = false;
        options.guides = false;
        options.floating = false;
        options.selectedOnly = true;
        // Scrolling by r.left and r.top at magnification 1 brings the selection's top left dot to
        // pixel (0, 0), so the bitmap need be no larger than the selection.
        if (ComposeMultiCell(&windowDC, &memory, &bitmap, RECT{0, 0, width, height}, r.left, r.top, 1,
                             options)) {
            // The picture is an extra: if it cannot be made, the placements still go to the
            // clipboard. Once cached, the block belongs to the source.
            if (HGLOBAL dib = PackBitmap(memory.GetSafeHdc(), static_cast<HBITMAP>(bitmap.GetSafeHandle()),
                                         width, height))
                source->CacheGlobalData(CF_DIB, dib);
        }
    }
    if (!source->SetClipboard()) {
        delete source;
        return FALSE;
    }
    return TRUE;
}

// --- drop target ----------------------------------------------------------------------------------

DWORD CMultiCellView::BeginFloating(COleDataObject* pData, POINT d, DWORD keyState)
{
    // Dropped first, so every refusal below leaves no set behind and MoveFloating keeps answering
    // DROPEFFECT_NONE for the rest of the drag.
    SetFloatingSet(nullptr);
    CObjDoc* cells = GetLinkedCellDocument();
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (cells == nullptr || doc == nullptr || pData == nullptr)
        return DROPEFFECT_NONE;
    if (pData->IsDataAvailable(CListViewExData::GetFormat())) {
        ListViewExDataBlock rows;
        CMultiCellChildFrm* frame = GetParentMultiCellFrame();
        CListViewEx* list = frame != nullptr ? frame->GetListPane(CMultiCellChildFrm::PaneCellList) : nullptr;
        // The identity test accepts only rows dragged from this window's own list. The first row
        // alone is looked at and shown while dragging; PasteData later adds a placement for each
        // row with text.
        if (!ReadRows(pData, rows) || rows.header.listKind != kCellAnimationListKind || list == nullptr ||
            rows.header.identity != list->GetViewIdentity() || !(rows.At(0, 0).flags & ListCellText) ||
            doc->GetMultiCell(GetCurrentMultiCell()) == nullptr)
            return DROPEFFECT_NONE;
        POINT anchor;
        const int animation = FindAnimation(cells, rows.At(0, 0).text, anchor);
        auto set = std::make_unique<FloatingPlacements>();
        // The record stays at (0, 0) and the whole position is carried by dx and dy, which
        // MoveFloating can then replace outright.
        set->records.push_back(MakePlacement(0, 0, animation, 0, 1, 0, 0));
        set->dx = d.x - anchor.x;
        set->dy = d.y - anchor.y;
        SetFloatingSet(std::move(set));
        return DROPEFFECT_MOVE;
    }
    if (!pData->IsDataAvailable(BlockFormat()))
        return DROPEFFECT_NONE;
    const std::vector<BYTE> bytes = ReadDataBlock(*pData, BlockFormat());
    auto set = std::make_unique<FloatingPlacements>();
    // The set is handed to the view only after the block has been read, so a damaged one is freed
    // here and never drawn.
    if (!CMultiCellData::ReadPlacementBlock(bytes.data(), bytes.size(), set->records))
        return DROPEFFECT_NONE;
    set->dx = d.x;
    set->dy = d.y;
    SetFloatingSet(std::move(set));
    // Move is offered only for a drag that began in this view without Ctrl. PasteData answers a
    // move by overwriting the selected placements, which would be wrong for a block from
    // elsewhere.
    return (m_dragFromHere && !(keyState & MK_CONTROL)) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

DWORD CMultiCellView::MoveFloating(COleDataObject* /*pData*/, POINT d, DWORD keyState)
{
    FloatingPlacements* set = GetFloatingSet();
    if (set == nullptr)
        return DROPEFFECT_NONE;
    const bool snap = IsSnapOn();
    // A block of one placement looks just like a list row, so the flag set in OnDragEnter tells
    // them apart.
    const bool listRow = set->records.size() == 1 && m_floatingFromList;
    if (listRow) {
        POINT anchor = {0, 0};
        if (CObjDoc* cells = GetLinkedCellDocument())
            if (CAnimeSequence* animation = cells->AnimationAt(set->records[0].animation))
                anchor = animation->GetOffsetAtTime(0);
        const POINT at = FitRowPosition(d, anchor, snap);
        set->dx = at.x;
        set->dy = at.y;
        return DROPEFFECT_MOVE;
    }
    // The same fitting as in PasteData, so the floating picture shows where the drop will land,
    // snapping and range included.
    const POINT at = FitBlockPosition(set->records, d, snap);
    set->dx = at.x;
    set->dy = at.y;
    return (m_dragFromHere && !(keyState & MK_CONTROL)) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

DWORD CMultiCellView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Set before the first MoveFloating, which relies on it to choose between row and block
    // fitting.
    m_floatingFromList = pDataObject != nullptr && pDataObject->IsDataAvailable(CListViewExData::GetFormat());
    const DWORD effect = BeginFloating(pDataObject, ClientToPosition(point), dwKeyState);
    Invalidate(FALSE);
    UpdateWindow();
    return effect;
}

DWORD CMultiCellView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Taken before the set moves; afterwards the old place could no longer be found and its
    // picture would remain on screen.
    const RECT before = GetFloatingSetPixels();
    const DWORD effect = MoveFloating(pDataObject, ClientToPosition(point), dwKeyState);
    RepaintFloatingSet(before);
    return effect;
}

void CMultiCellView::OnDragLeave()
{
    SetFloatingSet(nullptr);
    Invalidate(TRUE);
    UpdateWindow();
}

BOOL CMultiCellView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    m_editFlag = 0;  // the drop landed here: the paste takes the undo step
    const POINT at = ClientToPosition(point);
    // PasteData reads the block afresh from the data object and does not use the floating set,
    // which can be dropped afterwards.
    const int result = PasteData(pDataObject, dropEffect, at.x, at.y);
    SetFloatingSet(nullptr);
    if (result == 1 && ReadCellEditOptions().activateOnDrop)
        if (CMultiCellChildFrm* frame = GetParentMultiCellFrame())
            frame->MDIActivate();
    NotifyPlacements();
    return result;
}
