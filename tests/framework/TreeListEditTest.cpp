// The in-place editors of the tree-list control: each editor type opened by a click or by
// BeginEdit, edited with keys and committed to the cell and the owner; refused numbers,
// check boxes over several rows, and the file-name combo box.
#include <gtest/gtest.h>

#include "TreeListTestSupport.h"
#include "framework/TreeListCombo.h"
#include "framework/TreeListEdit.h"
#include "platform/CommonDialogs.h"
#include "support/MessageBoxRecorder.h"

namespace {

class TreeListEditTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.Create()); }
    // One row "row" whose value cell has the type, text and choices.
    void OneRow(int type, const char* text, std::vector<const char*> choices = {})
    {
        tree().InsertItem("row", -1, 0, 0, 0);
        tree().AddSubItem(text, 1, type);
        for (const char* choice : choices)
            tree().AddCurrentCellChoice(choice);
    }
    void Key(HWND target, WPARAM key)
    {
        ::SendMessageA(target, WM_KEYDOWN, key, 0);
        PumpMessages();
    }
    CString CellText(int id = 0) { return tree().GetCell(tree().FindItem(id), 1)->m_text; }
    CTreeListCtrl& tree() { return host.tree; }
    TreeListHost host;
};

struct TypedCase {
    int type;
    const char* typed;
    const char* stored;
};

class TreeListTypedEditTest : public TreeListEditTest, public testing::WithParamInterface<TypedCase>
{};

// A click opens the editor of the type; typing and Enter store the text and tell the owner.
TEST_P(TreeListTypedEditTest, ClickTypeAndEnterCommits)
{
    const TypedCase& c = GetParam();
    OneRow(c.type, "5", {"alpha", "beta"});
    host.Click(host.CellCentre(0, 1));
    CTreeListEdit* editor = tree().GetOpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(host.owner.Of(WM_USER + 4).size(), 1u);
    EXPECT_EQ(host.owner.Of(WM_USER + 4)[0].text, "5");
    if (CComboBox* combo = editor->GetCombo()) {
        combo->SetWindowText(c.typed);
        ::SendMessageA(tree().m_hWnd, WM_COMMAND, MAKEWPARAM(CTreeListEdit::CompanionId, CBN_EDITCHANGE),
                       (LPARAM)combo->m_hWnd);
        ::SendMessageA(tree().m_hWnd, WM_COMMAND, MAKEWPARAM(CTreeListEdit::CompanionId, CBN_CLOSEUP),
                       (LPARAM)combo->m_hWnd);
        PumpMessages();
    } else {
        editor->SetWindowText(c.typed);
        Key(editor->m_hWnd, VK_RETURN);
    }
    EXPECT_EQ(tree().GetOpenEditor(), nullptr);
    EXPECT_EQ(CellText(), c.stored);
    const auto commits = host.owner.Of(WM_USER + 1);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].wParam, (WPARAM)MAKEWPARAM(0, 1));
    EXPECT_EQ(commits[0].text, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Types, TreeListTypedEditTest,
                         testing::Values(TypedCase{0, "typed", "typed"}, TypedCase{1, "7", "7"},
                                         TypedCase{2, "gamma", "gamma"},
                                         TypedCase{4, "C:\\f.zcl", "C:\\f.zcl"},
                                         TypedCase{5, "C:\\dir", "C:\\dir"},
                                         TypedCase{6, "C:\\x\\pal.zcl", "C:\\x\\pal.zcl"}));

