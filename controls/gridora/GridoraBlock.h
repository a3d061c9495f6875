// GridoraBlock.h: CGridoraBlock, a checked view of a colour block in the private clipboard
// format "BW.Colors4": eight little-endian header words (source window, mode word, origin
// column and row, grab offsets, width, height), then width x height colour values and as
// many display colours, then 8 reserved bytes. Blocks come from the clipboard and from
// drops, so from other programs: every size is checked before an entry is read.
#pragma once

#include <windows.h>
#include <cstddef>
#include <cstdint>

class CGridoraBlock
{
public:
    enum {
        headerSize = 32,  // the eight header words
        maxEntries = 256  // the most entries a block may carry
    };
    // Header words by index.
    enum Word {
        wordSource,
        wordMode,
        wordOriginColumn,
        wordOriginRow,
        wordGrabColumn,
        wordGrabRow,
        wordWidth,
        wordHeight
    };

    // The registered clipboard format "BW.Colors4" (0 when it cannot be registered).
    static CLIPFORMAT Format();
    // Bytes a writer allocates for n entries: header, values, display colours, reserved.
    static size_t AllocationFor(int n) { return headerSize + 8 * static_cast<size_t>(n) + 8; }
    // Bytes a reader needs for n entries (the reserved tail is not read).
    static size_t NeededFor(int n) { return headerSize + 8 * static_cast<size_t>(n); }
    // Writes header word index (or entry word) of a block being written.
    static void PutWord(BYTE* block, size_t index, uint32_t value);

    // Checks size bytes at data: a whole header, width and height at least 1, width x height
    // at most maxEntries and at most entryLimit, and 32 + 8n bytes present. On success the
    // view refers to data (not copied) and returns true; otherwise it stays empty.
    bool Attach(const void* data, size_t size, int entryLimit);
    // Whether a checked block is attached.
    bool IsValid() const { return m_data != nullptr; }
    // Header word i (0..7) as a signed value; 0 without a block.
    int Header(Word i) const;
    // Number of entries (width x height); 0 without a block.
    int Count() const { return m_count; }
    // Colour value k (0..Count - 1); 0 outside.
    uint32_t Colour(int k) const;
    // Display colour k (0..Count - 1); 0 outside.
    COLORREF Display(int k) const;
    // The checked bytes (header and entries, NeededFor(Count) of them); null without a block.
    const BYTE* Data() const { return m_data; }

private:
    uint32_t Word32(size_t offset) const;

    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    int m_count = 0;
    int m_header[8] = {};
};
