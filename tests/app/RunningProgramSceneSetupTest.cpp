// A scene that holds a preview setup, opened and closed as a user does in the running program.
// Opened by File > Open or from the Project window, the setup window shows the scene's setup
// with its pages filled and enabled and F5 sends it to the target, and the project tree shows
// the scene's files open; after Close Scene the window shows no setup, its pages empty and
// disabled, and the tree shows the files closed. A setup whose file setting names a file of
// another kind (a scene, another setup) is refused that file when F5 opens its missing files,
// and stays the setup the run checks (this program also runs under the freed-memory checks of
// the heap).
#include "support/PreviewSetupProgram.h"
#include "support/TestFolderProject.h"
#include "support/ViewerStandins.h"
#include "tests/app/ProgramFiles.h"

#include "app/ProjectTreeService.h"
#include "app/ProjectView.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDoc.h"
#include "res/MainFrameIds.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewSetupIds.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

const char kScene[] = "Scene|シーン";

// The project folder holds the program's files; the tests' scenes and setups go there too.
class SceneWithASetup : public PreviewSetupProgram
{
protected:
    void BeforeStart() override { m_files = program_test::WriteProgramFiles(m_folder.Path(".")); }
    // A scene opens only inside its project: the test folder is the project (a new project
    // asks nothing and makes no material folders).
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }

    std::string Full(const char* name) { return m_folder.Path(name); }
    static CDocument* DocumentOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return doc;
        return nullptr;
    }

    // A new setup showing one text layer with the palette file as its BG palette (none when
    // empty), saved as path and shown in the setup window.
    CPreviewDoc* SaveNewSetup(const std::string& path, const std::string& palette)
    {
        auto* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (setup == nullptr)
            return nullptr;
        CPreviewDetail& detail = setup->GetDetail();
        detail.m_group.GetScreen(0)->SetState(CPreviewScreenItem::StateShown);
        detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        detail.m_group.UpdateBgAssignment();
        if (!palette.empty())
            detail.m_group.m_normalPaletteFile.m_fileName = palette.c_str();
        AnswerFileDialogs({path});
        EXPECT_TRUE(setup->DoSave(path.c_str(), TRUE));
        Settle();
        ShowSetupWindowUnfolded();
        return setup;
    }
    // Saves what is open as the scene of path through the Scene menu and closes it.
    void SaveAndCloseScene(const std::string& path)
    {
        AnswerFileDialogs({path});
        ASSERT_TRUE(ChooseMenu({kScene, "Save Scene As...|シーンに名前を付けて保存..."}));
        ASSERT_TRUE(ChooseMenu({kScene, "Close Scene|シーンを閉じる"}));
        ASSERT_TRUE(OpenDocuments().empty());
    }

    // The runs the target completed.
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

    // The Basis page's "Show BG" check box.
    static CButton* ShowBgBox()
    {
        CPreviewDetailView* view = SetupView();
        CWnd* page = view != nullptr ? view->GetBasisPage() : nullptr;
        return page != nullptr ? static_cast<CButton*>(page->GetDlgItem(IDC_BASIS_SHOW_BG)) : nullptr;
    }

    // The project window's tree.
    static CTreeCtrlEx* ProjectTree()
    {
        auto* view = dynamic_cast<CProjectView*>(Frame().GetDockingView(ID_VIEW_PROJECT));
        return view != nullptr ? &view->GetTree() : nullptr;
    }
    // The tree item of a file of the project; nullptr when it has none.
    static HTREEITEM ItemOf(const std::string& path)
    {
        CTreeCtrlEx* tree = ProjectTree();
        CTreeNode* node = FindTreeNodeByPath(GetProjectTreeService().GetRoot(), path.c_str());
        CTreeNodePeer* peer = node != nullptr && tree != nullptr ? node->FindPeer(tree) : nullptr;
        return peer != nullptr ? peer->GetItem() : nullptr;
    }
    // Whether the tree shows the file with the picture of an open file (each kind has its
    // pictures in the order open, closed, then the same outside the project, then all four
    // again with the outdated mark).
    static bool ShownOpen(const std::string& path)
    {
        Settle();
        HTREEITEM item = ItemOf(path);
        if (item == nullptr) {
            ADD_FAILURE() << "no tree item for " << path;
            return false;
        }
        int image = 0, selected = 0;
        ProjectTree()->GetItemImage(item, image, selected);
        return (image - GetTreeFileImageOffset(path.c_str()) - 1) % 2 == 0;
    }

    // The scene of the palette and a setup using it, saved and closed.
    void MakeSceneOfPaletteAndSetup()
    {
        ASSERT_NE(OpenThroughMenu(m_files.palette), nullptr);
        ASSERT_NE(SaveNewSetup(SetupPath(), m_files.palette), nullptr);
        ASSERT_NO_FATAL_FAILURE(SaveAndCloseScene(ScenePath()));
    }
    std::string ScenePath() { return Full("work.zsn"); }
    std::string SetupPath() { return Full("stage.zpv"); }

    program_test::ProgramFiles m_files;
    ViewerPackage m_package;
};

