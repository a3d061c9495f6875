// Test support for tests that run the built program itself: its path, a started copy of it,
// and the dialog boxes it shows, found and read from this process.
#pragma once

#include <windows.h>

#include <string>

// The program the build made beside the test programs ("Tessarin\Tessarin.exe").
inline std::string ProgramPath()
{
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    path = path.substr(0, path.find_last_of('\\'));  // the tests' folder
    path = path.substr(0, path.find_last_of('\\'));  // the build folder
    return path + "\\Tessarin\\Tessarin.exe";
}

// Owns the process and thread handles of a started copy; a copy still running at the end is
// ended.
class Process
{
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process()
    {
        if (m_info.hProcess != nullptr) {
            if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_info.hProcess, 99);
            ::CloseHandle(m_info.hProcess);
            ::CloseHandle(m_info.hThread);
        }
    }
    bool Start(const std::string& commandLine)
    {
        STARTUPINFOA startup = {sizeof startup};
        std::string line = commandLine;
        return ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &m_info) != FALSE;
    }
    bool WaitEnd(DWORD ms) { return ::WaitForSingleObject(m_info.hProcess, ms) == WAIT_OBJECT_0; }
    // Waits up to ms until the copy waits for input with nothing queued (its start is over).
    void WaitIdle(DWORD ms) { ::WaitForInputIdle(m_info.hProcess, ms); }
    DWORD ExitCode()
    {
        DWORD code = 0;
        ::GetExitCodeProcess(m_info.hProcess, &code);
        return code;
    }
    DWORD Id() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
};

// The first visible dialog box of process id (a message box), nullptr when none.
inline HWND FindBoxOf(DWORD processId)
{
    struct Search {
        DWORD id;
        HWND found;
    } search = {processId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            char cls[32] = "";
            ::GetClassNameA(window, cls, sizeof cls);
            if (owner == s->id && std::string(cls) == "#32770" && ::IsWindowVisible(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks for a window with find every 100 ms for up to 30 s; nullptr when none came.
template <class Find>
HWND WaitForWindow(Find find)
{
    for (int i = 0; i < 300; ++i) {
        if (HWND window = find())
            return window;
        ::Sleep(100);
    }
    return nullptr;
}

// Every text of the box's children joined.
inline std::string TextsOf(HWND box)
{
    std::string texts;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[1024] = "";
        ::GetWindowTextA(child, text, sizeof text);
        texts += text;
        texts += '\n';
    }
    return texts;
}
