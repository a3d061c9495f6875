// A new preview setup made through File > New in the assembled program starts unmodified:
// saved as it came, the program closes without a question about it; an edit in the setup
// window marks it ("* " before its name) and the question comes again at the close.
#include "support/PreviewSetupProgram.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "res/DocumentsIds.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

#include <commctrl.h>

#include <functional>
#include <string>

namespace {

class PreviewNewSetup : public PreviewSetupProgram
{
protected:
    // The questions the program's close asks about the open documents, each answered No.
    static std::vector<std::string> QuestionsAtClose()
    {
        std::vector<std::string> questions;
        DialogDriver dialogs;
        for (int i = 0; i < 4; ++i)
            dialogs.Then([&](HWND d) {
                questions.push_back(DialogDriver::ItemText(d, IDC_ASK_SAVE_TEXT));
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_ASK_SAVE_NO, BN_CLICKED), 0);
            });
        EXPECT_TRUE(App().GetSceneDocManager()->SaveAllModified());
        EXPECT_EQ(0, dialogs.Unexpected());
        return questions;
    }
};

TEST_F(PreviewNewSetup, StartsUnmodifiedAndOnlyAnEditMarksIt)
{
    CPreviewDoc* doc = NewSetupThroughMenu();
    ASSERT_NE(nullptr, doc);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(-1, ComboText().Find("* ")) << ComboText().GetString();

    // Saved as it came with the setup window's Save button: nothing is left to ask about.
    const std::string path = m_folder.Path("fresh.zpv");
    AnswerFileDialogs({path});
    CToolBar& files = SetupView()->GetDockFrame()->GetToolBar(0);
    RECT save = {};
    files.GetItemRect(files.CommandToIndex(ID_FILE_SAVE), &save);
    Click(files.GetSafeHwnd(), POINT{(save.left + save.right) / 2, (save.top + save.bottom) / 2});
    ASSERT_EQ(0, doc->GetPathName().CompareNoCase(path.c_str())) << doc->GetPathName().GetString();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(QuestionsAtClose().empty());

    // "Show Cell and Multicell" clicked on in the unfolded window: the setup is modified,
    // marked and asked about.
    UnfoldSetupWindow();
    ASSERT_FALSE(SetupView()->IsFolded());
    ClickNearLeftEnd(SetupView()->GetBasisPage(), IDC_BASIS_SHOW_OBJ);
    Settle();
    ASSERT_TRUE(doc->GetDetail().m_cell.HasState(CPreviewCellItem::StateShown));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(0, ComboText().Find("* ")) << ComboText().GetString();
    const std::vector<std::string> questions = QuestionsAtClose();
    ASSERT_EQ(1u, questions.size());
    EXPECT_NE(std::string::npos, questions[0].find("fresh.zpv")) << questions[0];
}

// A new setup nobody touched closes without a question, however it is closed: with the setup
// window's Close button, with File > Close, or with the program, after its pages were only
// looked at.
TEST_F(PreviewNewSetup, AnUntouchedNewSetupClosesWithoutAQuestion)
{
    const struct {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"the setup window's Close button",
         [] {
             CToolBar& files = SetupView()->GetDockFrame()->GetToolBar(0);
             RECT button = {};
             files.GetItemRect(files.CommandToIndex(ID_FILE_CLOSE), &button);
             Click(files.GetSafeHwnd(),
                   POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
         }},
        {"File > Close",
         [] {
             EXPECT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
         }},
        {"the program's close", [] { EXPECT_TRUE(App().GetSceneDocManager()->SaveAllModified()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxes = m_boxes.Count();
        CPreviewDoc* doc = NewSetupThroughMenu();
        ASSERT_NE(nullptr, doc);
        UnfoldSetupWindow();
        // Every page looked at, the first one last.
        CTabCtrl& tabs = SetupView()->GetTabCtrl();
        for (int tab : {1, 2, 3, 0}) {
            RECT rect = {};
            ASSERT_TRUE(tabs.GetItemRect(tab, &rect));
            Click(tabs.GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            Settle();
        }
        EXPECT_FALSE(doc->IsModified());
        DialogDriver dialogs;
        c.close();
        Settle();
        EXPECT_EQ(0, dialogs.Unexpected());
        EXPECT_EQ(boxes, m_boxes.Count());
        if (std::string(c.name) != "the program's close")
            EXPECT_EQ(nullptr, SetupView()->GetCurrentDocument());
        else
            SetupView()->GetCurrentDocument()->OnCloseDocument();
        Settle();
    }
}

}  // namespace
