// Tests of the object clipboard blocks and of pasting OBJ blocks.
#include <gtest/gtest.h>

#include "ObjSetTestSupport.h"
#include "graphics/CadDataSource.h"

#include <cstring>
#include <string>

namespace {
LONG I32(const std::vector<BYTE>& b, size_t at)
{
    // Reads little-endian. The top byte is widened to DWORD before the shift so that values from
    // 0x80 up do not shift into the sign of an int. Nothing checks the range, so the size has to
    // be asserted first.
    return LONG(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (DWORD(b[at + 3]) << 24));
}

// An OBJ block of the given records (positions relative to the paste point).
std::vector<BYTE> Block(const std::vector<ObjRecord>& records)
{
    // Built by a real set, so the block has the full header and ends with the extra 28-byte record
    // that some tests below cut off.
    CObjSet source("chars.zcg");
    for (const auto& r : records)
        source.AddObj(r);
    return source.BuildSetBlock();
}

// Returns 1 for a paste that took place and 0 for a refused one, not the number of OBJs. The
// position is a reference because the paste writes the fitted point back to it.
int Paste(CObjSet& set, const std::vector<BYTE>& block, POINT& at, bool snap = false, bool countSizes = false,
          bool front = false)
{
    return set.PasteObjs(block.data(), block.size(), nullptr, 0, at, false, snap, front, false, countSizes);
}
}  // namespace

TEST(ObjClipboard, SelectionBlockAndRectangleOfOneObj)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0, 0x00));
    set.AddObj(MakeObj(10, 20, 0x11, 33));
    set.Select(1);
    std::vector<BYTE> block = set.BuildSelectionBlock(ObjSelectionBoxReference, 0);
    // The records start at byte 1264: 1264 + 28 for the one selected OBJ + 28 for the trailing
    // record = 1320. With the selection box as reference, the OBJ at (10, 20) is stored at (0, 0).
    ASSERT_EQ(1292u + 28u, block.size());
    EXPECT_EQ(1, I32(block, 0));
    EXPECT_STREQ("chars.zcg", reinterpret_cast<const char*>(block.data() + 4));
    ObjRecord r = ObjRecordFromBytes(block.data() + 1264);
    EXPECT_EQ(0, r.x);
    EXPECT_EQ(0, r.y);
    EXPECT_EQ(33, r.name);

    std::vector<BYTE> rect = set.BuildSelectionRect(10, 20, true);
    ASSERT_EQ(28u, rect.size());
    // Extents are stored less one, so 16 x 16 dots read as 15 and 15; the 2 is the kind that
    // ReadObjClipRecord accepts.
    EXPECT_EQ((std::vector<LONG>{0, 0, 15, 15, 2}),
              (std::vector<LONG>{I32(rect, 0), I32(rect, 4), I32(rect, 8), I32(rect, 12), I32(rect, 16)}));
    EXPECT_EQ(0, I32(rect, 24));  // set flag 1
    set.SetSetFlag(0);
    // The field at byte 24 runs opposite to the set flag: 0 was expected before, 1 is expected
    // after SetSetFlag(0).
    EXPECT_EQ(1, I32(set.BuildSelectionRect(0, 0, false), 24));
    set.DeselectAll();
    // Without a selection the result is empty rather than a record of zeros, so callers can test
    // for it.
    EXPECT_TRUE(set.BuildSelectionRect(0, 0, true).empty());
}

TEST(ObjClipboard, ASelectionBlockAtThePointMinusOneIsRelativeToThatPoint)
{
    // A drag grabbed in the column x = -1 carries the OBJs relative to the grabbed dot, as at
    // any other dot, and the record their offset from it.
    TestObjSet set;
    set.AddObj(MakeObj(-9, -9, 0x00));
    set.Select(0);
    // Here -1 is a real coordinate and must not be taken for a request to use the selection box:
    // -9 - (-1) = -8 and -9 - (-5) = -4.
    const std::vector<BYTE> block = set.BuildSelectionBlock(-1, -5);
    const ObjRecord r = ObjRecordFromBytes(block.data() + 1264);
    EXPECT_EQ(r.x, -8);
    EXPECT_EQ(r.y, -4);
    const std::vector<BYTE> rect = set.BuildSelectionRect(-1, -5, true);
    ASSERT_EQ(28u, rect.size());
    EXPECT_EQ(I32(rect, 0), -8);
    EXPECT_EQ(I32(rect, 4), -4);
}

