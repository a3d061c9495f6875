// A scene that a start of the assembled program reopens with its project comes back as it was
// saved: its windows inside the main window, which shows no scroll bar for them; nothing the
// start does, nor a preview run, a target that went away, the setup window
// folded and unfolded or its file list dropped down, marks it or its documents modified, and
// the program's exit asks nothing.
#include "support/PreviewSetupProgram.h"
#include "support/TestFolderProject.h"
#include "support/ViewerStandins.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "app/DialogDriver.h"
#include "preview/PreviewDoc.h"
#include "res/resource.h"

#include <string>

namespace {

class SceneReopenedAtStart : public PreviewSetupProgram
{
protected:
    void BeforeStart() override { m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0)}); }
    // The test folder is the project folder (a scene opens only inside its project; a new
    // project asks nothing and makes no material folders).
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }
    // A scene of the multi-cell file (with its cell, character and palette files) and a setup
    // showing one BG layer in the palette's colours, saved; the program ended with it open and
    // started again, which reopens it.
    void SaveSceneAndRestart()
    {
        ASSERT_NE(nullptr, OpenThroughMenu(m_files.multiCell));
        auto* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(nullptr, setup);
        CPreviewDetail& detail = setup->GetDetail();
        detail.m_group.GetScreen(0)->SetState(CPreviewScreenItem::StateShown);
        detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        detail.m_group.UpdateBgAssignment();
        detail.m_group.m_normalPaletteFile.m_fileName = m_files.palette.c_str();
        AnswerFileDialogs({m_folder.Path("setup.zpv"), m_folder.Path("work.zsn")});
        ASSERT_TRUE(setup->DoFileSave());
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        RestartProgram();
        Settle();
        ASSERT_EQ(6u, OpenDocuments().size());
    }
    static std::string ModifiedDocuments()
    {
        std::string names;
        for (CDocument* doc : OpenDocuments())
            if (doc->IsModified())
                names += std::string(" ") + doc->GetTitle().GetString();
        return names;
    }

    MultiCellFiles m_files;
};

}  // namespace

TEST_F(SceneReopenedAtStart, NothingButAChangeMarksItAndTheExitAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(SaveSceneAndRestart());
    EXPECT_EQ("", ModifiedDocuments()) << "after the start";
    // Every window lies inside the main window's client area, which shows no scroll bar.
    const HWND client = Frame().m_hWndMDIClient;
    RECT area = {};
    ::GetClientRect(client, &area);
    int shown = 0;
    for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        ++shown;
        RECT place = {}, both = {};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_TRUE(::IntersectRect(&both, &place, &area) && ::EqualRect(&both, &place))
            << place.left << "," << place.top << "-" << place.right << "," << place.bottom;
    }
    EXPECT_EQ(3, shown);
    EXPECT_EQ(0, ::GetWindowLongA(client, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));

    // F5 runs the setup on the target.
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    Key(VK_F5);
    for (int i = 0; i < 100 && !package.WaitForRecords("in", 20, 50); ++i)
        Settle(20);
    ASSERT_TRUE(package.WaitForRecords("in", 20, 100));
    Settle();
    EXPECT_EQ("", ModifiedDocuments()) << "after F5";
    // The target goes away.
    ASSERT_TRUE(package.StopTarget());
    Settle(300);
    EXPECT_EQ("", ModifiedDocuments()) << "after the target went away";
    // The setup window folded and unfolded by its button.
    ASSERT_NO_FATAL_FAILURE(ShowSetupWindowUnfolded());
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    Settle();
    ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
    Settle();
    EXPECT_EQ("", ModifiedDocuments()) << "after the fold";
    // Its file list dropped down by a click on its button, and closed with Esc.
    CComboBox* combo = SetupView()->GetPreviewFileCombo();
    ASSERT_NE(nullptr, combo);
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(combo->GetSafeHwnd(), &info));
    const POINT button = {(info.rcButton.left + info.rcButton.right) / 2,
                          (info.rcButton.top + info.rcButton.bottom) / 2};
    for (int attempt = 0; attempt < 2 && !combo->GetDroppedState(); ++attempt)
        Click(combo->GetSafeHwnd(), button);
    ASSERT_TRUE(combo->GetDroppedState());
    Key(VK_ESCAPE);
    Settle();
    EXPECT_EQ("", ModifiedDocuments()) << "after the drop-down";

    // The exit asks nothing.
    const size_t boxes = m_boxes.Count();
    DialogDriver dialogs;
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Exit|終了"}));
    Settle();
    EXPECT_EQ(0, dialogs.Unexpected());
    EXPECT_EQ(boxes, m_boxes.Count()) << m_boxes.Last().text.GetString();
    EXPECT_FALSE(::IsWindow(::FindWindowA("Tessarin", nullptr)));
}
