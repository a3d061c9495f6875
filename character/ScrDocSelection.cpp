// CScrDoc: the floating selection of cells (lifted from the grid or pasted), always stamped
// into the grid and repeated over its rectangle; what lies under it; nudges and handle
// drags; flips and palettes; the Color Palette tool; renumbering, replacing and palette
// reordering from the linked files.
#include "ScrDoc.h"

#include "ChrDoc.h"
#include "ChrDrawServices.h"
#include "framework/MarchingFrame.h"
#include "platform/CmdTarget.h"

#include <algorithm>

namespace {
// The C++ remainder keeps the sign of a negative value, which would give a wrong place in a
// repeating pattern or grid. Here -1 with divisor 4 gives 3, and a divisor of 0 or less gives 0.
int PositiveMod(int value, int divisor) { return divisor > 0 ? ((value % divisor) + divisor) % divisor : 0; }
}  // namespace

// The clear code in the form in which it is stored in a cell: flagged as cleared, with no marks
// taken over from m_clearCode.
CScrCell CScrDoc::ClearCell() const
{
    CScrCell cell = m_clearCode;
    cell.cleared = 1;
    cell.marks = 0;
    return cell;
}

void CScrDoc::StoreCell(int x, int y, const CScrCell& cell) { SetCell(x, y, cell); }

// The part of the selection inside the grid, with both ends included: columns 30 to 35 on a screen
// 32 wide become 30 to 31. A selection wholly outside gives right below left or bottom below top,
// and loops over it do nothing.
RECT CScrDoc::ClippedSelection() const
{
    return RECT{std::max<LONG>(m_selRect.left, 0), std::max<LONG>(m_selRect.top, 0),
                std::min<LONG>(m_selRect.right, m_width - 1), std::min<LONG>(m_selRect.bottom, m_height - 1)};
}

void CScrDoc::MakeTracker()
{
    m_tracker = std::make_unique<CRectTracker>();
    m_tracker->m_nStyle = CRectTracker::resizeOutside;
}

// Copies the cells between two corners, given in either order and both included, into m_floating.
// The grid is not changed yet; the source is cleared when the selection first moves or is deleted.
// The returned tracker stays owned by the document.
CRectTracker* CScrDoc::BeginSelection(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // m_srcRect keeps the place the cells came from while m_selRect moves. m_lifted says that this
    // place still has to be cleared.
    m_srcRect = m_selRect = RECT{left, top, right, bottom};
    m_lifted = true;
    m_pasted = false;
    // Both ends are included, so columns 2 to 5 make a width of 4.
    m_floatWidth = right - left + 1;
    m_floatHeight = bottom - top + 1;
    // Starting from clear cells gives a value to the places outside the grid, where GetCell
    // returns null.
    m_floating.assign(static_cast<size_t>(m_floatWidth) * m_floatHeight, ClearCell());
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (const CScrCell* cell = GetCell(x, y)) {
                CScrCell& to = m_floating[static_cast<size_t>(y - top) * m_floatWidth + (x - left)];
                to = *cell;
                to.marks = 0;
            }
    m_floatImage.reset();
    m_floatChanged = false;
    // A selection made from the grid leaves clear code behind when it moves away.
    m_under.assign(m_floating.size(), ClearCell());
    MakeTracker();
    return m_tracker.get();
}

// Writes the floating cells into the grid, repeated from the top left of the selection when that
// is larger than the pattern. With a pattern 2 wide and a selection from column 4, column 7 takes
// pattern column 1. What lay there is lost unless SaveUnder ran before.
void CScrDoc::StampFloatingCells()
{
    if (!HasSelection() || m_floatWidth <= 0 || m_floatHeight <= 0)
        return;
    const bool transparent = IsPasteTransparent();
    const RECT r = ClippedSelection();
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            const CScrCell& cell =
                m_floating[static_cast<size_t>(PositiveMod(y - m_selRect.top, m_floatHeight)) * m_floatWidth +
                           PositiveMod(x - m_selRect.left, m_floatWidth)];
            // In a transparent paste a cleared cell lets the grid's own cell show through.
            if (cell.cleared && transparent)
                continue;
            StoreCell(x, y, cell);
        }
}

// Has to run while the grid still holds the user's cells, after RestoreUnder at the old place and
// before StampFloatingCells at the new one. The cells are kept row by row, the order in which
// RestoreUnder reads them.
void CScrDoc::SaveUnder()
{
    m_under.clear();
    const RECT r = ClippedSelection();
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            m_under.push_back(*GetCell(x, y));
}

