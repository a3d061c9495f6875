// The Basis page's two lists in a real owner window: their columns, the row limit with its
// message, deleting with renumbering, swapping, defaults, and values read and written by the
// columns' rules.
#include <gtest/gtest.h>

#include "framework/TreeListTestSupport.h"
#include "platform/MessageBox.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "res/PreviewBasisPageIds.h"

#include <vector>

namespace {

// Runs the BG and animation lists as real controls in an owner window and checks what the list
// helpers do to their rows. Each test first sets up a list's columns, then adds rows, changes
// cells through the helpers and reads them back as text, number or check state. A hook takes the
// place of message boxes and records their string ids, so a refused row can be checked without a
// box waiting for an answer. The second list lets a test use both kinds of column at once.
class BasisListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.owner.CreateEx(0, CWnd::RegisterWndClass(0), "lists", WS_POPUP | WS_VISIBLE, 0, 0,
                                        800, 300, nullptr, nullptr));
        // Single selection is set on purpose: setting up the BG columns has to remove it, which
        // the first test checks.
        const DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL;
        ASSERT_TRUE(list.Create(style, CRect(0, 0, 800, 150), &host.owner, 1913));
        ASSERT_TRUE(second.Create(style, CRect(0, 150, 800, 300), &host.owner, 1914));
        // Answering IDOK at once keeps the test from stopping at a modal box. The earlier hook is
        // kept for TearDown.
        m_previous = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            messages.push_back(request.stringId);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        SetMessageBoxHook(m_previous);
        list.DestroyWindow();
        second.DestroyWindow();
        host.owner.DestroyWindow();
    }
    // Gives one column's texts from the top row down; column 0 holds the row numbers.
    std::vector<CString> Column(int column)
    {
        std::vector<CString> texts;
        for (int row = 0; row < GetListRowCount(list); ++row)
            texts.push_back(GetListCellText(list, row, column));
        return texts;
    }

    TreeListHost host;
    CTreeListCtrl list;
    CTreeListCtrl second;
    std::vector<UINT> messages;
    MessageBoxHook m_previous;
};

TEST_F(BasisListTest, BgListTakesItsFifteenColumnsAndItsLook)
{
    SetupBgListColumns(list);
    EXPECT_EQ(list.GetColumnCount(), BgColumnCount);
    EXPECT_EQ(list.GetColumnWidth(BgColumnComment), 600);
    EXPECT_EQ(list.GetTreeStyle() & 0x1E4, 0x1E4u);
    EXPECT_EQ(list.GetStyle() & LVS_SINGLESEL, 0u);
    EXPECT_NE(list.GetStyle() & LVS_NOSORTHEADER, 0u);
    SetupAnimationListColumns(second);
}

TEST_F(BasisListTest, AFifthBgRowIsRefusedWithItsMessage)
{
    SetupBgListColumns(list);
    // Four rows is the limit. The fifth call adds nothing, returns false and shows one message.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(AddBgRow(list, false));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(AddBgRow(list, false));
    EXPECT_EQ(messages, std::vector<UINT>{IDS_PREVIEW_NO_MORE_BGS});
    EXPECT_EQ(GetListRowCount(list), 4);
    EXPECT_EQ(list.GetItemCount(), 4);
    // A new row is shown, has no files and the neutral affine values.
    EXPECT_EQ(GetListCellCheck(list, 3, BgColumnView), 1);
    EXPECT_EQ(GetListCellText(list, 3, BgColumnScreen), " ");
    EXPECT_DOUBLE_EQ(GetBgCell(list, 3, BgColumnScaleX), 1.0);
    // -1 means that no BG is assigned yet: the cell's text is empty, and the user cannot edit it.
    EXPECT_DOUBLE_EQ(GetBgCell(list, 3, BgColumnBg), -1);
    EXPECT_EQ(GetListCell(list, 3, BgColumnBg)->m_editable, 0);
}

