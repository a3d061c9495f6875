// ViewerWire.h - CViewerWire, the byte layout of the messages the editor sends to the
// viewer on the target, the replies it keeps, the target addresses of registers and video
// memory, and the encodings of the data written into that memory.
//
// Every message is a 4-byte head (u16 type, u16 total length with the head) and its body,
// little-endian, without padding. The builders append whole messages to a CByteWriter, so a
// list of messages is one run of bytes that can be queued at once. A message whose length
// would not fit its 16-bit length field is refused (nothing is appended), never cut short;
// memory data is cut into pieces of at most 8160 bytes by BuildMemoryWrites only.
#pragma once

#include <windows.h>
#include <functional>
#include <vector>
#include "platform/ByteReader.h"

// Message and reply types on the wire.
enum WireMessageType : WORD {
    WireStart = 0,
    WireRegisterRead = 258,
    WireRegisterWrite = 259,
    WireMemoryWrite = 261,
    WireAnimationList = 512,
    WireAnimationPlacement = 519,
    WireAnimationPositionRead = 583,
    WireBankUsage = 768,
    WireRegisterReadReply = 386,
    WireAnimationListReply = 388,
    WireAnimationPositionReply = 647,
};

// One record of the animation list: the place among the shown animations, the animation's
// number in its file (low 16 bits) and 1 for a multi-cell animation.
struct WireAnimationRecord {
    WORD index = 0;
    WORD number = 0;
    WORD multiCell = 0;
};

// One message taken apart by ReadMessage: its type, total length and body (inside the bytes read).
struct WireMessageView {
    WORD type = 0;
    WORD length = 0;
    const BYTE* body = nullptr;  // length - 4 bytes
};

// The screen map to send: the screen's size in cells, the start of the shown part in dots,
// the cell source and the clear code that fills cells beyond the screen.
struct WireScreenSource {
    int widthCells = 0;
    int heightCells = 0;
    int startX = 0;
    int startY = 0;
    bool affine = false;
    bool byteEntries = false;                  // one byte per cell (see GetScreenEntryWidth)
    std::function<WORD(int, int)> packedCell;  // the packed value of the screen's cell (x, y)
    // Optional, used instead of packedCell when set: packs count cells of row y from column x
    // on into out (all of them inside the screen).
    std::function<void(int y, int x, int count, WORD* out)> packedRow;
    WORD clearCharacter = 0;
    bool clearFlipH = false;
    bool clearFlipV = false;
    int clearPalette = 0;
};

class CViewerWire
{
public:
    // Largest data piece of one memory write.
    static const DWORD kMaxMemoryPiece = 8160;
    // Largest animation list: 1046 + 6 x 5287 bytes is the 32 KiB block the sender reads into.
    static const int kMaxAnimationRecords = 5287;
    // Length of each runtime file name field of the animation list.
    static const int kRuntimeNameLength = 260;

    // Register addresses.
    static const DWORD kDisplayControl = 0x04000000;
    static const DWORD kBgControl = 0x04000008;
    static const DWORD kBgScrollOffset = 0x04000010;  // + 4n
    static const DWORD kBg2AffineA = 0x04000020;      // B +2, C +4, D +6; BG3 at +0x10
    static const DWORD kBg2ReferenceX = 0x04000028;   // Y +4; BG3 at +0x10
    static const DWORD kWindowHorizontal = 0x04000040;
    static const DWORD kWindowVertical = 0x04000044;
    static const DWORD kInsideWindow = 0x04000048;
    static const DWORD kOutsideWindow = 0x0400004A;
    static const DWORD kMosaicSize = 0x0400004C;
    static const DWORD kColorEffect = 0x04000050;
    static const DWORD kAlphaBlending = 0x04000052;
    static const DWORD kBrightness = 0x04000054;
    static const DWORD kMasterBrightness = 0x0400006C;
    static const DWORD kBankControlAD = 0x04000240;
    static const DWORD kBankControlEG = 0x04000244;
    static const DWORD kBankControlHI = 0x04000248;
    // Memory targets.
    static const DWORD kBgVramBase = 0x06000000;
    static const DWORD kBgPalette = 0x05000000;
    static const DWORD kObjPalette = 0x05000200;
    static const DWORD kBgExtendedPalette = 0x06FF0000;  // + slot x 0x2000
    static const DWORD kObjExtendedPalette = 0x06FF8000;
    static const DWORD kObjCharacters = 0x06400000;

