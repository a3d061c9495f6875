// CChrImage: tiles, pixels, flags, snapshots and the display copy.
#include "ChrImage.h"
#include "ChrDisplayColours.h"
#include "ChrImageSize.h"
#include "ChrTileDelta.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>

namespace {
// Keeps a character picture as a grid of 8 by 8 tiles of colour indices, each tile with a palette
// number and flags, and derives the display from them. Edits change the tiles and mark them; the
// refresh methods then render marked tiles through the linked palette, or, when no copy of the
// pixels is kept, reading and drawing compute colours from the dots on demand. A backup of earlier
// tile contents sits beside the live tiles and feeds snapshots and change records for restoring. A
// successful Create has to come before tiles can be edited, and comparisons with the backup before
// the calls that clear it.
IPaletteLinkService* g_paletteLinkService = nullptr;

// Returned by value getters for an index outside the grid, so callers get palette 0 and zero dots
// instead of an error.
const ChrTile kBlankTile = {};

// Writes the low byte first, whatever the machine's byte order; the cast to unsigned makes the
// shifts well defined for the end marker -1, which becomes four bytes of 0xFF.
void PutI32(std::vector<BYTE>& out, int value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i)));
}

// Reverses PutI32; p must point to at least four readable bytes.
int GetI32(const BYTE* p)
{
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
    // otherwise run into the sign bit of an int.
    return static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24));
}
}  // namespace

// Hands back the earlier service so that a caller can put it back later. The pointer is only
// stored, not owned, so the service must outlive its registration; nullptr unregisters it.
IPaletteLinkService* SetPaletteLinkService(IPaletteLinkService* service)
{
    IPaletteLinkService* previous = g_paletteLinkService;
    g_paletteLinkService = service;
    return previous;
}

IPaletteLinkService* GetPaletteLinkService() { return g_paletteLinkService; }

CChrImage::CChrImage() = default;
CChrImage::~CChrImage() = default;

// Doubles as the test for a known mode: for anything but 6, 7 and 8 it returns false and leaves
// the three outputs unset.
bool CChrImage::ColourCountsOf(int mode, int& perPalette, int& highest, int& palettes)
{
    switch (mode) {
    case 6:
        perPalette = 256;
        highest = 255;
        palettes = 1;
        return true;
    case 7:
        perPalette = 16;
        highest = 15;
        palettes = 16;
        return true;
    case 8:
        perPalette = 256;
        highest = 255;
        palettes = 16;
        return true;
    default: return false;
    }
}

// Finds the table entry for a dot: palette 2, index 5 gives entry 37 in mode 7 and 517 in mode 8,
// while mode 6 ignores the palette. An unknown mode, a missing table or an entry outside it gives
// 0, which is black.
DWORD CChrImage::ColourOf(int mode, int palette, int index, const DWORD* colours, int count)
{
    // Wider than int, so that a large palette number cannot overflow before the range test below.
    long long entry;
    switch (mode) {
    case 6: entry = index; break;
    case 7: entry = palette * 16LL + index; break;
    case 8: entry = palette * 256LL + index; break;
    default: return 0;
    }
    return (colours && entry >= 0 && entry < count) ? colours[entry] : 0;
}

// Sizes are in tiles, so 32 by 32 makes a picture of 256 by 256 pixels. The new tiles are built
// aside and swapped in after the picture exists, so a failure leaves the old tiles, mode and
// dimensions in place.
bool CChrImage::Create(int width, int height, int palette, int mode)
{
    int perPalette, highest, palettes;
    if (width <= 0 || height <= 0 || !ColourCountsOf(mode, perPalette, highest, palettes) ||
        width > kLargestChrSide || height > kLargestChrSide)
        return false;
    std::vector<ChrTile> tiles;
    try {
        ChrTile blank = {};
        blank.palette = static_cast<BYTE>(palette);
        // One tile more than the grid holds; the multiplication is done in size_t to keep it out
        // of int range limits.
        size_t count = static_cast<size_t>(width) * height + 1;
        tiles.assign(count, blank);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // When the display is derived from the dots only the headers are made, and the pixel memory is
    // left until something needs it.
    if (m_displayFromDots ? !CreateHeadersOnly(width * 8, height * 8, 24)
                          : !CDibImage::Create(width * 8, height * 8, 1, 24, 0))
        return false;
    // Without a copy the display is black until it is first rendered whole.
    m_displayBlank = true;
    m_tiles.swap(tiles);
    m_backup.Reset(width * height);
    m_mode = mode;
    m_tileWidth = width;
    m_tileHeight = height;
    m_coloursPerPalette = perPalette;
    m_highestIndex = highest;
    m_paletteCount = palettes;
    m_flagSummary = 0;
    m_dirtyTiles.Clear();
    return true;
}

// Fits the other image's tiles into a new grid by column and row rather than by index, cropping or
// padding with zero tiles. From width 4 to width 6, the tile at column 1, row 2 moves from index 9
// to index 13.
bool CChrImage::CreateFrom(const CChrImage& other, int width, int height)
{
    if (!Create(width, height, 0, other.m_mode))
        return false;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            ChrTile tile = {};
            if (column < other.m_tileWidth && row < other.m_tileHeight)
                tile = other.m_tiles[row * other.m_tileWidth + column];
            m_backup.Save(row * width + column, m_tiles.data());
            m_backup.Update(row * width + column, tile);
        }
    // After Create has succeeded, so a failed call leaves this image's own paths alone.
    std::memcpy(m_paths, other.m_paths, sizeof(m_paths));
    return true;
}

