// Times the messages of a full preview setup going through the 1 MiB ring: four BG layers of
// 128 x 128-cell affine screens with 256-colour characters and extended palettes, and an OBJ
// layer of 128 objects with 256 KB of one-dimensional characters and an extended palette. A
// writer thread builds each run's message list and queues it whole; a reader thread takes the
// messages out one at a time (head, then body) as the sending thread does. The same run also
// times a plain memcpy of the same number of bytes and prints the ratio, times each part of
// building a run, and checks that the fast build gives the bytes of the plain one (a call per
// screen cell, characters encoded apart and then copied); the exit code is 1 when they differ
// or bytes went missing. Not a test: run it by hand (an optional first argument gives the
// number of runs).
#include "preview/DisplayRegisters.h"
#include "preview/DividedRingBuffer.h"
#include "preview/ViewerWire.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const int kObjCount = 128;
const int kScreenCells = 128;
const DWORD kBgCharacterBytes = 0x10000;
const DWORD kObjCharacterBytes = 0x40000;
const DWORD kRingSize = 0x100000;

// The documents' data as the transfer finds it.
struct SetupData {
    PreviewRegisterInputs registers;
    std::vector<BYTE> bgTiles[4];
    std::vector<BYTE> objTiles;
    std::vector<COLORREF> extendedPalette;
    std::vector<COLORREF> normalPalette;
    std::vector<WireAnimationRecord> records;
};

SetupData MakeSetup()
{
    SetupData setup;
    setup.registers.groupState = 0x13;
    setup.registers.objState = 0x4000 | 0x1 | 0x4 | (4u << 10);
    for (int n = 0; n < 4; ++n) {
        PreviewLayerValues& layer = setup.registers.bg[n];
        layer.present = true;
        layer.state = 0x2000 | 0x6 | 0x1;
        layer.screenSizeX = kScreenCells * 8;
        layer.screenSizeY = kScreenCells * 8;
        layer.rotate = 10.0 * n;
        setup.registers.characterBaseBlock[n] = 4 * n;
        setup.registers.screenBaseBlock[n] = 16 + 4 * n;
        setup.bgTiles[n].resize(kBgCharacterBytes);
        for (size_t i = 0; i < setup.bgTiles[n].size(); ++i)
            setup.bgTiles[n][i] = (BYTE)(i * 7 + n);
    }
    setup.objTiles.resize(kObjCharacterBytes);
    for (size_t i = 0; i < setup.objTiles.size(); ++i)
        setup.objTiles[i] = (BYTE)(i * 3);
    setup.extendedPalette.resize(256 * 16);
    for (size_t i = 0; i < setup.extendedPalette.size(); ++i)
        setup.extendedPalette[i] = (COLORREF)(i * 0x010203);
    setup.normalPalette.assign(setup.extendedPalette.begin(), setup.extendedPalette.begin() + 256);
    for (int i = 0; i < kObjCount; ++i)
        setup.records.push_back({(WORD)i, (WORD)(i % 7), 0});
    return setup;
}

