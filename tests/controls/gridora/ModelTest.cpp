// The control's per-entry arrays, entry and cell conversions and selection methods.
#include <gtest/gtest.h>
#include <windows.h>

#include "controls/gridora/GridoraCtrl.h"

namespace {

// A control object without a container, released at the end of the test.
struct Control {
    Control() : c(new CGridoraCtrl) {}
    ~Control() { c->Release(); }
    CGridoraCtrl* operator->() { return c; }
    CGridoraCtrl* c;
};

TEST(GridoraModel, PaletteSizeAllocatesZeroedArraysAndIdentityMapping)
{
    Control g;
    EXPECT_EQ(0, g->GetPaletteSize());
    ASSERT_TRUE(g->SetPaletteSize(5));
    EXPECT_EQ(5, g->GetPaletteSize());
    for (short i = 0; i < 5; ++i) {
        EXPECT_EQ(0, g->GetPalette(i));
        EXPECT_EQ(0u, g->GetWindowsPalette(i));
        EXPECT_EQ(0, g->GetFlag(i));
        EXPECT_EQ(i, g->GetMapping(i));
    }
    g->SetPalette(4, 0x7C1F);
    g->SetFlag(4, 0x12345);
    ASSERT_TRUE(g->SetPaletteSize(3));
    EXPECT_EQ(0, g->GetPalette(2));
    EXPECT_EQ(0, g->GetFlag(2));
    EXPECT_EQ(0, g->GetPalette(4));  // beyond the new size

    for (short bad : {0, -1, -32768}) {
        EXPECT_FALSE(g->SetPaletteSize(bad)) << bad;
        EXPECT_EQ(0, g->GetPaletteSize());
        EXPECT_EQ(0, g->GetFlag(0));
    }
}

TEST(GridoraModel, IndicesOutsideTheEntriesAreIgnoredOrReadAsZero)
{
    Control g;
    ASSERT_TRUE(g->SetPaletteSize(4));
    for (short i : {-1, 4, 100}) {
        g->SetPalette(i, 7);
        g->SetWindowsPalette(i, 7);
        EXPECT_FALSE(g->SetFlag(i, 1)) << i;
        EXPECT_EQ(0, g->GetPalette(i));
        EXPECT_EQ(0u, g->GetWindowsPalette(i));
        EXPECT_EQ(0, g->GetFlag(i));
    }
    EXPECT_TRUE(g->SetFlag(3, -5));
    EXPECT_EQ(-5, g->GetFlag(3));
    g->SetPalette(0, static_cast<long>(0xFFFFFFFFu));
    EXPECT_EQ(-1, g->GetPalette(0));  // the host's value comes back as it was stored
}

TEST(GridoraModel, CellAndEntryConversions)
{
    Control g;
    ASSERT_TRUE(g->SetPaletteSize(20));
    g->SetViewPort(4, 3, 2);  // 4 columns, 3 rows, first entry 2
    struct {
        int c, r, entry, clamped;
    } cells[] = {
        {0, 0, 2, 2},   {3, 0, 5, 5},  {0, 1, 6, 6},   {3, 2, 13, 13},
        {-1, 0, -1, 2}, {4, 0, -1, 5}, {0, 3, -1, 10}, {9, 9, -1, 13},
    };
    for (const auto& t : cells) {
        EXPECT_EQ(t.entry, g->CellToEntry(t.c, t.r)) << t.c << "," << t.r;
        EXPECT_EQ(t.clamped, g->CellToEntryClamped(t.c, t.r)) << t.c << "," << t.r;
    }
    g->SetViewPort(4, 3, 30);  // the clamped entry stays inside the entries
    EXPECT_EQ(19, g->CellToEntryClamped(0, 0));
    g->SetViewPort(4, 3, 2);
    EXPECT_EQ(1, g->EntryToCell(9).x);  // the offset is not subtracted
    EXPECT_EQ(2, g->EntryToCell(9).y);
    g->SetViewPort(4, 3, 0);

    // Row-major i <-> column-major j on a 4 x 3 grid.
    struct {
        int i, j;
    } orders[] = {{0, 0}, {1, 3}, {4, 1}, {11, 11}, {5, 4}, {3, 9}};
    for (const auto& t : orders) {
        EXPECT_EQ(t.j, g->RowToColumnMajor(t.i)) << t.i;
        EXPECT_EQ(t.i, g->ColumnToRowMajor(t.j)) << t.j;
    }
    EXPECT_EQ(-1, g->ColumnToRowMajor(12));  // column 4 does not exist
    EXPECT_EQ(-1, g->ColumnToRowMajor(-1));
    g->SetViewPort(0, 3, 0);
    EXPECT_EQ(-1, g->RowToColumnMajor(1));
    EXPECT_EQ(-1, g->ColumnToRowMajor(1));
}

TEST(GridoraModel, ViewPortPointersMayBeNull)
{
    Control g;
    g->SetViewPort(16, 8, 5);
    EXPECT_EQ(5, g->GetViewPort(nullptr, nullptr));
    short rows = 0;
    EXPECT_EQ(5, g->GetViewPort(nullptr, &rows));
    EXPECT_EQ(8, rows);
}

TEST(GridoraModel, SelectionMethodsInEachMode)
{
    Control g;
    ASSERT_TRUE(g->SetPaletteSize(12));
    g->SetViewPort(4, 3, 0);
    EXPECT_FALSE(g->SetSelection(4, 0));
    EXPECT_FALSE(g->SetSelection(0, 12));
    EXPECT_FALSE(g->SetSelection(0, -3));
    EXPECT_TRUE(g->SetSelection(3, -2));
    EXPECT_EQ(-2, g->GetSelection(3));
    EXPECT_EQ(-1, g->GetSelection(7));

    ASSERT_TRUE(g->SetSelections(2, 0, 1, 2));
    short l, t, r, b;
    ASSERT_TRUE(g->GetSelections(&l, &t, &r, &b));
    EXPECT_EQ(1, l);
    EXPECT_EQ(0, t);
    EXPECT_EQ(2, r);
    EXPECT_EQ(2, b);
    EXPECT_TRUE(g->IsSelect(1, 1));
    EXPECT_FALSE(g->IsSelect(0, 1));
    EXPECT_FALSE(g->SetSelections(0, 0, 4, 0));

    g->SetSelectMode(1);
    ASSERT_TRUE(g->SetSelectLine(3, 3));  // entries 3, 4, 5
    short start, len;
    ASSERT_TRUE(g->GetSelectLine(&start, &len));
    EXPECT_EQ(3, start);
    EXPECT_EQ(3, len);
    EXPECT_TRUE(g->IsSelect(3, 0));
    EXPECT_TRUE(g->IsSelect(1, 1));
    EXPECT_FALSE(g->IsSelect(2, 1));

    g->SetSelectMode(2);
    ASSERT_TRUE(g->SetSelectLine(1, 4));  // down column 1 and on to the top of column 2
    ASSERT_TRUE(g->GetSelectLine(&start, &len));
    EXPECT_EQ(1, start);
    EXPECT_EQ(4, len);
    EXPECT_TRUE(g->IsSelect(1, 2));
    EXPECT_TRUE(g->IsSelect(2, 0));
    EXPECT_FALSE(g->IsSelect(2, 1));
    EXPECT_FALSE(g->SetSelectLine(-1, 1));
    EXPECT_FALSE(g->SetSelectLine(0, 0));
}

TEST(GridoraModel, InvertingCheckMarksTouchesOnlyExistingEntries)
{
    Control g;
    ASSERT_TRUE(g->SetPaletteSize(6));  // fewer entries than the 4 x 3 grid shows
    g->SetViewPort(4, 3, 0);
    g->SetSelectMode(1);
    ASSERT_TRUE(g->SetSelectLine(4, 8));  // entries 4 .. 11, of which only 4 and 5 exist
    g->SetFlag(4, 0x10);
    g->InvertCheckSelections(0, 1);
    EXPECT_EQ(1, g->GetFlag(4));  // bit 0 was clear: the word becomes 1
    EXPECT_EQ(1, g->GetFlag(5));
    g->InvertCheckSelections(0, 1);
    EXPECT_EQ(0, g->GetFlag(4));
    g->InvertCheckSelections(1, 0);  // outside the selection: that cell alone
    EXPECT_EQ(1, g->GetFlag(1));
    EXPECT_EQ(0, g->GetFlag(0));
}

}  // namespace
