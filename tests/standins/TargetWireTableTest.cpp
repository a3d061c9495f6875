// The target stand-in's own table of the wire and the display registers held against the
// editor's, only where both name the same thing: a value that differs is a fault of one of the
// two, which the stand-in, written from the descriptions alone, would otherwise judge by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ByteReader.h"
#include "preview/ViewerWire.h"
#include "standins/TargetWire.h"

namespace {
// Checks that two independently written descriptions of one wire protocol agree. The first test
// compares named constants pairwise, the second compares computed video memory addresses, and the
// third builds a stream with the editor's code and has both decoders read it message by message.
// The tests share no state, and most checks are EXPECTs, so one run reports each disagreement it
// reaches rather than just the first.
struct Pair {
    const char* name;
    unsigned long target;
    unsigned long editor;
};
}  // namespace

TEST(TargetWireTable, TheValuesBothTablesNameAreTheSame)
{
    // A row needs a counterpart in both tables; a value that only one side names has no place
    // here. Both sides are held as unsigned long, so message types, sizes and addresses go through
    // the same comparison.
    const Pair pairs[] = {
        {"start", TargetWire::kStart, WireStart},
        {"register read", TargetWire::kRegisterRead, WireRegisterRead},
        {"register write", TargetWire::kRegisterWrite, WireRegisterWrite},
        {"memory write", TargetWire::kMemoryWrite, WireMemoryWrite},
        {"animation list", TargetWire::kAnimationList, WireAnimationList},
        {"animation placement", TargetWire::kAnimationPlacement, WireAnimationPlacement},
        {"animation position read", TargetWire::kAnimationPositionRead, WireAnimationPositionRead},
        {"bank usage", TargetWire::kBankUsage, WireBankUsage},
        {"register read reply", TargetWire::kRegisterReadReply, WireRegisterReadReply},
        {"animation list reply", TargetWire::kAnimationListReply, WireAnimationListReply},
        {"animation position reply", TargetWire::kAnimationPositionReply, WireAnimationPositionReply},
        {"largest memory piece", TargetWire::kMaxMemoryPiece, CViewerWire::kMaxMemoryPiece},
        {"runtime name field", (unsigned long)TargetWire::kRuntimeNameLength,
         (unsigned long)CViewerWire::kRuntimeNameLength},
        {"display control", TargetWire::kDisplayControl, CViewerWire::kDisplayControl},
        {"BG control", TargetWire::kBgControl, CViewerWire::kBgControl},
        {"BG scroll offset", TargetWire::kBgScrollOffset, CViewerWire::kBgScrollOffset},
        {"BG2 affine A", TargetWire::kBg2AffineA, CViewerWire::kBg2AffineA},
        {"BG2 reference X", TargetWire::kBg2ReferenceX, CViewerWire::kBg2ReferenceX},
        {"window horizontal", TargetWire::kWindowHorizontal, CViewerWire::kWindowHorizontal},
        {"window vertical", TargetWire::kWindowVertical, CViewerWire::kWindowVertical},
        {"inside window", TargetWire::kInsideWindow, CViewerWire::kInsideWindow},
        {"outside window", TargetWire::kOutsideWindow, CViewerWire::kOutsideWindow},
        {"mosaic", TargetWire::kMosaic, CViewerWire::kMosaicSize},
        {"colour effect", TargetWire::kColourEffect, CViewerWire::kColorEffect},
        {"alpha blending", TargetWire::kAlphaBlending, CViewerWire::kAlphaBlending},
        {"brightness", TargetWire::kBrightness, CViewerWire::kBrightness},
        {"master brightness", TargetWire::kMasterBrightness, CViewerWire::kMasterBrightness},
        {"bank control A-D", TargetWire::kBankControlAD, CViewerWire::kBankControlAD},
        {"bank control E-G", TargetWire::kBankControlEG, CViewerWire::kBankControlEG},
        {"bank control H-I", TargetWire::kBankControlHI, CViewerWire::kBankControlHI},
        {"BG palette", TargetWire::kBgPalette, CViewerWire::kBgPalette},
        {"OBJ palette", TargetWire::kObjPalette, CViewerWire::kObjPalette},
        {"BG video memory", TargetWire::kBgVram, CViewerWire::kBgVramBase},
        {"OBJ characters", TargetWire::kObjCharacters, CViewerWire::kObjCharacters},
        {"BG extended palettes", TargetWire::kBgExtendedPalette, CViewerWire::kBgExtendedPalette},
        {"OBJ extended palette", TargetWire::kObjExtendedPalette, CViewerWire::kObjExtendedPalette},
    };
    // The row's name is streamed into the failure because the loop shares one EXPECT line, and two
    // bare numbers would not tell which row differs.
    for (const Pair& pair : pairs)
        EXPECT_EQ(pair.target, pair.editor) << pair.name;
    // These addresses come from functions of the slot, not from constants, so they are compared by
    // call for slots 0 to 3.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(TargetWire::ExtendedPaletteAddress(slot), CViewerWire::GetBgExtendedPaletteAddress(slot))
            << "extended palette slot " << slot;
}