void PutRegister(CByteWriter& out, DWORD address, DWORD value, DWORD size)
{
    const BYTE bytes[4] = {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
    CViewerWire::BuildRegisterWrite(out, address, size, bytes);
}

// Buffers the transfer keeps from one run to the next.
struct Scratch {
    std::vector<BYTE> palette, extended, characters, map;
};

// Where the building time of a run goes: the sections of BuildRun, in order.
enum Section {
    sectionRegisters,
    sectionPalettes,
    sectionBgCharacters,
    sectionBgScreens,
    sectionObj,
    sectionCount
};
const char* const kSectionNames[sectionCount] = {"registers and banks", "palettes", "BG characters",
                                                 "BG screens", "OBJ characters and animations"};

// Adds the counter ticks since the last mark to the section (when timing) and marks now.
struct SectionClock {
    LONGLONG ticks[sectionCount] = {};
    bool on = false;
    LARGE_INTEGER last = {};
    void Start()
    {
        if (on)
            QueryPerformanceCounter(&last);
    }
    void Lap(Section section)
    {
        if (!on)
            return;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        ticks[section] += now.QuadPart - last.QuadPart;
        last = now;
    }
};

// The cell of the bench's screens.
WORD PackedCell(int x, int y) { return (WORD)((x + y * kScreenCells) & 0x3FF); }

// One run's message list, in the order of a full run: start, hidden display, banks, the
// effect registers, palettes, characters and screens, affine values, the animation list and
// placements, and the display control that shows everything. plain builds the data the
// simple way (a call per screen cell, characters encoded apart and then copied into the
// messages), the reference the fast way must match byte for byte.
void BuildRun(const SetupData& setup, CByteWriter& out, Scratch& scratch, SectionClock& clock,
              bool plain = false)
{
    clock.Start();
    const PreviewRegisterInputs& r = setup.registers;
    const DWORD display = CDisplayRegisters::GetDisplayControl(r);
    CViewerWire::BuildStartMessage(out);
    PutRegister(out, CViewerWire::kDisplayControl, display & ~0x1F00u, 4);
    DWORD words[3];
    CDisplayRegisters::GetBankControl(r, words);
    CViewerWire::BuildBankUsage(out, words, 0x1FF);
    PutRegister(out, CViewerWire::kInsideWindow, CDisplayRegisters::GetInsideWindowControl(r), 2);
    PutRegister(out, CViewerWire::kOutsideWindow, CDisplayRegisters::GetOutsideWindowControl(r), 2);
    PutRegister(out, CViewerWire::kWindowHorizontal, CDisplayRegisters::GetWindowHorizontal(r, 0), 4);
    PutRegister(out, CViewerWire::kWindowVertical, CDisplayRegisters::GetWindowVertical(r, 0), 4);
    PutRegister(out, CViewerWire::kColorEffect, CDisplayRegisters::GetColorEffectControl(r), 2);
    PutRegister(out, CViewerWire::kAlphaBlending, CDisplayRegisters::GetAlphaBlending(r), 2);
    PutRegister(out, CViewerWire::kBrightness, CDisplayRegisters::GetBrightness(r), 2);
    PutRegister(out, CViewerWire::kMosaicSize, CDisplayRegisters::GetMosaicSize(r), 2);
    PutRegister(out, CViewerWire::kMasterBrightness, 0, 2);
    clock.Lap(sectionRegisters);

    std::vector<BYTE>& palette = scratch.palette;
    CViewerWire::EncodePalette(setup.normalPalette.data(), 256, 1, palette);
    CViewerWire::BuildMemoryWrites(out, CViewerWire::kBgPalette, (DWORD)palette.size(), palette.data());
    std::vector<BYTE>& extended = scratch.extended;
    CViewerWire::EncodePalette(setup.extendedPalette.data(), 256, 16, extended);
    clock.Lap(sectionPalettes);
    for (int n = 0; n < 4; ++n) {
        CViewerWire::BuildMemoryWrites(out, CViewerWire::GetBgExtendedPaletteAddress(n),
                                       (DWORD)extended.size(), extended.data());
        clock.Lap(sectionPalettes);
        const DWORD characterAddress = CViewerWire::GetCharacterBaseAddress(0, r.characterBaseBlock[n]);
        if (plain) {
            std::vector<BYTE>& characters = scratch.characters;
            CViewerWire::EncodeCharacters(setup.bgTiles[n].data(), setup.bgTiles[n].size() / 64, true,
                                          kBgCharacterBytes, characters);
            CViewerWire::BuildMemoryWrites(out, characterAddress, (DWORD)characters.size(),
                                           characters.data());
        } else {
            CViewerWire::BuildCharacterWrites(out, characterAddress, setup.bgTiles[n].data(),
                                              setup.bgTiles[n].size() / 64, true, kBgCharacterBytes);
        }
        clock.Lap(sectionBgCharacters);
        WireScreenSource screen;
        screen.widthCells = kScreenCells;
        screen.heightCells = kScreenCells;
        screen.affine = true;
        if (plain)
            screen.packedCell = PackedCell;
        else
            screen.packedRow = [](int y, int x, int count, WORD* cells) {
                for (int i = 0; i < count; ++i)
                    cells[i] = PackedCell(x + i, y);
            };
        std::vector<BYTE>& map = scratch.map;
        CViewerWire::EncodeScreen(screen, map);
        CViewerWire::BuildMemoryWrites(out, CViewerWire::GetScreenBaseAddress(0, r.screenBaseBlock[n]),
                                       (DWORD)map.size(), map.data());
        clock.Lap(sectionBgScreens);
    }
    BYTE bgControls[8];
    for (int n = 0; n < 4; ++n) {
        const WORD control = CDisplayRegisters::GetBgControl(r, n);
        bgControls[2 * n] = (BYTE)control;
        bgControls[2 * n + 1] = (BYTE)(control >> 8);
    }
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kBgControl, 8, bgControls);
    for (int n = 2; n < 4; ++n) {
        const DWORD base = CViewerWire::kBg2AffineA + (n == 3 ? 0x10 : 0);
        for (int i = 0; i < 4; ++i)
            PutRegister(out, base + 2 * i, CDisplayRegisters::GetAffineValue(r, n, i), 2);
        PreviewPointD reference = CDisplayRegisters::GetReferencePoint(r.bg[n]);
        CViewerWire::BuildReferencePointWrites(out, n, reference.x, reference.y);
    }
    clock.Lap(sectionRegisters);

    CViewerWire::BuildMemoryWrites(out, CViewerWire::kObjExtendedPalette, (DWORD)extended.size(),
                                   extended.data());
    CViewerWire::BuildMemoryWrites(out, CViewerWire::kObjPalette, (DWORD)palette.size(), palette.data());
    clock.Lap(sectionPalettes);
    if (plain) {
        std::vector<BYTE> objCharacters = CViewerWire::EncodeCharacters(
            setup.objTiles.data(), setup.objTiles.size() / 64, true, kObjCharacterBytes);
        CViewerWire::BuildMemoryWrites(out, CViewerWire::kObjCharacters, (DWORD)objCharacters.size(),
                                       objCharacters.data());
    } else {
        CViewerWire::BuildCharacterWrites(out, CViewerWire::kObjCharacters, setup.objTiles.data(),
                                          setup.objTiles.size() / 64, true, kObjCharacterBytes);
    }
    CViewerWire::BuildAnimationList(out, "cell.bin", "anim.bin", "", "", kObjCount, setup.records.data());
    for (int i = 0; i < kObjCount; ++i)
        CViewerWire::BuildAnimationPlacement(out, (short)(i * 2), (short)(i % 192), (WORD)i);
    PutRegister(out, CViewerWire::kDisplayControl, display, 4);
    clock.Lap(sectionObj);
}

