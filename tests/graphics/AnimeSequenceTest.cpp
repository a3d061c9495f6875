// Tests of CAnimeSequence: playback at a tick, frame edits, following cell edits and the
// numbered clipboard blocks.
#include <gtest/gtest.h>

#include "graphics/AnimeSequence.h"
#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"

#include <cmath>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <set>
#include <string>

namespace {
// A sequence showing the given cells, each for the given duration.
void Fill(CAnimeSequence& s, std::initializer_list<std::pair<int, int>> cellsAndDurations)
{
    // A new sequence already holds one default frame. Without this removal it would stay at index
    // 0 and shift each given cell by one. RemoveFrame does leave the sequence empty here, unlike
    // OnCellRemoved, which puts a default frame back.
    s.RemoveFrame(0);
    for (auto& cd : cellsAndDurations)
        s.AddFrame(cd.first, cd.second, 1.0f, 1.0f, 0.0f, 0, 0, "");
}

// The cells come back as one vector, so a single comparison checks the number of frames and their
// order together.
std::vector<int> Cells(const CAnimeSequence& s)
{
    std::vector<int> cells;
    for (int i = 0; i < s.GetFrameCount(); ++i)
        cells.push_back(s.GetFrame(i).cell);
    return cells;
}

// Answers 4 for a taken name and 0 for a free one; a pasted label gets a number until the answer
// is 0. The set holds just what a test puts in it: labels that are read are not added here.
class NameCheck : public IAnimationNameCheck
{
public:
    std::set<std::string> taken;
    int CheckAnimationName(const char* name) override { return taken.count(name) ? 4 : 0; }
};
}  // namespace

TEST(AnimeSequence, NewSequenceHoldsOneDefaultFrame)
{
    CAnimeSequence s;
    EXPECT_EQ(1, s.GetFrameCount());
    EXPECT_STREQ("nolabel", s.GetLabel());
    EXPECT_EQ(1, s.GetLoop());
    EXPECT_EQ(4, s.GetFrame(0).duration);
    EXPECT_EQ(4, s.GetFrame(99).duration);  // outside: the shared default frame
    EXPECT_FLOAT_EQ(1.0f, s.GetFloatValue());
}

TEST(AnimeSequence, PlaybackWithDurations402)
{
    CAnimeSequence s;
    // The total is 4 + 0 + 2 = 6 ticks. Cell 10 has ticks 0 to 3, cell 12 has 4 and 5, and cell 11
    // has no tick, so it must not appear at any of them.
    Fill(s, {{10, 4}, {11, 0}, {12, 2}});
    ASSERT_EQ(6, s.GetTotalDuration());
    s.SetLoop(0);
    // With loop 0 the last frame shown stays after the end: ticks 6 and 100 both give cell 12.
    // With loop 1 the tick wraps at the total: 6 mod 6 = 0 gives cell 10, 10 mod 6 = 4 gives cell
    // 12, and 12 starts again at cell 10.
    struct Case {
        int loop, tick, cell;
    } cases[] = {
        {0, 0, 10},   {0, 3, 10}, {0, 4, 12},  {0, 5, 12},  {0, 6, 12},
        {0, 100, 12}, {1, 6, 10}, {1, 10, 12}, {1, 11, 12}, {1, 12, 10},
    };
    for (const auto& c : cases) {
        s.SetLoop(c.loop);
        EXPECT_EQ(c.cell, s.GetCellAtTime(c.tick)) << "loop " << c.loop << " tick " << c.tick;
    }
}

TEST(AnimeSequence, AllDurationsZeroShowNothing)
{
    CAnimeSequence s;
    Fill(s, {{1, 0}, {2, 0}});
    // A total of 0 leaves no frame to find and cannot be used to wrap a tick, so the answer is -1,
    // which is no cell. Offset and transform come back all zero; even the scale is 0, not 1, so a
    // caller must not take it for an unchanged picture.
    EXPECT_EQ(-1, s.GetCellAtTime(0));
    POINT offset = s.GetOffsetAtTime(3);
    EXPECT_EQ(0, offset.x);
    EXPECT_EQ(0, offset.y);
    DrawTransform t = s.GetTransformAtTime(0);
    EXPECT_EQ(0, t.flags);
    EXPECT_EQ(0, t.angle);
    EXPECT_EQ(0.0, t.scaleX);
}

