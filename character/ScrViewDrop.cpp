// The screen view as a drop target: screen cells ("BW.CAD" with sizes in cells) and
// characters dragged out of a character window ("BW.CAD" with sizes in dots) show a
// picture of the cells and a hatched frame where they would land; a drop pastes them there
// as a floating selection with an undo step (a drag of the screen's own selection without
// Ctrl moves it).
#include "ScrView.h"

#include "ChrDoc.h"
#include "ScrDoc.h"
#include "ScrViewHost.h"

#include "graphics/ScrCellBlock.h"
#include "platform/Frame.h"
#include "platform/OleDataObject.h"

#include <algorithm>

namespace {
// RegisterClipboardFormat returns the same number for the same name throughout a Windows session,
// so asking again at each use matches what the drag source registered.
CLIPFORMAT Format(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

// Both formats must be present: the header describes the drag and the second one carries the
// cells. A null data object counts as offering nothing.
bool OffersCells(COleDataObject* data)
{
    return data != nullptr && data->IsDataAvailable(Format("BW.CAD")) &&
           data->IsDataAvailable(Format("BW.CADscrdata"));
}

// Truncation toward zero to a multiple of 8.
int TruncateTo8(int v) { return v / 8 * 8; }
}  // namespace

// Builds the picture shown while dragging. A null result does not stop the drag: OnDragEnter still
// sets up the tracker, and DrawDropFeedback simply draws nothing.
std::unique_ptr<CChrImage> CScrView::BuildDragImage(const std::vector<BYTE>& block)
{
    ScrCellBlock cells;
    CScrDoc* doc = GetDocument();
    // The sizes are looked at only after the block has been read. A side above 128 cells gets no
    // picture, which bounds the image to be created; the drop itself stays possible.
    if (doc == nullptr || !ReadScrCellBlock(block.data(), block.size(), cells) || cells.width > 128 ||
        cells.height > 128)
        return nullptr;
    // The characters come from the open character document the block names.
    CChrDoc* chr = doc->FindOpenCharacterDocument(cells.path.c_str());
    CChrImage* source = chr != nullptr ? chr->GetImage() : nullptr;
    if (source == nullptr)
        return nullptr;
    auto image = std::make_unique<CChrImage>();
    if (!image->Create(cells.width, cells.height, 0, source->GetMode()))
        return nullptr;
    image->SetPathSlot(source->GetPathSlot(0), 0);
    const bool transparent = doc->IsPasteTransparent();
    for (int i = 0; i < static_cast<int>(cells.cells.size()); ++i)
        CScrDoc::PutCellTile(*image, i, cells.cells[static_cast<size_t>(i)], *source, transparent);
    // Refreshed once after the loop, when the tiles are all in place.
    image->RefreshDisplay(true, nullptr);
    return image;
}

// Returns the landing place in screen dots. The grab offset is added to the dot under the mouse,
// so the block keeps its position relative to the pointer: dot 50 with grabX -13 gives left 37,
// and truncating moves that to 32.
RECT CScrView::PlaceDrop(CPoint point, bool truncate, bool roundUp) const
{
    const POINT dot = DotAtClient(point);
    RECT r;
    r.left = dot.x + m_dropHeader.grabX;
    r.top = dot.y + m_dropHeader.grabY;
    if (truncate) {
        r.left = TruncateTo8(r.left);
        r.top = TruncateTo8(r.top);
    }
    // Kind 1 gives its size in cells, and right and bottom are the last dots inside: left 32 with
    // 3 cells ends at 32 + 24 - 1 = 55.
    if (m_dropHeader.kind == 1) {
        r.right = r.left + m_dropHeader.width1 * 8 - 1;
        r.bottom = r.top + m_dropHeader.height1 * 8 - 1;
    } else {
        // Other kinds give dots. With roundUp a width of 20 gets 7 - 4 = 3 more, so the frame ends
        // at left + 23, the last dot of the third cell.
        const int w = m_dropHeader.width1, h = m_dropHeader.height1;
        r.right = r.left + w + (roundUp && w % 8 != 0 ? 7 - w % 8 : 0);
        r.bottom = r.top + h + (roundUp && h % 8 != 0 ? 7 - h % 8 : 0);
    }
    return r;
}

// Works on a copy, so m_dropRect keeps the unsnapped place. Invalidating, drawing and pasting go
// through here and therefore agree on the position.
RECT CScrView::GetDropRect() const
{
    RECT r = m_dropRect;
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    const CScrDoc* doc = GetDocument();
    if (doc != nullptr && doc->IsGridOn() && doc->GetGridWidth() > 0 && doc->GetGridHeight() > 0) {
        // Snapped to the material grid, keeping the size.
        const int gw = doc->GetGridWidth() * 8, gh = doc->GetGridHeight() * 8;
        // Adding the grid size before the second remainder keeps the shift from being negative
        // left of or above the screen: with gw 16, left -5 gives 11 and moves to -16, while left
        // 37 gives 5 and moves to 32.
        const int dx = ((r.left % gw) + gw) % gw, dy = ((r.top % gh) + gh) % gh;
        OffsetRect(&r, -dx, -dy);
    }
    return r;
}

// The tracker is created only once the data has passed the checks, so its existence marks an
// accepted drag for OnDragOver and OnDrop.
DWORD CScrView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_dragImage.reset();
    m_dropTracker.reset();
    CScrDoc* doc = GetDocument();
    std::vector<BYTE> block;
    if (doc == nullptr || !OffersCells(pDataObject) || !CScrDoc::ReadClipHeader(*pDataObject, m_dropHeader) ||
        !CScrDoc::ReadClipCells(*pDataObject, block))
        return DROPEFFECT_NONE;
    if (doc->IsAffine() && m_dropHeader.mode == 7)
        return DROPEFFECT_NONE;
    m_dragImage = BuildDragImage(block);
    m_dropTracker = std::make_unique<CRectTracker>();
    m_dropTracker->m_nStyle =
        CRectTracker::dottedLine | CRectTracker::resizeOutside | CRectTracker::hatchInside;
    // OnDragOver starts by invalidating the current drop rectangle, so it needs a valid one before
    // the first call.
    m_dropRect = PlaceDrop(point, true, false);
    return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CScrView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !m_dropTracker || !OffersCells(pDataObject))
        return DROPEFFECT_NONE;
    if (doc->IsAffine() && m_dropHeader.mode == 7)
        return DROPEFFECT_NONE;
    // The old place is invalidated before m_dropRect changes and the new one after it, otherwise
    // the previous picture would stay on the screen.
    InvalidateCells(GetDropRect(), false);
    if (m_dropHeader.kind == 2)
        return DROPEFFECT_NONE;
    m_dropRect = PlaceDrop(point, true, true);
    InvalidateCells(GetDropRect(), false);
    UpdateWindow();
    // Only the top left corner counts: a block that hangs over the right or bottom edge is still
    // accepted.
    if (m_dropRect.left >= GetCanvasWidth() || m_dropRect.top >= GetCanvasHeight())
        return DROPEFFECT_NONE;
    return doc->IsDraggingSelf() && (dwKeyState & MK_CONTROL) == 0 ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

