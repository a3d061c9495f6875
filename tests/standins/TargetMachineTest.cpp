// The simulated target taken directly, without a pipe: the protocol and order checks it logs
// as violations, and the BG layers it decodes from what it received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ByteReader.h"
#include "preview/ViewerWire.h"
#include "standins/TargetMachine.h"
#include "standins/TargetPicture.h"
#include "WireRuns.h"

namespace {
// A message of any type with the body given, its length field right.
void PutRaw(CByteWriter& out, WORD type, const std::vector<BYTE>& body)
{
    out.PutU16(type);
    // The length field counts the four header bytes too, so a body of 1043 bytes gives 1047.
    out.PutU16((WORD)(4 + body.size()));
    if (!body.empty())
        out.PutBytes(body.data(), body.size());
}

// A register or memory write whose n field may disagree with the data that follows.
void PutWrite(CByteWriter& out, WORD type, DWORD address, DWORD n, DWORD dataSize)
{
    out.PutU16(type);
    // Type, length, address and n take 12 bytes. The length follows dataSize and not n, so the
    // reader still steps over the whole message when the two disagree: n 4 with 2 data bytes gives
    // 14.
    out.PutU16((WORD)(12 + dataSize));
    out.PutU32(address);
    out.PutU32(n);
    out.PutZeros(dataSize);
}

// Feeds every message of the bytes to the machine; the violations of each, in order.
std::vector<std::string> Feed(CTargetMachine& machine, const CByteWriter& messages)
{
    // One entry for each message read, an empty string where the machine found nothing wrong, so a
    // caller can tell which message a violation belongs to.
    std::vector<std::string> violations;
    CByteReader reader(messages.Data(), messages.Size());
    WireMessageView view;
    while (reader.Position() < reader.Size()) {
        // Taken before ReadMessage moves the reader on, because the machine receives the message
        // from its header and not just the body.
        const BYTE* start = reader.Current();
        if (!CViewerWire::ReadMessage(reader, view))
            break;
        // A new outcome for each message, so that no violation is carried over from the one
        // before.
        TargetOutcome outcome;
        machine.Receive(start, view.length, outcome);
        violations.push_back(outcome.violation);
    }
    return violations;
}

}  // namespace

