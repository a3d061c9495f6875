// Tests of selecting OBJs and of the editing commands on the selection.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "ObjSetTestSupport.h"

namespace {
// Tests that give each OBJ its own x use this list to see the order of the set as well as the
// positions.
std::vector<int> Xs(CObjSet& set)
{
    std::vector<int> xs;
    for (int i = 0; i < set.GetObjCount(); ++i)
        xs.push_back(set.GetObj(i).x);
    return xs;
}

std::vector<int> SelectedIndices(CObjSet& set)
{
    std::vector<int> selected;
    // Follows the same first/next walk as the editing commands' callers would, with a negative
    // index as its end.
    for (int i = set.GetFirstSelected(); i >= 0; i = set.GetNextSelected(i))
        selected.push_back(i);
    return selected;
}
}  // namespace

TEST(ObjEdit, GroupsAndFreeGroupNumbers)
{
    TestObjSet set;
    // The groups by index are 1, 2, 4, 0 and 2, so OBJs 1 and 4 share group 2 and OBJ 3 has no
    // group.
    for (int g : {1, 2, 4, 0, 2}) {
        ObjRecord r = MakeObj(0, 0);
        r.group = WORD(g);
        set.AddObj(r);
    }
    // The argument is the index of an OBJ, not a group number: OBJ 3 is ungrouped and gives -1,
    // while OBJ 4 is in group 2, whose first member is OBJ 1.
    EXPECT_EQ(-1, set.FindFirstInGroup(3));
    EXPECT_EQ(1, set.FindFirstInGroup(4));
    EXPECT_EQ(4, set.FindNextInGroup(1, 1));
    EXPECT_EQ(-1, set.FindNextInGroup(1, 4));
    // The search starts at the given number and skips those in use: from 1 it passes 1 and 2, from
    // 4 it passes 4.
    EXPECT_EQ(3, set.FirstFreeGroup(1));
    EXPECT_EQ(5, set.FirstFreeGroup(4));
}

TEST(ObjEdit, ClickSelectsTheGroupUnlessShiftIsHeld)
{
    TestObjSet set;
    for (int i = 0; i < 3; ++i) {
        ObjRecord r = MakeObj(i * 20, 0);
        r.group = i < 2 ? 3 : 0;
        set.AddObj(r);
    }
    // The result is the number of OBJs selected afterwards: the click hits OBJ 0 and its group
    // brings in OBJ 1.
    EXPECT_EQ(2, set.SelectAtPoint(5, 5, false));
    EXPECT_EQ((std::vector<int>{0, 1}), SelectedIndices(set));
    set.shift = true;
    // With shift the group is ignored, and as the last argument is false the earlier selection is
    // dropped.
    EXPECT_EQ(1, set.SelectAtPoint(25, 5, false));
    EXPECT_EQ((std::vector<int>{1}), SelectedIndices(set));
    // Passing true adds to the selection, so OBJ 2 joins OBJ 1. The click on an empty spot below
    // passes false and clears everything.
    EXPECT_EQ(2, set.SelectAtPoint(45, 5, true));
    EXPECT_EQ(0, set.SelectAtPoint(200, 100, false));
    EXPECT_EQ(0, set.GetSelectedCount());
}

TEST(ObjEdit, RubberBandSelectsTouchedObjsAndTheirGroups)
{
    TestObjSet set;
    ObjRecord a = MakeObj(0, 0), b = MakeObj(100, 0), c = MakeObj(200, 0);
    a.group = 7;
    c.group = 7;
    set.AddObj(a);
    set.AddObj(b);
    set.AddObj(c);
    // The dot (15, 15) is the last one of OBJ 0, which is 16 dots wide and high. OBJ 2 is far away
    // and comes in only through group 7.
    EXPECT_EQ(2, set.SelectInRect({15, 15, 15, 15}, false));  // an empty rectangle is widened
    EXPECT_EQ((std::vector<int>{0, 2}), SelectedIndices(set));
    // Adds OBJ 1, which starts at x = 100, to the two already selected.
    EXPECT_EQ(3, set.SelectInRect({90, 0, 110, 5}, true));
    EXPECT_EQ(3, set.GetSelectedCount());
}

TEST(ObjEdit, PaletteInRectLeavesSelectedObjsAlone)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0));
    set.AddObj(MakeObj(4, 4));
    ObjRecord distant = MakeObj(100, 100);
    distant.group = 2;
    ObjRecord close = MakeObj(2, 2);
    close.group = 2;
    set.AddObj(distant);
    set.AddObj(close);
    set.Select(0);
    // The rectangle touches OBJs 0, 1 and 3. OBJ 0 is selected and keeps its palette; OBJ 3 passes
    // the change on to OBJ 2 of the same group.
    set.SetPaletteInRect({5, 5, 6, 6}, 9);
    EXPECT_EQ(0, set.GetObj(0).palette);
    EXPECT_EQ(9, set.GetObj(1).palette);
    EXPECT_EQ(9, set.GetObj(2).palette);  // group member outside the rectangle
    EXPECT_EQ(9, set.GetObj(3).palette);
}

