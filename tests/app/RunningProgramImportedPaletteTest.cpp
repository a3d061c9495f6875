// The palette a BMP import makes, in the running program: made while Color Palette 1 was
// closed, the window shown again by its key and dragged by its caption shows it and the
// properties pane follows it; once it and the character sheet are saved it stays open
// while the sheet uses it.
#include "tests/app/ImportedPaletteFixture.h"

#include "framework/PropView.h"

using namespace program_test;

TEST_F(ImportedPalette, MadeWhileThePaletteWindowWasClosedItIsShownAndDraggedSafely)
{
    CColorPaletteView* view = PaletteWindow();
    ASSERT_NE(nullptr, view);
    const HWND frame = PaletteFrame(view);
    ASSERT_TRUE(::IsWindowVisible(frame));
    // It floats in a window of its own.
    ASSERT_NE(Frame().GetSafeHwnd(), frame);

    // The floating window closed by its key.
    Key(VK_F9);
    ASSERT_FALSE(Frame().IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1));
    ASSERT_FALSE(::IsWindowVisible(frame));

    ImportKeepingThePalette();
    CPalDoc* palette = OpenOf<CPalDoc>();
    CChrDoc* chr = OpenOf<CChrDoc>();
    ASSERT_NE(nullptr, palette);
    ASSERT_NE(nullptr, chr);

    // F9 shows the window again, with the imported palette in it.
    Key(VK_F9);
    ASSERT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1));
    ASSERT_EQ(view, Frame().GetDockingView(ID_VIEW_COLOR_PALETTE1));
    EXPECT_EQ(palette, view->GetCurrentPaletteDoc());

    // Dragged by its caption, twice: the window moves each time and the properties pane shows
    // the palette the window shows.
    for (int drag = 0; drag < 2; ++drag) {
        const HWND shownFrame = PaletteFrame(view);
        const POINT caption = PointOfHit(shownFrame, HTCAPTION);
        ASSERT_GE(caption.x, 0);
        RECT before;
        ::GetWindowRect(shownFrame, &before);
        DragCaption(POINT{caption.x - 30, caption.y}, -60, 40);
        RECT after;
        ::GetWindowRect(PaletteFrame(view), &after);
        EXPECT_NE(before.left, after.left) << "drag " << drag;
    }
    CPropView* pane = CPropView::GetPane();
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(palette, view->GetCurrentPaletteDoc());
    EXPECT_EQ(palette, pane->GetDocument());
}

TEST_F(ImportedPalette, SavedWithTheSheetItStaysOpenWhileTheSheetUsesIt)
{
    ImportIntoANewPalette();
    CPalDoc* palette = OpenOf<CPalDoc>();
    CChrDoc* chr = OpenOf<CChrDoc>();
    ASSERT_NE(nullptr, palette);
    ASSERT_NE(nullptr, chr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    CColorPaletteView* window = PaletteWindow();
    ASSERT_NE(nullptr, window);

    // The sheet saved, its palette with it; then the sheet saved again under another name.
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    AnswerFileDialogs({m_folder.Path("sheet.zcg"), m_folder.Path("sheet.zcl"), m_folder.Path("copy.zcg")});
    m_boxes.Answer(IDYES);
    Key('S', true);
    Settle();
    ASSERT_TRUE(Exists(m_folder.Path("sheet.zcl")));
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save As...|名前を付けて保存..."}));
    Settle();
    ASSERT_TRUE(Exists(m_folder.Path("copy.zcg")));

    // A click on the sheet and one on the palette window: the palette is still open, listed,
    // and the sheet draws with it.
    Click(view->GetSafeHwnd(), DotPoint(view, 2, 2));
    ClickEntry(window, 0x01);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    Settle();
    EXPECT_EQ(palette, OpenOf<CPalDoc>());
    EXPECT_TRUE(window->HasPaletteDoc(palette));
    EXPECT_TRUE(chr->HasLinkedPalette());
    EXPECT_EQ(palette, chr->FindLinkedDocument());
}