// Gives direct access to the live tile without involving the backup; code that edits a tile's
// contents goes through EditTile instead.
ChrTile* CChrImage::TileAt(int index)
{
    if (index < 0 || index >= GetTileCount())
        return nullptr;
    return &m_tiles[index];
}

// Tile flags and the summary are set together, because the counting and listing methods give up
// early when the summary lacks the bit.
void CChrImage::MarkTile(ChrTile& tile, BYTE bits)
{
    tile.flags |= bits;
    m_flagSummary |= bits;
}

// Settles which palette number a tile has after a dot was drawn in it: its own if m_keepPalette is
// set, otherwise the one drawn with. A tile has one palette number, so a change recolours its
// other 63 dots too.
void CChrImage::MarkDrawnTile(ChrTile& tile, int palette)
{
    if (m_keepPalette || tile.palette == palette) {
        MarkTile(tile, m_editMark);
        return;
    }
    tile.flags = m_editMark;
    m_flagSummary = m_editMark;
    tile.palette = static_cast<BYTE>(palette);
}

ChrTile CChrImage::GetTile(int index) const
{
    if (index < 0 || index >= GetTileCount())
        return kBlankTile;
    return m_tiles[index];
}

ChrTile CChrImage::GetBackupTile(int index) const
{
    if (index < 0 || index >= GetTileCount())
        return kBlankTile;
    return BackupOf(index);
}

// Replaces palette, dots and flags in one assignment; an index outside the grid changes nothing
// and gives false.
bool CChrImage::SetTile(int index, const ChrTile& tile, bool mark)
{
    if (!TileAt(index))
        return false;
    ChrTile* target = &EditTile(index);
    *target = tile;
    // Has to follow the copy, which has just overwritten the target's flags with those of the
    // given tile.
    if (mark)
        MarkTile(*target, FlagStale | FlagChanged);
    return true;
}

// Unpacks one tile and returns how many bytes of raw it used, so a caller can step through a run
// of tiles; 0 means a position outside the grid or an unknown mode. It sets no flags, so marking
// the tile for display is left to the caller.
int CChrImage::PutTileRaw(int column, int row, const BYTE* raw, int palette)
{
    if (column < 0 || row < 0 || column >= m_tileWidth || row >= m_tileHeight)
        return 0;
    ChrTile& tile = EditTile(row * m_tileWidth + column);
    tile.palette = static_cast<BYTE>(palette);
    if (m_mode == 7) {
        // Two dots a byte, the left one in the low half: 0x3A becomes dot 10 followed by dot 3.
        for (int i = 0; i < 32; ++i) {
            tile.pixels[2 * i] = raw[i] & 0x0F;
            tile.pixels[2 * i + 1] = raw[i] >> 4;
        }
        return 32;
    }
    if (m_mode == 6 || m_mode == 8) {
        std::memcpy(tile.pixels, raw, 64);
        return 64;
    }
    std::memset(tile.pixels, 0, 64);
    return 0;
}

// The reverse of PutTileRaw, returning the bytes written. The destination needs room for 32 bytes
// in mode 7 and 64 otherwise; palette may be nullptr, and neither is touched for a bad index.
int CChrImage::GetTileRawAt(int index, BYTE* destination, int* palette)
{
    ChrTile* tile = TileAt(index);
    if (!tile)
        return 0;
    if (palette)
        *palette = tile->palette;
    if (m_mode == 7) {
        // Dots are masked to four bits, as a stored index above 15 would spill into its neighbour;
        // dots 10 and 3 pack to 0x3A.
        for (int i = 0; i < 32; ++i)
            destination[i] =
                static_cast<BYTE>((tile->pixels[2 * i] & 0x0F) | ((tile->pixels[2 * i + 1] & 0x0F) << 4));
        return 32;
    }
    std::memcpy(destination, tile->pixels, 64);
    return 64;
}

int CChrImage::GetTileRaw(int column, int row, BYTE* destination, int* palette)
{
    if (column < 0 || row < 0 || column >= m_tileWidth || row >= m_tileHeight)
        return 0;
    return GetTileRawAt(row * m_tileWidth + column, destination, palette);
}

// Gives 0 outside the grid, which a caller cannot tell from a tile that has palette number 0.
int CChrImage::GetTilePalette(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_tileWidth || row >= m_tileHeight)
        return 0;
    return m_tiles[row * m_tileWidth + column].palette;
}

void CChrImage::SetAllTilesPalette(int palette)
{
    for (int i = 0; i < GetTileCount(); ++i) {
        EditTile(i).palette = static_cast<BYTE>(palette);
        // EditTile comes first and the mark second, so the flags are set on the tile as edited.
        MarkTile(m_tiles[i], FlagStale | FlagChanged);
    }
    // Renders the tiles just marked and takes FlagStale off them; FlagChanged stays for whoever
    // collects the changes.
    RefreshDisplay(false, nullptr);
}

