// The printed listing of a document's animations: where each piece lands on which page.
#include "AnimePrintListing.h"

#include "graphics/AnimeSequence.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace PrintListing {

// Splits the listing into pages and makes the texts that fill it. LayOutPage is the one place that
// decides positions: CountPages and PageStart run it without an item list, so page count, page
// starts and the printed pieces agree as long as source and metrics stay the same between calls.
// FrameColumnValues and RowTitles supply the lines of a block, and their number and order must
// match each other and RowCount.
int RowCount(bool transforms) { return transforms ? 8 : 3; }

bool PageHoldsALine(const PrintListingMetrics& metrics)
{
    return metrics.lineHeight > 0 && metrics.bottom - metrics.top >= metrics.lineHeight &&
           metrics.right > metrics.left;
}

// Runs as a small state machine over pos.part: header, gap, rows, end gap, then the next
// animation's header. Returning pos in the middle of this is what lets the next page resume there.
PrintListingPosition LayOutPage(const IPrintListingSource& source, const PrintListingMetrics& metrics,
                                PrintListingPosition from, std::vector<PrintListingItem>* items)
{
    const int h = metrics.lineHeight > 0 ? metrics.lineHeight : 1;
    PrintListingPosition pos = from;
    int y = metrics.top;
    int placed = 0;
    // The first piece of a page is placed even when the page is too small for it, so the
    // listing always moves on.
    auto fits = [&](int height) { return placed == 0 || y + height <= metrics.bottom; };
    auto place = [&](PrintListingItem::Kind kind, int frame, int x) {
        if (items != nullptr)
            items->push_back(PrintListingItem{kind, pos.animation, frame, x, y});
        ++placed;
    };
    const int count = source.GetAnimationCount();
    while (pos.animation < count) {
        const int rows = RowCount(source.HasTransforms(pos.animation));
        switch (pos.part) {
        case PartHeader:
            // A header stays with the first block of its frame rows.
            if (!fits((2 + rows) * h))
                return pos;
            // The room tested above covers the header, the blank line and one block: with three
            // rows and a line height of 10 that is 50 units, the rows starting 20 below the
            // header.
            place(PrintListingItem::Header, 0, metrics.left);
            y += h;
            pos.part = PartGap;
            break;
        case PartGap:
            y += h;
            pos.part = PartRows;
            pos.frame = 0;
            break;
        case PartRows: {
            if (!fits(rows * h))
                return pos;
            int x = metrics.left;
            // Only a block that starts at frame 0 has titles and the indent; a page that resumes
            // at a later frame starts its columns at the left margin.
            if (pos.frame == 0) {
                place(PrintListingItem::RowTitles, 0, metrics.left);
                x += metrics.indent;
            }
            const int frames = source.GetFrameCount(pos.animation);
            for (int f = pos.frame; f < frames; ++f) {
                const int width = source.GetColumnWidth(pos.animation, f);
                // With left 0, right 100, indent 20 and columns 30 wide, frames 0 and 1 land at 20
                // and 50; frame 2 would end at 110, so it goes to x 0 in the next block.
                if (x > metrics.left && x + width > metrics.right) {
                    // The rows wrap into a further block below, one blank line between.
                    y += (rows + 1) * h;
                    x = metrics.left;
                    // The new block has no room here, so frame f is remembered as the first one of
                    // the next page.
                    if (y + rows * h > metrics.bottom) {
                        pos.frame = f;
                        return pos;
                    }
                }
                place(PrintListingItem::FrameColumn, f, x);
                x += width;
            }
            y += rows * h;
            pos.part = PartEndGap;
            break;
        }
        default:
            // The blank line is added without testing the page's bottom; if it runs over, the next
            // header no longer fits and opens the following page.
            y += h;
            pos.part = PartHeader;
            pos.frame = 0;
            ++pos.animation;
            break;
        }
    }
    return pos;
}

int CountPages(const IPrintListingSource& source, const PrintListingMetrics& metrics)
{
    if (!PageHoldsALine(metrics))
        return 0;
    PrintListingPosition pos;
    int pages = 0;
    // The body runs before the test, which is why a document without animations still counts one
    // page.
    do {
        pos = LayOutPage(source, metrics, pos, nullptr);
        ++pages;
    } while (pos.animation < source.GetAnimationCount());
    return pages;
}

PrintListingPosition PageStart(const IPrintListingSource& source, const PrintListingMetrics& metrics,
                               int page)
{
    PrintListingPosition pos;
    // Page starts are not stored: the earlier pages are laid out again from the beginning, so the
    // cost grows with the page number. Page 1 or less gives the start of the listing.
    for (int n = 1; n < page && pos.animation < source.GetAnimationCount(); ++n)
        pos = LayOutPage(source, metrics, pos, nullptr);
    return pos;
}

int TrimNumberText(char* buffer, int length, int column)
{
    if (buffer == nullptr || length <= 0)
        return -1;
    int end = static_cast<int>(strnlen(buffer, static_cast<size_t>(length)));
    // Zeros are cut only behind a decimal point: "1.500000" becomes "1.5" and "2.000000" becomes
    // "2", while "100" keeps its zeros.
    if (std::memchr(buffer, '.', static_cast<size_t>(end)) != nullptr) {
        while (end > 0 && buffer[end - 1] == '0')
            --end;
        if (end > 0 && buffer[end - 1] == '.')
            --end;
    }
    if (end < length)
        buffer[end] = '\0';
    // Needs room for the terminator behind the column. For "1.5" and column 5 the shift is 3,
    // giving three spaces, the text and the terminator at index 6. A text that already reaches the
    // column or passes it stays where it is.
    if (column >= 0 && column + 1 < length && end > 0 && end - 1 < column) {
        const int shift = column - (end - 1);
        std::memmove(buffer + shift, buffer, static_cast<size_t>(end));
        std::memset(buffer, ' ', static_cast<size_t>(shift));
        end += shift;
        buffer[end] = '\0';
    }
    return end - 1;
}

namespace {

std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", value);
    // Column -1 trims without moving the text, so 1.25 comes out as "1.25" rather than "1.250000".
    TrimNumberText(text, static_cast<int>(sizeof(text)), -1);
    return text;
}

std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

std::vector<std::string> FrameColumnValues(int index, const CAnimeFrame& frame, bool transforms)
{
    std::vector<std::string> values = {Format("%d", index + 1), Format("%x", frame.cell),
                                       Format("%d", frame.duration)};
    if (transforms) {
        values.push_back(Format("%d", frame.x));
        values.push_back(Format("%d", frame.y));
        values.push_back(Decimal(frame.scaleX));
        values.push_back(Decimal(frame.scaleY));
        values.push_back(Decimal(frame.rotation));
    }
    return values;
}

int MeasureFrameColumn(int index, const CAnimeFrame& frame, bool transforms)
{
    // The result counts characters, whereas the layout's column widths are device units with the
    // space included. Number 10, cell 1f and duration 120 give 3.
    size_t widest = 0;
    for (const std::string& value : FrameColumnValues(index, frame, transforms))
        widest = std::max(widest, value.size());
    return static_cast<int>(widest);
}

std::vector<std::string> RowTitles(bool transforms)
{
    // The titles are padded to seven characters each, so that their colons line up in a
    // fixed-pitch font.
    std::vector<std::string> titles = {"    No:", "  Cell:", " Frame:"};
    if (transforms)
        titles.insert(titles.end(), {"TransX:", "TransY:", "ScaleX:", "ScaleY:", "Rotate:"});
    return titles;
}

}  // namespace PrintListing
