// A preview run whose target fails it, as a user meets it in the assembled program: a target
// that drops every connection, at once or after a moment, a connection dropped once while
// the setup window looks for the target, a target that goes away while an OBJ run's
// converter runs. Every such run ends with a message and is never said to be sent; a write
// mended within the retries loses nothing; the status bar says a run is being sent until it
// is; once the target is let go (Disconnect, lost, Abort, Ignore) nothing connects again
// unasked and the Get Viewer Value commands wait for the next run. F5 waits while the target
// still takes the last run.
#include "support/ViewerStandins.h"
#include "tests/assembled/PreviewObjRunFixture.h"
#include "tests/assembled/PreviewRunFixture.h"

#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewLinkIds.h"
#include "res/resource.h"

#include <set>

namespace {

using preview_run::RunTheLoopUntil;
using preview_run::RunUntilAsked;
using preview_run::StatusText;

const std::initializer_list<const char*> kConnect = {"View|表示",
                                                     "Connect Preview Target|プレビューターゲットに接続"};
const std::initializer_list<const char*> kDisconnect = {
    "View|表示", "Disconnect Preview Target|プレビューターゲットを切断"};

// The messages the target received of type (all when type is nullptr).
size_t Received(const ViewerPackage& package, const char* type = nullptr)
{
    size_t count = 0;
    for (const TargetLogRecord& record : package.TargetLog())
        count += record.Get("dir") == "in" && (type == nullptr || record.Get("type") == type);
    return count;
}

// The order violations the target found.
std::vector<std::string> Violations(const ViewerPackage& package)
{
    std::vector<std::string> found;
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Has("violation"))
            found.push_back(record.Get("violation"));
    return found;
}

// The times the package was asked for a stream.
size_t StreamRequests(const ViewerPackage& package) { return package.LogLines("vksmcs.log").size(); }

class PreviewRunFaults : public preview_run::Fixture
{
protected:
    // F5 pressed, then the program's loop run until a box is asked, the run is said to be
    // sent or ms passed; whether the status bar said the run was sent meanwhile is kept.
    bool PressF5AndRunUntilAnswered(DWORD ms = 30000)
    {
        // What an earlier run left on the status bar is not this run's.
        Frame().SetMessageText(AFX_IDS_IDLEMESSAGE);
        m_saidSent = false;
        system_input::PressKey(VK_F5);
        return RunUntilAsked(App(), m_boxes, m_saidSent, true, ms);
    }
    // Runs the loop until the target took a whole run (its closing BG control write) and the
    // program said so.
    bool RunUntilSent(const ViewerPackage& package)
    {
        const CString sent = CString::FromResource(IDS_PREVIEW_RUN_SENT);
        return RunTheLoopUntil(
            App(), [&] { return StatusText() == sent && Received(package, "0") > 0; }, 30000);
    }

    // A setup showing one text layer saved as name and opened through File > Open, so that
    // the setup window shows it as it is (its Basis page's Show BG checked).
    CPreviewDoc* OpenSetupShowingOneLayer(const char* name)
    {
        const std::string path = m_folder.Path(name);
        CPreviewDoc* made = NewSetupShowingOneLayer();
        if (made == nullptr || !made->OnSaveDocument(path.c_str()))
            return nullptr;
        made->OnCloseDocument();
        Settle();
        return dynamic_cast<CPreviewDoc*>(OpenThroughMenu(path));
    }

    bool m_saidSent = false;
};

// A target that takes each connection and drops it, at once or after a moment in which it
// reads nothing (a viewer busy or crashing on connect).
struct DroppingTarget {
    const char* refuse;       // the target's switch
    std::set<UINT> messages;  // the boxes that may report it
};

class PreviewRunDroppedConnections : public PreviewRunFaults,
                                     public testing::WithParamInterface<DroppingTarget>
{};

