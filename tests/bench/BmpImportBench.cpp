// The whole import of a 2048 x 2048, 24-bit photograph-like BMP in the assembled program, in
// each layout a new palette can have: File > Import > BMP, the file's probe, "Import Options"
// answered with a new palette of the layout (256 x 1; 16 x 16 and 256 x 16 with 16 palettes,
// each with one pass and with two), error diffusion on or off, the size question answered Yes,
// the colour reduction, the mapping into characters with its progress window and the view
// redrawn as it goes, the finished document and its window. Each round imports in every layout
// in turn, beside a plain read of the same file's bytes, in the same process, and prints:
// - the time from the command to the finished sheet, and from OK in "Import Options";
// - the plain read and the ratio of the import to it;
// - the time spent inside the progress window's calls (its updates and the window messages
//   its Cancel poll dispatches, the view's repaints among them) and the view's redraw
//   requests, as a share of the import;
// - a checksum of what the import made (dots, palette numbers and palette colours).
// The summary gives, per layout, the medians, the median of the rounds' ratios to the 256 x 1
// import of the same round, and the checksum (with a note when the rounds disagree).
// `TESSARIN_IMPORT_LAYOUTS` picks the layouts by number (a list such as "0,3"; all by
// default), `TESSARIN_IMPORT_DIFFUSION` is "on" (default), "off" or "both";
// `TESSARIN_IMPORT_BENCH=read` does only the reads and `=import` only the imports (the same
// start and end of the program around them), so that a whole-process timer can set one
// against the other; `TESSARIN_IMPORT_ROUNDS` gives the rounds (3). Not a test: run it by
// hand (scripts/wine-test build/tests/bmp_import_bench.exe).
#include "support/AssembledProgram.h"
#include "tests/app/DialogDriver.h"
#include "tests/character/PictureImportFixture.h"

#include "character/ChrDoc.h"
#include "character/ChrImportServices.h"
#include "res/BmpImportIds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A layout of the new palette as "Import Options" offers it.
struct Layout {
    const char* name;
    int radio;     // the layout's radio button
    int palettes;  // the number of palettes chosen (the 256 x 1 layout makes one)
    bool twoPass;
};

const Layout kLayouts[] = {
    {"256 x 1", IDC_BMP_IMPORT_LAYOUT_256X1, 1, false},
    {"16 x 16, 16 palettes", IDC_BMP_IMPORT_LAYOUT_16X16, 16, false},
    {"16 x 16, 16 palettes, 2 passes", IDC_BMP_IMPORT_LAYOUT_16X16, 16, true},
    {"256 x 16, 16 palettes", IDC_BMP_IMPORT_LAYOUT_256X16, 16, false},
    {"256 x 16, 16 palettes, 2 passes", IDC_BMP_IMPORT_LAYOUT_256X16, 16, true},
};
const int kLayoutCount = static_cast<int>(sizeof(kLayouts) / sizeof(kLayouts[0]));

