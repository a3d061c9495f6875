// The cell document's images rebuilt at idle and its cells following a reorder of the
// palettes of their character file.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "tests/character/ChrDocTestSupport.h"

#include <algorithm>

namespace {

// Runs the cell document's palette remapping and image refresh directly, with no application or
// idle loop behind them. The fixture links the document to a character document in memory, and the
// tests then read back palettes, cached images and the hints the attached view recorded. Undo
// positions and the modified flag are judged against the state SetUp leaves, so its steps build
// the contents first, then clear the flag and take the snapshot.
const char* const kCharacterPath = "C:\\cells\\hero.zcg";

class ObjDocImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        m_doc.SetPathName("C:\\cells\\hero.zce", FALSE);
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile(kCharacterPath);
        // Three cells with one OBJ each, of palettes 0, 1 and 2.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(m_doc.AddCell(), i);
            // The OBJs differ only in palette i, so a remap can be read from the palettes alone.
            // All show character 1, so a change of that character concerns every cell.
            m_doc.GetCell(i)->AddObjValues(0, 0, 0, 1, i, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        ASSERT_TRUE(m_doc.AddAnimation(0, 0));
        // The qualified name bypasses virtual dispatch, so the base version runs and not an
        // override.
        m_doc.CAssocDoc::SetModifiedFlag(FALSE);
        ASSERT_EQ(m_doc.PushUndoState(0, 1), 1);
        m_doc.AddView(&m_view);
    }
    // m_view is declared after m_doc and is destroyed before it, so it must be detached while both
    // still exist.
    void TearDown() override { m_doc.RemoveView(&m_view); }
    std::vector<int> Palettes()
    {
        std::vector<int> palettes;
        for (int i = 0; i < m_doc.GetCellCount(); ++i)
            palettes.push_back(m_doc.GetCell(i)->GetObj(0).palette);
        return palettes;
    }
    int HintCount(LPARAM hint) const
    {
        return static_cast<int>(std::count(m_view.m_hints.begin(), m_view.m_hints.end(), hint));
    }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    // Built from m_chr, so it has to stay declared after it.
    ChrDocLookup m_lookup{m_chr};
    TestObjDoc m_doc;
    CellHintView m_view;
};

