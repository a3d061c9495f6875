// Thin wrappers over the standard controls: CEdit, CComboBox, CListBox, CButton and
// CStatic. Each is a CWnd made with Create or attached to a dialog's control (DDX_Control,
// SubclassDlgItem); the members send the control's own messages. Owner-drawn list boxes,
// combo boxes and buttons get the parent's WM_DRAWITEM/WM_MEASUREITEM reflected to their
// virtual DrawItem/MeasureItem.
#pragma once

#include "platform/Platform.h"
#include "platform/Wnd.h"

#include <windows.h>

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    // Creates an edit control as child nID of pParentWnd; FALSE on failure.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Selects characters nStart..nEnd (-1: to the end); bNoScroll keeps the caret out of view.
    void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
    // The selection's start and end.
    void GetSel(int& nStart, int& nEnd) const;
    // Replaces the selection by lpszNewText.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // TRUE when the user changed the text since the flag was last cleared.
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    // Sets or clears the changed flag.
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    // Limits the text to nChars characters (0: the system's maximum).
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, nChars); }
    void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
    // The current limit.
    UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
    // Makes the control read-only or editable; TRUE on success.
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
    // TRUE when Undo would do something.
    BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
    // Undoes the last edit; TRUE on success.
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
    // Forgets the undo state.
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    // Clipboard operations on the selection.
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
    // Number of lines (multi-line controls).
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
    // Scrolls a multi-line control by lines and characters.
    void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, nChars, nLines); }
};

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    // Creates the control as child nID of pParentWnd; FALSE on failure.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Adds an item (sorted when the box sorts); its index, or CB_ERR/CB_ERRSPACE.
    int AddString(LPCTSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    // Inserts an item at nIndex (-1: at the end); its index or CB_ERR.
    int InsertString(int nIndex, LPCTSTR lpszString)
    {
        return (int)SendMessage(CB_INSERTSTRING, nIndex, (LPARAM)lpszString);
    }
    // Deletes an item; the remaining count or CB_ERR.
    int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
    // Removes every item.
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // Number of items.
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    // The selected index, CB_ERR when none.
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    // Selects nSelect (-1: none); CB_ERR when out of range.
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, nSelect); }
    // The text of item nIndex ("" when out of range).
    void GetLBText(int nIndex, CString& rString) const;
    // Length of item nIndex's text, CB_ERR when out of range.
    int GetLBTextLen(int nIndex) const { return (int)SendMessage(CB_GETLBTEXTLEN, nIndex); }
    // First item after nStartAfter (-1: from the start) whose text begins with lpszString
    // (case-insensitive); CB_ERR when none.
    int FindString(int nStartAfter, LPCTSTR lpszString) const
    {
        return (int)SendMessage(CB_FINDSTRING, nStartAfter, (LPARAM)lpszString);
    }
    // Same for the whole text; CB_ERR when none.
    int FindStringExact(int nStartAfter, LPCTSTR lpszString) const
    {
        return (int)SendMessage(CB_FINDSTRINGEXACT, nStartAfter, (LPARAM)lpszString);
    }
    // Selects the first item beginning with lpszString; its index or CB_ERR.
    int SelectString(int nStartAfter, LPCTSTR lpszString)
    {
        return (int)SendMessage(CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString);
    }
    // The value kept with an item.
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return (int)SendMessage(CB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
    }
    // Minimum width of the drop-down list in pixels; the new width or CB_ERR.
    int SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, nWidth); }
    int GetDroppedWidth() const { return (int)SendMessage(CB_GETDROPPEDWIDTH); }
    // Opens or closes the list.
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    // TRUE while the list is open.
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
    // The box's parts (edit, list, button); FALSE on failure.
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;
    // Limits the edit part to nMaxChars characters.
    BOOL LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, nMaxChars); }
    // Selection of the edit part.
    DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
    BOOL SetEditSel(int nStartChar, int nEndChar)
    {
        return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
    }
    // Height of the items (nIndex -1: the selection field).
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return (int)SendMessage(CB_SETITEMHEIGHT, nIndex, cyItemHeight);
    }
    // Owner drawing (CBS_OWNERDRAW*): the base draws nothing and keeps the height.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    DECLARE_MESSAGE_MAP()
};

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    // Creates the control as child nID of pParentWnd; FALSE on failure.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCTSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    int InsertString(int nIndex, LPCTSTR lpszItem)
    {
        return (int)SendMessage(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem);
    }
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    // The selected index of a single-selection box, LB_ERR when none.
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, nSelect); }
    // Selection state of one item of a multiple-selection box.
    int GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, nIndex); }
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
    int GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
    // The text of item nIndex ("" when out of range).
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, nIndex); }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return (int)SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
    }
    int GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, nIndex); }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return (int)SendMessage(LB_SETITEMHEIGHT, nIndex, cyItemHeight);
    }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
    int SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, nIndex); }
    int FindString(int nStartAfter, LPCTSTR lpszItem) const
    {
        return (int)SendMessage(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem);
    }
    int FindStringExact(int nStartAfter, LPCTSTR lpszItem) const
    {
        return (int)SendMessage(LB_FINDSTRINGEXACT, nStartAfter, (LPARAM)lpszItem);
    }
    // The item's rectangle in client coordinates; LB_ERR when out of range.
    int GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (int)SendMessage(LB_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    // The item nearest to pt; bOutside is set when pt is outside every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    // Owner drawing (LBS_OWNERDRAW*): the base draws nothing and keeps the height.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    DECLARE_MESSAGE_MAP()
};

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    // Creates the control as child nID of pParentWnd; FALSE on failure.
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Check state: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, nCheck); }
    // Push and focus state bits (BST_PUSHED, BST_FOCUS, ...).
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
    // The BS_ type bits of the style.
    UINT GetButtonStyle() const { return (UINT)GetStyle() & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // The image shown (BS_BITMAP / BS_ICON); returns the previous one.
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap);
    }
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
    // Owner drawing (BS_OWNERDRAW): the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()
};

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    // Creates the control as child nID of pParentWnd; FALSE on failure.
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    // The image shown (SS_BITMAP / SS_ICON); returns the previous one.
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap);
    }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP); }
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon); }
    HICON GetIcon() const { return (HICON)SendMessage(STM_GETICON); }
};
