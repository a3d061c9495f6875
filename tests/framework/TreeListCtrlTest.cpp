// The tree-list control in a real owner window: ids, rows of shown items, expansion,
// column widths, tips and the owner messages.
#include <gtest/gtest.h>

#include "TreeListTestSupport.h"
#include "framework/TreeListEdit.h"

namespace {

// Runs the tree-list control inside a real owner window and checks it through its rows, its pixels
// and the messages its owner records. SetUp builds a new host for each test, so ids and notes
// start afresh. Most tests call FillGroups for a small two-level tree, change it through the
// control or by clicks, and then compare the shown rows, often through RowIds. Tests that count
// owner messages clear the notes first, so that those from filling the tree do not count.
class TreeListCtrlTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.Create()); }
    // Top-level group 0 with children 1 and 2, a top-level item 3 with child 4.
    void FillGroups()
    {
        // The order matters: AddSubItem works on the item inserted last, and ids are given from 0
        // in order of insertion, so the parents 0 and 3 below mean "group" and "second".
        tree().InsertItem("group", -1, 0, 0, 0);
        tree().AddSubItem("", 0, 0);
        tree().InsertItem("a", 0, 0, 0, 0);
        tree().AddSubItem("va", 1, 0);
        tree().InsertItem("b", 0, 0, 0, 0);
        tree().AddSubItem("vb", 1, 0);
        tree().InsertItem("second", -1, 0, 0, 0);
        tree().InsertItem("c", 3, 0, 0, 0);
    }
    std::vector<int> RowIds()
    {
        std::vector<int> ids;
        for (int row = 0; row < tree().GetItemCount(); ++row) {
            auto* item = (CTreeListItem*)tree().GetItemData(row);
            // An item must also know its own row. A row without an item, or with an outdated
            // m_row, gives -100, which no expected list contains.
            ids.push_back(item != nullptr && item->m_row == row ? item->m_id : -100);
        }
        return ids;
    }
    CTreeListCtrl& tree() { return host.tree; }
    TreeListHost host;
};

TEST_F(TreeListCtrlTest, IdsFollowInsertionAndRestartAfterDeleteAll)
{
    FillGroups();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(tree().FindItem(4)->m_depth, 1);
    // An unknown parent puts the item at the top level.
    EXPECT_EQ(tree().InsertItem("orphan", 77, 0, 0, 0), 5);
    EXPECT_EQ(tree().FindItem(5)->m_parent, nullptr);
    EXPECT_EQ(tree().FindItemByText("b")->m_id, 2);
    tree().DeleteAllItems();
    EXPECT_EQ(tree().GetItemCount(), 0);
    EXPECT_EQ(tree().InsertItem("again", -1, 0, 0, 0), 0);
}

TEST_F(TreeListCtrlTest, AddSubItemNeedsTheCellBefore)
{
    tree().InsertItem("x", -1, 0, 0, 0);
    EXPECT_EQ(tree().AddSubItem("one", 0, 0), 1);
    // The current column moves on although no cell is added two columns later.
    EXPECT_EQ(tree().InsertCell(0, 3, "far", 0, 0), 0);
    EXPECT_EQ(tree().GetCell(tree().FindItem(0), 1)->m_text, "one");
    // The refused InsertCell has moved the current column past the gap, so this cell has none
    // before it either and is refused too.
    EXPECT_EQ(tree().AddSubItem("late", 0, 0), 0);
}

TEST_F(TreeListCtrlTest, CollapseAndExpandKeepRowsInDisplayOrder)
{
    FillGroups();
    host.owner.notes.clear();
    EXPECT_EQ(tree().Collapse(0), 1);
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 3, 4}));
    // A second Collapse finds nothing to change and answers 0.
    EXPECT_EQ(tree().Collapse(0), 0);
    // A new top-level item comes directly after the rows that are shown.
    tree().InsertItem("last", -1, 0, 0, 0);
    // The new item has id 5 but row 3, as the hidden items 1 and 2 take no rows.
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 3, 4, 5}));
    tree().Expand(0);
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // One note for the collapse and one for the expansion; the Collapse that changed nothing adds
    // none.
    EXPECT_EQ(host.owner.Of(WM_USER + 2).size(), 2u);
    // Items inserted under a collapsed item get no row.
    tree().SetCurrentItemExpandFlag(1);
    tree().Collapse(3);
    tree().InsertItem("hidden", 3, 0, 0, 0);
    // "hidden" has id 6 and is missing here together with 4, the other child of the collapsed item
    // 3.
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST_F(TreeListCtrlTest, ExpandBoxTogglesAndANonParentBoxDoesNothing)
{
    FillGroups();
    CRect row;
    tree().GetItemRect(0, &row, LVIR_BOUNDS);
    // Seven pixels from the left edge lies in the expand box. Row 0 stays in place when its
    // children go, so the same point serves for the second click.
    host.Click(CPoint(row.left + 7, row.CenterPoint().y));
    EXPECT_EQ(tree().FindItem(0)->m_expanded, 0);
    EXPECT_EQ(tree().GetItemCount(), 3);
    host.Click(CPoint(row.left + 7, row.CenterPoint().y));
    EXPECT_EQ(tree().GetItemCount(), 5);
    int column = 0, hitRow = 0;
    tree().GetItemRect(1, &row, LVIR_BOUNDS);
    tree().HitTest(row.left + 7, row.CenterPoint().y, column, hitRow);
    // hitRow starts at 0, so the -1 must come from HitTest: row 1 is "a", which has no children
    // and so no box to hit.
    EXPECT_EQ(hitRow, -1);
    host.Click(CPoint(row.left + 7, row.CenterPoint().y));
    EXPECT_EQ(tree().GetItemCount(), 5);
}

