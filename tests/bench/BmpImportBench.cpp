// The whole import of 2048 x 2048, 24-bit BMPs in the assembled program (a photograph-like
// picture and a plasma of smooth colour bands), in each layout a new palette can have: File > Import > BMP,
// the file's probe, "Import Options" answered with a new palette of the layout (256 x 1; 16 x 16 and 256 x 16
// with 16 palettes, each with one pass and with two), error diffusion on or off, the size question answered
// Yes, the colour reduction, the mapping into characters with its progress window and the view redrawn as it
// goes, the finished document and its window. Each round imports in every layout in turn, beside a plain read
// of the same file's bytes, in the same process, and prints:
// - the time from the command to the finished sheet, and from OK in "Import Options";
// - the plain read and the ratio of the import to it;
// - the time spent inside the progress window's calls (its updates and the window messages
//   its Cancel poll dispatches, the view's repaints among them) and the view's redraw
//   requests, as a share of the import;
// - how far the result lies from the picture as the eye averages it (the mean, over the 4 x 4
//   squares of dots and their three channels, of the distance between the square's average
//   in the picture and in the import);
// - a checksum of what the import made (dots, palette numbers and palette colours).
// The summary gives, per picture and layout, the medians, the median of the rounds' ratios to
// the 256 x 1 import of the same picture and round, the error and the checksum (with a note
// when the rounds disagree). `TESSARIN_IMPORT_PICTURES` picks the pictures ("photo",
// "plasma" or both, the default, as "photo,plasma"); `TESSARIN_IMPORT_LAYOUTS` picks the layouts by number (a
// list such as "0,3"; all by default), `TESSARIN_IMPORT_DIFFUSION` is "on" (default), "off" or "both";
// `TESSARIN_IMPORT_BENCH=read` does only the reads and `=import` only the imports (the same
// start and end of the program around them), so that a whole-process timer can set one
// against the other; `TESSARIN_IMPORT_ROUNDS` gives the rounds (3). Not a test: run it by
// hand (scripts/wine-test build/tests/bmp_import_bench.exe).
#include "support/AssembledProgram.h"
#include "support/PictureCloseness.h"
#include "bench/ImportPictures.h"
#include "tests/app/DialogDriver.h"
#include "tests/character/PictureImportFixture.h"

#include "character/ChrDoc.h"
#include "character/ChrImportServices.h"
#include "res/BmpImportIds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A picture of the bench: its file and its colours (0x00RRGGBB, row by row from the top).
struct Picture {
    std::string name, path;
    std::vector<DWORD> colours;
};

class BmpImportBench : public AssembledProgram
{
protected:
    static constexpr int kSize = 2048;

    void BeforeStart() override
    {
        unsigned seed = 12345;
        AddPicture("photo", [&](int x, int y) {
            seed = seed * 1103515245u + 12345u;
            return PhotoColour(x, y, kSize, seed >> 16);
        });
        AddPicture("plasma", PlasmaColour);
    }

    void AddPicture(const char* name, const std::function<DWORD(int, int)>& colour)
    {
        Picture picture;
        picture.name = name;
        picture.colours.resize(static_cast<size_t>(kSize) * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                picture.colours[static_cast<size_t>(y) * kSize + x] = colour(x, y);
        picture.path = m_folder.Write(std::string(name) + ".bmp",
                                      picture_import_test::MakeBmp(kSize, kSize, 24, [&](int x, int y) {
                                          return picture.colours[static_cast<size_t>(y) * kSize + x];
                                      }));
        m_pictures.push_back(std::move(picture));
    }

    // Reads the whole file as plainly as possible; its milliseconds.
    static double PlainRead(const std::string& path)
    {
        const double start = Now();
        HANDLE file =
            ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, file);
        std::vector<BYTE> bytes(::GetFileSize(file, nullptr));
        DWORD read = 0;
        EXPECT_TRUE(::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
        ::CloseHandle(file);
        EXPECT_EQ(bytes.size(), read);
        return Now() - start;
    }

    struct ImportFigures {
        double fromCommand = 0, fromOk = 0, progress = 0, error = 0;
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

    // How far what the import made lies from the picture as the eye averages it.
    static double ImportError(const Picture& picture, CChrDoc* doc)
    {
        CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
        IPaletteColors* palette = image != nullptr ? image->GetLinkedPalette() : nullptr;
        if (palette == nullptr)
            return 0;
        return SquareAverageError(
            kSize, kSize, [&](int x, int y) { return picture.colours[static_cast<size_t>(y) * kSize + x]; },
            [&](int x, int y) {
                int number = 0, index = 0;
                image->GetPixelIndex(x, y, &number, &index);
                return palette->GetColorFor(index, number, image->GetMode());
            });
    }

    // Imports the picture through the menu with a new palette of the layout, error diffusion
    // as asked, no pattern, no transparent colour; the figures once the sheet is finished and
    // shown.
    ImportFigures ImportOnce(const Picture& picture, const Layout& layout, bool diffusion)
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
        AnswerFileDialogs({picture.path});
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
        figures.error = ImportError(picture, doc);
        SetImportServices(previous);
        CloseEveryDocument();
        return figures;
    }

    std::vector<Picture> m_pictures;
};

}  // namespace