TEST_F(ObjDocImagesTest, ObjsTakeTheNewPositionOfTheirPalette)
{
    struct Case {
        std::vector<int> order;  // old palette at each new position
        std::vector<int> expected;
    };
    // RemapCellPalettes gets a bare pointer without a length, so a short head is filled up to 16
    // entries with unmoved palettes: {1, 0} becomes 1, 0, 2, 3 and so on to 15.
    auto withHead = [](std::vector<int> head) {
        for (int p = static_cast<int>(head.size()); p < 16; ++p)
            head.push_back(p);
        return head;
    };
    const Case cases[] = {
        {withHead({1, 0}), {1, 0, 2}},     // a swap
        {withHead({1, 2, 0}), {2, 0, 1}},  // a rotation: old 0 now sits at 2
        {withHead({}), {0, 1, 2}},         // no change
    };
    for (const Case& c : cases) {
        const int before = m_doc.GetSnapshotPosition();
        m_view.m_hints.clear();
        // The order is read backwards: an OBJ takes the position at which its old palette is
        // found. With {1, 2, 0}, old 1 is at 0 and old 2 at 1, so cells 0, 1, 2 get 2, 0, 1. The
        // unchanged order also costs an undo step and a hint.
        m_doc.RemapCellPalettes(c.order.data());
        EXPECT_EQ(Palettes(), c.expected);
        EXPECT_EQ(m_doc.GetSnapshotPosition(), before + 1);  // one undo step
        EXPECT_EQ(HintCount(CObjDoc::HintStateReplaced), 1);
        // Puts palettes 0, 1, 2 back, which the next case starts from.
        m_doc.Undo();
        EXPECT_EQ(Palettes(), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(ObjDocImagesTest, TheApplicationsPaletteOrderIsFollowedOnlyWithSixteenEntries)
{
    EXPECT_EQ(m_doc.GetLinkedPalettePath(), CString(m_palettes.m_path.c_str()));
    std::vector<int> order(16);
    // A reversal is its own inverse, so palettes 0, 1 and 2 become 15, 14 and 13.
    for (int p = 0; p < 16; ++p)
        order[static_cast<size_t>(p)] = 15 - p;
    m_doc.ReorderPalettes(order);
    EXPECT_EQ(Palettes(), (std::vector<int>{15, 14, 13}));
    std::vector<int> colourTable(256, 0);
    // A table of 256 entries is no palette order, so the result of the first call has to stand.
    m_doc.ReorderPalettes(colourTable);
    EXPECT_EQ(Palettes(), (std::vector<int>{15, 14, 13}));
}

TEST_F(ObjDocImagesTest, DirtyCellImagesAreRebuiltAtIdleUntilNoneIsLeft)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_doc.GetCell(i)->BuildCachedImage(15, false, false));
    EXPECT_EQ(m_doc.RefreshDirtyCellImages(), 0);  // nothing pending

    // Marking drops the cached image at once; the rebuild waits for the refresh call.
    m_doc.MarkCellImageDirty(1);
    m_doc.MarkCellImageDirty(7);  // no such cell
    EXPECT_EQ(m_doc.AreCellImagesPending(), 1);
    EXPECT_EQ(m_doc.GetCell(1)->GetCachedImage(), nullptr);
    m_view.m_hints.clear();
    EXPECT_EQ(m_doc.RefreshDirtyCellImages(), 1);
    EXPECT_NE(m_doc.GetCell(1)->GetCachedImage(), nullptr);
    EXPECT_EQ(HintCount(CObjDoc::HintCellImagesRebuilt), 1);
    EXPECT_EQ(m_doc.AreCellImagesPending(), 1);  // the next call finds nothing left
    EXPECT_EQ(m_doc.RefreshDirtyCellImages(), 0);
    EXPECT_EQ(m_doc.AreCellImagesPending(), 0);
    EXPECT_EQ(HintCount(CObjDoc::HintCellImagesRebuilt), 1);
}

TEST_F(ObjDocImagesTest, ImagesThatCannotBeBuiltEndThePendingState)
{
    // With the palettes closed the build fails. The refresh must still end the pending state, or
    // idle time would go on retrying a cell that cannot be drawn.
    m_palettes.m_open = false;
    m_doc.MarkCellImageDirty(0);
    m_view.m_hints.clear();
    EXPECT_EQ(m_doc.RefreshDirtyCellImages(), 0);
    EXPECT_EQ(m_doc.AreCellImagesPending(), 0);
    EXPECT_EQ(HintCount(CObjDoc::HintCellImagesRebuilt), 0);
}

TEST_F(ObjDocImagesTest, CellsUsingChangedCharactersRedraw)
{
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this lambda, not
    // the test.
    auto buildAll = [this] {
        for (int i = 0; i < m_doc.GetCellCount(); ++i)
            ASSERT_TRUE(m_doc.GetCell(i)->BuildCachedImage(15, false, false));
    };
    buildAll();
    const int unused[] = {7, 9};
    EXPECT_EQ(m_doc.RefreshCellsUsingCharacters(unused, 2), 0);
    EXPECT_NE(m_doc.GetCell(0)->GetCachedImage(), nullptr);
    EXPECT_EQ(HintCount(CCellDocBase::HintContentsChanged), 0);

    const int used[] = {9, 1};
    // The result says whether any cell was affected and is no count: it is 1 although three images
    // are dropped, with a single hint.
    EXPECT_EQ(m_doc.RefreshCellsUsingCharacters(used, 2), 1);
    for (int i = 0; i < m_doc.GetCellCount(); ++i)
        EXPECT_EQ(m_doc.GetCell(i)->GetCachedImage(), nullptr);
    EXPECT_EQ(HintCount(CCellDocBase::HintContentsChanged), 1);
    EXPECT_FALSE(m_doc.IsModified());  // 2D mapping keeps the characters out of the file

    // The images were dropped above; without new ones the null check on cell 2 would prove
    // nothing.
    buildAll();
    m_doc.SetMappingMode(0);
    EXPECT_EQ(m_doc.RefreshCellsUsingCharacters(nullptr, 0), 1);  // every cell
    EXPECT_EQ(m_doc.GetCell(2)->GetCachedImage(), nullptr);
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.UpdateModifiedState();  // at the saved snapshot, the character change still counts
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.m_linked = nullptr;
    EXPECT_EQ(m_doc.RefreshCellsUsingCharacters(nullptr, 0), 0);
}

}  // namespace