    // ---- messages (each appends one message, or the block of nine bank-usage messages) ----

    // Start of a preview run (type 0, 4 bytes).
    static void BuildStartMessage(CByteWriter& out);
    // Register write (type 259) of n bytes; for a bank control register the nine bank-usage
    // messages built from the three bank control words in the first 12 bytes of data instead
    // (usableBanks: bit i set when bank A + i may be used). FALSE (nothing appended) when data
    // is missing, n is 0 or does not fit the length field, or a bank register gets fewer than
    // 12 bytes.
    static BOOL BuildRegisterWrite(CByteWriter& out, DWORD address, DWORD n, const void* data,
                                   WORD usableBanks = 0x1FF);
    // Memory write (type 261) of one piece; FALSE (nothing appended) when n is 0 or above 8160
    // or data is missing.
    static BOOL BuildMemoryWrite(CByteWriter& out, DWORD address, DWORD n, const void* data);
    // Memory writes of n bytes cut into pieces of 8160, each at address + its offset; TRUE for
    // n = 0 (nothing appended), FALSE (nothing appended) when data is missing.
    static BOOL BuildMemoryWrites(CByteWriter& out, DWORD address, DWORD n, const void* data);
    // Memory writes of n bytes cut into pieces of 8160 as above, each piece's data written in
    // place by fill (offset within the n bytes, count, destination of count bytes); TRUE for
    // n = 0 (nothing appended), FALSE (nothing appended) when fill is missing.
    static BOOL
    BuildMemoryWrites(CByteWriter& out, DWORD address, DWORD n,
                      const std::function<void(DWORD offset, DWORD count, BYTE* destination)>& fill);
    // Memory writes of the character data EncodeCharacters gives, packed straight into the
    // messages; TRUE for requestedSize 0 (nothing appended).
    static BOOL BuildCharacterWrites(CByteWriter& out, DWORD address, const BYTE* tiles, size_t tileCount,
                                     bool colors256, DWORD requestedSize);
    // The nine bank-usage messages (type 768, 72 bytes) of the three bank control words.
    static void BuildBankUsage(CByteWriter& out, const DWORD controlWords[3], WORD usableBanks);
    // Register read (type 258, 12 bytes).
    static void BuildRegisterRead(CByteWriter& out, DWORD address, DWORD size);
    // Animation position read (type 583, 6 bytes).
    static void BuildAnimationPositionRead(CByteWriter& out, WORD index);
    // Animation list (type 512) with four runtime file names (nullptr: empty) and k records;
    // FALSE (nothing appended) when k is negative, above kMaxAnimationRecords, or records is
    // missing for k > 0.
    static BOOL BuildAnimationList(CByteWriter& out, const char* cellRuntime, const char* animationRuntime,
                                   const char* multiCellRuntime, const char* multiCellAnimationRuntime, int k,
                                   const WireAnimationRecord* records);
    // Animation placement (type 519, 10 bytes).
    static void BuildAnimationPlacement(CByteWriter& out, short x, short y, WORD index);
    // Scroll offset of text BG n (a 4-byte register write); FALSE for n outside 0-3.
    static BOOL BuildScrollOffsetWrite(CByteWriter& out, int bg, int x, int y);
    // Reference point of affine BG 2 or 3 (two 4-byte register writes); FALSE (nothing
    // appended) for another BG.
    static BOOL BuildReferencePointWrites(CByteWriter& out, int bg, double x, double y);

    // The nine slot masks of the bank-usage messages.
    static void GetBankUsageMasks(const DWORD controlWords[3], WORD usableBanks, WORD masks[9]);
    // TRUE when the message (size bytes) is of a type the viewer answers (258, 512, 583);
    // FALSE for a missing or short message.
    static BOOL ExpectsReply(const BYTE* message, size_t size);
    // Takes the next whole message from reader; FALSE (position unchanged) when the head is
    // short, its length is below 4 or the body is not all there.
    static BOOL ReadMessage(CByteReader& reader, WireMessageView& out);

