// The 16 ms animation tick: the drive step, the active view, the ticker's message
// hand-over and one run on the real timer.
#include <gtest/gtest.h>

#include "docbase/AnimationTicker.h"
#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The tick's timer id, 0 while no timer runs (or before the tick was first started).
UINT TimerIdOf(const CTessarinApp& app)
{
    const CAnimationTicker* ticker = app.GetAnimationTicker();
    return ticker != nullptr ? ticker->GetTimerId() : 0;
}

bool TickStarted(const CTessarinApp& app)
{
    const CAnimationTicker* ticker = app.GetAnimationTicker();
    return ticker != nullptr && ticker->IsStarted();
}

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

}  // namespace

struct DriveCase {
    BOOL playing;
    BOOL ready;
    int timers;
    BOOL readyAfter;
    int missedAfter;
};

class DriveStep : public testing::TestWithParam<DriveCase>
{};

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
                         testing::Values(DriveCase{TRUE, TRUE, 1, FALSE, 3},
                                         DriveCase{TRUE, FALSE, 0, FALSE, 4},
                                         DriveCase{FALSE, TRUE, 0, TRUE, 4},
                                         DriveCase{FALSE, FALSE, 0, FALSE, 4}));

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
    EXPECT_EQ(&second, app.m_pActiveAnimationView);
    app.OnAnimationTick();
    EXPECT_EQ(0, first.TakeTimers());
    EXPECT_EQ(1, second.TakeTimers());

    app.SetActiveAnimationView(&second, FALSE);
    EXPECT_EQ(nullptr, app.m_pActiveAnimationView);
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
    EXPECT_EQ(nullptr, app.m_pActiveAnimationView);
    app.OnAnimationTick();  // must not touch the gone view
}

TEST(AnimationTick, EveryTickDrivesAViewThatDrawsAndCountsMissesOfOneThatDoesNot)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    CTestAnimeView view;
    view.m_animationPlaying = TRUE;
    app.SetActiveAnimationView(&view, TRUE);

    // A view that draws every frame in time gets a timer message per tick.
    const int kTicks = 30;
    int timers = 0;
    for (int i = 0; i < kTicks; ++i) {
        app.OnAnimationTick();
        timers += view.TakeTimers();
        view.m_animationReady = TRUE;  // the view drew its frame
    }
    EXPECT_EQ(kTicks, timers);
    EXPECT_EQ(0, view.m_missedTicks);

    // A view that does not draw gets one message, then counts the ticks it missed.
    for (int i = 0; i < kTicks; ++i)
        app.OnAnimationTick();
    EXPECT_EQ(1, view.TakeTimers());
    EXPECT_EQ(kTicks - 1, view.m_missedTicks);
}

TEST(AnimationTick, RealTimerDrivesTheActiveViewUntilStopped)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 0;
    CTestAnimeView view;
    view.m_animationPlaying = TRUE;
    app.SetActiveAnimationView(&view, TRUE);
    ASSERT_TRUE(app.StartAnimationTick());
    EXPECT_NE(0u, TimerIdOf(app));  // an animation view exists

    // The real timer reaches the view on this thread; the wait only ends a run whose
    // timer never fires and says nothing about the tick's speed.
    int timers = 0;
    const DWORD start = ::GetTickCount();
    while (timers < 3 && ::GetTickCount() - start < 10000)
        timers += PumpTicks(view, 50, true);
    EXPECT_GE(timers, 3);

    app.StopAnimationTick();
    EXPECT_EQ(0u, TimerIdOf(app));
    EXPECT_FALSE(TickStarted(app));
    view.m_missedTicks = 0;
    view.m_animationReady = FALSE;  // every tick that still came would count
    PumpTicks(view, 100, false);
    EXPECT_EQ(0, view.m_missedTicks);  // no tick after the stop
}

namespace {

// An animation target without a window: it only has to exist.
struct BareTarget : CAnimationTickTarget {
    HWND GetAnimationWindow() const override { return nullptr; }
};

int TakeTickMessages(CAnimationTicker& ticker)
{
    int queued = 0;
    MSG msg;
    while (::PeekMessageA(&msg, ticker.GetWindow(), 0, 0, PM_REMOVE)) {
        ++queued;
        ::DispatchMessageA(&msg);
    }
    return queued;
}

}  // namespace

TEST(AnimationTicker, TheTimerRunsOnlyWhileAnAnimationTargetPlays)
{
    CAnimationTicker ticker;
    int handled = 0;
    ASSERT_EQ(0, CAnimationTickTarget::GetLiveCount());
    ASSERT_EQ(0, CAnimationTickTarget::GetPlayingCount());
    ASSERT_TRUE(ticker.Start(60000, [&handled]() { ++handled; }));
    EXPECT_TRUE(ticker.IsStarted());
    EXPECT_EQ(0u, ticker.GetTimerId());  // nothing to drive: no timer thread wakes
    UINT id = 0;
    {
        BareTarget target;
        EXPECT_EQ(0u, ticker.GetTimerId());  // a stopped animation costs no tick
        target.m_animationPlaying = TRUE;
        id = ticker.GetTimerId();
        EXPECT_NE(0u, id);
        BareTarget copy = target;  // copies are targets too, playing as the original
        EXPECT_EQ(2, CAnimationTickTarget::GetLiveCount());
        EXPECT_EQ(2, CAnimationTickTarget::GetPlayingCount());
        CAnimationTicker::AnimationTimerCallback(id, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
        EXPECT_EQ(1, TakeTickMessages(ticker));
        EXPECT_EQ(1, handled);
        target.m_animationPlaying = FALSE;
        EXPECT_EQ(id, ticker.GetTimerId());  // the copy still plays
        copy.m_animationPlaying = FALSE;
        EXPECT_EQ(0u, ticker.GetTimerId());  // the last one stopped
        copy.m_animationPlaying = TRUE;
        id = ticker.GetTimerId();
        EXPECT_NE(0u, id);
    }  // the copy goes away playing
    EXPECT_EQ(0, CAnimationTickTarget::GetLiveCount());
    EXPECT_EQ(0, CAnimationTickTarget::GetPlayingCount());
    EXPECT_EQ(0u, ticker.GetTimerId());
    EXPECT_TRUE(ticker.IsStarted());
    // A late tick of the killed timer (or of none) wakes nobody.
    CAnimationTicker::AnimationTimerCallback(id, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
    CAnimationTicker::AnimationTimerCallback(0, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
    EXPECT_EQ(0, TakeTickMessages(ticker));
    // The next playing target starts it again, and stopping the ticker keeps it stopped.
    {
        BareTarget again;
        again.m_animationPlaying = TRUE;
        EXPECT_NE(0u, ticker.GetTimerId());
        ticker.Stop();
        EXPECT_EQ(0u, ticker.GetTimerId());
    }
    BareTarget afterStop;
    afterStop.m_animationPlaying = TRUE;
    EXPECT_EQ(0u, ticker.GetTimerId());
    EXPECT_FALSE(ticker.IsStarted());
}
