// Saving a scene in the assembled program: the scene names only files that exist when its
// save is done. A new preview setup nobody touched, open while the scene is saved through
// Scene > Save Scene or File > Save All, is not asked about and is left out of the scene, so
// that the scene closes without asking again and opens again without a missing file. Scene >
// Save Scene after a window was only moved writes the scene without a question, and the next
// start shows the window where it was moved to.
#include "support/PreviewSetupProgram.h"
#include "support/TestFolderProject.h"
#include "tests/assembled/CellTestFiles.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "preview/PreviewDoc.h"
#include "res/DocumentsIds.h"
#include "res/resource.h"

#include <commctrl.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

class SceneSaving : public PreviewSetupProgram
{
protected:
    void BeforeStart() override
    {
        WriteDistinctPalette(m_palette, 53, 7);
        WriteDistinctPalette(m_otherPalette, 29, 3);
        WriteCharacterFile(m_character, m_palette, RECT{0, 0, 8, 8}, 4);
    }
    // The test folder is the project folder (a scene opens only inside its project; a new
    // project asks nothing and makes no material folders).
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }
    // The window of the open document of path (nullptr when none) and its place in the main
    // window's client area.
    static HWND WindowOf(const std::string& path)
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                if (CView* view = ViewOf<CView>(doc))
                    return view->GetParentFrame()->GetSafeHwnd();
        return nullptr;
    }
    static RECT PlaceOf(HWND window)
    {
        RECT place = {};
        ::GetWindowRect(window, &place);
        ::MapWindowPoints(nullptr, Frame().m_hWndMDIClient, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string m_palette = m_folder.Path("colors.zcl");
    std::string m_otherPalette = m_folder.Path("others.zcl");
    std::string m_character = m_folder.Path("tiles.zcg");
};

}  // namespace

TEST_F(SceneSaving, AnUntouchedNewSetupIsLeftOutOfTheSavedScene)
{
    const struct {
        const char* name;
        std::initializer_list<const char*> item;
    } ways[] = {
        {"Scene > Save Scene", {"Scene|シーン", "Save Scene|シーンの保存"}},
        {"File > Save All", {"File|ファイル", "Save All|すべて保存"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string scene = m_folder.Path(std::string("scene") + std::to_string(&way - ways) + ".zsn");
        ASSERT_NE(nullptr, OpenThroughMenu(m_palette));
        AnswerFileDialogs({scene});
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        CPreviewDoc* setup = NewSetupThroughMenu();
        ASSERT_NE(nullptr, setup);
        ASSERT_FALSE(setup->IsModified());
        // A file opened afterwards gives the scene something to save.
        ASSERT_NE(nullptr, OpenThroughMenu(m_otherPalette));

        // The scene's question, answered Yes, is the only one: no question and no save dialog
        // for the setup. (With nothing else to save it asks about the scene alone, in a
        // message box.)
        const int fileDialogs = FileDialogsAsked();
        std::vector<std::string> questions;
        {
            DialogDriver dialogs;
            for (int i = 0; i < 3; ++i)
                dialogs.Then([&](HWND d) {
                    questions.push_back(DialogDriver::ItemText(d, IDC_ASK_SAVE_TEXT));
                    ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_ASK_SAVE_YES, BN_CLICKED), 0);
                });
            MessageBoxRecorder boxes;
            for (int i = 0; i < 3; ++i)
                boxes.Answer(IDYES);
            ASSERT_TRUE(ChooseMenu(way.item));
            Settle();
            EXPECT_EQ(0, dialogs.Unexpected());
            for (const auto& box : boxes.Requests())
                questions.push_back(box.text.GetString());
        }
        ASSERT_EQ(1u, questions.size());
        EXPECT_NE(std::string::npos, questions[0].find(".zsn")) << questions[0];
        EXPECT_EQ(fileDialogs, FileDialogsAsked());

        // The scene names the palette and no setup.
        const std::string text = Read(scene);
        EXPECT_NE(std::string::npos, text.find("colors.zcl")) << text;
        EXPECT_NE(std::string::npos, text.find("others.zcl")) << text;
        EXPECT_NE(std::string::npos, text.find("PREVIEW.COUNT\t=\t0")) << text;
        EXPECT_EQ(std::string::npos, text.find(".zpv")) << text;

        // Saved, it closes without asking again; opened again, it finds everything it names.
        {
            DialogDriver dialogs;
            ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
            Settle();
            EXPECT_EQ(0, dialogs.Unexpected());
        }
        ASSERT_TRUE(OpenDocuments().empty());
        const size_t boxes = m_boxes.Count();
        ASSERT_NE(nullptr, OpenThroughMenu(scene));
        Settle();
        EXPECT_EQ(boxes, m_boxes.Count());
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Close Scene|シーンを閉じる"}));
        ASSERT_TRUE(OpenDocuments().empty());
    }
}

