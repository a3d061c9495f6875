// TargetWire.h - the wire and the display registers as the target simulator knows them: the
// message and reply types, the message head, the register file and the memory areas with
// their addresses, the largest memory piece, the fields of the display control and BG
// control registers and the character and screen base addresses they name, and the taking
// apart of one message. Written from the description of the wire and of the display
// registers alone, so that the simulator judges the editor by definitions of its own: an
// error in the editor's wire code is not made again here.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace TargetWire {

// ---- messages the editor sends ----
const WORD kStart = 0;
const WORD kRegisterRead = 258;
const WORD kRegisterWrite = 259;
const WORD kMemoryWrite = 261;
const WORD kAnimationList = 512;
const WORD kAnimationPlacement = 519;
const WORD kAnimationPositionRead = 583;
const WORD kBankUsage = 768;
// ---- replies ----
const WORD kRegisterReadReply = 386;
const WORD kAnimationListReply = 388;
const WORD kAnimationPositionReply = 647;

// Every message begins with u16 type and u16 total length (the head included).
const size_t kHeadSize = 4;
// The data of one memory write is at most this long.
const DWORD kMaxMemoryPiece = 8160;
// Each of the four runtime file names of the animation list is a field of this many bytes.
const size_t kRuntimeNameLength = 260;
// Body bytes of the animation list before its records: four names and the record count k.
const size_t kListHeadSize = 4 * kRuntimeNameLength + 2;
// Bytes of one record of the animation list: index, animation number, multi-cell flag.
const size_t kListRecordSize = 6;

// ---- registers ----
const DWORD kRegisterBase = 0x04000000;
const DWORD kRegisterSpan = 0x70;
const DWORD kDisplayControl = 0x04000000;    // 4 bytes
const DWORD kBgControl = 0x04000008;         // BG0-BG3, four u16 in one 8-byte write
const DWORD kBgScrollOffset = 0x04000010;    // + 4n, 4 bytes: x and y as 9-bit halves
const DWORD kBg2AffineA = 0x04000020;        // A, B, C, D of BG2 at +0, +2, +4, +6; BG3 at +0x10
const DWORD kBg2ReferenceX = 0x04000028;     // X, Y of BG2 at +0, +4; BG3 at +0x10
const DWORD kWindowHorizontal = 0x04000040;  // window 0 in the low, window 1 in the high half
const DWORD kWindowVertical = 0x04000044;
const DWORD kInsideWindow = 0x04000048;
const DWORD kOutsideWindow = 0x0400004A;
const DWORD kMosaic = 0x0400004C;
const DWORD kColourEffect = 0x04000050;
const DWORD kAlphaBlending = 0x04000052;
const DWORD kBrightness = 0x04000054;
const DWORD kMasterBrightness = 0x0400006C;
// Bank control registers: never written as registers, told by the nine bank usage messages.
const DWORD kBankControlAD = 0x04000240;
const DWORD kBankControlEG = 0x04000244;
const DWORD kBankControlHI = 0x04000248;

// A register the editor may write or read, and its size in bytes.
struct Register {
    DWORD address;
    DWORD size;
};
// Every register of the table, the bank control registers excepted.
const std::vector<Register>& Registers();
bool IsRegister(DWORD address, DWORD size);
bool IsBankControl(DWORD address);

// ---- memory ----
const DWORD kBgPalette = 0x05000000;           // 512 bytes, or 8192 for sixteen 256-colour palettes
const DWORD kObjPalette = 0x05000200;          // 512 bytes
const DWORD kBgVram = 0x06000000;              // characters and screens of the BG layers
const DWORD kObjCharacters = 0x06400000;       // 0x8000, or up to 0x8000 << 3 in 1D mapping
const DWORD kBgExtendedPalette = 0x06FF0000;   // + slot x 0x2000, 8192 bytes a slot
const DWORD kObjExtendedPalette = 0x06FF8000;  // 8192 bytes
const DWORD kExtendedPaletteSize = 0x2000;

// A memory area of the target, whole.
struct MemoryArea {
    DWORD base;
    DWORD size;
};
// The four areas: palettes, BG video memory, OBJ characters, extended palettes.
const std::vector<MemoryArea>& MemoryAreas();

// ---- fields of the display registers ----
// Display control: BG mode (bits 0-2), BG0 shows 3D (bit 3), OBJ characters in 1D (bit 4),
// BG0-BG3 and OBJ shown (bits 8-12), window 0, window 1 and the OBJ window on (13, 14, 15),
// the 1D boundary (bits 20-21), the character and screen base offsets in 64 KB steps
// (bits 24-26 and 27-29), BG extended palettes (bit 30), OBJ extended palettes (bit 31).
inline int BgMode(DWORD display) { return (int)(display & 7); }
inline bool LayerShown(DWORD display, int layer) { return ((display >> (8 + layer)) & 1) != 0; }  // 4: OBJ
inline int CharacterOffset(DWORD display) { return (int)((display >> 24) & 7); }
inline int ScreenOffset(DWORD display) { return (int)((display >> 27) & 7); }
// BG control: priority (bits 0-1), character block in 16 KB steps (bits 2-5), 256 colours
// (bit 7), screen block in 2 KB steps (bits 8-12), extended palette slot exchange of BG0 and
// BG1 (bit 13), screen size code (bits 14-15).
inline int CharacterBlock(WORD control) { return (control >> 2) & 15; }
inline int ScreenBlock(WORD control) { return (control >> 8) & 31; }

// The address of a BG layer's characters: the BG video memory plus the offset in 64 KB
// steps plus the block in 16 KB steps (offset 0-7, block 0-15; 0 outside).
DWORD CharacterBase(int offset, int block);
// The address of a BG layer's screen: the BG video memory plus the offset in 64 KB steps
// plus the block in 2 KB steps (offset 0-7, block 0-31; 0 outside).
DWORD ScreenBase(int offset, int block);
// The two addresses the display control and a BG control name.
inline DWORD CharacterBaseOf(DWORD display, WORD control)
{
    return CharacterBase(CharacterOffset(display), CharacterBlock(control));
}
inline DWORD ScreenBaseOf(DWORD display, WORD control)
{
    return ScreenBase(ScreenOffset(display), ScreenBlock(control));
}
// The extended palette slot BG n (0-3) takes: its own, but slot 2 for BG0 and slot 3 for BG1
// when bit 13 of their BG control is set.
int ExtendedPaletteSlot(int bg, WORD control);
// The address of extended palette slot 0-3.
inline DWORD ExtendedPaletteAddress(int slot)
{
    return kBgExtendedPalette + (DWORD)slot * kExtendedPaletteSize;
}

// ---- bytes ----
inline WORD U16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
inline DWORD U32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

// Little-endian bytes appended one value at a time.
class Bytes
{
public:
    void U8(BYTE value) { m_bytes.push_back(value); }
    void U16(WORD value)
    {
        U8((BYTE)value);
        U8((BYTE)(value >> 8));
    }
    void U32(DWORD value)
    {
        U16((WORD)value);
        U16((WORD)(value >> 16));
    }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    void Append(const void* data, size_t size)
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    const std::vector<BYTE>& Get() const { return m_bytes; }
    std::vector<BYTE>& Get() { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// ---- one message ----
struct Message {
    WORD type = 0;
    WORD length = 0;
    const BYTE* body = nullptr;  // length - 4 bytes, inside the bytes read
    size_t bodySize = 0;
};
// Takes apart the message of size bytes read from the stream: an empty text when its head is
// whole and its length field counts exactly the bytes read, else why not.
std::string Decode(const BYTE* bytes, size_t size, Message& out);

}  // namespace TargetWire
