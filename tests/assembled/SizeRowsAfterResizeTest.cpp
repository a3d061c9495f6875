// The size rows of the properties pane follow Resize Edit Area at once, in the assembled
// program: after Character > Resize Edit Area the Character Size row of the new character
// sheet shows the new size in characters, after Screen > Resize Edit Area the Screen Size row
// of the new screen shows it in dots ("(dot)" in the program's language), before any save.
#include "support/PropertiesPaneProgram.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "res/resource.h"

#include <string>

namespace {

class SizeRowsAfterResize : public PropertiesPaneProgram
{
protected:
    // File > New of the type, its new-document dialog answered with OK; the new document.
    CDocument* NewThroughMenu(int type)
    {
        const std::vector<CDocument*> before = OpenDocuments();
        DialogDriver dialogs;
        dialogs.Then(new_file_dialog::ChooseType(type));
        dialogs.Press(IDOK);
        if (!ChooseMenu({"File|ファイル", "New|新規作成"}))
            return nullptr;
        Settle(300);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        for (CDocument* doc : OpenDocuments())
            if (std::find(before.begin(), before.end(), doc) == before.end() &&
                (dynamic_cast<CChrDoc*>(doc) != nullptr || dynamic_cast<CScrDoc*>(doc) != nullptr))
                return doc;
        return nullptr;
    }
    // The pane's text of the row labelled by the string labelId.
    static std::string RowText(CPropView* pane, UINT labelId)
    {
        CString label;
        label.LoadString(labelId);
        CTreeListCtrl* tree = pane->GetTreeList();
        CTreeListItem* row = tree != nullptr ? tree->FindItemByText(label) : nullptr;
        CTreeListCell* cell = row != nullptr ? tree->GetCell(row, 1) : nullptr;
        return cell != nullptr ? std::string(cell->GetShownText().GetString()) : std::string("(no row)");
    }
};

}  // namespace

TEST_F(SizeRowsAfterResize, TheSizeRowShowsTheNewSizeAtOnce)
{
    struct Case {
        int type;
        const char* menu;
        UINT row;
        const char* english;
        const char* japanese;
    } cases[] = {
        {new_file_dialog::TypeCharacter, "Character|キャラクタ", IDS_PROP_CHARACTER_SIZE,
         "20 x 10 (Free Size)", "20 x 10（フリーサイズ）"},
        {new_file_dialog::TypeScreen, "Screen|スクリーン", IDS_PROP_SCREEN_SIZE, "160 x 80 (dot)",
         "160 x 80 (ドット)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        CDocument* doc = NewThroughMenu(c.type);
        ASSERT_NE(doc, nullptr);
        POSITION first = doc->GetFirstViewPosition();
        CView* view = first != nullptr ? doc->GetNextView(first) : nullptr;
        ASSERT_NE(view, nullptr);
        CPropView* pane = PaneFor(doc, view->GetParentFrame());
        ASSERT_NE(pane, nullptr);
        // The document's window in front again, with its menu bar.
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));

        DialogDriver dialogs;
        dialogs.Then([](HWND d) {
            ::SetDlgItemTextA(d, IDC_CHR_RESIZE_WIDTH, "20");
            ::SetDlgItemTextA(d, IDC_CHR_RESIZE_HEIGHT, "10");
            ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        ASSERT_TRUE(ChooseMenu({c.menu, "Resize Edit Area|編集領域のサイズ変更"}));
        Settle(300);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        EXPECT_EQ(dialogs.Unexpected(), 0);
        EXPECT_EQ(RowText(pane, c.row), Text(c.english, c.japanese));
        EXPECT_TRUE(doc->IsModified());
        CloseEveryDocument();
    }
}
