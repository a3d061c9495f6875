// Printing the screen view through the print command, the print dialog and the file dialog
// into a PostScript file of the test printer: the file holds one page per printed page.
#include "ScrViewFixture.h"

#include "support/FilePrinter.h"
#include "support/TempFiles.h"

namespace {

class ScrViewPrintFileTest : public ScrViewEditTest
{
public:
    void SetUp() override
    {
        ScrViewEditTest::SetUp();
        ASSERT_TRUE(InstallFilePrinter());
    }

    TempFolder m_folder;
};

TEST_F(ScrViewPrintFileTest, SixtyFourByThirtyTwoCellsPrintEightPagesIntoTheFile)
{
    TestScrDoc* wide = MakeScreen(64, 32);
    CScrView* view = OpenView(wide, CRect(20, 20, 620, 520));
    ASSERT_NE(view, nullptr);
    // A printed dot of 1 mm on a printable area of 189 x 285 mm: 20 x 30 cells a page.
    m_host.m_options.printDotSize = 10;
    const std::string path = m_folder.Path("screen.ps");
    {
        PrintToFileAnswers answers(path);
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_EQ(answers.m_printDialogs, 1);
        EXPECT_EQ(answers.m_fileDialogs, 1);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(view->GetPrintCellsPerPage(), CSize(20, 30));
    EXPECT_EQ(view->GetPrintPageCount(), 8u);
    EXPECT_EQ(CountPostScriptPages(path), 8);
}

TEST_F(ScrViewPrintFileTest, CancellingTheFileDialogPrintsNothing)
{
    const std::string path = m_folder.Path("never.ps");
    PrintToFileAnswers answers(path);
    const FileDialogHook previous = SetFileDialogHook([](CFileDialog&) -> INT_PTR { return IDCANCEL; });
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    SetFileDialogHook(previous);
    EXPECT_EQ(answers.m_printDialogs, 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_FALSE(FileExists(path));
}

}  // namespace
