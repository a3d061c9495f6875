// CScrDoc: the block render images (128 x 128 cells each, built from the linked characters)
// and the change marks the preview reads.
#include "ScrDoc.h"

#include "ChrDoc.h"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------------------
// change marks

int CScrDoc::FirstMarkedCell(BYTE mask)
{
    // A clear summary bit is taken to mean that no cell carries that mark, so the scan is skipped.
    // A set bit only means one may exist.
    if ((mask & m_markSummary) == 0)
        return -1;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].marks & mask)
            return static_cast<int>(i);
    // Only a full scan that found nothing may drop the summary bits; dropping them earlier would
    // hide marked cells from later searches.
    m_markSummary &= static_cast<BYTE>(~mask);
    return -1;
}

int CScrDoc::NextMarkedCell(BYTE mask, int index) const
{
    // Being const, this search can't lower the summary; that is left to FirstMarkedCell. An index
    // of -1 starts at cell 0.
    if ((mask & m_markSummary) == 0)
        return -1;
    for (size_t i = static_cast<size_t>(std::max(index + 1, 0)); i < m_cells.size(); ++i)
        if (m_cells[i].marks & mask)
            return static_cast<int>(i);
    return -1;
}

int CScrDoc::ClearMarkAndNext(BYTE mask, int index)
{
    // An index outside the grid clears nothing, but the search below still runs.
    if (index >= 0 && static_cast<size_t>(index) < m_cells.size())
        m_cells[static_cast<size_t>(index)].marks &= static_cast<BYTE>(~mask);
    // The search restarts at cell 0, so the result can lie before index. It also drops the summary
    // bits once the last mark is gone.
    return FirstMarkedCell(mask);
}

int CScrDoc::ClearMarks(BYTE mask)
{
    int cleared = 0;
    for (CScrCell& cell : m_cells)
        if ((cell.marks & mask) != 0) {
            cell.marks &= static_cast<BYTE>(~mask);
            // A cell counts once, even when several bits of mask were set on it.
            ++cleared;
        }
    m_markSummary &= static_cast<BYTE>(~mask);
    return cleared;
}

int CScrDoc::GetMarkedCells(int* indices, int max, BYTE mask)
{
    int count = 0;
    if (!indices || max <= 0)
        return 0;
    // Indices come out in ascending order and the marks stay set, so a caller with a short array
    // gets the same cells again until it clears them.
    for (int i = FirstMarkedCell(mask); i >= 0 && count < max; i = NextMarkedCell(mask, i))
        indices[count++] = i;
    return count;
}

POINT CScrDoc::CellIndexToXY(int index) const
{
    if (m_width <= 0)
        return POINT{0, 0};
    // Cells are stored row by row: with a width of 40, index 85 is column 5, row 2.
    return POINT{index % m_width, index / m_width};
}

int CScrDoc::TakePackedCell(int x, int y, BYTE* entry, BYTE& maskByte, BYTE mask)
{
    ClearMarkAndNext(mask, y * m_width + x);
    return GetPackedCell(x, y, entry, maskByte);
}

void CScrDoc::ClearAllMarks()
{
    for (CScrCell& cell : m_cells)
        cell.marks = 0;
    m_markSummary = 0;
}

void CScrDoc::MarkUsedCharacters(BYTE* flags, size_t count) const
{
    if (!flags)
        return;
    // A cell may name a character beyond the file: the table covers only real ones.
    for (const CScrCell& cell : m_cells)
        if (cell.character < count)
            flags[cell.character] |= 1;
    // The clear code counts as used even if no cell is cleared at the moment. Only bit 0 is ever
    // set, so other bits in the caller's table survive.
    if (m_clearCode.character < count)
        flags[m_clearCode.character] |= 1;
}

// ---------------------------------------------------------------------------------------
// block images

void CScrDoc::FreeBlocks()
{
    m_blocks.clear();
    m_needed.clear();
    // With both counts at zero, GetBlockImage and SetBlockNeeded reject every position instead of
    // indexing the emptied arrays.
    m_blocksAcross = m_blocksDown = 0;
}

void CScrDoc::MakeBlockArrays()
{
    // Rounds up so that a partial block at the edge gets its own slot: 130 cells give (130 + 127)
    // / 128 = 2 blocks.
    m_blocksAcross = (m_width + BlockSide - 1) / BlockSide;
    m_blocksDown = (m_height + BlockSide - 1) / BlockSide;
    const size_t count = static_cast<size_t>(m_blocksAcross) * m_blocksDown;
    m_blocks.clear();
    m_blocks.resize(count);
    // Nothing is needed at first, so RenderBlocks(false) builds no image until SetBlockNeeded is
    // called.
    m_needed.assign(count, 0);
}

// Returns null both for a position outside the grid and for a block not rendered yet. m_blocks
// keeps ownership, so the pointer dies when the block is dropped.
CChrImage* CScrDoc::GetBlockImage(int bx, int by) const
{
    if (bx < 0 || by < 0 || bx >= m_blocksAcross || by >= m_blocksDown)
        return nullptr;
    return m_blocks[static_cast<size_t>(by) * m_blocksAcross + bx].get();
}

void CScrDoc::SetBlockNeeded(int bx, int by, bool needed)
{
    if (bx >= 0 && by >= 0 && bx < m_blocksAcross && by < m_blocksDown)
        m_needed[static_cast<size_t>(by) * m_blocksAcross + bx] = needed ? 1 : 0;
}

