// The 16 ms animation tick: the drive step, the active view, the ticker's message
// hand-over and one run on the real timer.
#include <gtest/gtest.h>

#include "app/AnimationTicker.h"
#include "app/MainFrame.h"
#include "app/PreviewServices.h"
#include "app/TessarinApp.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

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
    EXPECT_NE(0u, app.GetAnimationTimerId());  // an animation view exists

    // The real timer reaches the view on this thread; the wait only ends a run whose
    // timer never fires and says nothing about the tick's speed.
    int timers = 0;
    const DWORD start = ::GetTickCount();
    while (timers < 3 && ::GetTickCount() - start < 10000)
        timers += PumpTicks(view, 50, true);
    EXPECT_GE(timers, 3);

    app.StopAnimationTick();
    EXPECT_EQ(0u, app.GetAnimationTimerId());
    EXPECT_FALSE(app.IsAnimationTickStarted());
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

TEST(AnimationTicker, TheTimerRunsOnlyWhileAnAnimationTargetExists)
{
    CAnimationTicker ticker;
    int handled = 0;
    ASSERT_EQ(0, CAnimationTickTarget::GetLiveCount());
    ASSERT_TRUE(ticker.Start(60000, [&handled]() { ++handled; }));
    EXPECT_TRUE(ticker.IsStarted());
    EXPECT_EQ(0u, ticker.GetTimerId());  // nothing to drive: no timer thread wakes
    UINT id = 0;
    {
        BareTarget target;
        id = ticker.GetTimerId();
        EXPECT_NE(0u, id);
        BareTarget copy = target;  // copies are targets too
        EXPECT_EQ(2, CAnimationTickTarget::GetLiveCount());
        CAnimationTicker::AnimationTimerCallback(id, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
        EXPECT_EQ(1, TakeTickMessages(ticker));
        EXPECT_EQ(1, handled);
    }
    EXPECT_EQ(0, CAnimationTickTarget::GetLiveCount());
    EXPECT_EQ(0u, ticker.GetTimerId());
    EXPECT_TRUE(ticker.IsStarted());
    // A late tick of the killed timer (or of none) wakes nobody.
    CAnimationTicker::AnimationTimerCallback(id, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
    CAnimationTicker::AnimationTimerCallback(0, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
    EXPECT_EQ(0, TakeTickMessages(ticker));
    // The next target starts it again, and stopping the ticker keeps it stopped.
    {
        BareTarget again;
        EXPECT_NE(0u, ticker.GetTimerId());
        ticker.Stop();
        EXPECT_EQ(0u, ticker.GetTimerId());
    }
    BareTarget afterStop;
    EXPECT_EQ(0u, ticker.GetTimerId());
    EXPECT_FALSE(ticker.IsStarted());
}

TEST(AnimationTicker, TheTickMessageDoesNotRestartIdleWorkButOtherMessagesDo)
{
    CTessarinApp app;
    CAnimationTicker ticker;
    BareTarget target;
    ASSERT_TRUE(ticker.Start(60000, []() {}));
    CAnimationTicker::AnimationTimerCallback(ticker.GetTimerId(), 0, reinterpret_cast<DWORD_PTR>(&ticker), 0,
                                             0);
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageA(&msg, ticker.GetWindow(), 0, 0, PM_REMOVE));
    EXPECT_FALSE(app.IsIdleMessage(&msg));
    // The same message number for another window is somebody else's message.
    HWND other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    MSG foreign = msg;
    foreign.hwnd = other;
    EXPECT_TRUE(app.IsIdleMessage(&foreign));
    MSG key = {};
    key.hwnd = other;
    key.message = WM_KEYDOWN;
    EXPECT_TRUE(app.IsIdleMessage(&key));
    // The main frame's outline timer neither; a timer of another window does.
    CWnd frame;
    frame.Attach(other);
    app.m_pMainWnd = &frame;
    MSG outline = {};
    outline.hwnd = other;
    outline.message = WM_TIMER;
    outline.wParam = CMainFrame::kOutlineTimer;
    EXPECT_FALSE(app.IsIdleMessage(&outline));
    outline.wParam = CMainFrame::kOutlineTimer + 1;
    EXPECT_TRUE(app.IsIdleMessage(&outline));
    app.m_pMainWnd = nullptr;
    frame.Detach();
    ::DestroyWindow(other);
}

TEST(AnimationTicker, ABusyThreadGetsOneMessageAndEveryTickCounted)
{
    CAnimationTicker ticker;
    int handled = 0;
    BareTarget target;  // ticks are delivered only while an animation target exists
    // A period far longer than the test: every tick below comes from the test itself.
    ASSERT_TRUE(ticker.Start(60000, [&handled]() { ++handled; }));
    const UINT id = ticker.GetTimerId();
    // The thread is busy: 20 ticks fall while nothing is handled.
    for (int i = 0; i < 20; ++i)
        CAnimationTicker::AnimationTimerCallback(id, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);
    // A tick of another timer is not this ticker's.
    CAnimationTicker::AnimationTimerCallback(id + 1, 0, reinterpret_cast<DWORD_PTR>(&ticker), 0, 0);

    int queued = 0;
    MSG msg;
    while (::PeekMessageA(&msg, ticker.GetWindow(), 0, 0, PM_REMOVE)) {
        ++queued;
        ::DispatchMessageA(&msg);
    }
    EXPECT_EQ(1, queued);    // no backlog of tick messages
    EXPECT_EQ(20, handled);  // but the ticks that fell meanwhile all reach the handler
    ticker.Stop();
    EXPECT_EQ(0u, ticker.GetTimerId());
}

// --- walking the documents ----------------------------------------------------------------

namespace {

class CTickTestDoc : public CDocument
{};

// A plain view that records the hints it is updated with.
class CHintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { m_hints.push_back((int)hint); }
    std::vector<int> m_hints;
};

// A template of test documents whose views the test owns.
struct DocumentSet {
    explicit DocumentSet(UINT id) : m_template(new CMultiDocTemplate(id, nullptr, nullptr, nullptr)) {}
    ~DocumentSet()
    {
        for (auto& entry : m_views)
            entry.first->RemoveView(entry.second);
    }
    CDocument* AddDocument()
    {
        CDocument* doc = new CTickTestDoc;
        m_template->AddDocument(doc);
        return doc;
    }
    void Attach(CDocument* doc, CView* view)
    {
        doc->AddView(view);
        m_views.push_back({doc, view});
    }
    std::unique_ptr<CMultiDocTemplate> m_template;
    std::vector<std::pair<CDocument*, CView*>> m_views;
};

}  // namespace

TEST(AnimationTick, WithInactivePlayEveryDocumentsFirstAnimationViewIsDriven)
{
    CTessarinApp app;
    app.m_objOption[CSettings::ObjPlayInactiveAnime] = 1;
    CHintView plain;
    CTestAnimeView cellFirst, cellSecond, otherDocView, multiFirst, active;
    for (CTestAnimeView* view : {&cellFirst, &cellSecond, &otherDocView, &multiFirst, &active})
        view->m_animationPlaying = TRUE;
    {
        DocumentSet cells(151), multiCells(295);
        CDocument* cell = cells.AddDocument();
        cells.Attach(cell, &plain);  // not an animation view: passed over
        cells.Attach(cell, &cellFirst);
        cells.Attach(cell, &cellSecond);
        cells.Attach(cells.AddDocument(), &otherDocView);
        multiCells.Attach(multiCells.AddDocument(), &multiFirst);
        app.m_pCellTemplate = cells.m_template.get();
        app.m_pMultiCellTemplate = multiCells.m_template.get();
        app.SetActiveAnimationView(&active, TRUE);  // not in any document

        app.OnAnimationTick();
        EXPECT_EQ(1, cellFirst.TakeTimers());
        EXPECT_EQ(0, cellSecond.TakeTimers());
        EXPECT_EQ(0, cellSecond.m_missedTicks);
        EXPECT_EQ(1, otherDocView.TakeTimers());
        EXPECT_EQ(1, multiFirst.TakeTimers());
        EXPECT_EQ(0, active.TakeTimers());
        app.m_pCellTemplate = app.m_pMultiCellTemplate = nullptr;
    }
}

TEST(IdleWork, CountOneSendsHint25ToCharacterAndScreenDocuments)
{
    CTessarinApp app;
    CHintView character, screen, cell;
    {
        DocumentSet characters(130), screens(131), cells(151);
        characters.Attach(characters.AddDocument(), &character);
        screens.Attach(screens.AddDocument(), &screen);
        cells.Attach(cells.AddDocument(), &cell);
        app.m_pCharacterTemplate = characters.m_template.get();
        app.m_pScreenTemplate = screens.m_template.get();
        app.m_pCellTemplate = cells.m_template.get();

        app.OnIdle(0);
        EXPECT_TRUE(character.m_hints.empty());
        app.OnIdle(1);
        EXPECT_EQ(std::vector<int>{25}, character.m_hints);
        EXPECT_EQ(std::vector<int>{25}, screen.m_hints);
        EXPECT_TRUE(cell.m_hints.empty());
        app.m_pCharacterTemplate = app.m_pScreenTemplate = app.m_pCellTemplate = nullptr;
    }
}

namespace {

class CCountingLink : public CPreviewLinkService
{
public:
    BOOL EnsureStream(BOOL, BOOL) override { return FALSE; }
    BOOL OpenViewerStream() override { return FALSE; }
    BOOL CloseViewerStream(BOOL) override
    {
        ++s_closed;
        return TRUE;
    }
    BOOL GetVramUseMode(int&) override { return FALSE; }
    void HandlePreviewError() override { ++s_errorsHandled; }
    BOOL IsTransferActive() override { return FALSE; }
    BOOL StopAndReset() override { return TRUE; }
    BOOL FitToShareMode() override { return FALSE; }
    BOOL StartPreview(WPARAM, LPARAM) override { return FALSE; }
    static int s_errorsHandled;
    static int s_closed;
};
int CCountingLink::s_errorsHandled = 0;
int CCountingLink::s_closed = 0;

class CCountingTransfer : public CPreviewTransferService
{
public:
    void ResendEditedData() override { ++s_resent; }
    static int s_resent;
};
int CCountingTransfer::s_resent = 0;

}  // namespace

TEST(IdleWork, ConnectedPreviewResendsWhenEnabledAndHandlesErrors)
{
    CTessarinApp::SetPreviewServicesFactory([](CPreviewLinkService*& link, CPreviewTransferService*& map) {
        link = new CCountingLink;
        map = new CCountingTransfer;
    });
    CTessarinApp app;
    CTessarinApp::SetPreviewServicesFactory(nullptr);
    CCountingLink::s_errorsHandled = CCountingLink::s_closed = CCountingTransfer::s_resent = 0;

    app.OnIdle(0);  // idle preview: nothing
    EXPECT_EQ(0, CCountingTransfer::s_resent);
    app.m_previewState = 2;
    app.m_resendEnabled = FALSE;
    app.OnIdle(0);
    EXPECT_EQ(0, CCountingTransfer::s_resent);
    EXPECT_EQ(1, CCountingLink::s_errorsHandled);
    app.m_resendEnabled = TRUE;
    app.OnIdle(0);
    EXPECT_EQ(1, CCountingTransfer::s_resent);
    EXPECT_EQ(2, CCountingLink::s_errorsHandled);

    app.ExitInstance();  // lets the preview go
    EXPECT_EQ(1, CCountingLink::s_closed);
}