TEST(ObjEdit, MoveIsRefusedWhenAnyObjWouldLeaveTheCell)
{
    TestObjSet set;
    set.AddObj(MakeObj(255, 0));
    set.AddObj(MakeObj(0, 0));
    // The flag true moves all OBJs. OBJ 0 would reach 256, one past the limit of 255, so nothing
    // moves, not even OBJ 1, which had room.
    EXPECT_FALSE(set.MoveObjs(1, 0, true));
    EXPECT_EQ((std::vector<int>{255, 0}), Xs(set));
    set.Select(1);
    // With false only the selected OBJ 1 counts, so the one at the edge no longer blocks the move.
    EXPECT_TRUE(set.MoveObjs(1, -3, false));
    EXPECT_EQ((std::vector<int>{255, 1}), Xs(set));
    EXPECT_EQ(-3, set.GetObj(1).y);
}

TEST(ObjEdit, FlipsInTheBoxAndAboutTheOrigin)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0));
    set.AddObj(MakeObj(16, 0));
    set.Select(0);
    set.Select(1);
    // The box around both OBJs spans 32 dots, so they swap places as well as being mirrored.
    set.FlipInBox(1, false, false);
    EXPECT_EQ((std::vector<int>{16, 0}), Xs(set));
    EXPECT_EQ(1, set.GetObj(0).hflip);
    EXPECT_EQ(1, set.GetObj(1).hflip);

    TestObjSet one;
    one.AddObj(MakeObj(0, 5));
    one.Select(0);
    // The direction codes differ from those of FlipInBox: here 2 mirrors left to right and 1 top
    // to bottom, while FlipInBox takes 1 for left to right. The new x is -(0 + 16) = -16.
    one.FlipAboutOrigin(2, false, false);
    EXPECT_EQ(-16, one.GetObj(0).x);
    EXPECT_EQ(1, one.GetObj(0).hflip);
    one.FlipAboutOrigin(1, true, false);  // duplicate: the copy is flipped
    ASSERT_EQ(2, one.GetObjCount());
    EXPECT_EQ(5, one.GetObj(0).y);
    // The original stays at index 0 and the flipped copy follows it, at -(5 + 16) = -21.
    EXPECT_EQ(-21, one.GetObj(1).y);
    EXPECT_EQ(1, one.GetObj(1).vflip);
}

TEST(ObjEdit, SelectedSizeByShapeSizeOrCode)
{
    struct Case {
        int code, kind, value, expected;
    } cases[] = {
        {0x01, 1, 3, 0x23},
        {0x22, 0, 2, 0x21},
        {0x00, 2, 11, 0x32},
        {0x11, 0, 1, 0x02},
    };
    for (const auto& c : cases) {
        TestObjSet set;
        set.AddObj(MakeObj(3, 4, c.code));
        // With nothing selected the call reports 0 and changes nothing.
        EXPECT_EQ(0, set.SetSelectedSize(c.kind, c.value));
        set.Select(0);
        EXPECT_EQ(1, set.SetSelectedSize(c.kind, c.value));
        EXPECT_EQ(c.expected, set.GetObj(0).sizeCode);
        EXPECT_EQ(3, set.GetObj(0).x);
    }
}

TEST(ObjEdit, FitObjSizeKeepsToValidShapes)
{
    struct Case {
        int row, column;
        LONG w, h;
    } cases[] = {
        {8, 1, 4, 1}, {2, 8, 2, 4}, {3, 3, 2, 2}, {8, 8, 8, 8}, {5, 8, 4, 8}, {1, 1, 1, 1},
    };
    TestObjSet set;
    for (const auto& c : cases) {
        BYTE mask[8][8] = {};
        // The first index of the mask is the row, so this fills the top row and the next loop the
        // left column.
        for (int i = 0; i < c.row; ++i)
            mask[0][i] = 1;
        for (int i = 0; i < c.column; ++i)
            mask[i][0] = 1;
        SIZE size = set.FitObjSize(mask);
        EXPECT_EQ(c.w, size.cx) << c.row << "x" << c.column;
        EXPECT_EQ(c.h, size.cy) << c.row << "x" << c.column;
    }
}

