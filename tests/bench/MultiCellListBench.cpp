// Times the multi-cell list of a file of 4096 multi-cells (8 placements each, of 16 cell
// animations of 4-OBJ cells) in a 1000 x 720 frame with 64-pixel thumbnails: filling the
// list, painting its visible page and scrolling it by one page (which paints the page it
// brings in), against one 16 ms tick; as the baseline, the same rows scrolled with the
// thumbnails left out. Not a test: run it by hand and read the figures it prints.
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ObjSet.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellList.h"
#include "platform/Frame.h"

#include "tests/bench/BenchCellDocs.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <cstdio>

namespace {

// Not owned: main sets it before a list window exists and deletes the cells after that window is
// gone. Until it is set, GetThumbnailCells returns null, the same answer as in the baseline.
BenchObjDoc* g_cells = nullptr;
bool g_thumbnails = true;

// The multi-cell list drawing its thumbnails from the bench's cell document (or, for the
// baseline, leaving them out).
class CBenchMultiCellList : public CMultiCellList
{
    DECLARE_DYNCREATE(CBenchMultiCellList)
protected:
    // Does not depend on g_thumbnails, so both runs ask for the same thumbnail size.
    int GetThumbnailSizeOption() const override { return 64; }
    CObjDoc* GetThumbnailCells() override { return g_thumbnails ? g_cells : nullptr; }
};
IMPLEMENT_DYNCREATE(CBenchMultiCellList, CMultiCellList)

}  // namespace

// A setup step that fails returns its own exit code, 1 to 6, which tells the steps apart without
// any text.
int main()
{
    ::OleInitialize(nullptr);
    BenchCellSources sources;
    if (!sources.Install())
        return 1;

    auto* cells = sources.NewLinkedCells();
    for (int c = 0; c < 16; ++c) {
        // The loop uses c as the index of both the cell and its animation, so the run stops if the
        // document numbers them otherwise.
        if (cells->AddCell() != c)
            return 2;
        // Four OBJs side by side at x = -32, -16, 0 and 16. c * 4 + i never repeats: cell 5 uses
        // 20 to 23, and the last cell ends at 63.
        for (int i = 0; i < 4; ++i)
            cells->GetCell(c)->AddObjValues(0, i * 16 - 32, (c % 4) * 8 - 16, c * 4 + i, c % 16, 1, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0);
        if (!cells->AddAnimation(c, 0))
            return 3;
        // Emptied first, so that the frame added next is the only one.
        cells->GetAnimation(c)->SetFrameCount(0);
        cells->GetAnimation(c)->AddFrame(c, 4, 1.0f, 1.0f, 0.0f, 0, 0, "");
    }
    g_cells = cells;

    auto* doc = new CMultiCellDoc;
    // The view's closing must not delete the document, because main deletes it itself at the end.
    doc->m_bAutoDelete = FALSE;
    for (int m = 0; m < CMultiCellDoc::MaxMultiCells; ++m) {
        if (doc->AddMultiCell() != m)
            return 4;
        // Two rows of four, with x from -80 to 40 and y at -15 or 15. Multi-cell 15 places
        // animation (15 + 6) % 16 = 5 as its p = 6, at (0, 15).
        for (int p = 0; p < 8; ++p)
            doc->GetMultiCell(m)->AppendPlacement(
                MakePlacement((p % 4) * 40 - 80, (p / 4) * 30 - 15, (m + p) % 16));
        doc->SetComment(m, "multi-cell of eight placements");
    }

    auto* main = new CMDIFrameWnd;
    if (!main->Create(nullptr, "Multi-cell list bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(0, 0, 1040, 800)))
        return 5;
    main->ShowWindow(SW_SHOW);
    CCreateContext context;
    // The frame creates the view from this runtime class, which is why the list class needs
    // DYNCREATE.
    context.m_pNewViewClass = RUNTIME_CLASS(CBenchMultiCellList);
    context.m_pCurrentDoc = doc;
    auto* frame = new CMDIChildWnd;
    frame->Create(nullptr, "Multi-cells", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 720),
                  main, &context);
    // Now counts in seconds here, hence the factor 1000. Creating the frame lies outside the
    // measured time.
    const double fillStart = Now();
    frame->InitialUpdateFrame(doc, TRUE);
    const double firstFill = (Now() - fillStart) * 1000.0;
    auto* list = DYNAMIC_DOWNCAST(CMultiCellList, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    // A list that was not filled completely would make the figures below meaningless.
    if (list == nullptr || list->GetRowCount() != CMultiCellDoc::MaxMultiCells)
        return 6;
    const double fill = Best(5, [list] { list->RefillMultiCellList(); }) * 1000.0;
    CRect client;
    list->GetClientRect(&client);
    // Whole rows only, one fewer than fit: a height of 680 with 66-pixel rows gives (10 - 1) * 66
    // = 594.
    const int page = (client.Height() / list->GetRowHeight() - 1) * list->GetRowHeight();

    auto measure = [&](double& paint, double& scroll) {
        list->ScrollToPosition(CPoint(0, 0));
        paint = BestDrawMs(
            20, [list](int) { list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
        double worst = 0, total = 0;
        const int rounds = 60;
        for (int i = 0; i < rounds; ++i) {
            const double start = Now();
            // Thirty pages down, then thirty up, so the run ends where it began.
            list->OnScrollBy(CSize(0, (i / 30) % 2 == 0 ? page : -page));
            // Paints at once instead of at the next message, and the flush after it brings batched
            // drawing into the measured time.
            list->UpdateWindow();
            ::GdiFlush();
            const double ms = (Now() - start) * 1000.0;
            total += ms;
            worst = std::max(worst, ms);
        }
        // A mean over all rounds, whereas paint is the best of 20.
        scroll = total / rounds;
        std::printf("    worst page scroll %.2f ms\n", worst);
    };
    double paint = 0, scroll = 0, plainPaint = 0, plainScroll = 0;
    std::printf("client %d x %d, %d rows of %d pixels, %d rows visible\n", client.Width(), client.Height(),
                list->GetRowCount(), list->GetRowHeight(), client.Height() / list->GetRowHeight());
    std::printf("with thumbnails:\n");
    measure(paint, scroll);
    // The list is neither refilled nor resized between the runs.
    g_thumbnails = false;
    std::printf("without thumbnails (baseline):\n");
    measure(plainPaint, plainScroll);
    std::printf("fill at the window's first update: %8.2f ms\n", firstFill);
    std::printf("refill of 4096 rows:               %8.2f ms\n", fill);
    std::printf("visible page paint:                %8.2f ms (%s one 16 ms tick), baseline %.2f ms\n", paint,
                paint < 16 ? "within" : "OVER", plainPaint);
    std::printf("scroll by one page:                %8.2f ms (%s one 16 ms tick), baseline %.2f ms\n", scroll,
                scroll < 16 ? "within" : "OVER", plainScroll);
    // The window goes first, since its view still uses doc and the cells.
    main->DestroyWindow();
    delete doc;
    delete cells;
    SetCharacterImageLookup(nullptr);
    return 0;
}
