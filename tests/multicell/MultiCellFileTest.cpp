// The ".zmc" reader and writer: the written layout byte for byte, round trips, files of the
// four versions, the defaults of missing blocks, and damaged files refused.
#include <gtest/gtest.h>

#include "MultiCellFileTestSupport.h"
#include "multicell/MultiCellFile.h"

#include <memory>
#include <string>

namespace {

// The sample document of these tests.
struct Sample {
    // The two multi-cells take opposite cases: first has placements, a comment and its own label
    // colour, second has no placements and an indexed label. Write() hands out their addresses, so
    // the Sample must live until that call returns; the bytes come back by value and outlive it.
    CMultiCellData first, second;
    CAnimeSequence walk;
    Sample()
    {
        // The arguments run x, y, animation, group, Flag, Reset, selected. This placement is
        // selected on purpose, because the mark must not reach the file. The next one sits at x
        // 255 and y -128, values at which the pane tests see larger and smaller input clamped.
        first.AppendPlacement(MakePlacement(-5, 7, 3, 2, 1, 1, 1));
        first.AppendPlacement(MakePlacement(255, -128, 0, 0, 1, 0, 0));
        first.SetComment("first");
        first.SetLabel(-1, 0x00123456);
        // The colour 0 passed here does not survive: index 3 brings the table colour 0x0099FFFF,
        // which both the CLBL block and the read-back test expect.
        second.SetLabel(3, 0);
        walk.Clear();
        walk.SetLabel("Walk");
        // Loop 0 differs from the 1 an animation gets when ACTL is missing, so a value lost on the
        // way would show.
        walk.SetLoop(0);
        walk.SetComment("anim comment");
        // The arguments run cell, duration, scaleX, scaleY, rotation, x, y, comment. ANIM stores
        // the rotation before the scales, so the distinct values 1.5, 2 and 90 expose a swapped
        // field.
        walk.AddFrame(1, 4, 1.5f, 2.0f, 90.0f, -3, 4, "f0");
        walk.AddFrame(0, 6, 1.0f, 1.0f, 0.0f, 0, 0, "");
    }
    std::vector<BYTE> Write() const
    {
        return WriteMultiCellFile({&first, &second}, {&walk}, "doc comment", "cells\\hero.zce");
    }
};

// The blocks of the sample as the layout tables give them.
std::vector<TestBlock> SampleBlocks()
{
    // Keep the order of these blocks: the writer's output is compared with it byte for byte, and
    // DamagedFilesAreRefused replaces blocks by index, from MCEL at 0 to LINK at 11.
    std::vector<TestBlock> blocks;
    // After the multi-cell count 2 comes a placement count for each multi-cell, followed by x, y
    // and animation of each placement. The closing 0 is the count of the empty second one.
    // Negative coordinates are two's complement, so -5 is written as 0xFFFFFFFB.
    blocks.push_back({"MCEL", BlockBytes()
                                  .U32(2)
                                  .U32(2)
                                  .U32(DWORD(-5))
                                  .U32(7)
                                  .U32(3)
                                  .U32(255)
                                  .U32(DWORD(-128))
                                  .U32(0)
                                  .U32(0)
                                  .Data()});
    // The counts of MCEL are repeated, with two words per placement: Flag, then a word that runs
    // opposite to Reset.
    blocks.push_back({"CCTL", BlockBytes().U32(2).U32(2).U32(1).U32(0).U32(1).U32(1).U32(0).Data()});
    // Same shape as MCEL with one word per placement: groups 2 and 0, then the second multi-cell's
    // count 0.
    blocks.push_back({"GRP ", BlockBytes().U32(2).U32(2).U32(2).U32(0).U32(0).Data()});
    // The fourth word is the frame count. Each frame then takes 24 bytes: cell and duration as
    // 16-bit words, rotation, scaleX and scaleY as floats, x and y as 32-bit integers.
    blocks.push_back({"ANIM", BlockBytes()
                                  .U32(1)
                                  .U32(0)
                                  .U32(0)
                                  .U32(2)
                                  .U16(1)
                                  .U16(4)
                                  .F32(90.0f)
                                  .F32(1.5f)
                                  .F32(2.0f)
                                  .U32(DWORD(-3))
                                  .U32(4)
                                  .U16(0)
                                  .U16(6)
                                  .F32(0.0f)
                                  .F32(1.0f)
                                  .F32(1.0f)
                                  .U32(0)
                                  .U32(0)
                                  .Data()});
    blocks.push_back({"ACTL", BlockBytes().U32(1).U32(0).U32(0).F32(1.0f).Data()});
    blocks.push_back({"LABL", BlockBytes().U32(1).Label("Walk").Data()});
    blocks.push_back({"CMNT", BlockBytes().Text("doc comment").Data()});
    // A multi-cell without a comment still needs its entry, or the later ones would shift. "first"
    // takes 5 + 1 bytes rounded up to 8, and the empty text takes 4.
    blocks.push_back({"CCMT", BlockBytes().U32(2).Entry("first").Entry("").Data()});
    blocks.push_back({"ECMT", BlockBytes().U32(1).Entry("anim comment").Data()});
    // The frame count is stored again for each animation and has to agree with ANIM; a differing
    // one gets the file refused.
    blocks.push_back({"FCMT", BlockBytes().U32(1).U32(2).Entry("f0").Entry("").Data()});
    // The top byte holds the label index and the lower 24 bits the colour. Index -1 becomes 0xFF,
    // giving 0xFF123456, and index 3 gives 0x0399FFFF.
    blocks.push_back({"CLBL", BlockBytes().U32(2).U32(0xFF123456).U32((3u << 24) | 0x0099FFFF).Data()});
    blocks.push_back({"LINK", BlockBytes().Text("cells\\hero.zce").Data()});
    return blocks;
}

bool Read(const std::vector<BYTE>& bytes, CMultiCellFileContents& out)
{
    return ReadMultiCellFile(bytes.data(), bytes.size(), out);
}

std::vector<BYTE> Rewrite(const CMultiCellFileContents& contents)
{
    // These vectors only borrow pointers; contents keeps owning the objects and must stay alive
    // until the writer returns.
    std::vector<const CMultiCellData*> cells;
    for (const auto& c : contents.m_multiCells)
        cells.push_back(c.get());
    std::vector<const CAnimeSequence*> animations;
    for (const auto& a : contents.m_animations)
        animations.push_back(a.get());
    return WriteMultiCellFile(cells, animations, contents.m_comment, contents.m_link);
}

TEST(MultiCellFileTest, TheWriterWritesTheTwelveBlocksOfTheLayout)
{
    // The expected bytes come from the test's own builders. A mistake made alike by reader and
    // writer would pass a round trip, but not this comparison.
    const std::vector<BYTE> written = Sample().Write();
    EXPECT_EQ(written, MakeZmcFile("ZCMC", 0x0103, SampleBlocks()));
    // Header: version 0x0103, 12 blocks, header size 16, mark 0xFEFF, the file's length.
    ASSERT_GE(written.size(), 16u);
    EXPECT_EQ(0, std::memcmp(written.data(), "ZCMC", 4));
    // The 16-bit fields are joined by hand from low byte and high byte, so the mark 0xFEFF lies in
    // the file as FF FE.
    EXPECT_EQ(written[4] | (written[5] << 8), 0xFEFF);
    EXPECT_EQ(written[6] | (written[7] << 8), 0x0103);
    DWORD size;
    // The length at offset 8 counts the whole file, the 16 header bytes included.
    std::memcpy(&size, written.data() + 8, 4);
    EXPECT_EQ(size, written.size());
    EXPECT_EQ(written[12] | (written[13] << 8), 16);
    EXPECT_EQ(written[14] | (written[15] << 8), 12);
}

TEST(MultiCellFileTest, TheSampleReadsBackAndRoundTripsByteForByte)
{
    const std::vector<BYTE> written = Sample().Write();
    CMultiCellFileContents contents;
    // A failed read has to end the test here, because the lines below index into the vectors.
    ASSERT_TRUE(Read(written, contents));
    ASSERT_EQ(contents.m_multiCells.size(), 2u);
    const CMultiCellData& first = *contents.m_multiCells[0];
    ASSERT_EQ(first.GetCount(), 2);
    const CellPlacement p = first.GetPlacement(0);
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, 7);
    EXPECT_EQ(p.animation, 3);
    EXPECT_EQ(p.group, 2);
    EXPECT_EQ(p.Flag, 1);
    EXPECT_EQ(p.Reset, 1);
    EXPECT_EQ(p.selected, 0);  // selection marks are not stored
    EXPECT_EQ(first.GetPlacement(1).Reset, 0);
    EXPECT_STREQ(first.GetComment(), "first");
    EXPECT_EQ(first.GetLabelIndex(), -1);
    // The 0xFF that marks index -1 in the stored word must not leak into the colour.
    EXPECT_EQ(first.GetLabelColor(), 0x00123456u);
    EXPECT_EQ(contents.m_multiCells[1]->GetLabelIndex(), 3);
    EXPECT_EQ(contents.m_multiCells[1]->GetLabelColor(), 0x0099FFFFu);
    ASSERT_EQ(contents.m_animations.size(), 1u);
    const CAnimeSequence& walk = *contents.m_animations[0];
    EXPECT_STREQ(walk.GetLabel(), "Walk");
    EXPECT_EQ(walk.GetLoop(), 0);
    EXPECT_STREQ(walk.GetComment(), "anim comment");
    ASSERT_EQ(walk.GetFrameCount(), 2);
    EXPECT_EQ(walk.GetFrame(0).cell, 1);
    EXPECT_EQ(walk.GetFrame(0).duration, 4);
    EXPECT_EQ(walk.GetFrame(0).scaleX, 1.5f);
    EXPECT_EQ(walk.GetFrame(0).rotation, 90.0f);
    EXPECT_EQ(walk.GetFrame(0).x, -3);
    EXPECT_STREQ(walk.GetFrame(0).comment, "f0");
    EXPECT_STREQ(contents.m_comment, "doc comment");
    EXPECT_TRUE(contents.m_hasLink);
    EXPECT_STREQ(contents.m_link, "cells\\hero.zce");

