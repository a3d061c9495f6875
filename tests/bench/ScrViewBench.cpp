// Times the screen view on a 128 x 128-cell screen linked to a 128 x 128-character file:
// a full repaint of the window at magnification 4 and at 1, and a scroll by one page,
// against one 16 ms tick. Not a test: run it by hand and read the figures it prints.
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "framework/MDIMeasureFrame.h"
#include "graphics/PaletteLinkService.h"
#include "platform/View.h"

#include "tests/bench/BenchPalette.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// A 128 x 128-character file in mode 7 whose tiles all differ.
class BenchChrDoc : public CChrDoc
{
public:
    bool Make()
    {
        if (!OnNewDocument())
            return false;
        CChrImage* image = GetImage();
        for (int i = 0; i < image->GetTileCount(); ++i) {
            ChrTile tile = image->GetTile(i);
            for (int d = 0; d < 64; ++d)
                tile.pixels[d] = static_cast<BYTE>((i + d) & 15);
            image->SetTile(i, tile, true);
        }
        image->RefreshDisplay(true, nullptr);
        SetPathName("C:\\bench\\tiles.zcg", FALSE);
        return true;
    }

protected:
    BOOL AskNewCharacter(ChrNewChoice& choice) override
    {
        choice.width = 128, choice.height = 128, choice.mode = 7, choice.freeSize = true;
        choice.palettePath = "bench.zcl";
        return TRUE;
    }
};

// A 128 x 128-cell screen linked to the bench characters.
class BenchScrDoc : public CScrDoc
{
public:
    CChrDoc* m_chr = nullptr;

protected:
    BOOL AskNewScreen(CScrNewChoice& choice) override
    {
        choice.freeSize = true;
        choice.freeWidth = 128;
        choice.freeHeight = 128;
        choice.characterPath = "C:\\bench\\tiles.zcg";
        return TRUE;
    }
    CChrDoc* LookUpCharacterDocument(const char*) override { return m_chr; }
    std::vector<CChrDoc*> GetOpenCharacterDocuments() override { return {m_chr}; }
    bool IsCharacterFileAvailable(const char*) override { return true; }
    CString MakeNewScreenPath() override { return "C:\\bench\\Screen1.zsc"; }
};
}  // namespace

int main()
{
    BenchPalette palette{4096, 0x050301};
    SetPaletteLinkService(&palette);
    auto* main = new CMDIFrameWnd;
    if (!main->Create(nullptr, "Screen view bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(0, 0, 1280, 1000)))
        return 1;
    main->ShowWindow(SW_SHOW);
    BenchChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    if (!chr.Make())
        return 2;
    auto* doc = new BenchScrDoc;
    doc->m_bAutoDelete = FALSE;
    doc->m_chr = &chr;
    if (!doc->OnNewDocument())
        return 3;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            CScrCell cell;
            cell.character = static_cast<WORD>((x + y * 128) & 0x3FFF);
            cell.palette = static_cast<BYTE>((x + y) & 15);
            cell.hFlip = static_cast<BYTE>(x & 1);
            doc->SetCell(x, y, cell);
        }
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CScrView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CMDIMeasureFrame;
    if (!frame->Create(nullptr, "Screen", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 900),
                       main, &context))
        return 4;
    frame->InitialUpdateFrame(doc, TRUE);
    auto* view = DYNAMIC_DOWNCAST(CScrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (view == nullptr)
        return 5;
    CRect client;
    view->GetClientRect(&client);
    std::printf("window: %d x %d pixels, screen 128 x 128 cells\n", client.Width(), client.Height());
    for (int m : {4, 1}) {
        view->SetZoom(m);
        view->UpdateWindow();
        const double ms = BestDrawMs(10, [view](int) {
            view->Invalidate(FALSE);
            view->UpdateWindow();
        });
        std::printf("full repaint at magnification %d: %.2f ms (%s one 16 ms tick)\n", m, ms,
                    ms <= 16.0 ? "within" : "beyond");
    }
    view->SetZoom(4);
    view->ScrollTo(0, 0);
    view->UpdateWindow();
    const double topLeft = BestDrawMs(10, [view](int) {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    });
    std::printf("full repaint at magnification 4 at the top-left: %.2f ms\n", topLeft);
    const double page = BestDrawMs(10, [view](int i) {
        view->SendMessage(WM_VSCROLL, i % 2 == 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
        view->UpdateWindow();
    });
    std::printf("scroll by a page at magnification 4: %.2f ms (%s one 16 ms tick)\n", page,
                page <= 16.0 ? "within" : "beyond");
    // The same page step without the rulers following: the view's own share.
    const double viewOnly = BestDrawMs(10, [view](int i) {
        view->ScrollTo(0, i % 2 == 0 ? 256 : 0);
        view->UpdateWindow();
    });
    std::printf("the view's own part of a page scroll: %.2f ms\n", viewOnly);
    // The window system's share of a scroll: redrawing one scroll bar at its position (under
    // a themed desktop this can cost more than painting the whole view).
    const double bar = BestDrawMs(10, [view](int) {
        view->SetScrollPos(SB_VERT, view->GetScrollPos(SB_VERT));
        GdiFlush();
    });
    std::printf("redrawing the vertical scroll bar alone: %.2f ms\n", bar);
    main->DestroyWindow();
    delete doc;
    return 0;
}
