// Times the automatic video memory bank assignment over every setup shape: BG or OBJ
// priority, zero to four BG layers of small or large data, text, affine or extended affine,
// none to all with extended palettes, the OBJ layer hidden, small or at its largest with and
// without an extended palette, and every set of banks reserved for 3D; then the worst cases
// the search can meet: setups that succeed only in the last order or in none, where every
// order runs its whole backtracking. Prints the slowest and the mean time of one assignment
// per group against the aim of 10 ms. Not a test: run it by hand.
#include "preview/VramBankAssignment.h"
#include "preview/VideoBanks.h"
#include "tests/bench/BenchTiming.h"

#include <cstdio>
#include <functional>

namespace {

struct Shape {
    bool objPriority;
    int layers;       // 0-4 BG layers
    bool largeBg;     // 64 KB characters and the largest screen a layer
    int kind;         // 0 text, 1 affine, 2 extended affine
    int extended;     // how many layers use extended palettes
    int obj;          // 0 hidden, 1 16 KB, 2 256 KB of 1D characters
    bool objPalette;  // OBJ extended palette
    int reserved;     // bit i: bank i reserved for 3D
};

void Build(CPreviewDetail& setup, const Shape& shape)
{
    setup.Reset();
    setup.m_group.RemoveAllScreens();
    setup.m_group.SetState(CPreviewScreenGroup::StateEnabled);
    const DWORD kinds[3] = {0, CPreviewScreenItem::StateKindAffine,
                            CPreviewScreenItem::StateKindAffine | CPreviewScreenItem::StateExtended};
    const char* files[4] = {"C:\\b\\0.zcg", "C:\\b\\1.zcg", "C:\\b\\2.zcg", "C:\\b\\3.zcg"};
    for (int n = 0; n < shape.layers; ++n) {
        CPreviewScreenItem* layer = setup.m_group.AddScreen();
        DWORD state = CPreviewScreenItem::StateShown | CPreviewScreenItem::State256Colors | kinds[shape.kind];
        if (n < shape.extended)
            state |= CPreviewScreenItem::StateExtended;
        layer->SetState(state);
        layer->m_bgSurface = n;
        layer->m_characterFile.m_fileName = files[n];
        layer->m_characterFile.m_dataSize = shape.largeBg ? 0x10000 : 0x2000;
        layer->m_screenSizeX = layer->m_screenSizeY = shape.largeBg ? 1024 : 256;
    }
    if (shape.obj != 0) {
        setup.m_cell.SetState(CPreviewCellItem::StateShown | (4u << CPreviewCellItem::StateMappingShift) |
                              (shape.objPalette ? CPreviewCellItem::StateExtendedPalette : 0));
        setup.m_cell.m_characterFile.m_dataSize = shape.obj == 2 ? 0x40000 : 0x4000;
        setup.m_cell.m_colorPaletteFile.m_dataSize = 0x2000;
    }
    setup.m_rambank.ModifyState(CPreviewRambankItem::StateObjPriority,
                                shape.objPriority ? CPreviewRambankItem::StateObjPriority : 0);
    for (int bank = 0; bank < 7; ++bank)
        if (shape.reserved & (1 << bank)) {
            CPreviewVramItem* vram = setup.m_rambank.GetVram(bank);
            vram->SetState(CVideoBanks::SetUseAndSlot(vram->GetState(), BankUse3D, 0));
        }
}

struct Timing {
    int setups = 0;
    double slowestMs = 0, totalMs = 0;
    Shape slowest{};
    int slowestOrders = 0;
};

// The best of two runs of one assignment of the shape, in milliseconds.
void Time(const Shape& shape, Timing& timing)
{
    CPreviewDetail setup;
    Build(setup, shape);
    CVramBankAssignment assignment(setup);
    const double ms = Best(2, [&] { assignment.AssignVramBanks(0); }) * 1000.0;
    ++timing.setups;
    timing.totalMs += ms;
    if (ms > timing.slowestMs) {
        timing.slowestMs = ms;
        timing.slowest = shape;
        timing.slowestOrders = (int)assignment.GetOrdersTried().size();
    }
}

void Print(const char* name, const Timing& timing)
{
    std::printf("%-44s %6d setups  slowest %8.4f ms  mean %8.4f ms  (slowest tried %d orders; aim 10 ms)\n",
                name, timing.setups, timing.slowestMs, timing.totalMs / timing.setups, timing.slowestOrders);
}

}  // namespace

int main()
{
    Timing every;
    for (int priority = 0; priority < 2; ++priority)
        for (int layers = 0; layers <= 4; ++layers)
            for (int large = 0; large < 2; ++large)
                for (int kind = 0; kind < 3; ++kind)
                    for (int extended = 0; extended <= layers; ++extended)
                        for (int obj = 0; obj < 3; ++obj)
                            for (int palette = 0; palette < 2; ++palette)
                                for (int reserved = 0; reserved < 128; ++reserved)
                                    Time(Shape{priority != 0, layers, large != 0, kind, extended, obj,
                                               palette != 0, reserved},
                                         every);
    Print("every setup shape", every);

    // Worst cases: every order runs its full search. BG and OBJ extended palettes with E
    // reserved succeed only in order 5 or 6; with A-F reserved nothing can be placed.
    Timing lastOrder, none;
    for (int priority = 0; priority < 2; ++priority)
        for (int layers = 1; layers <= 4; ++layers) {
            Time(Shape{priority != 0, layers, true, 2, layers, 2, true, 1 << 4}, lastOrder);
            Time(Shape{priority != 0, layers, true, 0, 1, 2, true, 0x3F}, none);
        }
    Print("succeeding only in the last order", lastOrder);
    Print("failing in every order", none);
    return 0;
}
