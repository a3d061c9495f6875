// Times the character document on a 4096 x 4096-dot, 256-colour ".zcg" file (512 x 512
// characters, about 17 MB) and on a 256 x 256-dot one (32 x 32 characters). Every figure is
// taken beside its baseline in the same round, over several rounds; within a round each is
// the least of a few calls (on a machine shared with other work, the call that ran
// undisturbed), and the table shows the median of the rounds with the median of the
// round-by-round ratios:
// - open against a plain read of the file's bytes, save against a plain write of them;
// - the private memory of an open document against the size of its data (the file);
// - a flood fill of the whole canvas and a box fill over it against memset of as many bytes,
//   recording their undo step, and undo and redo, against memcpy of the dots they changed;
// - the memory the undo step holds against the dots it changed, packed as the file stores
//   them (a byte a dot);
// - the same fills, step, undo and redo by the processor time they take (a busy machine's
//   waiting left out), beside memset;
// - on the small sheet: open, the flood fill with its undo step, undo, and a full repaint of
//   a character view showing the whole sheet (at magnification 1 and 4) against the plain
//   copy of as many pixels to the window.
// `chrdoc_bench [rounds]` prints the table (5 rounds by default). `chrdoc_bench small N`
// runs N rounds of the small sheet's work and prints nothing else: a whole-process timer
// compares two builds with it.
// Not a test: run it by hand and read the figures it prints.
#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "character/ChrView.h"
#include "framework/MDIMeasureFrame.h"
#include "graphics/PaletteLinkService.h"
#include "platform/View.h"

#include "tests/bench/BenchPalette.h"
#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

double Megabytes(double bytes) { return bytes / 1048576.0; }

// A document that takes the test's palette and asks nothing.
class BenchDoc : public CChrDoc
{
protected:
    CString GetActivePalettePath() const override { return "bench.zcl"; }
};

// Writes a mode 6 sheet of the size in characters: colour 0 with a dot of a random colour
// at every fifth column of every third row.
void WriteSheet(const std::string& path, int characters)
{
    CChrImage image;
    image.Create(characters, characters, 0, 6);
    unsigned seed = 7;
    for (int y = 0; y < characters * 8; y += 3)
        for (int x = 0; x < characters * 8; x += 5) {
            seed = seed * 1103515245u + 12345u;
            image.SetPixelIndexLinked(x, y, 0, static_cast<int>((seed >> 16) & 0xFF));
        }
    image.SetPathSlot("bench.zcl", 0);
    image.Save(path.c_str());
}

// The raw bytes of every character (a byte a dot) followed by the palette numbers.
std::vector<BYTE> RawDots(CChrImage& image)
{
    std::vector<BYTE> raw(static_cast<size_t>(image.GetTileCount()) * 65);
    for (int i = 0; i < image.GetTileCount(); ++i) {
        int palette = 0;
        image.GetTileRawAt(i, raw.data() + static_cast<size_t>(i) * 64, &palette);
        raw[static_cast<size_t>(image.GetTileCount()) * 64 + i] = static_cast<BYTE>(palette);
    }
    return raw;
}

// The bytes the file would need for the dots that differ between two RawDots (a byte a dot
// in 256 colours), palette numbers counted a byte each.
size_t ChangedDotBytes(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    size_t changed = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        changed += a[i] != b[i];
    return changed;
}