    // Comparing the rewritten bytes also covers fields not checked above, such as the second frame
    // and the second placement's coordinates.
    EXPECT_EQ(Rewrite(contents), written);
}

TEST(MultiCellFileTest, AnEmptyDocumentRoundTrips)
{
    // With no multi-cells, animations or texts the writer must still produce a file that the
    // reader accepts.
    const std::vector<BYTE> written = WriteMultiCellFile({}, {}, "", "");
    CMultiCellFileContents contents;
    ASSERT_TRUE(Read(written, contents));
    EXPECT_TRUE(contents.m_multiCells.empty());
    EXPECT_EQ(Rewrite(contents), written);
}

TEST(MultiCellFileTest, TheFourVersionsAndBothMagics)
{
    struct Case {
        const char* magic;
        WORD version;
        // True where coordinates are stored as floats: versions 0x0100 and 0x0101. From 0x0102 on
        // they are integers.
        bool floats;
    } cases[] = {
        {"ZCMC", 0x0100, true},  {"ZCMC", 0x0101, true}, {"ZCMC", 0x0102, false},
        {"ZCMC", 0x0103, false}, {"ZCCA", 0x0101, true}, {"ZCCA", 0x0103, false},
    };
    for (const Case& c : cases) {
        BlockBytes mcel, anim;
        mcel.U32(1).U32(1);
        // One animation with one frame: cell 0, duration 3, rotation 0, scaleX 0.0 and scaleY 2.0.
        // The zero scale is there to be replaced by 1.0 on reading, while 2.0 must stay.
        anim.U32(1).U32(0).U32(0).U32(1).U16(0).U16(3).F32(0).F32(0.0f).F32(2.0f);
        if (c.floats) {
            // The fractions show that floats are cut toward zero: -3.7 must give -3, where
            // rounding down would give -4, and 250.99 must give 250, where rounding to nearest
            // would give 251.
            mcel.F32(-3.7f).F32(3.7f).U32(2);
            anim.F32(-1.9f).F32(250.99f);
        } else {
            mcel.U32(DWORD(-3)).U32(3).U32(2);
            anim.U32(DWORD(-1)).U32(250);
        }
        std::vector<TestBlock> blocks = {{"MCEL", mcel.Data()}, {"ANIM", anim.Data()}};
        // In version 0x0100 the second word of CMNT is the length of the document text, here 7
        // characters and a NUL, so 8. An entry for the animation's comment follows. In the other
        // versions the block is just the text.
        if (c.version == 0x0100)
            blocks.push_back({"CMNT", BlockBytes().U32(0).U32(8).Text("old doc").Entry("walking").Data()});
        else
            blocks.push_back({"CMNT", BlockBytes().Text("doc").Data()});
        CMultiCellFileContents contents;
        // The version prints in decimal on a failure, so 0x0100 appears as 256.
        ASSERT_TRUE(Read(MakeZmcFile(c.magic, c.version, blocks), contents)) << c.version;
        ASSERT_EQ(contents.m_multiCells.size(), 1u);
        const CellPlacement p = contents.m_multiCells[0]->GetPlacement(0);
        EXPECT_EQ(p.x, -3) << c.version;
        EXPECT_EQ(p.y, 3) << c.version;
        EXPECT_EQ(p.animation, 2);
        // Without CCTL and GRP: Flag, Reset and group 0.
        EXPECT_EQ(p.Flag, 0);
        EXPECT_EQ(p.Reset, 0);
        EXPECT_EQ(p.group, 0);
        ASSERT_EQ(contents.m_animations.size(), 1u);
        const CAnimeSequence& a = *contents.m_animations[0];
        EXPECT_EQ(a.GetLoop(), 1);              // without ACTL every animation loops
        EXPECT_STREQ(a.GetLabel(), "nolabel");  // without LABL
        EXPECT_EQ(a.GetFrame(0).scaleX, 1.0f);  // stored as 0.0
        EXPECT_EQ(a.GetFrame(0).scaleY, 2.0f);
        EXPECT_EQ(a.GetFrame(0).x, -1);
        EXPECT_EQ(a.GetFrame(0).y, 250);
        if (c.version == 0x0100) {
            EXPECT_STREQ(contents.m_comment, "old doc");
            EXPECT_STREQ(a.GetComment(), "walking");
        } else {
            EXPECT_STREQ(contents.m_comment, "doc");
            EXPECT_STREQ(a.GetComment(), "");
        }
        EXPECT_FALSE(contents.m_hasLink);
    }
}

