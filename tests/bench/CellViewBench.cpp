// Times the cell canvas in the cell editor's frame: a full repaint of the canvas at
// magnification 4 showing a cell of 128 OBJs of mixed sizes, with the grid, guide and image
// frame on, against one 16 ms tick; once with the cell's image already made and once with it
// made again first (as after an edit). Not a test: run it by hand and read the figures.
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "character/ChrDoc.h"
#include "graphics/ObjSet.h"
#include "graphics/PaletteLinkService.h"

#include "tests/bench/BenchCellDocs.h"
#include "tests/bench/BenchPalette.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <cstdio>
#include <memory>

int main()
{
    BenchPalette palette{256, 0x030507};
    SetPaletteLinkService(&palette);
    BenchChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    if (!chr.Make())
        return 1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            chr.GetImage()->SetPixelIndexLinked(x, y, 0, (x * 3 + y * 5) % 15 + 1);
    BenchLookup lookup(chr);
    SetCharacterImageLookup(&lookup);

    auto* doc = new BenchObjDoc;
    doc->m_bAutoDelete = FALSE;
    doc->m_linked = &chr;
    doc->SetLinkedCharFile(kBenchCharacterPath);
    if (doc->AddCell() != 0)
        return 2;
    CObjSet* cell = doc->GetCell(0);
    for (int i = 0; i < 128; ++i) {
        const int code = SizeCodeList[i % 12];
        cell->AddObjValues(0, (i % 16) * 28 - 224, (i / 16) * 28 - 112, i % 64, i % 16, code, i % 4, 0, 0, 0,
                           0, 0, 0, 0, i % 4);
    }

    auto* main = new CMDIFrameWnd;
    if (!main->Create(nullptr, "Cell view bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(0, 0, 1600, 1000)))
        return 3;
    main->ShowWindow(SW_SHOW);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CObjView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CObjChildFrm;
    if (!frame->Create(nullptr, "Cell", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1500, 900),
                       main, &context))
        return 4;
    frame->InitialUpdateFrame(doc, TRUE);
    CObjView* view = frame->GetFramePaneCellView();
    if (view == nullptr)
        return 5;
    view->SetZoom(4, nullptr);
    CRect client;
    view->GetClientRect(&client);
    std::printf("canvas window: %d x %d pixels at magnification 4, a cell of %d OBJs\n", client.Width(),
                client.Height(), cell->GetObjCount());
    const double warm = BestDrawMs(20, [view](int) {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    });
    std::printf("full repaint, cell image made: %.2f ms (%s one 16 ms tick)\n", warm,
                warm <= 16.0 ? "within" : "beyond");
    const double cold = BestDrawMs(10, [view, doc](int) {
        doc->MarkCellImageDirty(0);
        view->Invalidate(FALSE);
        view->UpdateWindow();
    });
    std::printf("full repaint, cell image made again first: %.2f ms (%s one 16 ms tick)\n", cold,
                cold <= 16.0 ? "within" : "beyond");
    main->DestroyWindow();
    delete doc;
    SetCharacterImageLookup(nullptr);
    return 0;
}