// Each case builds a short stream whose last message breaks one rule. Messages before it only
// bring the machine to the state in which that rule applies.
TEST(TargetMachineTest, MessagesAgainstTheProtocolAreLoggedAsViolations)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas of the table can't capture; all they need is
        // built from constants.
        void (*build)(CByteWriter&);
        const char* violation;  // part of the last message's violation
    };
    const Case cases[] = {
        {"bank register written", [](CByteWriter& o) { PutWrite(o, 259, 0x04000244, 4, 4); },
         "bank control register"},
        {"memory piece too large", [](CByteWriter& o) { PutWrite(o, 261, 0x06000000, 8161, 8161); },
         "more than 8160"},
        {"unknown register", [](CByteWriter& o) { PutWrite(o, 259, 0x04000060, 2, 2); }, "unknown register"},
        {"register of another size", [](CByteWriter& o) { PutWrite(o, 259, 0x04000000, 2, 2); },
         "unknown register"},
        {"n and length disagree", [](CByteWriter& o) { PutWrite(o, 261, 0x06000000, 4, 2); },
         "does not match n"},
        {"memory outside", [](CByteWriter& o) { PutWrite(o, 261, 0x07000000, 4, 4); },
         "outside the target's memory"},
        {"memory past an area's end", [](CByteWriter& o) { PutWrite(o, 261, 0x05001FFE, 4, 4); }, "outside"},
        {"bank slot out of order",
         [](CByteWriter& o) {
             // The slot comes first in the body. A new machine waits for slot 0, so slot 1 is
             // already out of order as the first message.
             PutRaw(o, 768, {1, 0, 1, 0});
         },
         "slot 1 where slot 0"},
        {"bank messages cut short",
         [](CByteWriter& o) {
             // Slots 0 to 3 arrive in order and are not the point here; the start message after
             // them is what breaks off the sequence and has to be reported.
             for (BYTE slot = 0; slot < 4; ++slot)
                 PutRaw(o, 768, {slot, 0, 0, 0});
             CViewerWire::BuildStartMessage(o);
         },
         "stopped before slot 8"},
        {"unknown type", [](CByteWriter& o) { PutRaw(o, 300, {}); }, "unknown message type"},
        {"short position read",
         [](CByteWriter& o) {
             PutRaw(o, 583, {0, 0, 0});
         },
         "not 6 bytes"},
        {"short animation list", [](CByteWriter& o) { PutRaw(o, 512, std::vector<BYTE>(1043)); },
         "does not match k"},
        {"register write between runs", [](CByteWriter& o) { PutWrite(o, 259, 0x04000000, 4, 4); }, "order"},
        {"run without its hidden display",
         [](CByteWriter& o) {
             // The start message opens a run, so the memory write after it is judged by the order
             // within a run; its address and size are in order.
             CViewerWire::BuildStartMessage(o);
             PutWrite(o, 261, 0x05000000, 4, 4);
         },
         "expected the display control"},
        {"first display shows layers",
         [](CByteWriter& o) {
             CViewerWire::BuildStartMessage(o);
             // Bit 8 shows BG0. A run has to begin with its layers hidden, so this value is
             // refused although the register and the size are right.
             const DWORD shown = 0x10100;
             CViewerWire::BuildRegisterWrite(o, CViewerWire::kDisplayControl, 4, &shown);
         },
         "shows layers"},
        {"effects out of order",
         [](CByteWriter& o) {
             PutRunHead(o, 0);
             // The head's registers again, now where layer data or the affine parameters are due.
             const DWORD zero = 0;
             CViewerWire::BuildRegisterWrite(o, 0x04000048, 2, &zero);
         },
         "expected layer data"},
        {"placement before its list",
         [](CByteWriter& o) {
             // The head alone sends no animation list, so the placement has no entry it could
             // refer to.
             PutRunHead(o, 0);
             CViewerWire::BuildAnimationPlacement(o, 0, 0, 0);
         },
         "placement before the animation list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The machine keeps its place in the protocol between messages, so each case needs a new
        // one; a shared one would judge a case by what the previous case left behind.
        CTargetMachine machine;
        CByteWriter messages;
        c.build(messages);
        const std::vector<std::string> violations = Feed(machine, messages);
        // back() on an empty vector is undefined, so the test stops here if no message could be
        // read.
        ASSERT_FALSE(violations.empty());
        EXPECT_NE(violations.back().find(c.violation), std::string::npos) << violations.back();
    }
}

// The counterpart of the table above: a full run, then the messages allowed after it, twice over
// on one machine, so that the second run starts from the state a finished run and its live traffic
// leave.
TEST(TargetMachineTest, ASoundRunWithLiveResendsAndReadsHasNoViolation)
{
    CTargetMachine machine;
    CByteWriter messages;
    const DWORD display = 0x00010100;
    const WORD controls[4] = {0x0004, 0, 0, 0};
    for (int run = 0; run < 2; ++run) {
        PutRunHead(messages, display);
        // More than two pieces of the 8160 bytes a memory write may carry, so the data has to be
        // split into several messages.
        std::vector<BYTE> data(20000, 0x5A);
        CViewerWire::BuildMemoryWrites(messages, 0x06004000, (DWORD)data.size(), data.data());
        CViewerWire::BuildScrollOffsetWrite(messages, 0, 4, 4);
        // The reference point comes after the layer data and scroll offset and before the tail;
        // the order check would report it elsewhere.
        CViewerWire::BuildReferencePointWrites(messages, 2, 1.5, -1.5);
        PutRunTail(messages, display, controls);
        CViewerWire::BuildMemoryWrites(messages, 0x06004000, 32, data.data());  // an edit resent
        CViewerWire::BuildRegisterRead(messages, CViewerWire::kBgScrollOffset, 4);
    }
    for (const std::string& violation : Feed(machine, messages))
        EXPECT_EQ(violation, "");
    EXPECT_EQ(machine.GetCompletedRuns(), 2);
    EXPECT_EQ(machine.GetBankMasks()[0], 0x001);
    DWORD value = 0;
    // The register keeps the reference point with 8 fraction bits: 1.5 x 256 = 384 = 0x180.
    ASSERT_TRUE(machine.ReadRegister(0x04000028, 4, value));
    EXPECT_EQ(value, 0x00000180u);
    std::vector<BYTE> memory;
    // The last of the 20000 bytes, which shows that the final piece landed at the right address.
    // The resent edit covers only the first 32 bytes and can't have put it there.
    ASSERT_TRUE(machine.ReadMemory(0x06004000 + 19999, 1, memory));
    EXPECT_EQ(memory, std::vector<BYTE>{0x5A});
}

