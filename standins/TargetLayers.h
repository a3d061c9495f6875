// TargetLayers.h - the target's memory as the display decodes it, and CTargetBgLayer, one BG
// layer decoded from the BG control and display control registers, the characters, the
// screen and the palettes (extended ones included): the colour of each dot of its whole map.
#pragma once

#include <windows.h>

#include <vector>

#include "standins/TargetMachine.h"

// The target's memory, each area whole.
struct TargetMemory {
    std::vector<BYTE> palettes, bgVram, objCharacters, extendedPalettes;

    explicit TargetMemory(const CTargetMachine& machine);
    static BYTE At(const std::vector<BYTE>& area, size_t offset)
    {
        return offset < area.size() ? area[offset] : 0;
    }
    static WORD Word(const std::vector<BYTE>& area, size_t offset)
    {
        return (WORD)(At(area, offset) | (At(area, offset + 1) << 8));
    }
    // The backdrop: the first colour of the BG palette.
    WORD Backdrop() const { return Word(palettes, 0); }
};

// The registers of the display, as a read returns them.
struct TargetRegisters {
    DWORD display = 0;
    WORD controls[4] = {};

    explicit TargetRegisters(const CTargetMachine& machine);
    // Any register of 1, 2 or 4 bytes (0 outside the register file).
    static DWORD Read(const CTargetMachine& machine, DWORD address, DWORD size);
};

class CTargetBgLayer
{
public:
    enum Kind { Text, Affine, ExtendedAffine };

    CTargetBgLayer(const TargetRegisters& registers, const TargetMemory& memory, int bg);

    Kind GetKind() const { return m_kind; }
    // The map in dots.
    int Width() const { return m_columns * 8; }
    int Height() const { return m_rows * 8; }
    int Priority() const { return m_priority; }
    // The BGR555 colour of map dot (x, y) (inside the map); false where the layer is clear
    // (colour 0).
    bool Dot(int x, int y, WORD& colour) const;

private:
    const TargetMemory* m_memory;
    Kind m_kind = Text;
    DWORD m_characters = 0;  // offsets into the BG video memory
    DWORD m_screen = 0;
    int m_columns = 32;
    int m_rows = 32;
    int m_priority = 0;
    bool m_colors256 = false;
    bool m_extendedPalettes = false;
    int m_slot = 0;
};

// The colour a BGR555 word shows as: each 5-bit channel times 8.
inline COLORREF FromBgr555(WORD word)
{
    return RGB((word & 31) << 3, ((word >> 5) & 31) << 3, ((word >> 10) & 31) << 3);
}
