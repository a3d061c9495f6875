// CChrImage: the character bitmap of one character document: a grid of 8 x 8 tiles in
// colour mode 6, 7 or 8, each tile a palette number, 64 colour indices and a flag byte; a
// backup of the tiles as they were at the last recorded undo step (kept for the tiles
// changed since only, CChrTileBackup); per-tile flags that say what changed and must be
// redrawn; 16 linked file paths (slot 0 is the linked palette file) and a comment. As a
// CDibImage it is at the same time the 24-bit display copy of the tiles, rendered with
// the colours of the linked palette document; a bitmap told to show its display from its
// dots (SetDisplayFromDots) keeps no such copy and derives it whenever it is read.
// Files: ChrImageFiles.cpp.
#pragma once

#include "ChrTile.h"
#include "ChrTileBackup.h"
#include "DibImage.h"
#include "ImportPalettes.h"
#include "PaletteLinkService.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CFile;

class CByteReader;
class IImportProgress;
class IPaletteEditor;

// One entry of the renumber list of character optimisation: where a tile came from, where
// it went and how it is flipped there (0 none, 1 horizontal, 2 vertical, 3 both). The list
// closes with (-1, -1, 0).
struct RenumberEntry {
    int oldIndex;
    int newIndex;
    int flip;
};

// What a BMP import is asked to do.
struct ChrImportOptions {
    int palettes = 1;             // blocks choose among palettes 0 .. palettes - 1 (0, 1: one)
    bool makeNewPalette = false;  // reduce the picture's colours into a new palette document
    bool errorDiffusion = false;
    bool pattern = false;      // ordered 2 x 2 pattern dithering
    bool reserveZero = false;  // index 0 stays transparent: never chosen, black in new palettes
    bool twoPass = false;      // rederive the palettes from the blocks that chose them
    CString name;              // name of a new palette document
};

class CChrImage : public CDibImage
{
public:
    enum : BYTE {
        FlagStale = 0x40,    // the display copy of the tile is out of date
        FlagChanged = 0x20,  // the tile changed as a whole
    };
    enum { PathSlots = 16 };
    // Bytes of one snapshot record: tile index (i32) and the tile record.
    static constexpr size_t SnapshotRecordSize = 4 + sizeof(ChrTile);

    CChrImage();
    ~CChrImage() override;

    // Gives the image width x height tiles of the palette number in a mode (6, 7, 8), all
    // pixels 0, and a black display. False (object unchanged) for a zero size, a side beyond
    // kLargestChrSide (ChrImageSize.h), a bad mode or when memory runs out.
    virtual bool Create(int width, int height, int palette, int mode);
    // Creates this image in the other's mode at a new size; the backup takes the other's
    // tiles at the same places (blank beyond them); the path slots are copied.
    virtual bool CreateFrom(const CChrImage& other, int width, int height);

    // Files (ChrImageFiles.cpp). The readers return the mode read (6, 7, 8) or 0; the
    // writers 1 or 0. LoadOrSave picks the format by extension (.zcg, .vcg, .kcg).
    virtual int LoadOrSave(bool save, const char* path);
    virtual int Load(const char* path) { return LoadOrSave(false, path); }
    virtual int Save(const char* path) { return LoadOrSave(true, path); }
    virtual int ReadVcg(const char* path);
    // The writers save whole or not at all (SaveFileWhole), reporting a failure with the
    // path; 0 after such a report.
    virtual int WriteVcg(const char* path);
    virtual int ReadZcg(const char* path);
    virtual int WriteZcg(const char* path);
    // Writes the file of path's kind (.zcg, .vcg) into the open file, the link made relative
    // to path's folder; false (nothing written) for a kind that cannot be written; throws a
    // CException* when writing fails.
    virtual bool StoreFile(CFile& file, const char* path);
    virtual int ReadKcg(const char* path);
    // Writes value as a varint (7 bits a byte, low group first) into buffer (at least 5
    // bytes); returns the byte count.
    virtual int WriteVarint(DWORD value, BYTE* buffer);
    // Reads a varint; false when the bytes end first or it runs past 5 bytes.
    virtual bool ReadVarint(CByteReader& reader, DWORD& value);

    // Stores the palette number and the pixels from the raw form of the mode; returns the
    // bytes consumed (32 in mode 7, 64 otherwise; 0 in mode 0 or outside the grid).
    virtual int PutTileRaw(int column, int row, const BYTE* raw, int palette);
    // Writes the raw form of a tile; returns the bytes written (0 outside).
    virtual int GetTileRawAt(int index, BYTE* destination, int* palette);
    virtual int GetTileRaw(int column, int row, BYTE* destination, int* palette);