// One figure and its baseline over the rounds.
struct Pair {
    const char* figure;
    const char* baseline;
    const char* unit;  // "ms" or "MB"
    std::vector<double> values, bases;
    void Add(double value, double base)
    {
        values.push_back(value);
        bases.push_back(base);
    }
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void PrintPairs(const char* title, const std::vector<Pair>& pairs)
{
    std::printf("\n%s\n", title);
    std::printf("  %-44s %10s   %-36s %10s   %s\n", "figure", "median", "baseline", "median",
                "ratio: median (min - max)");
    for (const Pair& p : pairs) {
        std::vector<double> ratios;
        for (size_t i = 0; i < p.values.size(); ++i)
            ratios.push_back(p.bases[i] > 0 ? p.values[i] / p.bases[i] : 0.0);
        const auto range = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("  %-44s %7.2f %-2s   %-36s %7.2f %-2s   %6.2fx (%.2f - %.2f)\n", p.figure,
                    Median(p.values), p.unit, p.baseline, Median(p.bases), p.unit, Median(ratios),
                    ratios.empty() ? 0.0 : *range.first, ratios.empty() ? 0.0 : *range.second);
    }
}

// Milliseconds of one call of f.
template <typename F>
double Ms(F f)
{
    const double start = Now();
    f();
    return (Now() - start) * 1000.0;
}

// The least of repeats memsets and memcpys of n bytes in buffers the size of the work, in
// milliseconds.
double MemsetMs(size_t n, int repeats = 1)
{
    std::vector<BYTE> buffer(n, 1);
    double least = 1e12;
    for (int i = 0; i < repeats; ++i)
        least = std::min(least, Ms([&] { std::memset(buffer.data(), 200 + i, n); }));
    return least;
}

double MemcpyMs(size_t n, int repeats = 1)
{
    std::vector<BYTE> from(n, 1), to(n, 2);
    double least = 1e12;
    for (int i = 0; i < repeats; ++i)
        least = std::min(least, Ms([&] { std::memcpy(to.data(), from.data(), n); }));
    return least;
}

std::unique_ptr<BenchDoc> Open(const std::string& path)
{
    auto doc = std::make_unique<BenchDoc>();
    doc->OnOpenDocument(path.c_str());
    return doc;
}

// The least of n calls of f, in milliseconds: on a machine shared with other work the call
// that ran undisturbed.
template <typename F>
double LeastMs(int n, F f)
{
    double least = 1e12;
    for (int i = 0; i < n; ++i)
        least = std::min(least, Ms([&] { f(i); }));
    return least;
}

// The processor time of the calling thread, in milliseconds (the system counts it in ticks
// of some milliseconds: a figure is taken over many calls).
double ThreadMs()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto value = [](FILETIME f) {
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                   f.dwLowDateTime);
    };
    return (value(kernel) + value(user)) / 10000.0;
}

// The large sheet's fills, undo step, undo and redo timed by the processor time they take,
// which waiting for a processor on a busy machine does not lengthen: per round the mean of
// calls calls of each, beside the mean of as many memsets of the canvas's dots.
void LargeSheetProcessorTime(const std::string& folder, int rounds, int calls)
{
    const std::string source = folder + "chrdoc-bench-source.zcg";
    WriteSheet(source, 512);
    const size_t dots = 4096u * 4096u;
    std::vector<Pair> pairs = {
        {"flood fill of the whole canvas", "memset of 16M dots", "ms"},
        {"box fill over the whole canvas", "memset of 16M dots", "ms"},
        {"recording the undo step of the two fills", "memset of 16M dots", "ms"},
        {"fills and step together", "memset of 16M dots", "ms"},
        {"undo", "memset of 16M dots", "ms"},
        {"redo", "memset of 16M dots", "ms"},
    };
    GetChrColorSource().SetCurrentColor(200, 0, false);
    auto doc = Open(source);
    std::vector<BYTE> buffer(dots, 1);
    for (int round = 0; round < rounds; ++round) {
        double spent[6] = {};
        for (int i = 0; i < calls; ++i) {
            double t = ThreadMs();
            auto lap = [&](int figure) {
                const double now = ThreadMs();
                spent[figure] += now - t;
                t = now;
            };
            doc->DrawPrimitive(CChrDoc::DrawFloodFill, POINT{1, 1});
            lap(0);
            doc->DrawPrimitive(CChrDoc::DrawBoxFill, POINT{4095, 4095});
            lap(1);
            doc->PushUndo(false);
            lap(2);
            doc->Undo(true);
            lap(4);
            doc->Redo();
            lap(5);
            doc->Undo(true);
        }
        spent[3] = spent[0] + spent[1] + spent[2];
        // memset is so quick that it takes many calls to count.
        const int memsets = calls * 50;
        const double start = ThreadMs();
        for (int i = 0; i < memsets; ++i)
            std::memset(buffer.data(), i, dots);
        const double memset = (ThreadMs() - start) / memsets;
        for (size_t f = 0; f < pairs.size(); ++f)
            pairs[f].Add(spent[f] / calls, memset);
    }
    char title[200];
    std::snprintf(
        title, sizeof(title),
        "4096 x 4096 dots: processor time, %d rounds, each figure the mean of %d calls beside memset's",
        rounds, calls);
    PrintPairs(title, pairs);
    doc.reset();
    DeleteFileA(source.c_str());
}