// The program's exit asks the scene's question once; saved, the scene names no setup.
TEST_F(SceneSaving, AnUntouchedNewSetupIsLeftOutOfTheSceneSavedAtTheExit)
{
    const std::string scene = m_folder.Path("exit.zsn");
    ASSERT_NE(nullptr, OpenThroughMenu(m_palette));
    AnswerFileDialogs({scene});
    ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
    ASSERT_NE(nullptr, NewSetupThroughMenu());
    ASSERT_NE(nullptr, OpenThroughMenu(m_otherPalette));

    const int fileDialogs = FileDialogsAsked();
    DialogDriver dialogs;
    dialogs.Press(IDC_ASK_SAVE_YES);
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Exit|終了"}));
    Settle();
    EXPECT_FALSE(::IsWindow(::FindWindowA("Tessarin", nullptr)));
    // One question: the scene's dialog, or its message box when nothing else is to be saved.
    EXPECT_EQ(1u, (1 - dialogs.Remaining()) + boxes.Count());
    EXPECT_EQ(0, dialogs.Unexpected());
    EXPECT_EQ(fileDialogs, FileDialogsAsked());
    const std::string text = Read(scene);
    EXPECT_NE(std::string::npos, text.find("others.zcl")) << text;
    EXPECT_NE(std::string::npos, text.find("PREVIEW.COUNT\t=\t0")) << text;
    EXPECT_EQ(std::string::npos, text.find(".zpv")) << text;
}

TEST_F(SceneSaving, SaveSceneWritesTheWindowsWhereTheyWereMoved)
{
    ASSERT_NE(nullptr, OpenThroughMenu(m_character));
    AnswerFileDialogs({m_folder.Path("moved.zsn")});
    ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
    const HWND window = WindowOf(m_character);
    ASSERT_NE(nullptr, window);
    ASSERT_FALSE(::IsZoomed(window));

    // The window moved as a drag of its caption leaves it (the system's move loop ends in
    // this move; under the test bed it does not follow the mouse).
    const RECT before = PlaceOf(window);
    ::SetWindowPos(window, nullptr, before.left + 90, before.top + 60, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    const RECT moved = PlaceOf(window);
    ASSERT_EQ(before.left + 90, moved.left);
    ASSERT_EQ(before.top + 60, moved.top);

    // Scene > Save Scene writes the scene as the window stands, asking nothing.
    const size_t boxes = m_boxes.Count();
    {
        DialogDriver dialogs;
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene|シーンの保存"}));
        Settle();
        EXPECT_EQ(0, dialogs.Unexpected());
    }
    EXPECT_EQ(boxes, m_boxes.Count());

    // The next start reopens the scene with the window where it was moved to.
    RestartProgram();
    const HWND reopened = WindowOf(m_character);
    ASSERT_NE(nullptr, reopened);
    const RECT place = PlaceOf(reopened);
    EXPECT_EQ(moved.left, place.left);
    EXPECT_EQ(moved.top, place.top);
    EXPECT_EQ(moved.right, place.right);
    EXPECT_EQ(moved.bottom, place.bottom);
}