TEST(AnimeSequence, TransformAndOffsetAtATick)
{
    CAnimeSequence s;
    s.RemoveFrame(0);
    // Three frames of 2 ticks cover ticks 0-1, 2-3 and 4-5. The angle loses its fraction towards
    // zero: 30.7 gives 30 and -45.9 gives -45, not -46. The flags name just what differs from the
    // plain picture, so the first frame has only DrawRotate and the second only DrawScale.
    s.AddFrame(0, 2, 1.0f, 1.0f, 30.7f, 5, -6, "");
    s.AddFrame(1, 2, 2.0f, 1.0f, 0.0f, 0, 0, "");
    s.AddFrame(2, 2, 1.0f, 1.0f, -45.9f, 0, 0, "");
    DrawTransform a = s.GetTransformAtTime(1);
    EXPECT_EQ(30, a.angle);
    EXPECT_EQ(DrawRotate, a.flags);
    EXPECT_EQ(DrawScale, s.GetTransformAtTime(2).flags);
    EXPECT_EQ(2.0, s.GetTransformAtTime(3).scaleX);
    EXPECT_EQ(-45, s.GetTransformAtTime(4).angle);
    POINT offset = s.GetOffsetAtTime(7);  // 7 mod 6 = 1: the first frame
    EXPECT_EQ(5, offset.x);
    EXPECT_EQ(-6, offset.y);
}

TEST(AnimeSequence, StepsAndTheirLimits)
{
    // A step is 1. A scale that would land on 0 stays as it is, yet the answer is 1. A rotation
    // already at its limit answers 0, while one less than a step away is brought to the limit and
    // answers 1: 359.5 goes to 360.
    struct Case {
        int kind;
        bool up;
        float start;
        float expected;
        int answer;
    } cases[] = {
        {FrameKindScaleX, true, -1.0f, -1.0f, 1},  // the sum would be 0
        {FrameKindScaleY, false, 1.0f, 1.0f, 1},   // the difference would be 0
        {FrameKindScaleX, true, 1.5f, 2.5f, 1},          {FrameKindRotation, true, 360.0f, 360.0f, 0},
        {FrameKindRotation, false, -360.0f, -360.0f, 0}, {FrameKindRotation, true, 10.0f, 11.0f, 1},
        {FrameKindRotation, true, 359.5f, 360.0f, 1},    {FrameKindRotation, false, -359.5f, -360.0f, 1},
    };
    for (const auto& c : cases) {
        CAnimeSequence s;
        CAnimeFrame f;
        (c.kind == FrameKindScaleX ? f.scaleX : c.kind == FrameKindScaleY ? f.scaleY : f.rotation) = c.start;
        s.SetFrame(0, f);
        // The 10 matters for cells alone: it is the bound a cell must stay below, as the check of
        // cell 9 further down shows. Going down needs no such argument.
        int answer = c.up ? s.IncrementFrameValue(c.kind, 0, 10) : s.DecrementFrameValue(c.kind, 0);
        const CAnimeFrame& g = s.GetFrame(0);
        float value = c.kind == FrameKindScaleX   ? g.scaleX
                      : c.kind == FrameKindScaleY ? g.scaleY
                                                  : g.rotation;
        EXPECT_EQ(c.expected, value) << c.kind << " from " << c.start;
        EXPECT_EQ(c.answer, answer);
    }
    CAnimeSequence s;
    // The ends for whole values: with a bound of 10, cell 9 cannot go up; a duration stops at
    // 65535 and at 0. Each refusal answers 0.
    s.SetFrameValue(FrameKindCell, 0, 9);
    EXPECT_EQ(0, s.IncrementFrameValue(FrameKindCell, 0, 10));
    s.SetFrameValue(FrameKindDuration, 0, 65535);
    EXPECT_EQ(0, s.IncrementFrameValue(FrameKindDuration, 0, 10));
    s.SetFrameValue(FrameKindDuration, 0, 0);
    EXPECT_EQ(0, s.DecrementFrameValue(FrameKindDuration, 0));
}

