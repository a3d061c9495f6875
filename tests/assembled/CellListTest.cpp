// The cell list pane of a cell file opened through File > Open in the assembled program:
// clicks make cells current, the context menu changes the selected cells, Ctrl+C and Ctrl+V
// copy cells, and File > Save writes what the list did.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"
#include "tests/assembled/ContextMenuChoice.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjList.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "support/MenuPath.h"
#include "support/SystemInput.h"
#include "support/WindowShot.h"
#include "tests/character/ChrDocTestSupport.h"

#include <string>
#include <vector>

namespace {

class CellList : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_character = WritePaintedCharacterFiles(m_folder, RECT{8, 0, 16, 8}).character;
        m_cells = m_folder.Path("walk.zce");
        // Four cells "step0".."step3", cell i with one OBJ of palette i.
        CellTestObjDoc cells;
        AddOneObjCells(cells, m_character, 4, 8, 1);
        for (int i = 0; i < 4; ++i)
            cells.SetItemComment(i, ("step" + std::to_string(i)).c_str());
        EXPECT_EQ(cells.WriteCellFile(m_cells.c_str(), 1), 1);
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_character), nullptr);
        m_doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_cells));
        ASSERT_NE(m_doc, nullptr);
        Settle();
        m_list = ViewOf<CObjList>(m_doc);
        ASSERT_NE(m_list, nullptr);
        m_frame = dynamic_cast<CObjChildFrm*>(m_list->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        m_frame->MDIActivate();
        Settle();
    }
    // The middle of a row's picture, in the list's client coordinates.
    POINT RowPoint(int row)
    {
        const CRect rect = m_list->GetCellRect(0, row);
        return POINT{rect.CenterPoint().x, rect.CenterPoint().y - m_list->GetScrollPosition().y};
    }
    // The file as saved: its cells' names and their first OBJ's palettes.
    void ReadSaved(std::vector<std::string>& names, std::vector<int>& palettes)
    {
        CellTestObjDoc saved;
        ASSERT_EQ(saved.ReadCellFile(m_cells.c_str()), 1);
        for (int i = 0; i < saved.GetCellCount(); ++i) {
            names.push_back(saved.GetItemComment(i));
            palettes.push_back(saved.GetCell(i)->GetObjCount() > 0 ? saved.GetCell(i)->GetObj(0).palette
                                                                   : -1);
        }
    }

    std::string m_character, m_cells;
    CObjDoc* m_doc = nullptr;
    CObjList* m_list = nullptr;
    CObjChildFrm* m_frame = nullptr;
    ContextMenuChoice m_menus;
};

}  // namespace

TEST_F(CellList, ClickedRowsBecomeCurrentAndTheContextMenuChangesTheSelectedCells)
{
    EXPECT_EQ(m_list->GetRowCount(), 4);
    Click(m_list->GetSafeHwnd(), RowPoint(2));
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 2);
    EXPECT_EQ(m_list->GetCursorItem(), 2);
    ASSERT_EQ(m_list->GetSelectedCount(), 1);
    m_menus.Choose({"Color Palette|カラーパレット", "Palette F|パレット F"});
    Click(m_list->GetSafeHwnd(), RowPoint(2), true);
    EXPECT_EQ(m_menus.Seen().size(), 2u);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    std::vector<std::string> names;
    std::vector<int> palettes;
    ReadSaved(names, palettes);
    EXPECT_EQ(names, std::vector<std::string>({"step0", "step1", "step2", "step3"}));
    EXPECT_EQ(palettes, std::vector<int>({0, 1, 15, 3}));
}

TEST_F(CellList, CellsCopiedWithTheKeysArePastedAndSaved)
{
    Click(m_list->GetSafeHwnd(), RowPoint(1));
    EXPECT_EQ(m_frame->GetActiveView(), static_cast<CView*>(m_list));
    EXPECT_EQ(::GetFocus(), m_list->GetSafeHwnd());
    Key('C', true);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CListViewExData::GetFormat()));
    Click(m_list->GetSafeHwnd(), RowPoint(0));
    Key('V', true);
    EXPECT_EQ(m_doc->GetCellCount(), 5);
    // Delete removes the pasted copy again; a second paste puts it back.
    Key(VK_DELETE);
    EXPECT_EQ(m_doc->GetCellCount(), 4);
    Key('V', true);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    std::vector<std::string> names;
    std::vector<int> palettes;
    ReadSaved(names, palettes);
    EXPECT_EQ(names, std::vector<std::string>({"step1", "step0", "step1", "step2", "step3"}));
    EXPECT_EQ(palettes, std::vector<int>({1, 0, 1, 2, 3}));
}

