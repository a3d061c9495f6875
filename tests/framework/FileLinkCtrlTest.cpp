// The file-link picker on a real combo box and button of a window: the list of open
// documents of its kind behind a blank entry, selection and browsing (through the file
// dialog hook), and the path the owning dialog reads.
#include <gtest/gtest.h>

#include "framework/FileLinkCtrl.h"
#include "platform/CommonDialogs.h"
#include "platform/WindowLayer.h"

#include <map>
#include <vector>

namespace {

const int kComboId = 501;
const int kButtonId = 502;

// Stands in for the application's open documents. A test fills the map by kind; a kind without an
// entry has no open documents.
class FakeLinkSource : public IFileLinkSource
{
public:
    std::map<int, std::vector<CString>> open;
    std::vector<CString> GetOpenDocumentPaths(int kind) override { return open[kind]; }
    // The prefix makes the listed text differ from the path, so a picker that mixed up the two
    // would be noticed.
    CString GetDisplayName(LPCTSTR path) override { return CString("shown:") + path; }
    CString GetProjectFolder() override { return "C:\\project"; }
};

class FileLinkCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The source is shared by all pickers, so the previous one is kept and put back in
        // TearDown. It has to be set before a test calls Init.
        m_previousSource = CFileLinkCtrl::SetSource(&m_source);
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_dialog.CreateEx(0, className, "New file", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr));
        // The height of 200 includes the list that drops down, not just the closed box.
        m_hCombo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL,
                                   10, 10, 200, 200, m_dialog.m_hWnd, (HMENU)(INT_PTR)kComboId,
                                   GetModuleHandleA(nullptr), nullptr);
        m_hButton =
            CreateWindowExA(0, "BUTTON", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 220, 10, 30, 20,
                            m_dialog.m_hWnd, (HMENU)(INT_PTR)kButtonId, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hCombo, nullptr);
        ASSERT_NE(m_hButton, nullptr);
    }
    void TearDown() override
    {
        // In a test that never called HookDialog this is an empty hook, so none stays installed
        // either way.
        SetFileDialogHook(m_previousHook);
        // The picker goes before the window whose controls it works on, and the source is put back
        // last, once no picker is left to ask it.
        m_link.reset();
        m_dialog.DestroyWindow();
        CFileLinkCtrl::SetSource(m_previousSource);
    }
    std::vector<CString> ComboTexts()
    {
        std::vector<CString> texts;
        const int count = (int)SendMessageA(m_hCombo, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // The message is given no buffer size, so the entries used in these tests must stay
            // shorter than 256 characters.
            char text[256] = "";
            SendMessageA(m_hCombo, CB_GETLBTEXT, i, (LPARAM)text);
            texts.push_back(text);
        }
        return texts;
    }
    int ComboSelection() { return (int)SendMessageA(m_hCombo, CB_GETCURSEL, 0, 0); }
    // The user picks entry index in the combo box.
    void Choose(int index)
    {
        // Setting the selection by message does not notify the parent, as a user's choice would,
        // so the notification is sent separately.
        SendMessageA(m_hCombo, CB_SETCURSEL, index, 0);
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), (LPARAM)m_hCombo);
    }
    void ClickBrowse()
    {
        // Sends the notification a real click would cause, without needing the mouse or the focus.
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), (LPARAM)m_hButton);
    }
    // Replaces the file dialog with a fixed answer and records how the dialog was set up. Call it
    // once per test: a second call would save the first hook as the previous one, and TearDown
    // would put that back. The path is kept as a pointer, so it must outlive the clicks; the tests
    // pass literals.
    void HookDialog(INT_PTR answer, LPCTSTR path)
    {
        m_previousHook = SetFileDialogHook([this, answer, path](CFileDialog& dialog) {
            m_filter = dialog.GetFilterText();
            m_initialFolder = dialog.m_ofn.lpstrInitialDir != nullptr ? dialog.m_ofn.lpstrInitialDir : "";
            m_flags = dialog.m_ofn.Flags;
            ++m_dialogs;
            // A cancelled dialog gets no path, so a picker that ignored the answer would have
            // nothing valid to take.
            if (answer == IDOK)
                dialog.SetResultPath(path);
            return answer;
        });
    }

    FakeLinkSource m_source;
    IFileLinkSource* m_previousSource = nullptr;
    FileDialogHook m_previousHook;
    CWnd m_dialog;
    HWND m_hCombo = nullptr;
    HWND m_hButton = nullptr;
    // Held by pointer so that a test can put a new picker on the same two controls.
    std::unique_ptr<CFileLinkCtrl> m_link = std::make_unique<CFileLinkCtrl>();
    CString m_filter, m_initialFolder;
    DWORD m_flags = 0;
    int m_dialogs = 0;
};

TEST_F(FileLinkCtrlTest, ACellLinkWithNoCellOpenShowsTheBlankEntryAndBrowsingAddsTheFile)
{
    ASSERT_TRUE(m_link->Init(&m_dialog, 7, kComboId, kButtonId, CFileLinkCtrl::kindCell, ""));
    EXPECT_EQ(m_link->GetUserValue(), 7);
    // The blank entry is a single space, not an empty string, and stands for no link.
    EXPECT_EQ(ComboTexts(), (std::vector<CString>{" "}));
    EXPECT_EQ(ComboSelection(), 0);
    EXPECT_STREQ(m_link->GetPath(), "");

    HookDialog(IDOK, "C:\\project\\cells\\hero.zce");
    ClickBrowse();
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_STREQ(m_filter, "Cell Files (*.zce)|*.zce||");
    EXPECT_STREQ(m_initialFolder, "C:\\project");
    EXPECT_TRUE(m_flags & OFN_FILEMUSTEXIST);
    // The browsed file is added after the blank entry under its display name, while GetPath gives
    // the real path.
    EXPECT_EQ(ComboTexts(), (std::vector<CString>{" ", "shown:C:\\project\\cells\\hero.zce"}));
    EXPECT_EQ(ComboSelection(), 1);
    EXPECT_STREQ(m_link->GetPath(), "C:\\project\\cells\\hero.zce");

    // Choosing the blank entry afterwards clears the link; the browsed file stays listed.
    Choose(0);
    EXPECT_STREQ(m_link->GetPath(), "");
    // Choosing the entry again brings back the full path, so the picker keeps the path of a
    // browsed file and not just its display text.
    Choose(1);
    EXPECT_STREQ(m_link->GetPath(), "C:\\project\\cells\\hero.zce");
}

