// A preview run restarted after the setup it came from, or a file it sent, was closed: the
// viewer's notice that another tool took a bank refits and restarts the run, and Retry after
// a broken stream sends it again. The restart sends what the run's setup said, reads only the
// files still open, and touches nothing of the closed documents (this program also runs under
// the freed-memory checks of the heap).
#include "support/PreviewSetupProgram.h"
#include "support/ViewerStandins.h"

#include "app/MainFrame.h"
#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewLink.h"
#include "res/PreviewLinkIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

void NoWait(DWORD) {}

// What closes before the restart, and what restarts the run.
enum class Closed { Setup, Characters };
enum class Restart { Notice, Retry };

struct RestartCase {
    Closed closed;
    Restart restart;
    // The runs the target completed in all, and the writes of the layer's characters the
    // restarted run sent.
    int runs;
    size_t restartCharacterWrites;
    const char* name;
};

void PrintTo(const RestartCase& value, std::ostream* out) { *out << value.name; }

class PreviewRunRestart : public PreviewSetupProgram, public ::testing::WithParamInterface<RestartCase>
{
protected:
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        CMainFrame::SetPreviewRerunWait(&NoWait);
    }
    void TearDown() override
    {
        CMainFrame::SetPreviewRerunWait(nullptr);
        PreviewSetupProgram::TearDown();
    }

    // A character file of sixteen 256-colour characters, opened in its window.
    CChrDoc* OpenCharacters()
    {
        const std::string path = m_folder.Path("bg.zcg");
        CChrImage image;
        EXPECT_TRUE(image.Create(4, 4, 0, 8));
        EXPECT_TRUE(image.WriteZcg(path.c_str()));
        return dynamic_cast<CChrDoc*>(Open(path));
    }
    // A new setup shown in the setup window: one text layer of the characters and the OBJ
    // layer, which a tool that takes bank A leaves out.
    CPreviewDoc* NewSetup(CChrDoc* characters)
    {
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (doc == nullptr)
            return nullptr;
        CPreviewDetail& setup = doc->GetDetail();
        setup.m_group.GetScreen(0)->SetState(CPreviewScreenItem::StateShown);
        setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        setup.m_group.GetScreen(0)->m_characterFile.m_fileName = characters->GetPathName();
        setup.m_group.UpdateBgAssignment();
        setup.m_cell.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
        doc->SetModifiedFlag(FALSE);
        ShowSetupWindowUnfolded();
        return doc;
    }
    static bool IsOpen(CDocument* doc)
    {
        const std::vector<CDocument*> open = OpenDocuments();
        return std::find(open.begin(), open.end(), doc) != open.end();
    }
    // The setup closed with the setup window's Close button, or the character file with
    // File > Close in its window.
    void CloseAsTheUserDoes(Closed closed, CPreviewDoc* setup, CChrDoc* characters)
    {
        if (closed == Closed::Setup) {
            ASSERT_EQ(setup, SetupView()->GetCurrentDocument());
            ClickSetupBarButton(0, ID_FILE_CLOSE);
            Settle();
            EXPECT_FALSE(IsOpen(setup));
            return;
        }
        CView* view = ViewOf<CView>(characters);
        ASSERT_NE(nullptr, view);
        view->GetParentFrame()->ActivateFrame();
        Settle();
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
        Settle();
        EXPECT_FALSE(IsOpen(characters));
    }

    int Runs()
    {
        const std::string status = m_package.Command("status");
        const size_t at = status.find("runs=");
        return at == std::string::npos ? -1 : std::atoi(status.c_str() + at + 5);
    }
    bool WaitForRuns(int runs)
    {
        for (int i = 0; i < 300 && Runs() < runs; ++i)
            Settle(20);
        return Runs() >= runs;
    }
    bool WaitForBoxes(size_t count)
    {
        for (int i = 0; i < 400 && m_boxes.Count() < count; ++i)
            Settle(20);
        return m_boxes.Count() >= count;
    }
    // The writes of the layer's characters (sixteen of 64 bytes) the target received since
    // the start message of the last run (the resend of an edit comes on its own).
    size_t CharacterWritesOfTheLastRun() const
    {
        size_t count = 0;
        for (const TargetLogRecord& record : m_package.TargetLog()) {
            if (record.Get("dir") != "in")
                continue;
            if (record.Get("type") == "0")
                count = 0;
            else if (record.Get("type") == "261" && record.Number("n") == 1024)
                ++count;
        }
        return count;
    }
    CPreviewLink* Link() { return dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink()); }

    ViewerPackage m_package;
};