// Puts the kept cells back under the selection. m_selRect has to be the same as when they were
// saved, so this comes before a move or a resize.
void CScrDoc::RestoreUnder()
{
    const RECT r = ClippedSelection();
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    // The cells carry no positions, so a count that does not fit the present rectangle means they
    // cannot be placed, and none is written.
    if (w > 0 && h > 0 && m_under.size() == static_cast<size_t>(w) * h) {
        size_t i = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                StoreCell(x, y, m_under[i++]);
    }
    // Emptied, so that a second call does not write old cells over newer ones.
    m_under.clear();
}

// Makes the floating cells a lasting part of the grid and ends the selection. Returns 1 if there
// was one. Redrawing the blocks and pushing an undo step are left to the caller, as
// EndFloatingSelection does.
int CScrDoc::StampSelection()
{
    if (!HasSelection())
        return 0;
    StampFloatingCells();
    EndSelection();
    return 1;
}

int CScrDoc::DeleteSelection(bool clearSource)
{
    if (!HasSelection())
        return 0;
    // The cells underneath go back before the source is cleared: where the two rectangles overlap,
    // the other order would bring the source's cells back.
    RestoreUnder();
    // A pasted selection has no source of its own: its rectangle holds the user's cells.
    if ((clearSource && !m_pasted) || m_lifted)
        ClearRect(m_srcRect.left, m_srcRect.top, m_srcRect.right, m_srcRect.bottom);
    EndSelection();
    return 1;
}

// Drops the selection's state without touching the grid: cells already stamped stay there, so a
// caller that wants them gone calls RestoreUnder first.
void CScrDoc::EndSelection()
{
    m_tracker.reset();
    m_floatImage.reset();
    m_floating.clear();
    m_under.clear();
    m_floatWidth = m_floatHeight = 0;
    m_lifted = false;
    m_pasted = false;
    m_floatChanged = false;
}

// Takes the corners in either order, both included, and clips them to the grid.
void CScrDoc::ClearRect(int left, int top, int right, int bottom)
{
    const CScrCell clear = ClearCell();
    for (int y = std::max(std::min(top, bottom), 0); y <= std::min(std::max(top, bottom), m_height - 1); ++y)
        for (int x = std::max(std::min(left, right), 0); x <= std::min(std::max(left, right), m_width - 1);
             ++x)
            StoreCell(x, y, clear);
    RefreshBlockImages(false);
}

// Moves the selection by one cell for an arrow key. At the edge of the screen, or for another key,
// nothing changes and no undo step is pushed.
void CScrDoc::Nudge(UINT key)
{
    if (!HasSelection() || !HasLinkedCharacter())
        return;
    int dx = 0, dy = 0;
    switch (key) {
    case VK_LEFT: dx = m_selRect.left > 0 ? -1 : 0; break;
    case VK_UP: dy = m_selRect.top > 0 ? -1 : 0; break;
    case VK_RIGHT: dx = m_selRect.right < m_width - 1 ? 1 : 0; break;
    case VK_DOWN: dy = m_selRect.bottom < m_height - 1 ? 1 : 0; break;
    default: break;
    }
    if (dx == 0 && dy == 0)
        return;
    // The order matters: the old place is restored, the source is cleared on the first move, then
    // the rectangle shifts, the new cells underneath are kept and the selection is stamped. Saving
    // before restoring would keep the selection's own cells as if they were the user's.
    RestoreUnder();
    if (m_lifted)
        ClearRect(m_srcRect.left, m_srcRect.top, m_srcRect.right, m_srcRect.bottom);
    OffsetRect(&m_selRect, dx, dy);
    // The source is clear now. Clearing it again at the next nudge would wipe whatever has been
    // restored or stamped there since.
    m_lifted = false;
    SaveUnder();
    StampFloatingCells();
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintSelectionEnded);
    PushUndo(true);
}

