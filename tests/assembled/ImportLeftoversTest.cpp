// What a BMP import that makes a palette leaves in the assembled program: cancelled in its
// progress window (its Cancel button clicked, Escape or Enter pressed) it leaves no document,
// no palette, no question at Close All and no entry in the project window; finished, the
// project window lists the sheet and the palette under the names they keep, and no name of
// a file that does not exist stays there once they are closed. The progress window opens
// over the main window.
#include "support/AssembledProgram.h"
#include "support/DocumentCount.h"

#include "app/DialogDriver.h"
#include "app/ProjectView.h"
#include "app/TessarinApp.h"
#include "character/ChrDoc.h"
#include "character/ChrImportServices.h"
#include "framework/ProgressDlg.h"
#include "palette/PalDoc.h"
#include "res/resource.h"
#include "tests/assembled/ImportOptionsAnswer.h"
#include "tests/character/PictureImportFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// How the user ends the import in its progress window.
enum class Ending { Finish, CancelButton, Escape, Enter };

// The program's import services, which give the user a turn once the progress window is up:
// they note where it opened and end it as asked, through the system's input.
class ImportServicesWithUser : public CChrImportServices
{
public:
    Ending m_ending = Ending::Finish;
    int m_shown = 0;
    RECT m_placed = {};

protected:
    void OnProgressShown(CProgressDlg& progress) override
    {
        ++m_shown;
        HWND window = progress.GetSafeHwnd();
        ::GetWindowRect(window, &m_placed);
        switch (m_ending) {
        case Ending::Finish: break;
        case Ending::CancelButton: {
            RECT button = {};
            ::GetWindowRect(::GetDlgItem(window, IDCANCEL), &button);
            system_input::MoveMouseTo(
                POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
            system_input::Button(false, true);
            system_input::Button(false, false);
            break;
        }
        case Ending::Escape: system_input::PressKey(VK_ESCAPE); break;
        case Ending::Enter: system_input::PressKey(VK_RETURN); break;
        }
    }
};

class ImportLeftovers : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_project = m_folder.Path("game");
        ASSERT_TRUE(::CreateDirectoryA(m_project.c_str(), nullptr));
        m_picture = m_project + "\\picture.bmp";
        WriteBytes(m_picture, picture_import_test::MakeBmp(64, 64, 24, [](int x, int y) {
                       return static_cast<DWORD>((x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2));
                   }));
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        ASSERT_TRUE(app->OpenProjectFolder(m_project.c_str(), FALSE));
        ASSERT_TRUE(ChooseMenu({"View|表示", "Project|プロジェクト"}));
        m_previousServices = SetImportServices(&m_services);
        Settle();
    }
    void TearDown() override
    {
        SetImportServices(m_previousServices);
        AssembledProgram::TearDown();
    }

    // File > Import > BMP of the picture with a new palette made from its colours.
    void ImportWithNewPalette(Ending ending)
    {
        m_services.m_ending = ending;
        DialogDriver dialogs;
        int asked = 0;
        ImportOptionsAnswer::Queue(dialogs, &asked);
        AnswerFileDialogs({m_picture});
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
        Settle(300);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(dialogs.Unexpected(), 0);
    }

    // The texts of the project window's items below its root (the project).
    static std::vector<std::string> ProjectItems()
    {
        std::vector<std::string> texts;
        auto* view = dynamic_cast<CProjectView*>(Frame().GetDockingView(ID_VIEW_PROJECT));
        if (view == nullptr) {
            ADD_FAILURE() << "no project window";
            return texts;
        }
        HWND tree = view->GetTree().GetSafeHwnd();
        std::vector<HTREEITEM> pending;
        for (HTREEITEM root = TreeView_GetRoot(tree); root != nullptr;
             root = TreeView_GetNextSibling(tree, root))
            for (HTREEITEM item = TreeView_GetChild(tree, root); item != nullptr;
                 item = TreeView_GetNextSibling(tree, item))
                pending.push_back(item);
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            char text[MAX_PATH] = "";
            TVITEMA data = {};
            data.mask = TVIF_TEXT;
            data.hItem = item;
            data.pszText = text;
            data.cchTextMax = sizeof text;
            TreeView_GetItem(tree, &data);
            texts.push_back(text);
            for (HTREEITEM child = TreeView_GetChild(tree, item); child != nullptr;
                 child = TreeView_GetNextSibling(tree, child))
                pending.push_back(child);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    template <class Doc>
    static size_t Count()
    {
        return CountOfKind<Doc>(OpenDocuments());
    }
    // File > Close All (when there is anything to close), every save question answered No;
    // the questions asked.
    size_t CloseAll()
    {
        if (!IsMenuItemEnabled({"File|ファイル", "Close All|すべて閉じる"}))
            return 0;
        DialogDriver dialogs;
        size_t asked = 0;
        std::function<void(HWND)> answerNo = [&](HWND d) {
            ++asked;
            ::SendDlgItemMessageA(d, IDNO, BM_CLICK, 0, 0);
            dialogs.Then(answerNo);
        };
        dialogs.Then(answerNo);
        m_boxes.Clear();
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Close All|すべて閉じる"}));
        Settle();
        EXPECT_EQ(m_boxes.Count(), 0u);
        return asked;
    }
    ImportServicesWithUser m_services;
    IImportServices* m_previousServices = nullptr;
    std::string m_project, m_picture;
};

}  // namespace

