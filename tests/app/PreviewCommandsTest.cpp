// The preview target commands on a real main frame: connecting with each failure of the
// link and its message, connecting and disconnecting with the menu states that follow, F5
// reaching a preview setup view put into the Preview Setup window, the resend message the
// preview services post to the thread; and the maker's web page and support mail opened
// through a stand-in of the shell, with every text that is not a web or mail address refused.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/MainFrameFixture.h"
#include "app/ShellAddress.h"
#include "app/TessarinApp.h"
#include "platform/View.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewTransferMap.h"
#include "support/ViewerStandins.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A link whose answers the test sets; it records the calls.
class ScriptedLink : public CPreviewLink
{
public:
    BOOL openResult = TRUE;
    int errorKind = ErrorNone;
    BOOL closeResult = TRUE;
    BOOL streamOpen = FALSE;
    std::vector<std::string> calls;

    BOOL EnsureStream(BOOL, BOOL) override { return streamOpen; }
    BOOL OpenViewerStream() override
    {
        calls.push_back("open");
        streamOpen = openResult;
        return openResult;
    }
    BOOL CloseViewerStream(BOOL keepThreads) override
    {
        calls.push_back(keepThreads ? "close keeping threads" : "close");
        if (closeResult)
            streamOpen = FALSE;
        return closeResult;
    }
    int GetErrorKind() const override { return errorKind; }
    BOOL GetVramUseMode(int&) override { return FALSE; }
    void HandlePreviewError() override {}
    BOOL IsTransferActive() override { return FALSE; }
    BOOL StopAndReset() override { return TRUE; }
    BOOL FitToShareMode() override { return FALSE; }
    BOOL StartPreview(WPARAM, LPARAM) override { return FALSE; }
};

class CountingTransfer : public CPreviewTransferMap
{
public:
    void ResendEditedData() override { ++s_resent; }
    static int s_resent;
};
int CountingTransfer::s_resent = 0;

// The preview setup view's stand-in: counts the runs and the bank refreshes it is asked for.
class StandInSetupView : public CPreviewDetailView
{
    DECLARE_DYNCREATE(StandInSetupView)
public:
    void RunPreviewCommand() override { ++s_runs; }
    void RefreshBankUsage() override { ++s_refreshes; }
    static int s_runs, s_refreshes;
};
IMPLEMENT_DYNCREATE(StandInSetupView, CPreviewDetailView)
int StandInSetupView::s_runs = 0;
int StandInSetupView::s_refreshes = 0;

struct ItemState {
    bool enabled = false;
};

class PreviewCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CTessarinApp>();
        m_app->GetPreviewSession().SetLink(std::make_unique<ScriptedLink>());
        m_app->GetPreviewSession().SetTransferMap(std::make_unique<CountingTransfer>());
        m_link = static_cast<ScriptedLink*>(m_app->GetPreviewSession().GetLink());
        StandInSetupView::s_runs = StandInSetupView::s_refreshes = 0;
        CountingTransfer::s_resent = 0;
    }
    void TearDown() override
    {
        CloseFrame();
        CMainFrame::SetToolWindowClasses(ID_VIEW_PREVIEW_SETUP, nullptr, nullptr);
        m_app.reset();
    }
    void OpenFrame()
    {
        m_frame = OpenMainFrame(*m_app);
        ASSERT_NE(nullptr, m_frame);
        m_app->m_pMainFrame = m_frame;
    }
    void CloseFrame()
    {
        if (m_app != nullptr)
            m_app->m_pMainFrame = nullptr;
        if (m_frame != nullptr)
            DestroyMainFrame(*m_app, m_frame);
        m_frame = nullptr;
    }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Whether the main menu's item id is enabled after its popup was opened.
    bool MenuEnabled(UINT id)
    {
        HMENU bar = ::GetMenu(m_frame->m_hWnd);
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            HMENU popup = ::GetSubMenu(bar, i);
            if (popup == nullptr || ::GetMenuState(popup, id, MF_BYCOMMAND) == (UINT)-1)
                continue;
            m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
            return (::GetMenuState(popup, id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
        }
        ADD_FAILURE() << "no menu item " << id;
        return false;
    }

    MessageBoxRecorder m_boxes;
    std::unique_ptr<CTessarinApp> m_app;
    ScriptedLink* m_link = nullptr;
    CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(PreviewCommandsTest, AFailedConnectNamesTheLinksReasonAndLeavesThePreviewIdle)
{
    const struct {
        int errorKind;
        UINT message;
    } cases[] = {
        {CPreviewLink::ErrorNoEnvironment, IDS_PREVIEW_NO_ENVIRONMENT},
        {CPreviewLink::ErrorNoLibrary, IDS_PREVIEW_NO_LIBRARY},
        {CPreviewLink::ErrorNoConnection, IDS_PREVIEW_NO_CONNECTION},
        {CPreviewLink::ErrorNone, IDS_PREVIEW_NO_CONNECTION},
    };
    OpenFrame();
    m_link->openResult = FALSE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorKind);
        m_link->errorKind = c.errorKind;
        m_boxes.Clear();
        Command(ID_PREVIEW_CONNECT);
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ(c.message, m_boxes.Last().stringId);
        EXPECT_FALSE(m_app->GetPreviewSession().m_connected);
        EXPECT_EQ(0, m_app->GetPreviewSession().m_state);
        EXPECT_TRUE(MenuEnabled(ID_PREVIEW_CONNECT));
        EXPECT_FALSE(MenuEnabled(ID_PREVIEW_DISCONNECT));
    }
    // Asked without reporting, the failure shows nothing.
    m_boxes.Clear();
    EXPECT_FALSE(m_app->GetPreviewSession().Connect(FALSE));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewCommandsTest, ConnectAndDisconnectSwitchTheMenuAndTheBankDisplay)
{
    CMainFrame::SetToolWindowClasses(ID_VIEW_PREVIEW_SETUP, RUNTIME_CLASS(StandInSetupView), nullptr);
    OpenFrame();
    // The setup window was never shown: its view is not made for a refresh.
    Command(ID_PREVIEW_CONNECT);
    EXPECT_EQ(0, StandInSetupView::s_refreshes);
    EXPECT_TRUE(m_app->GetPreviewSession().m_connected);
    EXPECT_EQ(2, m_app->GetPreviewSession().m_state);
    EXPECT_FALSE(MenuEnabled(ID_PREVIEW_CONNECT));
    EXPECT_TRUE(MenuEnabled(ID_PREVIEW_DISCONNECT));
    // Connected with the stream open: nothing is opened again.
    EXPECT_TRUE(m_app->GetPreviewSession().Connect(TRUE));
    EXPECT_EQ(std::vector<std::string>{"open"}, m_link->calls);

    // A close that fails keeps the connection.
    m_link->closeResult = FALSE;
    Command(ID_PREVIEW_DISCONNECT);
    EXPECT_TRUE(m_app->GetPreviewSession().m_connected);
    EXPECT_EQ(2, m_app->GetPreviewSession().m_state);
    m_link->closeResult = TRUE;
    Command(ID_PREVIEW_DISCONNECT);
    EXPECT_FALSE(m_app->GetPreviewSession().m_connected);
    EXPECT_EQ(0, m_app->GetPreviewSession().m_state);
    EXPECT_EQ((std::vector<std::string>{"open", "close", "close"}), m_link->calls);
    EXPECT_TRUE(MenuEnabled(ID_PREVIEW_CONNECT));
    EXPECT_FALSE(MenuEnabled(ID_PREVIEW_DISCONNECT));

    // A stream that went away while the mark stayed: connect opens it again; with the setup
    // view made, it shows its banks again.
    ASSERT_NE(nullptr, m_frame->GetDockingView(ID_VIEW_PREVIEW_SETUP));
    Command(ID_PREVIEW_CONNECT);
    m_link->streamOpen = FALSE;
    EXPECT_TRUE(MenuEnabled(ID_PREVIEW_CONNECT));
    EXPECT_FALSE(MenuEnabled(ID_PREVIEW_DISCONNECT));
    Command(ID_PREVIEW_CONNECT);
    EXPECT_EQ(2, StandInSetupView::s_refreshes);
    EXPECT_EQ((std::vector<std::string>{"open", "close", "close", "open", "open"}), m_link->calls);
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewCommandsTest, WithoutAViewerTheProgramsLinkRefusesTheConnectWithItsMessage)
{
    // The package is installed, but no viewer answers its stream.
    ViewerPackage package;
    package.SetSwitch("vksmcs", "WaitMs", 1);
    m_app->GetPreviewSession().SetLink(std::make_unique<CPreviewLink>());
    OpenFrame();
    Command(ID_PREVIEW_CONNECT);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(static_cast<UINT>(IDS_PREVIEW_NO_CONNECTION), m_boxes.Last().stringId);
    EXPECT_FALSE(m_app->GetPreviewSession().m_connected);
    // Disconnecting what never connected does nothing.
    Command(ID_PREVIEW_DISCONNECT);
    EXPECT_FALSE(m_app->GetPreviewSession().m_connected);
}

TEST_F(PreviewCommandsTest, F5RunsThePreviewSetupViewOnlyWhenTheWindowHoldsOne)
{
    OpenFrame();
    // The plain tool window view is no setup view: nothing runs.
    Command(ID_PREVIEW_RUN);
    EXPECT_EQ(0, StandInSetupView::s_runs);
    CloseFrame();

    CMainFrame::SetToolWindowClasses(ID_VIEW_PREVIEW_SETUP, RUNTIME_CLASS(StandInSetupView), nullptr);
    OpenFrame();
    Command(ID_PREVIEW_RUN);
    EXPECT_EQ(1, StandInSetupView::s_runs);

    // The key: F5 in the main frame's accelerators gives the run command.
    ASSERT_NE(nullptr, m_frame->m_hAccelTable);
    std::vector<ACCEL> keys(::CopyAcceleratorTableA(m_frame->m_hAccelTable, nullptr, 0));
    ::CopyAcceleratorTableA(m_frame->m_hAccelTable, keys.data(), static_cast<int>(keys.size()));
    bool found = false;
    for (const ACCEL& key : keys)
        found = found || (key.key == VK_F5 && (key.fVirt & FVIRTKEY) != 0 && key.cmd == ID_PREVIEW_RUN &&
                          (key.fVirt & (FSHIFT | FCONTROL | FALT)) == 0);
    EXPECT_TRUE(found);
}