// F5 ends with the failed connection or the lost one, and the run is never said to be sent.
TEST_P(PreviewRunDroppedConnections, F5IsAnsweredWithTheFailedOrLostConnectionAndNeverSaidSent)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_EQ(0u, package.Command(GetParam().refuse).find("ok"));
    ASSERT_NE(nullptr, NewSetupShowingOneLayer());
    Settle();
    m_boxes.Clear();
    ASSERT_TRUE(PressF5AndRunUntilAnswered());
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(1u, GetParam().messages.count(m_boxes.Last().stringId)) << m_boxes.Last().text.GetString();
    EXPECT_FALSE(m_saidSent);
    Settle();
    EXPECT_EQ(0u, Received(package));
    // Nothing counts as connected: the View menu offers to connect.
    EXPECT_TRUE(IsMenuItemEnabled(kConnect));
    EXPECT_FALSE(IsMenuItemEnabled(kDisconnect));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PreviewRunDroppedConnections,
    testing::Values(
        // Dropped before the editor could write: the connection is refused, or, when the drop
        // comes between the connection and the run's first message, the run broken off.
        DroppingTarget{"refuse 1000", {IDS_PREVIEW_NO_CONNECTION, IDS_PREVIEW_STREAM_ERROR}},
        // Taken for a moment, then dropped with the run's first message unread.
        DroppingTarget{"refuse 1000 300", {IDS_PREVIEW_STREAM_ERROR}}));

// The target drops the connection F5 made once, after a moment, and takes the next. While the
// program makes the stream anew, the user shows another setup, whose window looks for the
// target: it does not take the target from the run, and the run goes once, whole.
TEST_F(PreviewRunFaults, ADroppedConnectionMendedWithinTheRetriesLosesNothingWhileTheSetupWindowLooks)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, NewSetupShowingOneLayer());
    ASSERT_NE(nullptr, NewSetupShowingOneLayer());
    ShowSetupWindowUnfolded();
    ASSERT_TRUE(ChooseMenu(kDisconnect));
    ASSERT_EQ(0u, package.Command("refuse 1 1000").find("ok"));
    // The program waits long enough before it makes the stream anew for the user to click.
    GetPreviewLink()->GetTiming().reopenDelay = 5000;
    m_boxes.Clear();

    system_input::PressKey(VK_F5);
    // The run's first write breaks with the dropped connection; the stream is made anew.
    ASSERT_TRUE(RunTheLoopUntil(
        App(), [&] { return package.WaitForEvent("refused", 0) && IsMenuItemEnabled(kConnect); }, 30000));
    ClickSetupBarButton(0, ID_PREVIEW_NEXT_FILE);
    ASSERT_TRUE(RunUntilSent(package));
    Settle();
    EXPECT_EQ(0u, m_boxes.Count()) << m_boxes.Last().text.GetString();
    EXPECT_EQ(1u, Received(package, "0"));
    EXPECT_EQ(std::vector<std::string>(), Violations(package));
    EXPECT_TRUE(IsMenuItemEnabled(kDisconnect));
}

// Until the target has taken a run, the status bar says the run is being sent, not that the
// one before was.
TEST_F(PreviewRunFaults, TheStatusBarSaysARunIsBeingSentUntilItIs)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, NewSetupShowingOneLayer());
    Settle();
    system_input::PressKey(VK_F5);
    ASSERT_TRUE(RunUntilSent(package));
    ASSERT_TRUE(GetPreviewLink()->WaitForTransferThread(10000));

    // The target takes nothing more for a while.
    ASSERT_EQ(0u, package.Command("hold").find("ok"));
    Key(VK_F5);
    EXPECT_EQ(CString::FromResource(IDS_PREVIEW_RUN_SENDING), StatusText());
    ASSERT_EQ(0u, package.Command("resume").find("ok"));
    const CString sent = CString::FromResource(IDS_PREVIEW_RUN_SENT);
    EXPECT_TRUE(RunTheLoopUntil(
        App(), [&] { return Received(package, "0") == 2 && StatusText() == sent; }, 30000));
    EXPECT_EQ(0u, m_boxes.Count());
}

// The ways a target is let go.
enum class LetGo { Disconnect, TargetGone, AbortBrokenRun };

class PreviewRunLetGo : public PreviewRunFaults, public testing::WithParamInterface<LetGo>
{};

