// A comment typed into the Properties pane is no step of the undo history: undo and redo back
// to the saved step leave a document modified that had such an edit since it was saved, until
// it is saved again. Driven through the running program: the edit by a tool or a key, the
// comment typed into the pane's comment box, Ctrl+Z and Ctrl+Y pressed, the modified mark of
// the window read.
#include "tests/app/ProgramEditingFixture.h"

#include "support/ModifiedMark.h"

#include <string>

using namespace program_test;

namespace {

class UndoAfterPropertyEditOf;

struct EditedDocument {
    const char* name;
    // Opens the document and makes one edit that is an undo step; gives the document and its
    // window (none for a palette, which is edited in the colour palette window).
    void (UndoAfterPropertyEditOf::*make)(CDocument*& doc, CFrameWnd*& frame);
};

class UndoAfterPropertyEditOf : public ProgramEditing, public ::testing::WithParamInterface<EditedDocument>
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
    // A colour of the palette cleared with Delete in Color Palette 1.
    void ClearColour(CDocument*& doc, CFrameWnd*& frame)
    {
        auto* pal = dynamic_cast<CPalDoc*>(Open(m_files.palette));
        ASSERT_NE(nullptr, pal);
        ASSERT_NE(nullptr, Open(m_files.character));
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(nullptr, palette);
        ClickEntry(palette, 0x12);
        ASSERT_EQ(pal, palette->GetCurrentPaletteDoc());
        Key(VK_DELETE);
        int count = 0;
        ASSERT_EQ(0u, pal->GetColorArray(count)[0x12]);
        doc = pal;
        frame = nullptr;
    }

    // Back to the document's window, where the keys act on it: its frame, or for a palette
    // a click on the colour already picked in Color Palette 1.
    void BackToTheDocument(CFrameWnd* frame)
    {
        if (frame != nullptr) {
            ASSERT_TRUE(ChooseWindow(frame));
            return;
        }
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(nullptr, palette);
        const int picked = palette->GetGrid().GetSelection(0);
        Click(palette->GetGrid().GetSafeHwnd(), EntryPoint(palette, picked));
        ASSERT_EQ(picked, palette->GetGrid().GetSelection(0));
    }
    // Whether the document is shown modified: its window's title, or a palette's entry in the
    // document list of Color Palette 1, starts with "* ".
    bool ShownModified(CDocument* doc, CFrameWnd* frame)
    {
        if (frame != nullptr)
            return TitleShowsModified(frame);
        CColorPaletteView* palette = PaletteWindow();
        CComboBox* list = palette != nullptr ? palette->GetPaletteDocCombo() : nullptr;
        if (list == nullptr || palette->GetCurrentPaletteDoc() != doc || list->GetCurSel() < 0)
            return false;
        CString text;
        list->GetLBText(list->GetCurSel(), text);
        return text.Left(2) == "* ";
    }
};

const EditedDocument kEditedDocuments[] = {
    {"CharacterDotDrawn", &UndoAfterPropertyEditOf::DrawDot},
    {"ScreenCellsPainted", &UndoAfterPropertyEditOf::PaintCells},
    {"PaletteColourCleared", &UndoAfterPropertyEditOf::ClearColour},
};

}  // namespace

TEST_P(UndoAfterPropertyEditOf, UndoAndRedoToTheSavedStepLeaveTheCommentEditModified)
{
    CDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    (this->*GetParam().make)(doc, frame);
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->IsModified());

    CPropView* pane = PaneFor(doc, frame);
    ASSERT_NE(nullptr, pane);
    TypeComment(pane, "edited");
    ASSERT_TRUE(doc->IsModified());
    // The document took the comment.
    int committed = 0;
    for (int row = 0; row < pane->GetRowCount(); ++row)
        if (pane->GetRows()[row].m_editKind == CPropInfo::EditKindComment &&
            pane->GetRows()[row].m_value == "edited")
            ++committed;
    ASSERT_EQ(1, committed);
    BackToTheDocument(frame);

    // Back to the saved step, forward and back again: the comment is still unsaved.
    for (WORD key : {WORD('Z'), WORD('Y'), WORD('Z')}) {
        Key(key, true);
        Settle();
        EXPECT_TRUE(doc->IsModified()) << char(key);
        EXPECT_TRUE(ShownModified(doc, frame)) << char(key);
    }
    // Closing asks whether to save it.
    m_boxes.Answer(IDNO);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(1u, m_boxes.Count());

    // Saved, it is no longer modified; the edit undone and redone moves off the saved step
    // and back.
    Key('S', true);
    Settle();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(ShownModified(doc, frame));
    Key('Y', true);
    Settle();
    EXPECT_TRUE(doc->IsModified());
    Key('Z', true);
    Settle();
    EXPECT_FALSE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Documents, UndoAfterPropertyEditOf, ::testing::ValuesIn(kEditedDocuments),
                         [](const ::testing::TestParamInfo<EditedDocument>& info) {
                             return info.param.name;
                         });
