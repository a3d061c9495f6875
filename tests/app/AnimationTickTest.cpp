// The 16 ms animation tick: the drive step, the active view and the real timer.
#include <gtest/gtest.h>

#include "app/AnimationTicker.h"
#include "app/TessarinApp.h"
#include "platform/View.h"

#include <windows.h>

namespace {

// An animation view with a hidden window of its own for the tick's WM_TIMER.
class CTestAnimeView : public CView, public CAnimationTickTarget
{
public:
    CTestAnimeView()
    {
        m_window = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~CTestAnimeView() override { ::DestroyWindow(m_window); }
    void OnDraw(CDC*) override {}
    HWND GetAnimationWindow() const override { return m_window; }

    // Removes the WM_TIMER messages waiting for the window; returns how many there were.
    int TakeTimers()
    {
        int count = 0;
        MSG msg;
        while (::PeekMessageA(&msg, m_window, WM_TIMER, WM_TIMER, PM_REMOVE))
            ++count;
        return count;
    }

    HWND m_window = nullptr;
};

// Pumps this thread's messages for ms; every WM_TIMER for view is counted and, when
// drawFrames, answered by setting the ready flag again as a view does after drawing.
int PumpTicks(CTestAnimeView& view, DWORD ms, bool drawFrames)
{
    int timers = 0;
    DWORD start = ::GetTickCount();
    MSG msg;
    while (::GetTickCount() - start < ms) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == view.m_window && msg.message == WM_TIMER) {
                ++timers;
                if (drawFrames)
                    view.m_animationReady = TRUE;
                continue;
            }
            ::DispatchMessageA(&msg);
        }
        ::Sleep(2);
    }
    return timers;
}

} // namespace

struct DriveCase {
    BOOL playing;
    BOOL ready;
    int timers;
    BOOL readyAfter;
    int missedAfter;
};

class DriveStep : public testing::TestWithParam<DriveCase> {};

TEST_P(DriveStep, PostsToAReadyPlayingViewElseCountsAMiss)
{
    CTestAnimeView view;
    view.m_animationPlaying = GetParam().playing;
    view.m_animationReady = GetParam().ready;
    view.m_missedTicks = 3;
    DriveAnimationTarget(view);
    EXPECT_EQ(GetParam().timers, view.TakeTimers());
    EXPECT_EQ(GetParam().readyAfter, view.m_animationReady);
    EXPECT_EQ(GetParam().missedAfter, view.m_missedTicks);
}

INSTANTIATE_TEST_SUITE_P(Flags, DriveStep,
                         testing::Values(DriveCase{TRUE, TRUE, 1, FALSE, 3}, DriveCase{TRUE, FALSE, 0, FALSE, 4},
                                         DriveCase{FALSE, TRUE, 0, TRUE, 4}, DriveCase{FALSE, FALSE, 0, FALSE, 4}));

TEST(AnimationTick, ActiveViewGetsOneTimerThenCountsMissesUntilReady)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    CTestAnimeView view;
    view.m_animationPlaying = TRUE;
    app.SetActiveAnimationView(&view, TRUE);

    app.OnAnimationTick();
    app.OnAnimationTick();
    app.OnAnimationTick();
    EXPECT_EQ(1, view.TakeTimers());
    EXPECT_EQ(2, view.m_missedTicks);

    view.m_animationReady = TRUE;  // the view drew its frame
    app.OnAnimationTick();
    EXPECT_EQ(1, view.TakeTimers());
    EXPECT_EQ(2, view.m_missedTicks);
}

TEST(AnimationTick, OnlyTheLastActivatedViewPlaysAndAnotherDeactivationKeepsIt)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    CTestAnimeView first, second;
    first.m_animationPlaying = second.m_animationPlaying = TRUE;
    app.SetActiveAnimationView(&first, TRUE);
    app.SetActiveAnimationView(&second, TRUE);
    app.SetActiveAnimationView(&first, FALSE);  // not the remembered one: no effect
    EXPECT_EQ(&second, app.GetActiveAnimationView());
    app.OnAnimationTick();
    EXPECT_EQ(0, first.TakeTimers());
    EXPECT_EQ(1, second.TakeTimers());

    app.SetActiveAnimationView(&second, FALSE);
    EXPECT_EQ(nullptr, app.GetActiveAnimationView());
    app.OnAnimationTick();
    EXPECT_EQ(0, second.TakeTimers());
}

TEST(AnimationTick, AViewThatGoesAwayIsForgotten)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    {
        CTestAnimeView view;
        app.SetActiveAnimationView(&view, TRUE);
    }
    EXPECT_EQ(nullptr, app.GetActiveAnimationView());
    app.OnAnimationTick();  // must not touch the gone view
}

TEST(AnimationTick, RealTimerDrivesAReadyViewAndCountsMissesOtherwise)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    CTestAnimeView view;
    view.m_animationPlaying = TRUE;
    app.SetActiveAnimationView(&view, TRUE);
    ASSERT_TRUE(app.StartAnimationTick());
    EXPECT_NE(0u, app.m_animationTimerId);

    // A view that draws every frame in time gets a timer message per tick (16 ms).
    int timers = PumpTicks(view, 480, true);
    EXPECT_GE(timers, 12);
    EXPECT_LE(timers, 40);
    EXPECT_LE(view.m_missedTicks, 6);

    // A view that does not draw gets one message, then counts the ticks it missed.
    view.m_missedTicks = 0;
    view.m_animationReady = TRUE;
    timers = PumpTicks(view, 480, false);
    EXPECT_EQ(1, timers);
    EXPECT_GE(view.m_missedTicks, 12);

    app.StopAnimationTick();
    EXPECT_EQ(0u, app.m_animationTimerId);
    int missed = view.m_missedTicks;
    PumpTicks(view, 100, false);
    EXPECT_EQ(missed, view.m_missedTicks);  // no tick after the stop
}

TEST(AnimationTicker, ABusyThreadGetsOneMessageAndEveryTickCounted)
{
    CAnimationTicker ticker;
    int handled = 0;
    ASSERT_TRUE(ticker.Start(16, [&handled]() { ++handled; }));
    ::Sleep(320);  // the thread is busy: ticks fall while nothing is handled

    int queued = 0;
    MSG msg;
    while (::PeekMessageA(&msg, ticker.GetWindow(), 0, 0, PM_REMOVE)) {
        ++queued;
        ::DispatchMessageA(&msg);
    }
    EXPECT_EQ(1, queued);  // no backlog of tick messages
    EXPECT_GE(handled, 12);  // but the ticks that fell meanwhile all reach the handler
    EXPECT_LE(handled, 30);
    ticker.Stop();
    EXPECT_EQ(0u, ticker.GetTimerId());
}
