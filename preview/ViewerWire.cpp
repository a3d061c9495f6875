// ViewerWire.cpp - message builders, reply checks, addresses and register encodings of the
// viewer wire.
#include "ViewerWire.h"

#include <cmath>
#include <cstring>

namespace {

// Builds the byte messages sent to the viewer, checks and unpacks its replies, and computes the
// addresses and register values they carry. A message starts with a four-byte head of type and
// total length, low byte first, and is appended to the caller's writer. Writes to the bank control
// registers take another path: they are translated into nine bank-usage messages. The reply
// functions check the head, the type and the echoed fields before they touch the caller's output.
// There is no shared state, so the functions can be called in any order.
const size_t kHeadSize = 4;
// The length field of the head has 16 bits and counts the head too.
const DWORD kMaxMessageLength = 0xFFFF;
const DWORD kRegisterWriteHead = 12;
// Four bytes of head, two of slot and two of bank mask.
const DWORD kBankUsageLength = 8;
const int kBankCount = 9;
const int kSlotCount = 9;
// Four bytes of head, four names of 260 bytes and the two-byte record count: 4 + 1040 + 2 = 1046.
const DWORD kAnimationListHead = 1046;
const DWORD kAnimationRecordSize = 6;

// The four bytes of a message head, appended at once.
void PutHead(CByteWriter& out, WORD type, DWORD length)
{
    const BYTE head[4] = {(BYTE)type, (BYTE)(type >> 8), (BYTE)length, (BYTE)(length >> 8)};
    out.PutBytes(head, sizeof head);
}

// The twelve bytes that open a register or memory write: head, address and data size.
void PutWriteHead(CByteWriter& out, WORD type, DWORD address, DWORD n)
{
    // Just the low 16 bits of this sum reach the head, so callers must keep n small enough for it
    // to fit.
    const DWORD length = kRegisterWriteHead + n;
    const BYTE head[12] = {(BYTE)type,    (BYTE)(type >> 8),    (BYTE)length,          (BYTE)(length >> 8),
                           (BYTE)address, (BYTE)(address >> 8), (BYTE)(address >> 16), (BYTE)(address >> 24),
                           (BYTE)n,       (BYTE)(n >> 8),       (BYTE)(n >> 16),       (BYTE)(n >> 24)};
    out.PutBytes(head, sizeof head);
}

WORD GetU16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

DWORD GetU32(const BYTE* p)
{
    // Each byte is widened to DWORD before its shift; a plain int would overflow into its sign bit
    // at 24.
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

// The usage slot each bank's mode field chooses; -1 where the bank serves no slot.
const signed char kBankSlots[kBankCount][8] = {{8, 0, 1, -1, -1, -1, -1, -1},   // A
                                               {8, 0, 1, -1, -1, -1, -1, -1},   // B
                                               {8, 0, -1, -1, 4, -1, -1, -1},   // C
                                               {8, 0, -1, -1, 5, -1, -1, -1},   // D
                                               {8, 0, 1, -1, 2, -1, -1, -1},    // E
                                               {8, 0, 1, -1, 2, 3, -1, -1},     // F
                                               {8, 0, 1, -1, 2, 3, -1, -1},     // G
                                               {8, 4, 6, -1, -1, -1, -1, -1},   // H
                                               {8, 4, 7, -1, -1, -1, -1, -1}};  // I

// Banks A, B, H and I have a two-bit mode field, C to G a three-bit one.
const BYTE kBankModeMask[kBankCount] = {3, 3, 7, 7, 7, 7, 7, 3, 3};

BYTE GetBankControlByte(const DWORD controlWords[3], int bank)
{
    if (bank < 4)
        return (BYTE)(controlWords[0] >> (8 * bank));
    if (bank < 7)
        return (BYTE)(controlWords[1] >> (8 * (bank - 4)));
    return (BYTE)(controlWords[2] >> (8 * (bank - 7)));
}

bool IsBankControlRegister(DWORD address)
{
    return address == CViewerWire::kBankControlAD || address == CViewerWire::kBankControlEG ||
           address == CViewerWire::kBankControlHI;
}

void PutRuntimeName(CByteWriter& out, const char* name)
{
    // A null name is written like an empty one, as zeros. The field has its full length in either
    // case, which keeps the fields after it in place.
    size_t length = 0;
    if (name != nullptr)
        while (length < (size_t)CViewerWire::kRuntimeNameLength && name[length] != '\0')
            ++length;
    // A name of 260 characters or more fills the field without a terminator.
    if (length > 0)
        out.PutBytes(name, length);
    out.PutZeros((size_t)CViewerWire::kRuntimeNameLength - length);
}

void PutRegisterWrite(CByteWriter& out, DWORD address, DWORD n, const void* data)
{
    PutWriteHead(out, WireRegisterWrite, address, n);
    out.PutBytes(data, n);
}

}  // namespace

// ---- messages ----

void CViewerWire::BuildStartMessage(CByteWriter& out) { PutHead(out, WireStart, kHeadSize); }

BOOL CViewerWire::BuildRegisterWrite(CByteWriter& out, DWORD address, DWORD n, const void* data,
                                     WORD usableBanks)
{
    if (data == nullptr)
        return FALSE;
    // Any of the three bank addresses leads here, and data must then hold all three control words
    // starting with that of A to D, whichever address was given. usableBanks has no effect on
    // other registers.
    if (IsBankControlRegister(address)) {
        // The bank registers are set through the viewer's bank-usage messages, from all three words.
        if (n < 12)
            return FALSE;
        const BYTE* bytes = static_cast<const BYTE*>(data);
        DWORD words[3] = {GetU32(bytes), GetU32(bytes + 4), GetU32(bytes + 8)};
        BuildBankUsage(out, words, usableBanks);
        return TRUE;
    }
    // The largest data size is 0xFFFF - 12 = 65523 bytes, so that head and data still fit the
    // 16-bit length.
    if (n == 0 || n > kMaxMessageLength - kRegisterWriteHead)
        return FALSE;
    PutRegisterWrite(out, address, n, data);
    return TRUE;
}

BOOL CViewerWire::BuildMemoryWrite(CByteWriter& out, DWORD address, DWORD n, const void* data)
{
    if (data == nullptr || n == 0 || n > kMaxMemoryPiece)
        return FALSE;
    PutWriteHead(out, WireMemoryWrite, address, n);
    out.PutBytes(data, n);
    return TRUE;
}

BOOL CViewerWire::BuildMemoryWrites(CByteWriter& out, DWORD address, DWORD n, const void* data)
{
    // Tested before the null check, so an empty write succeeds without data and appends nothing.
    if (n == 0)
        return TRUE;
    if (data == nullptr)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (DWORD offset = 0; offset < n; offset += kMaxMemoryPiece) {
        // The last piece is whatever remains. Each piece is a complete message with its own
        // address, so the pieces join up in the target's memory.
        const DWORD piece = n - offset < kMaxMemoryPiece ? n - offset : kMaxMemoryPiece;
        PutWriteHead(out, WireMemoryWrite, address + offset, piece);
        out.PutBytes(bytes + offset, piece);
    }
    return TRUE;
}

BOOL CViewerWire::BuildMemoryWrites(
    CByteWriter& out, DWORD address, DWORD n,
    const std::function<void(DWORD offset, DWORD count, BYTE* destination)>& fill)
{
    if (n == 0)
        return TRUE;
    if (!fill)
        return FALSE;
    // Each piece is filled in a buffer that stays in the processor's nearest cache and then
    // appended in one copy.
    BYTE buffer[kMaxMemoryPiece];
    for (DWORD offset = 0; offset < n; offset += kMaxMemoryPiece) {
        const DWORD piece = n - offset < kMaxMemoryPiece ? n - offset : kMaxMemoryPiece;
        // fill must write all piece bytes. The buffer is not cleared and is used again for the
        // next piece, so bytes left out would go to the target with stale contents.
        fill(offset, piece, buffer);
        PutWriteHead(out, WireMemoryWrite, address + offset, piece);
        out.PutBytes(buffer, piece);
    }
    return TRUE;
}

void CViewerWire::GetBankUsageMasks(const DWORD controlWords[3], WORD usableBanks, WORD masks[9])
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        masks[slot] = 0;
    for (int bank = 0; bank < kBankCount; ++bank) {
        BYTE control = GetBankControlByte(controlWords, bank);
        // Bit 7 of a control byte switches the bank on, and bit 0 of usableBanks stands for A. A
        // bank that is off or not usable appears in no mask.
        if ((control & 0x80) == 0 || (usableBanks & (1 << bank)) == 0)
            continue;
        // With 0x81 in the bytes of both A and B, mode 1 leads to slot 0 twice and masks[0]
        // becomes 1 | 2 = 3. The mode mask keeps the index within the table's eight columns.
        int slot = kBankSlots[bank][control & kBankModeMask[bank]];
        if (slot >= 0)
            masks[slot] = (WORD)(masks[slot] | (1 << bank));
    }
}

