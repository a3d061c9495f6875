// PathComboBox.h: CPathComboBox and CPathEdit, the path box control's combo box and its
// edit item. The box swallows the Delete key, turns the mouse wheel into arrow keys (one
// list step per notch) and passes a Return from its edit item on to its parent as an
// NM_RETURN notification; the edit item reports Return and asks for every key.
#pragma once

#include "platform/Controls.h"

class CPathEdit : public CEdit
{
public:
    // Return (repeat count 1) sends the parent an NM_RETURN after the default handling;
    // WM_GETDLGCODE adds DLGC_WANTALLKEYS.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CPathComboBox : public CComboBox
{
public:
    // Routes the messages of a combo box window made by the caller, and of its edit item
    // (id 1001) when it has one, through these objects; FALSE when hWnd is no window.
    BOOL SubclassBox(HWND hWnd);
    // The edit item, or null for a drop-down list.
    CPathEdit* GetEdit() { return m_edit.GetSafeHwnd() ? &m_edit : nullptr; }
    // Delete swallowed, each wheel notch as one arrow key, NM_RETURN of the edit item passed on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPathEdit m_edit;
};