TEST_F(TreeListEditTest, EscapeKeepsTheValueAndEnterTwicePostsOneEnd)
{
    OneRow(0, "old");
    tree().BeginEdit(0, 1);
    CTreeListEdit* editor = tree().GetOpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetWindowText("new");
    ::SendMessageA(editor->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    ::SendMessageA(editor->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(editor->IsEndPosted());
    PumpMessages();
    EXPECT_EQ(CellText(), "old");
    EXPECT_TRUE(host.owner.Of(WM_USER + 1).empty());
}

TEST_F(TreeListEditTest, DeleteWithoutSelectionAtTheEndDeletesNothing)
{
    OneRow(0, "abc");
    tree().BeginEdit(0, 1);
    CTreeListEdit* editor = tree().GetOpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetSel(3, 3);
    Key(editor->m_hWnd, VK_DELETE);
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, "abc");
    editor->SetSel(1, 1);
    Key(editor->m_hWnd, VK_DELETE);
    editor->GetWindowText(text);
    EXPECT_EQ(text, "ac");
}

// A number cell (the spin editor, or a text cell that takes a whole or a decimal number)
// reads what is typed by the one rule of typed numbers: what is no number or lies outside the
// cell's range is refused with the range and the cell keeps its text; a whole number taken is
// stored as its decimal digits, a decimal one as typed.
TEST_F(TreeListEditTest, ANumberOutOfRangeOrNotANumberIsRefused)
{
    enum Kind { Spin, Whole, Decimal };
    const struct {
        Kind kind;
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {Spin, "100", nullptr},      {Spin, "-1", nullptr},       {Spin, "12x", nullptr},
        {Spin, "0x1F", "31"},        {Spin, " 7 ", "7"},          {Whole, "\v5", nullptr},
        {Whole, "1e1", nullptr},     {Whole, "0x10", "16"},       {Whole, "050", "50"},
        {Decimal, "12abc", nullptr}, {Decimal, "50.5", nullptr},  {Decimal, "inf", nullptr},
        {Decimal, "0x10", nullptr},  {Decimal, "-0.25", "-0.25"}, {Decimal, "5e1", "5e1"},
    };
    for (const auto& c : cases) {
        tree().DeleteAllItems();
        host.owner.notes.clear();
        OneRow(c.kind == Spin ? 1 : 0, "5");
        if (c.kind == Spin)
            tree().SetCurrentCellRange(0, 50);
        else if (c.kind == Whole)
            tree().SetCurrentCellWholeNumber(0, 50);
        else
            tree().SetCurrentCellDecimalNumber(-50, 50);
        MessageBoxRecorder boxes;
        tree().BeginEdit(0, 1);
        CTreeListEdit* editor = tree().GetOpenEditor();
        ASSERT_NE(editor, nullptr);
        // Digits-only boxes still take pasted text: the value is checked when it is stored.
        editor->ModifyStyle(ES_NUMBER, 0);
        editor->SetWindowText(c.typed);
        Key(editor->m_hWnd, VK_RETURN);
        if (c.stored == nullptr) {
            ASSERT_EQ(boxes.Count(), 1u) << c.typed;
            EXPECT_EQ(boxes.Last().text, c.kind == Decimal ? "Please enter a number between -50 and 50."
                                                           : "Please enter an integer between 0 and 50.")
                << c.typed;
            EXPECT_EQ(CellText(), "5") << c.typed;
            EXPECT_TRUE(host.owner.Of(WM_USER + 1).empty()) << c.typed;
        } else {
            EXPECT_EQ(boxes.Count(), 0u) << c.typed;
            EXPECT_EQ(CellText(), c.stored) << c.typed;
            EXPECT_EQ(host.owner.Of(WM_USER + 1).size(), 1u) << c.typed;
        }
    }
}

// Tab ends the edit as Enter does, the text stored; the editor's box takes no tab and what is
// typed next no longer lands in it.
TEST_F(TreeListEditTest, TabEndsTheEditAsEnterDoes)
{
    OneRow(0, "5");
    tree().SetCurrentCellWholeNumber(0, 50);
    host.Click(host.CellCentre(0, 1));
    CTreeListEdit* editor = tree().GetOpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetWindowText("12");
    ::SendMessageA(editor->m_hWnd, WM_CHAR, '\t', 0);
    Key(editor->m_hWnd, VK_TAB);
    EXPECT_EQ(tree().GetOpenEditor(), nullptr);
    EXPECT_EQ(CellText(), "12");
    EXPECT_EQ(host.owner.Of(WM_USER + 1).size(), 1u);
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, "12");
}

