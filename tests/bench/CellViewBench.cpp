// Times the cell canvas in the cell editor's frame: a full repaint of the canvas at
// magnification 4 showing a cell of 128 OBJs of mixed sizes, with the grid, guide and image
// frame on, against one 16 ms tick, and the frames a second of dragging all its OBJs across
// the canvas; once with the cell's image already made and once with it
// made again first (as after an edit). Then where the time goes: the cell image made again
// alone, each painting step alone, and the baseline a repaint of that size cannot beat when
// it makes its off-screen picture anew (a section made, filled and copied to the window),
// beside the copy alone of a section made once. Not a test: run it by hand and read the
// figures.
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "character/ChrDoc.h"
#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"
#include "graphics/ObjSet.h"

#include "tests/bench/BenchCellDocs.h"
#include "tests/bench/BenchTiming.h"

#include <ole2.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>

int main()
{
    ::OleInitialize(nullptr);  // the drag's data goes through the clipboard
    BenchCellSources sources;
    if (!sources.Install())
        return 1;

    auto* doc = sources.NewLinkedCells();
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
    // Dragging all 128 OBJs across the canvas: each step of the pointer over the view moves
    // the dragged OBJs' picture and repaints, as the drag and drop loop has the view do.
    {
        view->SelectAllObjs();
        auto* source = new CCadDataSource;
        if (!view->CopySelectedObjs(source) || !source->SetClipboard()) {
            std::printf("the OBJs could not be copied for the drag\n");
            return 6;
        }
        COleDataObject dragged;
        if (!dragged.AttachClipboard())
            return 7;
        const CPoint from(client.Width() / 4, client.Height() / 4);
        if (view->OnDragEnter(&dragged, 0, from) == DROPEFFECT_NONE)
            return 8;
        const int steps = 120;
        const double start = Now();
        for (int i = 0; i < steps; ++i)
            view->OnDragOver(&dragged, 0,
                             CPoint(from.x + (i * 7) % (client.Width() / 2), from.y + (i * 3) % 100));
        ::GdiFlush();
        const double seconds = Now() - start;
        view->OnDragLeave();
        std::printf("dragging 128 OBJs across the canvas: %.1f frames a second (%.2f ms a frame; aim 60)\n",
                    steps / seconds, seconds * 1000.0 / steps);
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
    }

    // Where a repaint's time goes: each step of the painting alone into a bitmap the size of
    // the window, the cell image already made.
    {
        CClientDC screen(view);
        HDC memory = ::CreateCompatibleDC(screen.GetSafeHdc());
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), client.Width(), client.Height());
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        CDC memoryDC;
        memoryDC.Attach(memory);
        const CPoint scroll = view->GetScrollPosition();
        const int m = 4, c0 = scroll.x / m, r0 = scroll.y / m;
        const int c1 = std::min(512, c0 + client.Width() / m + 2),
                  r1 = std::min(256, r0 + client.Height() / m + 2);
        const RECT dst = {-(scroll.x % m), -(scroll.y % m), -(scroll.x % m) + (c1 - c0) * m,
                          -(scroll.y % m) + (r1 - r0) * m};
        const RECT src = {c0, r0, c1, r1};
        std::printf("  the cell image made again alone: %.2f ms\n", BestDrawMs(10, [&](int) {
                        doc->MarkCellImageDirty(0);
                        doc->DrawCell(0, memory, dst, src, true, false);
                    }));
        std::printf(
            "  of which: cell image %.2f ms, grid and guide %.2f ms, OBJ outlines %.2f ms, copy to the "
            "window %.2f ms\n",
            BestDrawMs(10, [&](int) { doc->DrawCell(0, memory, dst, src, true, false); }),
            BestDrawMs(10, [&](int) { view->DrawGrid(&memoryDC, c0, r0, c1, r1, dst.left, dst.top); }),
            BestDrawMs(10, [&](int) { cell->DrawObjOutlines(memory, m, scroll.x, scroll.y, false); }),
            BestDrawMs(10, [&](int) {
                ::BitBlt(screen.GetSafeHdc(), 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
            }));
        // The least a repaint of this size costs: a 32-bit section made, filled and copied to
        // the window.
        std::printf("  baseline: a %d x %d section made, filled and copied to the window: %.2f ms\n",
                    client.Width(), client.Height(), BestDrawMs(10, [&](int) {
                        BITMAPINFO info = {};
                        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.Width(), -client.Height(), 1, 32};
                        void* bits = nullptr;
                        HBITMAP section =
                            ::CreateDIBSection(screen.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
                        HDC sectionDC = ::CreateCompatibleDC(screen.GetSafeHdc());
                        HGDIOBJ before = ::SelectObject(sectionDC, section);
                        ::PatBlt(sectionDC, 0, 0, client.Width(), client.Height(), WHITENESS);
                        ::BitBlt(screen.GetSafeHdc(), 0, 0, client.Width(), client.Height(), sectionDC, 0, 0,
                                 SRCCOPY);
                        ::GdiFlush();
                        ::SelectObject(sectionDC, before);
                        ::DeleteObject(section);
                        ::DeleteDC(sectionDC);
                    }));
        {
            BITMAPINFO info = {};
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.Width(), -client.Height(), 1, 32};
            void* bits = nullptr;
            HBITMAP section =
                ::CreateDIBSection(screen.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            HDC sectionDC = ::CreateCompatibleDC(screen.GetSafeHdc());
            HGDIOBJ before = ::SelectObject(sectionDC, section);
            std::printf("  of which the copy of a section made once: %.2f ms\n", BestDrawMs(10, [&](int) {
                            ::BitBlt(screen.GetSafeHdc(), 0, 0, client.Width(), client.Height(), sectionDC, 0,
                                     0, SRCCOPY);
                        }));
            ::SelectObject(sectionDC, before);
            ::DeleteObject(section);
            ::DeleteDC(sectionDC);
        }
        memoryDC.Detach();
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    }
    main->DestroyWindow();
    delete doc;
    SetCharacterImageLookup(nullptr);
    return 0;
}