// Draws one cell into its block if that block exists; otherwise it does nothing, because
// RenderBlocks draws every cell when it creates the block.
void CScrDoc::PutCellImage(int x, int y)
{
    const CScrCell* cell = GetCell(x, y);
    if (!cell)
        return;
    CChrImage* block = GetBlockImage(x / BlockSide, y / BlockSide);
    CChrDoc* chr = block ? GetLinkedCharacterDoc() : nullptr;
    CChrImage* source = chr ? chr->GetImage() : nullptr;
    if (!source)
        return;
    // A cleared cell takes its character, palette and flips from the clear code, not from its own
    // fields.
    const CScrCell& shown = cell->cleared ? m_clearCode : *cell;
    const int blockWidth = block->GetTileWidth();
    // Edge blocks are narrower than BlockSide, so the row step is the block's own width. In a
    // block 2 cells wide, cell (130, 5) becomes 2 + 5 * 2 = 12.
    const int index = (x % BlockSide) + (y % BlockSide) * blockWidth;
    // A character number beyond the file leaves this zeroed tile in place.
    ChrTile tile{};
    if (shown.character < source->GetTileCount())
        tile = source->GetTile(shown.character);
    else
        tile.palette = 0;
    // The character's own flags are dropped; flips come from the cell below.
    tile.flags = 0;
    block->SetTile(index, tile, true);
    // With eight-bit entries the tile keeps the palette it has in the character file and is never
    // flipped.
    if (!UsesEightBitEntries()) {
        tile = block->GetTile(index);
        tile.palette = shown.palette;
        block->SetTile(index, tile, true);
        if (shown.vFlip || shown.hFlip)
            block->FlipTile(index, shown.vFlip != 0, shown.hFlip != 0, true);
    }
}

// Creates the missing images and, unless all is set, frees those no longer needed. Existing images
// are not redrawn, so a caller wanting fresh ones must drop them first. Returns 1 if any was
// created, not how many.
int CScrDoc::RenderBlocks(bool all)
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    CChrImage* source = chr ? chr->GetImage() : nullptr;
    if (!source)
        return 0;
    int created = 0;
    for (int by = 0; by < m_blocksDown; ++by)
        for (int bx = 0; bx < m_blocksAcross; ++bx) {
            const size_t b = static_cast<size_t>(by) * m_blocksAcross + bx;
            if ((m_needed[b] || all) && !m_blocks[b]) {
                const int x0 = bx * BlockSide, y0 = by * BlockSide;
                // The last column may be partial: at width 130, block 1 starts at 128 and is 2
                // cells wide.
                const int w = std::min(m_width - x0, static_cast<int>(BlockSide));
                const int h = std::min(m_height - y0, static_cast<int>(BlockSide));
                auto image = std::make_unique<CChrImage>();
                // A failed block stays empty and is tried again on the next call.
                if (!image->Create(w, h, 0, source->GetMode()))
                    continue;
                image->SetPathSlot(source->GetPathSlot(0), 0);
                // The image must be in its slot before the loop, since PutCellImage finds it
                // through GetBlockImage.
                m_blocks[b] = std::move(image);
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x)
                        PutCellImage(x, y);
                m_blocks[b]->RefreshDisplay(true, nullptr);
                created = 1;
            } else if (!m_needed[b] && !all && m_blocks[b]) {
                m_blocks[b].reset();
            }
        }
    return created;
}

void CScrDoc::DropBlockImages(bool all)
{
    // Without all, only needed blocks go; the others are left for RenderBlocks(false) to free.
    for (size_t b = 0; b < m_blocks.size(); ++b)
        if (all || m_needed[b])
            m_blocks[b].reset();
}

void CScrDoc::RefreshBlockImages(bool full)
{
    for (auto& block : m_blocks)
        if (block)
            block->RefreshDisplay(full, nullptr);
}

void CScrDoc::RebuildAll()
{
    if (!HasGrid())
        return;
    // Dropping first forces the needed blocks to be drawn anew, and the views are told only once
    // the images are ready.
    DropBlockImages(false);
    RenderBlocks(false);
    UpdateAllViews(nullptr, HintRedrawAll);
}

void CScrDoc::RedrawCharacters(const int* numbers, int count)
{
    if (!GetLinkedCharacterDoc())
        return;
    // No list means any character may have changed, so every image goes and the needed ones are
    // rebuilt.
    if (!numbers) {
        DropBlockImages(true);
        RenderBlocks(false);
        return;
    }
    // A negative count is treated as an empty list.
    auto listed = [numbers, count](int character) {
        return std::find(numbers, numbers + std::max(count, 0), character) != numbers + std::max(count, 0);
    };
    for (int by = 0; by < m_blocksDown; ++by)
        for (int bx = 0; bx < m_blocksAcross; ++bx) {
            CChrImage* block = GetBlockImage(bx, by);
            if (!block)
                continue;
            const int x0 = bx * BlockSide, y0 = by * BlockSide;
            for (int y = y0; y < std::min(m_height, y0 + static_cast<int>(BlockSide)); ++y)
                for (int x = x0; x < std::min(m_width, x0 + static_cast<int>(BlockSide)); ++x) {
                    // The comparison uses the character actually shown, so a change to the clear
                    // code's character redraws all cleared cells.
                    const CScrCell& cell = m_cells[static_cast<size_t>(y) * m_width + x];
                    if (listed(cell.cleared ? m_clearCode.character : cell.character))
                        PutCellImage(x, y);
                }
            // One refresh per block after its cells, rather than one per cell.
            block->RefreshDisplay(false, nullptr);
        }
}
