// A second process started by a test: the built program, or the test program itself running
// one of its disabled tests; ended (killed) when the test lets go of it.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

// The program the build assembles: build\Tessarin\Tessarin.exe beside the tests' folder.
inline std::string BuiltProgramPath()
{
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    path = path.substr(0, path.find_last_of('\\'));  // the tests' folder
    path = path.substr(0, path.find_last_of('\\'));  // the build folder
    return path + "\\Tessarin\\Tessarin.exe";
}

// The command line that runs one disabled test of this test program in another process.
inline std::string DisabledTestCommand(const std::string& testName)
{
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    return "\"" + std::string(module) + "\" --gtest_also_run_disabled_tests --gtest_filter=" + testName;
}

// The longest a test waits for a started program to show, do or end something before it
// calls the program hung. Every wait ends as soon as what it waits for has come: the limit
// only stops a hang, and stands far above a start on a busy machine (tens of seconds).
constexpr DWORD kProgramWaitLimit = 180000;

// Waits until done() holds, looking every 50 ms; false when it did not within
// kProgramWaitLimit.
template <class Done>
bool WaitUntil(Done done)
{
    for (const DWORD start = ::GetTickCount(); !done(); ::Sleep(50))
        if (::GetTickCount() - start > kProgramWaitLimit)
            return false;
    return true;
}

// Owns the process and thread handles of a started process.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess() { Close(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the command line with this process's environment, less the test runner's
    // sharding variables: a test program started with them runs only its share of the one
    // test its command line names, which is nothing in every share but the first.
    bool Start(const std::string& commandLine)
    {
        Close();
        STARTUPINFOA startup = {sizeof startup};
        std::string line = commandLine;
        std::string environment = EnvironmentWithoutSharding();
        return ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, &environment[0], nullptr,
                                &startup, &m_info) != FALSE;
    }
    bool WaitEnd(DWORD ms = kProgramWaitLimit)
    {
        return ::WaitForSingleObject(m_info.hProcess, ms) == WAIT_OBJECT_0;
    }
    // Waits until the process waits for input with nothing queued (its start is over).
    void WaitIdle() { ::WaitForInputIdle(m_info.hProcess, kProgramWaitLimit); }
    // Waits until done() holds, looking every 50 ms; false when the process ended without it
    // or it did not come within kProgramWaitLimit.
    template <class Done>
    bool WaitFor(Done done)
    {
        bool ended = false;
        return WaitUntil([&] { return done() || (ended = WaitEnd(50)); }) && !ended;
    }
    // Ends the process at once, wherever it is, and waits until it is gone.
    void Kill()
    {
        if (m_info.hProcess == nullptr)
            return;
        ::TerminateProcess(m_info.hProcess, 99);
        ::WaitForSingleObject(m_info.hProcess, 30000);
    }
    DWORD ExitCode()
    {
        DWORD code = 0;
        ::GetExitCodeProcess(m_info.hProcess, &code);
        return code;
    }
    DWORD Id() const { return m_info.dwProcessId; }

private:
    static std::string EnvironmentWithoutSharding()
    {
        std::string block;
        char* all = ::GetEnvironmentStringsA();
        for (const char* entry = all; entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1) {
            const std::string text = entry;
            if (text.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 || text.rfind("GTEST_SHARD_INDEX=", 0) == 0 ||
                text.rfind("GTEST_SHARD_STATUS_FILE=", 0) == 0)
                continue;
            block += text;
            block += '\0';
        }
        if (all != nullptr)
            ::FreeEnvironmentStringsA(all);
        block += '\0';
        return block;
    }

    void Close()
    {
        if (m_info.hProcess == nullptr)
            return;
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_info.hProcess, 99);
        ::CloseHandle(m_info.hProcess);
        ::CloseHandle(m_info.hThread);
        m_info = {};
    }

    PROCESS_INFORMATION m_info = {};
};