TEST(MultiCellFileTest, ALaterAnimationCommentBlockWinsOverTheOldComments)
{
    // The CMNT of version 0x0100 gives the animation the comment "old", and the ECMT behind it
    // must replace that. The animation has no frames, which the reader accepts.
    const std::vector<BYTE> file =
        MakeZmcFile("ZCMC", 0x0100,
                    {{"ANIM", BlockBytes().U32(1).U32(0).U32(0).U32(0).Data()},
                     {"CMNT", BlockBytes().U32(0).U32(4).Text("d").Entry("old").Data()},
                     {"ECMT", BlockBytes().U32(1).Entry("new").Data()}});
    CMultiCellFileContents contents;
    ASSERT_TRUE(Read(file, contents));
    EXPECT_STREQ(contents.m_animations[0]->GetComment(), "new");
}

TEST(MultiCellFileTest, LabelsAreCutTo64Characters)
{
    CAnimeSequence animation;
    animation.SetLabel(std::string(70, 'L').c_str());
    const std::vector<BYTE> written = WriteMultiCellFile({}, {&animation}, "", "");
    CMultiCellFileContents contents;
    ASSERT_TRUE(Read(written, contents));
    // All 64 bytes of the stored field are taken by the label, so no NUL ends it and the reader
    // has to stop at the field's size.
    EXPECT_EQ(std::string(contents.m_animations[0]->GetLabel()), std::string(64, 'L'));
    EXPECT_EQ(Rewrite(contents), written);
}