void CViewerWire::BuildBankUsage(CByteWriter& out, const DWORD controlWords[3], WORD usableBanks)
{
    WORD masks[kSlotCount];
    GetBankUsageMasks(controlWords, usableBanks, masks);
    // All nine go out, an empty mask included, so that the viewer releases unused banks.
    BYTE block[kSlotCount * kBankUsageLength];
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The nine messages of eight bytes are laid out back to back and appended as one block of
        // 72 bytes.
        BYTE* message = block + slot * kBankUsageLength;
        message[0] = (BYTE)WireBankUsage;
        message[1] = (BYTE)(WireBankUsage >> 8);
        message[2] = (BYTE)kBankUsageLength;
        message[3] = 0;
        message[4] = (BYTE)slot;
        message[5] = 0;
        message[6] = (BYTE)masks[slot];
        message[7] = (BYTE)(masks[slot] >> 8);
    }
    out.PutBytes(block, sizeof block);
}

void CViewerWire::BuildRegisterRead(CByteWriter& out, DWORD address, DWORD size)
{
    // 12 is the whole message: the head, the address and the size.
    PutHead(out, WireRegisterRead, 12);
    out.PutU32(address);
    out.PutU32(size);
}

void CViewerWire::BuildAnimationPositionRead(CByteWriter& out, WORD index)
{
    PutHead(out, WireAnimationPositionRead, 6);
    out.PutU16(index);
}