TEST_F(TreeListEditTest, AChoiceListSelectsTheShownChoiceOrNone)
{
    OneRow(3, "beta", {"alpha", "beta"});
    tree().InsertItem("other", -1, 0, 0, 0);
    tree().AddSubItem("delta", 1, 3);
    tree().AddCurrentCellChoice("alpha");
    tree().BeginEdit(0, 1);
    EXPECT_EQ(tree().GetOpenEditor()->GetCombo()->GetCurSel(), 1);
    tree().EndEdit(FALSE, TRUE);
    tree().BeginEdit(1, 1);
    EXPECT_EQ(tree().GetOpenEditor()->GetCombo()->GetCurSel(), CB_ERR);
    CComboBox* combo = tree().GetOpenEditor()->GetCombo();
    combo->SetCurSel(0);
    ::SendMessageA(tree().m_hWnd, WM_COMMAND, MAKEWPARAM(CTreeListEdit::CompanionId, CBN_CLOSEUP),
                   (LPARAM)combo->m_hWnd);
    EXPECT_EQ(CellText(1), "alpha");
}

TEST_F(TreeListEditTest, TheBrowseButtonStoresThePathAndEditingGoesOn)
{
    OneRow(4, "C:\\old.zcl");
    tree().BeginEdit(0, 1);
    CTreeListEdit* editor = tree().GetOpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetCompanion(), nullptr);
    FileDialogHook previous = SetFileDialogHook([](CFileDialog& dialog) {
        dialog.SetResultPath("C:\\chosen.zcl");
        return (INT_PTR)IDOK;
    });
    editor->GetCompanion()->SetFocus();
    PumpMessages();
    // The focus moving to the button stores the typed text and editing goes on.
    EXPECT_EQ(tree().GetOpenEditor(), editor);
    EXPECT_EQ(host.owner.Of(WM_USER + 1).size(), 1u);
    ::SendMessageA(tree().m_hWnd, WM_COMMAND, MAKEWPARAM(CTreeListEdit::CompanionId, BN_CLICKED),
                   (LPARAM)editor->GetCompanion()->m_hWnd);
    SetFileDialogHook(previous);
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, "C:\\chosen.zcl");
    Key(editor->m_hWnd, VK_RETURN);
    EXPECT_EQ(CellText(), "C:\\chosen.zcl");
}

TEST_F(TreeListEditTest, ACheckBoxClickSetsEverySelectedRow)
{
    TreeListHost multi;
    ASSERT_TRUE(multi.Create(0));
    for (int i = 0; i < 3; ++i) {
        multi.tree.InsertItem("row", -1, 0, 0, 0);
        multi.tree.AddSubItem("on", 1, CTreeListCtrl::EditCheck);
    }
    multi.tree.InsertItem("text", -1, 0, 0, 0);
    multi.tree.AddSubItem("t", 1, 0);
    for (int row = 0; row < 4; ++row)
        multi.tree.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    multi.Click(multi.CellCentre(1, 1));
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(multi.tree.GetCell(multi.tree.FindItem(id), 1)->m_check, 1) << id;
    EXPECT_EQ(multi.tree.GetCell(multi.tree.FindItem(3), 1)->m_check, 0);
    EXPECT_EQ(multi.tree.GetSelectedCount(), 4u);
    EXPECT_EQ(multi.owner.Of(WM_USER + 1).size(), 1u);
}

TEST_F(TreeListEditTest, TheFileComboShowsTheNameAndThePathWhileFocused)
{
    EXPECT_EQ(CTreeListCombo::ShownName("C:\\pal\\colors.zcl"), "colors.zcl ");
    EXPECT_EQ(CTreeListCombo::ShownName("C:\\pal\\"), "C:\\pal\\ ");
    OneRow(6, "C:\\pal\\colors.zcl", {"C:\\pal\\other.zcl"});
    tree().BeginEdit(0, 1);
    CComboBox* combo = tree().GetOpenEditor()->GetCombo();
    ASSERT_NE(combo, nullptr);
    CString shown;
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, "C:\\pal\\colors.zcl");
    host.owner.SetFocus();
    PumpMessages();
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, "colors.zcl ");
}

}  // namespace
