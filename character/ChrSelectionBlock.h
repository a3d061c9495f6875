// The blocks of copied and dragged characters: the 28-byte selection header ("BW.CAD", or
// "BW.CADreorder-%d" for a rearrangement), the conversion of copied dots between colour
// modes and the screen-cell block ("BW.CADscrdata") of an untouched selection. The blocks
// may come from any process, so reading checks every field against the bytes there.
#pragma once
#include <windows.h>

#include <vector>

// The fields of the selection header, little-endian 32-bit values in this order.
struct ChrSelectionHeader {
    int grabX = 0;     // selection left minus the reference point's x
    int grabY = 0;     // selection top minus the reference point's y
    int width1 = -1;   // width minus 1 (-1: take the picture's size)
    int height1 = -1;  // height minus 1
    int kind = 0;      // 0 dots, 1 screen cells, 2 objects of a cell
    int mode = 7;      // colour mode of the source (6, 7, 8)
    int freeSize = 0;  // free-size mark of the source document
};

// Bytes of the header block.
constexpr size_t ChrSelectionHeaderSize = 28;
// The largest width or height (in dots or cells) a header may give.
constexpr int ChrSelectionMaxExtent = 16384;

// The 28-byte block of a header.
std::vector<BYTE> BuildChrSelectionHeader(const ChrSelectionHeader& header);
// Reads a header from a block of size bytes; false (out unchanged) when the block is
// shorter than 28 bytes, the mode is not 6, 7 or 8, or a width or height lies outside
// -1 .. ChrSelectionMaxExtent - 1.
bool ReadChrSelectionHeader(const void* block, size_t size, ChrSelectionHeader& out);
// Converts copied dots (colour, palette; two bytes a dot) of source mode into the
// document's mode in place; palette 255 (a dot never written) stays.
void ConvertChrDots(std::vector<BYTE>& dots, int documentMode, int sourceMode);
// The screen-cell block of a rectangle of characters (inclusive, in characters) of a
// bitmap with charactersPerRow characters a row: size, the path (cut to 259 bytes) and
// one 8-byte cell per character with its number and palette from palettes (a palette
// number per character of the bitmap, row by row).
std::vector<BYTE> BuildChrScreenBlock(const RECT& characters, int charactersPerRow, const char* path,
                                      const std::vector<BYTE>& palettes);
