// File > Print Preview of the cell, cell animation, multi-cell and multi-cell animation
// windows in the assembled program: each opens its preview (none asks for a printer), and
// the texts of the pages are printed in letters: two cell files whose names differ in one
// letter give pages that differ, where a font without those letters would print the same
// empty boxes for both.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjAnime.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellCellList.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellInfo.h"
#include "multicell/MultiCellList.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"
#include "platform/Print.h"
#include "platform/PrintPreview.h"

#include <string>
#include <vector>

namespace {

// A page as the preview drew it: its pixels, rows from the top.
struct PagePixels {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    int Ink() const
    {
        int ink = 0;
        for (COLORREF c : pixels)
            ink += c != RGB(255, 255, 255) ? 1 : 0;
        return ink;
    }
};

class PrintPreview : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0), MakePlacement(16, 0, 1)});
        // The same cells under a name of the same length that differs in its first letter.
        m_twin = m_folder.Path("zero.zce");
        EXPECT_TRUE(::CopyFileA(m_files.cell.c_str(), m_twin.c_str(), FALSE));
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    }
    // Opens a file through File > Open; its document.
    template <typename Doc>
    Doc* OpenFile(const std::string& path)
    {
        auto* doc = dynamic_cast<Doc*>(OpenThroughMenu(path));
        Settle();
        return doc;
    }
    // Brings the window of view to the front with view active, chooses File > Print Preview
    // and reads the first page of the preview of canvas, which it then closes. No page (and a
    // test failure) when no preview opened or a message was shown.
    PagePixels Preview(CView* view, CView* canvas)
    {
        PagePixels page;
        if (view == nullptr || canvas == nullptr) {
            ADD_FAILURE() << "no window";
            return page;
        }
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame())) {
            frame->MDIActivate();
            frame->SetActiveView(view);
        }
        Settle();
        const size_t asked = m_boxes.Count();
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Print Preview|印刷プレビュー"}));
        Settle();
        if (m_boxes.Count() != asked)
            ADD_FAILURE() << "message: " << m_boxes.Last().text.GetString();
        CPrintPreviewWnd* preview = CPrintPreviewWnd::FindForView(canvas);
        if (preview == nullptr || preview->GetPages() == nullptr ||
            preview->GetPages()->GetPageCount() == 0) {
            ADD_FAILURE() << "no preview";
            return page;
        }
        CBitmapPrintTarget* pages = preview->GetPages();
        BITMAP info = {};
        ::GetObjectA(pages->GetPageBitmap(0), sizeof info, &info);
        page.width = info.bmWidth;
        page.height = info.bmHeight;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                page.pixels.push_back(pages->GetPixel(0, x, y));
        preview->ClosePreview();
        Settle();
        return page;
    }
    // The cell window of doc: its list pane (the pane a user has clicked last) and canvas.
    PagePixels PreviewCells(CObjDoc* doc)
    {
        CObjView* canvas = ViewOf<CObjView>(doc);
        return Preview(canvas, canvas);
    }
    // The cell animation window of doc, opened from the Cell menu.
    PagePixels PreviewCellAnimation(CObjDoc* doc)
    {
        CObjView* cells = ViewOf<CObjView>(doc);
        if (cells == nullptr)
            return PagePixels();
        static_cast<CMDIChildWnd*>(cells->GetParentFrame())->MDIActivate();
        Settle();
        EXPECT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
        CObjAnime* canvas = ViewOf<CObjAnime>(doc);
        return Preview(canvas, canvas);
    }

    MultiCellFiles m_files;
    std::string m_twin;
};

}  // namespace

TEST_F(PrintPreview, TheCellSheetsAndAnimationTablesArePrintedInLetters)
{
    auto* hero = OpenFile<CObjDoc>(m_files.cell);
    auto* zero = OpenFile<CObjDoc>(m_twin);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(zero, nullptr);
    const PagePixels heroCells = PreviewCells(hero), zeroCells = PreviewCells(zero);
    ASSERT_GT(heroCells.Ink(), 0);
    ASSERT_EQ(heroCells.width, zeroCells.width);
    EXPECT_NE(heroCells.pixels, zeroCells.pixels);
    const PagePixels heroFrames = PreviewCellAnimation(hero), zeroFrames = PreviewCellAnimation(zero);
    ASSERT_GT(heroFrames.Ink(), 0);
    ASSERT_EQ(heroFrames.width, zeroFrames.width);
    EXPECT_NE(heroFrames.pixels, zeroFrames.pixels);
}

// As on a machine without a printer (no print target of the tests either), from whichever
// pane of the multi-cell window the user chose the command last, and from the multi-cell
// animation window.
TEST_F(PrintPreview, TheMultiCellWindowsOpenTheirPreviewsAsTheCellWindowDoes)
{
    CPrintTarget* installed = AfxSetPrintTarget(nullptr);
    ASSERT_NE(OpenFile<CObjDoc>(m_files.cell), nullptr);
    auto* doc = OpenFile<CMultiCellDoc>(m_files.multiCell);
    ASSERT_NE(doc, nullptr);
    CMultiCellView* canvas = ViewOf<CMultiCellView>(doc);
    ASSERT_NE(canvas, nullptr);
    auto* frame = dynamic_cast<CMultiCellChildFrm*>(canvas->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    CView* const panes[] = {canvas, frame->GetFramePaneCellList(), frame->GetFramePaneMultiCellList(),
                            frame->GetFramePanePlacementTable()};
    for (CView* pane : panes)
        EXPECT_GT(Preview(pane, canvas).Ink(), 0);
    ASSERT_TRUE(ChooseMenu(
        {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
    CMultiCellAnime* animation = ViewOf<CMultiCellAnime>(doc);
    EXPECT_GT(Preview(animation, animation).Ink(), 0);
    AfxSetPrintTarget(installed);
}
