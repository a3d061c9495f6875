// vksmcs.dll, the stand-in of the viewer package's stream library: VKS_McsOpenStream opens
// the target simulator's pipe and hands the handle over to the caller, who writes, reads,
// peeks at and closes it like any pipe; the library keeps no reference to it.
// Switches, section [vksmcs] of standin.ini beside LIB (read on every call):
//   FailFirst=N      the first N calls since the library was loaded return null
//   ReturnInvalid=1  every call returns -1
//   DelayMs=d        every call first sleeps d ms
//   WaitMs=w         how long a call waits for the pipe to accept (default 100)
//   Log=path         the call log (default: vksmcs.log in the package folder)
// Every call appends "call=<n> channel=<c> flags=<f> result=<ok|null|invalid> error=<code>".
#include <windows.h>

#include "standins/ViewerStandin.h"

namespace {
HMODULE g_module = nullptr;
volatile LONG g_calls = 0;

// Opens the pipe, waiting up to waitMs while it does not exist yet or serves another client.
HANDLE OpenPipe(DWORD waitMs, DWORD& error)
{
    const DWORD start = GetTickCount();
    for (;;) {
        HANDLE pipe = CreateFileA(ViewerStandin::kPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            DWORD mode = PIPE_READMODE_MESSAGE;
            if (SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr))
                return pipe;
            error = GetLastError();
            CloseHandle(pipe);
            return nullptr;
        }
        error = GetLastError();
        if (GetTickCount() - start >= waitMs)
            return nullptr;
        if (error == ERROR_PIPE_BUSY)
            WaitNamedPipeA(ViewerStandin::kPipeName, 20);
        else
            Sleep(20);
    }
}
}  // namespace

extern "C" __declspec(dllexport) HANDLE VKS_McsOpenStream(int channel, int flags)
{
    const std::string root = ViewerStandin::PackageRoot(g_module);
    const LONG call = InterlockedIncrement(&g_calls);
    const int delay = ViewerStandin::SwitchInt(root, "vksmcs", "DelayMs", 0);
    if (delay > 0)
        Sleep((DWORD)delay);
    HANDLE result = nullptr;
    DWORD error = 0;
    const char* outcome = "null";
    if (ViewerStandin::SwitchInt(root, "vksmcs", "ReturnInvalid", 0) != 0) {
        result = INVALID_HANDLE_VALUE;
        outcome = "invalid";
    } else if (channel == ViewerStandin::kChannel &&
               call > ViewerStandin::SwitchInt(root, "vksmcs", "FailFirst", 0)) {
        result = OpenPipe((DWORD)ViewerStandin::SwitchInt(root, "vksmcs", "WaitMs", 100), error);
        if (result != nullptr)
            outcome = "ok";
    }
    ViewerStandin::AppendLine(ViewerStandin::LogFile(root, "vksmcs"),
                              ViewerStandin::Format("call=%ld channel=%d flags=%d result=%s error=%lu", call,
                                                    channel, flags, outcome, error));
    return result;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