// After Disconnect, a target that went away, or Abort in the question about a broken run, the
// Get Viewer Value commands of the Basis page are off: F11 reads nothing, and nothing connects.
TEST_P(PreviewRunLetGo, GetViewerValueIsOffOnceTheTargetIsLetGo)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, OpenSetupShowingOneLayer("one.zpv"));
    ShowSetupWindowUnfolded();
    CPreviewDetailBasisPage* page = SetupView()->GetBasisPage();
    ASSERT_NE(nullptr, page);
    m_boxes.Clear();
    system_input::PressKey(VK_F5);
    ASSERT_TRUE(RunUntilSent(package));
    ASSERT_TRUE(GetPreviewLink()->WaitForTransferThread(10000));
    ASSERT_TRUE(page->GetDlgItem(IDC_BASIS_BG_VIEWER)->IsWindowEnabled());
    ASSERT_TRUE(page->GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_VIEWER));

    switch (GetParam()) {
    case LetGo::Disconnect: ASSERT_TRUE(ChooseMenu(kDisconnect)); break;
    case LetGo::TargetGone:
        ASSERT_TRUE(package.StopTarget());
        // The program notices at idle that the target went away.
        ASSERT_TRUE(RunTheLoopUntil(
            App(), [&] { return !App().GetPreviewSession().m_connected; }, 30000));
        break;
    case LetGo::AbortBrokenRun:
        ASSERT_EQ(0u, package.Command("break 1 -1").find("ok"));
        m_boxes.Answer(IDABORT);
        ASSERT_TRUE(PressF5AndRunUntilAnswered());
        ASSERT_EQ(1u, m_boxes.Count());
        ASSERT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Last().stringId);
        ASSERT_EQ(0u, package.Command("accept").find("ok"));
        break;
    }
    Settle();
    EXPECT_FALSE(page->GetDlgItem(IDC_BASIS_BG_VIEWER)->IsWindowEnabled());
    EXPECT_FALSE(page->GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_VIEWER));
    const size_t requests = StreamRequests(package);
    const size_t reads = Received(package, "258");
    Key(VK_F11);
    EXPECT_EQ(requests, StreamRequests(package));
    EXPECT_EQ(reads, Received(package, "258"));
    EXPECT_TRUE(IsMenuItemEnabled(kConnect));
}

INSTANTIATE_TEST_SUITE_P(Ways, PreviewRunLetGo,
                         testing::Values(LetGo::Disconnect, LetGo::TargetGone, LetGo::AbortBrokenRun));

// Ignore in the question about a broken run, or a Retry that cannot reach the target, lets the
// target go as Abort does: when the target takes connections again, showing another setup
// does not connect to it; the user connects by asking.
class PreviewRunAnswers : public PreviewRunFaults, public testing::WithParamInterface<int>
{};

TEST_P(PreviewRunAnswers, AfterIgnoreOrAFailedRetryNothingConnectsUnasked)
{
    const int answer = GetParam();
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    CPreviewDoc* first = NewSetupShowingOneLayer();
    CPreviewDoc* second = NewSetupShowingOneLayer();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ShowSetupWindowUnfolded();
    ASSERT_EQ(0u, package.Command("break 1 -1").find("ok"));
    m_boxes.Clear();
    m_boxes.Answer(answer);
    ASSERT_TRUE(PressF5AndRunUntilAnswered());
    ASSERT_LE(1u, m_boxes.Count());
    ASSERT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Requests().front().stringId);
    Settle();
    // Retry finds no target: it says so.
    EXPECT_EQ(answer == IDRETRY ? 2u : 1u, m_boxes.Count());
    if (answer == IDRETRY)
        EXPECT_EQ((UINT)IDS_PREVIEW_NO_CONNECTION, m_boxes.Last().stringId);

    ASSERT_EQ(0u, package.Command("accept").find("ok"));
    const size_t requests = StreamRequests(package);
    ClickSetupBarButton(0, ID_PREVIEW_NEXT_FILE);
    Settle();
    EXPECT_EQ(requests, StreamRequests(package));
    EXPECT_TRUE(IsMenuItemEnabled(kConnect));
    EXPECT_FALSE(IsMenuItemEnabled(kDisconnect));
    // Asked, it connects.
    ASSERT_TRUE(ChooseMenu(kConnect));
    EXPECT_TRUE(IsMenuItemEnabled(kDisconnect));
}

