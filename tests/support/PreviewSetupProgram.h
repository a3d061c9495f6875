// The preview setup window as the whole-program tests reach it: its view, the buttons of its
// dock frame's tool bars clicked, the window shown (F10) and unfolded, and the controls of its
// pages clicked where a user clicks them, and a new setup made through File > New.
#pragma once
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/MainFrame.h"
#include "app/NewFileDialogSteps.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "res/PreviewSetupIds.h"

class PreviewSetupProgram : public AssembledProgram
{
protected:
    // The setup window's view; nullptr until the window was first shown.
    static CPreviewDetailView* SetupView()
    {
        return dynamic_cast<CPreviewDetailView*>(App().FindPreviewSetupView(FALSE));
    }
    // File > New, the preview type chosen in the new-file dialog: the setup it made.
    static CPreviewDoc* NewSetupThroughMenu()
    {
        DialogDriver dialogs;
        dialogs.Then(new_file_dialog::ChooseType(new_file_dialog::TypePreview));
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        Settle();
        EXPECT_EQ(0, dialogs.Unexpected());
        return SetupView() != nullptr ? SetupView()->GetCurrentDocument() : nullptr;
    }
    // The text the setup window's file combo shows; empty without a selection.
    static CString ComboText()
    {
        CAbbreviableComboBox* combo = SetupView() != nullptr ? SetupView()->GetPreviewFileCombo() : nullptr;
        CString text;
        if (combo != nullptr && combo->GetCurSel() != CB_ERR)
            combo->GetLBText(combo->GetCurSel(), text);
        return text;
    }
    // Clicks the middle of the button of command id on tool bar `bar` of the window's dock frame.
    static void ClickSetupBarButton(int bar, UINT id)
    {
        CPreviewDetailView* view = SetupView();
        ASSERT_NE(nullptr, view);
        CToolBar& toolBar = view->GetDockFrame()->GetToolBar(bar);
        const int index = toolBar.CommandToIndex(id);
        ASSERT_GE(index, 0);
        RECT rect = {};
        toolBar.GetItemRect(index, &rect);
        Click(toolBar.GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    // The window unfolded with its fold button, when it is folded.
    static void UnfoldSetupWindow()
    {
        if (SetupView() != nullptr && SetupView()->IsFolded())
            ClickSetupBarButton(2, IDC_PREVIEW_FOLD);
        Settle();
    }
    // The window shown (F10, when it is not) and unfolded.
    static void ShowSetupWindowUnfolded()
    {
        if (SetupView() == nullptr || !SetupView()->IsWindowVisible())
            Key(VK_F10);
        Settle();
        ASSERT_NE(nullptr, SetupView());
        UnfoldSetupWindow();
    }
    // A click on control id of page near its left end: on a check box's square, or at the
    // start of an edit.
    static void ClickNearLeftEnd(CWnd* page, int id)
    {
        CWnd* control = page->GetDlgItem(id);
        ASSERT_NE(nullptr, control);
        RECT rect = {};
        control->GetClientRect(&rect);
        Click(control->GetSafeHwnd(), POINT{6, (rect.bottom - rect.top) / 2});
        Settle(50);
    }
};
