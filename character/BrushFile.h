// BrushFile.h - CBrushFile, the brushes of the text file "brush.ini": for each brush its
// name, its dots (offset from the stroke's dot and a weight 1..100) and its bounds. It reads
// the file, measures the largest brush for the brush picture, and fills the drawing table
// (CBrushList) that character drawing stamps with.
//
// The file: single-byte text; blocks start at "brush {" and end at a line beginning "};".
// Inside a block, lines begin (after spaces and TABs) with "name", "size" (WxH), "center"
// (XxY) or "pattern" (W x H comma-separated weights, each a C integer literal, so "010" is
// 8: stored files rely on it).
#pragma once

#include "graphics/BrushList.h"
#include "platform/String.h"

#include <cstddef>
#include <vector>

// One brush as the file describes it.
struct BrushFileEntry {
    CString name;                // the text after "name ="
    std::vector<POINT> offsets;  // dots: (column - X, row - Y), row by row
    std::vector<int> weights;    // the dots' weights, 1..100, same order
    RECT bounds = {0, 0, 0, 0};  // (-X, -Y, W - X, H - Y)
};

class CBrushFile
{
public:
    // At most this many brushes are read; the text after the last one is not scanned.
    static constexpr int kMaxBrushes = 256;
    // A brush wider or higher than this is a damaged block.
    static constexpr int kMaxBrushSide = 256;
    // The load results besides a count.
    static constexpr int kCannotOpen = -1;
    static constexpr int kDamaged = -2;

    // Reads the file at path (opened through the brush host's file opening, which tells
    // the user why it failed) and returns the number of
    // brushes; kCannotOpen when it cannot be opened, kDamaged (list emptied) when it cannot
    // be read whole or a block is malformed.
    int Load(const char* path);
    // Reads the brushes from text of length bytes: the count, or kDamaged (list emptied).
    int LoadText(const char* text, size_t length);
    // Reads the built-in default brushes (always the 10 of the default file).
    int LoadDefault();
    // Forgets every brush.
    void Clear() { m_brushes.clear(); }
    // The largest bounds width / height over all brushes; 0 for an empty list.
    int GetMaxWidth() const;
    int GetMaxHeight() const;
    // Number of brushes read.
    int GetCount() const { return static_cast<int>(m_brushes.size()); }
    // Brush n, or nullptr when n is not below the count.
    const BrushFileEntry* GetBrush(int n) const;
    // Fills table for drawing: pen size n (1..count - 1) is brush n (brush 0, the one-dot
    // brush, stands for "no brush"); the shape bounds are inclusive and hold the stroke's dot.
    void FillTable(CBrushList& table) const;

    // The default file, exactly as written when no "brush.ini" exists.
    static const char* GetDefaultText();
    // Its length in bytes (1683).
    static size_t GetDefaultTextLength();

private:
    std::vector<BrushFileEntry> m_brushes;
};