// Changes m_selRect for a dragged handle and returns the rectangle that covers both the old and
// the new one, in cells. It writes nothing to the grid, so putting back and saving the cells
// underneath is up to the caller.
RECT CScrDoc::DragHandle(int hit, POINT dots)
{
    const RECT old = m_selRect;
    if (!HasSelection() || hit < 0 || hit > 7)
        return old;
    const int px = dots.x / 8, py = dots.y / 8;
    const bool grid = m_gridOn != 0 && m_gridWidth > 0 && m_gridHeight > 0;
    // Handles 0 to 3 are the corners, clockwise from the top left; 4 to 7 are the top, right,
    // bottom and left sides. A corner moves two edges.
    const bool moveLeft = hit == 0 || hit == 3 || hit == 7, moveRight = hit == 1 || hit == 2 || hit == 5;
    const bool moveTop = hit == 0 || hit == 1 || hit == 4, moveBottom = hit == 2 || hit == 3 || hit == 6;
    if (moveLeft) {
        // With the grid on, left and top edges snap to the first cell of a grid field, right and
        // bottom edges to its last. For a grid 4 wide, cell 6 gives a left edge of 4 and a right
        // edge of 7.
        const int v = grid ? px - PositiveMod(px, m_gridWidth) : px;
        // An edge dragged past the opposite one is ignored, so the rectangle keeps at least one
        // cell and is not turned inside out.
        if (m_selRect.right >= v)
            m_selRect.left = v;
    }
    if (moveRight) {
        const int v = grid ? px + m_gridWidth - PositiveMod(px, m_gridWidth) - 1 : px;
        if (v >= m_selRect.left)
            m_selRect.right = v;
    }
    if (moveTop) {
        const int v = grid ? py - PositiveMod(py, m_gridHeight) : py;
        if (m_selRect.bottom >= v)
            m_selRect.top = v;
    }
    if (moveBottom) {
        const int v = grid ? py + m_gridHeight - PositiveMod(py, m_gridHeight) - 1 : py;
        if (v >= m_selRect.top)
            m_selRect.bottom = v;
    }
    // From here on a nudge no longer clears m_srcRect.
    m_lifted = false;
    return RECT{std::min(old.left, m_selRect.left), std::min(old.top, m_selRect.top),
                std::max(old.right, m_selRect.right), std::max(old.bottom, m_selRect.bottom)};
}

POINT CScrDoc::GetSelectionCentre() const
{
    if (!HasSelection())
        return POINT{0, 0};
    // The centre in cells, rounded towards the top left: columns 2 to 5 give 3.
    return POINT{m_selRect.left + (m_selRect.right - m_selRect.left) / 2,
                 m_selRect.top + (m_selRect.bottom - m_selRect.top) / 2};
}

// Mirrors the arrangement of the floating cells and turns each shown character with it, then
// stamps the result over the selection. Flipping twice the same way gives the first picture again.
void CScrDoc::FlipSelection(bool vertical)
{
    if (!HasSelection() || m_floating.empty())
        return;
    // A selection taken from inside the grid still leaves clear code behind at its first move,
    // since BeginSelection filled m_under with clear cells and RestoreUnder writes them.
    m_lifted = false;
    // Built in a second array, because mirroring in place would read cells already overwritten.
    std::vector<CScrCell> flipped(m_floating.size());
    for (int y = 0; y < m_floatHeight; ++y)
        for (int x = 0; x < m_floatWidth; ++x) {
            // The cell that lands at (x, y) comes from the mirrored place: in a width of 4, column
            // 0 takes column 3.
            const int fx = vertical ? x : m_floatWidth - 1 - x, fy = vertical ? m_floatHeight - 1 - y : y;
            CScrCell cell = m_floating[static_cast<size_t>(fy) * m_floatWidth + fx];
            // Every cell that is not cleared turns with the picture; a middle row or column
            // turns once.
            if (!cell.cleared) {
                BYTE& flag = vertical ? cell.vFlip : cell.hFlip;
                flag = flag ? 0 : 1;
            }
            cell.marks |= 1;
            flipped[static_cast<size_t>(y) * m_floatWidth + x] = cell;
        }
    m_floating.swap(flipped);
    // Without the old image, the next BuildFloatingImage builds all tiles anew.
    m_floatImage.reset();
    StampFloatingCells();
    RefreshBlockImages(false);
    RenderBlocks(false);
    PushUndo(false);
    UpdateAllViews(nullptr, HintRedrawAll);
}