// Stores one path, cut to MAX_PATH - 1 bytes, and returns the position after the terminator of the
// given text, so that paths stored back to back can be read in a loop. A bad slot or a null path
// gives nullptr and stores nothing.
const char* CChrImage::SetPathSlot(const char* path, int slot)
{
    if (slot < 0 || slot >= PathSlots || !path)
        return nullptr;
    size_t length = std::strlen(path);
    size_t kept = std::min<size_t>(length, MAX_PATH - 1);
    // A cut must not split a double-byte character.
    size_t safe = 0;
    // Steps over whole characters and remembers the last complete end. With 259 bytes kept, a lead
    // byte at offset 258 would need offset 259 as well, so the path ends after 258 bytes.
    for (size_t i = 0; i < kept;) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(path[i])) ? 2 : 1;
        if (i + step > kept)
            break;
        i += step;
        safe = i;
    }
    std::memcpy(m_paths[slot], path, safe);
    m_paths[slot][safe] = 0;
    // Uses the full length, not the shortened one, or the caller would land in the middle of a
    // path that was cut.
    return path + length + 1;
}

// A bad slot gives an empty string rather than nullptr, so the result can be used as text without
// a test.
const char* CChrImage::GetPathSlot(int slot) const
{
    if (slot < 0 || slot >= PathSlots)
        return "";
    return m_paths[slot];
}

// ---------------------------------------------------------------------------------------
// Pixels

bool CChrImage::GetPixelIndex(int x, int y, int* palette, int* index)
{
    // Both outputs are optional and are zeroed before the range test, so they hold defined values
    // even when the result is false.
    if (palette)
        *palette = 0;
    if (index)
        *index = 0;
    if (x < 0 || y < 0 || x >= m_tileWidth * 8 || y >= m_tileHeight * 8)
        return false;
    // With 32 tiles a row, pixel (19, 10) lies in tile 1 * 32 + 2 = 34, at dot 2 * 8 + 3 = 19 of
    // it.
    const ChrTile& tile = m_tiles[(y / 8) * m_tileWidth + x / 8];
    if (palette)
        *palette = tile.palette;
    if (index)
        *index = tile.pixels[(y % 8) * 8 + x % 8];
    return true;
}

// Changes the dot, marks its tile and, where a pixel copy is in use, paints that one pixel without
// rendering the tile again. Without a colour table it refuses, and the dot stays as it was.
bool CChrImage::SetPixelIndex(int x, int y, int palette, int index, const DWORD* colours, int colourCount)
{
    if (!colours || x < 0 || y < 0 || x >= m_tileWidth * 8 || y >= m_tileHeight * 8)
        return false;
    ChrTile& tile = EditTile((y / 8) * m_tileWidth + x / 8);
    tile.pixels[(y % 8) * 8 + x % 8] = static_cast<BYTE>(index);
    // Must precede the colour lookup, since it may change tile.palette. In mode 7, index 5 drawn
    // with palette 3 in a tile of palette 2 takes entry 53, or entry 37 when the tile keeps its
    // palette.
    MarkDrawnTile(tile, palette);
    // A display derived from the dots shows the new dot as it is.
    if (!m_pixelsOnDemand || m_displayBlank)
        SetPixelColor(x, y, ColourOf(m_mode, tile.palette, index, colours, colourCount));
    return true;
}

// Draws with the colours of the linked palette, and draws nothing when none is found.
bool CChrImage::SetPixelIndexLinked(int x, int y, int palette, int index)
{
    IPaletteColors* linked = GetLinkedPalette();
    if (!linked)
        return false;
    int count = 0;
    const DWORD* colours = linked->GetColorArray(count);
    return SetPixelIndex(x, y, palette, index, colours, count);
}