TEST_P(PreviewRunRestart, SendsWhatTheRunsSetupSaidAndOnlyTheFilesStillOpen)
{
    const RestartCase& test = GetParam();
    ASSERT_TRUE(m_package.StartTarget());
    CChrDoc* characters = OpenCharacters();
    ASSERT_NE(nullptr, characters);
    CPreviewDoc* setup = NewSetup(characters);
    ASSERT_NE(nullptr, setup);
    ASSERT_NE(nullptr, Link());

    if (test.restart == Restart::Notice) {
        Key(VK_F5);
        ASSERT_TRUE(WaitForRuns(1));
        ASSERT_TRUE(Link()->WaitForTransferThread(30000));
        EXPECT_EQ(1u, CharacterWritesOfTheLastRun());
        CloseAsTheUserDoes(test.closed, setup, characters);
        // Another tool takes bank A, where the OBJ layer goes, and the target says so: after
        // Yes the run is refitted without the OBJ layer and started again.
        ASSERT_EQ(0u, m_package.Command("share 1 100000000").find("ok"));
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        ASSERT_EQ(0u, m_package.Command("notify").find("ok"));
        ASSERT_TRUE(WaitForBoxes(1));
        EXPECT_NE(-1, m_boxes.Last().text.Find("VRAM-A")) << m_boxes.Last().text.GetString();
    } else {
        // The target holds: the run waits in the pipe while the user closes the document. The
        // pipe then breaks and the target takes no program until it is told to, while the
        // program asks whether to try again.
        ASSERT_EQ(0u, m_package.Command("hold").find("ok"));
        Key(VK_F5);
        ASSERT_TRUE(Link()->WaitForTransferThread(30000));
        CloseAsTheUserDoes(test.closed, setup, characters);
        m_boxes.Clear();
        m_boxes.Answer(IDRETRY);
        m_boxes.WhileAsked([this]() { m_package.Command("accept"); });
        ASSERT_EQ(0u, m_package.Command("break 1 -1").find("ok"));
        ASSERT_EQ(0u, m_package.Command("resume").find("ok"));
        ASSERT_TRUE(WaitForBoxes(1));
        m_boxes.WhileAsked(nullptr);
        EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Last().stringId);
    }
    ASSERT_TRUE(WaitForRuns(test.runs));
    ASSERT_TRUE(Link()->WaitForTransferThread(30000));
    Settle(300);
    EXPECT_EQ(test.runs, Runs());
    EXPECT_EQ(test.restartCharacterWrites, CharacterWritesOfTheLastRun());
    EXPECT_EQ(1u, m_boxes.Count());
    for (const TargetLogRecord& record : m_package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
}

INSTANTIATE_TEST_SUITE_P(
    ClosedBeforeTheRestart, PreviewRunRestart,
    ::testing::Values(RestartCase{Closed::Setup, Restart::Notice, 2, 1, "SetupBeforeANotice"},
                      RestartCase{Closed::Characters, Restart::Notice, 2, 0, "CharactersBeforeANotice"},
                      RestartCase{Closed::Setup, Restart::Retry, 1, 1, "SetupBeforeRetry"},
                      RestartCase{Closed::Characters, Restart::Retry, 1, 0, "CharactersBeforeRetry"}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

}  // namespace
