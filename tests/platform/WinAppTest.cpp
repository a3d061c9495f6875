// The application object: the idle loop, thread messages and the command line.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"

#include <string>
#include <vector>

namespace {

const UINT WM_TEST_THREAD = WM_APP + 7;

class CIdleApp : public CWinApp {
public:
    std::vector<LONG> counts;
    int threadMessages = 0;
    int rounds = 0;

    BOOL OnIdle(LONG lCount) override
    {
        CWinApp::OnIdle(lCount);
        counts.push_back(lCount);
        if (lCount < 2)
            return TRUE;
        // End of one idle round: a posted message must start the counts again at 0.
        if (++rounds == 1)
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_TEST_THREAD, 0, 0);
        else
            ::PostQuitMessage(5);
        return FALSE;
    }
    void OnThreadMessage(WPARAM, LPARAM) { ++threadMessages; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleApp, CWinApp)
    ON_THREAD_MESSAGE(WM_TEST_THREAD, &CIdleApp::OnThreadMessage)
END_MESSAGE_MAP()

void DrainMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

} // namespace

TEST(WinAppLoop, IdleCountsRiseAndStartAgainAfterAMessage)
{
    DrainMessages();
    CIdleApp app;
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(5, app.Run());  // the WM_QUIT code comes back through ExitInstance
    EXPECT_EQ((std::vector<LONG>{ 0, 1, 2, 0, 1, 2 }), app.counts);
    EXPECT_EQ(1, app.threadMessages);
}

namespace {

class CShellApp : public CWinApp {
public:
    std::vector<std::string> opened;
    BOOL openSucceeds = TRUE;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        opened.push_back(lpszFileName);
        return openSucceeds ? reinterpret_cast<CDocument*>(this) : nullptr;  // only tested for null
    }
};

} // namespace

TEST(WinAppCommandLine, ArgumentsBecomeTheShellCommand)
{
    struct Case {
        const char* line;
        int command;
        const char* file;
        const char* printer;
    };
    const Case cases[] = {
        { "", CCommandLineInfo::FileNew, "", "" },
        { "a.kcg", CCommandLineInfo::FileOpen, "a.kcg", "" },
        { "\"C:\\My Files\\a b.kcg\" second.kcg", CCommandLineInfo::FileOpen, "C:\\My Files\\a b.kcg", "" },
        { "/p x.kcg", CCommandLineInfo::FilePrint, "x.kcg", "" },
        { "/pt x.kcg prn drv port", CCommandLineInfo::FilePrintTo, "x.kcg", "prn" },
        { "/dde", CCommandLineInfo::FileDDE, "", "" },
        { "-Embedding", CCommandLineInfo::FileNothing, "", "" },
        { "/Automation a.kcg", CCommandLineInfo::FileOpen, "a.kcg", "" },
    };
    for (const Case& c : cases) {
        CShellApp app;
        std::string line = c.line;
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
    app.openSucceeds = FALSE;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    EXPECT_EQ((std::vector<std::string>{ "C:\\data\\one.kcl", "C:\\data\\one.kcl" }), app.opened);
}
