// Which files the Project window of the assembled program lists: a document never saved (a
// new character, an untouched new preview setup) is listed while it is open and no longer
// once it is closed, whether File > Close or Scene > Close Scene (its question answered No)
// closed it.
#include "support/AssembledProgram.h"
#include "support/TestFolderProject.h"
#include "tests/assembled/CellTestFiles.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "app/ProjectTreeService.h"
#include "app/ProjectView.h"
#include "framework/TreeCtrlEx.h"
#include "res/DocumentsIds.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class ProjectWindowListing : public AssembledProgram
{
protected:
    void BeforeStart() override { WriteDistinctPalette(m_palette, 53, 7); }
    // The test folder is the project folder.
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }
    // File > New of a type, its own dialog answered with Enter: the document it made.
    CDocument* NewThroughMenu(int type)
    {
        const std::vector<CDocument*> before = OpenDocuments();
        DialogDriver dialogs;
        dialogs.Then(new_file_dialog::ChooseType(type));
        dialogs.Then([](HWND) { system_input::PressKey(VK_RETURN); });
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        Settle(300);
        EXPECT_EQ(dialogs.Unexpected(), 0);
        for (CDocument* doc : OpenDocuments())
            if (std::find(before.begin(), before.end(), doc) == before.end())
                return doc;
        return nullptr;
    }
    // Whether the Project window shows an item of this text.
    static bool Lists(const std::string& name)
    {
        Settle();
        for (CProjectView* view : GetProjectTreeService().GetViews())
            if (HasItem(view->GetTree(), TVI_ROOT, name))
                return true;
        return false;
    }
    static bool HasItem(CTreeCtrl& tree, HTREEITEM parent, const std::string& name)
    {
        for (HTREEITEM item = tree.GetChildItem(parent); item != nullptr;
             item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item).GetString() == name || HasItem(tree, item, name))
                return true;
        return false;
    }
    static std::string NameOf(CDocument* doc)
    {
        const std::string path = doc->GetPathName().GetString();
        return path.substr(path.find_last_of("\\/") + 1);
    }

    std::string m_palette = m_folder.Path("colors.zcl");
};

}  // namespace

TEST_F(ProjectWindowListing, ANeverSavedDocumentLeavesWithItsDocument)
{
    using namespace new_file_dialog;
    const struct {
        const char* name;
        int type;
        std::initializer_list<const char*> close;
        int questions;  // the closing's save questions, each answered No
        int boxes;      // the closing's message boxes, each answered No
    } ways[] = {
        {"a new character, File > Close", TypeCharacter, {"File|ファイル", "Close|閉じる"}, 0, 0},
        {"a new character, Scene > Close Scene",
         TypeCharacter,
         {"Scene|シーン", "Close Scene|シーンを閉じる"},
         2,
         0},
        {"an untouched new setup, Scene > Close Scene",
         TypePreview,
         {"Scene|シーン", "Close Scene|シーンを閉じる"},
         0,
         0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(nullptr, OpenThroughMenu(m_palette));
        AnswerFileDialogs({m_folder.Path("scene" + std::to_string(&way - ways) + ".zsn")});
        ASSERT_TRUE(ChooseMenu({"Scene|シーン", "Save Scene As...|シーンに名前を付けて保存..."}));
        CDocument* made = NewThroughMenu(way.type);
        ASSERT_NE(nullptr, made);
        const std::string name = NameOf(made);
        EXPECT_TRUE(Lists(name)) << name;

        {
            DialogDriver dialogs;
            for (int i = 0; i < way.questions; ++i)
                dialogs.Press(IDC_ASK_SAVE_NO);
            MessageBoxRecorder boxes;
            for (int i = 0; i < way.boxes; ++i)
                boxes.Answer(IDNO);
            ASSERT_TRUE(ChooseMenu(way.close));
            Settle();
            EXPECT_EQ(0u, dialogs.Remaining());
            EXPECT_EQ(0, dialogs.Unexpected());
            EXPECT_EQ(static_cast<size_t>(way.boxes), boxes.Count());
        }
        for (CDocument* doc : OpenDocuments())
            EXPECT_NE(made, doc);
        EXPECT_FALSE(Lists(name)) << name;
        EXPECT_TRUE(Lists("colors.zcl"));
        CloseEveryDocument();  // the next way starts afresh
    }
}