    // A copy of a tile record; all zero outside the grid.
    ChrTile GetTile(int index) const;
    // Stores a tile record; with mark ORs 0x60 into its flags and the summary. False outside.
    bool SetTile(int index, const ChrTile& tile, bool mark);
    // The palette number of a tile, 0 outside.
    virtual int GetTilePalette(int column, int row);
    // Gives every tile palette p, marks every tile changed and refreshes the display.
    virtual void SetAllTilesPalette(int palette);
    // Copies a NUL-terminated path into a slot (cut to 259 bytes); returns the position
    // just behind its NUL in path (nullptr for a bad slot).
    const char* SetPathSlot(const char* path, int slot);
    // The path in a slot ("" for a bad slot).
    const char* GetPathSlot(int slot) const;

    // The palette number of the tile and the colour index at (x, y); false (both 0) outside.
    virtual bool GetPixelIndex(int x, int y, int* palette, int* index);
    // Stores an index with a palette number and updates flags and the display pixel from the
    // colours; false without colours or outside.
    virtual bool SetPixelIndex(int x, int y, int palette, int index, const DWORD* colours, int colourCount);
    // SetPixelIndex with the colours of the linked palette document.
    virtual bool SetPixelIndexLinked(int x, int y, int palette, int index);
    // True when every colour index is 0.
    virtual bool IsBlank();

    // Flags (see the enum) and snapshots for undo and refresh.
    virtual int CountFlaggedTiles(BYTE bits);
    virtual int FirstFlaggedTile(BYTE bits);
    virtual int NextFlaggedTile(BYTE bits, int index);
    virtual void ClearTileFlag(BYTE bits, int index);
    virtual void ClearAllTileFlags(BYTE bits);
    virtual int ListFlaggedTiles(BYTE bits, int* out, int maximum);
    // Every flag byte and the summary become 0; returns the tile count.
    virtual int ClearTileFlags();
    virtual void CollectDirtyTiles();
    // The next (column, row) of the dirty-tile list, or (-1, -1).
    virtual POINT PopDirtyTile();
    // Records (tile index, tile) of every flagged tile, closed by a record of index -1.
    virtual std::vector<BYTE> SnapshotTiles(BYTE bits);
    // The same from the backup; then the backup takes the whole current array.
    virtual std::vector<BYTE> SnapshotBackupTiles(BYTE bits);
    // True when a tile flagged with bits holds other dots or another palette than its
    // backup (or the backup does not cover the grid): rewriting a tile as it was is no change.
    bool FlaggedTilesDifferFromBackup(BYTE bits) const;
    // Writes each record's tile into both arrays and marks it; false for records that
    // name a tile outside the grid or end before their closing record.
    virtual bool RestoreTiles(const std::vector<BYTE>& records);
    // The change (ChrTileDelta.h) from the backup to the current content of every tile
    // flagged with bits; then the backup takes the current tiles, as after
    // SnapshotBackupTiles. The change of one undo step.
    std::vector<BYTE> TakeChangeSinceBackup(BYTE bits);
    // Gives each tile of a change the backup's content exclusive-ored with the change (the
    // other side of the step), in both arrays, and marks it as RestoreTiles does. False for
    // a damaged change or one that names a tile outside the grid (tiles before it are
    // written).
    bool ApplyChange(const std::vector<BYTE>& change);
    // Clears the bits of a tile, then writes its raw form; returns the bytes written.
    virtual int TakeTile(int index, BYTE* destination, int* palette, BYTE bits);

    // Display.
    virtual IPaletteColors* GetLinkedPalette();
    // Draws a tile into the display with the given (else the linked) palette's colours.
    virtual void RenderTile(int column, int row, IPaletteColors* palette);
    virtual void RefreshDisplay(bool all, IPaletteColors* palette);
    virtual void RefreshDisplayRect(int firstColumn, int firstRow, int lastColumn, int lastRow);
    // Draws 2-byte cell data (index, palette; palette 255 transparent) of the target's size
    // with the linked palette's colours; false when the data is shorter than the target.
    virtual bool RenderCellData(CDibImage& target, const BYTE* cellData, size_t length);
    // Copies the pixels of a character bitmap source whose index ANDed with the mask is not
    // 0, coloured by the source's linked palette, into this 24/32-bit picture.
    bool PutMasked(const CDibImage& source, int x, int y, DWORD mask) override;
    // Writes the display copy (24 bpp); made for the write when the image shows its dots.
    bool WriteBmp(const char* path) override;

