// AnimationTicker.h - the 16 ms animation tick and what animation views implement for it.
//
// A multimedia timer fires on the system's timer thread. Its callback touches no document
// or view: it only posts one message to a hidden message window of the user-interface
// thread, and posts no further one until that message was handled (so a busy thread never
// collects a backlog). The ticks that fell while a message was pending are counted and
// handed to the handler with the next one, so the views still count every missed tick.
// The handler runs on the user-interface thread, where walking the documents and views is
// safe. The multimedia timer runs only while an animation target plays: an editor whose
// animation windows are all stopped (or that has none) has no timer waking it sixty times
// a second.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

// Implemented by the animation views (cell and multi-cell animation windows): the tick
// recognises them by this base and drives them.
class CAnimationTickTarget
{
public:
    CAnimationTickTarget();
    CAnimationTickTarget(const CAnimationTickTarget& other);
    CAnimationTickTarget& operator=(const CAnimationTickTarget& other) = default;
    virtual ~CAnimationTickTarget();

    // How many targets exist now (any thread may ask).
    static LONG GetLiveCount() { return s_liveCount.load(); }
    // How many targets play now (any thread may ask). Targets start and stop playing on the
    // user-interface thread, where the first one to play starts the tickers' timers and the
    // last one to stop (or to go away playing) stops them.
    static LONG GetPlayingCount() { return s_playingCount.load(); }

    // The window the tick's WM_TIMER goes to.
    virtual HWND GetAnimationWindow() const = 0;

    // A playing flag that reads and is set as a BOOL and keeps the count of playing targets.
    class PlayingFlag
    {
    public:
        PlayingFlag() = default;
        PlayingFlag(const PlayingFlag& other) { Set(other.m_on); }
        ~PlayingFlag() { Set(FALSE); }
        PlayingFlag& operator=(const PlayingFlag& other)
        {
            Set(other.m_on);
            return *this;
        }
        PlayingFlag& operator=(BOOL on)
        {
            Set(on);
            return *this;
        }
        operator BOOL() const { return m_on; }

    private:
        void Set(BOOL on);
        BOOL m_on = FALSE;
    };

    PlayingFlag m_animationPlaying;  // the animation runs
    BOOL m_animationReady = TRUE;    // the last frame was drawn; set again by the view
    int m_missedTicks = 0;           // ticks that came while not ready; the view catches up

private:
    static inline std::atomic<LONG> s_liveCount{0};
    static inline std::atomic<LONG> s_playingCount{0};
};

// One drive step: a playing and ready target gets WM_TIMER (both parameters 0) posted to
// its window and loses its ready flag; any other target counts one missed tick.
void DriveAnimationTarget(CAnimationTickTarget& target);

// Owns the multimedia timer and the hidden window its ticks arrive at; not copyable.
class CAnimationTicker
{
public:
    // Called on the user-interface thread once per tick.
    using TickHandler = std::function<void()>;

    CAnimationTicker();
    // Stops the timer and destroys the window.
    ~CAnimationTicker();
    CAnimationTicker(const CAnimationTicker&) = delete;
    CAnimationTicker& operator=(const CAnimationTicker&) = delete;

    // Starts ticking every periodMs (resolution the same): the periodic timer runs whenever
    // an animation target plays. handler runs on the calling thread, which must pump
    // messages. FALSE (nothing running) when the window or a needed timer could not be
    // made. A running ticker is stopped first.
    BOOL Start(UINT periodMs, TickHandler handler);
    // Kills the timer (no callback runs after it returns) and destroys the window.
    void Stop();

    // Whether the ticker was started and not stopped (its timer may rest meanwhile).
    bool IsStarted() const { return m_window != nullptr; }
    // The multimedia timer id, 0 when none runs (not started, or no animation target plays).
    UINT GetTimerId() const { return m_timerId.load(); }
    // The hidden window the ticks are posted to, nullptr when not started.
    HWND GetWindow() const { return m_window; }
    // Whether msg is a tick message of a ticker: it is not user activity, so it must not
    // restart the idle-time work of the message loop.
    static bool IsTickMessage(const MSG& msg);

    // The timer thread's entry: posts the tick message when id is the running timer's and no
    // tick is pending; counts the tick for the pending one when one is. user is the ticker.

    // Starts or stops the timers of the started tickers as animation targets started or
    // stopped playing.
    static void OnTargetCountChanged();
    static void CALLBACK AnimationTimerCallback(UINT id, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnTickMessage();
    BOOL StartTimer();
    void StopTimer();

    std::atomic<UINT> m_timerId{0};
    std::atomic<bool> m_pending{false};  // a tick message is posted and not yet handled
    std::atomic<LONG> m_extraTicks{0};   // ticks that fell while one was pending
    HWND m_window = nullptr;
    UINT m_periodMs = 0;
    TickHandler m_handler;
};