TEST(ObjEdit, FrontDeleteAndGroupOfTheSelection)
{
    TestObjSet set;
    for (int i = 0; i < 4; ++i)
        set.AddObj(MakeObj(i, 0));
    set.Select(2);
    set.Select(3);
    set.BringSelectedToFront();
    // Each x was its index at the start. The selected OBJs keep their order among themselves, and
    // the selection moves with them to indexes 0 and 1.
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1}), Xs(set));
    EXPECT_EQ((std::vector<int>{0, 1}), SelectedIndices(set));
    set.GroupSelected(true);
    EXPECT_EQ(1, set.GetObj(0).group);
    EXPECT_TRUE(set.AnySelectedGrouped());
    set.DeleteSelected();
    // What is left are the two OBJs that were never selected.
    EXPECT_EQ((std::vector<int>{0, 1}), Xs(set));
    EXPECT_EQ(0, set.GetSelectedCount());
    EXPECT_FALSE(set.AnySelectedGrouped());
}

TEST(ObjEdit, RemovingASelectedObjDropsItsTracker)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0));
    set.AddObj(MakeObj(1, 0));
    set.Select(0);
    set.Select(1);
    // Removing an OBJ that is selected must lower the selected count as well, leaving just the
    // other one.
    set.RemoveObj(0);
    EXPECT_EQ(1, set.GetSelectedCount());
}

TEST(ObjEdit, ModeFlagsAndQueries)
{
    TestObjSet set;
    set.AddObj(MakeObj(0, 0, 0x01));
    set.AddObj(MakeObj(0, 0, 0x33));
    EXPECT_FALSE(set.AnySelectedWithShape(1));  // nothing selected
    set.Select(0);
    set.SetObjMode(2, false);
    set.SetAffineIndex(5);
    set.SetPalette(12, false);
    EXPECT_TRUE(set.AnyObjMode(2, false));
    // Looks at all OBJs, selected or not: the second one was not selected and keeps mode 0, so
    // mode 2 can never be found without mode 0.
    EXPECT_FALSE(set.AnyObjMode(2, true) && !set.AnyObjMode(0, true));
    EXPECT_TRUE(set.AnySelectedWithAffineIndex(5));
    EXPECT_TRUE(set.AnyAffine(1, false));
    EXPECT_TRUE(set.AnySelectedWithShape(1));
    EXPECT_TRUE(set.AnySelectedWithSideClass(1));
    EXPECT_TRUE(set.AnyPalette(12 + 16, true));  // low four bits
    EXPECT_FALSE(set.AnyMosaic(1, true));
    set.SetAffineIndex(0);
    EXPECT_FALSE(set.AnyAffine(1, true));
    set.SetDoubleSize(true, true);
    EXPECT_TRUE(set.AnyDoubleSize(1, true));
    // Compares the whole flag word, so a stray flag would fail here too. The window flag comes
    // from mode 2.
    EXPECT_EQ(ObjFlagAffine | ObjFlagDoubleSize | ObjFlagWindow, set.GetObj(0).flags);
}

TEST(ObjEdit, RegionOfRunningCharactersBecomesOneObj)
{
    FakePalette palette(256);
    FakeLinkService links;
    links.byPath = &palette;
    CChrImage characters;
    characters.Create(4, 2, 0, 7);
    FakeCharacterLookup lookup("chars.zcg", &characters);
    ObjRegion region;
    region.width = 4;
    region.height = 2;
    region.path = "chars.zcg";
    // Tiles are listed row by row, numbered 0 to 7 like the characters of the 4 x 2 image; that
    // running order lets them become one OBJ.
    for (int n = 0; n < 8; ++n)
        region.tiles.push_back({n, 6, 0});

    TestObjSet set;
    ObjRegionOptions options;
    // The point (13, 6) is snapped down to (8, 0).
    ASSERT_EQ(1, set.AddObjsFromRegion(region, 13, 6, true, false, options));
    ASSERT_EQ(1, set.GetObjCount());
    EXPECT_EQ(0x12, set.GetObj(0).sizeCode);  // 32 x 16
    EXPECT_EQ(8, set.GetObj(0).x);
    EXPECT_EQ(0, set.GetObj(0).y);
    EXPECT_EQ(6, set.GetObj(0).palette);
    EXPECT_EQ(1, set.GetSelectedCount());

    options.fitSizes = false;
    TestObjSet tiles;
    // Without fitting each tile becomes its own OBJ, and the 1 returned means success, not the
    // count of 8. Tile 7 is in column 3 of row 1, so it lies at (24, 8).
    ASSERT_EQ(1, tiles.AddObjsFromRegion(region, 0, 0, false, true, options));
    ASSERT_EQ(8, tiles.GetObjCount());
    EXPECT_EQ(7, tiles.GetObj(7).name);
    EXPECT_EQ(24, tiles.GetObj(7).x);
    EXPECT_EQ(8, tiles.GetObj(7).y);

    // The lookup knows only chars.zcg, so a region with another path is refused.
    region.path = "missing.zcg";
    EXPECT_EQ(0, tiles.AddObjsFromRegion(region, 0, 0, false, false, options));
}