    // While on, the image keeps no 24-bit display copy of its own: read through the
    // CDibImage operations, the display is derived from the dots with the linked palette's
    // colours, as rendering would draw them, so that it never goes stale; a reader that needs
    // the whole buffer at once has it made, and it is dropped again at the next full
    // refresh with the linked palette. Takes effect at the next Create or such a refresh;
    // turned off, the copy is made at once.
    void SetDisplayFromDots(bool on);
    // True while the 24-bit display copy exists.
    bool HoldsDisplayCopy() const { return !m_pixelsOnDemand; }
    // Writes the display colours of the dots x0 .. x1 - 1 of rows y0 .. y1 - 1 (clamped to
    // the image) into out, a row of pitch values after the other, each 0x00RRGGBB as a
    // 32-bit DIB holds it; from the copy, or derived from the dots without one.
    void ReadDisplay(int x0, int y0, int x1, int y1, DWORD* out, size_t pitch);
    // The display pixel (blue, green, red as a 24-bit value), derived without a copy.
    long long GetPixel(int x, int y) const override;
    // Draws from the copy, or from colours derived from the dots of the source rectangle.
    int Draw(HDC dc, RECT destination, RECT source, DWORD rop) override;
    // Copies the display into the target from the point; without a copy, derived row by row.
    bool CopyTo(CDibImage& target, int sourceX, int sourceY) override;

    // -------------------------------------------------------------------------------
    // Region and tile edits (ChrImageEdit.cpp). Coordinates are pixels; rectangles
    // returned are inclusive and clamped to the image.

