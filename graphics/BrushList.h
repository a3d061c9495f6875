// CBrushList: the brush table of soft drawing on character bitmaps. For each pen size it
// holds the points around the centre, each with a weight in percent, and the bounding
// offsets of the shape. The application fills it from its brush file and installs it.
#pragma once

#include <vector>

// One point of a brush: offset from the centre and weight in percent (100: full colour).
struct BrushPoint {
    int dx;
    int dy;
    int weight;
};

// The points of one pen size and the offsets of their bounding box (inclusive).
struct BrushShape {
    std::vector<BrushPoint> points;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CBrushList
{
public:
    // Number of pen sizes held (size s is the entry s - 1).
    int GetSizeCount() const { return static_cast<int>(m_sizes.size()); }
    // The shape of pen size s (1-based), or nullptr when the table has no such size.
    const BrushShape* GetShape(int size) const
    {
        return size >= 1 && size <= GetSizeCount() ? &m_sizes[size - 1] : nullptr;
    }
    // Appends the shape of the next pen size.
    void AddShape(const BrushShape& shape) { m_sizes.push_back(shape); }
    // Drops every size.
    void Clear() { m_sizes.clear(); }

private:
    std::vector<BrushShape> m_sizes;
};

// Installs the brush table character drawing uses (nullptr: none); returns the previous one.
const CBrushList* SetBrushList(const CBrushList* brushes);
// The installed brush table, or nullptr.
const CBrushList* GetBrushList();