void CScrView::OnDragLeave()
{
    m_dragImage.reset();
    m_dropTracker.reset();
    Invalidate(TRUE);
    UpdateWindow();
}

BOOL CScrView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    // Has to be read before the reset below, which clears the sign that OnDragEnter accepted this
    // drag.
    const bool tracked = m_dropTracker != nullptr;
    m_dragImage.reset();
    m_dropTracker.reset();
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !tracked || !OffersCells(pDataObject) || m_dropHeader.kind == 2)
        return FALSE;
    // A drop that would start beyond the screen's right or bottom edge is refused.
    const RECT placed = PlaceDrop(point, true, true);
    if (placed.left >= GetCanvasWidth() || placed.top >= GetCanvasHeight())
        return FALSE;
    if (doc->HasSelection()) {
        // The code named a part of the selection that is about to end.
        m_hitCode = -1;
        if ((dropEffect & DROPEFFECT_MOVE) && doc->IsDraggingSelf()) {
            // The moved selection leaves its place: what lay under it comes back.
            doc->RestoreUnder();
            doc->EndSelection();
        } else {
            // In a copy or a drag from elsewhere the present selection is committed where it is,
            // because the pasted cells become the new selection.
            doc->StampSelection();
        }
    }
    // No truncation is needed here since the division by 8 below finds the cell: dots 37 and 32
    // both give cell 4.
    m_dropRect = PlaceDrop(point, false, false);
    const RECT r = GetDropRect();
    // The header holds a size in cells only for kind 1. For others -1 is passed instead of a count
    // of dots.
    const int w = m_dropHeader.kind == 1 ? m_dropHeader.width1 : -1;
    const int h = m_dropHeader.kind == 1 ? m_dropHeader.height1 : -1;
    const int pasted = PasteCells(*pDataObject, r.left / 8, r.top / 8, w, h);
    Invalidate(TRUE);
    UpdateWindow();
    if (!pasted)
        return FALSE;
    if (GetScrViewHost().GetOptions().activateOnDrop)
        if (CFrameWnd* frame = GetParentFrame())
            frame->ActivateFrame();
    return TRUE;
}

void CScrView::DrawDropFeedback(HDC dc, int offsetX, int offsetY)
{
    if (!m_dragImage)
        return;
    // The corners are inclusive, so dots 32 to 55 become cells 4 to 6, three cells.
    const RECT r = GetDropRect();
    const RECT cells{r.left / 8, r.top / 8, r.right / 8, r.bottom / 8};
    CScrDoc::DrawCellPicture(*m_dragImage, dc, cells, static_cast<int>(m_nMag), offsetX, offsetY);
}
