// Playback on the tick apart from the window: durations, skipped frames of duration 0,
// looping, stopping at the end, forced repeat, reverse and the advance notice.
#include <gtest/gtest.h>

#include "cell/AnimePlayback.h"
#include "graphics/AnimeSequence.h"

#include <initializer_list>
#include <vector>

namespace {

// An animation of frames with these durations (cells 10, 11, ...).
void MakeFrames(CAnimeSequence& a, std::initializer_list<int> durations, int loop)
{
    // Empties the sequence in two steps: the loop removes whatever frames SetFrameCount(0) leaves,
    // so the durations below start at index 0 and are the only frames.
    a.SetFrameCount(0);
    while (a.GetFrameCount() > 0)
        a.RemoveFrame(0);
    int cell = 10;
    for (int d : durations)
        a.AddFrame(cell++, d, 1.0f, 1.0f, 0.0f, 0, 0, "");
    a.SetLoop(loop);
}

// The frame shown after each of n ticks.
std::vector<int> RunTicks(CAnimePlayback& p, const CAnimeSequence& a, int n, bool forced = false)
{
    std::vector<int> frames;
    for (int i = 0; i < n; ++i) {
        // The result of Tick is dropped. Entry i is the frame after tick i + 1, so the frame shown
        // before the first tick is not in the list.
        p.Tick(&a, forced);
        frames.push_back(p.GetFrame());
    }
    return frames;
}

// A frame of duration 4 is left on its fourth tick: ticks 1 to 3 show frame 0, tick 4 passes over
// frame 1 to frame 2, and tick 8 wraps to frame 0.
TEST(AnimePlaybackTest, ZeroDurationFramesAreSkippedAndLoopingWraps)
{
    CAnimeSequence a;
    MakeFrames(a, {4, 0, 4}, 1);
    CAnimePlayback p;
    ASSERT_TRUE(p.Toggle(CAnimePlayback::Forwards));
    EXPECT_EQ(RunTicks(p, a, 12), (std::vector<int>{0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0, 2}));
    EXPECT_TRUE(p.IsPlaying());
}

// Frame 0 ends on tick 1 and frame 1 on tick 3. With no next frame to go to, tick 3 returns
// Stopped, keeps frame 1 and ends playing.
TEST(AnimePlaybackTest, WithoutLoopPlaybackStopsOnTheLastFrame)
{
    CAnimeSequence a;
    MakeFrames(a, {1, 2}, 0);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::Stepped);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::NoStep);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::Stopped);
    EXPECT_EQ(p.GetFrame(), 1);
    EXPECT_FALSE(p.IsPlaying());
}

// Loop is 0 here, so the wrap comes only from the forced argument, which goes in with each tick.
TEST(AnimePlaybackTest, ForcedRepeatWrapsANonLoopingAnimation)
{
    CAnimeSequence a;
    MakeFrames(a, {1, 1}, 0);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    EXPECT_EQ(RunTicks(p, a, 4, true), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(p.IsPlaying());
}

// Frame 0 first runs out its 2 ticks. The step back wraps to the end, passes over frame 3 with
// duration 0 and shows frame 2 for ticks 2 to 6; tick 7 shows frame 1.
TEST(AnimePlaybackTest, ReverseFromFrameZeroGoesToTheLastFrameWithADuration)
{
    CAnimeSequence a;
    MakeFrames(a, {2, 3, 5, 0}, 1);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Reverse);
    EXPECT_EQ(RunTicks(p, a, 8), (std::vector<int>{0, 2, 2, 2, 2, 2, 1, 1}));
}

// The search for a frame with a duration has to end even when there is none. It comes back to
// frame 0, which counts as no step.
TEST(AnimePlaybackTest, AllFramesOfDurationZeroComeBackToTheStart)
{
    CAnimeSequence a;
    MakeFrames(a, {0, 0, 0}, 1);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::NoStep);
    EXPECT_EQ(p.GetFrame(), 0);
}

TEST(AnimePlaybackTest, NoFramesOrNoAnimationOnlyCountsTheTick)
{
    CAnimeSequence a;
    MakeFrames(a, {}, 1);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::NoStep);
    EXPECT_EQ(p.Tick(nullptr, false), CAnimePlayback::NoStep);
    EXPECT_EQ(p.GetFrame(), 0);
    EXPECT_TRUE(p.IsPlaying());
}

TEST(AnimePlaybackTest, PlayTwiceStopsAndStopAndRewindGoesBackToFrameZero)
{
    CAnimeSequence a;
    MakeFrames(a, {1, 1, 1}, 1);
    CAnimePlayback p;
    EXPECT_TRUE(p.Toggle(CAnimePlayback::Forwards));
    RunTicks(p, a, 2);
    // While playing, Toggle stops and returns false even when given the other direction. The frame
    // reached, 2, stays until the rewind.
    EXPECT_FALSE(p.Toggle(CAnimePlayback::Reverse));
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.GetFrame(), 2);
    p.StopAndRewind();
    EXPECT_EQ(p.GetFrame(), 0);
    EXPECT_EQ(p.GetTicks(), 0);
}