TEST(AnimeSequence, TextValuesKeepTheFieldWhenTheyDoNotParse)
{
    CAnimeSequence s;
    EXPECT_TRUE(s.SetFrameValueFromText(FrameKindX, 0, "12"));
    EXPECT_FALSE(s.SetFrameValueFromText(FrameKindX, 0, "abc"));
    EXPECT_EQ(12, s.GetFrame(0).x);
    EXPECT_TRUE(s.SetFrameValueFromText(FrameKindRotation, 0, "2.5"));
    EXPECT_EQ(2.5f, s.GetFrame(0).rotation);
    // The two text setters answer in opposite senses: SetFrameValueFromText is true when the text
    // was taken, SetFrameTextAt is 1 when it was refused and 0 when it was taken.
    EXPECT_EQ(1, s.SetFrameTextAt(FrameKindScaleY, 0, "x"));
    EXPECT_EQ(1.0f, s.GetFrame(0).scaleY);
    EXPECT_EQ(0, s.SetFrameTextAt(FrameKindCell, 0, "3"));
    EXPECT_TRUE(s.SetFrameValueFromText(FrameKindComment, 0, "hello"));
    EXPECT_STREQ("hello", s.GetFrame(0).comment);
}

TEST(AnimeSequence, CapacityIs4096Frames)
{
    CAnimeSequence s;
    // Counting starts at 1 because the default frame already fills index 0. AddFrame answers the
    // index of the new frame, so the last addition that fits gives 4095.
    for (int i = 1; i < CAnimeSequence::MaxFrames; ++i)
        ASSERT_EQ(i, s.AddFrame(i, 1, 1.0f, 1.0f, 0.0f, 0, 0, ""));
    // A full sequence is reported differently by each way in: AddFrame answers -1, since 0 could
    // be an index, and the two inserts answer 0. None of them changes the count.
    EXPECT_EQ(-1, s.AddFrame(0, 1, 1.0f, 1.0f, 0.0f, 0, 0, ""));
    EXPECT_EQ(0, s.InsertFrame(0, 0, 1, 1.0f, 1.0f, 0.0f, 0, 0, ""));
    EXPECT_EQ(0, s.InsertDefaultFrame(0, 0, 5));
    EXPECT_EQ(CAnimeSequence::MaxFrames, s.GetFrameCount());
}

TEST(AnimeSequence, InsertRemoveAndSwap)
{
    CAnimeSequence s;
    Fill(s, {{1, 4}, {2, 4}});
    // The new frame lands between the two with cell 7 and duration 0, so it takes no tick in
    // playback until it is given a duration.
    EXPECT_EQ(1, s.InsertDefaultFrame(0, 1, 7));
    EXPECT_EQ((std::vector<int>{1, 7, 2}), Cells(s));
    EXPECT_EQ(0, s.GetFrame(1).duration);
    EXPECT_EQ(1, s.SwapFrames(0, 2));
    // Index 3 is just past the three frames: the swap is refused and the order stays that of the
    // swap before.
    EXPECT_EQ(0, s.SwapFrames(0, 3));
    EXPECT_EQ((std::vector<int>{2, 7, 1}), Cells(s));
    s.RemoveFrame(1);
    EXPECT_EQ((std::vector<int>{2, 1}), Cells(s));
    EXPECT_EQ(2, s.GetFrameArraySize());
}