// Judges dots alone: a tile with a palette number but zero dots still counts as blank.
bool CChrImage::IsBlank()
{
    for (int i = 0; i < GetTileCount(); ++i)
        for (BYTE pixel : m_tiles[i].pixels)
            if (pixel != 0)
                return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Flags and snapshots

int CChrImage::CountFlaggedTiles(BYTE bits)
{
    // The summary saves the scan when the bit is absent. A bit that is present proves nothing,
    // because TakeTile clears a tile's flag without touching the summary.
    if (!(m_flagSummary & bits))
        return 0;
    int count = 0;
    for (int i = 0; i < GetTileCount(); ++i)
        if (m_tiles[i].flags & bits)
            ++count;
    return count;
}

// Start of a walk over flagged tiles; -1 means none. Pass each result to NextFlaggedTile to go on.
int CChrImage::FirstFlaggedTile(BYTE bits)
{
    if (!(m_flagSummary & bits))
        return -1;
    return NextFlaggedTile(bits, -1);
}

// Searches after the given index, taking any negative one as a start from tile 0; a tile matches
// if it has at least one of the bits.
int CChrImage::NextFlaggedTile(BYTE bits, int index)
{
    for (int i = std::max(index + 1, 0); i < GetTileCount(); ++i)
        if (m_tiles[i].flags & bits)
            return i;
    return -1;
}

void CChrImage::ClearTileFlag(BYTE bits, int index)
{
    ChrTile* tile = TileAt(index);
    if (!tile)
        return;
    tile->flags &= static_cast<BYTE>(~bits);
    // Each bit is judged by itself, since other tiles may still carry one of them and not another.
    // The loop ends when the shift pushes the bit out of the byte, leaving 0.
    for (BYTE bit = 1; bit; bit <<= 1)
        if ((bits & bit) && CountFlaggedTiles(bit) == 0)
            m_flagSummary &= static_cast<BYTE>(~bit);
}

void CChrImage::ClearAllTileFlags(BYTE bits)
{
    for (int i = 0; i < GetTileCount(); ++i)
        m_tiles[i].flags &= static_cast<BYTE>(~bits);
    m_flagSummary &= static_cast<BYTE>(~bits);
}

// Writes indices in ascending order and stops at maximum, so a result equal to maximum may mean
// that more tiles are flagged.
int CChrImage::ListFlaggedTiles(BYTE bits, int* out, int maximum)
{
    int count = 0;
    if (!(m_flagSummary & bits))
        return 0;
    for (int i = 0; i < GetTileCount() && count < maximum; ++i)
        if (m_tiles[i].flags & bits)
            out[count++] = i;
    return count;
}

// Returns the number of tiles in the grid, not how many had a flag.
int CChrImage::ClearTileFlags()
{
    for (int i = 0; i < GetTileCount(); ++i)
        m_tiles[i].flags = 0;
    m_flagSummary = 0;
    return GetTileCount();
}

// Moves flagged tiles, whichever flag they have, into the dirty list and clears all their flags.
// FlagStale goes too, so a partial RefreshDisplay has to run before this to find its tiles.
void CChrImage::CollectDirtyTiles()
{
    if (!m_flagSummary)
        return;
    for (int i = 0; i < GetTileCount(); ++i)
        if (m_tiles[i].flags) {
            // The list holds column and row, in the order PopDirtyTile hands them out as x and y.
            m_dirtyTiles.Push(i % m_tileWidth, i / m_tileWidth);
            m_tiles[i].flags = 0;
        }
    m_flagSummary = 0;
}

// Tile coordinates, not pixels; (-1, -1) tells that the list is empty.
POINT CChrImage::PopDirtyTile()
{
    int x, y;
    if (!m_dirtyTiles.Pop(x, y))
        return POINT{-1, -1};
    return POINT{x, y};
}

// Saves flagged tiles as records of a 4-byte index and the raw tile, the form RestoreTiles reads.
// Flags and backup stay unchanged.
std::vector<BYTE> CChrImage::SnapshotTiles(BYTE bits)
{
    std::vector<BYTE> records;
    for (int i = 0; i < GetTileCount(); ++i)
        if (m_tiles[i].flags & bits) {
            PutI32(records, i);
            const BYTE* tile = reinterpret_cast<const BYTE*>(&m_tiles[i]);
            records.insert(records.end(), tile, tile + sizeof(ChrTile));
        }
    // The end marker is padded to a full record, because RestoreTiles does not look at a shorter
    // remainder and would report failure.
    PutI32(records, -1);
    records.insert(records.end(), sizeof(ChrTile), 0);
    return records;
}

// Selects by the flags of the live tiles but stores their earlier contents, which makes it the
// undo counterpart of SnapshotTiles.
std::vector<BYTE> CChrImage::SnapshotBackupTiles(BYTE bits)
{
    std::vector<BYTE> records;
    for (int i = 0; i < GetTileCount(); ++i)
        if (m_tiles[i].flags & bits) {
            PutI32(records, i);
            const BYTE* tile = reinterpret_cast<const BYTE*>(&BackupOf(i));
            records.insert(records.end(), tile, tile + sizeof(ChrTile));
        }
    PutI32(records, -1);
    records.insert(records.end(), sizeof(ChrTile), 0);
    // Ends the period the backup covers, so FlaggedTilesDifferFromBackup or TakeChangeSinceBackup
    // must be called before this if its answer is wanted.
    m_backup.Clear();
    return records;
}

bool CChrImage::FlaggedTilesDifferFromBackup(BYTE bits) const
{
    // A tile not in the backup is as it was.
    bool differ = false;
    m_backup.ForEachSaved([&](int index, const ChrTile& was) {
        const ChrTile& now = m_tiles[static_cast<size_t>(index)];
        // Flags are left out of the comparison, so a tile that was marked but ended with its old
        // dots and palette is no difference. After the first difference the rest are merely passed
        // over.
        if (!differ && (now.flags & bits) &&
            (now.palette != was.palette || std::memcmp(now.pixels, was.pixels, 64) != 0))
            differ = true;
    });
    return differ;
}

// Encodes the flagged tiles as differences between backup and present, then starts a new backup
// period. With nothing flagged the result is empty, but the backup is cleared all the same.
std::vector<BYTE> CChrImage::TakeChangeSinceBackup(BYTE bits)
{
    std::vector<BYTE> change;
    if (m_flagSummary & bits) {
        // The count is made with the same test as the loop below, so it matches the number of
        // tiles added.
        CChrTileDeltaWriter writer(m_mode, CountFlaggedTiles(bits));
        for (int i = 0; i < GetTileCount(); ++i)
            if (m_tiles[i].flags & bits)
                writer.Add(i, BackupOf(i), m_tiles[i]);
        change = writer.Finish();
    }
    m_backup.Clear();
    return change;
}

// Combines each recorded difference with the backup by exclusive or, which makes a change its own
// reverse: a dot of 5 with difference 3 becomes 6, and 6 with 3 becomes 5 again. On false, tiles
// handled before the bad record keep their new contents.
bool CChrImage::ApplyChange(const std::vector<BYTE>& change)
{
    CChrTileDeltaReader reader(change.data(), change.size());
    int index = 0;
    BYTE palette = 0;
    BYTE pixels[64];
    while (reader.Next(index, palette, pixels)) {
        if (index >= GetTileCount())
            return false;
        const ChrTile& was = BackupOf(index);
        // Built as a separate tile, since was is a reference and must stay unchanged until all 64
        // dots are combined.
        ChrTile tile;
        tile.palette = static_cast<BYTE>(was.palette ^ palette);
        for (int i = 0; i < 64; ++i)
            tile.pixels[i] = static_cast<BYTE>(was.pixels[i] ^ pixels[i]);
        tile.flags = m_editMark;
        m_tiles[static_cast<size_t>(index)] = tile;
        // Brings the backup up to the new state, so the next change is applied to this result and
        // is not itself seen as an edit.
        m_backup.Update(index, tile);
        m_flagSummary = m_editMark;
    }
    return !reader.Failed();
}

// Reads the records of either snapshot method. True requires reaching the end marker; a bad index
// or data that runs out gives false, with the tiles restored so far left in place.
bool CChrImage::RestoreTiles(const std::vector<BYTE>& records)
{
    for (size_t at = 0; at + SnapshotRecordSize <= records.size(); at += SnapshotRecordSize) {
        int index = GetI32(records.data() + at);
        if (index == -1)
            return true;
        if (index < 0 || index >= GetTileCount())
            return false;
        std::memcpy(&m_tiles[index], records.data() + at + 4, sizeof(ChrTile));
        // The flags saved in the record describe the time of the snapshot, so they are replaced by
        // the mark for a fresh edit.
        m_tiles[index].flags = m_editMark;
        m_backup.Update(index, m_tiles[index]);
        m_flagSummary = m_editMark;
    }
    return false;
}

// Fetches a tile for a consumer and takes off the given flags in one step. The summary keeps its
// bits, sparing a scan of the grid for each tile taken.
int CChrImage::TakeTile(int index, BYTE* destination, int* palette, BYTE bits)
{
    ChrTile* tile = TileAt(index);
    if (!tile)
        return 0;
    tile->flags &= static_cast<BYTE>(~bits);
    return GetTileRawAt(index, destination, palette);
}

// ---------------------------------------------------------------------------------------
// Display

IPaletteColors* CChrImage::GetLinkedPalette()
{
    IPaletteLinkService* service = GetPaletteLinkService();
    if (!service)
        return nullptr;
    // The path in slot 0 ties the image to a particular palette document; with an empty path it
    // follows the current one. Callers must be ready for nullptr.
    if (m_paths[0][0])
        return service->FindPaletteDocument(m_paths[0]);
    return service->GetCurrentPaletteDocument();
}

// Paints one tile into the pixel copy, with the linked palette when none is given. Flags and the
// cached bitmap are left to the calling refresh method, so that many tiles cost one invalidation.
void CChrImage::RenderTile(int column, int row, IPaletteColors* palette)
{
    if (column < 0 || row < 0 || column >= m_tileWidth || row >= m_tileHeight)
        return;
    if (m_pixelsOnDemand) {
        // A display derived from the dots shows the tile as rendering would draw it.
        if (!m_displayBlank && palette == nullptr)
            return;
        // Another palette's colours cannot be derived later from the dots, and a blank display has
        // no derived colours yet, so real pixels are needed from here on.
        NeedPixels();
    }
    // Comes after the test above, where nullptr still has to mean that the linked palette is
    // wanted.
    if (!palette)
        palette = GetLinkedPalette();
    const ChrTile& tile = m_tiles[row * m_tileWidth + column];
    int count = 0;
    const DWORD* colours = palette ? palette->GetColorArray(count) : nullptr;
    for (int i = 0; i < 64; ++i) {
        int x = column * 8 + i % 8, y = row * 8 + i / 8;
        // The same colour rules stand in CChrDisplayColours::ValueOf; a change in one place needs
        // the other, or the picture would differ with and without a pixel copy.
        if (!colours || tile.palette == 255) {
            SetPixel(x, y, 1);
            continue;
        }
        DWORD colour;
        // A table of 256 colours holds just one palette for mode 8, so palette 0 reads it directly
        // and other numbers show black. Mode 6 takes the last branch, where palette 1 and index
        // 200 give entry 216.
        if (m_mode == 8 && count == 256)
            colour = tile.palette == 0 ? ColourOf(6, 0, tile.pixels[i], colours, count) : 0;
        else if (m_mode == 8)
            colour = ColourOf(8, tile.palette, tile.pixels[i], colours, count);
        else
            colour = ColourOf(7, tile.palette, tile.pixels[i], colours, count);
        SetPixelColor(x, y, colour);
    }
}

// Brings the display up to date, either whole or for the tiles marked FlagStale, and takes that
// flag off what it handled. A null palette means the linked one.
void CChrImage::RefreshDisplay(bool all, IPaletteColors* palette)
{
    if (all && palette == nullptr && m_displayFromDots && GetTileCount() > 0) {
        // The whole display as the dots show it with the linked palette: no copy is kept.
        if (!m_pixelsOnDemand || m_displayBlank)
            DropDisplayCopy();
        for (int i = 0; i < GetTileCount(); ++i)
            m_tiles[i].flags &= static_cast<BYTE>(~FlagStale);
        m_flagSummary &= static_cast<BYTE>(~FlagStale);
        // The cached bitmap still shows the former colours, even though no pixels were written
        // here.
        DeleteCachedBitmap();
        return;
    }
    // Rendering with another palette, or a part of a black display, needs the copy.
    const bool renders = GetTileCount() > 0 && (all || (m_flagSummary & FlagStale));
    if (m_pixelsOnDemand && renders && (palette != nullptr || m_displayBlank))
        NeedPixels();
    bool rendered = false;
    if (all) {
        for (int i = 0; i < GetTileCount(); ++i) {
            RenderTile(i % m_tileWidth, i / m_tileWidth, palette);
            m_tiles[i].flags &= static_cast<BYTE>(~FlagStale);
        }
        m_flagSummary &= static_cast<BYTE>(~FlagStale);
        rendered = GetTileCount() > 0;
    } else if (m_flagSummary & FlagStale) {
        for (int i = 0; i < GetTileCount(); ++i)
            if (m_tiles[i].flags & FlagStale) {
                RenderTile(i % m_tileWidth, i / m_tileWidth, palette);
                m_tiles[i].flags &= static_cast<BYTE>(~FlagStale);
                rendered = true;
            }
        m_flagSummary &= static_cast<BYTE>(~FlagStale);
    }
    // Dropped only after something was drawn, so a call with nothing to do keeps the cached
    // bitmap.
    if (rendered)
        DeleteCachedBitmap();
}

// Renders stale tiles within a rectangle of tiles, last column and row included, and leaves those
// outside stale for later. The bounds are clipped to the grid, so a rectangle wholly outside draws
// nothing.
void CChrImage::RefreshDisplayRect(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    if (!(m_flagSummary & FlagStale) || GetTileCount() == 0)
        return;
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, m_tileWidth - 1);
    lastRow = std::min(lastRow, m_tileHeight - 1);
    bool rendered = false;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            ChrTile& tile = m_tiles[row * m_tileWidth + column];
            if (tile.flags & FlagStale) {
                RenderTile(column, row, nullptr);
                tile.flags &= static_cast<BYTE>(~FlagStale);
                rendered = true;
            }
        }
    // The summary bit may go only when no stale tile is left in the whole grid: with eight stale
    // and three of them inside, it must stay for the other five.
    if (CountFlaggedTiles(FlagStale) == 0)
        m_flagSummary &= static_cast<BYTE>(~FlagStale);
    if (rendered)
        DeleteCachedBitmap();
}

