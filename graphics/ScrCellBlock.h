// The block of screen cells that copies, cuts and drags of cells carry ("BW.CADscrdata"):
// width and height in cells, the character file path in a 260-byte field and one 8-byte
// cell per cell, row by row, then 8 spare bytes. Blocks may come from any process, so the
// reader checks every field against the bytes really there.
#pragma once
#include "ScrCell.h"

#include <string>
#include <vector>

// Bytes before the cells, and the largest side a block may have.
constexpr size_t ScrCellBlockHeaderSize = 268;
constexpr int ScrCellBlockMaxSide = 1024;

// A block read back.
struct ScrCellBlock {
    int width = 0;
    int height = 0;
    std::string path;
    std::vector<CScrCell> cells;  // width x height, row-major
};

// The block of width x height cells (row-major) with the path (cut to 259 bytes); empty
// for a size of 0 or less or cells of another count.
std::vector<BYTE> BuildScrCellBlock(int width, int height, const char* path,
                                    const std::vector<CScrCell>& cells);
// Reads a block of size bytes; false (out unchanged) when it is shorter than its cells, a
// side lies outside 1..ScrCellBlockMaxSide or the path has no terminating zero.
bool ReadScrCellBlock(const void* block, size_t size, ScrCellBlock& out);