TEST(MultiCellFileTest, CctlPairsAndLabelWords)
{
    // Reset 1 is stored as (1, 0), Reset 0 as (1, 1); a second word other than 0 and 1
    // leaves Reset 0. A label word below 0xFF000000 takes the table colour of its index.
    const std::vector<BYTE> file = MakeZmcFile(
        "ZCMC", 0x0103,
        {{"MCEL",
          BlockBytes().U32(1).U32(3).U32(0).U32(0).U32(0).U32(0).U32(0).U32(1).U32(0).U32(0).U32(2).Data()},
         {"CCTL", BlockBytes().U32(1).U32(3).U32(1).U32(0).U32(0x101).U32(1).U32(0xFFFFFFFF).U32(7).Data()},
         {"CLBL", BlockBytes().U32(1).U32((3u << 24) | 0x00ABCDEF).Data()}});
    CMultiCellFileContents contents;
    ASSERT_TRUE(Read(file, contents));
    const CMultiCellData& data = *contents.m_multiCells[0];
    EXPECT_EQ(data.GetPlacement(0).Reset, 1);
    EXPECT_EQ(data.GetPlacement(0).Flag, 1);
    EXPECT_EQ(data.GetPlacement(1).Reset, 0);
    EXPECT_EQ(data.GetPlacement(1).Flag, 1);
    EXPECT_EQ(data.GetPlacement(2).Reset, 0);
    // Flag keeps only the low byte of its word: 0xFFFFFFFF gives 0xFF, and 0x101 above gives 1.
    EXPECT_EQ(data.GetPlacement(2).Flag, 0xFF);
    EXPECT_EQ(data.GetLabelIndex(), 3);
    EXPECT_EQ(data.GetLabelColor(), 0x0099FFFFu);
}

