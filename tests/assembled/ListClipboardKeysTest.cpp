// The lists of the cell and multi-cell windows whose menus offer Cut, Copy and Paste take the
// keys those menus print beside them: in each, a row clicked and copied with Ctrl+C is pasted
// with Ctrl+V and the pasted row cut again with Ctrl+X, as the menu items would do.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellAnimeTestFiles.h"

#include "cell/CellAnimeListBase.h"
#include "cell/CellAnimeViewBase.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ObjSet.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"

#include <functional>
#include <string>

namespace {

class ListClipboardKeys : public AssembledProgram
{
protected:
    // Cells of one OBJ each with the cell animations "Spin" (4 frames) and "Still"; three
    // multi-cells and the multi-cell animation "Show" of 3 frames.
    void BeforeStart() override { m_files = WriteMultiCellAnimeFiles(m_folder, 3, 2); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        m_cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
        ASSERT_NE(m_cells, nullptr);
        m_multiCells = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_multiCells, nullptr);
        Settle();
    }
    // The cell window made active, with its OBJ pane shown.
    CListViewEx* ObjTree()
    {
        CObjView* canvas = ViewOf<CObjView>(m_cells);
        auto* frame = canvas != nullptr ? dynamic_cast<CObjChildFrm*>(canvas->GetParentFrame()) : nullptr;
        if (frame == nullptr)
            return nullptr;
        frame->MDIActivate();
        Settle();
        if (!ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}))
            return nullptr;
        return frame->GetFramePaneObjTree();
    }
    // The cell animation window, opened from the cell window's Cell menu.
    CObjAnimeChildFrm* CellAnimationWindow()
    {
        CObjView* canvas = ViewOf<CObjView>(m_cells);
        auto* frame = canvas != nullptr ? dynamic_cast<CObjChildFrm*>(canvas->GetParentFrame()) : nullptr;
        if (frame == nullptr)
            return nullptr;
        frame->MDIActivate();
        Settle();
        if (!ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}))
            return nullptr;
        POSITION position = m_cells->GetFirstViewPosition();
        while (position != nullptr)
            if (CView* view = m_cells->GetNextView(position))
                if (auto* window = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame()))
                    return window;
        return nullptr;
    }
    // The multi-cell animation window, opened from the multi-cell window's menu.
    CMultiCellAnimeChildFrm* MultiCellAnimationWindow()
    {
        CMultiCellView* canvas = ViewOf<CMultiCellView>(m_multiCells);
        if (canvas == nullptr)
            return nullptr;
        static_cast<CMDIChildWnd*>(canvas->GetParentFrame())->MDIActivate();
        Settle();
        if (!ChooseMenu(
                {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}))
            return nullptr;
        CMultiCellAnime* animation = ViewOf<CMultiCellAnime>(m_multiCells);
        return animation != nullptr ? dynamic_cast<CMultiCellAnimeChildFrm*>(animation->GetParentFrame())
                                    : nullptr;
    }
    int CurrentCellObjs()
    {
        CObjView* canvas = ViewOf<CObjView>(m_cells);
        auto* frame = canvas != nullptr ? dynamic_cast<CObjChildFrm*>(canvas->GetParentFrame()) : nullptr;
        CObjSet* set = frame != nullptr ? m_cells->GetCell(frame->GetOptionBar().GetCurrentCell()) : nullptr;
        return set != nullptr ? set->GetObjCount() : -1;
    }
    static int Frames(CCellDocBase* doc, int animation)
    {
        CAnimeSequence* sequence = doc->GetAnimation(animation);
        return sequence != nullptr ? sequence->GetFrameCount() : -1;
    }
    // The middle of a row's first cell, in the list's client coordinates.
    static POINT RowPoint(CListViewEx& list, int row)
    {
        const CRect rect = list.GetCellRect(0, row);
        const CPoint scroll = list.GetScrollPosition();
        return POINT{rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - scroll.y};
    }

    MultiCellFiles m_files;
    CObjDoc* m_cells = nullptr;
    CMultiCellDoc* m_multiCells = nullptr;
};

}  // namespace

TEST_F(ListClipboardKeys, CopyCutAndPasteKeysWorkInEveryListWhoseMenusOfferThem)
{
    const struct {
        const char* list;
        std::function<CListViewEx*()> open;
        // The number of the list's rows as the document holds them.
        std::function<int()> rows;
    } lists[] = {
        {"the OBJ pane", [this] { return ObjTree(); }, [this] { return CurrentCellObjs(); }},
        {"the cell animation list",
         [this]() -> CListViewEx* {
             CObjAnimeChildFrm* window = CellAnimationWindow();
             return window != nullptr ? window->GetListPane() : nullptr;
         },
         [this] { return m_cells->GetAnimationCount(); }},
        {"the cell animation frame list",
         [this]() -> CListViewEx* {
             CObjAnimeChildFrm* window = CellAnimationWindow();
             return window != nullptr ? window->GetFramePane() : nullptr;
         },
         [this] { return Frames(m_cells, 0); }},
        {"the multi-cell animation list",
         [this]() -> CListViewEx* {
             CMultiCellAnimeChildFrm* window = MultiCellAnimationWindow();
             return window != nullptr ? window->GetListPane() : nullptr;
         },
         [this] { return m_multiCells->GetAnimationCount(); }},
        {"the multi-cell animation frame list",
         [this]() -> CListViewEx* {
             CMultiCellAnimeChildFrm* window = MultiCellAnimationWindow();
             return window != nullptr ? window->GetFramePane() : nullptr;
         },
         [this] { return Frames(m_multiCells, 0); }},
    };
    for (const auto& c : lists) {
        CListViewEx* list = c.open();
        ASSERT_NE(list, nullptr) << c.list;
        const int rows = c.rows();
        ASSERT_GT(rows, 0) << c.list;
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
        Click(list->GetSafeHwnd(), RowPoint(*list, 0));
        ASSERT_EQ(::GetFocus(), list->GetSafeHwnd()) << c.list;
        ASSERT_EQ(list->GetSelectedCount(), 1) << c.list;
        Key('C', true);
        EXPECT_NE(::CountClipboardFormats(), 0) << c.list;
        Key('V', true);
        EXPECT_EQ(c.rows(), rows + 1) << c.list;
        Key('X', true);
        EXPECT_EQ(c.rows(), rows) << c.list;
    }
}