// Gives one palette, 0 to 15, to the floating cells that are not cleared, and stamps them. Other
// numbers are refused.
void CScrDoc::SetSelectionPalette(int palette)
{
    if (!HasSelection() || m_floating.empty() || palette < 0 || palette > 15)
        return;
    m_lifted = false;
    for (CScrCell& cell : m_floating)
        if (!cell.cleared && cell.palette != palette) {
            cell.palette = static_cast<BYTE>(palette);
            // The mark picks the tile to redraw and m_floatChanged makes BuildFloatingImage look
            // for marks at all, so both are needed.
            cell.marks |= 1;
            m_floatChanged = true;
        }
    StampFloatingCells();
    RefreshBlockImages(false);
    RenderBlocks(false);
    PushUndo(false);
    UpdateAllViews(nullptr, HintRedrawAll);
}

// Cleared cells do not count, and without floating cells the answer is false.
bool CScrDoc::SelectionUsesPalette(int palette) const
{
    return std::any_of(m_floating.begin(), m_floating.end(),
                       [palette](const CScrCell& c) { return !c.cleared && c.palette == palette; });
}

int CScrDoc::GetCurrentPaletteNumber(int mode)
{
    // In colour mode 6 the number is 0, whatever colour is current.
    if (mode == 6)
        return 0;
    return GetChrColorSource().GetCurrentColorPos(mode).palette;
}

// Gives the current palette to one cell. Nothing happens without linked characters, outside the
// grid, or if the cell has that palette already. The undo step is left to the caller.
void CScrDoc::ApplyCurrentPalette(int x, int y, bool refresh)
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    const CScrCell* cell = GetCell(x, y);
    if (chr == nullptr || cell == nullptr)
        return;
    const int palette = GetCurrentPaletteNumber(chr->GetColorMode());
    if (palette < 0 || palette > 15 || cell->palette == palette)
        return;
    CScrCell changed = *cell;
    changed.palette = static_cast<BYTE>(palette);
    StoreCell(x, y, changed);
    // The rectangle version passes false and refreshes the blocks once at its end instead of after
    // each cell.
    if (refresh)
        if (CChrImage* block = GetBlockImage(x / BlockSide, y / BlockSide))
            block->RefreshDisplay(false, nullptr);
}

// Corners may come in either order, are both included and are clipped to the grid. As with a
// single cell, no undo step is pushed here.
void CScrDoc::ApplyCurrentPaletteRect(int x0, int y0, int x1, int y1)
{
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    for (int y = std::max(y0, 0); y <= std::min(y1, m_height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, m_width - 1); ++x)
            ApplyCurrentPalette(x, y, false);
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintRedrawAll);
}

// Draws one cell into a tile of target: the character's dots first, then the flips, then the
// palette number.
void CScrDoc::PutCellTile(CChrImage& target, int index, const CScrCell& cell, const CChrImage& source,
                          bool transparent)
{
    ChrTile tile{};
    // A number past the end of the character file keeps the zeroed tile instead of reading outside
    // the source.
    if (cell.character < source.GetTileCount())
        tile = source.GetTile(cell.character);
    tile.flags = 0;
    tile.palette = 0;
    target.SetTile(index, tile, true);
    if (cell.vFlip || cell.hFlip)
        target.FlipTile(index, cell.vFlip != 0, cell.hFlip != 0, true);
    // Read again because FlipTile has changed the tile inside target; storing the earlier copy
    // would undo the flip.
    tile = target.GetTile(index);
    // Palette 255 lies outside the usual 0 to 15 and marks a tile that DrawCellPicture leaves out.
    tile.palette = cell.cleared && transparent ? 255 : cell.palette;
    target.SetTile(index, tile, true);
}

// Returns the picture of the floating cells, made on demand and kept until they change. The
// document owns it, and the pointer goes stale once m_floatImage is reset. Null comes back without
// a selection or linked characters, or for a side above 128 cells.
CChrImage* CScrDoc::BuildFloatingImage()
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    CChrImage* source = chr != nullptr ? chr->GetImage() : nullptr;
    if (!HasSelection() || source == nullptr || m_floatWidth <= 0 || m_floatHeight <= 0 ||
        m_floatWidth > 128 || m_floatHeight > 128)
        return nullptr;
    if (m_floatImage && !m_floatChanged)
        return m_floatImage.get();
    const bool transparent = IsPasteTransparent();
    const bool fresh = !m_floatImage;
    if (fresh) {
        // Handed to m_floatImage after Create succeeds, so a failed attempt is not mistaken for a
        // finished picture next time.
        auto image = std::make_unique<CChrImage>();
        if (!image->Create(m_floatWidth, m_floatHeight, 0, source->GetMode()))
            return nullptr;
        image->SetPathSlot(source->GetPathSlot(0), 0);
        m_floatImage = std::move(image);
    }
    // A new image needs all its tiles; a kept one gets just the cells with mark bit 0.
    for (int i = 0; i < static_cast<int>(m_floating.size()); ++i)
        if (fresh || (m_floating[static_cast<size_t>(i)].marks & 1)) {
            PutCellTile(*m_floatImage, i, m_floating[static_cast<size_t>(i)], *source, transparent);
            // Clears bit 0, which this image uses, and keeps the other mark bits.
            m_floating[static_cast<size_t>(i)].marks &= static_cast<BYTE>(~1);
        }
    m_floatImage->RefreshDisplay(fresh, nullptr);
    m_floatChanged = false;
    return m_floatImage.get();
}

