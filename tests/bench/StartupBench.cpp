// Start-up, exit and idle cost of the editor, paired in the same run with a minimal window
// program of the same build. Each round starts one program, waits until its main window is
// visible (launch time), lets it idle and takes the processor time it used meanwhile (idle
// cost), then sends WM_CLOSE and waits for the process to end (exit time). The programs take
// turns, so a busy machine weighs on both alike. Not a test: run it by hand, optionally with
// the number of rounds and the idle seconds per round:
//   startup_bench.exe [rounds=10] [idle seconds=10]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* name;
    std::string path;
    const char* windowClass;
    std::vector<double> launch, exit, idle;  // ms, ms, per cent of one core
};

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double CpuMs(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!::GetProcessTimes(process, &created, &ended, &kernel, &user))
        return 0;
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// The visible top-level window of class in process id, nullptr when none.
HWND VisibleWindowOf(const char* windowClass, DWORD id)
{
    for (HWND window = ::FindWindowA(windowClass, nullptr); window != nullptr;
         window = ::FindWindowExA(nullptr, window, windowClass, nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == id && ::IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

bool RunRound(Program& program, DWORD idleSeconds)
{
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    std::string line = "\"" + program.path + "\"";
    const double start = Now();
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        std::fprintf(stderr, "cannot start %s\n", program.path.c_str());
        return false;
    }
    HWND window = nullptr;
    while (window == nullptr && Now() - start < 60000) {
        window = VisibleWindowOf(program.windowClass, info.dwProcessId);
        if (window == nullptr)
            ::Sleep(2);
    }
    const double shown = Now();
    bool ok = window != nullptr;
    if (ok) {
        ::Sleep(2000);  // the rest of the start-up (first paints, idle updates) settles
        const double cpuBefore = CpuMs(info.hProcess);
        const double idleStart = Now();
        ::Sleep(idleSeconds * 1000);
        const double idleCpu = CpuMs(info.hProcess) - cpuBefore;
        program.idle.push_back(100.0 * idleCpu / (Now() - idleStart));
        const double closing = Now();
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        ok = ::WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0;
        program.launch.push_back(shown - start);
        program.exit.push_back(Now() - closing);
    }
    if (!ok)
        ::TerminateProcess(info.hProcess, 1);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return ok;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const DWORD idleSeconds = argc > 2 ? static_cast<DWORD>(std::max(1, std::atoi(argv[2]))) : 10;
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder = folder.substr(0, folder.find_last_of('\\'));
    const std::string build = folder.substr(0, folder.find_last_of('\\'));
    Program editor{"Tessarin", build + "\\Tessarin\\Tessarin.exe", "Tessarin", {}, {}, {}};
    Program minimal{"minimal window", folder + "\\minimal_window.exe", "TessarinBenchMinimal", {}, {}, {}};
    // One round each first, not counted: the system's caches fill.
    Program warmEditor = editor, warmMinimal = minimal;
    if (!RunRound(warmEditor, 1) || !RunRound(warmMinimal, 1))
        return 1;
    for (int i = 0; i < rounds; ++i)
        if (!RunRound(editor, idleSeconds) || !RunRound(minimal, idleSeconds))
            return 1;
    for (const Program* p : {&editor, &minimal})
        std::printf("%-15s launch %7.1f ms  exit %7.1f ms  idle %5.2f%% of a core  (medians of %d)\n",
                    p->name, Median(p->launch), Median(p->exit), Median(p->idle), rounds);
    std::printf("launch ratio %.2fx, exit beyond the minimal program %+.1f ms\n",
                Median(editor.launch) / Median(minimal.launch), Median(editor.exit) - Median(minimal.exit));
    return 0;
}