void LargeSheet(const std::string& folder, int rounds, int repeats)
{
    const std::string source = folder + "chrdoc-bench-source.zcg";
    const std::string target = folder + "chrdoc-bench-target.zcg";
    const std::string plain = folder + "chrdoc-bench-plain.bin";
    WriteSheet(source, 512);
    std::vector<BYTE> bytes = PlainRead(source);
    const size_t fileBytes = bytes.size();
    const size_t dots = 4096u * 4096u;

    std::vector<Pair> pairs = {
        {"document open", "plain read of the file", "ms"},
        {"bitmap load alone", "plain read of the file", "ms"},
        {"document save", "plain write of the file", "ms"},
        {"private memory of the open document", "its data (the file)", "MB"},
        {"flood fill of the whole canvas", "memset of 16M dots", "ms"},
        {"box fill over the whole canvas", "memset of 16M dots", "ms"},
        {"recording the undo step of the two fills", "memcpy of the changed dots", "ms"},
        {"fills and step together", "memset of 16M dots", "ms"},
        {"memory of the undo step", "the changed dots, packed as stored", "MB"},
        {"undo", "memcpy of the changed dots", "ms"},
        {"redo", "memcpy of the changed dots", "ms"},
    };
    GetChrColorSource().SetCurrentColor(200, 0, false);
    const int n = repeats;
    for (int round = 0; round < rounds; ++round) {
        // Each figure and its baseline are the least of n calls, taken one after the other.
        double base = LeastMs(n, [&](int) { bytes = PlainRead(source); });
        pairs[0].Add(LeastMs(n,
                             [&](int) {
                                 BenchDoc doc;
                                 doc.OnOpenDocument(source.c_str());
                             }),
                     base);
        base = LeastMs(n, [&](int) { bytes = PlainRead(source); });
        pairs[1].Add(LeastMs(n,
                             [&](int) {
                                 CChrImage image;
                                 image.Load(source.c_str());
                             }),
                     base);

        const size_t before = PrivateBytes();
        auto doc = Open(source);
        const size_t opened = PrivateBytes();
        pairs[3].Add(Megabytes(static_cast<double>(opened - before)),
                     Megabytes(static_cast<double>(fileBytes)));

        base = LeastMs(n, [&](int) { PlainWrite(plain, bytes); });
        pairs[2].Add(LeastMs(n, [&](int) { doc->OnSaveDocument(target.c_str()); }), base);

        // The fills, their step, undo and redo n times over, undone again after each.
        const std::vector<BYTE> was = RawDots(*doc->GetImage());
        size_t changed = 0;
        double flood = 1e12, box = 1e12, step = 1e12, undo = 1e12, redo = 1e12, together = 1e12;
        for (int i = 0; i < n; ++i) {
            const size_t beforeFill = PrivateBytes();
            const double f = Ms([&] { doc->DrawPrimitive(CChrDoc::DrawFloodFill, POINT{1, 1}); });
            const double b = Ms([&] { doc->DrawPrimitive(CChrDoc::DrawBoxFill, POINT{4095, 4095}); });
            if (i == 0)
                changed = ChangedDotBytes(was, RawDots(*doc->GetImage()));
            const double s = Ms([&] { doc->PushUndo(false); });
            // The step's own memory: what the document holds after recording it beyond what it
            // held before the fills (the dots themselves are edited in place).
            if (i == 0)
                pairs[8].Add(Megabytes(static_cast<double>(PrivateBytes()) - static_cast<double>(beforeFill)),
                             Megabytes(static_cast<double>(changed)));
            flood = std::min(flood, f);
            box = std::min(box, b);
            step = std::min(step, s);
            together = std::min(together, f + b + s);
            undo = std::min(undo, Ms([&] { doc->Undo(true); }));
            redo = std::min(redo, Ms([&] { doc->Redo(); }));
            doc->Undo(true);
        }
        const double fillFloor = MemsetMs(dots, n);
        pairs[4].Add(flood, fillFloor);
        pairs[5].Add(box, fillFloor);
        pairs[7].Add(together, fillFloor);
        const double copyFloor = MemcpyMs(changed, n);
        pairs[6].Add(step, copyFloor);
        pairs[9].Add(undo, copyFloor);
        pairs[10].Add(redo, copyFloor);
        doc.reset();
    }
    char title[200];
    std::snprintf(title, sizeof(title),
                  "4096 x 4096 dots, 256 colours: file %.1f MB, %d rounds, each figure the least of %d calls "
                  "beside its baseline's",
                  Megabytes(static_cast<double>(fileBytes)), rounds, n);
    PrintPairs(title, pairs);
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
    DeleteFileA(plain.c_str());
}