TEST(AnimeSequence, FollowingCellInsertsRemovalsAndMoves)
{
    CAnimeSequence removed;
    Fill(removed, {{1, 4}, {2, 4}, {3, 4}});
    // The frame showing the removed cell goes, and cells above it move down by one to keep their
    // picture: 3 becomes 2, while 1 stays.
    removed.OnCellRemoved(2);
    EXPECT_EQ((std::vector<int>{1, 2}), Cells(removed));

    CAnimeSequence emptied;
    Fill(emptied, {{5, 4}});
    // Losing the last frame this way leaves one default frame on cell 0 rather than an empty
    // sequence.
    emptied.OnCellRemoved(5);
    EXPECT_EQ(1, emptied.GetFrameCount());
    EXPECT_EQ(0, emptied.GetFrame(0).cell);

    CAnimeSequence inserted;
    Fill(inserted, {{0, 4}, {3, 4}, {4, 0}});
    // Cells at or above the inserted one move up: 3 becomes 4 and 0 stays. The frame of duration 0
    // keeps its 4 because of the true.
    inserted.OnCellInserted(3, true);  // duration-0 frames left alone
    EXPECT_EQ((std::vector<int>{0, 4, 4}), Cells(inserted));

    // The target is a place counted before the cell is taken out. Moving 1 to 4 puts it in front
    // of old cell 4, so it ends as 3, while 2 and 3 become 1 and 2. Moving 3 to 1 makes it 1 and
    // pushes 1 and 2 up to 2 and 3. Each frame must still show the same picture under its new
    // number.
    struct Case {
        int from, to;
        std::vector<int> expected;
    } cases[] = {
        {1, 4, {0, 3, 1, 2, 4}},
        {3, 1, {0, 2, 3, 1, 4}},
        {2, 2, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        CAnimeSequence moved;
        Fill(moved, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
        moved.OnCellMoved(c.from, c.to);
        EXPECT_EQ(c.expected, Cells(moved)) << c.from << " -> " << c.to;
    }
}

TEST(AnimeSequence, BlockSizes)
{
    CAnimeSequence s;
    Fill(s, {{0, 4}, {1, 4}});
    s.SetFrameValueFromText(FrameKindComment, 0, "a");
    EXPECT_EQ(94u, s.BuildAnimationBlock().size());
    s.SetLabel("walk");
    s.SetComment("xy");
    std::vector<BYTE> comment = s.BuildCommentBlock();
    // Each text is stored as a length byte, its characters and a terminator, label first: 1 + 4 +
    // 1 bytes for "walk", then 1 + 2 + 1 for "xy". So the second length stands at offset 6.
    ASSERT_EQ(4u + 2u + 4u, comment.size());
    EXPECT_EQ(4, comment[0]);
    EXPECT_EQ(2, comment[6]);
}

TEST(AnimeSequence, BlocksRoundTrip)
{
    CAnimeSequence s;
    s.RemoveFrame(0);
    // The fractions are exact in a float and the values lie within the bounds of a frame, so they
    // must come back equal. The second frame has duration 0 and a mark, neither of which may drop
    // it.
    s.AddFrame(3, 7, 1.5f, -2.0f, 12.25f, -4, 9, "first");
    s.AddFrame(8, 0, 1.0f, 1.0f, 0.0f, 0, 0, "");
    s.MarkFrame(1);
    s.SetLoop(0);
    s.SetValue(17);
    s.SetFloatValue(0.5f);
    s.SetFileValue(0, 100);
    s.SetFileValue(1, -200);
    s.SetLabel("run");
    s.SetComment("note");
    std::vector<BYTE> a = s.BuildAnimationBlock(), c = s.BuildCommentBlock();

    CAnimeSequence r;
    // Without a name check the label is taken as it is stored.
    ASSERT_TRUE(r.ReadClipboardBlock(a.data(), a.size(), c.data(), c.size(), nullptr));
    ASSERT_EQ(2, r.GetFrameCount());
    EXPECT_EQ(3, r.GetFrame(0).cell);
    EXPECT_EQ(7, r.GetFrame(0).duration);
    EXPECT_EQ(-2.0f, r.GetFrame(0).scaleY);
    EXPECT_EQ(12.25f, r.GetFrame(0).rotation);
    EXPECT_EQ(-4, r.GetFrame(0).x);
    EXPECT_STREQ("first", r.GetFrame(0).comment);
    EXPECT_EQ(1, r.GetFrame(1).mark);
    EXPECT_EQ(0, r.GetLoop());
    EXPECT_EQ(17, r.GetValue());
    EXPECT_EQ(0.5f, r.GetFloatValue());
    EXPECT_EQ(-200, r.GetFileValue(1));
    EXPECT_STREQ("run", r.GetLabel());
    EXPECT_STREQ("note", r.GetComment());
}

TEST(AnimeSequence, LongLabelsAndTheCommentAfterThemAreReadBack)
{
    // A label of 128 bytes or more must not move the comment's place.
    for (int length : {127, 128, 200, 255}) {
        // The lengths 127 and 128 stand on either side of the point where a signed byte turns
        // negative: 200 read as signed would be -56 and put the comment in front of the label. 255
        // is the most a length byte can hold.
        CAnimeSequence s;
        s.SetLabel(std::string(size_t(length), 'L').c_str());
        s.SetComment("after");
        std::vector<BYTE> a = s.BuildAnimationBlock(), c = s.BuildCommentBlock();
        CAnimeSequence r;
        ASSERT_TRUE(r.ReadClipboardBlock(a.data(), a.size(), c.data(), c.size(), nullptr));
        EXPECT_EQ(length, r.GetLabel().GetLength());
        EXPECT_STREQ("after", r.GetComment()) << length;
    }
    CAnimeSequence s;
    s.SetLabel(std::string(300, 'L').c_str());  // kept to what the length byte can say
    EXPECT_EQ(255, s.GetLabel().GetLength());
}

TEST(AnimeSequence, PastedLabelsAreMadeUnique)
{
    CAnimeSequence s;
    s.SetLabel("walk");
    std::vector<BYTE> a = s.BuildAnimationBlock(), c = s.BuildCommentBlock();
    NameCheck check;
    // The numbers are tried from 1 and put after the original label: "walk" and "walk1" are taken,
    // so "walk2" is the first free one.
    check.taken = {"walk", "walk1"};
    CAnimeSequence r;
    ASSERT_TRUE(r.ReadClipboardBlock(a.data(), a.size(), c.data(), c.size(), &check));
    EXPECT_STREQ("walk2", r.GetLabel());
}

TEST(AnimeSequence, ForgedBlocksAreRefused)
{
    CAnimeSequence s;
    Fill(s, {{1, 4}, {2, 4}});
    s.SetFrameValueFromText(FrameKindComment, 1, "abc");
    std::vector<BYTE> good = s.BuildAnimationBlock();

    std::vector<BYTE> manyFrames = good;
    // The block starts with the frame count, low byte first. At 29 bytes or more a frame, 255
    // frames need over 7000 bytes, far more than this block has.
    manyFrames[0] = 0xFF;  // 255 frames announced
    std::vector<BYTE> longComment = good;
    // The first frame starts after a 24-byte head, and its comment length follows 29 bytes of
    // values.
    longComment[24 + 29] = 0xFF;  // first comment length beyond the block
    // 30 bytes hold the head and just 6 bytes of the first frame.
    std::vector<BYTE> cut(good.begin(), good.begin() + 30);
    std::vector<BYTE> negative = good;
    // Byte 3 is the top byte of the 4-byte count; 0x80 sets its sign bit, so the 2 frames become a
    // negative number that a check against an upper limit alone would let through.
    negative[3] = 0x80;
    for (const auto& block : {manyFrames, longComment, cut, negative}) {
        CAnimeSequence r;
        r.SetLabel("kept");
        // A missing comment block is no reason to refuse, as the duration test below shows, so the
        // refusal comes from the animation block. A refused block leaves the sequence with its
        // default frame and none of the frames read so far.
        EXPECT_FALSE(r.ReadClipboardBlock(block.data(), block.size(), nullptr, 0, nullptr));
        EXPECT_EQ(1, r.GetFrameCount());
        EXPECT_EQ(0, r.GetFrame(0).cell);
    }
    // A comment block whose texts have no terminator is read up to its end.
    const BYTE comment[] = {9, 'a', 'b'};
    CAnimeSequence r;
    // The label announces 9 characters but 2 follow, so it ends with the block and nothing is left
    // for the comment.
    ASSERT_TRUE(r.ReadClipboardBlock(good.data(), good.size(), comment, sizeof(comment), nullptr));
    EXPECT_STREQ("ab", r.GetLabel());
    EXPECT_STREQ("", r.GetComment());
    EXPECT_STREQ("abc", r.GetFrame(1).comment);
}

TEST(AnimeSequence, CopiedAnimationsAreReadInNumberOrderWithDistinctLabels)
{
    CCadDataSource source;
    CAnimeSequence walk, walkAgain, jump;
    walk.SetLabel("walk");
    walkAgain.SetLabel("walk");
    jump.SetLabel("jump");
    jump.AddFrame(6, 2, 1.0f, 1.0f, 0.0f, 0, 0, "");
    ASSERT_EQ(1, walk.CopyToClipboard(&source, 0));
    ASSERT_EQ(1, walkAgain.CopyToClipboard(&source, 1));
    ASSERT_EQ(1, jump.CopyToClipboard(&source, 3));  // 2 is missing: not read
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    NameCheck check;
    check.taken = {"walk"};
    std::vector<std::unique_ptr<CAnimeSequence>> read;
    // Reading goes up from number 0 and ends at the first gap, so the answer is 2. The name check
    // knows only "walk", so the second label becomes "walk2" only because it is also compared with
    // the "walk1" read before it.
    EXPECT_EQ(2, CAnimeSequence::ReadAllFromDataObject(data, &check, read));
    ASSERT_EQ(2u, read.size());
    EXPECT_STREQ("walk1", read[0]->GetLabel());
    EXPECT_STREQ("walk2", read[1]->GetLabel());
    EXPECT_EQ(0, CAnimeSequence().CopyToClipboard(nullptr, 0));
}

TEST(AnimeSequence, CopyPairsAndTransformQuery)
{
    CAnimeSequence s;
    // The two values are limited in different ways: the cell keeps its low 16 bits in the pair,
    // 70000 - 65536 = 4464, while the duration goes to the nearest end, 65535, as soon as the
    // frame is added.
    Fill(s, {{70000, 3}, {2, 65540}});
    s.SetLabel("spin");
    s.SetValue(3);
    EXPECT_FALSE(s.HasTransform());
    auto pairs = s.GetCellDurationPairs();
    ASSERT_EQ(2u, pairs.size());
    EXPECT_EQ(WORD(70000), pairs[0].first);  // cut to 16 bits
    EXPECT_EQ(65535, pairs[1].second);       // a frame holds no longer duration
    // An offset alone counts as a transform, even with scale 1 and no rotation.
    s.SetFrameValueFromText(FrameKindY, 1, "-2");
    EXPECT_TRUE(s.HasTransform());

    CAnimeSequence copy;
    s.CopyTo(copy);
    EXPECT_EQ(2, copy.GetFrameCount());
    EXPECT_STREQ("spin", copy.GetLabel());
    EXPECT_EQ(3, copy.GetValue());
    EXPECT_EQ(-2, copy.GetFrame(1).y);
    EXPECT_EQ(1, s.SetLastFrameValue(FrameKindCell, 9));
    EXPECT_EQ(2, copy.GetFrame(1).cell);  // copies are independent
}

// A frame's scale is always one the target can show, whichever way it comes in.
// A frame's duration is what a cell file keeps of it, 16 bits: whichever way it comes in
// (added, set, pasted from another program's block), one outside 0..65535 is the nearest end.
TEST(AnimeSequence, DurationsAreBoundedToWhatAFileKeeps)
{
    // 69636 tells bounding from cutting: its low 16 bits would be 4100, a duration that looks
    // right but is wrong.
    const struct {
        int in, out;
    } cases[] = {{0, 0},  {65535, 65535}, {65536, 65535},  {69636, 65535},
                 {-1, 0}, {INT_MIN, 0},   {INT_MAX, 65535}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, CAnimeFrame::BoundDuration(c.in)) << c.in;
        CAnimeSequence s;
        s.AddFrame(0, c.in, 1.0f, 1.0f, 0.0f, 0, 0, "");
        EXPECT_EQ(c.out, s.GetFrame(1).duration) << c.in;
        s.SetFrameValue(FrameKindDuration, 0, c.in);
        EXPECT_EQ(c.out, s.GetFrame(0).duration) << c.in;
        std::vector<BYTE> block = s.BuildAnimationBlock();
        // The block was built from a frame already bounded, so the raw value is written over it:
        // 24 bytes of head, then the 4-byte cell, then the duration. Only reading the block can
        // bound it now.
        std::memcpy(block.data() + 24 + 4, &c.in, 4);
        CAnimeSequence pasted;
        ASSERT_TRUE(pasted.ReadClipboardBlock(block.data(), block.size(), nullptr, 0, nullptr));
        EXPECT_EQ(c.out, pasted.GetFrame(0).duration) << c.in;
    }
}

TEST(AnimeSequence, ScalesAreBoundedToWhatTheTargetCanShow)
{
    // Size is limited to 1/128 at the small end and 256 at the large end, and the sign is kept.
    // Zero and a value that is no number have no nearest end and become 1; infinity goes to 256.
    // Both limits are powers of two, exact in a float, so plain equality holds.
    const struct {
        float in, out;
    } cases[] = {
        {2.5f, 2.5f},
        {-0.5f, -0.5f},
        {256.0f, 256.0f},
        {1000.0f, 256.0f},
        {-67108864.0f, -256.0f},
        {0.001f, 1.0f / 128},
        {-0.001f, -1.0f / 128},
        {0.0f, 1.0f},
        {std::nanf(""), 1.0f},
        {HUGE_VALF, 256.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, CAnimeFrame::BoundScale(c.in)) << c.in;
        CAnimeSequence s;
        s.AddFrame(0, 4, c.in, c.in, 0.0f, 0, 0, "");
        EXPECT_EQ(c.out, s.GetFrame(1).scaleX) << c.in;
        CAnimeFrame f;
        f.scaleY = c.in;
        s.SetFrame(0, f);
        EXPECT_EQ(c.out, s.GetFrame(0).scaleY) << c.in;
        // Through the clipboard block, whose floats come from anywhere.
        std::vector<BYTE> block = s.BuildAnimationBlock();
        // scaleX follows the 4-byte cell and the 4-byte duration, hence 8 past the head.
        std::memcpy(block.data() + 24 + 8, &c.in, 4);
        CAnimeSequence pasted;
        ASSERT_TRUE(pasted.ReadClipboardBlock(block.data(), block.size(), nullptr, 0, nullptr));
        EXPECT_EQ(c.out, pasted.GetFrame(0).scaleX) << c.in;
    }
    CAnimeSequence s;
    // A number that parses but is out of range is taken and bounded, not refused.
    EXPECT_TRUE(s.SetFrameValueFromText(FrameKindScaleX, 0, "1e30"));
    EXPECT_EQ(256.0f, s.GetFrame(0).scaleX);
    // The steps stop at the limit.
    EXPECT_EQ(0, s.IncrementFrameValue(FrameKindScaleX, 0, 1));
    EXPECT_EQ(256.0f, s.GetFrame(0).scaleX);
    EXPECT_TRUE(s.SetFrameValueFromText(FrameKindScaleY, 0, "-255.5"));
    // -255.5 - 1 = -256.5 lies beyond the limit, so the scale stays and the answer is 0. A
    // rotation in the same place would be brought to its limit instead.
    EXPECT_EQ(0, s.DecrementFrameValue(FrameKindScaleY, 0));
    EXPECT_EQ(-255.5f, s.GetFrame(0).scaleY);
}

// A frame's rotation is always a number of at most a whole turn either way, whichever way
// it comes in: beyond that the same turn less whole turns, what is no number none; the
// transform drawn shows its whole degrees.
TEST(AnimeSequence, RotationsAreFiniteTurnsOfAtMostAWholeTurn)
{
    // Whole turns are taken off towards zero, keeping the sign: 450 - 360 = 90 and -730 + 720 =
    // -10. Exactly 360 either way stays, since the steps may end there. Infinity becomes 0, unlike
    // a scale, because it has no remainder of a turn.
    const struct {
        float in, out;
        int angle;
    } cases[] = {
        {30.7f, 30.7f, 30},     {-360.0f, -360.0f, -360}, {360.0f, 360.0f, 360}, {450.0f, 90.0f, 90},
        {-730.0f, -10.0f, -10}, {std::nanf(""), 0.0f, 0}, {HUGE_VALF, 0.0f, 0},  {-HUGE_VALF, 0.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, CAnimeFrame::BoundRotation(c.in)) << c.in;
        CAnimeSequence s;
        s.AddFrame(0, 4, 1.0f, 1.0f, c.in, 0, 0, "");
        EXPECT_EQ(c.out, s.GetFrame(1).rotation) << c.in;
        CAnimeFrame f;
        f.rotation = c.in;
        s.SetFrame(0, f);
        EXPECT_EQ(c.out, s.GetFrame(0).rotation) << c.in;
        EXPECT_EQ(c.angle, s.GetTransformAtTime(0).angle) << c.in;
        // Through the clipboard block, whose floats come from anywhere.
        std::vector<BYTE> block = s.BuildAnimationBlock();
        // The rotation comes after the cell, the duration and the two scales, 4 bytes each.
        std::memcpy(block.data() + 24 + 16, &c.in, 4);
        CAnimeSequence pasted;
        ASSERT_TRUE(pasted.ReadClipboardBlock(block.data(), block.size(), nullptr, 0, nullptr));
        EXPECT_EQ(c.out, pasted.GetFrame(0).rotation) << c.in;
    }
    // A frame filled by hand is drawn at a bounded angle too.
    CAnimeFrame raw;
    // Setting the field directly passes by the bounding, so PutTransform has to do it itself. 3e9
    // is more than a 32-bit int holds and cannot be converted as it is; less 8333333 whole turns,
    // 120 degrees remain.
    raw.rotation = 3e9f;
    DrawTransform t;
    raw.PutTransform(t);
    EXPECT_LT(std::abs(t.angle), 360);
    // The flag follows the whole degrees: an angle of 0 must not ask for a rotation.
    EXPECT_EQ(t.angle != 0, (t.flags & DrawRotate) != 0);
}

// Copied animations are taken all or none: one damaged block spoils the copy.
TEST(AnimeSequence, ADamagedCopiedAnimationSpoilsTheWholeCopy)
{
    CCadDataSource source;
    CAnimeSequence walk;
    walk.SetLabel("walk");
    ASSERT_EQ(1, walk.CopyToClipboard(&source, 0));
    std::vector<BYTE> cut = walk.BuildAnimationBlock();
    // The last 6 bytes are missing, so the block ends before its contents do.
    cut.resize(cut.size() - 6);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, cut.size());
    std::memcpy(GlobalLock(global), cut.data(), cut.size());
    GlobalUnlock(global);
    // The number at the end of the format name is the animation's place in the copy, so this block
    // follows the good one stored under 0. The data source takes over the memory, so it is not
    // freed here.
    source.CacheGlobalData(CLIPFORMAT(RegisterClipboardFormatA("BW.CADanimedata1")), global);
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    std::vector<std::unique_ptr<CAnimeSequence>> read;
    // One entry is there beforehand to show that a failed read leaves the caller's list alone: the
    // good first animation must not be added either. The answer is -1, so damage can be told from
    // a copy with no animations.
    read.push_back(std::make_unique<CAnimeSequence>());
    EXPECT_EQ(-1, CAnimeSequence::ReadAllFromDataObject(data, nullptr, read));
    EXPECT_EQ(1u, read.size());
}
