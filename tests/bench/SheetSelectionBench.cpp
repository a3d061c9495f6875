// Large sheets and a resting screen in the assembled program, each window maximised:
// - on a character sheet of 4096 x 4096 dots (512 x 512 characters, 16 colours), Select All,
//   Copy and Paste chosen as the Edit menu's commands, each timed from the command to a quiet
//   program (processor and wall time) with the program's memory after it, set against copying
//   the selection's data once (two bytes a dot) and against that data's size;
// - a screen window resting with a selection of 4 x 4 cells, the processor time the program
//   takes while the user does nothing, set against the same window without a selection, and
//   a character sheet resting with a selection beside it.
// Not a test: run it by hand (scripts/wine-test build/tests/sheet_bench.exe; TESSARIN_REST_BENCH
// gives the seconds of each rest, 10 by default) and read the figures.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"
#include "tests/bench/BenchMessageLoop.h"
#include "tests/bench/BenchTiming.h"
#include "tests/character/ScrDocTestSupport.h"

#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "res/resource.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof(counters));
    return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

double Megabytes(double bytes) { return bytes / 1048576.0; }

struct CommandFigures {
    long long processorMs = 0;
    double wallMs = 0;
    double memoryMb = 0;  // the program's private memory after the command
};

// Chooses a command as the menu does and runs the program until it is quiet.
CommandFigures TimeCommand(UINT command)
{
    RunUntilQuiet();
    CommandFigures figures;
    const long long processor = ProcessorMs();
    const double start = Now();
    AfxGetApp()->m_pMainWnd->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    RunUntilQuiet();
    ::GdiFlush();
    figures.wallMs = (Now() - start) * 1000.0;
    figures.processorMs = ProcessorMs() - processor;
    figures.memoryMb = Megabytes(static_cast<double>(PrivateBytes()));
    return figures;
}

// A 16-colour character file of side x side characters linked to palette, its dots in
// colours 1 to 15 in a diagonal pattern and its characters in palettes 0 to 15.
void WriteSheet(const std::string& path, const std::string& palette, int side)
{
    TestChrDoc chr;
    chr.m_bAutoDelete = FALSE;
    chr.m_choice.mode = 7;
    chr.m_choice.freeSize = true;
    chr.m_choice.width = chr.m_choice.height = side;
    chr.m_choice.palettePath = palette.c_str();
    ASSERT_TRUE(chr.OnNewDocument());
    CChrImage* image = chr.GetImage();
    BYTE raw[32];
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            for (int i = 0; i < 32; ++i) {
                const int a = (column * 8 + (i % 4) * 2 + row * 8 + i / 4) % 15 + 1;
                raw[i] = static_cast<BYTE>(a | ((a % 15 + 1) << 4));
            }
            image->PutTileRaw(column, row, raw, (column + row) % 16);
        }
    ASSERT_TRUE(chr.OnSaveDocument(path.c_str()));
}

// A screen of side x side cells showing the characters of characterPath one after another.
void WriteScreen(const std::string& path, const std::string& characterPath, int side)
{
    TestScrDoc screen;
    screen.m_bAutoDelete = FALSE;
    screen.m_available = {characterPath};
    screen.m_choice.freeSize = true;
    screen.m_choice.freeWidth = screen.m_choice.freeHeight = side;
    screen.m_choice.characterPath = characterPath.c_str();
    ASSERT_TRUE(screen.OnNewDocument());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            screen.SetCell(x, y, Cell((x + y * side) % 1024, (x + y) % 16));
    ASSERT_TRUE(screen.OnSaveDocument(path.c_str()));
}

class SheetBench : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_palette = m_folder.Path("colors.zcl");
        m_sheet = m_folder.Path("sheet.zcg");
        m_tiles = m_folder.Path("tiles.zcg");
        m_screen = m_folder.Path("stage.zsc");
        WriteDistinctPalette(m_palette, 53, 7);
        WriteSheet(m_sheet, m_palette, 512);
        WriteSheet(m_tiles, m_palette, 32);
        WriteScreen(m_screen, m_tiles, 64);
    }
    // Opens path through File > Open and maximises its window.
    template <class View>
    View* OpenMaximised(const std::string& path)
    {
        CDocument* doc = OpenThroughMenu(path);
        View* view = ViewOf<View>(doc);
        if (view == nullptr)
            return nullptr;
        auto* frame = static_cast<CMDIChildWnd*>(view->GetParentFrame());
        frame->MDIActivate();
        frame->MDIMaximize();
        Settle(300);
        return view;
    }

    std::string m_palette, m_sheet, m_tiles, m_screen;
};

