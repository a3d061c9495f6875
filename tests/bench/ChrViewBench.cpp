// Times the character view on a 1024 x 1024-dot bitmap (128 x 128 characters, 256 colours):
// a full repaint of the window at magnification 4 and at 1 against one 16 ms tick, and the
// frames per second of moving a 256 x 256 floating selection dot by dot (each step restores
// what lay under it, places the dots again and repaints). Not a test: run it by hand and
// read the figures it prints.
#include "character/ChrDoc.h"
#include "character/ChrView.h"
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
// A document of a 128 x 128-character bitmap in mode 6 linked to the bench palette.
class BenchDoc : public CChrDoc
{
public:
    bool Make()
    {
        auto image = std::make_unique<CChrImage>();
        if (!image->Create(128, 128, 0, 6))
            return false;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                image->SetPixelIndexLinked(x, y, 0, (x * 7 + y * 13) & 0xFF);
        image->SetPathSlot("bench.zcl", 0);
        return OnNewDocumentFromImage(std::move(image));
    }
    bool OnNewDocumentFromImage(std::unique_ptr<CChrImage> image)
    {
        m_choice.width = 128, m_choice.height = 128, m_choice.mode = 6, m_choice.freeSize = true;
        m_choice.palettePath = "bench.zcl";
        if (!OnNewDocument())
            return false;
        CChrImage* mine = GetImage();
        for (int i = 0; i < mine->GetTileCount(); ++i)
            mine->SetTile(i, image->GetTile(i), true);
        mine->RefreshDisplay(true, nullptr);
        return PushUndo(false);
    }

protected:
    BOOL AskNewCharacter(ChrNewChoice& choice) override
    {
        choice = m_choice;
        return TRUE;
    }

private:
    ChrNewChoice m_choice;
};

// Milliseconds of the best of n full repaints.
double BestRepaint(CChrView& view, int n)
{
    return BestDrawMs(n, [&view](int) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
    });
}
}  // namespace

int main()
{
    BenchPalette palette{256, 0x010101};
    SetPaletteLinkService(&palette);
    auto* main = new CMDIFrameWnd;
    if (!main->Create(nullptr, "Character view bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CRect(0, 0, 1280, 1000)))
        return 1;
    main->ShowWindow(SW_SHOW);
    auto* doc = new BenchDoc;
    doc->m_bAutoDelete = FALSE;
    if (!doc->Make())
        return 2;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
    context.m_pCurrentDoc = doc;
    auto* frame = new CMDIMeasureFrame;
    if (!frame->Create(nullptr, "Character", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       CRect(0, 0, 1200, 900), main, &context))
        return 3;
    frame->InitialUpdateFrame(doc, TRUE);
    auto* view = DYNAMIC_DOWNCAST(CChrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (view == nullptr)
        return 4;
    CRect client;
    view->GetClientRect(&client);
    std::printf("window: %d x %d pixels, bitmap 1024 x 1024 dots\n", client.Width(), client.Height());
    for (int m : {4, 1}) {
        view->SetZoom(m);
        const double ms = BestRepaint(*view, 10);
        std::printf("full repaint at magnification %d: %.2f ms (%s one 16 ms tick)\n", m, ms,
                    ms <= 16.0 ? "within" : "beyond");
    }
    view->SetZoom(1);
    doc->BeginFloatingSelection(0, 0, 255, 255);
    doc->PushUndo(false);
    const int steps = 100;
    const double start = Now();
    for (int i = 0; i < steps; ++i) {
        doc->NudgeSelection(VK_RIGHT);
        view->UpdateWindow();
    }
    GdiFlush();
    const double seconds = Now() - start;
    std::printf("moving a 256 x 256 selection: %.1f frames per second (%.2f ms a step)\n", steps / seconds,
                seconds * 1000.0 / steps);
    main->DestroyWindow();
    delete doc;
    return 0;
}
