// Two real copies of the program: the second hands its file to the first and ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

const char kTree[] = "Software\\MORVANTA\\Tessarin";

std::string ProgramPath()
{
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    path = path.substr(0, path.find_last_of('\\'));  // the tests' folder
    path = path.substr(0, path.find_last_of('\\'));  // the build folder
    return path + "\\Tessarin\\Tessarin.exe";
}

// Owns the process and thread handles of a started copy.
class Process
{
public:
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
HWND FindBoxOf(DWORD processId)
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

// Every text of the box's children joined.
std::string TextsOf(HWND box)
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

// A clean start (the program built, no copy running, no stored settings) and the first
// copy started with its main window shown.
class HandOverProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = ProgramPath();
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(program.c_str())) << program;
        ASSERT_EQ(nullptr, ::FindWindowA("Tessarin", nullptr)) << "another copy is running";
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    }

    void StartFirstCopy()
    {
        ASSERT_TRUE(first.Start("\"" + program + "\""));
        for (int i = 0; i < 300 && window == nullptr; ++i) {
            ::Sleep(100);
            window = ::FindWindowA("Tessarin", nullptr);
        }
        ASSERT_NE(nullptr, window);
    }

    std::string program;
    Process first;
    HWND window = nullptr;
};

}  // namespace

TEST_F(HandOverProgram, SecondCopyHandsItsFileToTheFirstAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    ::ShowWindow(window, SW_MINIMIZE);
    for (int i = 0; i < 50 && !::IsIconic(window); ++i)
        ::Sleep(100);
    ASSERT_TRUE(::IsIconic(window));

    // The file has an extension no document kind opens and does not exist, so the first
    // copy says it cannot find it: its message names the file it was handed. The box is
    // answered here.
    const std::string file = "C:\\tessarin-handover-test\\missing.handover-test";
    Process second;
    ASSERT_TRUE(second.Start("\"" + program + "\" \"" + file + "\""));
    std::string boxTexts;
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        ended = second.WaitEnd(100);
        if (HWND box = FindBoxOf(first.Id())) {
            boxTexts += TextsOf(box);
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    }
    EXPECT_TRUE(ended) << "the second copy did not end";
    EXPECT_NE(std::string::npos, boxTexts.find("missing.handover-test")) << boxTexts;
    EXPECT_FALSE(first.WaitEnd(0)) << "the first copy ended";
    // The sender restores the minimised window once the receiver is done.
    for (int i = 0; i < 50 && ::IsIconic(window); ++i)
        ::Sleep(100);
    EXPECT_FALSE(::IsIconic(window));

    ::PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitEnd(30000));
    EXPECT_EQ(0u, first.ExitCode());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}

TEST_F(HandOverProgram, SecondCopyWithoutFileOnlyEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());

    Process second;
    ASSERT_TRUE(second.Start("\"" + program + "\""));
    EXPECT_TRUE(second.WaitEnd(30000));
    EXPECT_EQ(nullptr, FindBoxOf(first.Id()));
    EXPECT_FALSE(first.WaitEnd(0));

    // File > Exit ends the first copy with code 0.
    ::PostMessageA(window, WM_COMMAND, 0xE141, 0);
    ASSERT_TRUE(first.WaitEnd(30000));
    EXPECT_EQ(0u, first.ExitCode());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}