// Waits for the other thread: a short spin first, since a hand-over is usually near, then
// the processor is given up.
void Pause(int& spins)
{
    if (++spins < 2000) {
        YieldProcessor();
        return;
    }
    spins = 0;
    SwitchToThread();
}

// Processor seconds the program has used so far (all threads, user and kernel).
double ProcessorSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ULARGE_INTEGER k, u;
    k.LowPart = kernel.dwLowDateTime;
    k.HighPart = kernel.dwHighDateTime;
    u.LowPart = user.dwLowDateTime;
    u.HighPart = user.dwHighDateTime;
    return (double)(k.QuadPart + u.QuadPart) / 1e7;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (double)(to.QuadPart - from.QuadPart) / (double)frequency.QuadPart;
}

// Takes messages out of the ring one at a time until total bytes came; the count read.
unsigned long long Drain(CDividedRingBuffer& ring, unsigned long long total, std::vector<BYTE>& block)
{
    unsigned long long bytes = 0;
    int spins = 0;
    while (bytes < total) {
        if (ring.Read(block.data(), 4, FALSE, 0, 0) == 0) {
            Pause(spins);
            continue;
        }
        const DWORD length = block[2] | (block[3] << 8);
        if (length > 4 && ring.Read(block.data() + 4, length - 4, FALSE, 0, 0) != length - 4) {
            std::printf("torn message\n");
            break;
        }
        bytes += length;
    }
    return bytes;
}

