// A new animation added in the animation window of a cell or multi-cell file, in the
// assembled program, while a saved preview setup shows an animation of that file labelled
// "nolabel" (a name the user may give): the new animation's first name is no rename, so the
// setup keeps its label and stays unmodified; a label typed over in the list still reaches it.
#include "support/PreviewSetupProgram.h"
#include "support/SystemInput.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/CellAnimeChildFrmBase.h"
#include "cell/CellAnimeListBase.h"
#include "cell/ObjDoc.h"
#include "multicell/MultiCellDoc.h"
#include "preview/PreviewAnimationItem.h"
#include "preview/PreviewCellItem.h"
#include "preview/PreviewDoc.h"

#include <string>

namespace {

enum class AnimationFile { Cell, MultiCell };

class AnimationLabelNotice : public PreviewSetupProgram, public testing::WithParamInterface<AnimationFile>
{
protected:
    // The files of the multi-cell tests, the cell file's animation and the multi-cell file's
    // one animation (showing its multi-cell) labelled "nolabel".
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0)}, 1);
        CellTestObjDoc cells;
        ASSERT_EQ(cells.ReadCellFile(m_files.cell.c_str()), 1);
        ASSERT_EQ(cells.GetAnimationCount(), 1);
        cells.SetAnimationName(0, "nolabel", 0);
        ASSERT_EQ(cells.WriteCellFile(m_files.cell.c_str(), 1), 1);
        MultiCellTestDoc multi;
        ASSERT_EQ(multi.AddMultiCell(), 0);
        ASSERT_GE(multi.AppendPlacementRecord(0, MakePlacement(0, 0, 0), FALSE), 0);
        ASSERT_TRUE(multi.AddAnimation(0, 0));
        multi.SetAnimationName(0, "nolabel", 0);
        multi.SetLinkedCellFile(m_files.cell.c_str());
        ASSERT_EQ(multi.SaveMultiCellFile(m_files.multiCell.c_str()), 1);
    }
    bool Multi() const { return GetParam() == AnimationFile::MultiCell; }
    // A setup whose OBJ layer shows animation "nolabel" of the file under test, saved, closed
    // and opened again through File > Open.
    CPreviewDoc* MakeSetup()
    {
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        EXPECT_NE(nullptr, doc);
        if (doc == nullptr)
            return nullptr;
        CPreviewCellItem& obj = doc->GetDetail().m_cell;
        obj.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
        obj.m_cellFile.m_fileName = m_files.cell.c_str();
        if (Multi())
            obj.m_multiCellFile.m_fileName = m_files.multiCell.c_str();
        obj.RemoveAllAnimations();
        CPreviewAnimationItem* entry = obj.AddAnimation();
        entry->SetState(CPreviewAnimationItem::StateShown |
                        (Multi() ? CPreviewAnimationItem::StateMultiCell : 0));
        entry->m_labelName = "nolabel";
        obj.RefreshCellFile(true, false);
        obj.RefreshMultiCellFile(true, false);
        const std::string path = m_folder.Path("setup.zpv");
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->OnCloseDocument();
        Settle();
        return dynamic_cast<CPreviewDoc*>(OpenThroughMenu(path));
    }
    static CPreviewAnimationItem* Entry(CPreviewDoc* setup)
    {
        return setup->GetDetail().m_cell.GetAnimation(0);
    }
    // The animation window of doc, opened from the menu of its window.
    CCellAnimeChildFrmBase* OpenAnimationWindow(CDocument* doc)
    {
        POSITION position = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(position);
        if (view == nullptr || !ChooseWindow(view->GetParentFrame()))
            return nullptr;
        const bool chosen =
            Multi() ? ChooseMenu({"Multicell|マルチセル",
                                  "Multicell Animation Window|マルチセルアニメーション ウィンドウ"})
                    : ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"});
        if (!chosen)
            return nullptr;
        position = doc->GetFirstViewPosition();
        while (position != nullptr)
            if (CView* other = doc->GetNextView(position))
                if (auto* frame = dynamic_cast<CCellAnimeChildFrmBase*>(other->GetParentFrame()))
                    return frame;
        return nullptr;
    }
    // The middle of a row's label in a list pane, in its client coordinates.
    static POINT LabelPoint(CCellAnimeListBase& list, int row)
    {
        const CRect rect = list.GetCellRect(CCellAnimeListBase::ColumnLabel, row);
        const CPoint scroll = list.GetScrollPosition();
        return POINT{rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - scroll.y};
    }
    // Types a label of capital letters over the label of row, then Enter.
    static void TypeLabel(CCellAnimeListBase& list, int row, const char* text)
    {
        Click(list.GetSafeHwnd(), LabelPoint(list, row));
        for (const char* c = text; *c != '\0'; ++c) {
            system_input::KeyState(VK_SHIFT, true);
            system_input::PressKey(static_cast<WORD>(*c));
            system_input::KeyState(VK_SHIFT, false);
        }
        Settle();
        system_input::PressKey(VK_RETURN);
        Settle();
    }

    MultiCellFiles m_files;
};

TEST_P(AnimationLabelNotice, ANewAnimationLeavesTheSetupsLabelAndATypedLabelReachesIt)
{
    ASSERT_NE(nullptr, OpenThroughMenu(m_files.character));
    CDocument* doc = OpenThroughMenu(m_files.cell);
    if (Multi())
        doc = OpenThroughMenu(m_files.multiCell);
    auto* animations = dynamic_cast<CCellDocBase*>(doc);
    ASSERT_NE(nullptr, animations);
    ASSERT_STREQ("nolabel", animations->GetAnimation(0)->GetLabel().GetString());
    CPreviewDoc* setup = MakeSetup();
    ASSERT_NE(nullptr, setup);
    ASSERT_FALSE(Entry(setup)->HasState(CPreviewAnimationItem::StateLabelNotFound));
    ASSERT_FALSE(setup->IsModified());

    CCellAnimeChildFrmBase* frame = OpenAnimationWindow(doc);
    ASSERT_NE(nullptr, frame);
    Settle();
    CCellAnimeListBase* list = frame->GetListPane();
    ASSERT_NE(nullptr, list);
    // Add from the animation list's context menu: a second animation with its default name.
    ASSERT_TRUE(ChooseFromContextMenu(list->GetSafeHwnd(), LabelPoint(*list, 0), {"Add|追加"}));
    ASSERT_EQ(2, animations->GetAnimationCount());
    EXPECT_STREQ("nolabel", animations->GetAnimation(0)->GetLabel().GetString());
    EXPECT_STREQ("CellAnime0", animations->GetAnimation(1)->GetLabel().GetString());
    EXPECT_STREQ("nolabel", Entry(setup)->m_labelName.GetString());
    EXPECT_FALSE(Entry(setup)->HasState(CPreviewAnimationItem::StateLabelNotFound));
    EXPECT_FALSE(setup->IsModified());

    // "nolabel" typed over in the list: the setup follows the rename.
    TypeLabel(*list, 0, "WALK");
    EXPECT_STREQ("WALK", animations->GetAnimation(0)->GetLabel().GetString());
    EXPECT_STREQ("WALK", Entry(setup)->m_labelName.GetString());
    EXPECT_TRUE(setup->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Files, AnimationLabelNotice,
                         testing::Values(AnimationFile::Cell, AnimationFile::MultiCell),
                         [](const testing::TestParamInfo<AnimationFile>& info) {
                             return std::string(info.param == AnimationFile::Cell ? "Cell" : "MultiCell");
                         });

}  // namespace
