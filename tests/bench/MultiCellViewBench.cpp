// Times the multi-cell canvas in the multi-cell window: a full repaint at magnification 4 of a
// multi-cell of 256 placements (16 cell animations of 16-OBJ cells, spread over the canvas),
// with the grid, markers and cell frames on, against one 16 ms tick; and a drag of all 256
// placements over the canvas (the floating set moved and painted once per step), in frames
// a second against 60. The cell canvas's repaint of one of those cells is the baseline.
// Not a test: run it by hand and read the figures.
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ObjSet.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"

#include "tests/bench/BenchCellDocs.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <cstdio>
#include <memory>

namespace {
class BenchMultiCellDoc : public CMultiCellDoc
{
public:
    CAssocDoc* m_linked = nullptr;
    CAssocDoc* GetLinkedDocument() override { return m_linked; }
};
}  // namespace

int main()
{
    BenchCellSources sources;
    if (!sources.Install())
        return 1;

    auto* cells = sources.NewLinkedCells();
    for (int c = 0; c < 16; ++c) {
        if (cells->AddCell() != c)
            return 2;
        for (int i = 0; i < 16; ++i)
            cells->GetCell(c)->AddObjValues(0, (i % 4) * 8 - 16, (i / 4) * 8 - 16, (c * 16 + i) % 64, 0, 0x00,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells->AddAnimation(c, 0);
        CAnimeSequence* animation = cells->GetAnimation(c);
        CAnimeFrame frame = animation->GetFrame(0);
        frame.cell = c;
        animation->SetFrame(0, frame);
    }

    auto* doc = new BenchMultiCellDoc;
    doc->m_bAutoDelete = FALSE;
    doc->m_linked = cells;
    if (doc->AddMultiCell() != 0)
        return 3;
    for (int i = 0; i < 256; ++i)
        doc->AppendPlacementRecord(0, MakePlacement((i % 16) * 28 - 224, (i / 16) * 14 - 112, i % 16), FALSE);

    auto* main = new CMDIFrameWnd;
    if (!main->Create(nullptr, "Multi-cell view bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(0, 0, 1600, 1000)))
        return 4;
    main->ShowWindow(SW_SHOW);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CMultiCellView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CMultiCellChildFrm;
    if (!frame->Create(nullptr, "Multi cell", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       CRect(0, 0, 1500, 900), main, &context))
        return 5;
    frame->InitialUpdateFrame(doc, TRUE);
    CMultiCellView* view = frame->GetFramePaneMultiCellView();
    if (view == nullptr)
        return 6;
    frame->GetSplitter().SetColumnInfo(2, 1200, 0);
    frame->GetSplitter().RecalcLayout();
    view->SetMagnification(4, nullptr);
    view->ScrollTo(128 * 4, 64 * 4);
    CRect client;
    view->GetClientRect(&client);
    std::printf("canvas window: %d x %d pixels at magnification 4, %d placements\n", client.Width(),
                client.Height(), doc->GetPlacementCount(0));
    const double repaint = BestDrawMs(20, [view](int) {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    });
    std::printf("full repaint of 256 placements: %.2f ms (%s one 16 ms tick)\n", repaint,
                repaint <= 16.0 ? "within" : "beyond");

    // The drag: every placement selected and floating, moved one dot a step.
    CMultiCellData* data = doc->GetMultiCell(0);
    for (int i = 0; i < data->GetCount(); ++i)
        data->SelectPlacement(i, true);
    const double selected = BestDrawMs(20, [view](int) {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    });
    std::printf("full repaint with all 256 selected: %.2f ms\n", selected);
    auto set = std::make_unique<FloatingPlacements>();
    set->records = data->GetPlacements();
    view->SetFloatingSet(std::move(set));
    const int steps = 60;
    const double start = Now();
    for (int i = 0; i < steps; ++i) {
        // As a drag over the view moves the set: the rectangle it left and the one it
        // reaches are repainted.
        const RECT before = view->GetFloatingSetPixels();
        view->GetFloatingSet()->dx = 1 + i % 16;
        view->GetFloatingSet()->dy = 1 + i % 8;
        view->RepaintFloatingSet(before);
    }
    ::GdiFlush();
    const double seconds = Now() - start;
    const double fps = steps / seconds;
    std::printf("drag of all 256 placements: %.1f frames a second (%s 60)\n", fps,
                fps >= 60.0 ? "at least" : "below");
    view->SetFloatingSet(nullptr);

    // Baseline: the cell canvas's own work for one of these cells, 256 times over.
    CDC* screen = view->GetDC();
    HDC memory = ::CreateCompatibleDC(screen->GetSafeHdc());
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen->GetSafeHdc(), client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const double baseline = BestDrawMs(20, [&](int) {
        for (int i = 0; i < 256; ++i) {
            const RECT src = {256 - 16, 128 - 16, 256 + 16, 128 + 16};
            const RECT dst = {(i % 16) * 112, (i / 16) * 56, (i % 16) * 112 + 128, (i / 16) * 56 + 128};
            cells->DrawCell(i % 16, memory, dst, src, true, false);
        }
    });
    std::printf("baseline, 256 plain cell draws at magnification 4: %.2f ms\n", baseline);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    view->ReleaseDC(screen);
    main->DestroyWindow();
    SetCharacterImageLookup(nullptr);
    return 0;
}