TEST_F(BasisListTest, DeletingRowTwoOfFourRenumbersTheRowsAfterIt)
{
    SetupBgListColumns(list);
    for (int i = 0; i < 4; ++i) {
        AddBgRow(list, false);
        // 'a' + i is an int, so the cast is needed to append a letter; the comments run from layer
        // a to layer d.
        SetListCellText(list, i, BgColumnComment, CString("layer ") + char('a' + i));
    }
    // Rows are counted from 0, so this removes layer b, shown as number 2. The rows below move up
    // and take the numbers 2 and 3.
    DeleteListRow(list, 1);
    EXPECT_EQ(Column(0), (std::vector<CString>{"1", "2", "3"}));
    EXPECT_EQ(Column(BgColumnComment), (std::vector<CString>{"layer a", "layer c", "layer d"}));
    EXPECT_EQ(list.GetItemCount(), 3);
    // A row past the end is ignored.
    DeleteListRow(list, 7);
    EXPECT_EQ(GetListRowCount(list), 3);
}

TEST_F(BasisListTest, SwappingExchangesEveryCellButTheNumber)
{
    SetupAnimationListColumns(list);
    AddAnimationRow(list);
    AddAnimationRow(list);
    SetListCellText(list, 0, AnimationColumnLabel, "[C]Walk");
    // Each row gets a value of its own, so the checks can tell an exchange from a copy: X 5 moves
    // down while the cleared view box moves up.
    SetAnimationCell(list, 0, AnimationColumnX, 5);
    SetAnimationCell(list, 1, AnimationColumnView, 0);
    SwapListRows(list, 0, 1);
    EXPECT_EQ(Column(0), (std::vector<CString>{"1", "2"}));
    EXPECT_EQ(Column(AnimationColumnLabel), (std::vector<CString>{" ", "[C]Walk"}));
    EXPECT_EQ(GetAnimationCell(list, 1, AnimationColumnX), 5);
    EXPECT_EQ(GetAnimationCell(list, 0, AnimationColumnView), 0);
    EXPECT_EQ(GetAnimationCell(list, 1, AnimationColumnView), 1);
    // The swapped cells answer to their new item.
    SetListCellText(list, 1, AnimationColumnY, "7");
    // Reading back a value written after the swap shows that the moved cell belongs to row 1.
    EXPECT_EQ(GetAnimationCell(list, 1, AnimationColumnY), 7);
}

TEST_F(BasisListTest, DefaultsResetTheValuesButKeepTheBgNumber)
{
    SetupBgListColumns(list);
    AddBgRow(list, false);
    SetBgCell(list, 0, BgColumnBg, 2);
    SetBgCell(list, 0, BgColumnRotate, 90);
    SetBgCell(list, 0, BgColumnX, 12);
    SetListCellText(list, 0, BgColumnCharacter, "a.zcg");
    SetBgRowDefaults(list, 0);
    // Defaults hide the layer, unlike a new row, whose view box starts checked.
    EXPECT_EQ(GetListCellCheck(list, 0, BgColumnView), 0);
    EXPECT_EQ(GetListCellText(list, 0, BgColumnCharacter), " ");
    EXPECT_EQ(GetListCellText(list, 0, BgColumnX), "0");
    EXPECT_EQ(GetListCellText(list, 0, BgColumnScaleY), "1.00");
    EXPECT_EQ(GetListCellText(list, 0, BgColumnRotate), "0");
    // The BG number survives the reset, while files go back to the blank name and values to their
    // neutral ones.
    EXPECT_EQ(GetListCellText(list, 0, BgColumnBg), "BG2");

    SetupAnimationListColumns(second);
    AddAnimationRow(second);
    SetListCellText(second, 0, AnimationColumnLabel, "[M]Run");
    SetAnimationRowDefaults(second, 0);
    EXPECT_EQ(GetListCellText(second, 0, AnimationColumnLabel), " ");
    EXPECT_EQ(GetAnimationCell(second, 0, AnimationColumnX), 128);
    EXPECT_EQ(GetAnimationCell(second, 0, AnimationColumnY), 96);
}

TEST_F(BasisListTest, ShowAndHideAllSetEveryViewBox)
{
    SetupAnimationListColumns(list);
    for (int i = 0; i < 3; ++i)
        AddAnimationRow(list);
    // The result is the number of rows gone through.
    EXPECT_EQ(SetAllViewChecks(list, false), 3);
    // A view cell keeps its state as a check and not as text, so its text stays empty.
    EXPECT_EQ(Column(AnimationColumnView), (std::vector<CString>{"", "", ""}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(GetAnimationCell(list, row, AnimationColumnView), 0);
    SetAllViewChecks(list, true);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(GetAnimationCell(list, row, AnimationColumnView), 1);
}

}  // namespace
