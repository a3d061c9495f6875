// TargetWire.cpp - the simulator's own table of the wire and the display registers.
#include "TargetWire.h"

#include "standins/ViewerStandin.h"

namespace TargetWire {

// Holds the tables that addresses are judged by, works out addresses from register fields and
// takes the head off a message. Both tables are built on first use and then shared by later calls.
const std::vector<Register>& Registers()
{
    static const std::vector<Register> registers = {
        {kDisplayControl, 4},
        {kBgControl, 8},
        {kBgScrollOffset, 4},
        {kBgScrollOffset + 4, 4},
        {kBgScrollOffset + 8, 4},
        {kBgScrollOffset + 12, 4},
        {kBg2AffineA, 2},
        {kBg2AffineA + 2, 2},
        {kBg2AffineA + 4, 2},
        {kBg2AffineA + 6, 2},
        {kBg2ReferenceX, 4},
        {kBg2ReferenceX + 4, 4},
        {kBg2AffineA + 0x10, 2},
        {kBg2AffineA + 0x12, 2},
        {kBg2AffineA + 0x14, 2},
        {kBg2AffineA + 0x16, 2},
        {kBg2ReferenceX + 0x10, 4},
        {kBg2ReferenceX + 0x14, 4},
        {kWindowHorizontal, 4},
        {kWindowVertical, 4},
        {kInsideWindow, 2},
        {kOutsideWindow, 2},
        {kMosaic, 2},
        {kColourEffect, 2},
        {kAlphaBlending, 2},
        {kBrightness, 2},
        {kMasterBrightness, 2},
    };
    return registers;
}

// Address and size must both match one entry: half of a 4-byte register, such as 2 bytes at
// 0x04000042, is not a register here.
bool IsRegister(DWORD address, DWORD size)
{
    for (const Register& known : Registers())
        if (known.address == address && known.size == size)
            return true;
    return false;
}

bool IsBankControl(DWORD address)
{
    return address == kBankControlAD || address == kBankControlEG || address == kBankControlHI;
}

const std::vector<MemoryArea>& MemoryAreas()
{
    // The BG and OBJ palettes lie in one area, the BG and OBJ extended palettes in another: a
    // 256 x 16 BG palette reaches past the start of the OBJ palette.
    static const std::vector<MemoryArea> areas = {
        {kBgPalette, 0x2000},
        {kBgVram, 0x100000},
        {kObjCharacters, 0x8000u << 3},
        {kBgExtendedPalette, 4 * kExtendedPaletteSize + kExtendedPaletteSize},
    };
    return areas;
}

// Offset 1 and block 2 give 0x06000000 + 0x10000 + 0x8000 = 0x06018000. The 0 returned for bad
// arguments lies in none of the memory areas.
DWORD CharacterBase(int offset, int block)
{
    if (offset < 0 || offset > 7 || block < 0 || block > 15)
        return 0;
    return kBgVram + (DWORD)offset * 0x10000 + (DWORD)block * 0x4000;
}

// Offset 1 and block 3 give 0x06000000 + 0x10000 + 0x1800 = 0x06011800.
DWORD ScreenBase(int offset, int block)
{
    if (offset < 0 || offset > 7 || block < 0 || block > 31)
        return 0;
    return kBgVram + (DWORD)offset * 0x10000 + (DWORD)block * 0x800;
}

// Bit 13 counts for BG0 and BG1 alone: control 0x2000 moves BG1 to slot 3, while BG2 stays at slot
// 2.
int ExtendedPaletteSlot(int bg, WORD control)
{
    if (bg < 2 && ((control >> 13) & 1) != 0)
        return bg + 2;
    return bg;
}

std::string Decode(const BYTE* bytes, size_t size, Message& out)
{
    out = Message();
    if (size < kHeadSize)
        return ViewerStandin::Format("a message of %u bytes, shorter than its head", (unsigned)size);
    out.type = U16(bytes);
    out.length = U16(bytes + 2);
    // Must come before the subtraction below, which would wrap for a length under 4.
    if (out.length < kHeadSize)
        return ViewerStandin::Format("the length field %u is shorter than the head", (unsigned)out.length);
    if (out.length != size)
        return ViewerStandin::Format("the length field %u does not match the %u bytes read",
                                     (unsigned)out.length, (unsigned)size);
    // The body is set once all checks have passed, so after a failure it is null with size 0. It
    // points into the caller's bytes, which must outlive the message.
    out.body = bytes + kHeadSize;
    out.bodySize = out.length - kHeadSize;
    return std::string();
}

}  // namespace TargetWire