// How the user opens the scene.
enum class Opening { FileOpen, ProjectWindow };

void PrintTo(Opening opening, std::ostream* out)
{
    *out << (opening == Opening::FileOpen ? "FileOpen" : "ProjectWindow");
}

class SceneOpenedAndClosed : public SceneWithASetup, public ::testing::WithParamInterface<Opening>
{
protected:
    // Opens the scene by File > Open, or with a double click on its item in the Project
    // window.
    void OpenScene()
    {
        if (GetParam() == Opening::FileOpen) {
            ASSERT_NE(OpenThroughMenu(ScenePath()), nullptr);
        } else {
            ASSERT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PROJECT));
            CTreeCtrlEx* tree = ProjectTree();
            ASSERT_NE(tree, nullptr);
            HTREEITEM item = ItemOf(ScenePath());
            ASSERT_NE(item, nullptr);
            tree->EnsureVisible(item);
            Settle();
            CRect rect;
            ASSERT_TRUE(tree->GetItemRect(item, &rect, TRUE));
            // A double click on the item, its two clicks sent at once.
            POINT at = rect.CenterPoint();
            ::ClientToScreen(tree->GetSafeHwnd(), &at);
            system_input::MoveMouseTo(at);
            Settle(60);
            for (int click = 0; click < 2; ++click) {
                system_input::Button(false, true);
                system_input::Button(false, false);
            }
            Settle(300);
        }
        Settle();
        ASSERT_NE(DocumentOf(ScenePath()), nullptr);
        ASSERT_NE(DocumentOf(SetupPath()), nullptr);
    }
};

TEST_P(SceneOpenedAndClosed, TheSetupWindowShowsTheScenesSetupWhichF5SendsAndNoneOnceTheSceneIsClosed)
{
    ASSERT_TRUE(m_package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(MakeSceneOfPaletteAndSetup());
    ASSERT_NO_FATAL_FAILURE(OpenScene());
    ShowSetupWindowUnfolded();
    CDocument* setup = DocumentOf(SetupPath());
    ASSERT_NE(SetupView(), nullptr);
    EXPECT_EQ(SetupView()->GetCurrentDocument(), setup);
    EXPECT_EQ(std::string(ComboText().GetString()), "stage.zpv");
    ASSERT_NE(ShowBgBox(), nullptr);
    EXPECT_TRUE(ShowBgBox()->IsWindowEnabled());
    EXPECT_EQ(ShowBgBox()->GetCheck(), BST_CHECKED);

    m_boxes.Clear();
    Key(VK_F5);
    EXPECT_TRUE(WaitForRuns(1));
    EXPECT_EQ(m_boxes.Count(), 0u);

    ASSERT_TRUE(ChooseMenu({kScene, "Close Scene|シーンを閉じる"}));
    ASSERT_TRUE(OpenDocuments().empty());
    EXPECT_EQ(SetupView()->GetCurrentDocument(), nullptr);
    EXPECT_EQ(std::string(ComboText().GetString()), " ");
    EXPECT_FALSE(ShowBgBox()->IsWindowEnabled());
    EXPECT_EQ(ShowBgBox()->GetCheck(), BST_UNCHECKED);
}

TEST_P(SceneOpenedAndClosed, TheProjectTreeShowsTheScenesFilesOpenAndClosedAgainOnceTheSceneIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(MakeSceneOfPaletteAndSetup());
    EXPECT_FALSE(ShownOpen(m_files.palette));
    EXPECT_FALSE(ShownOpen(SetupPath()));
    ASSERT_NO_FATAL_FAILURE(OpenScene());
    EXPECT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PROJECT));
    EXPECT_TRUE(ShownOpen(m_files.palette));
    EXPECT_TRUE(ShownOpen(SetupPath()));
    EXPECT_TRUE(ShownOpen(ScenePath()));
    EXPECT_FALSE(ShownOpen(m_files.character));

    ASSERT_TRUE(ChooseMenu({kScene, "Close Scene|シーンを閉じる"}));
    ASSERT_TRUE(OpenDocuments().empty());
    EXPECT_FALSE(ShownOpen(m_files.palette));
    EXPECT_FALSE(ShownOpen(SetupPath()));
    EXPECT_FALSE(ShownOpen(ScenePath()));
}

