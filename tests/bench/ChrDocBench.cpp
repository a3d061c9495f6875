// Times the character document on a 4096 x 4096-dot, 256-colour ".zcg" file (512 x 512
// characters, about 17 MB): open and save through the document against a plain read and
// write of the same number of bytes, undo and redo of a flood fill over the whole canvas,
// and the memory an open document of that size takes. Not a test: run it by hand and read
// the figures it prints.
#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "graphics/PaletteLinkService.h"

#include "tests/bench/BenchPalette.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof(counters));
    // Some systems leave the private count at 0; the committed page-file count serves then.
    return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

// A document that takes the test's palette and asks nothing.
class BenchDoc : public CChrDoc
{
protected:
    CString GetActivePalettePath() const override { return "bench.zcl"; }
};

}  // namespace

int main()
{
    BenchPalette palette{4096, 0x050301};
    SetPaletteLinkService(&palette);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string source = std::string(folder) + "chrdoc-bench-source.zcg";
    const std::string target = std::string(folder) + "chrdoc-bench-target.zcg";
    const std::string plain = std::string(folder) + "chrdoc-bench-plain.bin";
    {
        CChrImage image;
        image.Create(512, 512, 0, 6);
        unsigned seed = 7;
        for (int y = 0; y < 4096; y += 3)
            for (int x = 0; x < 4096; x += 5) {
                seed = seed * 1103515245u + 12345u;
                image.SetPixelIndexLinked(x, y, 0, static_cast<int>((seed >> 16) & 0xFF));
            }
        image.SetPathSlot("bench.zcl", 0);
        image.Save(source.c_str());
    }
    std::vector<BYTE> bytes = PlainRead(source);
    std::printf("file: %.1f MB\n", bytes.size() / 1048576.0);

    const double plainRead = Best(3, [&] { bytes = PlainRead(source); });
    const double plainWrite = Best(3, [&] { PlainWrite(plain, bytes); });
    auto doc = std::make_unique<BenchDoc>();
    const double open = Best(3, [&] { doc->OnOpenDocument(source.c_str()); });
    doc.reset();
    const size_t before = PrivateBytes();
    doc = std::make_unique<BenchDoc>();
    doc->OnOpenDocument(source.c_str());
    const size_t opened = PrivateBytes();
    const double save = Best(3, [&] { doc->OnSaveDocument(target.c_str()); });
    const double load = Best(3, [&] {
        CChrImage image;
        image.Load(source.c_str());
    });
    std::printf("plain read %.3f s, document open %.3f s (%.1fx), bitmap load alone %.3f s (%.1fx)\n",
                plainRead, open, open / plainRead, load, load / plainRead);
    std::printf("plain write %.3f s, document save %.3f s (%.1fx)\n", plainWrite, save, save / plainWrite);
    std::printf("open document of 4096 x 4096 dots: %.1f MB private memory\n", (opened - before) / 1048576.0);

    SetChrColorSource(nullptr);
    GetChrColorSource().SetCurrentColor(200, 0, false);
    doc->OnOpenDocument(source.c_str());
    double start = Now();
    doc->DrawPrimitive(CChrDoc::DrawFloodFill, POINT{1, 1});
    doc->DrawPrimitive(CChrDoc::DrawBoxFill, POINT{4095, 4095});
    doc->PushUndo(false);
    const double fill = Now() - start;
    const size_t withStep = PrivateBytes();
    start = Now();
    doc->Undo(true);
    const double undo = Now() - start;
    start = Now();
    doc->Redo();
    const double redo = Now() - start;
    std::printf(
        "full-canvas fill and its undo step %.3f s; undo %.3f s, redo %.3f s; the step holds %.1f MB\n", fill,
        undo, redo, (withStep - opened) / 1048576.0);
    doc.reset();
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
    DeleteFileA(plain.c_str());
    SetPaletteLinkService(nullptr);
    return 0;
}
