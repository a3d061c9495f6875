// The application object: the idle loop, thread messages and the command line.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"
#include "support/MessageBoxRecorder.h"

#include <string>
#include <vector>

namespace {

const UINT WM_TEST_THREAD = WM_APP + 7;

// Records the counts that Run passes to OnIdle and ends the loop itself: the first round finishes
// by posting a thread message, the second by posting WM_QUIT with code 5.
class CIdleApp : public CWinApp
{
public:
    std::vector<LONG> counts;
    int threadMessages = 0;
    int rounds = 0;

    BOOL OnIdle(LONG lCount) override
    {
        CWinApp::OnIdle(lCount);
        counts.push_back(lCount);
        // TRUE asks for another call with the next count, so a round is 0, 1, 2.
        if (lCount < 2)
            return TRUE;
        // End of one idle round: a posted message must start the counts again at 0.
        if (++rounds == 1)
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_TEST_THREAD, 0, 0);
        else
            ::PostQuitMessage(5);
        // FALSE lets the loop wait for a message. One has just been posted in either branch, so
        // the wait ends.
        return FALSE;
    }
    void OnThreadMessage(WPARAM, LPARAM) { ++threadMessages; }
    DECLARE_MESSAGE_MAP()
};

// A thread message has no window to go to, so it is the application's own map that must name its
// handler.
BEGIN_MESSAGE_MAP(CIdleApp, CWinApp)
    ON_THREAD_MESSAGE(WM_TEST_THREAD, &CIdleApp::OnThreadMessage)
END_MESSAGE_MAP()

void DrainMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace

TEST(WinAppLoop, IdleCountsRiseAndStartAgainAfterAMessage)
{
    // Messages left by earlier tests would restart the counts, and a leftover WM_QUIT would end
    // Run too soon.
    DrainMessages();
    CIdleApp app;
    // Constructing the object is enough to make it the current application.
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(5, app.Run());  // the WM_QUIT code comes back through ExitInstance
    EXPECT_EQ((std::vector<LONG>{0, 1, 2, 0, 1, 2}), app.counts);
    EXPECT_EQ(1, app.threadMessages);
}

namespace {

// Records each file name it is asked to open and lets openSucceeds choose the result, so no
// document templates are needed.
class CShellApp : public CWinApp
{
public:
    std::vector<std::string> opened;
    BOOL openSucceeds = TRUE;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        opened.push_back(lpszFileName);
        return openSucceeds ? reinterpret_cast<CDocument*>(this) : nullptr;  // only tested for null
    }
};

}  // namespace

TEST(WinAppCommandLine, ArgumentsBecomeTheShellCommand)
{
    struct Case {
        const char* line;
        int command;
        const char* file;
        const char* printer;
    };
    // Options start with '/' or '-'. Quotes keep blanks in a name and are dropped, and a second
    // file name is ignored. After /pt the order is file, printer, driver, port: "x.kcg prn drv
    // port" gives the printer "prn".
    const Case cases[] = {
        {"", CCommandLineInfo::FileNew, "", ""},
        {"a.kcg", CCommandLineInfo::FileOpen, "a.kcg", ""},
        {"\"C:\\My Files\\a b.kcg\" second.kcg", CCommandLineInfo::FileOpen, "C:\\My Files\\a b.kcg", ""},
        {"/p x.kcg", CCommandLineInfo::FilePrint, "x.kcg", ""},
        {"/pt x.kcg prn drv port", CCommandLineInfo::FilePrintTo, "x.kcg", "prn"},
        {"/dde", CCommandLineInfo::FileDDE, "", ""},
        {"-Embedding", CCommandLineInfo::FileNothing, "", ""},
        {"/Automation a.kcg", CCommandLineInfo::FileOpen, "a.kcg", ""},
    };
    for (const Case& c : cases) {
        CShellApp app;
        std::string line = c.line;
        // The member is a writable pointer, so the literal is copied first; for an empty line
        // &line[0] points at the terminator.
        app.m_lpCmdLine = &line[0];
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.command, (int)info.m_nShellCommand) << c.line;
        EXPECT_STREQ(c.file, info.m_strFileName.GetString()) << c.line;
        EXPECT_STREQ(c.printer, info.m_strPrinterName.GetString()) << c.line;
    }
}

TEST(WinAppCommandLine, ShellOpenGoesThroughOpenDocumentFileAndReportsFailure)
{
    CShellApp app;
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = "C:\\data\\one.kcl";
    EXPECT_TRUE(app.ProcessShellCommand(info));
    // The same command again, with only the null result changed; the two recorded names show that
    // the failing call also reached OpenDocumentFile.
    app.openSucceeds = FALSE;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    EXPECT_EQ((std::vector<std::string>{"C:\\data\\one.kcl", "C:\\data\\one.kcl"}), app.opened);
}

namespace {

// Counts the idle update messages it and its child receive.
class CIdleCounter : public CWnd
{
public:
    int updates = 0;
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CIdleCounter::OnIdleUpdate)
END_MESSAGE_MAP()

}  // namespace

TEST(WinAppLoop, BaseIdleUpdatesTheMainWindowAndItsDescendantsAtCountZero)
{
    CWinApp app;
    CIdleCounter main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                              nullptr));
    CIdleCounter child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &main, 1));
    // The idle update starts from this pointer, which is set by hand because no InitInstance runs
    // here.
    app.m_pMainWnd = &main;
    // TRUE at count 0 asks for one more call; FALSE at count 1 ends the round.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(1, main.updates);
    EXPECT_EQ(1, child.updates);
    EXPECT_FALSE(app.OnIdle(1));  // count 1 only frees temporary wrappers
    EXPECT_EQ(1, main.updates);
    // main is declared after app and is destructed first, so the pointer is cleared before it
    // would dangle.
    app.m_pMainWnd = nullptr;
}

namespace {

// InitInstance returns FALSE or throws, but never returns TRUE, so no message loop is entered.
class CStartApp : public CWinApp
{
public:
    enum class Start { Refuse, ThrowLayer, ThrowOther };
    Start start;
    explicit CStartApp(Start s) : start(s) {}
    BOOL InitInstance() override
    {
        if (start == Start::ThrowLayer)
            throw new CInvalidArgException;
        // An int is not caught by a handler for CException pointers, so this case needs a guard
        // that takes other types too.
        if (start == Start::ThrowOther)
            throw 42;
        return FALSE;
    }
    // 3 differs from the 1 expected after an exception, so the test can tell which path gave the
    // code.
    int ExitInstance() override { return 3; }
};

}  // namespace

TEST(WinAppStart, TheWholeRunIsGuardedAndARefusedStartStillExits)
{
    struct Case {
        CStartApp::Start start;
        int code;
        size_t reports;
    };
    const Case cases[] = {
        {CStartApp::Start::Refuse, 3, 0},      // ExitInstance's code
        {CStartApp::Start::ThrowLayer, 1, 1},  // reported, the program ends with 1
        {CStartApp::Start::ThrowOther, 1, 1},
    };
    for (const Case& c : cases) {
        // A new recorder for each case starts its count at zero.
        MessageBoxRecorder boxes;
        CStartApp app(c.start);
        char commandLine[] = "";
        EXPECT_EQ(c.code, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, commandLine, SW_HIDE));
        EXPECT_EQ(c.reports, boxes.Count());
        // The name is filled in even when the start is refused or throws.
        EXPECT_STRNE("", app.m_pszExeName);
    }
}