// Paints clipboard cell data, two bytes a pixel from the top row down, with this image's mode and
// linked palette. The target sets the dimensions, and nothing is drawn if the data is too short
// for it.
bool CChrImage::RenderCellData(CDibImage& target, const BYTE* cellData, size_t length)
{
    size_t pixels = static_cast<size_t>(target.GetWidth()) * target.GetHeight();
    if (!cellData || length < pixels * 2 ||
        (target.GetBitsPerPixel() != 24 && target.GetBitsPerPixel() != 32))
        return false;
    IPaletteColors* palette = GetLinkedPalette();
    int count = 0;
    const DWORD* colours = palette ? palette->GetColorArray(count) : nullptr;
    for (size_t p = 0; p < pixels; ++p) {
        int index = cellData[2 * p], pal = cellData[2 * p + 1];
        // Transparent: the target keeps the pixel it had.
        if (pal == 255)
            continue;
        // In a target 16 pixels wide, cell 35 falls on x = 3, y = 2.
        int x = static_cast<int>(p % target.GetWidth()), y = static_cast<int>(p / target.GetWidth());
        target.SetPixelColor(x, y, ColourOf(m_mode, pal, index, colours, count));
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The display without a copy

void CChrImage::SetDisplayFromDots(bool on)
{
    // Switching on takes effect at the next Create or whole refresh with the linked palette;
    // switching off has the pixel copy made at once.
    m_displayFromDots = on;
    if (!on)
        NeedPixels();
}

// Goes back to headers alone. The display then follows from the dots and counts as no longer
// blank, but only if the headers could be made.
void CChrImage::DropDisplayCopy()
{
    if (m_tileWidth > 0 && m_tileHeight > 0 && CreateHeadersOnly(m_tileWidth * 8, m_tileHeight * 8, 24))
        m_displayBlank = false;
}

// Fills newly provided pixel memory with what the derived display was showing, so going from dots
// to a copy does not change the picture. A blank display is left as the base class provides it.
void CChrImage::ProvidePixels()
{
    const bool render = !m_displayBlank;
    CDibImage::ProvidePixels();
    if (!render || !m_bits)
        return;
    CChrDisplayColours colours(m_mode, GetLinkedPalette());
    for (int row = 0; row < m_tileHeight; ++row)
        for (int column = 0; column < m_tileWidth; ++column) {
            const ChrTile& tile = m_tiles[static_cast<size_t>(row) * m_tileWidth + column];
            const DWORD* values = colours.For(tile.palette);
            for (int r = 0; r < 8; ++r) {
                BYTE* p = m_bits + static_cast<size_t>(m_height - 1 - (row * 8 + r)) * m_stride + column * 24;
                for (int c = 0; c < 8; ++c, p += 3) {
                    const DWORD value = values[tile.pixels[r * 8 + c]];
                    // The value is 0x00RRGGBB, so writing the low byte first gives the blue,
                    // green, red order of a 24-bit DIB.
                    p[0] = static_cast<BYTE>(value);
                    p[1] = static_cast<BYTE>(value >> 8);
                    p[2] = static_cast<BYTE>(value >> 16);
                }
            }
        }
}

// Reads a rectangle as 0x00RRGGBB values, from the pixel copy or straight from the dots; x1 and y1
// are exclusive and pitch counts DWORDs. The first value written belongs to the clipped corner, so
// a caller with a negative x0 or y0 must move out along itself. What lies outside the image is not
// written.
void CChrImage::ReadDisplay(int x0, int y0, int x1, int y1, DWORD* out, size_t pitch)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width);
    y1 = std::min(y1, m_height);
    if (x0 >= x1 || y0 >= y1 || !IsValid())
        return;
    const size_t width = static_cast<size_t>(x1 - x0);
    if (!m_pixelsOnDemand) {
        for (int y = y0; y < y1; ++y) {
            DWORD* o = out + static_cast<size_t>(y - y0) * pitch;
            // The usual depth is read directly from memory; others go through the slower per-pixel
            // call.
            if (m_bits && GetBitsPerPixel() == 24) {
                const BYTE* p = m_bits + static_cast<size_t>(m_height - 1 - y) * m_stride + x0 * 3;
                for (size_t i = 0; i < width; ++i, p += 3)
                    o[i] = p[0] | (p[1] << 8) | (p[2] << 16);
            } else {
                for (int x = x0; x < x1; ++x) {
                    const RGBQUAD q = GetPixelColor(x, y);
                    *o++ = q.rgbBlue | (q.rgbGreen << 8) | (q.rgbRed << 16);
                }
            }
        }
        return;
    }
    if (m_displayBlank) {
        for (int y = y0; y < y1; ++y)
            std::fill_n(out + static_cast<size_t>(y - y0) * pitch, width, 0);
        return;
    }
    CChrDisplayColours colours(m_mode, GetLinkedPalette());
    for (int y = y0; y < y1; ++y) {
        DWORD* o = out + static_cast<size_t>(y - y0) * pitch;
        const ChrTile* rowTiles = m_tiles.data() + static_cast<size_t>(y / 8) * m_tileWidth;
        const int r = (y % 8) * 8;
        for (int x = x0; x < x1;) {
            const ChrTile& tile = rowTiles[x / 8];
            const DWORD* values = colours.For(tile.palette);
            // Works in runs within one tile, so the value table is fetched once a run: x from 5 up
            // to 20 splits into 5 to 7, 8 to 15 and 16 to 19.
            const int end = std::min(x1, (x / 8 + 1) * 8);
            for (; x < end; ++x)
                *o++ = values[tile.pixels[r + x % 8]];
        }
    }
}

