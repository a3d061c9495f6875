// The stored fold record of the preview setup window: the fold flag and, for a window left
// folded, the size it unfolds to, read from the record's text.
#include <gtest/gtest.h>

#include "preview/PreviewDetailView.h"

#include <string>

namespace {

// Builds the record text in two parts: a header that carries the number of lines, then the lines
// themselves as tab-separated name and value. A null size leaves out the size line and keeps the
// count at 1, so Record("1", nullptr) is a well-formed record with the flag alone, not a damaged
// one.
std::string Record(const char* flag, const char* size)
{
    std::string lines = std::string("PreviewLayout.PreviewFlag\t=\t") + flag + "\n";
    int count = 1;
    if (size != nullptr) {
        lines += std::string("PreviewLayout.UnfoldedSize\t=\t") + size + "\n";
        ++count;
    }
    return "#PROPLIST.VER 100/LINE " + std::to_string(count) + "\n" + lines;
}

TEST(PreviewFoldRecord, TheUnfoldedSizeCountsOnlyAsTwoWholeNumbersInRange)
{
    // A size that cannot be used comes back as 0,0 as a whole, while the flag beside it still
    // counts: "32768,420" is one past the largest accepted width and loses its valid height too.
    const struct {
        const char* flag;
        const char* size;
        bool folded;
        long width, height;
    } cases[] = {
        {"1", "780,420", true, 780, 420},  {"1", nullptr, true, 0, 0},
        {"0", "780,420", false, 780, 420}, {"1", "32767,32767", true, 32767, 32767},
        {"1", "32768,420", true, 0, 0},    {"1", "780,0", true, 0, 0},
        {"1", "-780,420", true, 0, 0},     {"1", "780", true, 0, 0},
        {"1", "780,420,5", true, 0, 0},    {"1", "780,420px", true, 0, 0},
        {"1", "wide,tall", true, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string text = Record(c.flag, c.size);
        SCOPED_TRACE(text);
        // Both outputs start with values that no row expects, so a parser that leaves either one
        // unwritten fails the checks.
        BOOL folded = !c.folded;
        CSize size(-1, -1);
        EXPECT_TRUE(CPreviewDetailView::ParseLayoutRecord(reinterpret_cast<const BYTE*>(text.data()),
                                                          (UINT)text.size(), folded, &size));
        EXPECT_EQ(c.folded, folded != FALSE);
        EXPECT_EQ(c.width, size.cx);
        EXPECT_EQ(c.height, size.cy);
    }
}

TEST(PreviewFoldRecord, ADamagedRecordIsUnfoldedWithoutASize)
{
    const std::string text = "not a property list";
    BOOL folded = TRUE;
    // The outputs start as folded and 5,5, so the checks show that a failed parse resets them.
    CSize size(5, 5);
    CPreviewDetailView::ParseLayoutRecord(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size(),
                                          folded, &size);
    EXPECT_FALSE(folded);
    EXPECT_EQ(CSize(0, 0), size);
}

}  // namespace