TEST_F(FileLinkCtrlTest, ACancelledBrowseChangesNothing)
{
    m_source.open[CFileLinkCtrl::kindPalette] = {"C:\\p\\a.zcl"};
    ASSERT_TRUE(m_link->Init(&m_dialog, 0, kComboId, kButtonId, CFileLinkCtrl::kindPalette, "C:\\p\\a.zcl"));
    HookDialog(IDCANCEL, "");
    ClickBrowse();
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_STREQ(m_filter, "Color Palette Files (*.zcl)|*.zcl||");
    // The blank entry and the one open palette, the same as before the dialog.
    EXPECT_EQ(ComboTexts().size(), 2u);
    EXPECT_STREQ(m_link->GetPath(), "C:\\p\\a.zcl");
}

TEST_F(FileLinkCtrlTest, TheListHoldsTheOpenDocumentsOfTheKindWithTheGivenPathSelected)
{
    m_source.open[CFileLinkCtrl::kindPalette] = {"C:\\p\\a.zcl", "C:\\p\\b.zcl"};
    m_source.open[CFileLinkCtrl::kindCharacter] = {"C:\\p\\c.zcg"};
    // Both character kinds get the same file, and the cases below expect the same file filter for
    // both.
    m_source.open[CFileLinkCtrl::kindCharacter2] = {"C:\\p\\c.zcg"};
    struct Case {
        int kind;
        const char* current;
        std::vector<CString> texts;
        int selection;
        const char* path;
        const char* filter;
    };
    const Case cases[] = {
        {CFileLinkCtrl::kindPalette,
         "C:\\p\\b.zcl",
         {" ", "shown:C:\\p\\a.zcl", "shown:C:\\p\\b.zcl"},
         2,
         "C:\\p\\b.zcl",
         "Color Palette Files (*.zcl)|*.zcl||"},
        // Compared exactly: another spelling of an open file selects the blank entry.
        {CFileLinkCtrl::kindPalette,
         "c:\\p\\b.zcl",
         {" ", "shown:C:\\p\\a.zcl", "shown:C:\\p\\b.zcl"},
         0,
         "",
         "Color Palette Files (*.zcl)|*.zcl||"},
        {CFileLinkCtrl::kindCharacter,
         "C:\\p\\c.zcg",
         {" ", "shown:C:\\p\\c.zcg"},
         1,
         "C:\\p\\c.zcg",
         "Character Files (*.zcg)|*.zcg||"},
        {CFileLinkCtrl::kindCharacter2,
         "",
         {" ", "shown:C:\\p\\c.zcg"},
         0,
         "",
         "Character Files (*.zcg)|*.zcg||"},
    };
    // The dialog is cancelled each time, because here browsing serves only to bring out the filter
    // of the kind.
    HookDialog(IDCANCEL, "");
    for (const Case& c : cases) {
        m_link = std::make_unique<CFileLinkCtrl>();
        ASSERT_TRUE(m_link->Init(&m_dialog, 0, kComboId, kButtonId, c.kind, c.current));
        // The combo box is the same window in every case, so an exact match also shows that no
        // entries of the previous picker remain.
        EXPECT_EQ(ComboTexts(), c.texts) << c.kind << " " << c.current;
        EXPECT_EQ(ComboSelection(), c.selection) << c.kind << " " << c.current;
        EXPECT_STREQ(m_link->GetPath(), c.path);
        ClickBrowse();
        EXPECT_STREQ(m_filter, c.filter);
    }
    // Picking another entry takes its path.
    m_link = std::make_unique<CFileLinkCtrl>();
    ASSERT_TRUE(m_link->Init(&m_dialog, 0, kComboId, kButtonId, CFileLinkCtrl::kindPalette, ""));
    // Index 0 is the blank entry, so 1 is the first open document, a.zcl.
    Choose(1);
    EXPECT_STREQ(m_link->GetPath(), "C:\\p\\a.zcl");
}

TEST_F(FileLinkCtrlTest, InitAnswersForTheButtonElseForTheComboBox)
{
    // No control has the id 512, so the answer is FALSE although the combo box exists.
    EXPECT_FALSE(m_link->Init(&m_dialog, 0, kComboId, kButtonId + 10, CFileLinkCtrl::kindCell, ""));
    m_link = std::make_unique<CFileLinkCtrl>();
    // With -1 for the button the answer depends on the combo box: TRUE for 501 here, and FALSE for
    // the absent 511 below.
    EXPECT_TRUE(m_link->Init(&m_dialog, 0, kComboId, -1, CFileLinkCtrl::kindCell, ""));
    m_link = std::make_unique<CFileLinkCtrl>();
    EXPECT_FALSE(m_link->Init(&m_dialog, 0, kComboId + 10, -1, CFileLinkCtrl::kindCell, ""));
}

}  // namespace