TEST(TargetMachineTest, TheBgLayersAreDecodedFromPalettesCharactersAndScreens)
{
    // Colour i of the palette: red i x 16, blue 255 - i x 16 (as BGR555 keeps them).
    std::vector<COLORREF> colours(256 * 16);
    // Green tells the rows of 16 apart in steps of 8, the smallest step 5 bits can keep: colour 33
    // (row 2, index 1) is red 16, green 16, blue 239.
    for (int i = 0; i < (int)colours.size(); ++i)
        colours[i] = RGB((i % 16) * 16, (i / 16) % 32 * 8, 255 - (i % 16) * 16);
    // Tile 1: colour index x + 1 in every row; tile 0 is empty (the backdrop).
    std::vector<BYTE> tiles(2 * 64, 0);
    // The indices stay at 8 or below, so the same dots fit both the 4 bits of BG0's characters and
    // the 8 bits of BG1's.
    for (int p = 0; p < 64; ++p)
        tiles[64 + p] = (BYTE)(p % 8 + 1);

    CTargetMachine machine;
    CByteWriter messages;
    const DWORD display = 0x40010300;  // BG0 and BG1 shown, BG extended palettes
    PutRunHead(messages, display);
    const std::vector<BYTE> palette = CViewerWire::EncodePalette(colours.data(), 16, 16);
    CViewerWire::BuildMemoryWrites(messages, CViewerWire::kBgPalette, 512, palette.data());
    // BG0: 16 colours, characters in block 1, screen in block 24; BG1: 256 colours, block 2,
    // screen 28, extended palette slot 1; each layer's data in the order a run sends it.
    WireScreenSource screen;
    screen.widthCells = 32;
    screen.heightCells = 32;
    // Cell (0, 0): tile 1 with palette 2; cell (1, 0): tile 1 flipped horizontally; others tile 0.
    screen.packedCell = [](int x, int y) -> WORD { return y != 0 || x > 1 ? 0 : x == 0 ? 0x2001 : 0x2401; };
    // In 0x2001 the top four bits hold palette 2 and the low bits tile 1; 0x2401 adds the flip bit
    // 0x400. Both layers use this map, 32 x 32 entries of two bytes.
    const std::vector<BYTE> map = CViewerWire::EncodeScreen(screen);
    // Two tiles take 64 bytes at 4 bits a dot; BG1 below sends the same two at 8 bits, hence 128.
    CViewerWire::BuildCharacterWrites(messages, CViewerWire::GetCharacterBaseAddress(0, 1), tiles.data(), 2,
                                      false, 64);
    CViewerWire::BuildMemoryWrites(messages, CViewerWire::GetScreenBaseAddress(0, 24), (DWORD)map.size(),
                                   map.data());
    CViewerWire::BuildScrollOffsetWrite(messages, 0, 0, 0);
    CViewerWire::BuildCharacterWrites(messages, CViewerWire::GetCharacterBaseAddress(0, 2), tiles.data(), 2,
                                      true, 128);
    CViewerWire::BuildMemoryWrites(messages, CViewerWire::GetScreenBaseAddress(0, 28), (DWORD)map.size(),
                                   map.data());
    CViewerWire::BuildScrollOffsetWrite(messages, 1, 0, 0);
    // 16 palettes of 256 colours at two bytes each fill the 8192 bytes written to the slot.
    const std::vector<BYTE> extended = CViewerWire::EncodePalette(colours.data(), 256, 16);
    CViewerWire::BuildMemoryWrites(messages, CViewerWire::GetBgExtendedPaletteAddress(1), 8192,
                                   extended.data());
    // The character block sits from bit 2, the screen block from bit 8, and bit 7 selects 256
    // colours. They must name the blocks written above, or the decoder reads other memory.
    const WORD controls[4] = {(1 << 2) | (24 << 8), (2 << 2) | (1 << 7) | (28 << 8), 0, 0};
    PutRunTail(messages, display, controls);
    for (const std::string& violation : Feed(machine, messages))
        ASSERT_EQ(violation, "");

    // Five bits a channel survive the palette, so the expected colours lose their low three bits:
    // 255 becomes 248.
    const auto quantized = [](COLORREF c) {
        return RGB(GetRValue(c) & 0xF8, GetGValue(c) & 0xF8, GetBValue(c) & 0xF8);
    };
    struct Case {
        int bg;
        int x, y;
        COLORREF colour;
    };
    // In the flipped cell the dots run backwards: BG0 x 8 shows tile column 7, index 8, and BG1 x
    // 9 shows column 6, index 7. The cells of tile 0 show colour 0.
    const Case cases[] = {
        {0, 0, 0, quantized(colours[2 * 16 + 1])},  {0, 7, 3, quantized(colours[2 * 16 + 8])},
        {0, 8, 0, quantized(colours[2 * 16 + 8])},  {0, 15, 5, quantized(colours[2 * 16 + 1])},
        {0, 16, 0, quantized(colours[0])},          {1, 0, 0, quantized(colours[2 * 256 + 1])},
        {1, 9, 2, quantized(colours[2 * 256 + 7])}, {1, 255, 255, quantized(colours[0])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "BG" << c.bg << " " << c.x << "," << c.y);
        int width = 0, height = 0;
        std::vector<COLORREF> pixels;
        ASSERT_TRUE(CTargetPicture::Render(machine, c.bg, width, height, pixels));
        ASSERT_EQ(width, 256);
        ASSERT_EQ(height, 256);
        EXPECT_EQ(pixels[c.y * width + c.x], c.colour);
    }
}

