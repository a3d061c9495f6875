// The application's print settings as the printed pages of the assembled program show them:
// a cell file's thumbnails printed through File > Print into a file take the header lines,
// the margins and the thumbnail size the application holds, so the same cells fill another
// number of pages when a setting changes.
#include "tests/assembled/CellWindowFixture.h"

#include "support/FilePrinter.h"

#include <functional>

namespace {

const int kCells = 24;

class PrintSettings : public CellWindow
{
protected:
    void BeforeStart() override { m_files = WriteCellFiles(m_folder, {{0, 0}}, kCells); }

    // The pages of the thumbnails printed into a file through File > Print.
    int PrintPages(const std::string& name)
    {
        const std::string path = m_folder.Path(name);
        PrintToFileAnswers answers(path);
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Print...|印刷..."}));
        Settle(300);
        EXPECT_EQ(answers.m_printDialogs, 1);
        return CountPostScriptPages(path);
    }
    int PerPage() { return Canvas()->GetPrintColumns() * Canvas()->GetPrintRows(); }
};

TEST_F(PrintSettings, TheThumbnailPagesFollowTheApplicationsPrintSettings)
{
    if (!InstallFilePrinter())
        GTEST_SKIP() << "no test printer";
    // With the settings the program starts with: four lines of header, 10 mm margins and
    // thumbnails of 35 mm, 20 cells a page.
    ASSERT_EQ(2, PrintPages("start.ps"));
    const int columns = Canvas()->GetPrintColumns(), rows = Canvas()->GetPrintRows();
    ASSERT_EQ(20, columns * rows);

    struct Case {
        const char* what;
        std::function<void(CTessarinApp&)> set;
        int pages;
        bool fewerColumns, moreRows;
    };
    const Case cases[] = {
        // Header lines 3 and 4 switched off: the room of two lines makes a sixth row.
        {"two header lines", [](CTessarinApp& app) { app.m_printFlags[1] = app.m_printFlags[2] = 0; }, 1,
         false, true},
        // Thumbnails of 70 mm (with the gap of 4 mm): two across, three down.
        {"large thumbnails", [](CTessarinApp& app) { app.m_printValues[1] = app.m_printValues[2] = 700; }, 4,
         true, false},
        // Margins of 50 mm at the sides: 89 mm of width takes two thumbnails.
        {"wide margins", [](CTessarinApp& app) { app.m_printMargins[0] = app.m_printMargins[1] = 50; }, 3,
         true, false},
    };
    int file = 0;
    for (const Case& c : cases) {
        App().SetPrintDefaults();
        c.set(App());
        EXPECT_EQ(c.pages, PrintPages("case" + std::to_string(++file) + ".ps")) << c.what;
        const int perPage = PerPage();
        ASSERT_GT(perPage, 0) << c.what;
        EXPECT_EQ(c.pages, (kCells + perPage - 1) / perPage) << c.what;
        EXPECT_EQ(c.fewerColumns, Canvas()->GetPrintColumns() < columns) << c.what;
        EXPECT_EQ(c.moreRows, Canvas()->GetPrintRows() > rows) << c.what;
    }
}

}  // namespace