// A click on a cell's name and Enter open its editor; the name typed there and Enter rename
// the cell. With three rows selected (Shift and the arrow key), Enter opens the editor and
// the typed name goes to all three in one undo step. The file keeps the names.
TEST_F(CellList, NamesTypedInPlaceRenameTheSelectedCellsInOneUndoStep)
{
    const HWND list = m_list->GetSafeHwnd();
    // The name column starts inside the narrow pane; its left part is clicked.
    auto namePoint = [&](int row) {
        const CRect rect = m_list->GetCellRect(1, row);
        return POINT{rect.left + 12, rect.CenterPoint().y - m_list->GetScrollPosition().y};
    };
    Click(list, namePoint(1));
    ASSERT_EQ(m_list->GetCursorItem(), 1);
    Key(VK_RETURN);
    CEdit* edit = m_list->GetEditBox();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), edit->GetSafeHwnd());
    for (WORD key : {'R', 'U', 'N'})
        system_input::PressKey(key);
    system_input::PressKey(VK_RETURN);
    Settle();
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_STREQ(m_doc->GetItemComment(1), "run");
    CString shown;
    m_list->GetCellText(1, 1, shown);
    EXPECT_STREQ(shown.GetString(), "run");
    // Rows 1 to 3: a click on the name, Shift+Down twice, then Enter and a name.
    Click(list, namePoint(1));
    ShiftDown(2);
    ASSERT_EQ(m_list->GetSelectedCount(), 3);
    ASSERT_FALSE(edit->IsWindowVisible());
    Key(VK_RETURN);
    // Every opening makes the list a new edit box: the one held above is gone. On a busy
    // machine the key may still be on its way.
    auto opened = [&] { return m_list->GetEditBox() != nullptr && m_list->GetEditBox()->IsWindowVisible(); };
    for (int wait = 0; wait < 20 && !opened(); ++wait)
        Settle(100);
    edit = m_list->GetEditBox();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), edit->GetSafeHwnd());
    for (WORD key : {'J', 'U', 'M', 'P'})
        system_input::PressKey(key);
    system_input::PressKey(VK_RETURN);
    Settle();
    for (int i = 1; i <= 3; ++i)
        EXPECT_STREQ(m_doc->GetItemComment(i), "jump") << i;
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    std::vector<std::string> names;
    std::vector<int> palettes;
    ReadSaved(names, palettes);
    EXPECT_EQ(names, std::vector<std::string>({"step0", "jump", "jump", "jump"}));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_STREQ(m_doc->GetItemComment(1), "run");
    EXPECT_STREQ(m_doc->GetItemComment(2), "step2");
    EXPECT_STREQ(m_doc->GetItemComment(3), "step3");
}

// Rows 2 and 3 selected (a click, Shift+Down) and dragged with the mouse onto row 0: the
// order becomes 2, 3, 0, 1 with both moved rows selected, the file keeps it, and one undo
// step gives the old order back.
TEST_F(CellList, SelectedRowsDraggedWithTheMouseMoveTheCellsAsOneUndoStep)
{
    const HWND list = m_list->GetSafeHwnd();
    Click(list, RowPoint(2));
    ShiftDown(1);
    ASSERT_EQ(m_list->GetSelectedCount(), 2);
    // The drop point: the top quarter of row 0, which inserts before it.
    const CRect first = m_list->GetCellRect(0, 0);
    const POINT top{first.CenterPoint().x, first.top + first.Height() / 4 - m_list->GetScrollPosition().y};
    DragInLoop(list, RowPoint(3), list, top);
    std::vector<std::string> order;
    for (int i = 0; i < m_doc->GetCellCount(); ++i)
        order.push_back(m_doc->GetItemComment(i));
    EXPECT_EQ(order, std::vector<std::string>({"step2", "step3", "step0", "step1"}));
    EXPECT_EQ(m_list->GetSelectedCount(), 2);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    std::vector<std::string> names;
    std::vector<int> palettes;
    ReadSaved(names, palettes);
    EXPECT_EQ(names, std::vector<std::string>({"step2", "step3", "step0", "step1"}));
    EXPECT_EQ(palettes, std::vector<int>({2, 3, 0, 1}));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    order.clear();
    for (int i = 0; i < m_doc->GetCellCount(); ++i)
        order.push_back(m_doc->GetItemComment(i));
    EXPECT_EQ(order, std::vector<std::string>({"step0", "step1", "step2", "step3"}));
}

TEST_F(CellList, PictureOfTheCellList)
{
    m_doc->SetItemColorLabel(1, 1);
    m_doc->SetItemColorLabel(2, 5);
    for (int i = 0; i < 5 && m_doc->AreCellImagesPending(); ++i) {
        m_list->SendMessage(WM_TIMER, CObjList::ThumbnailTimer);
        Settle();
    }
    m_list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Settle();
    EXPECT_TRUE(
        SaveWindowShotInTemp(Frame().GetSafeHwnd(), IsJapanese() ? "cell-list-ja.bmp" : "cell-list-en.bmp"));
}
