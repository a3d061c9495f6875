// The export-scene dialog: the project's scenes listed relative to the project and
// unchecked, Export enabled only while the folder exists and a scene is checked, and the
// full paths of the checked scenes collected on Export.
#include <gtest/gtest.h>

#include "app/ExportSceneDialog.h"
#include "app/TessarinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/app/DialogDriver.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test builds a small project on disk, queues steps on a DialogDriver and then calls DoModal,
// which blocks while the steps work on the live dialog. What a step reads goes into locals of the
// test, checked after DoModal returns.
class ExportSceneDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The application comes first because the project belongs to it. The dialog is given no
        // project of its own, so the folder has to be set here before a dialog is shown.
        m_app = std::make_unique<CTessarinApp>();
        CreateDirectoryA(m_project.Path("sub").c_str(), nullptr);
        CreateDirectoryA(m_project.Path("out").c_str(), nullptr);
        m_project.Write("a.zsn", {'x'});
        // A file that is no scene: the first test's expected list leaves it out.
        m_project.Write("notes.txt", {'x'});
        WriteBytes(m_project.Path("sub") + "\\b.zsn", {'x'});
        ASSERT_TRUE(m_app->GetProject().SetFolder(m_project.Folder().c_str()));
    }
    void TearDown() override
    {
        // RemoveDirectoryA removes only an empty folder, so the scene inside goes before "sub".
        DeleteFileA((m_project.Path("sub") + "\\b.zsn").c_str());
        RemoveDirectoryA(m_project.Path("sub").c_str());
        RemoveDirectoryA(m_project.Path("out").c_str());
        m_app.reset();
    }
    // Returns one string per row, the text followed by its check mark, such as "a.zsn [ ]", so a
    // test can compare names, order and checks in one go.
    static std::vector<std::string> Items(HWND dialog)
    {
        std::vector<std::string> items;
        HWND list = GetDlgItem(dialog, IDC_EXPORT_SCENE_LIST);
        const int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = {};
            LVITEMA item = {};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = sizeof(text);
            SendMessageA(list, LVM_GETITEMTEXTA, i, (LPARAM)&item);
            // The state image number sits in bits 12 to 15: 1 is an empty box, 2 a checked one. A
            // checked row gives 0x2000 >> 12 = 2, less 1 is 1. A row without a box gives -1 and
            // counts as unchecked.
            const bool checked =
                ((SendMessageA(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
            items.push_back(std::string(text) + (checked ? " [x]" : " [ ]"));
        }
        return items;
    }
    static void Check(HWND dialog, int index)
    {
        LVITEMA item = {};
        // The mask limits the change to the check box, so selection and focus stay as they are.
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        SendMessageA(GetDlgItem(dialog, IDC_EXPORT_SCENE_LIST), LVM_SETITEMSTATE, index, (LPARAM)&item);
    }
    // Types a folder and leaves the box, as the user would.
    static void TypeFolder(HWND dialog, const std::string& folder)
    {
        HWND edit = GetDlgItem(dialog, IDC_EXPORT_FOLDER);
        SetWindowTextA(edit, folder.c_str());
        // Setting the text does not move the focus, so the notice of leaving the box is sent by
        // hand. It is sent, not posted: the dialog has handled it when this returns, and the
        // Export button can be read at once.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_EXPORT_FOLDER, EN_KILLFOCUS), (LPARAM)edit);
    }
    static bool ExportEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }

    MessageBoxRecorder m_boxes;
    TempFolder m_project;
    CurrentDirectoryKeeper m_cwd;  // put back before the project folder is removed
    std::unique_ptr<CTessarinApp> m_app;
};

TEST_F(ExportSceneDialogTest, ListsTheProjectsScenesUncheckedWithExportDisabled)
{
    CExportSceneDialog dialog;
    std::vector<std::string> items;
    // Starts as the wrong answer, so the test fails if the step never runs.
    bool enabled = true;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        items = Items(hWnd);
        enabled = ExportEnabled(hWnd);
        // Posted so that the step returns before the dialog begins to close.
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(items, (std::vector<std::string>{"a.zsn [ ]", "sub\\b.zsn [ ]"}));
    EXPECT_FALSE(enabled);
}

TEST_F(ExportSceneDialogTest, ExportStaysDisabledWhileTheFolderDoesNotExist)
{
    CExportSceneDialog dialog;
    std::vector<bool> states;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        Check(hWnd, 1);
        states.push_back(ExportEnabled(hWnd));  // checked, no folder
        TypeFolder(hWnd, m_project.Path("missing"));
        states.push_back(ExportEnabled(hWnd));    // checked, missing folder
        PostMessageA(hWnd, WM_COMMAND, IDOK, 0);  // Enter while disabled
    });
    driver.Then([&](HWND hWnd) {
        states.push_back(IsWindow(hWnd) != FALSE);  // still open
        TypeFolder(hWnd, m_project.Path("out"));
        states.push_back(ExportEnabled(hWnd));  // checked, existing folder
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // In order: checked without a folder, checked with a missing folder, still open after Enter,
    // checked with an existing folder.
    EXPECT_EQ(states, (std::vector<bool>{false, false, true, true}));
    // Had Enter closed the dialog, the second step would not have run.
    EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(ExportSceneDialogTest, ExportCollectsTheFullPathsOfTheCheckedScenes)
{
    CExportSceneDialog dialog;
    bool beforeCheck = true;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        // The folder is given before the checks, the reverse of the test above, so each condition
        // is seen to be insufficient alone.
        TypeFolder(hWnd, m_project.Path("out"));
        beforeCheck = ExportEnabled(hWnd);  // folder, nothing checked
        Check(hWnd, 0);
        Check(hWnd, 1);
        PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(beforeCheck);
    ASSERT_EQ(dialog.m_scenePaths.GetSize(), 2);
    // Compared without case, as Windows file names are.
    EXPECT_EQ(dialog.m_scenePaths[0].CompareNoCase(m_project.Path("a.zsn").c_str()), 0);
    EXPECT_EQ(dialog.m_scenePaths[1].CompareNoCase((m_project.Path("sub") + "\\b.zsn").c_str()), 0);
    EXPECT_STREQ(dialog.m_strExportFolder, m_project.Path("out").c_str());
}

TEST_F(ExportSceneDialogTest, WithoutAProjectNothingIsListed)
{
    m_app->CloseProject();
    CExportSceneDialog dialog;
    // The placeholder tells an empty list from a list that was never read.
    std::vector<std::string> items = {"<not read>"};
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        items = Items(hWnd);
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(items.empty());
}

}  // namespace
