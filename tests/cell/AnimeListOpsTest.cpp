// The animation list's decisions apart from the window: label refusal messages, the next
// animation no window shows, and the moves of a reordering drag.
#include <gtest/gtest.h>

#include "cell/AnimeListOps.h"
#include "cell/CellDocBase.h"
#include "res/AnimeWindowIds.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace AnimeListOps;

TEST(AnimeListOpsTest, RefusedLabelsNameTheirReason)
{
    EXPECT_EQ(LabelErrorString(CCellDocBase::NameEmpty), (unsigned)IDS_LABEL_EMPTY);
    EXPECT_EQ(LabelErrorString(CCellDocBase::NameNoLeadingLetter), (unsigned)IDS_LABEL_LEADING_LETTER);
    EXPECT_EQ(LabelErrorString(CCellDocBase::NameTaken), (unsigned)IDS_LABEL_TAKEN);
    EXPECT_EQ(LabelErrorString(CCellDocBase::NameBadCharacter), (unsigned)IDS_LABEL_CHARACTERS);
}

TEST(AnimeListOpsTest, NextAndPreviousSkipShownAnimations)
{
    // A shown here, B in another window, C free.
    std::vector<bool> shown = {true, true, false};
    auto isShown = [&](int i) { return static_cast<bool>(shown[static_cast<size_t>(i)]); };
    EXPECT_EQ(FindUnshown(0, 3, +1, isShown), 2);
    shown = {false, true, true};
    EXPECT_EQ(FindUnshown(2, 3, +1, isShown), 3);  // none: past the last row
    EXPECT_EQ(FindUnshown(2, 3, -1, isShown), 0);
    shown = {true, true, true};
    EXPECT_EQ(FindUnshown(2, 3, -1, isShown), -1);
}

// Applies the moves to labels as the document does: before position to.
std::string Reordered(const std::string& start, const std::vector<int>& selected, int position, int* landing)
{
    std::string s = start;
    *landing = Reorder(selected, position, [&](int from, int to) {
        char moved = s[static_cast<size_t>(from)];
        s.erase(static_cast<size_t>(from), 1);
        s.insert(static_cast<size_t>(from < to ? to - 1 : to), 1, moved);
    });
    return s;
}

TEST(AnimeListOpsTest, ReorderPutsTheSelectionAtTheInsertionRow)
{
    const struct {
        std::vector<int> selected;
        int position;
        const char* result;
        int landing;
    } cases[] = {
        {{0}, 2, "BACD", 1},     // animation 0 dragged below animation 1 lands at index 1
        {{3}, 0, "DABC", 0},     // upwards
        {{0, 1}, 4, "CDAB", 2},  // a block to the end
        {{2, 0}, 4, "BDCA", 2},  // in selection order
        {{1, 3}, 0, "BDAC", 0},  // a block to the top
    };
    for (const auto& c : cases) {
        int landing = -1;
        EXPECT_EQ(Reordered("ABCD", c.selected, c.position, &landing), c.result) << c.position;
        EXPECT_EQ(landing, c.landing) << c.position;
    }
}

}  // namespace