// Fills the cell rectangle with the picture, repeated from its top left corner, at mag times the
// size and shifted by the scroll offsets. Tiles of palette 255 are skipped, so what is already on
// dc stays visible there.
void CScrDoc::DrawCellPicture(CChrImage& image, HDC dc, const RECT& cells, int mag, int offsetX, int offsetY)
{
    // The divisor is held at 1 or more because the width is tested only on the next line.
    const int w = image.GetTileWidth(), h = image.GetTileCount() / std::max(w, 1);
    if (dc == nullptr || w <= 0 || h <= 0 || mag < 1)
        return;
    image.SetDirectDraw(true);
    const int cell = 8 * mag;
    for (int y = cells.top; y <= cells.bottom; ++y) {
        const int ty = PositiveMod(y - cells.top, h);
        for (int x = cells.left; x <= cells.right;) {
            const int tx = PositiveMod(x - cells.left, w);
            const int index = ty * w + tx;
            if (image.GetTile(index).palette == 255) {
                ++x;
                continue;
            }
            // A run of shown tiles within one row of the picture and of the rectangle.
            int n = 1;
            // Drawing whole runs saves calls. A run ends at a skipped tile, at the picture's right
            // side and at the rectangle's: a picture 4 wide over columns 0 to 9, with no tile
            // skipped, takes runs of 4, 4 and 2.
            while (tx + n < w && x + n <= cells.right && image.GetTile(index + n).palette != 255)
                ++n;
            const RECT from{tx * 8, ty * 8, (tx + n) * 8, ty * 8 + 8};
            // With mag 2 a cell is 16 dots wide, so a run of 2 from column 3 covers 48 to 80
            // before scrolling.
            const RECT to{x * cell - offsetX, y * cell - offsetY, (x + n) * cell - offsetX,
                          (y + 1) * cell - offsetY};
            image.Draw(dc, to, from, SRCCOPY);
            x += n;
        }
    }
}

int CScrDoc::DrawFloatingImage(HDC dc, int mag, int scrollX, int scrollY)
{
    CChrImage* image = BuildFloatingImage();
    if (image == nullptr)
        return 0;
    DrawCellPicture(*image, dc, m_selRect, mag, scrollX, scrollY);
    return 1;
}

// Sets the tracker from the selected cells in view dots. At mag 1 without scrolling, columns 2 to
// 3 give 17 to 32. It has to be repeated after a move, zoom or scroll; DrawSelectionFrame does so
// before it draws.
void CScrDoc::PlaceTracker(int mag, int scrollX, int scrollY)
{
    if (!m_tracker)
        return;
    const int cell = 8 * mag;
    m_tracker->m_rect = RECT{cell * m_selRect.left - scrollX + 1, cell * m_selRect.top - scrollY + 1,
                             cell * (m_selRect.right + 1) - scrollX, cell * (m_selRect.bottom + 1) - scrollY};
}

void CScrDoc::DrawSelectionFrame(HDC dc, int mag, int scrollX, int scrollY, UINT style, int phase)
{
    if (!m_tracker)
        return;
    PlaceTracker(mag, scrollX, scrollY);
    const RECT& r = m_tracker->m_rect;
    DrawMarchingFrame(dc, RECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, phase);
    // A copy takes the drawing style, so the document's own tracker keeps resizeOutside.
    CRectTracker shown = *m_tracker;
    shown.m_nStyle = style;
    shown.Draw(dc);
}

// ---------------------------------------------------------------------------------------
// renumbering, replacing, palette order