int RestSeconds()
{
    const char* given = std::getenv("TESSARIN_REST_BENCH");
    return given != nullptr && std::atoi(given) > 0 ? std::atoi(given) : 10;
}

}  // namespace

TEST_F(SheetBench, WholeSheetSelectCopyAndPaste)
{
    CChrView* view = OpenMaximised<CChrView>(m_sheet);
    ASSERT_NE(view, nullptr);
    CChrDoc* doc = view->GetDocument();
    ASSERT_EQ(doc->GetImage()->GetWidth(), 4096);
    RunUntilQuiet();
    const double before = Megabytes(static_cast<double>(PrivateBytes()));

    // The baseline: the selection's data (two bytes a dot) copied once.
    const size_t data = 4096u * 4096u * 2u;
    std::vector<BYTE> from(data, 1), to(data, 0);
    const double copyMs = Best(3, [&] { std::memcpy(to.data(), from.data(), data); }) * 1000.0;
    std::vector<BYTE>().swap(from);
    std::vector<BYTE>().swap(to);

    const CommandFigures all = TimeCommand(ID_APP_SELECT_ALL);
    ASSERT_TRUE(doc->HasFloatingSelection());
    const CommandFigures copy = TimeCommand(ID_EDIT_COPY);
    const CommandFigures paste = TimeCommand(ID_EDIT_PASTE);
    const CommandFigures undo = TimeCommand(ID_EDIT_UNDO);
    const CommandFigures pasteAgain = TimeCommand(ID_EDIT_PASTE);

    std::printf("whole sheet of 4096 x 4096 dots; the program held %.0f MB before Select All\n", before);
    std::printf("baseline: the selection's data, %.0f MB, copied once in %.1f ms\n", Megabytes(data), copyMs);
    const struct {
        const char* name;
        const CommandFigures& f;
        double previous;
    } rows[] = {{"Select All", all, before},
                {"Copy", copy, all.memoryMb},
                {"Paste", paste, copy.memoryMb},
                {"Undo", undo, paste.memoryMb},
                {"Paste again", pasteAgain, undo.memoryMb}};
    for (const auto& row : rows)
        std::printf("  %-12s processor %6lld ms, wall %7.1f ms; memory %6.0f MB (%+.0f MB)\n", row.name,
                    row.f.processorMs, row.f.wallMs, row.f.memoryMb, row.f.memoryMb - row.previous);
}

TEST_F(SheetBench, RestingScreenWithASelection)
{
    const int ms = RestSeconds() * 1000;
    ASSERT_NE(OpenThroughMenu(m_tiles), nullptr);
    CScrView* screen = OpenMaximised<CScrView>(m_screen);
    ASSERT_NE(screen, nullptr);
    CScrDoc* doc = screen->GetDocument();

    // The baseline: the same window resting without a selection.
    RunMessageLoop(1000);
    const TimedLoop bare = RunTimedMessageLoop(ms);
    // A selection of 4 x 4 cells.
    const int cell = 8 * static_cast<int>(screen->m_nMag);
    Drag(screen->GetSafeHwnd(), POINT{cell + cell / 2, cell + cell / 2},
         POINT{4 * cell + cell / 2, 4 * cell + cell / 2});
    ASSERT_TRUE(doc->HasSelection());
    RunMessageLoop(1000);
    const TimedLoop selected = RunTimedMessageLoop(ms);
    std::printf(
        "maximised screen window of 64 x 64 cells at rest: with a selection of 4 x 4 cells %lld ms of "
        "processor in %lu ms (%.2f%% of a core); baseline, no selection: %lld ms in %lu ms (%.2f%%)\n",
        selected.processorMs, (unsigned long)selected.elapsedMs, selected.Percent(), bare.processorMs,
        (unsigned long)bare.elapsedMs, bare.Percent());

    CChrView* sheet = OpenMaximised<CChrView>(m_sheet);
    ASSERT_NE(sheet, nullptr);
    RunMessageLoop(1000);
    const TimedLoop sheetBare = RunTimedMessageLoop(ms);
    sheet->GetDocument()->BeginFloatingSelection(8, 8, 39, 39);
    sheet->GetDocument()->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
    RunMessageLoop(1000);
    const TimedLoop sheetSelected = RunTimedMessageLoop(ms);
    std::printf("maximised character sheet of 512 x 512 characters at rest: with a selection of 4 x 4 "
                "characters %lld ms in %lu ms (%.2f%%); baseline, no selection: %lld ms in %lu ms (%.2f%%)\n",
                sheetSelected.processorMs, (unsigned long)sheetSelected.elapsedMs, sheetSelected.Percent(),
                sheetBare.processorMs, (unsigned long)sheetBare.elapsedMs, sheetBare.Percent());
}
