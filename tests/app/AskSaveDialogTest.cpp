// The save-changes dialog: the question it is given, the focus on Save All so that Enter
// answers Save All, and each button's answer.
#include <gtest/gtest.h>

#include "docbase/AskSaveDialog.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/DialogDriver.h"

namespace {

TEST(AskSaveDialogTest, EnterAnswersSaveAll)
{
    CAskSaveDialog dialog;
    dialog.m_strQuestion = "Characters:\nSave changes to a.zcg?";
    DialogDriver driver;
    // Stays -1 if no control has the focus, which cannot match a button's id.
    int focused = -1;
    std::string question;
    driver.Then([&](HWND hWnd) {
        question = DialogDriver::ItemText(hWnd, IDC_ASK_SAVE_TEXT);
        HWND focus = GetFocus();
        focused = focus != nullptr ? GetDlgCtrlID(focus) : -1;
        // Posted, so the key passes through the dialog's message loop, which turns Enter into a
        // button press; a sent message would go straight to the window procedure.
        PostMessageA(focus != nullptr ? focus : hWnd, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(focus != nullptr ? focus : hWnd, WM_KEYUP, VK_RETURN, 0);
    });
    EXPECT_EQ(dialog.DoModal(), CAskSaveDialog::answerSaveAll);
    EXPECT_EQ(focused, IDC_ASK_SAVE_ALL);
    EXPECT_EQ(question, "Characters:\nSave changes to a.zcg?");
    EXPECT_EQ(driver.Remaining(), 0u);
}

TEST(AskSaveDialogTest, EachButtonGivesItsAnswer)
{
    // The answers are plain numbers, so renumbering the dialog's constants fails here.
    const struct {
        int button;
        INT_PTR answer;
    } cases[] = {
        {IDC_ASK_SAVE_YES, 6},
        {IDC_ASK_SAVE_NO, 7},
        {IDC_ASK_SAVE_ALL, 1},
        {IDC_ASK_SAVE_CANCEL, 2},
    };
    // Each row needs a new dialog and driver, as one press ends the modal run.
    for (const auto& c : cases) {
        CAskSaveDialog dialog;
        DialogDriver driver;
        driver.Press(c.button);
        EXPECT_EQ(dialog.DoModal(), c.answer) << c.button;
    }
}

TEST(AskSaveDialogTest, AnIconThatCannotBeLoadedLeavesTheDialogWorking)
{
    CAskSaveDialog dialog;
    dialog.m_nIconID = 60000;  // no such icon
    DialogDriver driver;
    driver.Press(IDC_ASK_SAVE_NO);
    // Getting the No answer shows that the dialog still opened and took the press.
    EXPECT_EQ(dialog.DoModal(), CAskSaveDialog::answerNo);
}

}  // namespace
