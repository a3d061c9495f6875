// Times the screen document on a 128 x 128-cell affine screen: open and save of ".zsc"
// through the document against a plain read and write of the same bytes in the same run,
// and the building of the block render images of the whole screen from a linked character
// document. Not a test: run it by hand and read the figures it prints.
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "graphics/PaletteLinkService.h"

#include "tests/bench/BenchPalette.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
// A character document of 16 x 16 characters in 256 colours with one palette.
class BenchChrDoc : public CChrDoc
{
protected:
    BOOL AskNewCharacter(ChrNewChoice& choice) override
    {
        choice.width = choice.height = 16;
        choice.mode = 6;
        choice.freeSize = true;
        choice.palettePath = "bench.zcl";
        return TRUE;
    }
    CString MakeNewCharacterPath() override { return "C:\\bench\\tiles.zcg"; }
};

// A screen whose linked character document is the bench's and which asks nothing.
class BenchScrDoc : public CScrDoc
{
public:
    CChrDoc* m_characters = nullptr;

protected:
    BOOL AskNewScreen(CScrNewChoice& choice) override
    {
        choice.freeSize = true;
        choice.freeWidth = choice.freeHeight = 128;
        choice.affine = 1;
        choice.characterPath = "C:\\bench\\tiles.zcg";
        return TRUE;
    }
    CChrDoc* LookUpCharacterDocument(const char* path) override
    {
        return m_characters && m_characters->GetPathName().CompareNoCase(path) == 0 ? m_characters : nullptr;
    }
    bool IsCharacterFileAvailable(const char*) override { return true; }
    void OpenReferencedCharacterFile(const char*) override {}
};
}  // namespace

int main()
{
    BenchPalette palette{256, 0x010101};
    SetPaletteLinkService(&palette);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string source = std::string(folder) + "scrfile-bench-source.zsc";
    const std::string target = std::string(folder) + "scrfile-bench-target.zsc";
    const std::string plain = std::string(folder) + "scrfile-bench-plain.bin";

    auto characters = std::make_unique<BenchChrDoc>();
    characters->OnNewDocument();
    auto screen = std::make_unique<BenchScrDoc>();
    screen->m_characters = characters.get();
    screen->OnNewDocument();
    unsigned seed = 7;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            seed = seed * 1103515245u + 12345u;
            CScrCell cell;
            cell.character = static_cast<WORD>((seed >> 16) & 0xFF);
            if ((seed >> 8) % 9 != 0)
                screen->SetCell(x, y, cell);
        }
    screen->OnSaveDocument(source.c_str());
    std::vector<BYTE> bytes = PlainRead(source);
    std::printf("file: %.1f KB\n", bytes.size() / 1024.0);

    const int runs = 20;
    const double plainRead = Best(runs, [&] { bytes = PlainRead(source); });
    const double plainWrite = Best(runs, [&] { PlainWrite(plain, bytes); });
    auto doc = std::make_unique<BenchScrDoc>();
    doc->m_characters = characters.get();
    const double open = Best(runs, [&] { doc->OnOpenDocument(source.c_str()); });
    const double save = Best(runs, [&] { doc->OnSaveDocument(target.c_str()); });
    const double plainPair = plainRead + plainWrite;
    std::printf("plain read %.6f s, document open %.6f s (%.1fx)\n", plainRead, open, open / plainRead);
    std::printf("plain write %.6f s, document save %.6f s (%.1fx)\n", plainWrite, save, save / plainWrite);
    std::printf("open and save %.6f s against plain read and write %.6f s (%.1fx)\n", open + save, plainPair,
                (open + save) / plainPair);
    const double render = Best(5, [&] {
        doc->DropBlockImages(true);
        doc->RenderBlocks(true);
    });
    std::printf("block render images of the whole screen (128 x 128 cells): %.6f s\n", render);

    doc.reset();
    screen.reset();
    characters.reset();
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
    DeleteFileA(plain.c_str());
    SetPaletteLinkService(nullptr);
    return 0;
}