BOOL CViewerWire::BuildAnimationList(CByteWriter& out, const char* cellRuntime, const char* animationRuntime,
                                     const char* multiCellRuntime, const char* multiCellAnimationRuntime,
                                     int k, const WireAnimationRecord* records)
{
    // Checked before anything is appended, so a refused list leaves the writer as it was.
    if (k < 0 || k > kMaxAnimationRecords || (k > 0 && records == nullptr))
        return FALSE;
    // Two records give a length of 1046 + 12 = 1058.
    PutHead(out, WireAnimationList, kAnimationListHead + kAnimationRecordSize * (DWORD)k);
    PutRuntimeName(out, cellRuntime);
    PutRuntimeName(out, animationRuntime);
    PutRuntimeName(out, multiCellRuntime);
    PutRuntimeName(out, multiCellAnimationRuntime);
    out.PutU16((WORD)k);
    // The records in pieces through a small buffer, each appended at once.
    BYTE buffer[kAnimationRecordSize * 64];
    for (int i = 0; i < k;) {
        size_t used = 0;
        // The buffer holds exactly 64 records, so a record is never split between two pieces. A
        // list of 100 goes out as 64 and then 36.
        for (; i < k && used < sizeof buffer; ++i, used += kAnimationRecordSize) {
            const WORD fields[3] = {records[i].index, records[i].number, records[i].multiCell};
            for (int f = 0; f < 3; ++f) {
                buffer[used + 2 * f] = (BYTE)fields[f];
                buffer[used + 2 * f + 1] = (BYTE)(fields[f] >> 8);
            }
        }
        out.PutBytes(buffer, used);
    }
    return TRUE;
}

