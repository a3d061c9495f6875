// The animation tick: multimedia timer, hidden tick window and the drive step.
#include "docbase/AnimationTicker.h"

#include "docbase/EditorContext.h"

#include <mmsystem.h>

#include <algorithm>
#include <vector>

namespace {

const char kTickWindowClass[] = "TessarinAnimationTick";
const UINT kTickMessage = WM_APP + 0x101;

// The started tickers (all on the user-interface thread), for the targets' comings and goings.
std::vector<CAnimationTicker*>& StartedTickers()
{
    static std::vector<CAnimationTicker*> tickers;
    return tickers;
}

BOOL RegisterTickWindowClass(WNDPROC proc)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    if (::GetClassInfoA(instance, kTickWindowClass, &wc))
        return TRUE;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = kTickWindowClass;
    return ::RegisterClassA(&wc) != 0;
}

}  // namespace

CAnimationTickTarget::CAnimationTickTarget() { ++s_liveCount; }

CAnimationTickTarget::CAnimationTickTarget(const CAnimationTickTarget& other)
    : m_animationPlaying(other.m_animationPlaying), m_animationReady(other.m_animationReady),
      m_missedTicks(other.m_missedTicks)
{
    ++s_liveCount;
}

void CAnimationTickTarget::PlayingFlag::Set(BOOL on)
{
    on = on ? TRUE : FALSE;
    if (on == m_on)
        return;
    m_on = on;
    if (on ? ++s_playingCount == 1 : --s_playingCount == 0)
        CAnimationTicker::OnTargetCountChanged();
}

CAnimationTickTarget::~CAnimationTickTarget()
{
    --s_liveCount;  // its playing flag, going with it, stops the timers it kept running
    // A view that goes away must not stay the tick's active one.
    if (IAnimationClock* clock = EditorAnimationClock())
        clock->ForgetAnimationTarget(this);
}

void DriveAnimationTarget(CAnimationTickTarget& target)
{
    if (target.m_animationPlaying && target.m_animationReady) {
        target.m_animationReady = FALSE;
        ::PostMessageA(target.GetAnimationWindow(), WM_TIMER, 0, 0);
    } else {
        ++target.m_missedTicks;
    }
}

CAnimationTicker::CAnimationTicker() = default;

CAnimationTicker::~CAnimationTicker() { Stop(); }

BOOL CAnimationTicker::Start(UINT periodMs, TickHandler handler)
{
    Stop();
    if (!RegisterTickWindowClass(&CAnimationTicker::WindowProc))
        return FALSE;
    m_window = ::CreateWindowExA(0, kTickWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
    if (m_window == nullptr)
        return FALSE;
    ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_handler = std::move(handler);
    m_periodMs = periodMs;
    m_pending = false;
    m_extraTicks = 0;
    StartedTickers().push_back(this);
    if (CAnimationTickTarget::GetPlayingCount() > 0 && !StartTimer()) {
        Stop();
        return FALSE;
    }
    return TRUE;
}

BOOL CAnimationTicker::StartTimer()
{
    if (m_timerId.load() != 0)
        return TRUE;
    // Synchronous kill: once the timer is killed no callback still runs on this object.
    UINT id = ::timeSetEvent(m_periodMs, m_periodMs, &CAnimationTicker::AnimationTimerCallback,
                             reinterpret_cast<DWORD_PTR>(this),
                             TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    m_timerId = id;
    return id != 0;
}

void CAnimationTicker::StopTimer()
{
    UINT id = m_timerId.exchange(0);
    if (id != 0)
        ::timeKillEvent(id);
}

void CAnimationTicker::OnTargetCountChanged()
{
    const bool wanted = CAnimationTickTarget::GetPlayingCount() > 0;
    for (CAnimationTicker* ticker : StartedTickers()) {
        if (wanted)
            ticker->StartTimer();  // a failure leaves it resting until the next target
        else
            ticker->StopTimer();
    }
}

void CAnimationTicker::Stop()
{
    StopTimer();
    auto& tickers = StartedTickers();
    tickers.erase(std::remove(tickers.begin(), tickers.end(), this), tickers.end());
    if (m_window != nullptr) {
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);  // a tick message still queued goes with it
        m_window = nullptr;
    }
    m_handler = nullptr;
    m_pending = false;
}

void CALLBACK CAnimationTicker::AnimationTimerCallback(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* ticker = reinterpret_cast<CAnimationTicker*>(user);
    if (ticker == nullptr || id == 0 || id != ticker->m_timerId.load())
        return;
    if (ticker->m_pending.exchange(true)) {
        ++ticker->m_extraTicks;  // the last tick is still waiting: count this one instead
        return;
    }
    if (!::PostMessageA(ticker->m_window, kTickMessage, 0, 0))
        ticker->m_pending = false;
}

bool CAnimationTicker::IsTickMessage(const MSG& msg)
{
    // Other windows may use the same message number; the tick window is known by its procedure.
    return msg.message == kTickMessage && msg.hwnd != nullptr &&
           ::GetWindowLongPtrA(msg.hwnd, GWLP_WNDPROC) ==
               reinterpret_cast<LONG_PTR>(&CAnimationTicker::WindowProc);
}

LRESULT CALLBACK CAnimationTicker::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTickMessage) {
        auto* ticker = reinterpret_cast<CAnimationTicker*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (ticker != nullptr)
            ticker->OnTickMessage();
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void CAnimationTicker::OnTickMessage()
{
    // Every tick that fell while this message waited is handled now, so the views count
    // them as missed just as if they had come one by one.
    LONG ticks = 1 + m_extraTicks.exchange(0);
    try {
        for (LONG i = 0; i < ticks && m_handler; ++i)
            m_handler();
    } catch (...) {
        // Nothing may unwind into the system's window procedure; the next tick tries again.
    }
    m_pending = false;
}