TEST_F(ImportLeftovers, ACancelledImportLeavesNothingBehind)
{
    for (Ending ending : {Ending::CancelButton, Ending::Escape, Ending::Enter}) {
        SCOPED_TRACE(ending == Ending::CancelButton ? "Cancel"
                     : ending == Ending::Escape     ? "Escape"
                                                    : "Enter");
        const int shownBefore = m_services.m_shown;
        ImportWithNewPalette(ending);
        ASSERT_EQ(m_services.m_shown, shownBefore + 1);
        EXPECT_EQ(Count<CChrDoc>(), 0u);
        EXPECT_EQ(Count<CPalDoc>(), 0u);
        EXPECT_EQ(ProjectItems(), std::vector<std::string>());
        EXPECT_EQ(CloseAll(), 0u);
    }
}

TEST_F(ImportLeftovers, TheProjectWindowListsWhatTheImportMadeUnderTheNamesItKeeps)
{
    ImportWithNewPalette(Ending::Finish);
    ASSERT_EQ(m_services.m_shown, 1);
    ASSERT_EQ(Count<CChrDoc>(), 1u);
    ASSERT_EQ(Count<CPalDoc>(), 1u);
    EXPECT_EQ(ProjectItems(), (std::vector<std::string>{"picture.zcg", "picture.zcl"}));

    // Neither was saved: each asks once, and the names of files that do not exist go.
    EXPECT_EQ(CloseAll(), 2u);
    EXPECT_EQ(Count<CChrDoc>() + Count<CPalDoc>(), 0u);
    EXPECT_EQ(ProjectItems(), std::vector<std::string>());
}

TEST_F(ImportLeftovers, TheProgressWindowOpensOverTheMainWindow)
{
    // Away from the middle and the corner of the screen.
    ::ShowWindow(Frame().GetSafeHwnd(), SW_RESTORE);
    ::SetWindowPos(Frame().GetSafeHwnd(), nullptr, 200, 150, 760, 560, SWP_NOZORDER);
    Settle();
    ImportWithNewPalette(Ending::Finish);
    ASSERT_EQ(m_services.m_shown, 1);
    const POINT main = CentreOf(Frame().GetSafeHwnd());
    const POINT progress{(m_services.m_placed.left + m_services.m_placed.right) / 2,
                         (m_services.m_placed.top + m_services.m_placed.bottom) / 2};
    EXPECT_LE(std::abs(progress.x - main.x), 2) << progress.x << " " << main.x;
    EXPECT_LE(std::abs(progress.y - main.y), 2) << progress.y << " " << main.y;
}