    // One point with the pen: the soft pen blends through the installed brush table,
    // otherwise only (x, y) is set. Returns the dirty rectangle.
    virtual RECT Plot(int x, int y, int palette, int index);
    // Plot with the keep-palette flag set to keepPalette, then re-renders the changed tiles.
    virtual RECT PlotAndRefresh(int x, int y, int palette, int index, bool keepPalette);
    // Pen line, end points first; returns the dirty rectangle.
    virtual RECT DrawLine(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette);
    // Pen outline of the normalised rectangle; returns the dirty rectangle.
    virtual RECT DrawRect(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette);
    // Pen outline plus the interior set as single pixels; returns the dirty rectangle.
    virtual RECT FillRect(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette);
    // Ellipse in the bounding corners with the pen; returns the dirty rectangle.
    virtual RECT DrawEllipse(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette);
    // The same with every pixel between the two halves set; returns the dirty rectangle.
    virtual RECT FillEllipse(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette);
    // Fills the 4-connected region of equal display colour and index; returns the dirty
    // rectangle (the start point alone when nothing changes).
    virtual RECT FloodFill(int x, int y, int palette, int index, bool keepPalette);
    // Flips one tile's pixels; with mark ORs 0x60 into its flags. False outside the grid.
    virtual bool FlipTile(int index, bool vertical, bool horizontal, bool mark);
    // Mirrors (palette, index) pairs: 1 left-right, 2 top-bottom, 3 both; nothing without a
    // linked palette. Returns the rectangle clamped.
    virtual RECT FlipRegion(int x1, int y1, int x2, int y2, int kind) override;
    // Gives every tile touched by the rectangle the palette number; returns it normalised.
    virtual RECT SetTilePaletteInRect(int x1, int y1, int x2, int y2, int palette);
    // Sets the indices of the rectangle to 0 (palette numbers stay); returns it clamped.
    virtual RECT ClearRect(int x1, int y1, int x2, int y2);
    // ClearRect over the whole image.
    virtual RECT ClearAll();
    // Writes the 2-byte cell data (index, palette) of the width x height block at the point;
    // pixels outside the image leave the buffer as it is.
    virtual void GetCellData(BYTE* buffer, int width, int height, POINT point);
    // Copies the display block of the image's size into image and writes its cell data;
    // with mark ORs 0x20 into every touched tile.
    virtual void GetCellDataFor(CDibImage& image, BYTE* buffer, POINT point, bool mark);
    // Writes the cell data of a block of the image's size into the tiles at the point and
    // renders the pasted tiles. Returns the dirty rectangle.
    virtual RECT PasteCellData(const CDibImage& image, const BYTE* buffer, POINT point);
    // Scaled sampling of cell data into the inclusive rectangle; transparent samples and
    // those the colour filter (nullptr: none; element 0 its length) rejects are skipped.
    virtual RECT StretchCellData(const BYTE* buffer, int width, int height, RECT rect,
                                 const std::vector<int>* filter);
    // Scaled sampling of another character image into the inclusive rectangle.
    virtual RECT StretchFromImage(CChrImage& source, RECT rect, const std::vector<int>* filter);
    // Copies the source's pixels to (x + j, y + i); index 0 skipped, or written as (0, 0)
    // with the tile's palette kept when writeZero. Returns the dirty rectangle.
    virtual RECT PutImage(CChrImage& source, int x, int y, bool writeZero);
    // Copies display and tile records of the target's size from the point into target.
    virtual bool CopyTilesTo(CChrImage& target, POINT point);
    // CopyTilesTo, then clears every tile moved here (pixels and palette 0, edit mark).
    virtual bool CutTilesTo(CChrImage& target, POINT point);
    // Copies the tiles covered by rect (pixels, right and bottom exclusive) to the target's
    // tile at the point, then the display pixels; re-renders the target.
    virtual bool CopyTilesRectTo(RECT rect, CChrImage& target, POINT point);
    // Copies the source's tile records to rect's top-left tile, then stretches its display
    // into rect (right and bottom exclusive).
    virtual bool PasteTilesFrom(CChrImage& source, RECT rect);
    // Remaps colour indices through table (entry 1 + k is the new value of k; entries past
    // its end leave the pixel); upper bounds exclusive. Returns the changed pixel count.
    virtual int RemapPixelIndices(int x1, int y1, int x2, int y2, const std::vector<int>& table, int palette);
    // Remaps the palette numbers of the tiles in the rectangle (upper bounds exclusive).
    virtual void RemapTilePalettes(int x1, int y1, int x2, int y2, const std::vector<int>& table);
    // Remaps the indices of 2-byte cell data of the image's size (only colour numbers below
    // table[0]) and redraws image's pixels with the linked colours.
    virtual void RemapCellDataIndices(CDibImage& image, BYTE* cellData, const std::vector<int>& table);
    // Rotates (degrees) and scales into target, optionally at twice the size.
    virtual void RotateScaleTo(CChrImage& target, double angle, double scaleX, double scaleY,
                               bool doubleSize);
    // Rotates the cell data of the inclusive block in place and draws it into target.
    virtual void RotateCellData(CDibImage& target, BYTE* cellData, int x1, int y1, int x2, int y2,
                                double angle);
    // Index of the first tile (in tileRect, right and bottom exclusive; nullptr: the grid)
    // with the same 64 pixels; with flips also + 0x30000 turned, + 0x10000 mirrored left to
    // right, + 0x20000 top to bottom. -1 when none.
    virtual int FindTile(const ChrTile& tile, bool allowFlips, const RECT* tileRect);
    // Stores the tile in the first tile whose flags are 0; its index, or -1 when none is free.
    virtual int AddTile(const ChrTile& tile);
    // Builds the deduplicated copy of character optimisation and its renumber list; false
    // when there are no tiles or tileRect is empty. selection: a byte per tile (bit 0 set:
    // selected) or nullptr for all.
    virtual bool BuildOptimizedCopy(std::unique_ptr<CChrImage>& out, std::vector<RenumberEntry>& renumber,
                                    bool allowFlips, const BYTE* selection, const RECT* tileRect,
                                    bool keepPlaces, bool deduplicate);

    // -------------------------------------------------------------------------------
    // BMP import (BmpImport.cpp). Colours are 0x00BBGGRR.