// Answers as if a pixel copy existed, without making one: -1 outside the image and 0 while the
// display is blank.
long long CChrImage::GetPixel(int x, int y) const
{
    if (!m_pixelsOnDemand)
        return CDibImage::GetPixel(x, y);
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return -1;
    if (m_displayBlank)
        return 0;
    const ChrTile& tile = m_tiles[static_cast<size_t>(y / 8) * m_tileWidth + x / 8];
    // The lookup is not a const method, though it changes nothing in the image; hence the cast.
    IPaletteColors* palette = const_cast<CChrImage*>(this)->GetLinkedPalette();
    int count = 0;
    const DWORD* colours = palette ? palette->GetColorArray(count) : nullptr;
    // Computes the single value directly, as a CChrDisplayColours object would first build a table
    // of 256 for one dot.
    return CChrDisplayColours::ValueOf(m_mode, colours, count, tile.palette,
                                       tile.pixels[(y % 8) * 8 + x % 8]);
}

int CChrImage::Draw(HDC dc, RECT destination, RECT source, DWORD rop)
{
    if (!m_pixelsOnDemand)
        return CDibImage::Draw(dc, destination, source, rop);
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    if (!IsValid() || !dc || sw <= 0 || sh <= 0)
        return 0;
    // The source rectangle's colours as a 32-bit picture of its own; beyond the image black.
    std::vector<DWORD> pixels(static_cast<size_t>(sw) * sh, 0);
    // The clipped corner goes to ReadDisplay and the buffer is offset to match: with source.left
    // at -3, reading starts at x = 0 and is written from column 3, leaving three black columns.
    const int x0 = std::max<int>(source.left, 0), y0 = std::max<int>(source.top, 0);
    ReadDisplay(x0, y0, source.right, source.bottom,
                pixels.data() + static_cast<size_t>(y0 - source.top) * sw + (x0 - source.left), sw);
    // Top-down, because ReadDisplay delivers the top row first.
    BITMAPINFO info = TopDownDib32Info(sw, sh);
    return StretchDIBits(dc, destination.left, destination.top, destination.right - destination.left,
                         destination.bottom - destination.top, 0, 0, sw, sh, pixels.data(), &info,
                         DIB_RGB_COLORS, rop);
}