// Seconds for runs message lists through the ring with a second thread draining them; each list
// is built afresh (build) or the prebuilt sample is queued again. lost is set when bytes went missing.
double TimeThroughRing(const SetupData& setup, const CByteWriter& sample, int runs, bool build, bool& lost)
{
    CDividedRingBuffer ring;
    ring.Create(kRingSize, 0);
    const unsigned long long total = (unsigned long long)sample.Size() * (unsigned long long)runs;
    std::atomic<unsigned long long> drained{0};
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    std::thread reader([&] {
        std::vector<BYTE> block(0x10000);
        drained = Drain(ring, total, block);
    });
    Scratch scratch;
    SectionClock clock;
    CByteWriter out;
    out.Reserve(sample.Size());
    int spins = 0;
    for (int run = 0; run < runs; ++run) {
        const CByteWriter* list = &sample;
        if (build) {
            out.Clear();
            BuildRun(setup, out, scratch, clock);
            list = &out;
        }
        while (ring.Write(list->Data(), (DWORD)list->Size(), FALSE, 0) == 0)
            Pause(spins);
    }
    reader.join();
    QueryPerformanceCounter(&end);
    lost = lost || drained != total;
    return Seconds(start, end);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 400;
    const SetupData setup = MakeSetup();
    Scratch scratch;
    SectionClock quiet;
    CByteWriter sample;
    BuildRun(setup, sample, scratch, quiet);
    const size_t runBytes = sample.Size();
    // The fast build must give the very bytes of the plain one.
    CByteWriter reference;
    BuildRun(setup, reference, scratch, quiet, true);
    const bool identical =
        reference.Size() == runBytes && std::memcmp(reference.Data(), sample.Data(), runBytes) == 0;
    if (runBytes >= kRingSize) {
        std::printf("a run of %zu bytes does not fit the ring\n", runBytes);
        return 1;
    }
    CByteReader counter(sample.Data(), sample.Size());
    WireMessageView view;
    int messages = 0;
    while (CViewerWire::ReadMessage(counter, view))
        ++messages;
    LARGE_INTEGER start, end;

    // Building alone, on one thread; then once more with each section timed.
    CByteWriter out;
    out.Reserve(runBytes);
    double cpu = ProcessorSeconds();
    QueryPerformanceCounter(&start);
    for (int run = 0; run < runs; ++run) {
        out.Clear();
        BuildRun(setup, out, scratch, quiet);
    }
    QueryPerformanceCounter(&end);
    const double buildSeconds = Seconds(start, end);
    const double buildCpu = ProcessorSeconds() - cpu;
    SectionClock sections;
    sections.on = true;
    for (int run = 0; run < runs; ++run) {
        out.Clear();
        BuildRun(setup, out, scratch, sections);
    }

    // Queuing and draining on one thread: the ring's own cost without a hand-over between processors.
    CDividedRingBuffer ring;
    ring.Create(kRingSize, 0);
    std::vector<BYTE> block(0x10000);
    cpu = ProcessorSeconds();
    QueryPerformanceCounter(&start);
    for (int run = 0; run < runs; ++run) {
        ring.Write(sample.Data(), (DWORD)runBytes, FALSE, 0);
        Drain(ring, runBytes, block);
    }
    QueryPerformanceCounter(&end);
    const double oneThreadSeconds = Seconds(start, end);
    const double oneThreadCpu = ProcessorSeconds() - cpu;

    bool lost = false;
    const double ringSeconds = TimeThroughRing(setup, sample, runs, true, lost);
    const double queueSeconds = TimeThroughRing(setup, sample, runs, false, lost);

    // A plain memcpy of the same bytes.
    std::vector<BYTE> destination(runBytes);
    volatile BYTE sink = 0;
    cpu = ProcessorSeconds();
    QueryPerformanceCounter(&start);
    for (int run = 0; run < runs; ++run) {
        std::memcpy(destination.data(), sample.Data(), runBytes);
        sink = sink + destination[(size_t)run % runBytes];
    }
    QueryPerformanceCounter(&end);
    const double copySeconds = Seconds(start, end);
    const double copyCpu = ProcessorSeconds() - cpu;

    const double megabytes = (double)runBytes * runs / (1024.0 * 1024.0);
    auto report = [&](const char* what, double seconds) {
        std::printf("%-40s %8.3f s %8.0f MiB/s %6.1f%% of memcpy\n", what, seconds, megabytes / seconds,
                    100.0 * copySeconds / seconds);
    };
    std::printf("one run: %zu bytes in %d messages; %d runs, %.1f MiB; %s\n", runBytes, messages, runs,
                megabytes,
                identical ? "bytes identical to the plain build" : "BYTES DIFFER FROM THE PLAIN BUILD");
    report("memcpy", copySeconds);
    report("build (one thread)", buildSeconds);
    report("queue + drain (one thread)", oneThreadSeconds);
    report("queue + drain (two threads)", queueSeconds);
    report("build + queue + drain (two threads)", ringSeconds);
    // On a busy machine the wall times of one thread include the time it waited for a processor;
    // the processor times of the one-thread parts do not (the timer counts in steps of about 16 ms).
    std::printf("processor seconds of the one-thread parts: memcpy %.3f, build %.3f, queue + drain %.3f\n",
                copyCpu, buildCpu, oneThreadCpu);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::printf("building time by section (microseconds a run):");
    for (int i = 0; i < sectionCount; ++i)
        std::printf("%s %s %.1f", i ? "," : "", kSectionNames[i],
                    1e6 * (double)sections.ticks[i] / (double)frequency.QuadPart / runs);
    std::printf("\n");
    if (lost)
        std::printf("bytes went missing\n");
    return lost || !identical ? 1 : 0;
}
