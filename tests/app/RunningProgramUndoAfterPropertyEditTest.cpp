// A Properties-pane edit is no step of the undo history: undo and redo back to the saved step
// leave a document modified that had such an edit since it was saved, until it is saved again.
// Driven through the running program: the canvas edit by a tool, the comment typed into the
// pane's comment box, Ctrl+Z and Ctrl+Y pressed, the window title read.
#include "tests/app/ProgramEditingFixture.h"

#include "framework/PropView.h"
#include "framework/TreeListCtrl.h"

#include <functional>
#include <string>

using namespace program_test;

namespace {

class UndoAfterPropertyEdit : public ProgramEditing
{
protected:
    // Types text into the properties pane's comment box over its old text, for the document
    // whose window is frame; leaving the box commits it: a click on the colour already picked
    // in Color Palette 1 (a click into the window would be an edit), then back to the window.
    void TypeComment(CFrameWnd* frame, CDocument* doc, const char* text)
    {
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(nullptr, palette);
        const int picked = palette->GetGrid().GetSelection(0);
        ASSERT_TRUE(ChooseWindow(frame));
        if (CPropView::GetPane() == nullptr || !CPropView::GetPane()->IsWindowVisible())
            Key(VK_F7);
        CPropView* pane = CPropView::GetPane();
        ASSERT_NE(nullptr, pane);
        ASSERT_EQ(doc, pane->GetDocument());
        ASSERT_NE(nullptr, pane->GetCommentEditor());
        CTreeListCtrl& tree = *pane->GetTreeList();
        tree.EnsureVisible(tree.GetItemCount() - 1, FALSE);
        Settle();
        ASSERT_TRUE(pane->GetCommentEditor()->IsWindowVisible());
        Click(pane->GetCommentEditor()->GetSafeHwnd(), POINT{6, 6});
        ASSERT_EQ(::GetFocus(), pane->GetCommentEditor()->GetSafeHwnd());
        pane->GetCommentEditor()->SetSel(0, -1);
        pane->GetCommentEditor()->ReplaceSel(text, TRUE);
        Click(palette->GetGrid().GetSafeHwnd(), EntryPoint(palette, picked));
        ASSERT_EQ(picked, palette->GetGrid().GetSelection(0));
        ASSERT_TRUE(ChooseWindow(frame));
        Settle();
    }

    // Whether the title of frame carries the modified mark.
    static bool TitleMarked(CFrameWnd* frame)
    {
        CString title;
        frame->GetWindowText(title);
        return title.Left(2) == "* ";
    }
};

class UndoAfterPropertyEditOf;

struct CanvasEdit {
    const char* name;
    // Opens the document, makes one edit on its canvas that is an undo step, and gives the
    // document and its window.
    void (UndoAfterPropertyEditOf::*make)(CDocument*& doc, CFrameWnd*& frame);
};

class UndoAfterPropertyEditOf : public UndoAfterPropertyEdit, public ::testing::WithParamInterface<CanvasEdit>
{
public:
    // A dot drawn with the pen into the characters.
    void DrawDot(CDocument*& doc, CFrameWnd*& frame)
    {
        ASSERT_NE(nullptr, Open(m_files.palette));
        auto* chr = dynamic_cast<CChrDoc*>(Open(m_files.character));
        ASSERT_NE(nullptr, chr);
        DrawDotWithThePen(chr, 3, 3, 0x12);
        doc = chr;
        frame = ViewOf<CChrView>(chr)->GetParentFrame();
    }
    // Four cells of the screen given another palette with the Color Palette tool.
    void PaintCells(CDocument*& doc, CFrameWnd*& frame)
    {
        ASSERT_NE(nullptr, Open(m_files.palette));
        ASSERT_NE(nullptr, Open(m_files.character));
        auto* scr = dynamic_cast<CScrDoc*>(Open(m_files.screen));
        ASSERT_NE(nullptr, scr);
        CScrView* view = ViewOf<CScrView>(scr);
        ASSERT_NE(nullptr, view);
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(nullptr, palette);
        ClickEntry(palette, 0x27);
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
        ASSERT_TRUE(ChooseMenu({kTool, "Color Palette|カラーパレット"}));
        Drag(view->GetSafeHwnd(), CellPoint(view, 0, 0), CellPoint(view, 1, 1));
        doc = scr;
        frame = view->GetParentFrame();
    }
};

const CanvasEdit kCanvasEdits[] = {
    {"CharacterDotDrawn", &UndoAfterPropertyEditOf::DrawDot},
    {"ScreenCellsPainted", &UndoAfterPropertyEditOf::PaintCells},
};

}  // namespace

TEST_P(UndoAfterPropertyEditOf, UndoAndRedoToTheSavedStepLeaveTheCommentEditModified)
{
    CDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    (this->*GetParam().make)(doc, frame);
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(doc->IsModified());

    TypeComment(frame, doc, "edited after the save");
    ASSERT_TRUE(doc->IsModified());
    CPropView* pane = CPropView::GetPane();
    ASSERT_EQ(doc, pane->GetDocument());
    // The document took the comment.
    int committed = 0;
    for (int row = 0; row < pane->GetRowCount(); ++row)
        if (pane->GetRows()[row].m_editKind == CPropInfo::EditKindComment &&
            pane->GetRows()[row].m_value == "edited after the save")
            ++committed;
    ASSERT_EQ(1, committed);

    // Back to the saved step, forward and back again: the comment is still unsaved.
    for (WORD key : {WORD('Z'), WORD('Y'), WORD('Z')}) {
        Key(key, true);
        Settle();
        EXPECT_TRUE(doc->IsModified()) << char(key);
        EXPECT_TRUE(TitleMarked(frame)) << char(key);
    }
    // Closing asks whether to save it.
    m_boxes.Answer(IDNO);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(1u, m_boxes.Count());

    // Saved, it is no longer modified; the canvas edit undone and redone moves off the saved
    // step and back.
    Key('S', true);
    Settle();
    EXPECT_FALSE(doc->IsModified());
    Key('Y', true);
    Settle();
    EXPECT_TRUE(doc->IsModified());
    Key('Z', true);
    Settle();
    EXPECT_FALSE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Documents, UndoAfterPropertyEditOf, ::testing::ValuesIn(kCanvasEdits),
                         [](const ::testing::TestParamInfo<CanvasEdit>& info) { return info.param.name; });