// Lays the target over this image with its corner at (sourceX, sourceY) and fills the part they
// share. Target pixels beyond the image keep their values, and no overlap still counts as success.
bool CChrImage::CopyTo(CDibImage& target, int sourceX, int sourceY)
{
    if (!m_pixelsOnDemand)
        return CDibImage::CopyTo(target, sourceX, sourceY);
    const int x0 = std::max(sourceX, 0), x1 = std::min(sourceX + target.GetWidth(), m_width);
    const int y0 = std::max(sourceY, 0), y1 = std::min(sourceY + target.GetHeight(), m_height);
    if (x0 >= x1)
        return true;
    std::vector<DWORD> row(static_cast<size_t>(x1 - x0));
    for (int y = y0; y < y1; ++y) {
        ReadDisplay(x0, y, x1, y + 1, row.data(), row.size());
        // Written as a raw pixel value: ReadDisplay has red in the high byte, whereas the palette
        // colours passed to SetPixelColor have it in the low one.
        for (int x = x0; x < x1; ++x)
            target.SetPixel(x - sourceX, y - sourceY, row[static_cast<size_t>(x - x0)]);
    }
    return true;
}

bool CChrImage::WriteBmp(const char* path)
{
    // The copy is made for the write only.
    const bool derived = m_pixelsOnDemand && !m_displayBlank;
    const bool written = CDibImage::WriteBmp(path);
    // Goes back to the derived display whether or not the write succeeded; a blank display or a
    // copy that existed before is left alone.
    if (derived)
        DropDisplayCopy();
    return written;
}

