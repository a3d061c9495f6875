// ListViewExData.h - the "CListViewExData" block in which list rows travel through the
// clipboard and drag and drop, apart from any window. The block is little-endian and the
// same in 32- and 64-bit programs: a 16-byte header (list kind, view identity, row count,
// column count), then for every row and column a 40-byte cell record, a text cell's record
// followed by its text and a zero byte, and one spare byte at the end. The identity and the
// text-address field are opaque numbers, never pointers. Reading checks every count and
// length against the block's real size and refuses a short or forged block as a whole.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <vector>

// Flags of a cell record.
enum : DWORD { ListCellText = 0x1, ListCellInt = 0x4 };

// The header of a block.
struct ListViewExDataHeader {
    int listKind = 0;
    DWORD identity = 0;
    DWORD rows = 0;
    DWORD columns = 0;
};

// One cell as it travels: its flags, the integer of an integer cell, the text of a text cell.
struct ListViewExDataCell {
    DWORD flags = 0;
    int value = 0;
    CString text;
};

// A whole block: the header and rows x columns cells, row by row.
struct ListViewExDataBlock {
    ListViewExDataHeader header;
    std::vector<ListViewExDataCell> cells;
    // The cell of a row and column (both inside the header's counts).
    const ListViewExDataCell& At(DWORD row, DWORD column) const
    {
        return cells[row * header.columns + column];
    }
};

class CListViewExData
{
public:
    enum { HeaderSize = 16, RecordSize = 40, MaxColumns = 256 };

    // The clipboard format "CListViewExData" (registered once).
    static CLIPFORMAT GetFormat();
    // Bytes of a block with these cells: header, records, texts and the spare byte.
    static size_t MeasureBlock(const std::vector<ListViewExDataCell>& cells);
    // Writes a block; cells holds rows x columns entries row by row. Empty when the cells do
    // not match the counts.
    static std::vector<BYTE> Build(const ListViewExDataHeader& header,
                                   const std::vector<ListViewExDataCell>& cells);
    // Reads only the header; false when fewer than 16 bytes are there, when it has no row
    // or no column, or when the bytes after it cannot hold the 40-byte records its counts
    // promise.
    static bool ReadHeader(const BYTE* data, size_t size, ListViewExDataHeader& out);
    // Reads a whole block; false (out untouched) when a count or length runs past the end,
    // a text has no zero byte where its length says, or there are more than 256 columns.
    static bool Parse(const BYTE* data, size_t size, ListViewExDataBlock& out);
};
