// Tests of the records of copied OBJs read back from bytes of any origin, and of the move
// tracker that marks selected OBJs.
#include <gtest/gtest.h>

#include "ObjSetTestSupport.h"
#include "graphics/MoveTracker.h"
#include "graphics/ObjClipRecords.h"

#include <cstring>

// Writes a record, reads it back, then spoils the bytes in one way at a time: too short, wrong
// kind, no data.
TEST(ObjClipRecords, SelectionRecordRoundTripsAndDamagedOnesAreRefused)
{
    ObjClipRecord record;
    record.offsetX = -12;
    record.offsetY = 7;
    record.width1 = 31;
    record.height1 = 15;
    record.oneDimensional = 1;
    std::vector<BYTE> bytes = BuildObjClipRecord(record);
    ASSERT_EQ(ObjClipRecordSize, bytes.size());
    ObjClipRecord back;
    // The 9 must be overwritten: the 2 expected below can then only come from the bytes, where the
    // untouched default kind of record was written.
    back.kind = 9;
    ASSERT_TRUE(ReadObjClipRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(-12, back.offsetX);
    EXPECT_EQ(7, back.offsetY);
    EXPECT_EQ(31, back.width1);
    EXPECT_EQ(2, back.kind);
    EXPECT_EQ(1, back.oneDimensional);

    ObjClipRecord untouched;
    // A marker value: after three refused reads it must still be 99, which shows that a failed
    // read does not write its output.
    untouched.offsetX = 99;
    EXPECT_FALSE(ReadObjClipRecord(bytes.data(), bytes.size() - 1, untouched));
    // The kind is the 32-bit field at byte 16, so changing its low byte turns 2 into 3 while the
    // size stays right.
    bytes[16] = 3;  // no such kind
    EXPECT_FALSE(ReadObjClipRecord(bytes.data(), bytes.size(), untouched));
    EXPECT_FALSE(ReadObjClipRecord(nullptr, 28, untouched));
    EXPECT_EQ(99, untouched.offsetX);
}

// The block starts with a 4-byte count, followed by the path in MAX_PATH bytes. Each bad case
// breaks one of the conditions for reading this head.
TEST(ObjClipRecords, ObjBlockHeadIsBoundedByItsBytesAndByACell)
{
    CObjSet source("c:\\work\\chars.zcg");
    source.AddObj(MakeObj(1, 2));
    source.AddObj(MakeObj(3, 4));
    std::vector<BYTE> block = source.BuildSetBlock();
    ObjBlockHead head;
    ASSERT_TRUE(ReadObjBlockHead(block.data(), block.size(), head));
    EXPECT_EQ(2, head.count);
    EXPECT_EQ("c:\\work\\chars.zcg", head.path);

    struct Case {
        const char* what;
        size_t size;
        DWORD count;
        bool pathUnterminated;
    };
    // The first case announces two records with room for one of 28 bytes. The second has room for
    // all 129, so only the limit of the cell can refuse it. The last ends at byte 100, inside the
    // path field.
    const Case cases[] = {
        {"records cut short", ObjBlockHeaderSize + 28, 2, false},
        {"more OBJs than a cell holds", ObjBlockHeaderSize + 129 * 28, 129, false},
        {"a count that would overflow", block.size(), 0xFFFFFFFFu, false},
        {"a path without its end", block.size(), 2, true},
        {"no room for the path", 100, 0, false},
    };
    for (const Case& c : cases) {
        // The buffer is first made large enough for the whole valid block, so the copy cannot
        // overrun it, and is cut to the size of the case afterwards.
        std::vector<BYTE> bad(std::max(c.size, block.size()), 0);
        std::memcpy(bad.data(), block.data(), block.size());
        bad.resize(c.size);
        std::memcpy(bad.data(), &c.count, 4);
        // Fills bytes 4 to 263, the whole path field, leaving no terminator inside it.
        if (c.pathUnterminated)
            std::memset(bad.data() + 4, 'a', MAX_PATH);
        ObjBlockHead out;
        // A marker again: a refused head must leave the count of the caller at -7.
        out.count = -7;
        EXPECT_FALSE(ReadObjBlockHead(bad.data(), bad.size(), out)) << c.what;
        EXPECT_EQ(-7, out.count) << c.what;
    }
}

TEST(ObjClipRecords, DamagedObjBlockLeavesTheCellUnchanged)
{
    CObjSet source("chars.zcg");
    for (int i = 0; i < 3; ++i)
        source.AddObj(MakeObj(i * 8, 0));
    std::vector<BYTE> block = source.BuildSetBlock();
    DWORD claimed = 200;  // a record from another process claiming more than a cell holds
    // There is room for all 200 claimed records and the trailing one, so the size cannot be the
    // reason for the refusal; the count is.
    std::vector<BYTE> tooMany(ObjBlockHeaderSize + 200 * 28 + 28, 0);
    std::memcpy(tooMany.data(), &claimed, 4);

    CObjSet target("chars.zcg");
    target.AddObj(MakeObj(5, 5));
    POINT at = {0, 0};
    EXPECT_EQ(0, target.PasteObjs(tooMany.data(), tooMany.size(), nullptr, 0, at, false, false, false, false,
                                  true));
    // The last 28 bytes are a trailing record the paste can do without. Cutting 29 takes one byte
    // of the third real record, and then none of the three may be pasted.
    EXPECT_EQ(0, target.PasteObjs(block.data(), block.size() - 29, nullptr, 0, at, false, false, false, false,
                                  true));
    EXPECT_EQ(1, target.GetObjCount());
    EXPECT_EQ(5, target.GetObj(0).x);
}

TEST(ObjClipRecords, AffineBlockRoundTripsThroughTheSet)
{
    ObjAffineSets sets;
    // Indexes 0 and 31 are the ends of the tables, and the negative scale checks that the sign
    // survives.
    sets.rotation[3] = 90;
    sets.scaleX[31] = 512;
    sets.scaleY[0] = -256;
    std::vector<BYTE> bytes = BuildObjAffineBlock(sets);
    ASSERT_EQ(ObjAffineBlockSize, bytes.size());
    ObjAffineSets back;
    ASSERT_TRUE(ReadObjAffineBlock(bytes.data(), bytes.size(), back));
    EXPECT_EQ(90, back.rotation[3]);
    EXPECT_EQ(512, back.scaleX[31]);
    EXPECT_EQ(-256, back.scaleY[0]);
    EXPECT_FALSE(ReadObjAffineBlock(bytes.data(), bytes.size() - 1, back));

    CObjSet set("chars.zcg");
    // A block with no OBJs, so the paste brings only the affine values; comparing whole blocks
    // then covers every one of them, not just the three set above.
    std::vector<BYTE> objs = CObjSet("chars.zcg").BuildSetBlock();
    POINT at = {0, 0};
    set.PasteObjs(objs.data(), objs.size(), bytes.data(), bytes.size(), at, false, false, false, false, true);
    EXPECT_EQ(bytes, set.BuildAffineBlock());
}

TEST(MoveTracker, OffersNoHandlesWhateverItsStyle)
{
    const RECT r = {10, 10, 50, 40};
    // The plain tracker is the control: it proves that the tested point really lies on a handle,
    // so a miss by the move tracker means something.
    CRectTracker plain(r, CRectTracker::dottedLine | CRectTracker::resizeOutside);
    CMoveTracker move(r, CRectTracker::dottedLine | CRectTracker::resizeOutside);
    RECT handle;
    ASSERT_TRUE(plain.GetHandleRect(CRectTracker::hitBottomRight, &handle));
    const POINT onHandle = {handle.left + 1, handle.top + 1};
    EXPECT_EQ(CRectTracker::hitBottomRight, plain.HitTest(onHandle));
    EXPECT_EQ(CRectTracker::hitNothing, move.HitTest(onHandle));
    EXPECT_EQ(CRectTracker::hitMiddle, move.HitTest(POINT{20, 20}));
    EXPECT_EQ(0u, move.GetHandleMask());

    // Drawn, it shows only its dotted outline: no handle square beyond the rectangle.
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    // The negative height makes the rows top-down, so the dot (x, y) is px[y * 64 + x].
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Grey rather than black, because the handle is expected to be black and would not show on a
    // zeroed bitmap.
    std::memset(bits, 0x80, 64 * 64 * 4);
    move.Draw(dc);
    // GDI may batch its drawing; without the flush the bits could be read before the drawing
    // reaches them.
    GdiFlush();
    const DWORD* px = static_cast<const DWORD*>(bits);
    EXPECT_EQ(0x80808080u, px[(handle.top + 2) * 64 + handle.left + 2]);
    plain.Draw(dc);
    GdiFlush();
    // Masks off the top byte, which is no part of the colour in a BI_RGB bitmap.
    EXPECT_EQ(0u, px[(handle.top + 2) * 64 + handle.left + 2] & 0xFFFFFF);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(MoveTracker, SelectedObjsGetDottedMoveTrackers)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0, 0x11));
    set.Select(0);
    // At scale 1 the OBJ at (0, 0) has its tracker at (256, 128). It is 16 dots wide and high, so
    // 256 + 15 is its last inner column and 256 + 16 already lies outside.
    set.UpdateTrackerRects(1, 0, 0);
    const CMoveTracker& tracker = set.GetTracker(0);
    EXPECT_EQ(UINT(CRectTracker::dottedLine), tracker.m_nStyle);
    EXPECT_EQ(CRectTracker::hitNothing,
              tracker.HitTest(POINT{256 + 16, 128 + 16}));  // where a handle would be
    EXPECT_EQ(CRectTracker::hitMiddle, tracker.HitTest(POINT{256 + 15, 128 + 15}));
}