// A main frame and a character view showing a document.
class ViewHost
{
public:
    ~ViewHost()
    {
        if (m_main != nullptr)
            m_main->DestroyWindow();
    }
    CChrView* Show(CChrDoc& doc)
    {
        m_main = new CMDIFrameWnd;
        if (!m_main->Create(nullptr, "Character document bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CRect(0, 0, 1280, 1000)))
            return nullptr;
        m_main->ShowWindow(SW_SHOW);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
        context.m_pCurrentDoc = &doc;
        auto* frame = new CMDIMeasureFrame;
        if (!frame->Create(nullptr, "Character", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(0, 0, 1200, 900), m_main, &context))
            return nullptr;
        frame->InitialUpdateFrame(&doc, TRUE);
        return DYNAMIC_DOWNCAST(CChrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }

private:
    CMDIFrameWnd* m_main = nullptr;
};

// The least of n full repaints of the view, in milliseconds.
double RepaintMs(CChrView& view, int n)
{
    return LeastMs(n, [&](int) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
        GdiFlush();
    });
}

// The least of n copies of the view's client area from 32-bit pixels to the window, the
// least any repaint costs, in milliseconds.
double PlainCopyMs(CChrView& view, int n)
{
    CRect client;
    view.GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h, 0x00808080);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = ::GetDC(view.GetSafeHwnd());
    const double least = LeastMs(n, [&](int) {
        SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, pixels.data(), &info, DIB_RGB_COLORS);
        GdiFlush();
    });
    ::ReleaseDC(view.GetSafeHwnd(), dc);
    return least;
}

// The small sheet: per round the least of n opens against the least of n plain reads, of n
// fills with their undo step (each undone again) against n memsets, of n undos against n
// memcpys, of n full repaints against n plain copies of the window's pixels.
void SmallSheet(const std::string& folder, int rounds, bool quiet, int repeat)
{
    const std::string source = folder + "chrdoc-bench-small.zcg";
    WriteSheet(source, 32);
    std::vector<BYTE> bytes = PlainRead(source);
    const size_t dots = 256u * 256u;
    std::vector<Pair> pairs = {
        {"document open", "plain read of the file", "ms"},
        {"flood fill and box fill with their undo step", "memset of the 64K dots", "ms"},
        {"undo", "memcpy of the 64K dots", "ms"},
        {"full repaint at magnification 1", "plain copy of the window's pixels", "ms"},
        {"full repaint at magnification 4", "plain copy of the window's pixels", "ms"},
    };
    GetChrColorSource().SetCurrentColor(200, 0, false);
    const int n = repeat;
    auto doc = std::make_unique<BenchDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnOpenDocument(source.c_str());
    ViewHost host;
    CChrView* view = host.Show(*doc);
    if (view == nullptr) {
        std::printf("no view\n");
        return;
    }
    for (int round = 0; round < rounds; ++round) {
        double base = LeastMs(n, [&](int) { bytes = PlainRead(source); });
        pairs[0].Add(LeastMs(n,
                             [&](int) {
                                 BenchDoc other;
                                 other.OnOpenDocument(source.c_str());
                             }),
                     base);
        double fill = 1e12, undo = 1e12;
        for (int i = 0; i < n; ++i) {
            fill = std::min(fill, Ms([&] {
                                doc->DrawPrimitive(CChrDoc::DrawFloodFill, POINT{1, 1});
                                doc->DrawPrimitive(CChrDoc::DrawBoxFill, POINT{255, 255});
                                doc->PushUndo(false);
                            }));
            undo = std::min(undo, Ms([&] { doc->Undo(true); }));
        }
        pairs[1].Add(fill, MemsetMs(dots, n));
        pairs[2].Add(undo, MemcpyMs(dots, n));
        int slot = 3;
        for (int m : {1, 4}) {
            view->SetZoom(m);
            view->UpdateWindow();
            base = PlainCopyMs(*view, n);
            pairs[static_cast<size_t>(slot++)].Add(RepaintMs(*view, n), base);
        }
    }
    if (!quiet) {
        char title[200];
        std::snprintf(
            title, sizeof(title),
            "256 x 256 dots, 256 colours: file %.1f KB, %d rounds, each figure the least of %d calls "
            "beside its baseline's",
            bytes.size() / 1024.0, rounds, n);
        PrintPairs(title, pairs);
    }
    DeleteFileA(source.c_str());
}
}  // namespace

int main(int argc, char** argv)
{
    BenchPalette palette{4096, 0x050301};
    SetPaletteLinkService(&palette);
    SetChrColorSource(nullptr);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    if (argc >= 3 && std::strcmp(argv[1], "small") == 0) {
        SmallSheet(folder, std::max(1, std::atoi(argv[2])), true, 20);
    } else {
        const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
        LargeSheet(folder, rounds, 3);
        LargeSheetProcessorTime(folder, rounds, 10);
        SmallSheet(folder, rounds, false, 20);
    }
    SetPaletteLinkService(nullptr);
    return 0;
}