TEST(ObjClipboard, LongCommentIsCutTo999Characters)
{
    CObjSet set("chars.zcg");
    set.SetComment(std::string(1200, 'c').c_str());
    std::vector<BYTE> block = set.BuildSetBlock();
    // The comment field lies between the path, which ends at byte 264, and the records at 1264.
    // These 1000 bytes hold 999 characters and the terminator.
    EXPECT_EQ(999u, std::strlen(reinterpret_cast<const char*>(block.data() + 264)));
}

TEST(ObjClipboard, PastePositionIsFittedIntoTheCell)
{
    std::vector<BYTE> block = Block({MakeObj(0, 0, 0x11)});
    struct Case {
        POINT at;
        bool countSizes;
        LONG x, y;
    } cases[] = {
        {{250, 0}, true, 239, 0}, {{250, 0}, false, 250, 0},   {{-300, 0}, false, -256, 0},
        {{0, 120}, true, 0, 111}, {{0, -200}, false, 0, -128},
    };
    for (const auto& c : cases) {
        TestObjSet set;
        POINT at = c.at;
        ASSERT_EQ(1, Paste(set, block, at, false, c.countSizes));
        EXPECT_EQ(c.x, set.GetObj(0).x) << c.at.x << "," << c.at.y;
        EXPECT_EQ(c.y, set.GetObj(0).y);
        // The caller gets the corrected position back, not the one it asked for.
        EXPECT_EQ(c.x, at.x);
        EXPECT_EQ(1, set.GetObj(0).selected);
    }
}

TEST(ObjClipboard, PastedGroupsNeverMergeWithTheCellsGroups)
{
    TestObjSet set;
    ObjRecord a = MakeObj(0, 0), b = MakeObj(0, 0);
    a.group = 3;
    b.group = 4;
    set.AddObj(a);
    set.AddObj(b);
    ObjRecord p = MakeObj(0, 0), q = MakeObj(8, 0);
    p.group = 3;
    q.group = 3;
    POINT at = {0, 0};
    ASSERT_EQ(1, Paste(set, Block({p, q}), at));
    // Group 3 is taken and so is 4, so both pasted OBJs move to 5 and stay together. Numbers 1 and
    // 2 are free but not used.
    EXPECT_EQ(5, set.GetObj(2).group);
    EXPECT_EQ(5, set.GetObj(3).group);
}

TEST(ObjClipboard, SnappedPasteLandsOnTheEightDotGrid)
{
    TestObjSet set;
    POINT at = {13, 6};
    // Snapping rounds down, not to the nearest line: 13 becomes 8, and 6 becomes 0 although 8 is
    // closer.
    ASSERT_EQ(1, Paste(set, Block({MakeObj(0, 0)}), at, true));
    EXPECT_EQ(8, set.GetObj(0).x);
    EXPECT_EQ(0, set.GetObj(0).y);
    EXPECT_EQ(8, at.x);
    EXPECT_EQ(0, at.y);
}

TEST(ObjClipboard, PasteStopsAtTheLimitAndInsertsAtTheFront)
{
    TestObjSet full;
    for (int i = 0; i < MaxObjs; ++i)
        full.AddObj(MakeObj(0, 0));
    POINT at = {0, 0};
    EXPECT_EQ(0, Paste(full, Block({MakeObj(1, 1)}), at));

    TestObjSet nearly;
    for (int i = 0; i < MaxObjs - 1; ++i)
        nearly.AddObj(MakeObj(0, 0));
    at = {0, 0};
    // Only one place is left, so the first record goes in at index 0 and the other two are
    // dropped. A partial paste still returns 1, and only the OBJ that got in is selected.
    EXPECT_EQ(1, Paste(nearly, Block({MakeObj(1, 1), MakeObj(2, 2), MakeObj(3, 3)}), at, false, false, true));
    EXPECT_EQ(MaxObjs, nearly.GetObjCount());
    EXPECT_EQ(1, nearly.GetObj(0).x);
    EXPECT_EQ(1, nearly.GetSelectedCount());
}