void CViewerWire::BuildAnimationPlacement(CByteWriter& out, short x, short y, WORD index)
{
    // The casts keep the two's complement bits of a negative coordinate: -1 is sent as 0xFFFF. 10
    // is the message length, head included.
    const WORD fields[5] = {WireAnimationPlacement, 10, (WORD)x, (WORD)y, index};
    BYTE message[10];
    for (int f = 0; f < 5; ++f) {
        message[2 * f] = (BYTE)fields[f];
        message[2 * f + 1] = (BYTE)(fields[f] >> 8);
    }
    out.PutBytes(message, sizeof message);
}

BOOL CViewerWire::BuildScrollOffsetWrite(CByteWriter& out, int bg, int x, int y)
{
    if (bg < 0 || bg > 3)
        return FALSE;
    // x and y are sent as register offsets without a change of sign;
    // CViewerValueReader::PositionFromScrollOffset negates when it reads them back.
    DWORD value = EncodeScrollOffset(x, y);
    BYTE bytes[4] = {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
    PutRegisterWrite(out, kBgScrollOffset + 4 * (DWORD)bg, 4, bytes);
    return TRUE;
}

BOOL CViewerWire::BuildReferencePointWrites(CByteWriter& out, int bg, double x, double y)
{
    if (bg != 2 && bg != 3)
        return FALSE;
    // X is at the BG's base and Y four bytes after it, with BG3 0x10 above BG2. The result is two
    // separate register writes, X first.
    DWORD address = kBg2ReferenceX + (bg == 3 ? 0x10 : 0);
    const double values[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        DWORD value = EncodeReferencePoint(values[i]);
        BYTE bytes[4] = {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
        PutRegisterWrite(out, address + 4 * (DWORD)i, 4, bytes);
    }
    return TRUE;
}

BOOL CViewerWire::ExpectsReply(const BYTE* message, size_t size)
{
    if (message == nullptr || size < kHeadSize)
        return FALSE;
    WORD type = GetU16(message);
    return type == WireRegisterRead || type == WireAnimationList || type == WireAnimationPositionRead;
}

BOOL CViewerWire::ReadMessage(CByteReader& reader, WireMessageView& out)
{
    size_t start = reader.Position();
    WORD type = 0, length = 0;
    // The order of the tests matters: a length below 4 is refused before the subtraction, which
    // would otherwise give a wrong body size.
    if (!reader.ReadU16(type) || !reader.ReadU16(length) || length < kHeadSize ||
        !reader.Has(length - kHeadSize)) {
        // Goes back to the start of the head, so an incomplete message can be read again once more
        // bytes are there.
        reader.Seek(start);
        return FALSE;
    }
    // The body is taken before the skip, because afterwards the reader stands at the next message.
    out.type = type;
    out.length = length;
    out.body = reader.Current();
    reader.Skip(length - kHeadSize);
    return TRUE;
}

// ---- replies ----

BOOL CViewerWire::IsKeptReply(WORD type)
{
    return type == WireRegisterReadReply || type == WireAnimationPositionReply;
}

BOOL CViewerWire::ReadReplyHead(const BYTE* reply, size_t bytesRead, WORD& type, WORD& length)
{
    if (reply == nullptr || bytesRead < kHeadSize)
        return FALSE;
    WORD declared = GetU16(reply + 2);
    // The declared length must match the bytes read exactly, so a cut reply and one with extra
    // bytes are both refused. type and length are set only on success.
    if (declared != bytesRead)
        return FALSE;
    type = GetU16(reply);
    length = declared;
    return TRUE;
}

BOOL CViewerWire::TakeRegisterValue(const BYTE* reply, size_t bytesRead, DWORD size, void* value,
                                    size_t capacity)
{
    WORD type = 0, length = 0;
    if (!ReadReplyHead(reply, bytesRead, type, length) || type != WireRegisterReadReply || length < 10)
        return FALSE;
    // The reply repeats the requested size at offset 4 and must hold zero at offset 8; the value
    // starts at offset 10.
    if (GetU32(reply + 4) != size || GetU16(reply + 8) != 0)
        return FALSE;
    // length is at least 10 here, so the subtraction cannot go negative. A 2-byte value needs a
    // reply of at least 12 bytes.
    if (size > (DWORD)(length - 10) || size > capacity || (size > 0 && value == nullptr))
        return FALSE;
    if (size > 0)
        std::memcpy(value, reply + 10, size);
    return TRUE;
}

BOOL CViewerWire::TakeAnimationPosition(const BYTE* reply, size_t bytesRead, WORD index, short& x, short& y)
{
    WORD type = 0, length = 0;
    if (!ReadReplyHead(reply, bytesRead, type, length) || type != WireAnimationPositionReply || length != 20)
        return FALSE;
    // The word at offset 4 must be zero and the one at 6 must repeat the index asked for, so the
    // answer for another animation is not taken.
    if (GetU16(reply + 4) != 0 || GetU16(reply + 6) != index)
        return FALSE;
    x = (short)GetU16(reply + 8);
    y = (short)GetU16(reply + 10);
    return TRUE;
}

// ---- addresses and register encodings ----

DWORD CViewerWire::GetCharacterBaseAddress(int offset, int block)
{
    if (offset < 0 || offset > 8 || block < 0 || block > 16)
        return 0;
    // Offsets count in 64 KB steps and blocks in 16 KB steps: offset 1 and block 2 give the base
    // plus 0x18000. An argument out of range returns 0, which callers must not use as an address.
    return kBgVramBase + (DWORD)offset * 0x10000 + (DWORD)block * 0x4000;
}

DWORD CViewerWire::GetScreenBaseAddress(int offset, int block)
{
    if (offset < 0 || offset > 8 || block < 0 || block > 32)
        return 0;
    // Screen blocks are 2 KB: offset 1 and block 3 give the base plus 0x11800.
    return kBgVramBase + (DWORD)offset * 0x10000 + (DWORD)block * 0x800;
}

int CViewerWire::GetCharacterBlock(DWORD address, int offset)
{
    if (offset < 0 || offset > 8)
        return -1;
    DWORD base = kBgVramBase + (DWORD)offset * 0x10000;
    // Below the base the unsigned difference would wrap to a huge block number.
    if (address < base)
        return -1;
    // Undoes GetCharacterBaseAddress for the same offset: the base plus 0x18000 with offset 1
    // gives 0x8000 / 0x4000 = 2. An address inside a block gives that block's number.
    return (int)((address - base) / 0x4000);
}

DWORD CViewerWire::GetBgExtendedPaletteAddress(int slot)
{
    if (slot < 0 || slot > 3)
        return 0;
    return kBgExtendedPalette + (DWORD)slot * 0x2000;
}

DWORD CViewerWire::GetObjCharacterSize(int mapping)
{
    if (mapping < 1 || mapping > 4)
        return 0x8000;
    // Doubles with each step: mapping 1 gives 0x8000, 2 gives 0x10000 and 4 gives 0x40000. Any
    // other mapping gets 0x8000.
    return (DWORD)0x8000 << (mapping - 1);
}

DWORD CViewerWire::EncodeScrollOffset(int x, int y)
{
    // Each offset wraps at 512 and negative ones become 9-bit two's complement: (-8, 16) gives
    // 0x001001F8.
    return ((DWORD)x & 0x1FF) | (((DWORD)y & 0x1FF) << 16);
}

DWORD CViewerWire::EncodeReferencePoint(double v)
{
    // NaN and the infinities have no fixed-point form, and converting them to an integer is
    // undefined, so they become 0.
    if (!std::isfinite(v))
        return 0;
    double magnitude = std::fabs(v);
    // Only the low 19 integer bits and 8 fraction bits reach the register.
    DWORD whole = (DWORD)std::fmod(std::trunc(magnitude), 524288.0);
    // The fraction is cut off, not rounded. For 1.5 the product 384 leaves 128 after the
    // remainder, and the value becomes 0x100 | 0x80 = 0x180.
    DWORD fraction = (DWORD)std::fmod(std::trunc(magnitude * 256.0), 256.0);
    DWORD value = (whole << 8) | fraction;
    // Two's complement in 28 bits: -1.5 gives 0x10000000 - 0x180 = 0x0FFFFE80. A negative number
    // too small for the fraction bits gives 0x10000000, which the mask below turns into 0.
    if (v < 0)
        value = 0x10000000 - value;
    return value & 0x0FFFFFFF;
}
