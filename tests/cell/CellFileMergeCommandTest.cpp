// Merge Cell Files as a command of the application: the command message reaches the
// installed merge command, which shows the dialog with the remembered output name, runs
// the merge program's stand-in, opens the merged file as a cell document and remembers
// the new name; Cancel changes nothing.
#include "CellFileFixtures.h"

#include "app/DialogDriver.h"
#include "docbase/DocumentKinds.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "cell/CellDocTemplate.h"
#include "cell/CellFileMergeDialog.h"
#include "platform/DocTemplate.h"
#include "cell/ObjFileZce.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/app/MainFrameFixture.h"

#include <memory>
#include <string>

namespace {

// The dialog the installed command shows: the test's files instead of a project's.
CStringArray* g_files = nullptr;
int g_runs = 0;

BOOL RunMergeWithTestFiles(CWnd* parent, CString& remembered)
{
    ++g_runs;
    CCellFileMergeDialog dialog(parent);
    dialog.SetCellFiles(*g_files);
    return CCellFileMergeDialog::RunCommand(parent, remembered, &dialog);
}

void CheckRow(HWND dialog, int row)
{
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    SendMessageA(GetDlgItem(dialog, IDC_MERGE_LIST), LVM_SETITEMSTATE, row, (LPARAM)&item);
}

class CellFileMergeCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name :
             {"ZCEMRG_EXIT", "ZCEMRG_SLEEP", "ZCEMRG_NO_OUTPUT", "ZCEMRG_PARTIAL", "ZCEMRG_LOG"})
            SetEnvironmentVariableA(name, nullptr);
        TestObjDoc doc;
        doc.AddCell();
        doc.AddCell();
        doc.AddAnimation(0, 0);
        const std::vector<BYTE> bytes = CObjFileZce::Build(doc, "", false, nullptr);
        m_files.Add(m_folder.Write("first.zce", bytes).c_str());
        m_files.Add(m_folder.Write("second.zce", bytes).c_str());
        g_files = &m_files;
        g_runs = 0;
        m_previous = CTessarinApp::SetCellFileMergeCommand(&RunMergeWithTestFiles);

        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->AddDocTemplate(CreateCellDocTemplate());
        m_frame = OpenMainFrame(*m_app);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        DestroyMainFrame(*m_app, m_frame);
        m_app.reset();
        CTessarinApp::SetCellFileMergeCommand(m_previous);
        g_files = nullptr;
    }
    // The command as the menu sends it: WM_COMMAND to the main frame, routed to the
    // application.
    void SendMergeCommand() { m_frame->SendMessage(WM_COMMAND, ID_CELL_FILE_MERGE, 0); }
    CObjDoc* OpenCellDocument()
    {
        CDocTemplate* cells = m_app->GetOpenDocuments().GetTemplateOfKind(kindCell);
        POSITION docs = cells ? cells->GetFirstDocPosition() : nullptr;
        return docs ? dynamic_cast<CObjDoc*>(cells->GetNextDoc(docs)) : nullptr;
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    CStringArray m_files;
    CTessarinApp::CellFileMergeCommand m_previous = nullptr;
    std::unique_ptr<CTessarinApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(CellFileMergeCommandTest, TheCommandMergesOpensTheOutputAndRemembersItsName)
{
    m_app->m_outputMergedCellFile = m_folder.Path("previous.zce").c_str();
    std::string shown;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        shown = DialogDriver::ItemText(hWnd, IDC_MERGE_OUTPUT);
        CheckRow(hWnd, 0);
        CheckRow(hWnd, 1);
        SetDlgItemTextA(hWnd, IDC_MERGE_OUTPUT, m_folder.Path("merged").c_str());
        PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    });
    SendMergeCommand();
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(shown, m_folder.Path("previous.zce"));
    const CString merged = m_folder.Path("merged.zce").c_str();
    EXPECT_EQ(m_app->m_outputMergedCellFile, merged);
    EXPECT_TRUE(FileExists(m_folder.Path("merged.zce")));
    CObjDoc* doc = OpenCellDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName().CompareNoCase(merged), 0) << doc->GetPathName().GetString();
    EXPECT_EQ(doc->GetCellCount(), 2);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CellFileMergeCommandTest, CancelKeepsTheRememberedNameAndOpensNothing)
{
    m_app->m_outputMergedCellFile = "kept.zce";
    DialogDriver driver;
    driver.Press(IDCANCEL);
    SendMergeCommand();
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(m_app->m_outputMergedCellFile, CString("kept.zce"));
    EXPECT_EQ(OpenCellDocument(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CellFileMergeCommandTest, WithoutAnInstalledCommandNothingHappens)
{
    CTessarinApp::SetCellFileMergeCommand(nullptr);
    SendMergeCommand();
    EXPECT_EQ(g_runs, 0);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