TEST(ObjClipboard, MovingTheSelectionTakesTheBlockPositions)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0));
    set.AddObj(MakeObj(50, 50));
    set.AddObj(MakeObj(60, 60));
    set.Select(1);
    set.Select(2);
    POINT at = {100, 10};
    std::vector<BYTE> block = Block({MakeObj(0, 0), MakeObj(16, 0)});
    // The first flag moves the selection instead of adding OBJs: the records are dealt out to the
    // selected OBJs in order, so index 1 gets 100 + 0 and index 2 gets 100 + 16, and the count
    // stays at 3.
    ASSERT_EQ(1, set.PasteObjs(block.data(), block.size(), nullptr, 0, at, true, false, false, false, true));
    EXPECT_EQ(3, set.GetObjCount());
    EXPECT_EQ(100, set.GetObj(1).x);
    EXPECT_EQ(116, set.GetObj(2).x);
    EXPECT_EQ(10, set.GetObj(2).y);
}

TEST(ObjClipboard, ABlockShorterThanItsCountIsRefused)
{
    std::vector<BYTE> block = Block({MakeObj(1, 1)});
    std::vector<BYTE> forged = block;
    forged[0] = 5;  // five records announced, one present
    std::vector<BYTE> huge = block;
    // Sets the top byte of the count, making it 0x40000001. Times 28 in 32 bits this wraps to 28,
    // the size of one record, so a careless size check would accept it.
    huge[3] = 0x40;
    // 1000 bytes end before the first record at 1264.
    std::vector<BYTE> cut(block.begin(), block.begin() + 1000);
    for (const auto& b : {forged, huge, cut}) {
        TestObjSet set;
        set.AddObj(MakeObj(9, 9));
        POINT at = {0, 0};
        EXPECT_EQ(0, Paste(set, b, at));
        EXPECT_EQ(1, set.GetObjCount());
    }
    // The trailing record after the records is not needed.
    TestObjSet set;
    POINT at = {0, 0};
    std::vector<BYTE> bare(block.begin(), block.end() - 28);
    EXPECT_EQ(1, Paste(set, bare, at));
}

TEST(ObjClipboard, AffineBlockRoundTripAndShortBlockIgnored)
{
    CObjSet source("chars.zcg");
    source.DecrementAffineValue(0, 4);
    source.IncrementAffineValue(2, 31);
    std::vector<BYTE> affine = source.BuildAffineBlock();
    ASSERT_EQ(388u, affine.size());
    std::vector<BYTE> block = Block({MakeObj(0, 0)});
    TestObjSet set;
    POINT at = {0, 0};
    // An affine block one byte short is left out, yet the OBJs are pasted and the result is 1; the
    // value read next must still be 0.
    ASSERT_EQ(1, set.PasteObjs(block.data(), block.size(), affine.data(), affine.size() - 1, at, false, false,
                               false, false, false));
    EXPECT_EQ(0, set.GetAffineValue(0, 4));
    ASSERT_EQ(1, set.PasteObjs(block.data(), block.size(), affine.data(), affine.size(), at, false, false,
                               false, false, false));
    // One step down from 0 and one step up from 256, as set in the source.
    EXPECT_EQ(-1, set.GetAffineValue(0, 4));
    EXPECT_EQ(257, set.GetAffineValue(2, 31));
}

TEST(ObjClipboard, CopyPutsTheBlocksOnTheDataSource)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0));
    set.Select(0);
    CCadDataSource source;
    EXPECT_EQ(1, set.CopySelection(&source, ObjSelectionBoxReference, 0, false));
    EXPECT_EQ(1, set.PutSelectionRect(&source, 0, 0, true));
    EXPECT_EQ(3u, source.GetRememberedCount());
    // Without a data source the copy fails with 0. The three entries so far stay, and CopyAll adds
    // two more to make five.
    EXPECT_EQ(0, set.CopySelection(nullptr, ObjSelectionBoxReference, 0, false));
    EXPECT_EQ(1, set.CopyAll(&source));
    EXPECT_EQ(5u, source.GetRememberedCount());
    source.FreeCachedGlobals();
}