TEST(TargetWireTable, TheBaseAddressesAgreeOverTheRegisterFieldsBothName)
{
    // The display control's offsets take three bits, the BG control's character block four and
    // its screen block five; the editor's functions answer beyond those, the target's do not.
    for (int offset = 0; offset < 8; ++offset) {
        // Each block is tried with each offset, 8 * 16 = 128 pairs, so a disagreement that shows
        // only when both are nonzero is found too.
        for (int block = 0; block < 16; ++block)
            EXPECT_EQ(TargetWire::CharacterBase(offset, block),
                      CViewerWire::GetCharacterBaseAddress(offset, block))
                << "characters at offset " << offset << ", block " << block;
        // The screen block has one bit more than the character block, hence 32 values and 8 * 32 =
        // 256 pairs.
        for (int block = 0; block < 32; ++block)
            EXPECT_EQ(TargetWire::ScreenBase(offset, block), CViewerWire::GetScreenBaseAddress(offset, block))
                << "screen at offset " << offset << ", block " << block;
    }
}

TEST(TargetWireTable, BothTakeTheEditorsMessagesApartAlike)
{
    // All messages go into one buffer back to back, so a wrong length in one of them would also
    // put the reader out of step for those after it.
    CByteWriter out;
    CViewerWire::BuildStartMessage(out);
    const DWORD display = 0x00010100;
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kDisplayControl, 4, &display);
    // 9000 bytes exceed one memory piece, so this single call gives two messages, which the count
    // at the end relies on.
    const std::vector<BYTE> data(9000, 7);
    CViewerWire::BuildMemoryWrites(out, CViewerWire::kBgPalette, (DWORD)data.size(), data.data());
    // Three DWORDs make the 12 bytes of the bank control range. The builder turns this one write
    // into nine bank usage messages, one for each bank, instead of a register write.
    const DWORD banks[3] = {0x81, 0, 0};
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kBankControlAD, 12, banks);
    CViewerWire::BuildRegisterRead(out, CViewerWire::kBgScrollOffset, 4);
    CViewerWire::BuildAnimationPositionRead(out, 3);
    // The record count passed to the list builder has to match this array's size.
    const WireAnimationRecord records[2] = {{0, 5, 0}, {1, 2, 1}};
    CViewerWire::BuildAnimationList(out, "a.zcer", "a.zanr", nullptr, nullptr, 2, records);
    CViewerWire::BuildAnimationPlacement(out, -4, 9, 1);

    CByteReader reader(out.Data(), out.Size());
    int count = 0;
    while (reader.Remaining() > 0) {
        // The start is kept before ReadMessage moves the reader on, because Decode is given the
        // whole message from its first byte.
        const BYTE* start = reader.Current();
        WireMessageView editor;
        // An ASSERT, since without a message read there is no length to hand to Decode and no
        // assurance that the loop would advance.
        ASSERT_TRUE(CViewerWire::ReadMessage(reader, editor));
        TargetWire::Message target;
        // Decode reports a problem as text and success as an empty string, so a failure here
        // prints its reason.
        EXPECT_EQ(TargetWire::Decode(start, editor.length, target), "") << "message " << count;
        EXPECT_EQ(target.type, editor.type) << "message " << count;
        EXPECT_EQ(target.length, editor.length) << "message " << count;
        EXPECT_EQ(target.body, editor.body) << "message " << count;
        ++count;
    }
    // In build order: start, display control, two memory pieces, nine banks, register read,
    // position read, list and placement, 17 in all. Without this total, a builder that wrote
    // nothing would pass unnoticed, as the loop checks only what is in the buffer.
    EXPECT_EQ(count, 1 + 1 + 2 + 9 + 1 + 1 + 1 + 1);
}
