// CPropEdit: the multi-line comment editor of the properties pane. It sits in the tree-list
// below the label row of the comment and commits its text to the pane as an edit of the
// comment row, column 1, when it loses the focus or is asked to end its edit before a command
// (OpenEditEndMessage). It shows its vertical scroll bar only while its text is taller than
// the box: a bar in the lower part of the pane would look like the pane's own bar drawn half.
// Empty and not focused, it shows a grey hint in its text area.
#pragma once

#include "platform/Controls.h"

class CPropEdit : public CEdit
{
    DECLARE_DYNAMIC(CPropEdit)
public:
    // The item id of the label row the editor sits under.
    int m_labelItem = -1;
    // The window that receives the commit (WM_USER + 1).
    CWnd* m_pPane = nullptr;

    // Sends the text to the pane as a commit of row m_labelItem + 1, column 1; no failure.
    void Commit();
    // The grey hint the empty box shows while it does not have the focus, so that a user
    // sees where the comment is typed.
    void SetHint(const CString& hint);
    const CString& GetHint() const { return m_hint; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Whether the text's lines are taller than the box.
    bool IsTextTallerThanBox();
    // Shows the vertical scroll bar when the text is taller than the box, hides it when the
    // text fits.
    void FitScrollBar();
    // Draws the hint over the box's text area when the box is empty and not focused.
    void DrawHint();

    bool m_fitting = false;
    CString m_hint;
};