void CScrDoc::ApplyRenumber(const int* triples, size_t count)
{
    // Renumbers the grid and the clear code from a list of old number, new number and flip bits,
    // count giving the number of triples.
    if (!HasGrid())
        return;
    // Stamped first, so that floating cells are renumbered with the grid and do not bring old
    // numbers back later.
    StampSelection();
    // The list ends at old = -1 and is read for at most 65536 entries; a cell holds a
    // 16-bit number, and the first entry naming it applies.
    std::vector<int> entryOf(65536, -1);
    for (size_t i = 0; triples != nullptr && i < count && i < 65536 && triples[i * 3] != -1; ++i) {
        const int old = triples[i * 3];
        // Entries with either number outside 16 bits are passed over.
        if (old >= 0 && old < 65536 && triples[i * 3 + 1] >= 0 && triples[i * 3 + 1] < 65536 &&
            entryOf[static_cast<size_t>(old)] < 0)
            entryOf[static_cast<size_t>(old)] = static_cast<int>(i);
    }
    // Each cell is looked up once by its old number, so entries do not chain: with 5 to 6 and 6 to
    // 7 in the list, a cell showing 5 becomes 6, not 7.
    auto renumber = [&entryOf, triples, this](CScrCell& cell) {
        const int entry = entryOf[cell.character];
        if (entry < 0)
            return;
        const int* e = triples + static_cast<size_t>(entry) * 3;
        cell.character = static_cast<WORD>(e[1]);
        // Bit 0 turns the cell horizontally and bit 1 vertically. The flags are toggled, so a cell
        // that was already flipped goes back to unflipped.
        if (e[2] & 1)
            cell.hFlip ^= 1;
        if (e[2] & 2)
            cell.vFlip ^= 1;
        cell.marks = m_markBits;
    };
    for (CScrCell& cell : m_cells)
        renumber(cell);
    renumber(m_clearCode);
    // The cells are written directly here, not through StoreCell, so the marks and their summary
    // are set by hand before RefreshBlockImages.
    m_clearCode.marks = m_markBits;
    m_markSummary = m_markBits;
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintSelectionEnded);
    PushUndo(false);
}

// Replaces the character numbers in oldNumbers by those at the same index in newNumbers, where -1
// clears the cell. The first match for a cell counts, and its new number is not looked up again.
void CScrDoc::ReplaceCharacters(const int* oldNumbers, const int* newNumbers, int count)
{
    if (!HasGrid() || oldNumbers == nullptr || newNumbers == nullptr || count <= 0)
        return;
    // The clear code goes first because ClearCell copies it: cells cleared below take its new
    // number. A -1 leaves its character as it is.
    for (int i = 0; i < count; ++i)
        if (m_clearCode.character == oldNumbers[i]) {
            if (newNumbers[i] != -1)
                m_clearCode.character = static_cast<WORD>(newNumbers[i]);
            break;
        }
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const CScrCell cell = m_cells[static_cast<size_t>(y) * m_width + x];
            for (int i = 0; i < count; ++i)
                if (oldNumbers[i] == cell.character) {
                    if (newNumbers[i] == -1) {
                        StoreCell(x, y, ClearCell());
                    } else {
                        CScrCell changed = cell;
                        changed.character = static_cast<WORD>(newNumbers[i]);
                        StoreCell(x, y, changed);
                    }
                    break;
                }
        }
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintSelectionEnded);
    PushUndo(false);
}

// order[i] names the old palette that now stands at place i. With order[0] = 3, cells of palette 3
// change to 0.
void CScrDoc::ReorderPalettes(const int order[16])
{
    if (!HasGrid() || order == nullptr)
        return;
    // position[p]: where palette p goes.
    int position[16];
    // Palettes that order does not name, or names out of range, stay where they are.
    for (int i = 0; i < 16; ++i)
        position[i] = i;
    for (int i = 0; i < 16; ++i)
        if (order[i] >= 0 && order[i] < 16)
            position[order[i]] = i;
    // Tells whether the palette changed, so that unchanged cells are neither stored nor marked.
    auto moved = [&position](CScrCell& cell) {
        if (cell.palette < 16 && position[cell.palette] != cell.palette) {
            cell.palette = static_cast<BYTE>(position[cell.palette]);
            return true;
        }
        return false;
    };
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            CScrCell cell = m_cells[static_cast<size_t>(y) * m_width + x];
            if (moved(cell))
                StoreCell(x, y, cell);
        }
    if (HasSelection()) {
        // The floating cells are copies of their own. Left with the old palettes, they would put
        // them back into the grid at the next stamp.
        for (CScrCell& cell : m_floating)
            if (moved(cell))
                cell.marks |= 1;
        m_floatChanged = true;
        StampFloatingCells();
    }
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintRedrawAll);
    PushUndo(false);
}

