// The viewer wire: message bytes against hand-computed examples, the 8160-byte cutting,
// bank usage, refused lengths, replies, addresses and register encodings.
#include <gtest/gtest.h>

#include "preview/ViewerWire.h"

#include <string>
#include <vector>

namespace {

// An empty writer is handled apart, so no pointer arithmetic is done on Data() when nothing was
// written.
std::vector<BYTE> Bytes(const CByteWriter& out)
{
    return out.Size() == 0 ? std::vector<BYTE>() : std::vector<BYTE>(out.Data(), out.Data() + out.Size());
}

// Reads the low byte first, the byte order of the messages. There is no bounds check, so the tests
// assert the size before they read at fixed places.
WORD U16(const std::vector<BYTE>& b, size_t at) { return (WORD)(b[at] | (b[at + 1] << 8)); }

// The upper half is widened to DWORD before the shift; as a WORD it would become an int, and a set
// top bit would be shifted into the sign.
DWORD U32(const std::vector<BYTE>& b, size_t at) { return U16(b, at) | ((DWORD)U16(b, at + 2) << 16); }

// The builders append to the same writer, so one expected array checks both the bytes and the
// order. Each message starts with a 16-bit type and a 16-bit length that counts its own four-byte
// head: the register write has 4 for the head, 4 for the address, 4 for n and 4 of data, which
// makes 16.
TEST(ViewerWireTest, SmallMessagesMatchTheirBytes)
{
    CByteWriter out;
    CViewerWire::BuildStartMessage(out);
    const BYTE display[4] = {0x00, 0x00, 0x01, 0x00};
    ASSERT_TRUE(CViewerWire::BuildRegisterWrite(out, 0x04000000, 4, display));
    CViewerWire::BuildRegisterRead(out, 0x04000010, 4);
    CViewerWire::BuildAnimationPositionRead(out, 0x0102);
    CViewerWire::BuildAnimationPlacement(out, -3, 200, 7);
    const std::vector<BYTE> expected = {
        0x00, 0x00, 0x04, 0x00,                                                  // start
        0x03, 0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x04, 0x04, 0x00,              // 259, 16 bytes, address
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00,                                      // n = 4, the value 0x10000
        0x02, 0x01, 0x0C, 0x00, 0x10, 0x00, 0x00, 0x04, 0x04, 0x00, 0x00, 0x00,  // 258
        0x47, 0x02, 0x06, 0x00, 0x02, 0x01,                                      // 583
        0x07, 0x02, 0x0A, 0x00, 0xFD, 0xFF, 0xC8, 0x00, 0x07, 0x00,              // 519
    };
    EXPECT_EQ(Bytes(out), expected);
}

TEST(ViewerWireTest, LargeMemoryDataIsCutInto8160BytePiecesAtRisingAddresses)
{
    std::vector<BYTE> data(20000);
    // The pattern repeats every 256 bytes, and 8160 is not a multiple of 256, so a piece copied
    // from the wrong offset would not match.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (BYTE)(i * 13);
    CByteWriter out;
    ASSERT_TRUE(CViewerWire::BuildMemoryWrites(out, 0x06010000, (DWORD)data.size(), data.data()));
    std::vector<BYTE> bytes = Bytes(out);
    // 20000 bytes split into 8160 + 8160 + 3680. Each message is 12 bytes longer than its data,
    // for head, address and count, and each address rises by the data already sent: 0x06010000 +
    // 16320 = 0x06013FC0.
    const struct {
        DWORD length, address, n, dataOffset;
    } pieces[] = {
        {8172, 0x06010000, 8160, 0}, {8172, 0x06010000 + 8160, 8160, 8160}, {3692, 0x06013FC0, 3680, 16320}};
    size_t at = 0;
    for (const auto& piece : pieces) {
        // Checked before the fields are read, because a length that is too large would send the
        // reads below past the end of the vector.
        ASSERT_LE(at + piece.length, bytes.size());
        EXPECT_EQ(U16(bytes, at), 261);
        EXPECT_EQ(U16(bytes, at + 2), piece.length);
        EXPECT_EQ(U32(bytes, at + 4), piece.address);
        EXPECT_EQ(U32(bytes, at + 8), piece.n);
        EXPECT_TRUE(std::equal(data.begin() + piece.dataOffset, data.begin() + piece.dataOffset + piece.n,
                               bytes.begin() + (long)at + 12));
        at += piece.length;
    }
    // The pieces must use up the whole output; a trailing empty message would show here.
    EXPECT_EQ(at, bytes.size());
}

TEST(ViewerWireTest, MessagesThatDoNotFitTheirLengthFieldAreRefusedWhole)
{
    std::vector<BYTE> data(70000, 1);
    CByteWriter out;
    EXPECT_FALSE(CViewerWire::BuildMemoryWrite(out, 0x06000000, 8161, data.data()));
    EXPECT_FALSE(CViewerWire::BuildMemoryWrite(out, 0x06000000, 0, data.data()));
    EXPECT_FALSE(CViewerWire::BuildMemoryWrite(out, 0x06000000, 10, nullptr));
    // The length field has 16 bits and counts 12 bytes besides the data, so 65524 would need 65536
    // and wrap to 0. The 65523 accepted further down gives exactly 0xFFFF.
    EXPECT_FALSE(CViewerWire::BuildRegisterWrite(out, 0x04000000, 65524, data.data()));
    // This address lies in the bank registers, whose writes become usage messages; 11 bytes are
    // refused here although the length would fit the field, while 12 are accepted in the bank
    // tests.
    EXPECT_FALSE(CViewerWire::BuildRegisterWrite(out, 0x04000244, 11, data.data()));
    EXPECT_FALSE(CViewerWire::BuildMemoryWrites(out, 0x06000000, 10, nullptr));
    std::vector<WireAnimationRecord> records(CViewerWire::kMaxAnimationRecords + 1);
    EXPECT_FALSE(
        CViewerWire::BuildAnimationList(out, "a", "b", "c", "d", (int)records.size(), records.data()));
    EXPECT_FALSE(CViewerWire::BuildAnimationList(out, "a", "b", "c", "d", 1, nullptr));
    // All the refused calls share one writer, so a size of 0 proves that none of them left a
    // partial head or address behind.
    EXPECT_EQ(out.Size(), 0u);
    // The largest of each still fits.
    ASSERT_TRUE(CViewerWire::BuildRegisterWrite(out, 0x04000000, 65523, data.data()));
    EXPECT_EQ(U16(Bytes(out), 2), 0xFFFF);
    CByteWriter list;
    ASSERT_TRUE(CViewerWire::BuildAnimationList(list, "a", "b", "c", "d", CViewerWire::kMaxAnimationRecords,
                                                records.data()));
    // The list has 1046 bytes before its records and 6 for each record, so 32768 means 5287
    // records. The value has the top bit of the length field set and must be read as unsigned.
    EXPECT_EQ(list.Size(), 32768u);
    EXPECT_EQ(U16(Bytes(list), 2), 32768);
}

TEST(ViewerWireTest, BankRegistersBecomeNineBankUsageMessages)
{
    // A BG, B OBJ, C mode 4, D mode 0; E mode 4, F mode 5, G mode 0, work memory 3; H mode 1, I mode 2.
    const BYTE words[12] = {0x81, 0x82, 0x84, 0x80, 0x84, 0x85, 0x80, 0x03, 0x81, 0x82, 0x00, 0x00};
    // The index is the usage slot, and bit n stands for bank n counted from A. Slot 4 gets 0x084
    // from C (0x004) and H (0x080); slot 8 collects the enabled banks in mode 0, D and G, as
    // 0x048. The work memory byte 0x03 adds nothing.
    const WORD expectedMasks[9] = {0x001, 0x002, 0x010, 0x020, 0x084, 0, 0, 0x100, 0x048};
    // A 12-byte write starting at any of these three addresses must be turned into the same
    // messages, not sent as a plain register write.
    for (DWORD address : {0x04000240u, 0x04000244u, 0x04000248u}) {
        CByteWriter out;
        ASSERT_TRUE(CViewerWire::BuildRegisterWrite(out, address, 12, words));
        std::vector<BYTE> bytes = Bytes(out);
        // Nine messages of 8 bytes: type, length, slot and mask, two bytes each. A slot without
        // banks is sent too, with a mask of 0.
        ASSERT_EQ(bytes.size(), 72u);
        for (int slot = 0; slot < 9; ++slot) {
            EXPECT_EQ(U16(bytes, 8 * slot), 768);
            EXPECT_EQ(U16(bytes, 8 * slot + 2), 8);
            EXPECT_EQ(U16(bytes, 8 * slot + 4), slot);
            EXPECT_EQ(U16(bytes, 8 * slot + 6), expectedMasks[slot]) << slot;
        }
    }
    // A bank the viewer reserves for another tool contributes nothing.
    const DWORD controlWords[3] = {0x80848281, 0x03808584, 0x00008281};
    WORD masks[9];
    // Clearing bit 2 takes away bank C, which shared slot 4 with H, so only H's 0x080 is left
    // there.
    CViewerWire::GetBankUsageMasks(controlWords, (WORD)(0x1FF & ~0x004), masks);
    EXPECT_EQ(masks[4], 0x080);
}

TEST(ViewerWireTest, BankUsageSlotTableByBankAndMode)
{
    // Every row enables a single bank, so at most one slot may be set. The rows with -1 are modes
    // that the bank has no slot for; they must leave all nine masks at 0 even though the bank is
    // enabled.
    const struct {
        int bank;
        BYTE mode;
        int slot;  // -1: no slot
    } cases[] = {
        {0, 0, 8},  {0, 1, 0},  {0, 2, 1},  {0, 3, -1}, {1, 1, 0},  {1, 2, 1},  {2, 0, 8},
        {2, 1, 0},  {2, 2, -1}, {2, 3, -1}, {2, 4, 4},  {2, 5, -1}, {3, 2, -1}, {3, 4, 5},
        {4, 2, 1},  {4, 3, -1}, {4, 4, 2},  {4, 5, -1}, {5, 4, 2},  {5, 5, 3},  {6, 5, 3},
        {6, 6, -1}, {7, 0, 8},  {7, 1, 4},  {7, 2, 6},  {8, 1, 4},  {8, 2, 7},  {8, 3, -1},
    };
    for (const auto& c : cases) {
        DWORD words[3] = {0x00000000, 0x00000000, 0};
        DWORD control = 0x80u | c.mode;
        if (c.bank < 4)
            words[0] = control << (8 * c.bank);
        else if (c.bank < 7)
            words[1] = control << (8 * (c.bank - 4));
        else
            words[2] = control << (8 * (c.bank - 7));
        // Left without initial values on purpose of the check: the call has to fill all nine
        // entries, including those that stay 0.
        WORD masks[9];
        CViewerWire::GetBankUsageMasks(words, 0x1FF, masks);
        for (int slot = 0; slot < 9; ++slot)
            EXPECT_EQ(masks[slot], slot == c.slot ? (WORD)(1 << c.bank) : 0)
                << "bank " << c.bank << " mode " << (int)c.mode << " slot " << slot;
        // Without the enable bit the bank contributes nowhere.
        DWORD disabled[3] = {words[0] & 0x7F7F7F7F, words[1] & 0x7F7F7F7F, words[2] & 0x7F7F7F7F};
        // The masks still hold the previous result, so this also proves that the call overwrites
        // them instead of adding bits to what is there.
        CViewerWire::GetBankUsageMasks(disabled, 0x1FF, masks);
        for (int slot = 0; slot < 9; ++slot)
            EXPECT_EQ(masks[slot], 0);
    }
}

TEST(ViewerWireTest, AnimationListCarriesNamesInFixedFieldsAndItsRecords)
{
    const std::string longName(300, 'x');
    // Three WORDs for each record, written in the order of the members.
    const WireAnimationRecord records[2] = {{0, 5, 0}, {1, 0x1234, 1}};
    CByteWriter out;
    ASSERT_TRUE(CViewerWire::BuildAnimationList(out, "cell.bin", longName.c_str(), nullptr, "", 2, records));
    std::vector<BYTE> bytes = Bytes(out);
    // 4 for the head, four name fields of 260 bytes, 2 for the record count and 2 * 6 for the
    // records. The names therefore start at 4, 264, 524 and 784, the count is at 1044 and the
    // records begin at 1046.
    ASSERT_EQ(bytes.size(), 1058u);
    EXPECT_EQ(U16(bytes, 0), 512);
    EXPECT_EQ(U16(bytes, 2), 1058);
    EXPECT_EQ(std::string((const char*)&bytes[4]), "cell.bin");
    EXPECT_EQ(bytes[4 + 8], 0);
    EXPECT_EQ(bytes[4 + 259], 0);
    EXPECT_EQ(std::string((const char*)&bytes[264], 260), std::string(260, 'x'));  // cut, no terminator
    // Covers the third and fourth names together: a null pointer and an empty string must both
    // give a field full of zeros.
    for (size_t i = 524; i < 1044; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(U16(bytes, 1044), 2);
    const WORD expectedRecords[6] = {0, 5, 0, 1, 0x1234, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(U16(bytes, 1046 + 2 * i), expectedRecords[i]);
    CByteWriter empty;
    // A null record pointer is fine as long as the count is 0; with a count of 1 the same pointer
    // is refused.
    ASSERT_TRUE(CViewerWire::BuildAnimationList(empty, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(empty.Size(), 1046u);
    EXPECT_EQ(U16(Bytes(empty), 2), 1046);
}

TEST(ViewerWireTest, OnlyReadsAndTheAnimationListExpectReplies)
{
    const struct {
        WORD type;
        BOOL expects;
    } cases[] = {{0, FALSE},  {258, TRUE},  {259, FALSE}, {261, FALSE},
                 {512, TRUE}, {519, FALSE}, {583, TRUE},  {768, FALSE}};
    for (const auto& c : cases) {
        // The type is split into its low and high byte by hand, so the call is tested on raw
        // message bytes and not on a builder's output.
        const BYTE message[4] = {(BYTE)c.type, (BYTE)(c.type >> 8), 4, 0};
        EXPECT_EQ(CViewerWire::ExpectsReply(message, 4), c.expects) << c.type;
    }
    EXPECT_FALSE(CViewerWire::ExpectsReply(nullptr, 4));
    // These two bytes spell type 258, which does expect a reply; the answer is still FALSE because
    // the four-byte head is incomplete.
    const BYTE shortMessage[2] = {0x02, 0x01};
    EXPECT_FALSE(CViewerWire::ExpectsReply(shortMessage, 2));
}

TEST(ViewerWireTest, ReaderTakesWholeMessagesAndStopsAtATornOne)
{
    CByteWriter out;
    CViewerWire::BuildStartMessage(out);
    CViewerWire::BuildAnimationPlacement(out, 1, 2, 3);
    CViewerWire::BuildRegisterRead(out, 0x04000000, 4);
    std::vector<BYTE> bytes = Bytes(out);
    // The three messages take 4 + 10 + 12 = 26 bytes. The reader gets 25, so only the last one is
    // torn.
    CByteReader reader(bytes.data(), bytes.size() - 1);
    WireMessageView view;
    ASSERT_TRUE(CViewerWire::ReadMessage(reader, view));
    EXPECT_EQ(view.type, 0);
    EXPECT_EQ(view.length, 4);
    ASSERT_TRUE(CViewerWire::ReadMessage(reader, view));
    EXPECT_EQ(view.type, 519);
    // The body is a pointer into the caller's buffer, right behind the second head (4 + 4), and
    // not a copy. It is valid only as long as that buffer lives unchanged.
    EXPECT_EQ(view.body, bytes.data() + 8);
    size_t before = reader.Position();
    EXPECT_FALSE(CViewerWire::ReadMessage(reader, view));
    // A failed read leaves the position at the start of the torn message, so the same message can
    // be read again once the rest has arrived.
    EXPECT_EQ(reader.Position(), before);
    // A length of 3 is smaller than the head it has to include. Accepting it would put the next
    // message inside this one.
    const BYTE badLength[4] = {0, 0, 3, 0};
    CByteReader bad(badLength, 4);
    EXPECT_FALSE(CViewerWire::ReadMessage(bad, view));
}

TEST(ViewerWireTest, RepliesAreTakenOnlyWhenTheyMatchAndFit)
{
    EXPECT_TRUE(CViewerWire::IsKeptReply(386));
    EXPECT_TRUE(CViewerWire::IsKeptReply(647));
    EXPECT_FALSE(CViewerWire::IsKeptReply(388));
    EXPECT_FALSE(CViewerWire::IsKeptReply(259));

    // 386, 14 bytes: size 4, result 0, value 0x000301FF.
    const BYTE registerReply[14] = {0x82, 0x01, 14, 0, 4, 0, 0, 0, 0, 0, 0xFF, 0x01, 0x03, 0x00};
    DWORD value = 0;
    ASSERT_TRUE(CViewerWire::TakeRegisterValue(registerReply, 14, 4, &value, sizeof(value)));
    EXPECT_EQ(value, 0x000301FFu);
    BYTE small[2];
    // Three different refusals follow: a destination too small for the value, a requested size
    // that differs from the size in the reply, and fewer bytes than the length field states.
    EXPECT_FALSE(CViewerWire::TakeRegisterValue(registerReply, 14, 4, small, sizeof(small)));
    EXPECT_FALSE(CViewerWire::TakeRegisterValue(registerReply, 14, 2, &value, sizeof(value)));
    EXPECT_FALSE(CViewerWire::TakeRegisterValue(registerReply, 12, 4, &value, sizeof(value)));  // torn
    BYTE failed[14];
    std::copy(registerReply, registerReply + 14, failed);
    // Byte 8 is the low byte of the result, behind the head and the four-byte size; a result other
    // than 0 means there is no value to take.
    failed[8] = 1;
    EXPECT_FALSE(CViewerWire::TakeRegisterValue(failed, 14, 4, &value, sizeof(value)));
    // The length field says 14 but promises a value beyond it.
    BYTE overlong[14];
    std::copy(registerReply, registerReply + 14, overlong);
    // The value starts at byte 10, so a size of 8 would end at 18, past the 14 bytes of the reply.
    // Request and destination are both 8 as well, which leaves the reply's own end as the only
    // reason to refuse.
    overlong[4] = 8;
    BYTE big[8];
    EXPECT_FALSE(CViewerWire::TakeRegisterValue(overlong, 14, 8, big, sizeof(big)));

    // 647, 20 bytes: result 0, index 3, x -2, y 40.
    BYTE positionReply[20] = {0x87, 0x02, 20, 0, 0, 0, 3, 0, 0xFE, 0xFF, 40, 0};
    short x = 0, y = 0;
    ASSERT_TRUE(CViewerWire::TakeAnimationPosition(positionReply, 20, 3, x, y));
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, 40);
    // The index in the reply has to be the one asked for, so a position that belongs to another
    // animation is not mistaken for this one.
    EXPECT_FALSE(CViewerWire::TakeAnimationPosition(positionReply, 20, 4, x, y));
    positionReply[4] = 1;  // a reply with result 1 is never taken
    EXPECT_FALSE(CViewerWire::TakeAnimationPosition(positionReply, 20, 3, x, y));
    WORD type = 0, length = 0;
    // Three bytes cannot hold a head, and a byte count of 24 does not agree with the 20 in the
    // length field.
    EXPECT_FALSE(CViewerWire::ReadReplyHead(positionReply, 3, type, length));
    EXPECT_FALSE(CViewerWire::ReadReplyHead(positionReply, 24, type, length));
}

TEST(ViewerWireTest, AddressesOfCharactersScreensAndPalettes)
{
    EXPECT_EQ(CViewerWire::GetCharacterBaseAddress(0, 0), 0x06000000u);
    // The base is 0x06000000 + offset * 0x10000 + block * 0x4000: 7 and 15 add 0x70000 + 0x3C000 =
    // 0xAC000. Offset 8 and block 16 are still accepted; one more of either gives 0, as a negative
    // offset does.
    EXPECT_EQ(CViewerWire::GetCharacterBaseAddress(7, 15), 0x060AC000u);
    EXPECT_EQ(CViewerWire::GetCharacterBaseAddress(8, 16), 0x060C0000u);
    EXPECT_EQ(CViewerWire::GetCharacterBaseAddress(9, 0), 0u);
    EXPECT_EQ(CViewerWire::GetCharacterBaseAddress(0, 17), 0u);
    EXPECT_EQ(CViewerWire::GetCharacterBaseAddress(-1, 0), 0u);
    // Screen blocks are 0x800 bytes apart: 31 * 0x800 = 0xF800, on top of the 0x10000 of offset 1.
    EXPECT_EQ(CViewerWire::GetScreenBaseAddress(1, 31), 0x0601F800u);
    EXPECT_EQ(CViewerWire::GetScreenBaseAddress(0, 33), 0u);
    // The way back from address to block. Failure is -1 here and not 0, because block 0 is a valid
    // answer.
    EXPECT_EQ(CViewerWire::GetCharacterBlock(0x06014000, 1), 1);
    EXPECT_EQ(CViewerWire::GetCharacterBlock(0x0603C000, 0), 15);
    EXPECT_EQ(CViewerWire::GetCharacterBlock(0x05FFFFFF, 0), -1);
    EXPECT_EQ(CViewerWire::GetCharacterBlock(0x06004000, 1), -1);  // below the offset's base
    EXPECT_EQ(CViewerWire::GetCharacterBlock(0x06000000, 9), -1);
    EXPECT_EQ(CViewerWire::GetBgExtendedPaletteAddress(0), 0x06FF0000u);
    EXPECT_EQ(CViewerWire::GetBgExtendedPaletteAddress(3), 0x06FF6000u);
    EXPECT_EQ(CViewerWire::GetBgExtendedPaletteAddress(4), 0u);
    // Mapping 5 falls back to 0x8000 here, whereas CVideoBanks::GetObjCharacterLimit gives 0 for
    // it, so the two are not interchangeable.
    const DWORD objSizes[6] = {0x8000, 0x8000, 0x10000, 0x20000, 0x40000, 0x8000};
    for (int mapping = 0; mapping < 6; ++mapping)
        EXPECT_EQ(CViewerWire::GetObjCharacterSize(mapping), objSizes[mapping]) << mapping;
}

TEST(ViewerWireTest, ScrollOffsetsAndReferencePointsAreEncodedForTheirRegisters)
{
    // Each offset keeps its low 9 bits, x in the lower half and y in the upper: -1 becomes 0x1FF,
    // while 512 and -512 both wrap to 0.
    EXPECT_EQ(CViewerWire::EncodeScrollOffset(-1, 3), 0x000301FFu);
    EXPECT_EQ(CViewerWire::EncodeScrollOffset(512, -512), 0u);
    EXPECT_EQ(CViewerWire::EncodeScrollOffset(8, 0), 8u);
    const struct {
        double v;
        DWORD encoded;
    } points[] = {{-1.5, 0x0FFFFE80},   {1.0, 0x00000100},     {0.0, 0}, {-0.001, 0}, {2.25, 0x00000240},
                  {-128.0, 0x0FFF8000}, {524288.5, 0x00000080}};
    for (const auto& p : points)
        EXPECT_EQ(CViewerWire::EncodeReferencePoint(p.v), p.encoded) << p.v;

    CByteWriter out;
    ASSERT_TRUE(CViewerWire::BuildScrollOffsetWrite(out, 2, -1, 3));
    EXPECT_FALSE(CViewerWire::BuildScrollOffsetWrite(out, 4, 0, 0));
    std::vector<BYTE> bytes = Bytes(out);
    // One message of 16 bytes: the refused write for BG 4 has added nothing. The register of BG 2
    // is 0x04000010 + 2 * 4.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(U32(bytes, 4), 0x04000018u);
    EXPECT_EQ(U32(bytes, 12), 0x000301FFu);

    CByteWriter refs;
    EXPECT_FALSE(CViewerWire::BuildReferencePointWrites(refs, 1, 0, 0));
    EXPECT_EQ(refs.Size(), 0u);
    // X and Y go out as two separate 16-byte messages to neighbouring registers, so the second one
    // is read from byte 16 on. The refused call for BG 1 must write neither of them.
    ASSERT_TRUE(CViewerWire::BuildReferencePointWrites(refs, 3, -1.5, 1.0));
    bytes = Bytes(refs);
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(U32(bytes, 4), 0x04000038u);
    EXPECT_EQ(U32(bytes, 12), 0x0FFFFE80u);
    EXPECT_EQ(U32(bytes, 16 + 4), 0x0400003Cu);
    EXPECT_EQ(U32(bytes, 16 + 12), 0x00000100u);
}

TEST(ViewerWireTest, PaletteWordsAreBgr555InBlocksOfTheirShape)
{
    const COLORREF colours[5] = {0x00F8F8F8, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00102030};
    // A COLORREF has red in its lowest byte, and each channel loses its low three bits. For
    // 0x00102030 red 0x30 gives 6, green 0x20 gives 4 and blue 0x10 gives 2: 6 + (4 << 5) + (2 <<
    // 10) = 0x0886.
    const WORD words[5] = {0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x0886};
    std::vector<BYTE> block = CViewerWire::EncodePalette(colours, 5, 1);
    // Five colours still fill a whole block of 256 words; the entries after them are 0.
    ASSERT_EQ(block.size(), 512u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(U16(block, 2 * i), words[i]) << i;
    EXPECT_EQ(U16(block, 10), 0);
    std::vector<COLORREF> extended(256 * 16, 0x000000FF);
    EXPECT_EQ(CViewerWire::EncodePalette(extended.data(), 256, 16).size(), 8192u);
    std::vector<BYTE> cut = CViewerWire::EncodePalette(extended.data(), 256, 2);  // beyond 512 bytes not sent
    EXPECT_EQ(cut.size(), 512u);
    EXPECT_EQ(U16(cut, 510), 0x001F);
}

TEST(ViewerWireTest, CharactersArePackedTileByTileIntoTheRequestedSize)
{
    std::vector<BYTE> tiles(2 * 64);
    // The second tile's values are raised by 0x10, which a 16-colour pixel cannot hold. Packing
    // has to drop it, so both tiles begin with the byte 0x10, while the 256-colour form keeps it.
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i] = (BYTE)(i % 16 + (i >= 64 ? 0x10 : 0));
    // A 16-colour tile takes 32 bytes, so 40 bytes hold the first tile and a quarter of the
    // second.
    std::vector<BYTE> packed16 = CViewerWire::EncodeCharacters(tiles.data(), 2, false, 40);
    ASSERT_EQ(packed16.size(), 40u);
    EXPECT_EQ(packed16[0], 0x10);   // pixels 0 and 1: the left one in the low nibble
    EXPECT_EQ(packed16[7], 0xFE);   // pixels 14 and 15
    EXPECT_EQ(packed16[32], 0x10);  // second tile, cut at the end of the buffer
    std::vector<BYTE> packed256 = CViewerWire::EncodeCharacters(tiles.data(), 2, true, 256);
    ASSERT_EQ(packed256.size(), 256u);
    EXPECT_TRUE(std::equal(tiles.begin(), tiles.end(), packed256.begin()));
    // Two 256-colour tiles end at byte 128; the rest of the requested size is zeros.
    EXPECT_EQ(packed256[128], 0);
}

TEST(ViewerWireTest, ScreenMapSizesAndEntryWidths)
{
    // Sizes are in cells, starts in dots. Text sides become 32 or 64 separately, and a start of 8
    // dots takes off one cell, so 33 columns fit in 32. Affine maps are square with a side of 16,
    // 32, 64 or 128, chosen by the longer side: 65 x 1 needs 128 x 128. A start of 7 dots is less
    // than a cell and changes nothing.
    const struct {
        int w, h, sx, sy;
        bool affine;
        LONG cx, cy;
    } cases[] = {
        {32, 32, 0, 0, false, 32, 32},    {40, 32, 0, 0, false, 64, 32}, {33, 40, 8, 0, false, 32, 64},
        {16, 16, 0, 0, true, 16, 16},     {20, 10, 0, 0, true, 32, 32},  {65, 1, 0, 0, true, 128, 128},
        {128, 128, 0, 0, true, 128, 128}, {64, 64, 7, 0, true, 64, 64},
    };
    for (const auto& c : cases) {
        SIZE size = CViewerWire::GetScreenMapSize(c.w, c.h, c.sx, c.sy, c.affine);
        EXPECT_EQ(size.cx, c.cx) << c.w << "x" << c.h;
        EXPECT_EQ(size.cy, c.cy) << c.w << "x" << c.h;
    }
    // One-byte entries occur only with the affine flag; the text case has two bytes with the same
    // last argument 6 that gives an affine screen one.
    EXPECT_EQ(CViewerWire::GetScreenEntryWidth(true, false, 0), 1);
    EXPECT_EQ(CViewerWire::GetScreenEntryWidth(true, true, 6), 1);
    EXPECT_EQ(CViewerWire::GetScreenEntryWidth(true, true, 8), 2);
    EXPECT_EQ(CViewerWire::GetScreenEntryWidth(false, true, 6), 2);
}

TEST(ViewerWireTest, TextScreenIsSentInBlocksWithTheClearCodeBeyondTheScreen)
{
    WireScreenSource screen;
    screen.widthCells = 40;
    screen.heightCells = 32;
    // Puts the column in the low 6 bits and the row above them, so each expected entry tells which
    // cell it came from.
    screen.packedCell = [](int x, int y) { return (WORD)(x | (y << 6)); };
    screen.clearCharacter = 0x123;
    screen.clearFlipH = true;
    screen.clearPalette = 5;
    std::vector<BYTE> map = CViewerWire::EncodeScreen(screen);
    // 40 columns round up to 64, stored as two blocks of 32 x 32 entries, 2048 bytes each, with
    // the whole left block first.
    ASSERT_EQ(map.size(), 2u * 64 * 32);
    EXPECT_EQ(U16(map, 0), 0);
    EXPECT_EQ(U16(map, 2 * 31), 31);
    EXPECT_EQ(U16(map, 2 * 32), 1 << 6);        // the first block's second row
    EXPECT_EQ(U16(map, 2048 + 2), 33);          // the right block starts with column 32
    // The clear code is packed like a normal entry: character 0x123, horizontal flip 0x400 and
    // palette 5 << 12 give 0x5523.
    EXPECT_EQ(U16(map, 2048 + 2 * 8), 0x5523);  // column 40 lies beyond the screen
    EXPECT_EQ(U16(map, 2048 + 2 * 32 + 2 * 7), 39 | (1 << 6));

    WireScreenSource shifted = screen;
    shifted.startX = 15;  // start cell 1
    std::vector<BYTE> from1 = CViewerWire::EncodeScreen(shifted);
    EXPECT_EQ(U16(from1, 0), 1);
}

TEST(ViewerWireTest, AffineScreenIsOneBlockOfByteEntries)
{
    WireScreenSource screen;
    screen.widthCells = 20;
    screen.heightCells = 10;
    screen.affine = true;
    screen.byteEntries = true;
    // The added 0x100 does not fit a byte entry and has to be cut off, so cell 0 reads back as 0
    // and cell 19 as 19.
    screen.packedCell = [](int x, int y) { return (WORD)(0x100 | (x + 20 * y)); };
    screen.clearCharacter = 0x1FE;
    std::vector<BYTE> map = CViewerWire::EncodeScreen(screen);
    ASSERT_EQ(map.size(), 32u * 32);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[19], 19);
    EXPECT_EQ(map[20], 0xFE);  // beyond the right edge: the clear code's low byte
    // A row of the map is 32 entries long although the screen has 20 columns, so the second screen
    // row starts at byte 32, with the value 20 * 1.
    EXPECT_EQ(map[32], 20);
    // Row 10 is the first one below the screen, and it holds the clear code from its first column
    // on.
    EXPECT_EQ(map[32 * 10], 0xFE);
    screen.byteEntries = false;
    EXPECT_EQ(CViewerWire::EncodeScreen(screen).size(), 2u * 32 * 32);
}

}  // namespace
