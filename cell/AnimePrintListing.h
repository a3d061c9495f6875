// The printed listing of a document's animations (cell or multi-cell): for each animation a header
// line, a blank line, blocks of frame columns under row titles (three value rows, eight when
// the animation uses translation, scale or rotation) and a blank line. This is where each
// piece lands on which page; the canvas draws the texts. Sizes are printer device units.
#pragma once

#include <string>
#include <vector>

class CAnimeFrame;

// What the layout needs to know of the animations.
class IPrintListingSource
{
public:
    virtual ~IPrintListingSource() = default;
    virtual int GetAnimationCount() const = 0;
    virtual int GetFrameCount(int animation) const = 0;
    // Whether any frame translates, scales or rotates (eight value rows instead of three).
    virtual bool HasTransforms(int animation) const = 0;
    // Width of frame's column, including the space after it.
    virtual int GetColumnWidth(int animation, int frame) const = 0;
};

struct PrintListingMetrics {
    int lineHeight = 1;
    int left = 0, top = 0, right = 0, bottom = 0;  // the printable rectangle
    int indent = 0;                                // the frame columns' start beside the row titles
};

// Where a page begins: the animation, its part (0 header line, 2 frame rows; the blank
// lines never begin a page) and the frame of the rows.
struct PrintListingPosition {
    int animation = 0;
    int part = 0;
    int frame = 0;
    bool operator==(const PrintListingPosition& o) const
    {
        return animation == o.animation && part == o.part && frame == o.frame;
    }
};

// One piece placed on a page.
struct PrintListingItem {
    enum Kind { Header, RowTitles, FrameColumn };
    Kind kind = Header;
    int animation = 0;
    int frame = 0;  // FrameColumn only
    int x = 0, y = 0;
};

namespace PrintListing {

enum { PartHeader = 0, PartGap = 1, PartRows = 2, PartEndGap = 3 };

// Value rows of an animation's frame block.
int RowCount(bool transforms);
// Whether anything fits a page: at least one line high and a column's width wide.
bool PageHoldsALine(const PrintListingMetrics& metrics);
// Lays out one page from `from`; items (may be nullptr) gets the pieces. Returns the
// position where the next page begins; its animation equals the count at the end. A page
// always takes at least one piece, so a page too small still moves the listing on.
PrintListingPosition LayOutPage(const IPrintListingSource& source, const PrintListingMetrics& metrics,
                                PrintListingPosition from, std::vector<PrintListingItem>* items);
// Pages the listing needs (one for a document without animations); 0 when no line fits a page.
int CountPages(const IPrintListingSource& source, const PrintListingMetrics& metrics);
// Where page n (from 1) begins; the end position past the last page.
PrintListingPosition PageStart(const IPrintListingSource& source, const PrintListingMetrics& metrics,
                               int page);

// Takes trailing "0" characters and then a trailing "." off the decimal text in buffer (of
// `length` characters); with a column other than -1 the text is then moved right, spaces in
// front, to end at that column (when the buffer holds it). Returns the last character's
// index (-1 for an empty text).
int TrimNumberText(char* buffer, int length, int column);
// The values of frame number `index` in its column, top to bottom: the number (index + 1),
// the multi-cell ("%x"), the duration and, with transforms, translation x and y and the
// trimmed scale x, scale y and rotation.
std::vector<std::string> FrameColumnValues(int index, const CAnimeFrame& frame, bool transforms);
// The column's width in characters: its widest value.
int MeasureFrameColumn(int index, const CAnimeFrame& frame, bool transforms);
// The row titles beside the first block of an animation's frames.
std::vector<std::string> RowTitles(bool transforms);

}  // namespace PrintListing
