// Dialogs and data exchange: a modal dialog driven by messages it posts to itself (type
// into a control, press OK), the parse and range messages that keep it open with the
// focus on the failing control, the template's language, modeless dialogs, and the
// file dialog's multiple selection.
#include <gtest/gtest.h>

#include "platform/CommonDialogs.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/WindowLayer.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "tests/platform/DocViewTestIds.h"

#include <functional>
#include <vector>

namespace {

// The test dialog: every member is exchanged with a control; steps run one after the
// other from posted messages, inside the dialog's own modal loop.
class CValuesDialog : public ScriptedDialog<CValuesDialog, CDialog>
{
public:
    CValuesDialog() : ScriptedDialog(IDD_TEST_VALUES) {}

    // The defaults lie inside the limits that DoDataExchange checks (5 in 0 to 10, three of 8
    // characters, 1.5 in -1 to 2.5), so an untouched dialog passes its own checks and a test can
    // spoil one control at a time.
    int m_number = 5;
    CString m_text = "abc";
    double m_real = 1.5;
    int m_check = 1;
    int m_radio = 1;
    int m_combo = 0;
    // When set, OnInitDialog ends the dialog with IDCANCEL and the scripted steps are not started.
    bool m_endInInit = false;

    // One list serves both directions: pDX decides whether members go to the controls or come
    // back. A DDV call gets no control ID, so it must directly follow the DDX call of its member;
    // otherwise a value out of range would put the focus on another control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_NUMBER, m_number);
        DDV_MinMaxInt(pDX, m_number, 0, 10);
        DDX_Text(pDX, IDC_TEST_TEXT, m_text);
        DDV_MaxChars(pDX, m_text, 8);
        DDX_Text(pDX, IDC_TEST_REAL, m_real);
        DDV_MinMaxDouble(pDX, m_real, -1.0, 2.5);
        DDX_Check(pDX, IDC_TEST_CHECK, m_check);
        // The radio value is a zero-based index counted from the first button of the group, so the
        // default 1 selects IDC_TEST_RADIO2 and 0 selects IDC_TEST_RADIO1.
        DDX_Radio(pDX, IDC_TEST_RADIO1, m_radio);
        DDX_CBIndex(pDX, IDC_TEST_COMBO, m_combo);
    }
    BOOL OnInitDialog() override
    {
        // The combo box needs its items before the base call below, which loads m_combo as a
        // selection index; an empty list has no item 0 to select.
        for (const char* item : {"red", "green", "blue"})
            SendDlgItemMessage(IDC_TEST_COMBO, CB_ADDSTRING, 0, (LPARAM)item);
        CDialog::OnInitDialog();
        if (m_endInInit) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        // Started last, so that the first step already finds the loaded controls.
        StartSteps();
        return TRUE;
    }
    CString ItemText(int id) const
    {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }
    // Posted and not sent, so the running step returns before the dialog handles OK. IDOK alone in
    // wParam leaves the notification code 0, the same as a button click.
    void PressOK() { PostMessage(WM_COMMAND, IDOK); }

    DECLARE_MESSAGE_MAP()
};
// The map chains to CDialog and not to ScriptedDialog, so the handler for the step message has to
// be listed here although this class only inherits it.
BEGIN_MESSAGE_MAP(CValuesDialog, CDialog)
    ON_MESSAGE(WM_NEXT_STEP, &CValuesDialog::OnNextStep)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class DialogTest : public testing::Test
{
protected:
    // The chosen language outlives a single test, so it is set back to US English here even when a
    // test fails half-way.
    void TearDown() override { SetResourceLanguage(0x0409); }
    MessageBoxRecorder m_boxes;
};

