// The assembled program with its properties pane worked as a user works it: shown with F7
// for the document of the active window, a comment typed into its comment box, a row's text
// box written over, and an entry picked from the drop-down list of a row (a character or cell
// file, a choice).
#pragma once

#include "support/AssembledProgram.h"

#include "framework/PropInfo.h"
#include "framework/PropView.h"
#include "framework/TreeListCtrl.h"
#include "framework/TreeListEdit.h"
#include "platform/Controls.h"
#include "res/resource.h"

#include <cctype>

#include <string>

class PropertiesPaneProgram : public AssembledProgram
{
protected:
    // The pane, shown (F7 when hidden) and following doc, whose window frame is brought
    // forward first; where the pane floats, it is put below the main window, away from the
    // document windows. Nullptr, after a test failure, when it shows another document.
    CPropView* PaneFor(CDocument* doc, CFrameWnd* frame)
    {
        if (frame != nullptr && !ChooseWindow(frame)) {
            ADD_FAILURE() << "the window of " << doc->GetPathName().GetString() << " is not listed";
            return nullptr;
        }
        if (CPropView::GetPane() == nullptr || !CPropView::GetPane()->IsWindowVisible())
            Key(VK_F7);
        CPropView* pane = CPropView::GetPane();
        if (pane == nullptr || pane->GetTreeList() == nullptr) {
            ADD_FAILURE() << "no properties pane";
            return nullptr;
        }
        CWnd* window = pane->GetTopLevelParent();
        if (window != nullptr && window != &Frame()) {
            CRect frame, place;
            Frame().GetWindowRect(&frame);
            window->GetWindowRect(&place);
            window->MoveWindow(frame.left, frame.bottom, place.Width(), place.Height());
        }
        Settle();
        if (pane->GetDocument() != doc) {
            ADD_FAILURE() << "the properties pane shows another document";
            return nullptr;
        }
        return pane;
    }

    // Types text with the keys (letters and digits) over the comment in the pane's comment box
    // and leaves the box, which takes the comment: a click on the pane's File Name row.
    void TypeComment(CPropView* pane, const char* text)
    {
        TypeIntoCommentBox(pane, text);
        if (HasFatalFailure())
            return;
        CEdit* box = pane->GetCommentEditor();
        ClickRowCell(pane, IDS_PROP_FILE_NAME, 0);
        ASSERT_NE(::GetFocus(), box->GetSafeHwnd());
    }
    // Types text with the keys (letters and digits) over the comment in the pane's comment box,
    // which keeps the focus.
    void TypeIntoCommentBox(CPropView* pane, const char* text)
    {
        ASSERT_NE(pane->GetCommentEditor(), nullptr);
        CTreeListCtrl& tree = *pane->GetTreeList();
        tree.EnsureVisible(tree.GetItemCount() - 1, FALSE);
        Settle();
        CEdit* box = pane->GetCommentEditor();
        ASSERT_TRUE(box->IsWindowVisible());
        Click(box->GetSafeHwnd(), POINT{6, 6});
        ASSERT_EQ(::GetFocus(), box->GetSafeHwnd());
        box->SetSel(0, -1);
        for (const char* c = text; *c != '\0'; ++c)
            system_input::PressKey(static_cast<WORD>(::toupper(static_cast<unsigned char>(*c))));
        Settle();
        CString typed;
        box->GetWindowText(typed);
        ASSERT_STREQ(typed.GetString(), text);
        ASSERT_EQ(::GetFocus(), box->GetSafeHwnd());
    }

    // Picks the entry that reads shown from the drop-down list of the row labelled by the
    // string labelId (a link row, or a row of choices): a click on the row's value opens its
    // list box, Alt+Down drops the list, a click on the entry chooses it and closes the list,
    // which commits it.
    void ChooseInRow(CPropView* pane, UINT labelId, const CString& shown)
    {
        CTreeListCtrl& tree = *pane->GetTreeList();
        for (int attempt = 0; attempt < 2 && tree.GetOpenEditor() == nullptr; ++attempt)
            ClickRowCell(pane, labelId, 1);
        ASSERT_NE(tree.GetOpenEditor(), nullptr);
        CComboBox* combo = tree.GetOpenEditor()->GetCombo();
        ASSERT_NE(combo, nullptr);
        const int entry = combo->FindStringExact(-1, shown);
        ASSERT_GE(entry, 0) << "no entry " << shown.GetString();
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(combo->GetSafeHwnd(), &info));
        // Alt+Down drops the list (the box's arrow may lie past the pane's edge).
        ASSERT_TRUE(::IsChild(combo->GetSafeHwnd(), ::GetFocus()) || ::GetFocus() == combo->GetSafeHwnd());
        system_input::KeyState(VK_MENU, true);
        system_input::PressKey(VK_DOWN);
        system_input::KeyState(VK_MENU, false);
        Settle();
        ASSERT_TRUE(combo->GetDroppedState());
        // The entry scrolled into the dropped list, as the user would scroll to it.
        ::SendMessageA(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(entry), 0);
        RECT item = {};
        ASSERT_NE(::SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(entry),
                                 reinterpret_cast<LPARAM>(&item)),
                  LB_ERR);
        Click(info.hwndList, CRect(item).CenterPoint());
        Settle();
        EXPECT_EQ(tree.GetOpenEditor(), nullptr);
    }

    // Writes text over the value of the row labelled by the string labelId in its text box and
    // presses Enter, which commits it: a click on the row's value opens the box. (The text is
    // put in whole: a path's colon and backslashes have no key of their own on every layout.)
    void TypeInRow(CPropView* pane, UINT labelId, const CString& text)
    {
        CTreeListCtrl& tree = *pane->GetTreeList();
        for (int attempt = 0; attempt < 2 && tree.GetOpenEditor() == nullptr; ++attempt)
            ClickRowCell(pane, labelId, 1);
        CTreeListEdit* box = tree.GetOpenEditor();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetCombo(), nullptr);
        ASSERT_EQ(::GetFocus(), box->GetSafeHwnd());
        box->SetSel(0, -1);
        box->ReplaceSel(text, TRUE);
        system_input::PressKey(VK_RETURN);
        Settle();
        EXPECT_EQ(tree.GetOpenEditor(), nullptr);
    }

    // A click on a cell of the pane's row labelled by the string labelId (column 0 the label,
    // 1 the value), near the cell's left end (the pane may be narrower than the cell).
    void ClickRowCell(CPropView* pane, UINT labelId, int column)
    {
        CTreeListCtrl& tree = *pane->GetTreeList();
        CString label;
        label.LoadString(labelId);
        CTreeListItem* row = tree.FindItemByText(label);
        ASSERT_NE(row, nullptr) << "no row " << label.GetString();
        tree.EnsureVisible(row->m_row, FALSE);
        Settle();
        CRect rect;
        ASSERT_TRUE(tree.GetCellRect(row->m_id, column, rect, LVIR_BOUNDS));
        Click(tree.GetSafeHwnd(), POINT{rect.left + 6, rect.CenterPoint().y});
    }
};
