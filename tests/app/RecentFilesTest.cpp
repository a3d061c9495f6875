// The recent-file list of the File menu: documents opened through File > Open and saved
// through Save As join it, the menu shows them and opens them again, and the list comes back
// after a restart.
#include "tests/app/OpenDocumentsTestSupport.h"

#include "graphics/PathFunctions.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"
#include "platform/RecentFileList.h"
#include "res/resource.h"
#include "support/MessagePump.h"

#include <string>
#include <vector>

namespace {

const char kTestKey[] = "TessarinRecentFilesTest";
const char kTestTree[] = "Software\\TessarinRecentFilesTest";

class RecentFilesTest : public OpenDocumentsFixture
{
protected:
    void SetUp() override
    {
        OpenDocumentsFixture::SetUp();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestTree);
        m_app->SetRegistryKey(kTestKey);
        m_app->LoadStdProfileSettings(16);
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app->m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        SetFileDialogHook(nullptr);
        m_app->m_pMainWnd = nullptr;
        if (m_frame != nullptr && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        DropQuitMessages();
        OpenDocumentsFixture::TearDown();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestTree);
    }
    // The file dialog answers with path once.
    void AnswerFileDialog(const std::string& path)
    {
        SetFileDialogHook([path](CFileDialog& dialog) -> INT_PTR {
            dialog.SetResultPath(path.c_str());
            SetFileDialogHook(nullptr);
            return IDOK;
        });
    }
    // The File menu as the user opens it: the frame updates its items first.
    HMENU OpenFileMenu()
    {
        HMENU file = ::GetSubMenu(::GetMenu(m_frame->m_hWnd), 0);
        m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)file, MAKELPARAM(0, FALSE));
        return file;
    }
    struct Item {
        std::string text;
        bool enabled;
    };
    // The items of the recent-file places in the menu, in order.
    static std::vector<Item> RecentItems(HMENU menu)
    {
        std::vector<Item> items;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            const UINT id = ::GetMenuItemID(menu, i);
            if (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_LAST)
                continue;
            char text[MAX_PATH] = "";
            ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
            items.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) == 0});
        }
        return items;
    }
    CString Entry(int index) const { return (*m_app->m_pRecentFileList)[index]; }

    CFrameWnd* m_frame = nullptr;
};

}  // namespace

TEST_F(RecentFilesTest, OpenAndSaveAsFillTheListAndTheMenuWhichSurviveARestart)
{
    // At first the menu offers its greyed placeholder only.
    std::vector<Item> items = RecentItems(OpenFileMenu());
    ASSERT_EQ(1u, items.size());
    EXPECT_FALSE(items[0].enabled);

    const std::string first = WriteDoc("first.zcg", "one");
    AnswerFileDialog(first);
    m_manager->OnFileOpen();
    ASSERT_EQ(1, CountDocs(kindCharacter));
    EXPECT_TRUE(PathsEqual(Entry(0), ExpandFullPath(first.c_str())));

    // Save As under a new name puts that name first.
    POSITION pos = m_templates[kindCharacter]->GetFirstDocPosition();
    CDocument* doc = m_templates[kindCharacter]->GetNextDoc(pos);
    const std::string second = m_folder.Path("second.zcg");
    AnswerFileDialog(second);
    ASSERT_TRUE(doc->DoSave(nullptr));
    EXPECT_TRUE(PathsEqual(Entry(0), ExpandFullPath(second.c_str())));
    EXPECT_TRUE(PathsEqual(Entry(1), ExpandFullPath(first.c_str())));

    // The menu lists both, newest first, numbered, and enabled.
    items = RecentItems(OpenFileMenu());
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(0u, items[0].text.find("&1 ")) << items[0].text;
    EXPECT_NE(std::string::npos, items[0].text.find("second.zcg")) << items[0].text;
    EXPECT_EQ(0u, items[1].text.find("&2 ")) << items[1].text;
    EXPECT_NE(std::string::npos, items[1].text.find("first.zcg")) << items[1].text;
    EXPECT_TRUE(items[0].enabled);
    EXPECT_TRUE(items[1].enabled);

    // Choosing the second item opens that file again and moves it first.
    m_manager->CDocManager::CloseAllDocuments(TRUE);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);
    ASSERT_EQ(1, CountDocs(kindCharacter));
    pos = m_templates[kindCharacter]->GetFirstDocPosition();
    EXPECT_TRUE(PathsEqual(m_templates[kindCharacter]->GetNextDoc(pos)->GetPathName(),
                           ExpandFullPath(first.c_str())));
    EXPECT_TRUE(PathsEqual(Entry(0), ExpandFullPath(first.c_str())));

    // A restart reads the list the program wrote at its end.
    m_app->SaveStdProfileSettings();
    m_app->LoadStdProfileSettings(16);
    EXPECT_TRUE(PathsEqual(Entry(0), ExpandFullPath(first.c_str())));
    EXPECT_TRUE(PathsEqual(Entry(1), ExpandFullPath(second.c_str())));
    EXPECT_EQ(2u, RecentItems(OpenFileMenu()).size());
}

TEST_F(RecentFilesTest, AFileThatCannotBeOpenedAnyMoreLeavesTheList)
{
    const std::string kept = WriteDoc("kept.zcg", "kept");
    const std::string gone = WriteDoc("gone.zcg", "gone");
    m_app->AddToRecentFileList(kept.c_str());
    m_app->AddToRecentFileList(gone.c_str());
    ASSERT_TRUE(::DeleteFileA(gone.c_str()));
    m_frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    EXPECT_EQ(0, CountDocs(kindCharacter));
    EXPECT_GE(m_boxes.Count(), 1u);  // the failure was reported
    EXPECT_TRUE(PathsEqual(Entry(0), ExpandFullPath(kept.c_str())));
    EXPECT_TRUE(Entry(1).IsEmpty());
    EXPECT_EQ(1u, RecentItems(OpenFileMenu()).size());
}