INSTANTIATE_TEST_SUITE_P(IgnoreAndRetry, PreviewRunAnswers, testing::Values(IDIGNORE, IDRETRY));

}  // namespace

namespace {

using PreviewObjRunFaults = preview_obj_run::Fixture;

// The target goes away while F5's run is made ready (the converter turns the cells for it):
// the user is asked as for any run the target broke off, and the run is never said to be sent.
TEST_F(PreviewObjRunFaults, ATargetGoneWhileTheConverterRunsBreaksTheRunOffWithAQuestion)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_files.cell}));
    ASSERT_TRUE(NewSetupShowingTheCells(m_files.cell, "", {{0, 0, 10, 20}}));
    // The converter takes its time; the program waits for it as long as it takes.
    package.SetSwitch("zgxcvtr", "SleepMs", 60000);
    ASSERT_NE(nullptr, GetPreviewLink());
    GetPreviewLink()->GetTiming().converterWait = 120000;

    Key(VK_F5);
    ASSERT_TRUE(RunTheLoopUntil(
        App(), [&] { return !package.LogLines("zgxcvtr.log").empty(); }, 30000));
    ASSERT_TRUE(package.StopTarget());
    bool saidSent = false;
    m_boxes.Answer(IDABORT);
    EXPECT_TRUE(RunUntilAsked(App(), m_boxes, saidSent));
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Last().stringId);
    EXPECT_FALSE(saidSent);
    // Abort ends the run, its converter with it.
    Settle();
    EXPECT_FALSE(GetPreviewLink()->IsTransferActive());
    EXPECT_EQ(0u, preview_obj_run::ConverterRuns(package));
    EXPECT_EQ(1u, m_boxes.Count());
}

// F5 again while the target still takes the run before is refused with a word on the status
// bar (a second run would make its converter's files anew under the first): no second run is
// made ready. Once the target took the first run whole it is said to be sent, and F5 runs
// again, the target finding every file each run names.
TEST_F(PreviewObjRunFaults, F5WhileTheTargetStillTakesTheLastRunWaitsForIt)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_files.cell}));
    ASSERT_TRUE(NewSetupShowingTheCells(m_files.cell, "", {{0, 0, 10, 20}}));
    CPreviewLink* link = GetPreviewLink();
    ASSERT_NE(nullptr, link);
    link->GetTiming().converterWait = 900000;

    // The target takes nothing for now: the first run is made ready and waits in the ring.
    ASSERT_EQ("ok hold", package.Command("hold"));
    Key(VK_F5);
    ASSERT_TRUE(RunTheLoopUntil(
        App(), [&] { return link->WaitForTransferThread(0) != FALSE; }, 30000));
    ASSERT_EQ(1u, preview_obj_run::ConverterRuns(package));

    // F5 again; a converter started now would work until the test lets it.
    package.SetSwitch("zgxcvtr", "WaitForFile", package.Path("go.txt"));
    Frame().SetMessageText(AFX_IDS_IDLEMESSAGE);
    Key(VK_F5);
    EXPECT_EQ(CString::FromResource(IDS_PREVIEW_RUN_STILL_SENDING), StatusText());
    EXPECT_TRUE(link->WaitForTransferThread(0));
    EXPECT_EQ(0u, m_boxes.Count());

    // The target reads again and takes the first run whole.
    ASSERT_EQ("ok resume", package.Command("resume"));
    const CString sent = CString::FromResource(IDS_PREVIEW_RUN_SENT);
    EXPECT_TRUE(RunTheLoopUntil(
        App(), [&] { return StatusText() == sent; }, 30000));
    EXPECT_EQ(1u, Received(package, "0").size());
    EXPECT_EQ(1u, preview_obj_run::ConverterRuns(package));

    // Now F5 runs again.
    package.SetSwitch("zgxcvtr", "WaitForFile", "");
    ASSERT_TRUE(Run(package, 2));
    EXPECT_EQ(2u, preview_obj_run::ConverterRuns(package));
    EXPECT_EQ(2u, Received(package, "0").size());
    EXPECT_EQ(0u, m_boxes.Count());
}

}  // namespace