TEST_F(PreviewCommandsTest, TheResendMessageOfThePreviewServicesResendsAndAllowsTheIdleResend)
{
    m_app->GetPreviewSession().m_resendEnabled = FALSE;
    ASSERT_TRUE(::PostThreadMessageA(::GetCurrentThreadId(), WM_PREVIEW_RESEND, 0, 0));
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_PREVIEW_RESEND, WM_PREVIEW_RESEND, PM_REMOVE));
    EXPECT_EQ(nullptr, msg.hwnd);
    EXPECT_TRUE(m_app->PreTranslateMessage(&msg));
    EXPECT_EQ(1, CountingTransfer::s_resent);
    EXPECT_TRUE(m_app->GetPreviewSession().m_resendEnabled);
}

// --- the web page and the support mail ---------------------------------------------------------

namespace {
std::vector<std::string> g_opened;
INT_PTR g_shellResult = 42;
INT_PTR RecordingOpener(HWND, LPCTSTR address)
{
    g_opened.push_back(address);
    return g_shellResult;
}
}  // namespace

TEST(ShellAddress, OnlyWebAndMailAddressesOfTheirKindAreAllowed)
{
    const struct {
        const char* address;
        ShellAddressKind kind;
        BOOL allowed;
    } cases[] = {
        {"https://www.example/page", shellAddressWeb, TRUE},
        {"HTTP://www.example/", shellAddressWeb, TRUE},
        {"mailto:someone@example", shellAddressMail, TRUE},
        {"mailto:someone@example", shellAddressWeb, FALSE},
        {"https://www.example/", shellAddressMail, FALSE},
        {"https://", shellAddressWeb, FALSE},
        {"mailto:", shellAddressMail, FALSE},
        {"https://www.example/a b", shellAddressWeb, FALSE},
        {"https://www.example/\"quoted\"", shellAddressWeb, FALSE},
        {"https://www.example/\ttab", shellAddressWeb, FALSE},
        {"file:///C:/windows/notepad.exe", shellAddressWeb, FALSE},
        {"C:\\windows\\notepad.exe", shellAddressWeb, FALSE},
        {"notepad.exe", shellAddressMail, FALSE},
        {"ftp://files.example/", shellAddressWeb, FALSE},
        {"", shellAddressWeb, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.allowed, IsShellAddressAllowed(c.address, c.kind)) << c.address;
    EXPECT_FALSE(IsShellAddressAllowed(nullptr, shellAddressWeb));
}

TEST_F(PreviewCommandsTest, TheWebPageAndMailCommandsHandTheirAddressesToTheShell)
{
    OpenFrame();
    ShellAddressOpener previous = SetShellAddressOpener(&RecordingOpener);
    g_opened.clear();
    CString web, mail;
    web.LoadString(IDS_HOMEPAGE_ADDRESS);
    mail.LoadString(IDS_SUPPORT_MAIL_ADDRESS);
    ASSERT_TRUE(IsShellAddressAllowed(web, shellAddressWeb));
    ASSERT_TRUE(IsShellAddressAllowed(mail, shellAddressMail));

    const struct {
        UINT command;
        INT_PTR shellResult;
        const CString& address;
        UINT message;  // 0: none
    } cases[] = {
        {ID_HELP_HOMEPAGE, 42, web, 0},
        {ID_HELP_HOMEPAGE, 33, web, 0},
        {ID_HELP_HOMEPAGE, 32, web, IDS_HOMEPAGE_FAILED},
        {ID_HELP_SUPPORT_MAIL, 42, mail, 0},
        {ID_HELP_SUPPORT_MAIL, 2, mail, IDS_MAIL_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        SCOPED_TRACE(c.shellResult);
        g_opened.clear();
        m_boxes.Clear();
        g_shellResult = c.shellResult;
        Command(c.command);
        EXPECT_EQ(std::vector<std::string>{(const char*)c.address}, g_opened);
        if (c.message == 0) {
            EXPECT_EQ(0u, m_boxes.Count());
        } else {
            ASSERT_EQ(1u, m_boxes.Count());
            EXPECT_EQ(c.message, m_boxes.Last().stringId);
        }
    }

    // A text that is no address of its kind never reaches the shell: the failure is shown.
    g_opened.clear();
    m_boxes.Clear();
    g_shellResult = 42;
    EXPECT_FALSE(OpenShellAddress(nullptr, "C:\\windows\\notepad.exe", shellAddressWeb, IDS_HOMEPAGE_FAILED));
    EXPECT_TRUE(g_opened.empty());
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(static_cast<UINT>(IDS_HOMEPAGE_FAILED), m_boxes.Last().stringId);
    SetShellAddressOpener(previous);
}