// Advance needs no Toggle before it, but it does respect durations: frame 1 lasts 2, so the second
// call returns false and only the third wraps to frame 0.
TEST(AnimePlaybackTest, AdvanceAlwaysWrapsIgnoringTheLoopFlag)
{
    CAnimeSequence a;
    MakeFrames(a, {1, 2}, 0);
    CAnimePlayback p;
    EXPECT_TRUE(p.Advance(&a));
    EXPECT_EQ(p.GetFrame(), 1);
    EXPECT_FALSE(p.Advance(&a));
    EXPECT_TRUE(p.Advance(&a));
    EXPECT_EQ(p.GetFrame(), 0);
}

// Frame, frame ticks, running time and frame time after each tick of a frame of duration 3
// then one of 2, looping: the running time never goes back, the frame time restarts with
// every frame change.
TEST(AnimePlaybackTest, RunningTimeRunsOnAndFrameTimeRestartsWithEveryFrame)
{
    CAnimeSequence a;
    MakeFrames(a, {3, 2}, 1);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    struct Expected {
        int frame, ticks, running, frameTime;
    };
    // The tick that completes a duration already belongs to the next frame: the third tick gives
    // frame 1 with 0 ticks, and the fifth, 3 + 2, is back at frame 0.
    const Expected expected[] = {{0, 1, 1, 1}, {0, 2, 2, 2}, {1, 0, 3, 0}, {1, 1, 4, 1},
                                 {0, 0, 5, 0}, {0, 1, 6, 1}, {0, 2, 7, 2}, {1, 0, 8, 0}};
    for (const Expected& e : expected) {
        p.Tick(&a, false);
        // Frames and ticks repeat between the rows; the running time does not, so it identifies
        // the row that failed.
        EXPECT_EQ(p.GetFrame(), e.frame) << "running " << e.running;
        EXPECT_EQ(p.GetTicks(), e.ticks) << "running " << e.running;
        EXPECT_EQ(p.GetRunningTime(), e.running);
        EXPECT_EQ(p.GetFrameTime(), e.frameTime) << "running " << e.running;
    }
}

// Without loop the last tick is taken back: the times stop one tick short of the end, and
// playing on from there stops again at once.
TEST(AnimePlaybackTest, StoppingAtTheEndTakesTheTimesBackToBeforeTheTick)
{
    CAnimeSequence a;
    MakeFrames(a, {1, 2}, 0);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    RunTicks(p, a, 2);
    EXPECT_EQ(p.GetRunningTime(), 2);
    EXPECT_EQ(p.GetFrameTime(), 1);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::Stopped);
    EXPECT_EQ(p.GetFrame(), 1);
    EXPECT_EQ(p.GetTicks(), 1);
    EXPECT_EQ(p.GetRunningTime(), 2);
    EXPECT_EQ(p.GetFrameTime(), 1);
    // Playback has ended by itself, so this Toggle starts it again. Frame 1 still has 1 of its 2
    // ticks counted, and the next tick reaches the end once more.
    p.Toggle(CAnimePlayback::Forwards);
    EXPECT_EQ(p.Tick(&a, false), CAnimePlayback::Stopped);
    EXPECT_EQ(p.GetRunningTime(), 2);
}

// Loop is 0, yet an empty animation does not count as having reached its end: the ticks go on
// counting.
TEST(AnimePlaybackTest, AnimationWithoutFramesStillCountsBothTimes)
{
    CAnimeSequence a;
    MakeFrames(a, {}, 0);
    CAnimePlayback p;
    p.Toggle(CAnimePlayback::Forwards);
    RunTicks(p, a, 3);
    EXPECT_EQ(p.GetTicks(), 3);
    EXPECT_EQ(p.GetRunningTime(), 3);
    EXPECT_EQ(p.GetFrameTime(), 3);
}

TEST(AnimePlaybackTest, AdvanceCountsTheRunningTimeButNotTheFrameTimeAndRewindClearsBoth)
{
    CAnimeSequence a;
    MakeFrames(a, {1, 1}, 0);
    CAnimePlayback p;
    p.Advance(&a);
    p.Advance(&a);
    EXPECT_EQ(p.GetRunningTime(), 2);
    EXPECT_EQ(p.GetFrameTime(), 0);
    // The two Advance calls came round to frame 0. This tick moves on to frame 1 and makes the
    // running time 3, so Rewind has a frame and a time to clear.
    p.Toggle(CAnimePlayback::Forwards);
    p.Tick(&a, false);
    p.Rewind();
    EXPECT_EQ(p.GetFrame(), 0);
    EXPECT_EQ(p.GetTicks(), 0);
    EXPECT_EQ(p.GetRunningTime(), 0);
    EXPECT_EQ(p.GetFrameTime(), 0);
}

}  // namespace