TEST(MultiCellFileTest, UnknownBlocksAreSkipped)
{
    std::vector<TestBlock> blocks = SampleBlocks();
    // The foreign block goes between CCTL and GRP, so the reader has to step over it by its size
    // to find the rest. ZZZZ has no data and thus the smallest size, 8.
    blocks.insert(blocks.begin() + 2, {"XTRA", BlockBytes().U32(1).U32(2).U32(3).Data()});
    blocks.push_back({"ZZZZ", {}});
    CMultiCellFileContents contents;
    ASSERT_TRUE(Read(MakeZmcFile("ZCMC", 0x0103, blocks), contents));
    // Skipped blocks are not carried along: rewriting gives the plain sample again.
    EXPECT_EQ(Rewrite(contents), Sample().Write());
}

TEST(MultiCellFileTest, DamagedFilesAreRefused)
{
    // Swaps one block of the sample and builds the file anew, so the header's length and block
    // count still fit the changed blocks. The index follows the order in SampleBlocks.
    auto withBlock = [](size_t index, TestBlock replacement) {
        std::vector<TestBlock> blocks = SampleBlocks();
        blocks[index] = std::move(replacement);
        return MakeZmcFile("ZCMC", 0x0103, blocks);
    };
    std::vector<BYTE> sample = MakeZmcFile("ZCMC", 0x0103, SampleBlocks());
    // All 257 records of 12 bytes are really appended, so this count is not larger than its block.
    std::vector<BYTE> placements257 = BlockBytes().U32(1).U32(257).Data();
    for (int i = 0; i < 257; ++i) {
        const std::vector<BYTE> record = BlockBytes().U32(0).U32(0).U32(0).Data();
        placements257.insert(placements257.end(), record.begin(), record.end());
    }
    // Some counts are chosen for their arithmetic: 0x40000000 multi-cells times 4 bytes is
    // 0x100000000, which wraps to 0 in 32 bits. The cut file drops its last 4 bytes while the
    // header keeps the old length.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"short header", std::vector<BYTE>(sample.begin(), sample.begin() + 15)},
        {"magic", MakeZmcFile("ZCCG", 0x0103, SampleBlocks())},
        {"version below", MakeZmcFile("ZCMC", 0x00FF, SampleBlocks())},
        {"version above", MakeZmcFile("ZCMC", 0x0104, SampleBlocks())},
        {"more blocks than the file has", MakeZmcFile("ZCMC", 0x0103, SampleBlocks(), 13)},
        {"cut in a block", std::vector<BYTE>(sample.begin(), sample.end() - 4)},
        {"unknown block past the end", MakeZmcFile("ZCMC", 0x0103, {{"XTRA", {1, 2, 3, 4}, 400}})},
        {"block size below 8", MakeZmcFile("ZCMC", 0x0103, {{"XTRA", {}, 4}})},
        {"multi-cell count past the block", withBlock(0, {"MCEL", BlockBytes().U32(0x40000000).Data()})},
        {"placement count past the block", withBlock(0, {"MCEL", BlockBytes().U32(1).U32(5).U32(0).Data()})},
        {"257 placements", withBlock(0, {"MCEL", placements257})},
        {"CCTL count other than MCEL",
         withBlock(1, {"CCTL", BlockBytes().U32(1).U32(2).U32(1).U32(0).U32(1).U32(1).Data()})},
        {"GRP placements other than MCEL",
         withBlock(2, {"GRP ", BlockBytes().U32(2).U32(1).U32(2).U32(0).Data()})},
        {"frame count past the block",
         withBlock(3, {"ANIM", BlockBytes().U32(1).U32(0).U32(0).U32(99).Data()})},
        {"frame count above 4096",
         withBlock(3, {"ANIM", BlockBytes().U32(1).U32(0).U32(0).U32(4097).Data()})},
        {"ACTL count other than ANIM",
         withBlock(4, {"ACTL", BlockBytes().U32(2).U32(0).U32(0).F32(1).U32(0).U32(0).F32(1).Data()})},
        {"LABL short", withBlock(5, {"LABL", BlockBytes().U32(1).U32(0).Data()})},
        {"CCMT entry past the block", withBlock(7, {"CCMT", BlockBytes().U32(2).U32(400).Data()})},
        {"ECMT count other than ANIM", withBlock(8, {"ECMT", BlockBytes().U32(0).Data()})},
        {"FCMT frames other than ANIM", withBlock(9, {"FCMT", BlockBytes().U32(1).U32(1).Entry("x").Data()})},
        {"CLBL short", withBlock(10, {"CLBL", BlockBytes().U32(2).U32(0).Data()})},
        {"old CMNT length past the block",
         MakeZmcFile("ZCMC", 0x0100, {{"CMNT", BlockBytes().U32(0).U32(64).Data()}})},
    };
    for (const Case& c : cases) {
        CMultiCellFileContents contents;
        EXPECT_FALSE(ReadMultiCellFile(c.bytes.data(), c.bytes.size(), contents)) << c.what;
        // Refusal must also leave nothing half read, even when the damage sits in a late block
        // such as CLBL, after good multi-cells and animations.
        EXPECT_TRUE(contents.m_multiCells.empty()) << c.what;
        EXPECT_TRUE(contents.m_animations.empty()) << c.what;
    }
}

}  // namespace
