// vkszvc.dll, the stand-in of the viewer package's viewer-control library. It reports the
// video memory use mode and allocation map that the target simulator (or a test harness)
// keeps in the shared block, and while a window is registered it posts WM_APP to it each time
// the notify event is set. The watcher thread is started by the registration and joined by
// the unregistration, never inside DllMain.
// Switches, section [vkszvc] of standin.ini beside LIB (read on every call):
//   FailFirst=N                 the first N calls of every entry point since the library was
//                               loaded fail (nonzero result)
//   FailFirst.<entry point>=N   the same for one entry point (overrides FailFirst)
//   Log=path                    the call log (default: vkszvc.log in the package folder)
// Every call appends "<entry point> call=<n> result=<r>" and what it reported.
#include <windows.h>

#include <string>

#include "standins/ViewerStandin.h"

namespace {
HMODULE g_module = nullptr;
CRITICAL_SECTION g_lock;
HWND g_window = nullptr;
HANDLE g_watcher = nullptr;
HANDLE g_stop = nullptr;

enum Entry { Regist, Unregist, UseMode, GetMap, SetMap, EntryCount };
const char* const kEntryNames[EntryCount] = {"VKS_ZvcRegistNotifiedWindow", "VKS_ZvcUnregistNotifiedWindow",
                                             "VKS_ZvcGetVRAMUseMode", "VKS_ZvcGetVRAMAllocateMap",
                                             "VKS_ZvcSetVRAMAllocateMap"};
volatile LONG g_calls[EntryCount] = {};

std::string Root() { return ViewerStandin::PackageRoot(g_module); }

// Counts the call; TRUE when a switch makes this call fail.
BOOL CountAndFail(Entry entry, LONG& call)
{
    call = InterlockedIncrement(&g_calls[entry]);
    const std::string root = Root();
    const int all = ViewerStandin::SwitchInt(root, "vkszvc", "FailFirst", 0);
    const std::string key = std::string("FailFirst.") + kEntryNames[entry];
    return call <= ViewerStandin::SwitchInt(root, "vkszvc", key.c_str(), all);
}

void Log(Entry entry, LONG call, int result, const std::string& detail)
{
    ViewerStandin::AppendLine(ViewerStandin::LogFile(Root(), "vkszvc"),
                              ViewerStandin::Format("%s call=%ld result=%d%s%s", kEntryNames[entry], call,
                                                    result, detail.empty() ? "" : " ", detail.c_str()));
}

struct WatchParameter {
    HWND window;
    HANDLE stop;
};

DWORD WINAPI WatchNotifications(LPVOID parameter)
{
    WatchParameter watch = *static_cast<WatchParameter*>(parameter);
    delete static_cast<WatchParameter*>(parameter);
    HANDLE notify = CreateEventA(nullptr, FALSE, FALSE, ViewerStandin::kNotifyEventName);
    HANDLE waits[2] = {watch.stop, notify};
    while (notify != nullptr && WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        PostMessageA(watch.window, WM_APP, 0, 0);
        Log(Regist, 0, 0, ViewerStandin::Format("posted=%p", (void*)watch.window));
    }
    if (notify != nullptr)
        CloseHandle(notify);
    return 0;
}

// Ends the watcher thread, if any; called with the lock held.
void StopWatcher()
{
    if (g_watcher == nullptr)
        return;
    SetEvent(g_stop);
    WaitForSingleObject(g_watcher, INFINITE);
    CloseHandle(g_watcher);
    CloseHandle(g_stop);
    g_watcher = nullptr;
    g_stop = nullptr;
    g_window = nullptr;
}
}  // namespace

extern "C" __declspec(dllexport) int VKS_ZvcRegistNotifiedWindow(HWND window)
{
    LONG call = 0;
    if (CountAndFail(Regist, call)) {
        Log(Regist, call, 1, "failed=switch");
        return 1;
    }
    EnterCriticalSection(&g_lock);
    StopWatcher();
    int result = 0;
    g_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    WatchParameter* parameter = new WatchParameter{window, g_stop};
    g_watcher = g_stop ? CreateThread(nullptr, 0, WatchNotifications, parameter, 0, nullptr) : nullptr;
    if (g_watcher == nullptr) {
        delete parameter;
        if (g_stop)
            CloseHandle(g_stop);
        g_stop = nullptr;
        result = 2;
    } else {
        g_window = window;
    }
    LeaveCriticalSection(&g_lock);
    Log(Regist, call, result, ViewerStandin::Format("window=%p", (void*)window));
    return result;
}

extern "C" __declspec(dllexport) int VKS_ZvcUnregistNotifiedWindow(void)
{
    LONG call = 0;
    if (CountAndFail(Unregist, call)) {
        Log(Unregist, call, 1, "failed=switch");
        return 1;
    }
    EnterCriticalSection(&g_lock);
    const HWND window = g_window;
    StopWatcher();
    LeaveCriticalSection(&g_lock);
    Log(Unregist, call, 0, ViewerStandin::Format("window=%p", (void*)window));
    return 0;
}

extern "C" __declspec(dllexport) int VKS_ZvcGetVRAMUseMode(int* mode)
{
    LONG call = 0;
    if (CountAndFail(UseMode, call) || mode == nullptr) {
        Log(UseMode, call, 1, mode ? "failed=switch" : "failed=null");
        return 1;
    }
    ViewerStandin::SharedBlock block;
    ViewerStandin::ReadSharedBlock(block);
    *mode = block.useMode;
    Log(UseMode, call, 0, ViewerStandin::Format("mode=%d", *mode));
    return 0;
}

extern "C" __declspec(dllexport) int VKS_ZvcGetVRAMAllocateMap(unsigned char* map)
{
    LONG call = 0;
    if (CountAndFail(GetMap, call) || map == nullptr) {
        Log(GetMap, call, 1, map ? "failed=switch" : "failed=null");
        return 1;
    }
    ViewerStandin::SharedBlock block;
    ViewerStandin::ReadSharedBlock(block);
    std::string shown;
    for (int bank = 0; bank < 9; ++bank) {
        map[bank] = block.allocateMap[bank];
        shown += (char)('0' + (map[bank] % 10));
    }
    Log(GetMap, call, 0, "map=" + shown);
    return 0;
}

// The editor looks this entry point up and never calls it; the stand-in refuses it.
extern "C" __declspec(dllexport) int VKS_ZvcSetVRAMAllocateMap(const unsigned char*)
{
    LONG call = 0;
    CountAndFail(SetMap, call);
    Log(SetMap, call, 1, "refused=1");
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        InitializeCriticalSection(&g_lock);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        // The caller unregisters before it frees the library, so no watcher is left to join.
        DeleteCriticalSection(&g_lock);
    }
    return TRUE;
}