INSTANTIATE_TEST_SUITE_P(ByTheUser, SceneOpenedAndClosed,
                         ::testing::Values(Opening::FileOpen, Opening::ProjectWindow),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                             return std::string(info.param == Opening::FileOpen ? "FileOpen"
                                                                                : "ProjectWindow");
                         });

// What the setup's screen setting names instead of a screen file.
enum class Named { Scene, Setup };

class SetupNamingAnotherKind : public SceneWithASetup, public ::testing::WithParamInterface<Named>
{
protected:
    // The file of the case, saved and closed: a scene of the palette, or another setup.
    std::string MakeNamedFile()
    {
        if (GetParam() == Named::Scene) {
            EXPECT_NE(OpenThroughMenu(m_files.palette), nullptr);
            SaveAndCloseScene(Full("other.zsn"));
            return Full("other.zsn");
        }
        CPreviewDoc* other = SaveNewSetup(Full("other.zpv"), "");
        EXPECT_NE(other, nullptr);
        if (other != nullptr)
            other->OnCloseDocument();
        Settle();
        return Full("other.zpv");
    }
};

TEST_P(SetupNamingAnotherKind, F5RefusesToOpenItAndKeepsTheSetupItChecks)
{
    ASSERT_TRUE(m_package.StartTarget());
    const std::string named = MakeNamedFile();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(OpenDocuments().empty());
    // A setup whose screen setting names the file, as a hand-edited setup file may.
    CPreviewDoc* setup = SaveNewSetup(SetupPath(), "");
    ASSERT_NE(setup, nullptr);
    setup->GetDetail().m_group.GetScreen(0)->m_screenFile.m_fileName = named.c_str();
    AnswerFileDialogs({SetupPath()});
    ASSERT_TRUE(setup->DoSave(SetupPath().c_str(), TRUE));
    Settle();
    ASSERT_EQ(SetupView()->GetCurrentDocument(), setup);

    m_boxes.Clear();
    m_boxes.Answer(IDYES);  // "Open the file?"
    Key(VK_F5);
    Settle(300);
    EXPECT_EQ(DocumentOf(named), nullptr);
    ASSERT_EQ(DocumentOf(SetupPath()), setup);
    EXPECT_EQ(SetupView()->GetCurrentDocument(), setup);
    EXPECT_EQ(std::string(ComboText().GetString()), "stage.zpv");
    // The question, then the one message of the run that did not start, naming the file and
    // the kind its setting takes: "... is not a screen file; it was not opened."
    ASSERT_EQ(m_boxes.Count(), 2u);
    const std::string refused = named + Text(" is not a screen file; it was not opened.",
                                             " はスクリーンファイルではないため、開きませんでした。");
    EXPECT_NE(m_boxes.Last().text.Find(refused.c_str()), -1) << m_boxes.Last().text.GetString();
    EXPECT_EQ(Runs(), 0);
}

INSTANTIATE_TEST_SUITE_P(OfAnotherKind, SetupNamingAnotherKind, ::testing::Values(Named::Scene, Named::Setup),
                         [](const ::testing::TestParamInfo<Named>& info) {
                             return std::string(info.param == Named::Scene ? "Scene" : "Setup");
                         });

}  // namespace
