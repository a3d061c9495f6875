// Printing the character view through the print command, the print dialog and the file
// dialog into a PostScript file of the test printer: the file holds one page per page.
#include "ChrViewFixture.h"

#include "support/FilePrinter.h"
#include "support/TempFiles.h"

namespace {

class ChrViewPrintFileTest : public ChrViewTest
{
public:
    void SetUp() override
    {
        ChrViewTest::SetUp();
        ASSERT_TRUE(InstallFilePrinter());
    }

    TempFolder m_folder;
};

TEST_F(ChrViewPrintFileTest, ThirtyThreeByTwentyCharactersPrintSixPagesIntoTheFile)
{
    m_doc->m_choice.width = 33;
    m_doc->m_choice.height = 20;
    m_doc->m_choice.freeSize = true;
    ASSERT_TRUE(m_doc->OnNewDocument());
    m_view->OnUpdate(nullptr, 24, nullptr);
    // A printed dot of 1.8 mm on a printable area of 189 x 285 mm: 11 characters across
    // and 16 down, so 3 x 2 pages.
    m_host.m_options.printDotSize = 18;
    const std::string path = m_folder.Path("characters.ps");
    {
        PrintToFileAnswers answers(path);
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_EQ(answers.m_printDialogs, 1);
        EXPECT_EQ(answers.m_fileDialogs, 1);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_view->GetPrintCharactersPerPage().cx, 11);
    EXPECT_EQ(m_view->GetPrintPageCount(), 6u);
    EXPECT_EQ(CountPostScriptPages(path), 6);
}

}  // namespace
