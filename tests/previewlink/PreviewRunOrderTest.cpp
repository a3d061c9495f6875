// The messages of a whole run as the transfer thread builds them from a run's copied data:
// their order, the reuse of characters across layers, the cutting of long data, the runs
// that must fail whole, and the animation list with the converter's names.
#include <gtest/gtest.h>

#include "preview/PreviewTransferRun.h"
#include "res/PreviewLinkIds.h"

#include <string>

namespace {

// Feeds hand-made run data to BuildPreviewRunMessages, without a link or a viewer, and reads the
// bytes it writes back as messages. TwoTextLayers and ObjLayer make data that builds, and the
// tests change the parts they are about. Build calls the builder, and Parse reduces its output to
// type, address and count. The sent lists and the failure record are checked beside the bytes,
// since the builder fills them in the same call. The converter is a lambda passed in, so a test
// decides its outcome without starting a program.
struct Message {
    WORD type;
    DWORD address;
    DWORD count;
};

// Reads until ReadMessage returns false. Only register and memory writes get an address and a
// count, because only their bodies are read as two little-endian DWORDs; every other type keeps 0
// in both, which is why the start message shows up as 0@00000000/0.
std::vector<Message> Parse(const CByteWriter& out)
{
    std::vector<Message> messages;
    CByteReader reader(out.Data(), out.Size());
    WireMessageView view;
    while (CViewerWire::ReadMessage(reader, view)) {
        Message m = {view.type, 0, 0};
        if (view.type == WireRegisterWrite || view.type == WireMemoryWrite) {
            // The top byte is widened to DWORD before the shift, so a value of 0x80 or more does
            // not land in the sign bit of an int.
            m.address =
                view.body[0] | (view.body[1] << 8) | (view.body[2] << 16) | ((DWORD)view.body[3] << 24);
            m.count = view.body[4] | (view.body[5] << 8) | (view.body[6] << 16) | ((DWORD)view.body[7] << 24);
        }
        messages.push_back(m);
    }
    return messages;
}

// Stands for a file already read: the path is what the sent lists record, and the size decides how
// many pieces are written. The files need not exist on disk.
PreviewRunBytes Bytes(const char* path, size_t size, BYTE fill = 0x11)
{
    PreviewRunBytes bytes;
    bytes.open = true;
    bytes.path = path;
    bytes.bytes.assign(size, fill);
    return bytes;
}

// A run with text layers on BG0 and BG1 (display control: offsets 0, BG0 and BG1 on).
CPreviewRunData TwoTextLayers()
{
    CPreviewRunData data;
    data.displayControl = 0x00000300;
    // Bits 2-5 hold the character block, in steps of 0x4000, and the bits from 8 up hold the
    // screen block, in steps of 0x800. BG1 with blocks 2 and 9 therefore has its characters at
    // 0x06008000 and its screen at 0x06004800.
    data.bgControl[0] = 0x0000 | (0 << 2) | (8 << 8);
    data.bgControl[1] = 0x0000 | (2 << 2) | (9 << 8);
    data.bgEnabled = true;
    data.bgPalette = Bytes("C:\\p\\bg.zcl", 512);
    for (int i = 0; i < 2; ++i) {
        data.bg[i].shown = true;
        data.bg[i].bgNumber = i;
        data.bg[i].characters = Bytes(i == 0 ? "C:\\p\\a.zcg" : "C:\\p\\b.zcg", 0x1000);
        data.bg[i].screen = Bytes("C:\\p\\s.zsc", 0x800);
        data.bg[i].scroll = {i, 3};
    }
    return data;
}

// The data is passed by reference and not const because the builder patches it: a reused character
// block is written back into bgControl. The converter may be left out where no OBJ layer needs
// one.
BOOL Build(CPreviewRunData& data, CByteWriter& out, PreviewSentLists& sent, PreviewRunFailure& failure,
           PreviewConverterFunction convert = nullptr)
{
    return BuildPreviewRunMessages(data, convert, out, sent, failure);
}

TEST(PreviewRunOrder, AWholeRunFollowsTheOrderTheTargetTakes)
{
    CPreviewRunData data = TwoTextLayers();
    CByteWriter out;
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(Build(data, out, sent, failure));
    const std::vector<Message> m = Parse(out);
    std::vector<std::string> seen;
    for (const Message& message : m) {
        // The longest text is 5 digits of type, 8 of address and 10 of count with two separators
        // and the end, 26 characters in all.
        char text[40];
        sprintf(text, "%u@%08lX/%lu", message.type, (unsigned long)message.address,
                (unsigned long)message.count);
        seen.push_back(text);
    }
    const std::vector<std::string> expected = {
        "0@00000000/0", "259@04000000/4", "768@00000000/0", "768@00000000/0", "768@00000000/0",
        "768@00000000/0", "768@00000000/0", "768@00000000/0", "768@00000000/0", "768@00000000/0",
        "768@00000000/0", "259@04000048/2", "259@0400004A/2", "259@04000040/4", "259@04000044/4",
        "259@04000050/2", "259@04000052/2", "259@04000054/2", "259@0400004C/2", "259@0400006C/2",
        "261@05000000/512",
        // BG0: characters at block 0, screen at block 8, scroll offset.
        "261@06000000/4096", "261@06004000/2048", "259@04000010/4",
        // BG1: characters at block 2, screen at block 9 (the same screen file again), offset.
        "261@06008000/4096", "261@06004800/2048", "259@04000014/4", "259@04000020/2", "259@04000030/2",
        "259@04000024/2", "259@04000034/2", "259@04000022/2", "259@04000032/2", "259@04000026/2",
        "259@04000036/2", "259@04000000/4", "259@04000008/8"};
    EXPECT_EQ(expected, seen);
    // The first display write hides the layers; the last shows them.
    EXPECT_EQ(2u, sent.characters.size());
    // Two entries although both layers use the same screen file: each layer has its own screen
    // block, so the screen is sent for each, unlike shared characters.
    EXPECT_EQ(2u, sent.screens.size());
    EXPECT_EQ(CString("C:\\p\\bg.zcl"), sent.shownPalettes[0]);
    // BG3 is not shown in this run, yet the common BG palette is recorded for it as well as for
    // BG0.
    EXPECT_EQ(CString("C:\\p\\bg.zcl"), sent.shownPalettes[3]);
}

TEST(PreviewRunOrder, ACharacterFileOnTwoLayersIsSentOnceAndTheSecondLayerReadsTheFirstCopy)
{
    CPreviewRunData data = TwoTextLayers();
    data.bg[1].characters = Bytes("C:\\p\\a.zcg", 0x1000);
    CByteWriter out;
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(Build(data, out, sent, failure));
    int characterWrites = 0;
    // The range is character block 0 alone. Its upper end leaves out the screens, which start at
    // 0x06004000 with screen block 8.
    for (const Message& message : Parse(out))
        if (message.type == WireMemoryWrite && message.address >= 0x06000000 && message.address < 0x06004000)
            ++characterWrites;
    EXPECT_EQ(1, characterWrites);
    EXPECT_EQ(1u, sent.characters.size());
    EXPECT_EQ(0, (data.bgControl[1] >> 2) & 0xF);  // block 2 became block 0
    // The BG control write carries the patched value.
    const BYTE* last = out.Data() + out.Size() - 8;
    // The run ends with the eight bytes of the four 16-bit BG controls, so bytes 2 and 3 of that
    // tail are BG1's, low byte first.
    EXPECT_EQ(data.bgControl[1], (WORD)(last[2] | (last[3] << 8)));
}

TEST(PreviewRunOrder, LongDataIsCutIntoPiecesOf8160Bytes)
{
    CPreviewRunData data = TwoTextLayers();
    data.bg[0].characters = Bytes("C:\\p\\a.zcg", 20000);
    data.bg[1].shown = false;
    CByteWriter out;
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(Build(data, out, sent, failure));
    std::vector<std::pair<DWORD, DWORD>> pieces;
    for (const Message& message : Parse(out))
        if (message.type == WireMemoryWrite && message.address >= 0x06000000 && message.address < 0x06004000)
            pieces.push_back({message.address, message.count});
    // 20000 bytes are two full pieces and 20000 - 16320 = 3680 left over. The last piece starts at
    // 0x06003FC0, still below the upper end of the filter, which looks only at where a piece
    // starts.
    const std::vector<std::pair<DWORD, DWORD>> expected = {
        {0x06000000, 8160}, {0x06000000 + 8160, 8160}, {0x06000000 + 16320, 3680}};
    EXPECT_EQ(expected, pieces);
}

// Each case spoils one part of data that otherwise builds. The failure must undo the whole run: no
// bytes remain for sending, and no characters are recorded as being on the target.
TEST(PreviewRunOrder, RunsThatCannotBeBuiltSendNothingAndName363)
{
    struct Case {
        const char* name;
        void (*spoil)(CPreviewRunData&);
    };
    const Case cases[] = {
        {"BG number outside 0-3", [](CPreviewRunData& d) { d.bg[1].bgNumber = 4; }},
        {"affine screen on BG0", [](CPreviewRunData& d) { d.bg[0].affine = true; }},
        {"too many animations",
         [](CPreviewRunData& d) {
             d.obj.emplace_back();
             PreviewRunObjData& obj = d.obj.back();
             // The layer is complete in all other respects, with a palette, characters, a good
             // save result and as many positions as records, so that only the number of
             // animations, one above the limit, can make the build fail.
             obj.shown = true;
             obj.palette = Bytes("C:\\p\\o.zcl", 512);
             obj.characters = Bytes("C:\\p\\o.zcg", 0x8000);
             obj.hasCell = true;
             obj.saveResult = ConverterDone;
             obj.records.resize(CViewerWire::kMaxAnimationRecords + 1);
             obj.positions.resize(CViewerWire::kMaxAnimationRecords + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPreviewRunData data = TwoTextLayers();
        c.spoil(data);
        CByteWriter out;
        PreviewSentLists sent;
        PreviewRunFailure failure;
        // Passed in every case but needed only by the one with an OBJ layer. The default outcome
        // counts as success.
        const PreviewConverterFunction convert = [](const PreviewRunObjData&, CPreviewOutputFiles& names) {
            names.cellRuntime = "c";
            return PreviewConverterOutcome();
        };
        EXPECT_FALSE(Build(data, out, sent, failure, convert));
        EXPECT_EQ(0u, out.Size());
        EXPECT_EQ((UINT)IDS_PREVIEW_MESSAGE_FAILED, failure.messageId);
        EXPECT_TRUE(sent.characters.empty());
    }
}

TEST(PreviewRunOrder, WithTheBgLayersOffOnlyTheRegistersAreWritten)
{
    CPreviewRunData data = TwoTextLayers();
    data.bgEnabled = false;
    CByteWriter out;
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(Build(data, out, sent, failure));
    for (const Message& message : Parse(out))
        EXPECT_NE(WireMemoryWrite, message.type);
    // These are the start, the display control, nine messages of type 768, nine registers, eight
    // affine values and the two closing writes. Compared with the full run of 37 messages, the
    // palette, two character and two screen writes are gone, and so are both scroll offsets.
    EXPECT_EQ(1 + 1 + 9 + 9 + 8 + 2, (int)Parse(out).size());
}

PreviewRunObjData ObjLayer(bool withCell)
{
    PreviewRunObjData obj;
    obj.shown = true;
    // With pieces of 8160 bytes, 8192 bytes of palette make two writes (8160 + 32), and 0x8000
    // bytes of characters make five (4 x 8160 + 128).
    obj.palette = Bytes("C:\\p\\o.zcl", 8192);
    obj.extendedPalette = true;
    obj.characters = Bytes("C:\\p\\o.zcg", 0x8000);
    obj.hasCell = withCell;
    obj.saveResult = ConverterDone;
    obj.converterPrefix = "C:\\t\\preview";
    for (WORD i = 0; i < 3; ++i) {
        obj.records.push_back({i, (WORD)(10 + i), (WORD)(i == 2)});
        obj.positions.push_back({-5 + i, 7});
    }
    return obj;
}

TEST(PreviewRunOrder, AnObjLayerSendsPaletteConverterCharactersThenTheListAndPlacements)
{
    CPreviewRunData data;
    data.obj.push_back(ObjLayer(true));
    int converterRuns = 0;
    // Builds the names from the layer's prefix, so the test can find them again in the list
    // message. The multi-cell names are left unset and must arrive empty.
    const PreviewConverterFunction convert = [&](const PreviewRunObjData& layer, CPreviewOutputFiles& names) {
        ++converterRuns;
        names.cellRuntime = layer.converterPrefix + ".zcer";
        names.animationRuntime = layer.converterPrefix + ".zanr";
        return PreviewConverterOutcome();
    };
    CByteWriter out;
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(Build(data, out, sent, failure, convert));
    EXPECT_EQ(1, converterRuns);
    std::vector<WORD> types;
    std::vector<DWORD> memory;
    for (const Message& message : Parse(out)) {
        if (message.type == WireMemoryWrite)
            memory.push_back(message.address);
        if (message.type == WireMemoryWrite || message.type == WireAnimationList ||
            message.type == WireAnimationPlacement)
            types.push_back(message.type);
    }
    // Two palette pieces and five character pieces come first, then one list, then one placement
    // for each of the three records.
    const std::vector<WORD> expected = {261, 261, 261, 261, 261, 261, 261, 512, 519, 519, 519};
    EXPECT_EQ(expected, types);
    EXPECT_EQ(0x06FF8000u, memory.front());
    // Entries 0 and 1 are the two palette pieces, so entry 2 is the first piece of the characters.
    EXPECT_EQ(0x06400000u, memory[2]);
    // The names in the list: cell runtime, animation runtime, two empty multi-cell names.
    CByteReader reader(out.Data(), out.Size());
    WireMessageView view;
    // Stops with the view on the list message. If the messages run out first, the type check below
    // ends the test before the body is read.
    while (CViewerWire::ReadMessage(reader, view) && view.type != WireAnimationList) {
    }
    ASSERT_EQ(WireAnimationList, view.type);
    EXPECT_STREQ("C:\\t\\preview.zcer", (const char*)view.body);
    // Each name has a field of 260 bytes, so the four start at 0, 260, 520 and 780, and the record
    // count follows at 1040, low byte first.
    EXPECT_STREQ("C:\\t\\preview.zanr", (const char*)view.body + 260);
    EXPECT_EQ(0, view.body[520]);
    EXPECT_EQ(0, view.body[780]);
    EXPECT_EQ(3, view.body[1040] | (view.body[1041] << 8));
    ASSERT_EQ(1u, sent.extendedPalettes.size());
    EXPECT_EQ(CString("C:\\p\\o.zcl"), sent.shownPalettes[PreviewSentLists::ShownObj]);
}

// The layer still carries three records and positions, so it is hasCell that decides about the
// converter, the list and the placements, not whether there are records. Palette and characters
// are sent either way.
TEST(PreviewRunOrder, AnObjLayerWithoutACellFileRunsNoConverterAndSendsNoList)
{
    CPreviewRunData data;
    data.obj.push_back(ObjLayer(false));
    bool converted = false;
    const PreviewConverterFunction convert = [&](const PreviewRunObjData&, CPreviewOutputFiles&) {
        converted = true;
        return PreviewConverterOutcome();
    };
    CByteWriter out;
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(Build(data, out, sent, failure, convert));
    EXPECT_FALSE(converted);
    int memoryWrites = 0;
    for (const Message& message : Parse(out)) {
        EXPECT_NE(WireAnimationList, message.type);
        EXPECT_NE(WireAnimationPlacement, message.type);
        memoryWrites += message.type == WireMemoryWrite;
    }
    EXPECT_EQ(2 + 5, memoryWrites);  // 8192 bytes of palette and 0x8000 bytes of characters, cut
}

// The layer's own saveResult stays ConverterDone, so the failure comes from the converter's
// outcome alone. ConverterNoExitCode and ConverterFailed share one message, and only
// converterResult tells them apart afterwards.
TEST(PreviewRunOrder, AFailedConverterEndsTheRunWithItsMessage)
{
    const struct {
        int result;
        UINT message;
    } cases[] = {{ConverterMissingInput, IDS_PREVIEW_CONVERTER_ARGUMENTS},
                 {ConverterNoTemporaryFile, IDS_PREVIEW_TEMPORARY_FILES},
                 {ConverterNoProgramPath, IDS_PREVIEW_CONVERTER_NOT_STARTED},
                 {ConverterNotStarted, IDS_PREVIEW_SCRIPT_NOT_STARTED},
                 {ConverterNoExitCode, IDS_PREVIEW_CONVERSION_FAILED},
                 {ConverterFailed, IDS_PREVIEW_CONVERSION_FAILED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        CPreviewRunData data;
        data.obj.push_back(ObjLayer(true));
        const PreviewConverterFunction convert = [&](const PreviewRunObjData&, CPreviewOutputFiles&) {
            PreviewConverterOutcome outcome;
            outcome.result = c.result;
            outcome.errorText = "bad cell";
            return outcome;
        };
        CByteWriter out;
        PreviewSentLists sent;
        PreviewRunFailure failure;
        EXPECT_FALSE(Build(data, out, sent, failure, convert));
        EXPECT_EQ(c.message, failure.messageId);
        EXPECT_EQ(c.result, failure.converterResult);
        EXPECT_EQ(0u, out.Size());
    }
}

}  // namespace
