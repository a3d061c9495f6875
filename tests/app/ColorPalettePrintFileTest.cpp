// Printing the shown palette through the real colour palette view, the print dialog and the
// file dialog into a PostScript file of the test printer: one page for a 16 x 16 palette
// and one for the sixteen small grids of an extended palette.
#include "support/FilePrinter.h"
#include "tests/app/ColorPaletteWindowFixture.h"

using namespace palette_window_test;

namespace {

// A 256 x 16 palette made without the new-palette dialog.
class ExtendedFilePalDoc : public WindowTestPalDoc
{
protected:
    BOOL AskPaletteKind(int& kind) override
    {
        kind = 2;
        return TRUE;
    }
    int GetNewPaletteOption() const override { return 2; }
};

class ColorPalettePrintFileTest : public ColorPaletteWindowTest
{
protected:
    void SetUp() override
    {
        ColorPaletteWindowTest::SetUp();
        ASSERT_TRUE(InstallFilePrinter());
    }
    // Prints the shown palette into the named file; the number of pages in it.
    int PrintIntoFile(const char* name)
    {
        const std::string path = m_folder.Path(name);
        PrintToFileAnswers answers(path);
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        PumpMessages();
        EXPECT_EQ(answers.m_printDialogs, 1);
        EXPECT_EQ(answers.m_fileDialogs, 1);
        return CountPostScriptPages(path);
    }
};

TEST_F(ColorPalettePrintFileTest, ASixteenBySixteenPalettePrintsOnePage)
{
    CPalDoc* doc = OpenPalette("print.zcl", 4);
    ASSERT_EQ(doc->GetPaletteType(), 0);
    EXPECT_EQ(PrintIntoFile("palette.ps"), 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ColorPalettePrintFileTest, AnExtendedPalettePrintsItsSixteenGridsOnOnePage)
{
    auto* maker = new ExtendedFilePalDoc;
    maker->m_bAutoDelete = TRUE;
    ASSERT_TRUE(maker->OnNewDocument());
    const std::string palette = m_folder.Path("extended.zcl");
    ASSERT_TRUE(maker->OnSaveDocument(palette.c_str()));
    maker->SetModifiedFlag(FALSE);
    maker->OnCloseDocument();
    auto* doc = new WindowTestPalDoc;
    doc->SetPathName(palette.c_str(), FALSE);
    ASSERT_TRUE(doc->OnOpenDocument(palette.c_str()));
    m_docs.push_back(doc);
    PumpMessages();
    ASSERT_EQ(doc->GetPaletteType(), 2);
    ASSERT_EQ(m_view->GetCurrentPaletteDoc(), doc);
    EXPECT_EQ(PrintIntoFile("extended.ps"), 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
