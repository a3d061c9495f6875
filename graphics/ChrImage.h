// CChrImage: the character bitmap of one character document: a grid of 8 x 8 tiles in
// colour mode 6, 7 or 8, each tile a palette number, 64 colour indices and a flag byte; a
// backup copy of the tiles for undo; per-tile flags that say what changed and must be
// redrawn; 16 linked file paths (slot 0 is the linked palette file) and a comment. As a
// CDibImage it is at the same time the 24-bit display copy of the tiles, rendered with
// the colours of the linked palette document. Files: ChrImageFiles.cpp.
#pragma once

#include "DibImage.h"
#include "PaletteLinkService.h"
#include "platform/String.h"

#include <vector>

class CByteReader;

#pragma pack(push, 1)
// One tile: palette number (255: no colours), 64 colour indices row by row, flag byte.
struct ChrTile
{
    BYTE palette;
    BYTE pixels[64];
    BYTE flags;
};
#pragma pack(pop)
static_assert(sizeof(ChrTile) == 66, "a tile record is 66 bytes");

class CChrImage : public CDibImage
{
public:
    enum : BYTE
    {
        FlagStale = 0x40,   // the display copy of the tile is out of date
        FlagChanged = 0x20, // the tile changed as a whole
    };
    enum { PathSlots = 16 };
    // Bytes of one snapshot record: tile index (i32) and the tile record.
    static constexpr size_t SnapshotRecordSize = 4 + sizeof(ChrTile);

    CChrImage();
    ~CChrImage() override;

    // Gives the image width x height tiles of the palette number in a mode (6, 7, 8), all
    // pixels 0, and a black display. False (object unchanged) for a zero size, a bad mode
    // or when memory runs out.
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
    // Throws CFileException when the file cannot be created or written.
    virtual int WriteVcg(const char* path);
    virtual int ReadZcg(const char* path);
    virtual int WriteZcg(const char* path);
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
    virtual bool SetPixelIndex(int x, int y, int palette, int index, const DWORD* colours,
                               int colourCount);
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
    // Writes each record's tile into both arrays and marks it; false for records that
    // name a tile outside the grid or end before their closing record.
    virtual bool RestoreTiles(const std::vector<BYTE>& records);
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
    bool WriteBmp(const char* path) override { return CDibImage::WriteBmp(path); }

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
    // Replaces the image with a decoded one: size, mode, tiles (raw form per tile) and
    // attribute bytes (palette = attribute & mask), then copies them into the backup.
    bool BuildFromRaw(int width, int height, int mode, const BYTE* tiles, const BYTE* attributes,
                      BYTE attributeMask);
    // Puts the palette link read from a file into slot 0 (resolved against folder).
    void ResolveAndOpenLink(const char* stored, const char* path, bool open);

    std::vector<ChrTile> m_tiles;
    std::vector<ChrTile> m_backup;
    BYTE m_flagSummary = 0;
    CFillPointStack m_dirtyTiles;
    CFillPointStack m_secondStack;
    bool m_keepPalette = false;
    void* m_importProgress = nullptr;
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

private:
    using CDibImage::Create;
    ChrTile* TileAt(int index);
    void MarkTile(ChrTile& tile, BYTE bits);
};
