// TargetLayers.cpp - decoding the target's BG layers from its registers and memory.
#include "TargetLayers.h"

#include "standins/TargetWire.h"

namespace {
using namespace TargetWire;

// The kind of BG n in BG mode mode (display control bits 0-2).
CTargetBgLayer::Kind KindOf(int bg, int mode)
{
    // Modes without a special case fall back to Text. In mode 3, for example, BG2 is text while
    // BG3 is extended affine; BG0 and BG1 are text in any mode.
    if (bg == 2)
        return mode == 2 || mode == 4 ? CTargetBgLayer::Affine
               : mode == 5            ? CTargetBgLayer::ExtendedAffine
                                      : CTargetBgLayer::Text;
    if (bg == 3)
        return mode == 1 || mode == 2   ? CTargetBgLayer::Affine
               : mode >= 3 && mode <= 5 ? CTargetBgLayer::ExtendedAffine
                                        : CTargetBgLayer::Text;
    return CTargetBgLayer::Text;
}

// Fetches the whole area that starts at base, so offsets into the result are addresses minus that
// base. If no area starts there, the result is empty.
std::vector<BYTE> Area(const CTargetMachine& machine, DWORD base)
{
    std::vector<BYTE> bytes;
    for (const MemoryArea& area : MemoryAreas())
        if (area.base == base)
            machine.ReadMemory(area.base, area.size, bytes);
    return bytes;
}
}  // namespace

TargetMemory::TargetMemory(const CTargetMachine& machine)
    : palettes(Area(machine, kBgPalette)), bgVram(Area(machine, kBgVram)),
      objCharacters(Area(machine, kObjCharacters)), extendedPalettes(Area(machine, kBgExtendedPalette))
{}

TargetRegisters::TargetRegisters(const CTargetMachine& machine) : display(Read(machine, kDisplayControl, 4))
{
    for (int bg = 0; bg < 4; ++bg)
        controls[bg] = (WORD)Read(machine, kBgControl + 2 * bg, 2);
}

// A register that cannot be read counts as 0, whatever the failed call left in value.
DWORD TargetRegisters::Read(const CTargetMachine& machine, DWORD address, DWORD size)
{
    DWORD value = 0;
    return machine.ReadRegister(address, size, value) ? value : 0;
}

CTargetBgLayer::CTargetBgLayer(const TargetRegisters& registers, const TargetMemory& memory, int bg)
    : m_memory(&memory)
{
    const WORD control = registers.controls[bg & 3];
    m_kind = KindOf(bg, BgMode(registers.display));
    // Both bases become offsets into the bgVram copy, which starts at kBgVram.
    m_characters = CharacterBaseOf(registers.display, control) - kBgVram;
    m_screen = ScreenBaseOf(registers.display, control) - kBgVram;
    const int size = (control >> 14) & 3;
    m_priority = control & 3;
    m_extendedPalettes = ((registers.display >> 30) & 1) != 0;
    m_slot = ExtendedPaletteSlot(bg, control);
    // Bit 7 chooses the colour depth of text layers only; the affine kinds have 256 colours
    // regardless.
    m_colors256 = m_kind != Text || ((control >> 7) & 1) != 0;
    // Sizes are in tiles. Text size 1 is 64 x 32, as its two bits double width and height
    // separately; affine maps are square, and size 2 gives 64 x 64.
    m_columns = m_kind == Text ? ((size & 1) ? 64 : 32) : 16 << size;
    m_rows = m_kind == Text ? ((size & 2) ? 64 : 32) : 16 << size;
}

// Expects x and y inside the map, which ShownBg::Dot ensures by wrapping or rejecting them.
bool CTargetBgLayer::Dot(int x, int y, WORD& colour) const
{
    const int cx = x / 8, cy = y / 8;
    WORD entry = 0;
    // A text map is made of blocks of 32 x 32 entries, 0x800 bytes apiece. In a 64 x 64 map, tile
    // (40, 35) is in block 3, at 0x1800 + (3 * 32 + 8) * 2 = 0x18D0. The other kinds store their
    // rows in one run.
    if (m_kind == Text)
        entry =
            TargetMemory::Word(m_memory->bgVram, m_screen + ((cy / 32) * (m_columns / 32) + cx / 32) * 0x800 +
                                                     ((cy % 32) * 32 + cx % 32) * 2);
    else if (m_kind == Affine)
        entry = TargetMemory::At(m_memory->bgVram, m_screen + (size_t)cy * m_columns + cx);
    else
        entry = TargetMemory::Word(m_memory->bgVram, m_screen + ((size_t)cy * m_columns + cx) * 2);
    // An affine entry is a single byte holding just the tile number, so it has no flips and no
    // palette.
    const DWORD number = m_kind == Affine ? entry : entry & 0x3FF;
    const bool flipH = m_kind != Affine && ((entry >> 10) & 1);
    const bool flipV = m_kind != Affine && ((entry >> 11) & 1);
    const int palette = m_kind == Affine ? 0 : entry >> 12;
    const int tx = flipH ? 7 - x % 8 : x % 8, ty = flipV ? 7 - y % 8 : y % 8;
    const size_t tile = m_characters + number * (m_colors256 ? 64 : 32);
    BYTE index = 0;
    if (m_colors256) {
        index = TargetMemory::At(m_memory->bgVram, tile + ty * 8 + tx);
    } else {
        const BYTE pair = TargetMemory::At(m_memory->bgVram, tile + ty * 4 + tx / 2);
        index = (tx & 1) ? pair >> 4 : pair & 15;
    }
    // Index 0 is transparent whatever its palette entry holds, and colour stays untouched.
    if (index == 0)
        return false;
    // Plain affine layers use the standard palette even with extended palettes on, because their
    // entries carry no palette number to select one.
    if (!m_colors256)
        colour = TargetMemory::Word(m_memory->palettes, (palette * 16 + index) * 2);
    else if (m_extendedPalettes && m_kind != Affine)
        colour = TargetMemory::Word(m_memory->extendedPalettes,
                                    m_slot * kExtendedPaletteSize + (palette * 256 + index) * 2);
    else
        colour = TargetMemory::Word(m_memory->palettes, index * 2);
    return true;
}
