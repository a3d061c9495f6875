// BenchMessageLoop: what the benches of the assembled program time the program's ticks with:
// the program's processor time, and its message loop run for a while as it runs for a user
// (sleeping until a message comes, not polling), so a program that is busy or idle shows it,
// the ticks a tick target that draws nothing handles and misses on the same loop, and the
// loop run until the program is quiet (the work a command or a step starts, idle work too).
#pragma once

#include "docbase/AnimationTicker.h"
#include "platform/WinApp.h"

#include <windows.h>

// Processor time of the program so far, in milliseconds.
inline long long ProcessorMs()
{
    FILETIME created, ended, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ticks = [](FILETIME t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;
}

// Runs the program's loop as the program runs it (the idle work after the messages that
// start it) until nothing is queued and the idle work is done.
inline void RunUntilQuiet()
{
    CWinApp* app = AfxGetApp();
    bool idle = true;
    for (int round = 0; round < 100000; ++round) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
                continue;
            }
            app->PumpMessage();
            idle = idle || app->IsIdleMessage(&msg);
            continue;
        }
        if (!idle)
            return;
        LONG count = 0;
        while (app->OnIdle(count++) && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        }
        idle = false;
    }
}

// The program's message loop for ms: it sleeps until a message comes and handles it, as the
// application's own loop does; it ends on time however busy the program is.
inline void RunMessageLoop(int ms)
{
    CWinApp* app = AfxGetApp();
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        const LONG left = static_cast<LONG>(end - ::GetTickCount());
        if (left <= 0)
            break;
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT,
                                          MWMO_INPUTAVAILABLE);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            continue;
        }
        app->PumpMessage();
    }
}

// The message loop run for ms, with the processor time it took.
struct TimedLoop {
    long long processorMs = 0;
    DWORD elapsedMs = 0;
    double Percent() const { return elapsedMs != 0 ? processorMs * 100.0 / elapsedMs : 0.0; }
};
inline TimedLoop RunTimedMessageLoop(int ms)
{
    const long long processor = ProcessorMs();
    const DWORD start = ::GetTickCount();
    RunMessageLoop(ms);
    TimedLoop loop;
    loop.elapsedMs = ::GetTickCount() - start;
    loop.processorMs = ProcessorMs() - processor;
    return loop;
}

// The baseline of a playing window: a tick target that draws nothing and is ready again as
// soon as its tick message is handled, driven by a ticker of its own as the program drives
// its animation windows, while the message loop runs for ms. What it misses is what the
// system's timer and the message loop miss by themselves.
struct BareTickFigures {
    long long handled = 0;
    long long missed = 0;
    DWORD elapsedMs = 0;
};
inline BareTickFigures RunBareTickTarget(int ms)
{
    struct NullTarget : CAnimationTickTarget {
        HWND window = nullptr;
        long long handled = 0;
        HWND GetAnimationWindow() const override { return window; }
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            auto* self = reinterpret_cast<NullTarget*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            if (message == WM_TIMER && self != nullptr) {
                ++self->handled;
                self->m_animationReady = TRUE;
                return 0;
            }
            return ::DefWindowProcA(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &NullTarget::Proc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "BenchNullTickTarget";
    ::RegisterClassA(&windowClass);
    NullTarget target;
    target.window = ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      windowClass.hInstance, nullptr);
    ::SetWindowLongPtrA(target.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&target));
    target.m_animationPlaying = TRUE;
    CAnimationTicker ticker;
    ticker.Start(16, [&target]() { DriveAnimationTarget(target); });
    RunMessageLoop(300);
    BareTickFigures figures;
    const long long handled0 = target.handled, missed0 = target.m_missedTicks;
    figures.elapsedMs = RunTimedMessageLoop(ms).elapsedMs;
    figures.handled = target.handled - handled0;
    figures.missed = target.m_missedTicks - missed0;
    ticker.Stop();
    target.m_animationPlaying = FALSE;
    ::DestroyWindow(target.window);
    return figures;
}