// An affine map has one byte a cell, just the tile number, with no palette or flip bits, and its
// characters are always 256 colours.
TEST(TargetMachineTest, AnAffineLayerIsDecodedFromItsByteMap)
{
    std::vector<COLORREF> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = RGB(i, 255 - i, 64);
    std::vector<BYTE> tiles(2 * 64, 0);
    for (int p = 0; p < 64; ++p)
        tiles[64 + p] = (BYTE)(10 + p);  // tile 1: index 10 + y x 8 + x

    CTargetMachine machine;
    CByteWriter messages;
    const DWORD display = 0x00010402;  // BG mode 2 (BG2 affine), BG2 shown
    PutRunHead(messages, display);
    const std::vector<BYTE> palette = CViewerWire::EncodePalette(colours.data(), 16, 16);
    CViewerWire::BuildMemoryWrites(messages, CViewerWire::kBgPalette, 512, palette.data());
    CViewerWire::BuildCharacterWrites(messages, CViewerWire::GetCharacterBaseAddress(0, 3), tiles.data(), 2,
                                      true, 128);
    WireScreenSource screen;
    // 16 cells of 8 dots make the 128 x 128 picture expected below, and 16 x 16 one-byte entries
    // the 256 bytes of the map.
    screen.widthCells = 16;
    screen.heightCells = 16;
    screen.affine = true;
    screen.byteEntries = true;
    screen.packedCell = [](int x, int y) -> WORD { return x == 15 && y == 15 ? 1 : 0; };
    const std::vector<BYTE> map = CViewerWire::EncodeScreen(screen);
    ASSERT_EQ(map.size(), 256u);
    CViewerWire::BuildMemoryWrites(messages, CViewerWire::GetScreenBaseAddress(0, 30), (DWORD)map.size(),
                                   map.data());
    // BG2 is affine in this mode, so its position is sent as a reference point where a text layer
    // has its scroll offset.
    CViewerWire::BuildReferencePointWrites(messages, 2, 0.0, 0.0);
    const WORD controls[4] = {0, 0, (3 << 2) | (30 << 8), 0};
    PutRunTail(messages, display, controls);
    for (const std::string& violation : Feed(machine, messages))
        ASSERT_EQ(violation, "");

    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(CTargetPicture::Render(machine, 2, width, height, pixels));
    ASSERT_EQ(width, 128);
    ASSERT_EQ(height, 128);
    const auto quantized = [](COLORREF c) {
        return RGB(GetRValue(c) & 0xF8, GetGValue(c) & 0xF8, GetBValue(c) & 0xF8);
    };
    // Only the last cell, which starts at (120, 120), holds tile 1. Its first dot is index 10;
    // (125, 127) is column 5 of row 7, index 10 + 56 + 5 = 71. A wrong row length would move both.
    EXPECT_EQ(pixels[120 * width + 120], quantized(colours[10]));
    EXPECT_EQ(pixels[127 * width + 125], quantized(colours[10 + 7 * 8 + 5]));
    EXPECT_EQ(pixels[0], quantized(colours[0]));
}