    // Imports a packed DIB (info header, palette, rows) in a mode (6, 7, 8); returns the mode,
    // or 0 when nothing was imported (no palette, cancelled, bad DIB or mode).
    virtual int ImportDib(const BYTE* dib, size_t length, int mode, const ChrImportOptions& options);
    // The same into the existing image, redrawing the view's characters block by block.
    virtual int ImportDibInView(void* view, const BYTE* dib, size_t length, int mode,
                                const ChrImportOptions& options);
    // Takes an indexed DIB's indices unchanged (4 bpp: mode 7, 8 bpp: mode 6) with a new
    // palette document from its palette; returns the mode or -1.
    virtual int ImportDibDirect(const BYTE* dib, size_t length, const char* name);
    // Builds a mode 6 image whose indices number the colour tuples of equally sized DIBs and
    // one palette document per DIB; -1 when sizes differ or a DIB is damaged. Throws the
    // invalid-argument exception for an empty list.
    virtual int ImportDibSeries(const std::vector<std::vector<BYTE>>& dibs, const char* name);
    // The steps of the import; true on success, false when cancelled or failed.
    virtual bool ImportBmp(CDibImage& picture, const ChrImportOptions& options);
    virtual bool PreparePalette(CDibImage& picture, const ChrImportOptions& options);
    virtual bool ReduceByRegions(CDibImage& picture, const ChrImportOptions& options);
    virtual bool MapPixels(CDibImage& picture, const ChrImportOptions& options);
    virtual void MapBlock(CDibImage& picture, int blockX, int blockY, int palette,
                          const ChrImportOptions& options);
    virtual bool RederivePalettes(CDibImage& picture, const ChrImportOptions& options);
    virtual bool PaletteFromDib(CDibImage& picture, bool reserveZero, const char* name);
    // Nearest entry to colour in palette p of the import colours; index gets the entry,
    // the result is p x colours per palette + index.
    virtual int FindNearestColor(DWORD colour, int palette, bool reserveZero, int* index);
    // True when colour a is at least as far from b as from c.
    virtual bool IsCloserOrEqual(DWORD a, DWORD b, DWORD c);
    // The palette (0 .. n - 1) whose nearest colours are closest to the 8 x 8 block.
    virtual int ChooseBlockPalette(CDibImage& picture, int blockX, int blockY, int palettes,
                                   bool reserveZero);
    // 0 for equal colours, else their distance.
    virtual int DistanceToPaletteEntry(DWORD a, DWORD b);
    // The progress the next import reports to (nullptr: the import services' own).
    void SetImportProgress(IImportProgress* progress) { m_importProgress = progress; }

    int GetMode() const { return m_mode; }
    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }
    int GetTileCount() const { return m_tileWidth * m_tileHeight; }
    int GetColorsPerPalette() const { return m_coloursPerPalette; }
    int GetHighestIndex() const { return m_highestIndex; }
    int GetPaletteCount() const { return m_paletteCount; }
    // Raw tile bytes of the mode: 32 in mode 7, 64 in modes 6 and 8.
    int GetRawTileSize() const { return m_mode == 7 ? 32 : 64; }
    BYTE GetFlagSummary() const { return m_flagSummary; }
    BYTE GetEditMark() const { return m_editMark; }
    void SetEditMark(BYTE mark) { m_editMark = mark; }
    bool GetKeepPalette() const { return m_keepPalette; }
    void SetKeepPalette(bool keep) { m_keepPalette = keep; }
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* comment) { m_comment = comment ? comment : ""; }
    // The backup record of a tile (all zero outside).
    ChrTile GetBackupTile(int index) const;

    // The colour of (palette, index) in a colour array of the mode; black beyond it.
    static DWORD ColourOf(int mode, int palette, int index, const DWORD* colours, int count);
    // Sets the colour counts of a mode; false for a mode other than 6, 7 and 8.
    static bool ColourCountsOf(int mode, int& perPalette, int& highest, int& palettes);

