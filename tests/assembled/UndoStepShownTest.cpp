// An undo or redo step of a cell file in the assembled program shows the step's state in every
// window at once: as soon as Ctrl+Z (Ctrl+Y) is handled and the windows have painted, the cell
// list's thumbnails show the cells of that step (the cells the step did not change keep their
// pictures, the one it changed is drawn anew, none waits blank for the list's next tick), and
// the Properties pane keeps its rows, with the row the user selected, instead of being
// emptied and filled again.
#include "tests/assembled/CellWindowFixture.h"

#include "cell/ObjList.h"
#include "framework/PropView.h"
#include "res/CellDocIds.h"
#include "res/MainFrameIds.h"
#include "tests/assembled/ContextMenuChoice.h"

#include <string>
#include <vector>

namespace {

class UndoStepShown : public CellWindow
{
protected:
    // Three cells of one OBJ each at the origin, cell i in palette i, of character 1, which is
    // all colour 4.
    void BeforeStart() override
    {
        m_files =
            CellFiles{m_folder.Path("colors.zcl"), m_folder.Path("tiles.zcg"), m_folder.Path("walk.zce")};
        WriteDistinctPalette(m_files.palette, 53, 7);
        WriteCharacterFile(m_files.character, m_files.palette, RECT{8, 0, 16, 8}, 4);
        CellTestObjDoc cells;
        AddOneObjCells(cells, m_files.character, 3, 0, 1);
        EXPECT_EQ(cells.WriteCellFile(m_files.cell.c_str(), 1), 1);
    }
    void SetUp() override
    {
        CellWindow::SetUp();
        m_list = ViewOf<CObjList>(m_doc);
        ASSERT_NE(m_list, nullptr);
        Show(Canvas(), 4, 4);
    }

    // The colour of character 1 in a palette, as the cells show it.
    COLORREF CellColour(int palette)
    {
        CChrImage* image = FindCharacterImageFor(m_files.character.c_str());
        IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
        return colours != nullptr ? colours->GetColorFor(4, palette, 7) & 0xFFFFFF : 0xFFFFFFFF;
    }
    // The colours the list shows now in the middle of each row's thumbnail, as they reached
    // the window (nothing is painted for the look).
    std::vector<COLORREF> ShownThumbnails()
    {
        std::vector<COLORREF> shown;
        HDC dc = ::GetDC(m_list->GetSafeHwnd());
        const CPoint scroll = m_list->GetScrollPosition();
        for (int row = 0; row < m_doc->GetCellCount(); ++row) {
            const CPoint middle = m_list->GetCellRect(0, row).CenterPoint() - scroll;
            shown.push_back(::GetPixel(dc, middle.x, middle.y) & 0xFFFFFF);
        }
        ::ReleaseDC(m_list->GetSafeHwnd(), dc);
        return shown;
    }
    // Waits while the list makes its thumbnails at idle, a tick of its timer a second, until
    // they show these colours.
    void AwaitThumbnails(const std::vector<COLORREF>& shown)
    {
        for (int tick = 0; tick < 8 && ShownThumbnails() != shown; ++tick)
            Settle(static_cast<int>(CObjList::ThumbnailPeriodMs));
        ASSERT_EQ(ShownThumbnails(), shown);
    }
    // Presses Ctrl with key and handles what comes of it until the step is taken and the
    // windows have painted it, with no wait for anything that comes later.
    void Step(WORD key)
    {
        const int position = m_doc->GetSnapshotPosition();
        system_input::PressKey(key, true);
        for (int i = 0; i < 2000 && m_doc->GetSnapshotPosition() == position; ++i) {
            Pump();
            ::Sleep(5);
        }
        ASSERT_NE(m_doc->GetSnapshotPosition(), position) << "the step was not taken";
        Pump();
    }
    // The first OBJ of cell 0 given palette 5 with the canvas's context menu: one undo step.
    void Repalette()
    {
        const POINT obj = ClientOf(2, 2);
        Click(Canvas()->GetSafeHwnd(), obj);
        ASSERT_EQ(m_doc->GetCell(0)->GetSelectedCount(), 1);
        ASSERT_TRUE(ChooseFromContextMenu(Canvas()->GetSafeHwnd(), obj,
                                          {"Color Palette|カラーパレット", "Palette 5|パレット5"}));
        ASSERT_EQ(m_doc->GetCell(0)->GetObj(0).palette, 5);
    }

    CObjList* m_list = nullptr;
};

}  // namespace

TEST_F(UndoStepShown, TheCellListShowsEveryCellOfTheStepAtOnce)
{
    const std::vector<COLORREF> saved = {CellColour(0), CellColour(1), CellColour(2)};
    AwaitThumbnails(saved);
    Repalette();
    const std::vector<COLORREF> edited = {CellColour(5), CellColour(1), CellColour(2)};
    AwaitThumbnails(edited);

    Canvas()->SetFocus();
    Step('Z');
    EXPECT_EQ(ShownThumbnails(), saved) << "after Ctrl+Z";
    Step('Y');
    EXPECT_EQ(ShownThumbnails(), edited) << "after Ctrl+Y";
}

TEST_F(UndoStepShown, ThePropertiesPaneKeepsItsRowsAndTheRowTheUserSelected)
{
    ASSERT_TRUE(Frame().ShowDockingWindow(ID_VIEW_PROPERTIES));
    Settle();
    // The edit on the canvas hands the pane the cell file's rows.
    Repalette();
    CPropView* pane = CPropView::GetPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->GetDocument(), m_doc);
    ASSERT_NE(pane->GetTreeList(), nullptr);
    ASSERT_NE(pane->GetCommentEditor(), nullptr);
    CTreeListCtrl& tree = *pane->GetTreeList();
    // The user selects the Mapping Mode row.
    CString label;
    label.LoadString(IDS_PROP_MAPPING_MODE);
    CTreeListItem* row = tree.FindItemByText(label);
    ASSERT_NE(row, nullptr);
    CRect rect;
    ASSERT_TRUE(tree.GetCellRect(row->m_id, 0, rect, LVIR_BOUNDS));
    Click(tree.GetSafeHwnd(), POINT{rect.left + 6, rect.CenterPoint().y});
    auto selected = [&tree] {
        return static_cast<int>(tree.SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    };
    const int mapping = selected();
    ASSERT_EQ(mapping, row->m_row);
    const HWND comment = pane->GetCommentEditor()->GetSafeHwnd();
    const int items = tree.GetItemCount();
    ASSERT_GT(items, 0);

    for (WORD key : {WORD('Z'), WORD('Y')}) {
        Step(key);
        const std::string after = key == 'Z' ? "after Ctrl+Z" : "after Ctrl+Y";
        EXPECT_EQ(m_doc->GetCell(0)->GetObj(0).palette, key == 'Z' ? 0 : 5) << after;
        EXPECT_EQ(pane->GetDocument(), m_doc) << after;
        EXPECT_EQ(tree.GetItemCount(), items) << after;
        EXPECT_EQ(selected(), mapping) << after;
        ASSERT_NE(pane->GetCommentEditor(), nullptr) << after;
        EXPECT_EQ(pane->GetCommentEditor()->GetSafeHwnd(), comment) << after;
    }
}
