// Two real copies of the program: the second hands its file to the first and ends.
#include <gtest/gtest.h>

#include "app/HandOver.h"
#include "app/MainFrame.h"
#include "platform/WinApp.h"
#include "support/ChildProcess.h"
#include "support/MessagePump.h"
#include "tests/app/ProgramCopies.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const char kTree[] = "Software\\MORVANTA\\Tessarin";

// A clean start (the program built, no copy running, no stored settings) and the first
// copy started with its main window shown.
class HandOverProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = BuiltProgramPath();
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(program.c_str())) << program;
        ASSERT_EQ(nullptr, ::FindWindowA("Tessarin", nullptr)) << "another copy is running";
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    }

    void StartFirstCopy()
    {
        ASSERT_TRUE(first.Start("\"" + program + "\""));
        ASSERT_TRUE(first.WaitFor([&] { return (window = ::FindWindowA("Tessarin", nullptr)) != nullptr; }))
            << "the first copy showed no main window";
    }

    std::string program;
    ChildProcess first;
    HWND window = nullptr;
};

}  // namespace

TEST_F(HandOverProgram, SecondCopyHandsItsFileToTheFirstAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    ::ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window) != FALSE; }));

    // The file has an extension no document kind opens and does not exist, so the first
    // copy says it cannot find it: its message names the file it was handed. The box is
    // answered here.
    const std::string file = "C:\\tessarin-handover-test\\missing.handover-test";
    ChildProcess second;
    ASSERT_TRUE(second.Start("\"" + program + "\" \"" + file + "\""));
    // The first copy opens the file after the second copy's message has returned, so the
    // second copy may end before the box shows: the box is looked for on its own.
    EXPECT_TRUE(second.WaitEnd()) << "the second copy did not end";
    HWND box = WaitForWindow([&] { return FindBoxOf(first.Id()); });
    ASSERT_NE(nullptr, box) << "the first copy did not open the file";
    const std::string boxTexts = TextsOf(box);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_NE(std::string::npos, boxTexts.find("missing.handover-test")) << boxTexts;
    EXPECT_FALSE(first.WaitEnd(0)) << "the first copy ended";
    // The sender restores the minimised window once the receiver is done.
    EXPECT_TRUE(WaitUntil([&] { return !::IsIconic(window); })) << "the window stayed minimised";

    ::PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitEnd());
    EXPECT_EQ(0u, first.ExitCode());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}

TEST_F(HandOverProgram, SecondCopyWithoutFileOnlyEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());

    ChildProcess second;
    ASSERT_TRUE(second.Start("\"" + program + "\""));
    EXPECT_TRUE(second.WaitEnd());
    EXPECT_EQ(nullptr, FindBoxOf(first.Id()));
    EXPECT_FALSE(first.WaitEnd(0));

    // File > Exit ends the first copy with code 0.
    ::PostMessageA(window, WM_COMMAND, 0xE141, 0);
    ASSERT_TRUE(first.WaitEnd());
    EXPECT_EQ(0u, first.ExitCode());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}

TEST_F(HandOverProgram, SecondCopyEndsWhileTheFirstStillShowsTheMessageAboutItsFile)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    const std::string file = "C:\\tessarin-handover-test\\still-missing.handover-test";
    ChildProcess second;
    ASSERT_TRUE(second.Start("\"" + program + "\" \"" + file + "\""));
    // Nobody answers the first copy's message: the second copy must end all the same.
    EXPECT_TRUE(second.WaitEnd()) << "the second copy waited for the first copy's message";
    HWND box = WaitForWindow([&] { return FindBoxOf(first.Id()); });
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, TextsOf(box).find("still-missing.handover-test"));
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);

    ::PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitEnd());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}

namespace {

// This test process plays a first copy that is closing: it holds the copies' mutex and a
// main frame whose close question runs step.
class CClosingFirstCopy : public CWinApp
{
public:
    BOOL SaveAllModified() override
    {
        if (m_duringQuestion)
            m_duringQuestion();
        return TRUE;
    }
    CDocument* OpenDocumentFile(LPCTSTR) override { return nullptr; }
    std::function<void()> m_duringQuestion;
};

// Pumps this thread's messages for about ms.
void PumpFor(DWORD ms)
{
    for (DWORD waited = 0; waited < ms; waited += 20) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(20);
    }
}