// Draws another character image over this one in the source's linked palette and mode. It returns
// true even when nothing can be drawn, as with another kind of source, an unsuitable depth or no
// palette.
bool CChrImage::PutMasked(const CDibImage& source, int x, int y, DWORD mask)
{
    auto* characters = dynamic_cast<const CChrImage*>(&source);
    int bpp = GetBitsPerPixel();
    if (!characters || (bpp != 24 && bpp != 32))
        return true;
    auto* from = const_cast<CChrImage*>(characters);
    IPaletteColors* palette = from->GetLinkedPalette();
    if (!palette)
        return true;
    for (int i = 0; i < from->GetTileHeight() * 8; ++i)
        for (int j = 0; j < from->GetTileWidth() * 8; ++j) {
            int pal = 0, index = 0;
            from->GetPixelIndex(j, i, &pal, &index);
            int tx = x + j, ty = y + i;
            // A dot is skipped when its index has no bit in common with the mask: a mask of 0x0F
            // leaves out index 0, but also 16 and 32. Dots falling outside the target are skipped
            // too, so x and y may be negative.
            if ((static_cast<DWORD>(index) & mask) == 0 || tx < 0 || ty < 0 || tx >= GetWidth() ||
                ty >= GetHeight())
                continue;
            DWORD colour = palette->GetColorFor(index, pal, from->GetMode());
            // A 32-bit target gets its top byte filled, which marks the pixel as opaque.
            SetPixelColor(tx, ty, bpp == 32 ? (colour | 0xFF000000u) : colour);
        }
    return true;
}

// ---------------------------------------------------------------------------------------
// Decoding helpers of the readers

bool CChrImage::BuildFromRaw(int width, int height, int mode, const BYTE* tiles, const BYTE* attributes,
                             BYTE attributeMask)
{
    // Create leaves flags clear and the display blank, so the caller has to refresh the whole
    // display before the picture shows.
    if (!Create(width, height, 0, mode))
        return false;
    // Straight into the tiles: a file read is no edit, and the backup stays equal to them.
    const size_t count = static_cast<size_t>(width) * height;
    ChrTile* tile = m_tiles.data();
    // Tiles take 32 bytes each in mode 7 and 64 in modes 6 and 8, the others having been refused
    // by Create. The caller must supply that much for the whole grid, and one attribute byte a
    // tile.
    if (mode == 7) {
        for (size_t i = 0; i < count; ++i, ++tile) {
            const BYTE* raw = tiles + i * 32;
            // The mask keeps the palette bits of the attribute: 0x23 with a mask of 0x0F gives
            // palette 3.
            tile->palette = static_cast<BYTE>(attributes[i] & attributeMask);
            for (int k = 0; k < 32; ++k) {
                tile->pixels[2 * k] = raw[k] & 0x0F;
                tile->pixels[2 * k + 1] = raw[k] >> 4;
            }
        }
    } else {
        for (size_t i = 0; i < count; ++i, ++tile) {
            tile->palette = static_cast<BYTE>(attributes[i] & attributeMask);
            std::memcpy(tile->pixels, tiles + i * 64, 64);
        }
    }
    return true;
}
