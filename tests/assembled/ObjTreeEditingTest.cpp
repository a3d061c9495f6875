// The OBJ pane of the cell window of the assembled program as a user meets it: shown from
// the menu, wide enough for its columns and inside the main window; its cells edited in
// place, the editor opened by Enter, F2, a double click or a typed digit, the old value
// selected so that what is typed replaces it.
#include "tests/assembled/CellWindowFixture.h"

#include "cell/ObjTree.h"
#include "support/SystemInput.h"

#include <string>

namespace {

class ObjTreeEditing : public CellWindow
{
protected:
    // One OBJ at (-24, 8) in each cell: a value of several characters in each position.
    void BeforeStart() override { m_files = WriteCellFiles(m_folder, {{-24, 8}}); }
    CObjTree& Tree() { return *m_frame->GetFramePaneObjTree(); }
    CObjSet& Cell() { return *m_doc->GetCell(m_frame->GetOptionBar().GetCurrentCell()); }
    // The middle of a cell of the tree, in its client coordinates.
    POINT TreePoint(int column, int row)
    {
        const CRect cell = Tree().GetCellRect(column, row);
        const CPoint scroll = Tree().GetScrollPosition();
        return POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y};
    }
    // Two quick presses at a client point of the tree, as the system takes a double click.
    void DoubleClick(POINT client)
    {
        POINT at = client;
        ::ClientToScreen(Tree().GetSafeHwnd(), &at);
        system_input::MoveMouseTo(at);
        Settle(60);
        for (int press = 0; press < 2; ++press) {
            system_input::Button(false, true);
            system_input::Button(false, false);
        }
        Settle();
    }
    void ShowTree()
    {
        ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
        Settle();
    }
};

}  // namespace

// Shown from the menu, the pane shows every one of its columns, or, where the main window's
// client area has no room for them all, the columns up to the sizes with the frame reaching
// the client area's right edge; the frame stays inside the client area.
TEST_F(ObjTreeEditing, TheShownTreeIsWideEnoughForItsColumnsAndTheFrameStaysInside)
{
    ASSERT_NO_FATAL_FAILURE(ShowTree());
    CRect client;
    Tree().GetClientRect(&client);
    const CRect sizes = Tree().GetCellRect(CObjTree::ColSize, 0);
    EXPECT_GE(client.Width(), sizes.right);
    CRect frame, area;
    m_frame->GetWindowRect(&frame);
    ::GetClientRect(Frame().m_hWndMDIClient, &area);
    ::MapWindowPoints(Frame().m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&area), 2);
    EXPECT_LE(frame.right, area.right);
    EXPECT_GE(frame.left, area.left);
    if (client.Width() < Tree().GetTotalWidth() - 1) {
        EXPECT_GE(frame.right, area.right - 4);
    }
}

// Each way of opening the editor opens it on the clicked cell with the old value selected
// whole; a digit typed then replaces the value, and Enter writes it to the OBJ.
TEST_F(ObjTreeEditing, EnterF2ADoubleClickOrADigitOpenTheEditorAndTypingReplacesTheValue)
{
    ASSERT_NO_FATAL_FAILURE(ShowTree());
    const struct {
        const char* how;
        int column;
        WORD key;  // 0: a double click
        int typed, expected;
    } cases[] = {
        {"Enter", CObjTree::ColX, VK_RETURN, 5, 5},
        {"F2", CObjTree::ColY, VK_F2, 3, 3},
        {"a double click", CObjTree::ColX, 0, 7, 7},
        {"a typed digit", CObjTree::ColY, '6', 9, 69},
    };
    for (const auto& c : cases) {
        Click(Tree().GetSafeHwnd(), TreePoint(c.column, 0));
        ASSERT_EQ(Tree().GetCursorSubItem(), c.column) << c.how;
        ASSERT_FALSE(Tree().IsEditorShown()) << c.how;
        if (c.key == 0) {
            // Past the double-click time of the click that moved the cursor.
            Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
            DoubleClick(TreePoint(c.column, 0));
        } else {
            Key(c.key);
        }
        ASSERT_TRUE(Tree().IsEditorShown()) << c.how;
        CEdit* edit = Tree().GetEditBox();
        ASSERT_NE(edit, nullptr) << c.how;
        EXPECT_EQ(::GetFocus(), edit->GetSafeHwnd()) << c.how;
        if (c.key != '6') {
            int start = -1, end = -1;
            edit->GetSel(start, end);
            EXPECT_EQ(start, 0) << c.how;
            EXPECT_EQ(end, edit->GetWindowTextLength()) << c.how;
            EXPECT_GT(end, 0) << c.how;
        }
        Key(static_cast<WORD>('0' + c.typed));
        Key(VK_RETURN);
        EXPECT_FALSE(Tree().IsEditorShown()) << c.how;
        const int value = c.column == CObjTree::ColX ? Cell().GetObj(0).x : Cell().GetObj(0).y;
        EXPECT_EQ(value, c.expected) << c.how;
    }
}
