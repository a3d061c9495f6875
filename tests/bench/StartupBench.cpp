// Start-up and exit cost of the editor, paired in the same run with a minimal window program
// of the same build. Each round starts one program, waits until its main window is visible
// (launch time), lets it settle, then sends WM_CLOSE and waits for the process to end (exit
// time). The programs take turns, so a busy machine weighs on both alike. The idle cost is
// measured from outside by tests/bench/idle-cost.sh (the processor times of another process
// are not visible from here under every system). Not a test: run it by hand, optionally with
// the number of rounds: startup_bench.exe [rounds=10]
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
    std::vector<double> launch, exit;  // ms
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

bool RunRound(Program& program)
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
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder = folder.substr(0, folder.find_last_of('\\'));
    const std::string build = folder.substr(0, folder.find_last_of('\\'));
    Program editor{"Tessarin", build + "\\Tessarin\\Tessarin.exe", "Tessarin", {}, {}};
    Program minimal{"minimal window", folder + "\\minimal_window.exe", "TessarinBenchMinimal", {}, {}};
    // One round each first, not counted: the system's caches fill.
    Program warmEditor = editor, warmMinimal = minimal;
    if (!RunRound(warmEditor) || !RunRound(warmMinimal))
        return 1;
    for (int i = 0; i < rounds; ++i)
        if (!RunRound(editor) || !RunRound(minimal))
            return 1;
    for (const Program* p : {&editor, &minimal})
        std::printf("%-15s launch %7.1f ms  exit %7.1f ms  (medians of %d)\n", p->name, Median(p->launch),
                    Median(p->exit), rounds);
    std::printf("launch ratio %.2fx, exit beyond the minimal program %+.1f ms\n",
                Median(editor.launch) / Median(minimal.launch), Median(editor.exit) - Median(minimal.exit));
    return 0;
}
