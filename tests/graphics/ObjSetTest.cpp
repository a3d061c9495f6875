// Tests of the object set's records: capacity, field setters, attribute words, the
// expanded form, affine words, renumbering and palette remapping.
#include <gtest/gtest.h>

#include "ObjSetTestSupport.h"

#include <cstring>

namespace {
// Index counts 16-bit words, low byte first. In an attribute block word 0 is the OBJ count and OBJ
// i has the three words from 1 + 3 * i, so the second OBJ's are words 4, 5 and 6.
WORD Word(const std::vector<BYTE>& block, size_t index)
{
    return WORD(block[index * 2] | (block[index * 2 + 1] << 8));
}

// Field-by-field equality of the parts a word round trip keeps.
void ExpectSameObj(const ObjRecord& a, const ObjRecord& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.priority, b.priority);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.sizeCode, b.sizeCode);
    // The affine index and the flips share bits of the second attribute word, so a round trip
    // brings back only the one that the affine flag selects.
    if (a.flags & ObjFlagAffine)
        EXPECT_EQ(a.affineIndex, b.affineIndex);
    else {
        EXPECT_EQ(a.hflip, b.hflip);
        EXPECT_EQ(a.vflip, b.vflip);
    }
}
}  // namespace

TEST(ObjSet, HoldsAtMost128Objs)
{
    CObjSet set("c.zcg");
    for (int i = 0; i < MaxObjs; ++i)
        ASSERT_EQ(i, set.AddObj(MakeObj(i, 0)));
    // A full set refuses in two ways: the calls that return an index give -1, while the inserting
    // calls, which return a success flag, give 0.
    EXPECT_EQ(-1, set.AddObj(MakeObj(0, 0)));
    EXPECT_EQ(0, set.InsertObj(0, MakeObj(0, 0)));
    EXPECT_EQ(-1, set.AppendObjField(ObjFieldNew, 0));
    EXPECT_EQ(0, set.InsertObjField(ObjFieldNew, 3, 0));
    EXPECT_EQ(-1, set.AddObjValues(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(MaxObjs, set.GetObjCount());
    // Each OBJ was given its index as x. An insertion at 0 that had moved records before failing
    // would leave 126 here.
    EXPECT_EQ(127, set.GetObj(127).x);
}

TEST(ObjSet, IndexOutsideTheRecordsIsAnInvalidArgument)
{
    CObjSet set("c.zcg");
    set.AddObj(MakeObj(1, 1));
    // With one record, index 1 is already one past the end. The calls must throw before they
    // change anything, which the final look at x confirms.
    EXPECT_TRUE(ThrowsInvalidArg([&] { set.SetObjField(ObjFieldX, 1, 5); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { set.RemoveObj(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { set.IncrementObjField(ObjFieldX, 7); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { set.InsertObj(5, MakeObj(0, 0)); }));
    EXPECT_EQ(1, set.GetObj(0).x);
}

TEST(ObjSet, AddingClampsAndClearsTheSelection)
{
    CObjSet set("c.zcg");
    // Both coordinates lie outside their ranges: x is held to -256..255, so 400 becomes 255, and y
    // goes no lower than -128.
    ObjRecord r = MakeObj(400, -300);
    r.selected = 1;
    set.AddObj(r);
    EXPECT_EQ(255, set.GetObj(0).x);
    EXPECT_EQ(-128, set.GetObj(0).y);
    EXPECT_EQ(0, set.GetObj(0).selected);
    // The setter clamps as well as AddObj, so a record cannot leave the range by either way.
    set.SetObjField(ObjFieldX, 0, -999);
    EXPECT_EQ(-256, set.GetObj(0).x);
}

TEST(ObjSet, RemovingMovesLaterObjsDownAndShrinksTheArray)
{
    CObjSet set("c.zcg");
    for (int i = 0; i < 3; ++i)
        set.AddObj(MakeObj(i * 10, 0));
    set.RemoveObj(1);
    EXPECT_EQ(2, set.GetObjCount());
    // The array itself shrinks with the count. The OBJ with x = 20 moves from index 2 to 1, so
    // indices held for later OBJs are stale after a removal.
    EXPECT_EQ(2, set.GetRecordArraySize());
    EXPECT_EQ(20, set.GetObj(1).x);
}

TEST(ObjSet, InsertedSlotKeepsFieldsButClearsFlagsAndSelection)
{
    CObjSet set("c.zcg");
    ObjRecord r = MakeObj(5, 6, 0x22, 40);
    r.flags = ObjFlagMosaic;
    set.AddObj(r);
    set.Select(0);
    // The new slot at 0 starts from the record already there, which is why name 40 appears in it,
    // while the old record moves on to index 1 with its mosaic flag.
    ASSERT_EQ(1, set.InsertObjField(ObjFieldNew, 0, 0));
    EXPECT_EQ(2, set.GetObjCount());
    EXPECT_EQ(0, set.GetObj(0).flags);
    EXPECT_EQ(0, set.GetObj(0).selected);
    EXPECT_EQ(40, set.GetObj(0).name);
    EXPECT_EQ(ObjFlagMosaic, set.GetObj(1).flags);
}

TEST(ObjSet, TranslucentAndWindowExcludeEachOther)
{
    CObjSet set("c.zcg");
    set.AddObj(MakeObj(0, 0));
    set.SetObjField(ObjFieldTranslucent, 0, 1);
    // Turning on one of the two flags turns the other off, whichever call does it; incrementing a
    // flag field counts as turning it on.
    set.SetObjField(ObjFieldWindow, 0, 1);
    EXPECT_EQ(ObjFlagWindow, set.GetObj(0).flags);
    set.IncrementObjField(ObjFieldTranslucent, 0);
    EXPECT_EQ(ObjFlagTranslucent, set.GetObj(0).flags);
}

TEST(ObjSet, DoubleSizeKeepsTheCentreAndAffineOffClearsItFirst)
{
    CObjSet set("c.zcg");
    ObjRecord r = MakeObj(0, 0, 0x22);
    r.flags = ObjFlagAffine;
    set.AddObj(r);
    // Size code 0x22 is 32 x 32 dots with its centre at 16, 16. The doubled box is 64 x 64, so its
    // corner must move by -16 on both axes to keep that centre.
    set.SetObjField(ObjFieldDoubleSize, 0, 1);
    EXPECT_EQ(-16, set.GetObj(0).x);
    EXPECT_EQ(-16, set.GetObj(0).y);
    EXPECT_EQ(ObjFlagAffine | ObjFlagDoubleSize, set.GetObj(0).flags);
    set.SetObjField(ObjFieldDoubleSize, 0, 0);
    EXPECT_EQ(0, set.GetObj(0).x);
    EXPECT_EQ(0, set.GetObj(0).y);
    set.SetObjField(ObjFieldDoubleSize, 0, 1);
    // Double size has to be undone while the OBJ is still affine, since that step moves the corner
    // back from -16 to 0. Clearing both flags alone would leave the OBJ displaced.
    set.SetObjField(ObjFieldAffine, 0, 0);
    EXPECT_EQ(0, set.GetObj(0).flags);
    EXPECT_EQ(0, set.GetObj(0).x);
    EXPECT_EQ(0, set.GetObj(0).y);
}

TEST(ObjSet, SizeCodeStepsFollowTheListAndStopAtItsEnds)
{
    // The steps follow a list, not the numeric value: the square 0x33 is followed by the wide
    // 0x01, and the wide 0x23 by the tall 0x10. The ends 0x00 and 0x32 stay where they are.
    struct Case {
        int from;
        bool up;
        int to;
    } cases[] = {
        {0x33, true, 0x01},  {0x32, true, 0x32}, {0x00, false, 0x00},
        {0x01, false, 0x33}, {0x11, true, 0x22}, {0x10, false, 0x23},
    };
    for (const auto& c : cases) {
        CObjSet set("c.zcg");
        set.AddObj(MakeObj(0, 0, c.from));
        if (c.up)
            set.IncrementObjField(ObjFieldSizeCode, 0);
        else
            set.DecrementObjField(ObjFieldSizeCode, 0);
        EXPECT_EQ(c.to, set.GetObj(0).sizeCode) << std::hex << c.from;
    }
}

TEST(ObjSet, SteppingXStopsAt127ThoughSettingAccepts255)
{
    CObjSet set("c.zcg");
    set.AddObj(MakeObj(126, 0));
    // The first step takes 126 to 127 and the second has no effect.
    set.IncrementObjField(ObjFieldX, 0);
    set.IncrementObjField(ObjFieldX, 0);
    EXPECT_EQ(127, set.GetObj(0).x);
    set.SetObjField(ObjFieldX, 0, 255);
    EXPECT_EQ(255, set.GetObj(0).x);
    // A value already beyond the stepper's limit is left alone, not pulled back to 127.
    set.IncrementObjField(ObjFieldX, 0);
    EXPECT_EQ(255, set.GetObj(0).x);
}

TEST(ObjSet, FieldLimitsOfTheSteppers)
{
    // Most cases start on the limit itself, so a step in that direction must change nothing. For y
    // the stepper stops at -127, one short of the -128 that a clamped record can hold.
    struct Case {
        int kind;
        int start;
        bool up;
        int expected;
    } cases[] = {
        {ObjFieldPalette, 15, true, 15},     {ObjFieldPalette, 0, false, 0}, {ObjFieldPriority, 3, true, 3},
        {ObjFieldAffineIndex, 31, true, 31}, {ObjFieldY, -127, false, -127}, {ObjFieldName, 0, true, 1},
    };
    for (const auto& c : cases) {
        CObjSet set("c.zcg");
        set.AddObj(MakeObj(0, 0));
        set.SetObjField(c.kind, 0, c.start);
        c.up ? set.IncrementObjField(c.kind, 0) : set.DecrementObjField(c.kind, 0);
        ObjRecord r = set.GetObj(0);
        int value = c.kind == ObjFieldPalette       ? r.palette
                    : c.kind == ObjFieldPriority    ? r.priority
                    : c.kind == ObjFieldAffineIndex ? r.affineIndex
                    : c.kind == ObjFieldY           ? r.y
                                                    : r.name;
        EXPECT_EQ(c.expected, value) << c.kind;
    }
}

TEST(ObjSet, SizeTablesOfTheAttributeWords)
{
    CObjSet set("c.zcg");
    // Shape and size each take the top two bits of their word. The last four codes have no
    // attribute form and give 0 for both, the same bits as 0x00.
    struct Case {
        int code;
        WORD shape, size;
    } cases[] = {
        {0x00, 0, 0},      {0x11, 0, 0x4000},      {0x22, 0, 0x8000},      {0x33, 0, 0xC000},
        {0x01, 0x4000, 0}, {0x02, 0x4000, 0x4000}, {0x12, 0x4000, 0x8000}, {0x23, 0x4000, 0xC000},
        {0x10, 0x8000, 0}, {0x20, 0x8000, 0x4000}, {0x21, 0x8000, 0x8000}, {0x32, 0x8000, 0xC000},
        {0x03, 0, 0},      {0x13, 0, 0},           {0x30, 0, 0},           {0x31, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shape, set.ShapeBitsFromSizeCode(c.code)) << std::hex << c.code;
        EXPECT_EQ(c.size, set.SizeBitsFromSizeCode(c.code)) << std::hex << c.code;
        // Only codes with bits of their own can be turned back: 0x23 gives shape 1 and size 3,
        // which lead to 0x23 again, but 0x03 would come back as 0x00.
        if (c.shape || c.size || c.code == 0) {
            EXPECT_EQ(c.code, set.SizeCodeFromAttr(c.shape >> 14, c.size >> 14));
        }
    }
}

TEST(ObjSet, AttributeWordsOf128ObjsReadBackToTheSameRecords)
{
    CObjSet set("c.zcg");
    for (int i = 0; i < MaxObjs; ++i) {
        // Over the 128 OBJs x runs from -256 to 252 and y from -128 to 126, so both signs pass
        // through the words, along with all twelve listed size codes.
        ObjRecord r =
            MakeObj(i * 4 - 256, (i * 2) % 256 - 128, SizeCodeList[i % 12], i * 7 % 1024, i % 3 ? 7 : 6);
        r.priority = WORD(i % 4);
        r.palette = BYTE(i % 16);
        r.group = WORD(i % 5);
        // The flags form only combinations that a record can keep: double size goes to OBJs with i
        // % 4 == 1, which are odd and therefore affine, and translucent and window never meet.
        r.flags = WORD((i % 2 ? ObjFlagAffine : 0) | (i % 4 == 1 ? ObjFlagDoubleSize : 0) |
                       (i % 3 == 0 ? ObjFlagTranslucent : (i % 3 == 1 ? ObjFlagWindow : 0)) |
                       (i % 5 == 0 ? ObjFlagMosaic : 0));
        r.affineIndex = WORD(i % 32);
        r.hflip = BYTE(i % 2 == 0);
        r.vflip = BYTE(i % 4 == 0);
        ASSERT_EQ(i, set.AddObj(r));
        if (i % 7 == 0)
            set.Select(i);
    }
    std::vector<BYTE> words = set.GetAttributeWords(false);
    // Two bytes of count and six bytes for each OBJ: 2 + 128 * 6 = 770.
    ASSERT_EQ(770u, words.size());
    EXPECT_EQ(128, Word(words, 0));

    CObjSet read("c.zcg");
    read.SetRecordCount(128);
    ASSERT_TRUE(read.SetFromAttributeWords(words.data(), words.size()));
    ASSERT_EQ(128, read.GetObjCount());
    for (int i = 0; i < MaxObjs; ++i) {
        ExpectSameObj(set.GetObj(i), read.GetObj(i));
        // Selection and group have no place in the words, so they read back as 0 although the
        // source had both set on some OBJs.
        EXPECT_EQ(0, read.GetObj(i).selected);
        EXPECT_EQ(0, read.GetObj(i).group);
    }
}

TEST(ObjSet, NegativePositionsSurviveTheAttributeWords)
{
    CObjSet set("c.zcg");
    set.AddObj(MakeObj(-1, -1, 0x00));
    std::vector<BYTE> words = set.GetAttributeWords(false);
    // y is stored in 8 bits and x in 9, so -1 becomes 0xFF and 0x1FF. Reading has to extend the
    // sign, or the OBJ would return at 255 and 511.
    EXPECT_EQ(0xFF, Word(words, 1) & 0xFF);
    EXPECT_EQ(0x1FF, Word(words, 2) & 0x1FF);
    CObjSet read("c.zcg");
    read.SetRecordCount(1);
    ASSERT_TRUE(read.SetFromAttributeWords(words.data(), words.size()));
    EXPECT_EQ(-1, read.GetObj(0).x);
    EXPECT_EQ(-1, read.GetObj(0).y);
}

TEST(ObjSet, AffineObjsWriteTheirIndexAndOthersTheirFlips)
{
    CObjSet set("c.zcg");
    ObjRecord affine = MakeObj(0, 0, 0x00);
    affine.flags = ObjFlagAffine;
    affine.hflip = 1;
    ObjRecord plain = MakeObj(0, 0, 0x00);
    plain.affineIndex = 9;
    plain.hflip = 1;
    plain.vflip = 1;
    set.AddObj(affine);
    set.AddObj(plain);
    std::vector<BYTE> words = set.GetAttributeWords(false);
    // The mask covers bits 9 to 13. The affine OBJ's hflip would show up here as 0x1000 and be
    // read as part of an index.
    EXPECT_EQ(0, Word(words, 2) & 0x3E00);       // index 0, no flip bits
    // Had the plain OBJ's index 9 been written too, it would add 0x1200 and the result would be
    // 0x3200.
    EXPECT_EQ(0x3000, Word(words, 5) & 0x3E00);  // both flips, no index
}

TEST(ObjSet, RepackingGivesNamesOneAfterAnother)
{
    for (int mode : {7, 6}) {
        CObjSet set("c.zcg");
        set.AddObj(MakeObj(0, 0, 0x11, 4, mode));
        set.AddObj(MakeObj(0, 0, 0x11, 4, mode));
        set.AddObj(MakeObj(0, 0, 0x11, 8, mode));
        std::vector<BYTE> words = set.GetAttributeWords(true);
        EXPECT_EQ(0, Word(words, 3) & 0x3FF);
        EXPECT_EQ(0, Word(words, 6) & 0x3FF);
        // The first two OBJs share name 4 and so share new name 0. Their 2 x 2 tiles take 4 names
        // in mode 7 and 8 in mode 6, where a 256-colour tile counts double, and the third OBJ
        // follows them.
        EXPECT_EQ(mode == 7 ? 4 : 8, Word(words, 9) & 0x3FF);
    }
}

TEST(ObjSet, AShortOrOverfullWordBlockIsRefused)
{
    CObjSet set("c.zcg");
    set.AddObj(MakeObj(3, 3));
    std::vector<BYTE> words = {2, 0, 0, 0, 0, 0, 0, 0};  // two OBJs announced, one present
    EXPECT_FALSE(set.SetFromAttributeWords(words.data(), words.size()));
    // The block is long enough for its 129 OBJs, so the count above MaxObjs is the only ground for
    // refusing it.
    std::vector<BYTE> many(2 + 6 * 129, 0);
    many[0] = 129;
    EXPECT_FALSE(set.SetFromAttributeWords(many.data(), many.size()));
    // A refused block leaves the existing records as they were.
    EXPECT_EQ(1, set.GetObjCount());
    EXPECT_EQ(3, set.GetObj(0).x);
}

TEST(ObjSet, NegativeAffineValuesKeepTheirSignThroughTheWords)
{
    CObjSet set("c.zcg");
    set.DecrementAffineValue(0, 0);  // rotation 0 -> -1
    for (int i = 0; i < 512; ++i)
        set.DecrementAffineValue(1, 3);  // scale x 256 -> -256 (mirrored)
    int count = 0;
    std::vector<WORD> words = set.GetAffineWords(count);
    ASSERT_EQ(32, count);
    // 32 sets of three values each: rotation, scale x and scale y.
    ASSERT_EQ(96u, words.size());
    CObjSet read("c.zcg");
    read.SetAffineFromWords(words.data(), count);
    // The words are unsigned, so -1 travels as 0xFFFF and -256 as 0xFF00; without sign extension
    // they would read as 65535 and 65280.
    EXPECT_EQ(-1, read.GetAffineValue(0, 0));
    EXPECT_EQ(-256, read.GetAffineValue(1, 3));
    EXPECT_EQ(256, read.GetAffineValue(2, 3));
}

TEST(ObjSet, ExpandedRecordsRoundTrip)
{
    CObjSet set("c.zcg");
    ObjRecord r = MakeObj(-200, -100, 0x23, 300, 6);
    r.flags = ObjFlagWindow | ObjFlagMosaic | ObjFlagAffine;
    r.priority = 2;
    r.palette = 9;
    r.hflip = 1;
    set.AddObj(r);
    set.AddObj(MakeObj(255, 127, 0x10, 5, 7));
    std::vector<BYTE> block = set.GetExpandedRecords(false, nullptr, 0);
    // A 4-byte header, whose first byte holds the count, and 20 bytes for each record: 4 + 2 * 20
    // = 44.
    ASSERT_EQ(44u, block.size());
    EXPECT_EQ(2, block[0]);
    CObjSet read("c.zcg");
    ASSERT_EQ(2, read.SetFromExpandedRecords(block.data(), block.size()));
    ObjRecord back = read.GetObj(0);
    EXPECT_EQ(-200, back.x);
    EXPECT_EQ(-100, back.y);
    EXPECT_EQ(0x23, back.sizeCode);
    EXPECT_EQ(300, back.name);
    EXPECT_EQ(6, back.mode);
    EXPECT_EQ(r.flags, back.flags);
    // Unlike the attribute words, the expanded form keeps the flip of an affine OBJ.
    EXPECT_EQ(1, back.hflip);
    EXPECT_EQ(9, back.palette);
    EXPECT_EQ(255, read.GetObj(1).x);
    // One byte short of the announced records is enough for the whole block to be refused with -1.
    EXPECT_EQ(-1, read.SetFromExpandedRecords(block.data(), block.size() - 1));
}

TEST(ObjSet, ExpandedNamesShareAListAcrossCells)
{
    std::vector<CObjSet::SharedName> shared;
    CObjSet first("c.zcg"), second("c.zcg");
    first.AddObj(MakeObj(0, 0, 0x11, 40));   // 4 tiles
    first.AddObj(MakeObj(0, 0, 0x00, 50));   // 1 tile
    second.AddObj(MakeObj(0, 0, 0x00, 60));  // new
    second.AddObj(MakeObj(0, 0, 0x11, 40));  // already given
    // Reads the name at byte 16 of record i, past the 4-byte header, low byte first.
    auto name = [](const std::vector<BYTE>& b, int i) {
        return b[4 + 20 * i + 16] | (b[4 + 20 * i + 17] << 8);
    };
    // The order of these two calls matters: the first cell gives 40 and 50 the names 0 and 4, and
    // the second carries on at 5 for 60 but finds 40 in the list and reuses 0.
    std::vector<BYTE> a = first.GetExpandedRecords(true, &shared, 0);
    std::vector<BYTE> b = second.GetExpandedRecords(true, &shared, 0);
    EXPECT_EQ(0, name(a, 0));
    EXPECT_EQ(4, name(a, 1));
    EXPECT_EQ(5, name(b, 0));
    EXPECT_EQ(0, name(b, 1));
    EXPECT_EQ(3u, shared.size());
    EXPECT_EQ(2, first.GetNameUnits(1, 1, 7, 1));  // 4 tiles in units of 2
    EXPECT_EQ(1, first.GetNameUnits(0, 0, 7, 3));  // ceiling
}

TEST(ObjSet, RenumberingAndPaletteRemapping)
{
    CObjSet set("c.zcg");
    set.AddObj(MakeObj(0, 0, 0x00, 3, 7));
    set.AddObj(MakeObj(0, 0, 0x00, 6, 6));  // character 3 in 256 colours
    set.AddObj(MakeObj(0, 0, 0x00, 9, 7));
    // Character numbers are matched, not raw names. In 256 colours a character spans two names, so
    // name 6 is character 3 and becomes 10 * 2 = 20. A new number of -1 leaves the OBJ as it is.
    int oldNumbers[] = {3, 9}, newNumbers[] = {10, -1};
    EXPECT_TRUE(set.RenumberCharacters(oldNumbers, newNumbers, 2));
    EXPECT_EQ(10, set.GetObj(0).name);
    EXPECT_EQ(20, set.GetObj(1).name);
    EXPECT_EQ(9, set.GetObj(2).name);
    // Characters no OBJ names: nothing renamed, and the set says so.
    int unused[] = {40}, elsewhere[] = {41};
    EXPECT_FALSE(set.RenumberCharacters(unused, elsewhere, 1));
    // Old and new numbers alternate, and an old number of -1 ends the list.
    int pairs[] = {10, 1, -1, 0};
    set.RenumberCharactersByPairs(pairs);
    EXPECT_EQ(1, set.GetObj(0).name);

    // The entry for palette i is at 1 + i. The identity mapping changes no OBJ, so the call
    // returns false.
    int table[17] = {0};
    for (int i = 0; i < 16; ++i)
        table[1 + i] = i;
    EXPECT_FALSE(set.RemapPalettes(table));
    table[1 + 0] = 5;
    EXPECT_TRUE(set.RemapPalettes(table));
    EXPECT_EQ(5, set.GetObj(2).palette);
}

TEST(ObjSet, CopyToTakesRecordsPathTagAndComment)
{
    CObjSet set("a.zcg");
    set.AddObj(MakeObj(7, 8));
    set.SetComment("note");
    set.SetColour(3, 0);
    set.IncrementAffineValue(0, 0);
    CObjSet other("b.zcg");
    set.CopyTo(other);
    EXPECT_EQ(1, other.GetObjCount());
    EXPECT_EQ(7, other.GetObj(0).x);
    EXPECT_STREQ("a.zcg", other.GetPath());
    EXPECT_STREQ("note", other.GetComment());
    EXPECT_EQ(3, other.GetColourIndex());
    // COLORREF keeps red in its low byte, so this is full red and green with less blue, a light
    // yellow.
    EXPECT_EQ(COLORREF(0x99FFFF), other.GetColour());
    // The source's value was raised to 1 beforehand, so 0 here shows that the target kept its own.
    EXPECT_EQ(0, other.GetAffineValue(0, 0));  // affine sets are not copied
    other.SetRecordCount(0);
    EXPECT_EQ(0, other.GetObjCount());
}