// The whole text of the file at path, empty when it cannot be read.
std::string FileText(const std::string& path)
{
    std::string text;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

// The main window of process id, nullptr when it has none.
HWND FindMainWindowOf(DWORD processId)
{
    for (HWND window = ::FindWindowA("Tessarin", nullptr); window != nullptr;
         window = ::FindWindowExA(nullptr, window, "Tessarin", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId)
            return window;
    }
    return nullptr;
}

}  // namespace

TEST_F(HandOverProgram, ASecondCopyStartedWhileTheFirstIsClosingWaitsAndOpensItsFile)
{
    auto guard = std::make_unique<CSingleInstanceGuard>();
    ASSERT_TRUE(guard->Acquire());
    CClosingFirstCopy app;
    CMainFrame* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "closing first copy"));
    app.m_pMainWnd = frame;

    const std::string file = "C:\\tessarin-handover-test\\closing-gap.handover-test";
    // The second copy writes a line per hand-over attempt: its ending can then be explained.
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string trace = std::string(temp) + "tessarin-closing-gap-trace.txt";
    ::DeleteFileA(trace.c_str());
    ::SetEnvironmentVariableA("TESSARIN_STARTUP_TRACE", trace.c_str());
    struct TraceOff {
        ~TraceOff() { ::SetEnvironmentVariableA("TESSARIN_STARTUP_TRACE", nullptr); }
    } traceOff;
    ChildProcess second;
    app.m_duringQuestion = [&]() {
        // The second copy starts while this copy is closing; it hands its file over (and is
        // refused) or finds no window any more: either way it must not end.
        ASSERT_TRUE(second.Start("\"" + program + "\" \"" + file + "\""));
        // The second copy's shared block lives only while its message is answered, so its
        // trace tells when it has been refused.
        WaitUntil([&] {
            PumpFor(50);
            return FileText(trace).find("hand-over: refused") != std::string::npos;
        });
    };
    frame->SendMessage(WM_CLOSE, 0, 0);
    DropQuitMessages();
    EXPECT_FALSE(second.WaitEnd(0)) << "the second copy ended with its file, code " << second.ExitCode()
                                    << ", trace:\n"
                                    << FileText(trace);
    guard.reset();  // this copy ends

    // The second copy is now the first: it opens its file, which does not exist.
    HWND box = WaitForWindow([&] { return FindBoxOf(second.Id()); });
    ASSERT_NE(nullptr, box) << "the second copy did not open its file";
    EXPECT_NE(std::string::npos, TextsOf(box).find("closing-gap.handover-test"));
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND main = WaitForWindow([&] { return FindMainWindowOf(second.Id()); });
    ASSERT_NE(nullptr, main);
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(second.WaitEnd());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}

TEST_F(HandOverProgram, ADamagedCharacterFileOnTheCommandLineShowsTheReadersMessageInTheProgramsBox)
{
    // The character reader refuses a file that is no character file; the program shows its
    // message, which names the file, in a box of its own.
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string name = "tessarin-damaged-message.zcg";
    const std::string file = std::string(temp) + name;
    HANDLE written = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, written);
    const char bytes[] = "this is not a character file";
    DWORD count = 0;
    ::WriteFile(written, bytes, sizeof bytes, &count, nullptr);
    ::CloseHandle(written);

    ChildProcess copy;
    ASSERT_TRUE(copy.Start("\"" + program + "\" \"" + file + "\""));
    HWND box = WaitForWindow([&] { return FindBoxOf(copy.Id()); });
    ASSERT_NE(nullptr, box) << "the program showed no message";
    const std::string texts = TextsOf(box);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    // The reader's own message: the file, then why it was refused.
    const size_t at = texts.find(name);
    EXPECT_NE(std::string::npos, at) << texts;
    EXPECT_TRUE(at != std::string::npos &&
                texts.find_first_not_of("\r\n ", at + name.size()) != std::string::npos)
        << texts;

    HWND main = WaitForWindow([&] { return FindMainWindowOf(copy.Id()); });
    ASSERT_NE(nullptr, main);
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(copy.WaitEnd());
    ::DeleteFileA(file.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}