    // ---- replies ----

    // TRUE for a reply type the editor keeps until a request takes it (386, 647); every
    // other reply, the list reply 388 among them, is dropped on arrival.
    static BOOL IsKeptReply(WORD type);
    // Head of a reply of bytesRead bytes; FALSE when fewer than 4 bytes came or the length
    // field disagrees with the count read (such a reply is dropped).
    static BOOL ReadReplyHead(const BYTE* reply, size_t bytesRead, WORD& type, WORD& length);
    // The value of a register-read reply that answers a read of size bytes with result 0,
    // copied into value (capacity bytes); FALSE when the reply does not match, is short of its
    // value or the value does not fit.
    static BOOL TakeRegisterValue(const BYTE* reply, size_t bytesRead, DWORD size, void* value,
                                  size_t capacity);
    // x and y of a position reply (length 20, result 0) for animation index; FALSE otherwise.
    static BOOL TakeAnimationPosition(const BYTE* reply, size_t bytesRead, WORD index, short& x, short& y);

    // ---- addresses and register encodings ----

    // 0x06000000 + offset x 0x10000 + block x 0x4000 for offset 0-8 and block 0-16, else 0.
    static DWORD GetCharacterBaseAddress(int offset, int block);
    // 0x06000000 + offset x 0x10000 + block x 0x800 for offset 0-8 and block 0-32, else 0.
    static DWORD GetScreenBaseAddress(int offset, int block);
    // The character block of address under offset; -1 when offset is outside 0-8 or the
    // address lies below the offset's base.
    static int GetCharacterBlock(DWORD address, int offset);
    // Address of BG extended palette slot 0-3; 0 for another slot.
    static DWORD GetBgExtendedPaletteAddress(int slot);
    // Bytes of OBJ characters sent for the OBJ mapping code (0 two-dimensional, 1-4
    // one-dimensional): 0x8000, or 0x8000 << (code - 1).
    static DWORD GetObjCharacterSize(int mapping);
    // The scroll offset register value: x and y as 9-bit two's-complement halves.
    static DWORD EncodeScrollOffset(int x, int y);
    // The 28-bit two's-complement reference register value with 8 fraction bits (0 for a
    // value that is not a number).
    static DWORD EncodeReferencePoint(double v);

    // ---- data written into video memory ----

    // Palette words (BGR555) of columns x rows colours (0x00BBGGRR, row by row): 8192 bytes
    // for a 256 x 16 palette, else 512; colours beyond the block are not sent, a short
    // palette leaves zeros.
    static std::vector<BYTE> EncodePalette(const COLORREF* colours, int columns, int rows);
    // The same into out (its room is reused).
    static void EncodePalette(const COLORREF* colours, int columns, int rows, std::vector<BYTE>& out);
    // requestedSize bytes of character data from tileCount tiles of 64 colour indices each
    // (rows top to bottom): 64 bytes a tile for 256 colours, else 32 with the left pixel in
    // the low nibble; zero-filled after the last tile.
    static std::vector<BYTE> EncodeCharacters(const BYTE* tiles, size_t tileCount, bool colors256,
                                              DWORD requestedSize);
    // The same into out (its room is reused).
    static void EncodeCharacters(const BYTE* tiles, size_t tileCount, bool colors256, DWORD requestedSize,
                                 std::vector<BYTE>& out);
    // Width and height in cells of the map sent for a screen shown from (startX, startY) dots.
    static SIZE GetScreenMapSize(int widthCells, int heightCells, int startX, int startY, bool affine);
    // 1 for an affine screen whose character image is missing or of colour mode 6, else 2.
    static int GetScreenEntryWidth(bool affine, bool hasCharacterImage, int colorMode);
    // The screen map (entry width x map width x map height bytes): text maps in blocks of
    // 32 x 32 cells, block row by block row, affine maps as one block; cells beyond the
    // screen hold the clear code.
    static std::vector<BYTE> EncodeScreen(const WireScreenSource& screen);
    // The same into out (its room is reused).
    static void EncodeScreen(const WireScreenSource& screen, std::vector<BYTE>& out);
};
