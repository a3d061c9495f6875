// The character document's undo history: exact dots back and forth, the saved step, the
// kept number of steps and the floating selection carried by each step.
#include "ChrDocTestSupport.h"

#include "support/TempFiles.h"

namespace {

TEST(ChrDocUndo, UndoAndRedoRestoreExactDots)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    std::vector<std::vector<BYTE>> states{TileContents(doc)};
    const POINT points[] = {{3, 3}, {60, 10}, {200, 250}, {9, 9}};
    int n = 0;
    for (POINT p : points) {
        colour.m_color = ChrColorPos{n + 1, n};
        doc.DrawPrimitive(CChrDoc::DrawRemember, POINT{p.x / 2, p.y / 3});
        doc.DrawPrimitive(n % 2 ? CChrDoc::DrawBoxFill : CChrDoc::DrawEllipse, p);
        if (n == 3)
            doc.DrawPrimitive(CChrDoc::DrawFloodFill, POINT{255, 0});
        ASSERT_TRUE(doc.PushUndo(false));
        states.push_back(TileContents(doc));
        ++n;
    }
    ASSERT_EQ(doc.GetUndoStepCount(), 5);
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(doc.CanUndo());
        ASSERT_TRUE(doc.Undo(true));
        EXPECT_EQ(TileContents(doc), states[i]) << "undo to " << i;
    }
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.Undo(true));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(TileContents(doc), states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(doc.CanRedo());

    // A new step after an undo cuts the newer ones.
    doc.Undo(true);
    doc.Undo(true);
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{100, 100});
    doc.PushUndo(false);
    EXPECT_EQ(doc.GetUndoStepCount(), 4);
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo(true);
    EXPECT_EQ(TileContents(doc), states[2]);
}

TEST(ChrDocUndo, UndoToTheSavedStepClearsTheModifiedFlag)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TempFolder folder;
    TestChrDoc doc;
    MakeNewDocument(doc, 8);
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{1, 1});
    doc.PushUndo(false);
    const std::string path = folder.Folder() + "\\saved.zcg";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{2, 2});
    doc.PushUndo(false);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(true);
    EXPECT_FALSE(doc.IsModified());
    doc.Undo(true);
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());

    // After a resize every step leaves the document modified, until it is saved.
    ASSERT_TRUE(doc.ResizeEditArea(doc.GetWidthInCharacters() + 1, doc.GetHeightInCharacters()));
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{3, 3});
    doc.PushUndo(false);
    doc.Undo(true);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(true);
    EXPECT_FALSE(doc.IsModified());
}

TEST(ChrDocUndo, KeepsTheCurrentStepAndTheUndoLevelsOlderOnes)
{
    OnePaletteLinks links;
    ChosenColor colour;
    for (int levels : {1, 3, 5}) {
        SCOPED_TRACE(levels);
        TestChrDoc doc;
        doc.m_undoLevels = levels;
        MakeNewDocument(doc, 7);
        for (int i = 0; i < 8; ++i) {
            doc.DrawPrimitive(CChrDoc::DrawDot, POINT{i, 0});
            doc.PushUndo(false);
        }
        EXPECT_EQ(doc.GetUndoStepCount(), levels + 1);
        int undone = 0;
        while (doc.Undo(true))
            ++undone;
        EXPECT_EQ(undone, levels);
        // Dots of the steps given up stay; the others are gone again.
        EXPECT_EQ(DotAt(doc, 8 - levels - 1, 0).second, 5);
        EXPECT_EQ(DotAt(doc, 8 - levels, 0).second, 0);
    }
}

TEST(ChrDocUndo, EachStepCarriesTheFloatingSelection)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    EXPECT_FALSE(doc.HasFloatingSelection());
    std::vector<BYTE> dots(2 * 4 * 2, 0);
    for (size_t i = 0; i < dots.size(); i += 2)
        dots[i] = static_cast<BYTE>(i / 2 + 1);
    ASSERT_TRUE(doc.SetFloatingSelection(RECT{8, 8, 11, 9}, RECT{0, 0, 3, 1}, dots,
                                         std::vector<BYTE>(dots.size(), 0), true));
    doc.PushUndo(false);
    doc.DropFloatingSelection();
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{0, 0});
    doc.PushUndo(false);
    EXPECT_FALSE(doc.HasFloatingSelection());

    ASSERT_TRUE(doc.Undo(true));
    ASSERT_TRUE(doc.HasFloatingSelection());
    EXPECT_EQ(doc.GetSelectionDots(), dots);
    EXPECT_EQ(doc.GetSelectionRect().left, 8);
    EXPECT_EQ(doc.GetLiftedRect().right, 3);
    EXPECT_TRUE(doc.IsSelectionUntouched());
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.HasFloatingSelection());
    EXPECT_FALSE(doc.SetFloatingSelection(RECT{0, 0, 3, 3}, RECT{}, dots, {}, false));
}

TEST(ChrDocUndo, ViewsHearEveryChange)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    // The document lives on the stack: losing its last view must not delete it.
    doc.m_bAutoDelete = FALSE;
    HintView view;
    doc.AddView(&view);
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{17, 30});
    ASSERT_FALSE(view.m_hints.empty());
    EXPECT_EQ(view.m_hints.back().hint, CChrDoc::HintRedrawCharacters);
    EXPECT_EQ(view.m_hints.back().rect.left, 2);
    EXPECT_EQ(view.m_hints.back().rect.top, 3);
    doc.PushUndo(false);
    EXPECT_EQ(view.m_hints.back().hint, CChrDoc::HintModifiedState);
    doc.Undo(true);
    EXPECT_EQ(view.m_hints.back().hint, CChrDoc::HintRedrawAll);
    // Negative rectangles still reach the views; division truncates toward zero.
    doc.UpdateCharacters(RECT{-9, -1, 9, 17});
    EXPECT_EQ(view.m_hints.back().rect.left, -1);
    EXPECT_EQ(view.m_hints.back().rect.top, 0);
    EXPECT_EQ(view.m_hints.back().rect.bottom, 2);
    doc.RemoveView(&view);
}

}  // namespace

TEST(ChrDocUndo, OnlyAStepThatChangesACharacterMarksTheDocumentModified)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7, 2, 2);
    ASSERT_FALSE(doc.IsModified());
    // A dot beside the 16 x 16 image, and a selection lifted and dropped where it was.
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{40, 40});
    doc.PushUndo(false);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.BeginFloatingSelection(2, 2, 9, 9), 1);
    doc.PushUndo(false);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.EndFloatingSelection(true), 1);
    EXPECT_FALSE(doc.IsModified());
    // Undoing and redoing such steps changes nothing either.
    ASSERT_TRUE(doc.Undo(true));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.IsModified());

    // A dot inside is a change; undone, the document is as it was made; redone, changed.
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{3, 3});
    doc.PushUndo(false);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo(true));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Undo(true));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.IsModified());
}