protected:
    // The two writable kinds into an open file (see StoreFile).
    void StoreZcg(CFile& file, const char* path);
    void StoreVcg(CFile& file, const char* path);
    // TRUE when the image fits the ".vcg" fields (a mode, at most 65535 tiles a side).
    bool CanStoreVcg() const;

    // Replaces the image with a decoded one: size, mode, tiles (raw form per tile) and
    // attribute bytes (palette = attribute & mask), then copies them into the backup.
    bool BuildFromRaw(int width, int height, int mode, const BYTE* tiles, const BYTE* attributes,
                      BYTE attributeMask);
    // Puts the palette link read from a file into slot 0 (resolved against folder).
    void ResolveAndOpenLink(const char* stored, const char* path, bool open);

    // Makes the display copy of an image that shows its dots: black before the first full
    // refresh, else rendered from the dots.
    void ProvidePixels() override;
    // The tile for writing its dots or palette number: its content goes to the backup first
    // unless it is there. Flag-only writes use m_tiles directly.
    ChrTile& EditTile(int index)
    {
        m_backup.Save(index, m_tiles.data());
        return m_tiles[static_cast<size_t>(index)];
    }
    // The backup content of a tile inside the grid.
    const ChrTile& BackupOf(int index) const
    {
        const ChrTile* saved = m_backup.Find(index);
        return saved ? *saved : m_tiles[static_cast<size_t>(index)];
    }

    std::vector<ChrTile> m_tiles;
    CChrTileBackup m_backup;
    BYTE m_flagSummary = 0;
    CFillPointStack m_dirtyTiles;
    CFillPointStack m_secondStack;
    bool m_keepPalette = false;
    IImportProgress* m_importProgress = nullptr;
    IImportProgress* m_activeProgress = nullptr;  // the progress of the running import
    // The import's working state: palette keys being made and the colours mapped to.
    std::vector<int> m_importKeys;
    std::vector<DWORD> m_importColours;
    std::vector<int> m_importLuma;
    std::vector<int> m_importPlanes;  // red, green, blue, luminance of every entry, padded
    // For each palette's entries, in the order of their luminance (equal ones by number): the
    // entry numbers and their luminances. The nearest colour is looked for outwards from the
    // colour's own luminance.
    std::vector<int> m_importByLuma;
    std::vector<int> m_importSortedLuma;
    // The palettes once more, as the choice of a block's palette reads them.
    CImportPalettes m_importPalettes;
    std::vector<DWORD> m_importSource;  // the picture's colours, row by row from the top
    int m_importWidth = 0;
    int m_importHeight = 0;
    std::vector<int> m_columnErrors;     // three channel errors per pixel column
    std::vector<int> m_rowErrors;        // three channel errors per row of the block row
    int m_lastBlockPalette = -1;         // the palette the block before chose
    CImportPalettes::Work m_choiceWork;  // ChooseBlockPalette's scratch
    // While a mapping is measured (the two passes of an import are compared): the sum over its
    // 4 x 4 squares of dots and their channels of the distance between the square's total in
    // the picture and in the mapped dots.
    bool m_measureImport = false;
    long long m_importError = 0;
    // The second pass of an import: each block tries the palette it chose in the first first.
    bool m_secondImportPass = false;
    void* m_importView = nullptr;
    int m_mode = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    int m_coloursPerPalette = 256;
    int m_highestIndex = 255;
    int m_paletteCount = 256;
    BYTE m_editMark = 0xE3;
    char m_paths[PathSlots][MAX_PATH] = {};
    CString m_comment;
    // The image shows its display from its dots (SetDisplayFromDots); while it holds no copy,
    // the display is black (as after Create) until it is first rendered whole.
    bool m_displayFromDots = false;
    bool m_displayBlank = true;

private:
    using CDibImage::Create;
    // Drops the display copy: from now on the display is derived from the dots.
    void DropDisplayCopy();
    // Sets the dots x0 .. x1 of rows y0 .. y1 (inside the image) to index with the palette
    // number, tile by tile, leaving tiles, flags, summary and display as SetPixelIndex leaves
    // them dot by dot.
    void SetDotBox(int x0, int y0, int x1, int y1, int palette, int index, const DWORD* colours,
                   int colourCount);
    ChrTile* TileAt(int index);
    void MarkTile(ChrTile& tile, BYTE bits);
    // A dot of palette was drawn in tile: the tile takes the edit mark, and the palette number
    // unless the image keeps the tiles' palettes (a new palette also resets its flags).
    void MarkDrawnTile(ChrTile& tile, int palette);
    void SetEditMarkOn(ChrTile& tile);
    RECT RefreshPixels(RECT dirty);
    bool LoadImportColours();
    // Gives back the import's working state (the picture's colours, keys, palettes, errors).
    void FreeImportBuffers();
    // ImportDibSeries once the list is known not to be empty.
    int ImportPictureSeries(const std::vector<std::vector<BYTE>>& dibs, const char* name);
    // The two passes of an import: the mapping with the region palettes, then with the
    // palettes rederived from the blocks, keeping whichever lies closer to the picture.
    bool MapInTwoPasses(CDibImage& picture, const ChrImportOptions& options);
    int NearestInColours(DWORD colour, int luma, int palette, bool reserveZero, int* distance = nullptr);
    // Lays out the import's palettes for the choice of blocks' palettes, unless they are.
    void PrepareBlockChoice(int palettes, bool reserveZero);
    // The palette of the block among the first palettes, from the picture's colours (source,
    // pictureWidth to a row) inside width x height, hint tried first. Reads only the source and
    // the prepared palettes: several threads may choose at once, each in its own work.
    int BlockPaletteOf(const DWORD* source, int pictureWidth, int width, int height, int blockX, int blockY,
                       int palettes, int hint, CImportPalettes::Work& work) const;
    bool ReportStep(IImportProgress* progress);
    const DWORD* SourceOf(CDibImage& picture);
    IImportProgress* CurrentProgress();
};