TEST_F(DialogTest, LoadsTheMembersAndSavesTheEditedControlsOnOK)
{
    CValuesDialog dialog;
    CString number, text, real;
    // -1 matches none of the expected results, so a step that never ran can't pass for a good one.
    int check = -1, radio2 = -1, combo = -1;
    dialog.m_steps.push_back([&](CValuesDialog& d) {
        number = d.ItemText(IDC_TEST_NUMBER);
        text = d.ItemText(IDC_TEST_TEXT);
        real = d.ItemText(IDC_TEST_REAL);
        check = (int)d.IsDlgButtonChecked(IDC_TEST_CHECK);
        radio2 = (int)d.IsDlgButtonChecked(IDC_TEST_RADIO2);
        combo = (int)d.SendDlgItemMessage(IDC_TEST_COMBO, CB_GETCURSEL);

        // The blanks around the 7 are deliberate: the integer parser must skip them and still
        // store 7.
        d.SetDlgItemText(IDC_TEST_NUMBER, " 7 ");
        d.SetDlgItemText(IDC_TEST_TEXT, "xyz");
        d.SetDlgItemText(IDC_TEST_REAL, "-0.25");
        d.CheckDlgButton(IDC_TEST_CHECK, BST_UNCHECKED);
        // CheckDlgButton changes only the button it names, so the other radio button of the group
        // is cleared by hand.
        d.CheckDlgButton(IDC_TEST_RADIO1, BST_CHECKED);
        d.CheckDlgButton(IDC_TEST_RADIO2, BST_UNCHECKED);
        d.SendDlgItemMessage(IDC_TEST_COMBO, CB_SETCURSEL, 2);
        d.PressOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);

    // The step only copies what it saw into locals; they are compared here, after the modal loop
    // has ended.
    EXPECT_STREQ(number, "5");
    EXPECT_STREQ(text, "abc");
    EXPECT_STREQ(real, "1.5");
    EXPECT_EQ(check, BST_CHECKED);
    EXPECT_EQ(radio2, BST_CHECKED);
    EXPECT_EQ(combo, 0);

    EXPECT_EQ(dialog.m_number, 7);
    EXPECT_STREQ(dialog.m_text, "xyz");
    EXPECT_DOUBLE_EQ(dialog.m_real, -0.25);
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_radio, 0);
    EXPECT_EQ(dialog.m_combo, 2);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(DialogTest, ABadValueIsReportedAndKeepsTheDialogOpenOnTheFailingControl)
{
    // 2147483648 is one more than the largest int, so it must fail as a parse error and not wrap
    // round into a range error. The good values 10, 0, 2.5 and the eight characters sit exactly on
    // their limits, which shows that the limits are inclusive.
    const struct {
        int control;
        const char* bad;
        const char* good;
        const char* message;
    } cases[] = {
        {IDC_TEST_NUMBER, "abc", "3", "Please enter an integer."},
        {IDC_TEST_NUMBER, "4x", "3", "Please enter an integer."},
        {IDC_TEST_NUMBER, "", "3", "Please enter an integer."},
        {IDC_TEST_NUMBER, "2147483648", "3", "Please enter an integer."},
        {IDC_TEST_NUMBER, "11", "10", "Please enter an integer between 0 and 10."},
        {IDC_TEST_NUMBER, "-1", "0", "Please enter an integer between 0 and 10."},
        {IDC_TEST_TEXT, "123456789", "12345678", "Please enter no more than 8 characters."},
        {IDC_TEST_REAL, "1.5.2", "2.5", "Please enter a number."},
        {IDC_TEST_REAL, "3", "2.5", "Please enter a number between -1 and 2.5."},
    };
    for (const auto& c : cases) {
        // The recorder is shared by the whole table, so it is cleared to make the count of 1 below
        // hold for this case alone.
        m_boxes.Clear();
        CValuesDialog dialog;
        BOOL stillOpen = FALSE;
        HWND focus = nullptr, failing = nullptr;
        size_t boxesAfterFirstOK = 0;
        dialog.m_steps.push_back([&](CValuesDialog& d) {
            d.SetDlgItemText(c.control, c.bad);
            d.PressOK();
        });
        // This step runs after the posted OK was handled, so it sees the state that the refused
        // value left. The good value and second OK then let the modal loop end.
        dialog.m_steps.push_back([&](CValuesDialog& d) {
            stillOpen = IsWindow(d.GetSafeHwnd());
            focus = GetFocus();
            failing = ::GetDlgItem(d.GetSafeHwnd(), c.control);
            boxesAfterFirstOK = m_boxes.Count();
            d.SetDlgItemText(c.control, c.good);
            d.PressOK();
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.bad;
        EXPECT_TRUE(stillOpen) << c.bad;
        EXPECT_EQ(focus, failing) << c.bad;
        EXPECT_EQ(boxesAfterFirstOK, 1u) << c.bad;
        // Still one box after the second OK, so the good value raised no message. This is an
        // ASSERT because Last() below needs a recorded box.
        ASSERT_EQ(m_boxes.Count(), 1u) << c.bad;
        EXPECT_STREQ(m_boxes.Last().text, c.message) << c.bad;
        EXPECT_NE(m_boxes.Last().type & MB_ICONEXCLAMATION, 0u);
    }
}

TEST_F(DialogTest, CancelLeavesTheMembersAsTheyWere)
{
    CValuesDialog dialog;
    dialog.m_steps.push_back([](CValuesDialog& d) {
        // This text would fail to parse, so the absence of a message shows that Cancel doesn't
        // read the controls back.
        d.SetDlgItemText(IDC_TEST_NUMBER, "not a number");
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_number, 5);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(DialogTest, ADialogCanEndFromOnInitDialog)
{
    CValuesDialog dialog;
    dialog.m_endInInit = true;
    // The result given to EndDialog must come through DoModal even though it was set before the
    // first step could run.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, AMissingTemplateGivesMinusOne)
{
    CDialog dialog(4999u);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, TheTemplateAndTheMessagesFollowTheChosenLanguage)
{
    // Set before the dialog is created, because the template is chosen at that time. 0x0411 is
    // Japanese.
    SetResourceLanguage(0x0411);
    CValuesDialog dialog;
    WCHAR caption[64] = {};
    dialog.m_steps.push_back([&](CValuesDialog& d) {
        // The stored caption itself: reading it through the window's procedure would pass
        // it through the ANSI code page of the test prefix.
        InternalGetWindowText(d.GetSafeHwnd(), caption, 64);
        d.SetDlgItemText(IDC_TEST_NUMBER, "abc");
        d.PressOK();
    });
    // The bad number keeps the dialog open after OK, so a second step has to cancel it.
    dialog.m_steps.push_back([](CValuesDialog& d) { d.PostMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(caption, L"\x5024\x306E\x5165\x529B");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STRNE(m_boxes.Last().text, "Please enter an integer.");
    EXPECT_FALSE(m_boxes.Last().text.IsEmpty());
}

TEST_F(DialogTest, AModelessDialogExchangesDataOnRequest)
{
    CValuesDialog dialog;
    // OnInitDialog runs inside Create, so the controls are filled by the time it returns.
    ASSERT_TRUE(dialog.Create(IDD_TEST_VALUES, nullptr));
    ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
    // No steps are scripted here and no modal loop runs, so the timer is stopped before the direct
    // checks.
    dialog.KillTimer(SAFETY_TIMER);
    EXPECT_STREQ(dialog.ItemText(IDC_TEST_NUMBER), "5");

    dialog.SetDlgItemText(IDC_TEST_NUMBER, "9");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_number, 9);

    // 99 parses but lies above 10, so UpdateData fails on the range check and reports it once.
    dialog.SetDlgItemText(IDC_TEST_NUMBER, "99");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text, "Please enter an integer between 0 and 10.");

    // The handle is copied first, so that the old window can still be asked about after it is
    // destroyed.
    HWND window = dialog.GetSafeHwnd();
    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(window));
}

TEST(FileDialogTest, ChosenPathsAreReadBackOneByOne)
{
    CFileDialog multi(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "Any|*.*||");
    ASSERT_TRUE(multi.SetResultPaths("C:\\work", {"a.zcg", "b.zcg", "c.zcg"}));
    std::vector<CString> paths;
    POSITION pos = multi.GetStartPosition();
    // GetNextPathName joins the folder with one name and moves pos on; pos becomes null after the
    // third name.
    while (pos != nullptr)
        paths.push_back(multi.GetNextPathName(pos));
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_STREQ(paths[0], "C:\\work\\a.zcg");
    EXPECT_STREQ(paths[2], "C:\\work\\c.zcg");

    CFileDialog single(FALSE, "zcg", "x.zcg");
    // The result replaces the proposed x.zcg entirely, so name, extension and title are taken from
    // the new path, the title without its extension.
    ASSERT_TRUE(single.SetResultPath("D:\\data\\logo.zcl"));
    EXPECT_STREQ(single.GetPathName(), "D:\\data\\logo.zcl");
    EXPECT_STREQ(single.GetFileName(), "logo.zcl");
    EXPECT_STREQ(single.GetFileExt(), "zcl");
    EXPECT_STREQ(single.GetFileTitle(), "logo");
}

}  // namespace