TEST_F(TreeListCtrlTest, RowsAre15PixelsHighForNinePoints)
{
    FillGroups();
    CRect row;
    ASSERT_TRUE(tree().GetItemRect(0, &row, LVIR_BOUNDS));
    // A face the system replaces by a taller one (as the Japanese system does) takes more.
    HDC dc = ::GetDC(tree().m_hWnd);
    // Text metrics describe the font selected into the DC, so the tree's font goes in first and
    // the old one is put back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, tree().GetTreeFont()->GetSafeHandle());
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(tree().m_hWnd, dc);
    // Text 12 high still gets a row of exactly 15, while text 18 high needs at least 18.
    if (metrics.tmHeight < 15)
        EXPECT_EQ(row.Height(), 15);
    else
        EXPECT_GE(row.Height(), metrics.tmHeight);
}

TEST_F(TreeListCtrlTest, ColumnsNeverGetNarrowerThan15)
{
    FillGroups();
    tree().SetColumnWidth(0, 5);
    PumpMessages();
    EXPECT_EQ(tree().GetColumnWidth(0), 15);
    tree().SetColumnWidth(0, 80);
    EXPECT_EQ(tree().GetColumnWidth(0), 80);
}

TEST_F(TreeListCtrlTest, AnOwnerAnswering0RefusesColumnDragsAndScrolling)
{
    FillGroups();
    host.owner.moveAnswer = 0;
    tree().SetColumnWidth(0, 60);
    // The width is still the 100 from before, so the 60 was refused.
    EXPECT_EQ(tree().GetColumnWidth(0), 100);
    host.owner.notes.clear();
    tree().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(host.owner.Of(WM_USER + 3).size(), 1u);
    // The same call now succeeds, which shows that the owner's answer alone caused the refusal.
    host.owner.moveAnswer = 1;
    tree().SetColumnWidth(0, 60);
    EXPECT_EQ(tree().GetColumnWidth(0), 60);
}

TEST_F(TreeListCtrlTest, LongTextsShowACutTipOverTheirCell)
{
    const CString longText(std::string(100, 'x').c_str());
    tree().InsertItem("long", -1, 0, 0, 0);
    tree().AddSubItem(longText, 0, 0);
    tree().InsertItem("short", -1, 0, 0, 0);
    tree().AddSubItem("ok", 0, 0);
    tree().InsertItem("named", -1, 0, 0, 0);
    tree().AddSubItem("C:\\a\\b.zcl", 0, 0);
    // Applies to the cell added last: it shows the short name and keeps the full path for the tip.
    tree().SetCurrentCellTexts("b.zcl", "C:\\a\\b.zcl");
    struct Case {
        int id;
        bool active;
        CString tip;
    };
    // The 100 letters are cut to 76 and three dots, 79 characters in all. "ok" fits its cell, and
    // coming second it also shows that the tip of the first case goes away. The path has a tip
    // although its shown name is short.
    const Case cases[] = {
        {0, true, CString(std::string(76, 'x').c_str()) + "..."}, {1, false, ""}, {2, true, "C:\\a\\b.zcl"}};
    for (const Case& c : cases) {
        const CPoint centre = host.CellCentre(c.id, 1);
        // The message is sent straight to the control in client coordinates, so the real mouse
        // need not move.
        tree().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(tree().IsTipActive(), c.active) << c.id;
        if (c.active) {
            EXPECT_EQ(tree().GetTipText(), c.tip) << c.id;
        }
    }
}

TEST_F(TreeListCtrlTest, RowsAreDrawnWithTheirColoursAndTheExpandBox)
{
    FillGroups();
    tree().SetCellColorMode(0, 0, 1);
    tree().SetCellColorMode(0, 1, 1);
    tree().RedrawWindow();
    PumpMessages();
    CRect row;
    tree().GetItemRect(0, &row, LVIR_BOUNDS);
    HDC dc = ::GetDC(tree().m_hWnd);
    // Forty pixels in is clear of the expand box, and two below the top edge keeps near the row's
    // border.
    const COLORREF group = ::GetPixel(dc, row.left + 40, row.top + 2);
    // The minus of the expanded box: a stroke in the text colour across the band's middle.
    int stroke = 0;
    // Walks the first 15 pixels along one line: a row from 0 to 15 is read at 15 / 2 - 1 = 6.
    for (int x = row.left; x < row.left + 15; ++x)
        if (::GetPixel(dc, x, (row.top + row.bottom) / 2 - 1) == ::GetSysColor(COLOR_WINDOWTEXT))
            ++stroke;
    CRect child;
    tree().GetItemRect(1, &child, LVIR_BOUNDS);
    // The same offset in a row without a colour mode, so that the two backgrounds can be told
    // apart.
    const COLORREF plain = ::GetPixel(dc, child.left + 40, child.top + 2);
    ::ReleaseDC(tree().m_hWnd, dc);
    EXPECT_EQ(group, ::GetSysColor(COLOR_ACTIVEBORDER));
    EXPECT_GE(stroke, 5);
    EXPECT_EQ(plain, ::GetSysColor(COLOR_WINDOW));
}

}  // namespace
