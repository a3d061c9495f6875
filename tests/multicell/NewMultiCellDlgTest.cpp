// The new-multi-cell dialog run for real: the open cell files it lists, the preset and
// chosen link, Reset, Cancel, and File New of a multi-cell document asking it.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "framework/FileLinkCtrl.h"
#include "framework/PalView.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/NewMultiCellDlg.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/OpenLinkDocuments.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <memory>
#include <string>

using namespace chrdlg;

namespace {

// The open documents the link lists: two cell files.
class TwoCellsOpen : public OpenLinkDocuments
{
public:
    // The order of the two paths matters: the tests expect hero.zce at entry 1 and foe.zce at
    // entry 2. Entry 0 is the one that yields an empty path, so the list holds three entries in
    // all.
    TwoCellsOpen()
        : OpenLinkDocuments(CFileLinkCtrl::kindCell,
                            {CString("C:\\art\\hero.zce"), CString("C:\\art\\foe.zce")})
    {}
};

// CB_GETCURSEL answers CB_ERR (-1) when nothing is selected, so an empty selection stays distinct
// from entry 0.
int Selected(HWND d)
{
    return static_cast<int>(SendDlgItemMessageA(d, IDC_NEW_MULTICELL_LINK, CB_GETCURSEL, 0, 0));
}

// Chooses entry index of the link list as the user does.
void PickLink(HWND d, int index)
{
    HWND combo = GetDlgItem(d, IDC_NEW_MULTICELL_LINK);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a real
    // click would cause is sent by hand. Without it the dialog would not be told of the choice.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_NEW_MULTICELL_LINK, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// The application's manager without its windows: no project is chosen, no docking window shown.
class CQuietManager : public CSceneDocManager
{
public:
    BOOL ChooseProjectFolder(const CString&) override { return FALSE; }
    void ShowDocumentWindow(DocKind, CDocument*) override {}
};

// The members are built afresh for each test, so the two open files are in place before a dialog
// is made and the message box count starts anew.
class NewMultiCellDlgTest : public testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
    TwoCellsOpen m_open;
};

}  // namespace

TEST_F(NewMultiCellDlgTest, ListsTheOpenCellFilesAndReturnsTheChosenOne)
{
    struct Case {
        const char* preset;
        int wantPresetEntry;
        int pick;  // -1: keep
        bool reset;
        const char* want;
    };
    // The first row starts with no link and picks entry 2. The second keeps its preset, the third
    // replaces a preset with entry 0 and so returns an empty path, and the fourth has Reset take
    // the selection from entry 2 back to 0.
    const Case cases[] = {
        {"", 0, 2, false, "C:\\art\\foe.zce"},
        {"C:\\art\\hero.zce", 1, -1, false, "C:\\art\\hero.zce"},
        {"C:\\art\\hero.zce", 1, 0, false, ""},
        {"C:\\art\\foe.zce", 2, -1, true, ""},
    };
    for (const Case& c : cases) {
        CZertaNewMultiCellDlg dialog;
        dialog.m_cellPath = c.preset;
        // None of the expected values is -1, so a step that never ran shows up as a mismatch.
        int count = -1, shown = -1, afterReset = -1;
        // The step has to be queued before DoModal, which returns only once the dialog has closed.
        // Its captures by reference stay valid because the dialog ends within the same pass of the
        // loop.
        m_driver.Then([&](HWND d) {
            count = static_cast<int>(SendDlgItemMessageA(d, IDC_NEW_MULTICELL_LINK, CB_GETCOUNT, 0, 0));
            shown = Selected(d);
            if (c.pick >= 0)
                PickLink(d, c.pick);
            if (c.reset) {
                Press(d, IDC_NEW_MULTICELL_RESET);
                afterReset = Selected(d);
            }
            Post(d, IDOK);
        });
        // The distance from the start of the table gives the row number for failure messages. This
        // works only while c is a reference into the array, not a copy.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(IDOK, dialog.DoModal()) << line;
        EXPECT_EQ(3, count) << line;
        EXPECT_EQ(c.wantPresetEntry, shown) << line;
        if (c.reset) {
            EXPECT_EQ(0, afterReset) << line;
        }
        EXPECT_STREQ(c.want, dialog.m_cellPath) << line;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(NewMultiCellDlgTest, TheChooserReportsCancel)
{
    // The path goes in as the preset and comes out as the result; after Cancel it must still hold
    // what it held before.
    CString cellFile = "C:\\art\\hero.zce";
    m_driver.Then([](HWND d) { Post(d, IDCANCEL); });
    EXPECT_FALSE(CZertaNewMultiCellDlg::ChooseNewMultiCell(cellFile));
    EXPECT_STREQ("C:\\art\\hero.zce", cellFile);
    m_driver.Then([](HWND d) {
        PickLink(d, 2);
        Post(d, IDOK);
    });
    EXPECT_TRUE(CZertaNewMultiCellDlg::ChooseNewMultiCell(cellFile));
    EXPECT_STREQ("C:\\art\\foe.zce", cellFile);
}

TEST_F(NewMultiCellDlgTest, FileNewOfAMultiCellDocumentAsksTheDialog)
{
    auto app = std::make_unique<CTessarinApp>();
    app->m_pDocManager = new CQuietManager;
    auto* docTemplate = new CTessarinDocTemplate(IDR_MULTICELL_DOC, RUNTIME_CLASS(CMultiCellDoc),
                                                 RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPalView));
    app->m_pDocManager->AddDocTemplate(docTemplate);
    // The chooser is static and so outlives this test. The setter hands back the former one, which
    // is kept so that it can be put back at the end.
    auto previous = CMultiCellDoc::SetNewMultiCellChooser(&CZertaNewMultiCellDlg::ChooseNewMultiCell);

    m_driver.Then([](HWND d) { Post(d, IDCANCEL); });
    // A null path asks the template for a new document. Cancelling the dialog must end in no
    // document at all, not in one without a link.
    EXPECT_EQ(nullptr, docTemplate->OpenDocumentFile(nullptr, FALSE));
    m_driver.Then([](HWND d) {
        PickLink(d, 1);
        Post(d, IDOK);
    });
    auto* doc = dynamic_cast<CMultiCellDoc*>(docTemplate->OpenDocumentFile(nullptr, FALSE));
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ("C:\\art\\hero.zce", doc->GetLinkedPath());
    // The link chosen while the document is being created does not count as an edit, so a new
    // document starts unmodified.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(0, m_driver.Unexpected());

    CMultiCellDoc::SetNewMultiCellChooser(previous);
    // The documents are closed while the application and its manager still exist; doc must not be
    // used after this call.
    app->m_pDocManager->CloseAllDocuments(TRUE);
    app.reset();
}
