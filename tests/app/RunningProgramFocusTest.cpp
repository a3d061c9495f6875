// The keyboard after a click in the colour palette window; opening a palette leaves the
// user's window active; a palette made by an import is one to save.
#include "tests/app/ProgramEditingFixture.h"

#include "graphics/BmpImport.h"

using namespace program_test;

namespace {

class ProgramFocus : public ProgramEditing
{
protected:
    // Entry's colour in the palette file as saved.
    static DWORD SavedColour(const std::string& path, int entry)
    {
        palette_window_test::WindowTestPalDoc doc;
        // The document lives on the stack, so the framework must not delete it when it closes.
        doc.m_bAutoDelete = FALSE;
        if (!doc.OnOpenDocument(path.c_str()))
            return 0xFFFFFFFF;
        int count = 0;
        const DWORD* colours = doc.GetColorArray(count);
        // A file that won't open and an entry past the end both give 0xFFFFFFFF, which differs
        // from the 0 the test expects, so either one fails the comparison.
        return entry < count ? colours[entry] : 0xFFFFFFFF;
    }
};

}  // namespace

TEST_F(ProgramFocus, UndoAndSaveKeysActOnThePaletteAfterAClickInItsGrid)
{
    CDocument* pal = Open(m_files.palette);
    ASSERT_NE(nullptr, pal);
    CDocument* chr = Open(m_files.character);
    ASSERT_NE(nullptr, chr);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    const DWORD original = palette_window_test::EntryColour(0x12, 1);

    // The character file was opened last, so this click has to bring the keyboard to the palette
    // before the keys below are sent.
    ClickEntry(palette, 0x12);
    Key(VK_DELETE);
    int count = 0;
    // The array is fetched again after each key, so no pointer is kept across an edit.
    ASSERT_EQ(0u, static_cast<CPalDoc*>(pal)->GetColorArray(count)[0x12]);
    Key('Z', true);
    EXPECT_EQ(original, static_cast<CPalDoc*>(pal)->GetColorArray(count)[0x12]);
    Key('Y', true);
    EXPECT_EQ(0u, static_cast<CPalDoc*>(pal)->GetColorArray(count)[0x12]);
    Key('S', true);
    // The save follows the redo, so the file must hold 0 and not the original colour.
    EXPECT_EQ(0u, SavedColour(m_files.palette, 0x12));
    EXPECT_FALSE(pal->IsModified());
}

TEST_F(ProgramFocus, OpeningAPaletteLeavesTheCharacterWindowActive)
{
    CDocument* chr = Open(m_files.character);
    ASSERT_NE(nullptr, chr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    // Opened second, while the character window is already there to lose its activation.
    ASSERT_NE(nullptr, Open(m_files.palette));
    CMDIChildWnd* active = Frame().MDIGetActive();
    EXPECT_EQ(view->GetParentFrame(), active);
}

TEST_F(ProgramFocus, APaletteMadeByAnImportIsMarkedModified)
{
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    IImportServices* services = GetImportServices();
    ASSERT_NE(nullptr, services);
    IPaletteEditor* made = services->CreatePaletteDocument("imported");
    ASSERT_NE(nullptr, made);
    services->RefreshColorPaletteWindow();
    // The import hands back an interface; the cast gives null unless a CPalDoc is behind it.
    auto* doc = dynamic_cast<CPalDoc*>(made);
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc, palette->GetCurrentPaletteDoc());
}
