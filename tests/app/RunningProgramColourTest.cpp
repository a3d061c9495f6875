// The colour a user picks in Color Palette 1 is the colour the character pen draws and the
// palette the screen's Color Palette tool applies; the eyedropper moves that window's
// selection. Driven through the running program and checked in the saved files.
#include "tests/app/ProgramEditingFixture.h"

using namespace program_test;

TEST_F(ProgramEditing, ThePenDrawsTheColourPickedInColorPalette1AndTheEyedropperPicksItBack)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    CDocument* chr = Open(m_files.character);
    ASSERT_NE(nullptr, chr);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);

    // Colour 5 of palette 3, entry 0x35 of the 16 x 16 grid, picked in the palette window;
    // then the pen chosen with the characters active.
    ClickEntry(palette, 0x35);
    ASSERT_EQ(0x35, palette->GetGrid().GetSelection(0));
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu({kTool, "Pen|ペン"}));
    Click(view->GetSafeHwnd(), DotPoint(view, 9, 9));
    Key('S', true);
    EXPECT_EQ(std::make_pair(3, 5), SavedDot(m_files.character, 9, 9));

    // A right click with the pen on a dot not drawn: the eyedropper makes its colour (0 of
    // palette 0) the palette window's selection.
    Click(view->GetSafeHwnd(), DotPoint(view, 20, 20), true);
    EXPECT_EQ(0x00, palette->GetGrid().GetSelection(0));
}

TEST_F(ProgramEditing, TheScreensColorPaletteToolAppliesThePalettePickedInColorPalette1)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    ASSERT_NE(nullptr, Open(m_files.character));
    CDocument* scr = Open(m_files.screen);
    ASSERT_NE(nullptr, scr);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    CScrView* view = ViewOf<CScrView>(scr);
    ASSERT_NE(nullptr, view);

    ClickEntry(palette, 0x27);  // a colour of palette 2
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu({kTool, "Color Palette|カラーパレット"}));
    Drag(view->GetSafeHwnd(), CellPoint(view, 0, 0), CellPoint(view, 1, 1));
    Key('S', true);

    const std::vector<CScrCell> cells = SavedScreenCells(m_files.screen);
    ASSERT_EQ(16u, cells.size());
    for (int i = 0; i < 16; ++i) {
        const bool inside = i % 4 < 2 && i / 4 < 2;
        EXPECT_EQ(inside ? 2 : 0, cells[i].palette) << "cell " << i;
    }
}

TEST_F(ProgramEditing, ACharacterDrawnShowsAtOnceInAnOpenScreenUsingIt)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    CDocument* chr = Open(m_files.character);
    auto* scr = dynamic_cast<CScrDoc*>(Open(m_files.screen));
    ASSERT_NE(nullptr, scr);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);

    ClickEntry(palette, 0x35);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu({kTool, "Pen|ペン"}));
    // Character 5 (column 5 of the first row) is shown by the screen's cell (1, 1).
    Click(view->GetSafeHwnd(), DotPoint(view, 5 * 8 + 3, 3));
    int drawnPalette = -1, drawnColour = -1;
    static_cast<CChrDoc*>(chr)->GetImage()->GetPixelIndex(5 * 8 + 3, 3, &drawnPalette, &drawnColour);
    ASSERT_EQ(3, drawnPalette);
    ASSERT_EQ(5, drawnColour);

    CChrImage* block = scr->GetBlockImage(0, 0);
    ASSERT_NE(nullptr, block);
    int p = -1, i = -1;
    block->GetPixelIndex(1 * 8 + 3, 1 * 8 + 3, &p, &i);
    // The dot's colour number, shown with the cell's own palette.
    EXPECT_EQ(5, i);
    EXPECT_EQ(0, p);
}
