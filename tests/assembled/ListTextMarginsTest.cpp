// The text cells of the lists keep a margin from the grid line at their left, in the assembled
// program: the label "idle" of a cell animation shows whole, its first letter two pixels or
// more right of the line, in the multi-cell window's Cell Anim. list and in the animation list
// of the cell animation window (read from the screen).
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/CellAnimeChildFrmBase.h"
#include "cell/CellAnimeListBase.h"
#include "cell/ObjAnimeChildFrm.h"
#include "multicell/MultiCellCellList.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellList.h"
#include "support/TextInk.h"
#include "support/WindowShot.h"

#include <set>
#include <string>

namespace {

// The label the lists show in their second row.
const char kLabel[] = "idle";

class ListTextMargins : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_files.character = WritePaintedCharacterFiles(m_folder, RECT{0, 0, 8, 8}).character;
        m_files.cell = m_folder.Path("hero.zce");
        m_files.multiCell = m_folder.Path("crowd.zmc");
        // Two cells with an animation each: "walk", then the label looked at.
        CellTestObjDoc cells;
        AddOneObjCells(cells, m_files.character, 2, 0, 0);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(cells.AddAnimation(i, 0));
            cells.GetAnimation(i)->SetLabel(i == 0 ? "walk" : kLabel);
        }
        EXPECT_EQ(cells.WriteCellFile(m_files.cell.c_str(), 1), 1);
        MultiCellTestDoc multi;
        EXPECT_EQ(multi.AddMultiCell(), 0);
        multi.SetLinkedCellFile(m_files.cell.c_str());
        EXPECT_EQ(multi.SaveMultiCellFile(m_files.multiCell.c_str()), 1);
    }

    // The label cell of the list's second row, read from the screen: its first letter begins
    // two pixels or more right of the grid line at the cell's left edge, and every column of
    // ink the label has alone shows.
    static void ExpectLabelWithMargin(CListViewEx* list, const char* what)
    {
        ASSERT_NE(list, nullptr) << what;
        list->Invalidate();
        list->UpdateWindow();
        Settle();
        WindowPicture picture;
        ASSERT_TRUE(ReadWindowPicture(list->GetSafeHwnd(), picture)) << what;
        const CPoint scroll = list->GetScrollPosition();
        CRect cell = list->GetCellRect(0, 1);
        cell.OffsetRect(-scroll.x, -scroll.y);
        std::set<int> shown;
        for (int x = cell.left + 1; x < cell.right; ++x)
            for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
                const COLORREF colour =
                    PictureColourAt(picture, list->GetSafeHwnd(), list->GetSafeHwnd(), POINT{x, y});
                if (colour != CLR_INVALID && text_ink::IsInk(colour)) {
                    shown.insert(x - cell.left);
                    break;
                }
            }
        const std::vector<int> columns = text_ink::InkColumns(
            text_ink::InkOf(static_cast<HFONT>(CListViewEx::GetListFont()->GetSafeHandle()), kLabel, 200, 40,
                            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX));
        const std::set<int> alone(columns.begin(), columns.end());
        ASSERT_FALSE(alone.empty());
        ASSERT_FALSE(shown.empty()) << what << ": no text in the cell";
        EXPECT_GE(*shown.begin() - *alone.begin(), 2) << what << ": the text starts at the grid line";
        EXPECT_EQ(shown.size(), alone.size()) << what << ": part of \"" << kLabel << "\" is hidden";
    }

    MultiCellFiles m_files;
};

}  // namespace

TEST_F(ListTextMargins, TheLabelOfACellAnimationShowsWholeAwayFromTheGridLine)
{
    ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    auto* cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
    ASSERT_NE(cells, nullptr);
    auto* multi = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
    ASSERT_NE(multi, nullptr);
    CMultiCellList* multiList = ViewOf<CMultiCellList>(multi);
    ASSERT_NE(multiList, nullptr);
    auto* multiWindow = dynamic_cast<CMultiCellChildFrm*>(multiList->GetParentFrame());
    ASSERT_NE(multiWindow, nullptr);
    ASSERT_TRUE(ChooseWindow(multiWindow));
    ExpectLabelWithMargin(multiWindow->GetFramePaneCellList(), "the multi-cell window's Cell Anim. list");

    CView* cellView = nullptr;
    for (POSITION position = cells->GetFirstViewPosition(); position != nullptr && cellView == nullptr;) {
        CView* view = cells->GetNextView(position);
        if (view != nullptr && view->GetParentFrame() != nullptr &&
            dynamic_cast<CCellAnimeChildFrmBase*>(view->GetParentFrame()) == nullptr)
            cellView = view;
    }
    ASSERT_NE(cellView, nullptr);
    ASSERT_TRUE(ChooseWindow(cellView->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
    CCellAnimeChildFrmBase* animations = nullptr;
    for (POSITION position = cells->GetFirstViewPosition(); position != nullptr && animations == nullptr;)
        if (CView* view = cells->GetNextView(position))
            animations = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
    ASSERT_NE(animations, nullptr);
    ExpectLabelWithMargin(animations->GetListPane(), "the animation window's animation list");
}