// The items of a comma-separated list in an environment variable, empty when it is not set.
std::vector<std::string> ListOf(const char* variable)
{
    std::vector<std::string> items;
    const char* given = std::getenv(variable);
    std::stringstream list(given != nullptr ? given : "");
    std::string item;
    while (std::getline(list, item, ','))
        if (!item.empty())
            items.push_back(item);
    return items;
}

// The layouts named by TESSARIN_IMPORT_LAYOUTS, all when it is not set; the 256 x 1 layout,
// the measure of the others, is always among them.
std::vector<int> ChosenLayouts()
{
    std::vector<int> chosen{0};
    const std::vector<std::string> given = ListOf("TESSARIN_IMPORT_LAYOUTS");
    for (int i = 1; i < kLayoutCount; ++i)
        if (given.empty() || std::find(given.begin(), given.end(), std::to_string(i)) != given.end())
            chosen.push_back(i);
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
    const std::vector<std::string> names = ListOf("TESSARIN_IMPORT_PICTURES");
    std::vector<const Picture*> pictures;
    for (const Picture& picture : m_pictures)
        if (names.empty() || std::find(names.begin(), names.end(), picture.name) != names.end())
            pictures.push_back(&picture);
    // Per picture, layout and diffusion: the rounds' figures.
    struct Series {
        std::vector<double> commands, oks, ratios, toFirst, shares, errors;
        std::set<unsigned long long> checksums;
    };
    std::map<std::tuple<std::string, int, bool>, Series> series;
    std::map<std::string, std::vector<double>> reads;
    for (int round = 0; round < rounds; ++round)
        for (const Picture* picture : pictures) {
            std::vector<double>& read = reads[picture->name];
            if (only != "import")
                read.push_back(PlainRead(picture->path));
            if (only == "read")
                continue;
            for (bool diffusion : diffusions) {
                double first = 0;
                for (int layout : layouts) {
                    const ImportFigures f = ImportOnce(*picture, kLayouts[layout], diffusion);
                    Series& s = series[{picture->name, layout, diffusion}];
                    s.commands.push_back(f.fromCommand);
                    s.oks.push_back(f.fromOk);
                    s.shares.push_back(f.fromOk > 0 ? 100.0 * f.progress / f.fromOk : 0);
                    s.errors.push_back(f.error);
                    s.checksums.insert(f.checksum);
                    if (!read.empty())
                        s.ratios.push_back(f.fromCommand / std::max(read.back(), 0.001));
                    if (layout == 0)
                        first = f.fromCommand;
                    s.toFirst.push_back(first > 0 ? f.fromCommand / first : 0);
                    std::printf(
                        "round %d, %s, %s, diffusion %s: plain read %.1f ms; import %.0f ms from the "
                        "command, %.0f ms from OK; progress window and redraws %.0f ms (%.1f%%) in %d "
                        "calls, %d polls, %d redraw requests; error %.3f; result %016llx\n",
                        round + 1, picture->name.c_str(), kLayouts[layout].name, diffusion ? "on" : "off",
                        read.empty() ? 0.0 : read.back(), f.fromCommand, f.fromOk, f.progress,
                        s.shares.back(), f.calls, f.polls, f.redraws, f.error, f.checksum);
                    std::fflush(stdout);
                }
            }
        }
    for (const Picture* picture : pictures)
        std::printf("median of %d rounds: plain read of the %s %.1f ms\n", rounds, picture->name.c_str(),
                    Median(reads[picture->name]));
    if (only == "read")
        return;
    std::printf("%-7s %-32s %-9s %10s %10s %8s %8s %7s %s\n", "picture", "layout", "diffusion", "command ms",
                "OK ms", "/ read", "/ 256x1", "error", "result");
    for (const Picture* picture : pictures)
        for (bool diffusion : diffusions)
            for (int layout : layouts) {
                const Series& s = series[{picture->name, layout, diffusion}];
                std::string results;
                for (unsigned long long sum : s.checksums) {
                    char text[24];
                    std::snprintf(text, sizeof text, "%s%016llx", results.empty() ? "" : " ", sum);
                    results += text;
                }
                std::printf("%-7s %-32s %-9s %10.0f %10.0f %8.0f %8.2f %7.3f %s%s\n", picture->name.c_str(),
                            kLayouts[layout].name, diffusion ? "on" : "off", Median(s.commands),
                            Median(s.oks), Median(s.ratios), Median(s.toFirst), Median(s.errors),
                            results.c_str(), s.checksums.size() > 1 ? " (the rounds differ)" : "");
            }
}
