// The Properties pane and Color Palette 1 follow the editing window the user comes back to
// after working in the palette window: by a click in its image, by Ctrl+F6 and from the
// Window menu; the palette grid keeps taking clicks after a Window-menu activation.
#include "tests/app/ProgramEditingFixture.h"

#include "framework/PropView.h"

using namespace program_test;

namespace {

class ProgramFollow : public ProgramEditing
{
protected:
    // The document the Properties pane shows and the view that gave it the rows.
    static CDocument* PaneDocument()
    {
        CPropView* pane = CPropView::GetPane();
        return pane != nullptr ? pane->GetDocument() : nullptr;
    }
    static CView* PaneOwner()
    {
        CPropView* pane = CPropView::GetPane();
        return pane != nullptr ? pane->GetOwnerView() : nullptr;
    }
};

}  // namespace

TEST_F(ProgramFollow, AClickInTheImageTakesThePaneBackFromThePaletteWindow)
{
    CDocument* pal = Open(m_files.palette);
    CDocument* chr = Open(m_files.character);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);

    ClickEntry(palette, 0x12);
    ASSERT_EQ(pal, PaneDocument());
    Click(view->GetSafeHwnd(), DotPoint(view, 3, 3));
    EXPECT_EQ(chr, PaneDocument());
    EXPECT_EQ(view, PaneOwner());
    // Back in the palette window, a second click there takes the pane again, and so on.
    palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    ClickEntry(palette, 0x13);
    EXPECT_EQ(pal, PaneDocument());
    Click(view->GetSafeHwnd(), DotPoint(view, 4, 4));
    EXPECT_EQ(chr, PaneDocument());
}

TEST_F(ProgramFollow, CtrlF6AndTheWindowMenuBringThePaneAndThePaletteAlong)
{
    // A second palette, shown in the palette window last; the character file and the
    // screen both use the first.
    const std::string other = m_folder.Write("other.zcl", ReadBytes(m_files.palette));
    CDocument* pal = Open(m_files.palette);
    CDocument* chr = Open(m_files.character);
    CDocument* scr = Open(m_files.screen);
    CChrView* chrView = ViewOf<CChrView>(chr);
    CScrView* scrView = ViewOf<CScrView>(scr);
    ASSERT_NE(nullptr, chrView);
    ASSERT_NE(nullptr, scrView);
    CDocument* otherPal = Open(other);
    ASSERT_NE(nullptr, otherPal);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    ASSERT_TRUE(ChooseWindow(scrView->GetParentFrame()));
    // Work in the second palette: it takes the pane.
    int entry = 0x21;
    auto workInOtherPalette = [&] {
        ASSERT_TRUE(palette->SelectPaletteDocByPath(other.c_str()));
        ClickEntry(palette, ++entry);
        ASSERT_EQ(otherPal, PaneDocument());
    };
    ASSERT_NO_FATAL_FAILURE(workInOtherPalette());

    // Ctrl+F6: the character window comes forward.
    Key(VK_F6, true);
    ASSERT_EQ(chrView->GetParentFrame(), Frame().MDIGetActive());
    EXPECT_EQ(chr, PaneDocument());
    EXPECT_EQ(chrView, PaneOwner());
    EXPECT_EQ(pal, palette->GetCurrentPaletteDoc());

    // The Window menu, with the second palette shown: the screen comes forward; then the
    // grid still takes a click.
    ASSERT_TRUE(palette->SelectPaletteDocByPath(other.c_str()));
    ASSERT_TRUE(ChooseWindow(scrView->GetParentFrame()));
    EXPECT_EQ(scr, PaneDocument());
    EXPECT_EQ(scrView, PaneOwner());
    EXPECT_EQ(pal, palette->GetCurrentPaletteDoc());
    ClickEntry(palette, 0x46);
    EXPECT_EQ(0x46, palette->GetGrid().GetSelection(0));
}
