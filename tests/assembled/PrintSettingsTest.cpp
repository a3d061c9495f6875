// The application's print settings as the printed pages of the assembled program show them:
// a cell file's thumbnails printed through File > Print into a file take the header lines,
// the margins and the thumbnail size the application holds, so the same cells fill another
// number of pages when a setting changes; a multi-cell file's catalogue takes the same
// thumbnail size.
#include "tests/assembled/CellWindowFixture.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "multicell/MultiCellView.h"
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
    ASSERT_TRUE(InstallFilePrinter()) << "the test printer could not be installed";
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

namespace {

const int kMultiCells = 24;

class MultiCellPrintSettings : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {});
        // In place of its multi-cell file: 24 multi-cells, each one placement of the first
        // cell's animation.
        MultiCellTestDoc multi;
        for (int i = 0; i < kMultiCells; ++i) {
            ASSERT_EQ(multi.AddMultiCell(), i);
            ASSERT_GE(multi.AppendPlacementRecord(i, MakePlacement(i, 0, 0), FALSE), 0);
        }
        multi.SetLinkedCellFile(m_files.cell.c_str());
        ASSERT_EQ(multi.SaveMultiCellFile(m_files.multiCell.c_str()), 1);
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
        auto* doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetMultiCellCount(), kMultiCells);
        m_view = ViewOf<CMultiCellView>(doc);
        ASSERT_NE(m_view, nullptr);
        // The canvas is the view that prints the catalogue.
        ASSERT_TRUE(ChooseWindow(m_view->GetParentFrame()));
        Click(m_view->GetSafeHwnd(), POINT{4, 4});
    }
    // The pages of the catalogue printed into a file through File > Print.
    int PrintPages(const std::string& name)
    {
        const std::string path = m_folder.Path(name);
        PrintToFileAnswers answers(path);
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Print...|印刷..."}));
        Settle(300);
        EXPECT_EQ(answers.m_printDialogs, 1);
        return CountPostScriptPages(path);
    }

    MultiCellFiles m_files;
    CMultiCellView* m_view = nullptr;
};

TEST_F(MultiCellPrintSettings, TheCataloguesThumbnailsTakeThePrintSettingsSize)
{
    ASSERT_TRUE(InstallFilePrinter());
    // The size the program starts with, 35 mm and a gap of 4 mm: four across as on the cell
    // sheet, and under the catalogue's three header lines six down, one page.
    EXPECT_EQ(1, PrintPages("start.ps"));
    const int columns = m_view->m_printColumns, rows = m_view->m_printRows;
    EXPECT_EQ(4, columns);
    EXPECT_EQ(6, rows);
    // Thumbnails of 70 mm: two across, three down, four pages.
    App().m_printValues[1] = App().m_printValues[2] = 700;
    EXPECT_EQ(4, PrintPages("large.ps"));
    EXPECT_EQ(2, m_view->m_printColumns);
    EXPECT_EQ(3, m_view->m_printRows);
    // Wide and low ones: more rows than at the start, fewer columns.
    App().m_printValues[1] = 700;
    App().m_printValues[2] = 200;
    PrintPages("wide.ps");
    EXPECT_LT(m_view->m_printColumns, columns);
    EXPECT_GT(m_view->m_printRows, rows);
}

}  // namespace