void CScrDoc::ReorderPalettes(const std::vector<int>& table)
{
    // The array version reads 16 entries, so a shorter table is ignored.
    if (table.size() >= 16)
        ReorderPalettes(table.data());
}

// Each pair holds the old number in its low 16 bits and the new one in its high 16 bits:
// 0x00050003 moves character 3 to 5. A new number of 0xFFFF means the character was deleted.
void CScrDoc::ApplyCharacterRenumbering(const DWORD* pairs, int count)
{
    if (pairs == nullptr || count <= 0 || !HasGrid())
        return;
    std::vector<int> triples;
    std::vector<int> deleted, cleared;
    for (int i = 0; i < count && i < 65536; ++i) {
        const int oldNumber = static_cast<int>(pairs[i] & 0xFFFF),
                  newNumber = static_cast<int>(pairs[i] >> 16);
        if (newNumber == 0xFFFF) {
            deleted.push_back(oldNumber);
            cleared.push_back(-1);
        } else {
            triples.insert(triples.end(), {oldNumber, newNumber, 0});
        }
    }
    // The end mark ApplyRenumber looks for; with it the list is not empty even if all pairs were
    // deletions.
    triples.insert(triples.end(), {-1, 0, 0});
    // Deleted characters are cleared before the others move onto their numbers.
    if (!deleted.empty())
        ReplaceCharacters(deleted.data(), cleared.data(), static_cast<int>(deleted.size()));
    ApplyRenumber(triples.data(), triples.size() / 3);
}

void CScrDoc::EndFloatingSelection()
{
    // Refresh, undo step and view update follow only if there was a selection, so a call without
    // one leaves no empty step in the history.
    if (StampSelection()) {
        RefreshBlockImages(false);
        PushUndo(false);
        UpdateAllViews(nullptr, HintSelectionEnded);
    }
}

// ---------------------------------------------------------------------------------------
// commands

void CScrDoc::OnFlip(UINT id) { FlipSelection(id == CmdFlipVertical); }

void CScrDoc::OnUpdateFlip(CCmdUI* pCmdUI)
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    // Flips are not offered for an affine screen whose characters have colour mode 6.
    const bool oneBigPalette = chr != nullptr && chr->GetColorMode() == 6 && m_affine;
    pCmdUI->Enable(HasLinkedCharacter() && HasSelection() && !oneBigPalette);
}

// The palette commands have consecutive numbers: CmdPaletteFirst + 3 chooses palette 3.
// SetSelectionPalette refuses results outside 0 to 15.
void CScrDoc::OnPalette(UINT id) { SetSelectionPalette(static_cast<int>(id) - CmdPaletteFirst); }

void CScrDoc::OnUpdatePalette(CCmdUI* pCmdUI)
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    const bool enable = HasSelection() && !m_floating.empty() && chr != nullptr && chr->GetColorMode() != 6;
    pCmdUI->Enable(enable);
    // Several palettes can be checked at once, one for each used by a cell of the selection that
    // is not cleared.
    pCmdUI->SetCheck(enable && SelectionUsesPalette(static_cast<int>(pCmdUI->m_nID) - CmdPaletteFirst) ? 1
                                                                                                       : 0);
}

void CScrDoc::OnDeleteSelection()
{
    if (!HasLinkedCharacter())
        return;
    // With false, the source is cleared only if the selection has not moved or changed since it
    // was lifted. After a move this removes the floating cells and brings back what they covered.
    DeleteSelection(false);
    PushUndo(false);
    RefreshBlockImages(false);
    UpdateAllViews(nullptr, HintRedrawAll);
}

void CScrDoc::OnUpdateSelectionCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasLinkedCharacter() && HasSelection());
}

void CScrDoc::OnSnapToGrid()
{
    m_gridOn = m_gridOn ? 0 : 1;
    PushUndo(false);
    // This change does not come from the properties pane, so its views have to be told that the
    // grid display row is out of date.
    MarkPropertyViewsDirty(FALSE);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, HintRedrawAll);
}

void CScrDoc::OnUpdateSnapToGrid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_gridOn ? 1 : 0);
}