double Now()
{
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds spent inside the calls of a scope, added to a total.
class Timed
{
public:
    explicit Timed(double& total) : m_total(total), m_start(Now()) {}
    ~Timed() { m_total += Now() - m_start; }

private:
    double& m_total;
    double m_start;
};

struct ProgressCost {
    double ms = 0;
    int calls = 0;
    int polls = 0;
    int redraws = 0;
    bool open = false;
};

// The program's progress window, timed.
class TimedProgress : public IImportProgress
{
public:
    TimedProgress(std::unique_ptr<IImportProgress> inner, ProgressCost& cost)
        : m_inner(std::move(inner)), m_cost(cost)
    {
        m_cost.open = true;
    }
    ~TimedProgress() override
    {
        {
            Timed t(m_cost.ms);
            m_inner.reset();
        }
        m_cost.open = false;
    }
    void SetCaption(const char* caption) override
    {
        Call([&] { m_inner->SetCaption(caption); });
    }
    void SetRange(int lower, int upper) override
    {
        Call([&] { m_inner->SetRange(lower, upper); });
    }
    void SetPos(int position) override
    {
        Call([&] { m_inner->SetPos(position); });
    }
    void SetStep(int step) override
    {
        Call([&] { m_inner->SetStep(step); });
    }
    void Step() override
    {
        Call([&] { m_inner->Step(); });
    }
    void SetMessage(const char* text) override
    {
        Call([&] { m_inner->SetMessage(text); });
    }
    bool PollCancel() override
    {
        ++m_cost.polls;
        bool cancelled = false;
        Call([&] { cancelled = m_inner->PollCancel(); });
        return cancelled;
    }

private:
    template <class F>
    void Call(F f)
    {
        ++m_cost.calls;
        Timed t(m_cost.ms);
        f();
    }
    std::unique_ptr<IImportProgress> m_inner;
    ProgressCost& m_cost;
};

// The program's import services with their progress window and redraws timed.
class TimedImportServices : public CChrImportServices
{
public:
    std::unique_ptr<IImportProgress> CreateProgress() override
    {
        std::unique_ptr<IImportProgress> inner;
        {
            Timed t(cost.ms);
            inner = CChrImportServices::CreateProgress();
        }
        if (inner == nullptr)
            return nullptr;
        return std::make_unique<TimedProgress>(std::move(inner), cost);
    }
    void InvalidateCharacters(void* view, RECT tiles) override
    {
        ++cost.redraws;
        Timed t(cost.ms);
        CChrImportServices::InvalidateCharacters(view, tiles);
    }
    ProgressCost cost;
};

// A photograph-like picture: smooth gradients, rings and noise, so that every part of it
// holds many colours.
DWORD PhotoColour(int x, int y, int size, unsigned noise)
{
    const int n = static_cast<int>(noise % 17) - 8;
    const double r = std::sqrt(double(x - size / 2) * (x - size / 2) + double(y - size / 3) * (y - size / 3));
    auto clamp = [](double v) { return static_cast<DWORD>(v < 0 ? 0 : v > 255 ? 255 : v); };
    const DWORD red = clamp(128 + 127 * std::sin(r / 23.0) + n);
    const DWORD green = clamp(y * 255.0 / size + n);
    const DWORD blue = clamp(x * 255.0 / size + n);
    return red << 16 | green << 8 | blue;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class BmpImportBench : public AssembledProgram
{
protected:
    static constexpr int kSize = 2048;

    void BeforeStart() override
    {
        unsigned seed = 12345;
        m_picture =
            m_folder.Write("photo.bmp", picture_import_test::MakeBmp(kSize, kSize, 24, [&](int x, int y) {
                               seed = seed * 1103515245u + 12345u;
                               return PhotoColour(x, y, kSize, seed >> 16);
                           }));
    }

    // Reads the whole file as plainly as possible; its milliseconds.
    double PlainRead()
    {
        const double start = Now();
        HANDLE file = ::CreateFileA(m_picture.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, file);
        std::vector<BYTE> bytes(::GetFileSize(file, nullptr));
        DWORD read = 0;
        EXPECT_TRUE(::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
        ::CloseHandle(file);
        EXPECT_EQ(bytes.size(), read);
        return Now() - start;
    }

    struct ImportFigures {
        double fromCommand = 0, fromOk = 0, progress = 0;
        int calls = 0, polls = 0, redraws = 0;
        unsigned long long checksum = 0;
    };

    // A checksum of what the import made: every dot's palette and colour number and the
    // colours of the linked palette.
    static unsigned long long Checksum(CChrDoc* doc)
    {
        unsigned long long hash = 14695981039346656037ull;
        auto add = [&](unsigned long long value, int bytes) {
            for (int i = 0; i < bytes; ++i) {
                hash ^= (value >> (8 * i)) & 0xFF;
                hash *= 1099511628211ull;
            }
        };
        CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
        if (image == nullptr)
            return 0;
        for (int y = 0; y < image->GetTileHeight() * 8; ++y)
            for (int x = 0; x < image->GetTileWidth() * 8; ++x) {
                int palette = 0, index = 0;
                image->GetPixelIndex(x, y, &palette, &index);
                add(static_cast<unsigned>(palette), 1);
                add(static_cast<unsigned>(index), 1);
            }
        if (IPaletteColors* colours = image->GetLinkedPalette()) {
            int count = 0;
            const DWORD* entries = colours->GetColorArray(count);
            for (int i = 0; entries != nullptr && i < count; ++i)
                add(entries[i], 4);
        }
        return hash;
    }

    // Imports the picture through the menu with a new palette of the layout, error diffusion
    // as asked, no pattern, no transparent colour; the figures once the sheet is finished and
    // shown.
    ImportFigures ImportOnce(const Layout& layout, bool diffusion)
    {
        TimedImportServices services;
        IImportServices* previous = SetImportServices(&services);
        double ok = 0;
        DialogDriver dialogs;
        dialogs.Then([&](HWND d) {
            ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_NEW_PALETTE, BM_CLICK, 0, 0);
            ::SendDlgItemMessageA(d, layout.radio, BM_CLICK, 0, 0);
            ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_PALETTE_COUNT, CB_SETCURSEL, layout.palettes - 1, 0);
            ::CheckDlgButton(d, IDC_BMP_IMPORT_ERROR_DIFFUSION, diffusion ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(d, IDC_BMP_IMPORT_PATTERN_DITHER, BST_UNCHECKED);
            ::CheckDlgButton(d, IDC_BMP_IMPORT_TWO_PASS, layout.twoPass ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(d, IDC_BMP_IMPORT_TRANSPARENT, BST_UNCHECKED);
            ok = Now();
            ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        // The progress window is the import's own: every later look leaves it alone.
        std::function<void(HWND)> leave = [&](HWND) { dialogs.Then(leave); };
        dialogs.Then(leave);
        AnswerFileDialogs({m_picture});
        // More characters than the hardware defines: the import is wanted all the same.
        m_boxes.Answer(IDYES);
        const double command = Now();
        HMENU popup = nullptr;
        int position = -1;
        EXPECT_TRUE(FindMenuItem({"File|ファイル", "Import|インポート", "BMP|BMP"}, popup, position));
        Frame().PostMessage(WM_COMMAND, MAKEWPARAM(::GetMenuItemID(popup, position), 0), 0);
        CChrDoc* doc = nullptr;
        double end = 0;
        for (int i = 0; i < 600000 && end == 0; ++i) {
            Pump();
            for (CDocument* open : OpenDocuments())
                if (auto* chr = dynamic_cast<CChrDoc*>(open))
                    doc = chr;
            if (doc != nullptr && !doc->HasPendingImport() && ok != 0 && !services.cost.open &&
                services.cost.calls > 0)
                end = Now();
            else
                ::Sleep(1);
        }
        EXPECT_NE(nullptr, doc);
        ImportFigures figures;
        figures.fromCommand = end - command;
        figures.fromOk = end - ok;
        figures.progress = services.cost.ms;
        figures.calls = services.cost.calls;
        figures.polls = services.cost.polls;
        figures.redraws = services.cost.redraws;
        figures.checksum = Checksum(doc);
        SetImportServices(previous);
        CloseEveryDocument();
        return figures;
    }

    std::string m_picture;
};

}  // namespace

// The layouts named by TESSARIN_IMPORT_LAYOUTS, all when it is not set; the 256 x 1 layout,
// the measure of the others, is always among them.
std::vector<int> ChosenLayouts()
{
    std::vector<int> chosen{0};
    const char* given = std::getenv("TESSARIN_IMPORT_LAYOUTS");
    if (given == nullptr || *given == 0) {
        for (int i = 1; i < kLayoutCount; ++i)
            chosen.push_back(i);
        return chosen;
    }
    std::stringstream list(given);
    std::string item;
    while (std::getline(list, item, ','))
        if (!item.empty()) {
            const int i = std::atoi(item.c_str());
            if (i > 0 && i < kLayoutCount && std::find(chosen.begin(), chosen.end(), i) == chosen.end())
                chosen.push_back(i);
        }
    return chosen;
}

// The diffusion settings named by TESSARIN_IMPORT_DIFFUSION.
std::vector<bool> ChosenDiffusion()
{
    const char* given = std::getenv("TESSARIN_IMPORT_DIFFUSION");
    const std::string what = given != nullptr ? given : "on";
    if (what == "off")
        return {false};
    if (what == "both")
        return {true, false};
    return {true};
}

TEST_F(BmpImportBench, ImportBesideAPlainRead)
{
    const char* what = std::getenv("TESSARIN_IMPORT_BENCH");
    const std::string only = what != nullptr ? what : "";
    const char* given = std::getenv("TESSARIN_IMPORT_ROUNDS");
    const int rounds = given != nullptr && std::atoi(given) > 0 ? std::atoi(given) : 3;
    const std::vector<int> layouts = ChosenLayouts();
    const std::vector<bool> diffusions = ChosenDiffusion();
    // Per layout and diffusion: the rounds' figures.
    struct Series {
        std::vector<double> commands, oks, ratios, toFirst, shares;
        std::set<unsigned long long> checksums;
    };
    std::map<std::pair<int, bool>, Series> series;
    std::vector<double> reads;
    for (int round = 0; round < rounds; ++round) {
        if (only != "import")
            reads.push_back(PlainRead());
        if (only == "read")
            continue;
        for (bool diffusion : diffusions) {
            double first = 0;
            for (int layout : layouts) {
                const ImportFigures f = ImportOnce(kLayouts[layout], diffusion);
                Series& s = series[{layout, diffusion}];
                s.commands.push_back(f.fromCommand);
                s.oks.push_back(f.fromOk);
                s.shares.push_back(f.fromOk > 0 ? 100.0 * f.progress / f.fromOk : 0);
                s.checksums.insert(f.checksum);
                if (!reads.empty())
                    s.ratios.push_back(f.fromCommand / std::max(reads.back(), 0.001));
                if (layout == 0)
                    first = f.fromCommand;
                s.toFirst.push_back(first > 0 ? f.fromCommand / first : 0);
                std::printf(
                    "round %d, %s, diffusion %s: plain read %.1f ms; import %.0f ms from the command, "
                    "%.0f ms from OK; progress window and redraws %.0f ms (%.1f%%) in %d calls, %d polls, "
                    "%d redraw requests; result %016llx\n",
                    round + 1, kLayouts[layout].name, diffusion ? "on" : "off",
                    reads.empty() ? 0.0 : reads.back(), f.fromCommand, f.fromOk, f.progress, s.shares.back(),
                    f.calls, f.polls, f.redraws, f.checksum);
                std::fflush(stdout);
            }
        }
    }
    std::printf("median of %d rounds: plain read %.1f ms\n", rounds, Median(reads));
    if (only == "read")
        return;
    std::printf("%-32s %-9s %10s %10s %8s %8s %s\n", "layout", "diffusion", "command ms", "OK ms", "/ read",
                "/ 256x1", "result");
    for (bool diffusion : diffusions)
        for (int layout : layouts) {
            const Series& s = series[{layout, diffusion}];
            std::string results;
            for (unsigned long long sum : s.checksums) {
                char text[24];
                std::snprintf(text, sizeof text, "%s%016llx", results.empty() ? "" : " ", sum);
                results += text;
            }
            std::printf("%-32s %-9s %10.0f %10.0f %8.0f %8.2f %s%s\n", kLayouts[layout].name,
                        diffusion ? "on" : "off", Median(s.commands), Median(s.oks), Median(s.ratios),
                        Median(s.toFirst), results.c_str(),
                        s.checksums.size() > 1 ? " (the rounds differ)" : "");
        }
}
