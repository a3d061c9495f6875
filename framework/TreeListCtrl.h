// CTreeListCtrl: a report list control that shows a tree of items, one row per shown item
// and one cell per column, all drawn by the control. Cells carry their own texts, colours
// and editor type; clicking an editable cell opens an in-place editor (CTreeListEdit); the
// box at the left of an item with children expands and collapses it; texts that do not fit
// show in a tip. The owner hears of edits, expansion, scrolling and drawing through the
// messages WM_USER + 1 to + 7 when the style has TreeStyleNotify.
#pragma once

#include "framework/TreeListItem.h"
#include "platform/CommonControls.h"
#include "platform/Gdi.h"

class CTreeListEdit;

// The messages between the control, its editors and its owner.
enum {
    WM_TREELIST_COMMITTED = WM_USER + 1,  // to the owner: wParam id | column << 16, lParam the text
    WM_TREELIST_EXPANDED = WM_USER + 2,   // to the owner: an item was expanded or collapsed
    WM_TREELIST_MOVING = WM_USER + 3,     // to the owner: moved, scrolling or a column drag; 0 refuses
    WM_TREELIST_EDITING = WM_USER + 4,    // to the owner: an edit starts (as WM_USER + 1)
    WM_TREELIST_END_EDIT = WM_USER + 5,   // from the editor: wParam accept, lParam id << 16 | column
    WM_TREELIST_DRAWING = WM_USER + 6,    // to the owner: wParam the row about to be drawn
    WM_TREELIST_DRAWN = WM_USER + 7       // to the owner: a row has been drawn
};
// The owner's answer to WM_TREELIST_COMMITTED when its own checks refused the value (it has
// shown its message and given the cell its value back).
enum { TreeListValueRefused = 2 };

class CTreeListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CTreeListCtrl)
public:
    // The control's own style bits.
    enum : DWORD {
        TreeStylePropertyLayout = 0x001,  // a 15-pixel band with the expand box starts each row
        TreeStyleSelectAllColumns = 0x004,
        TreeStyleNotify = 0x020,
        TreeStyleNoParentSelection = 0x040,
        TreeStyleKeepWidths = 0x080,
        TreeStyleFlat = 0x100
    };
    // The editor types of cells.
    enum {
        EditText = 0,
        EditNumber,
        EditCombo,
        EditList,
        EditFile,
        EditFolder,
        EditFileCombo,
        EditFileList,
        EditCheck
    };
    enum { BandWidth = 15, MinColumnWidth = 15, TipToolId = 5654, TipMax = 79, TipCut = 76 };

    // The defaults: style 1, no items, the system colours of this moment.
    CTreeListCtrl();
    // Frees the tree, the font and both editors.
    ~CTreeListCtrl() override;

    // Creates the list (full-row select, no full-drag header), makes the parent the owner and
    // creates the tip control; FALSE when the list cannot be created.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Clears and sets bits of the control's own style.
    void ModifyTreeStyle(DWORD remove, DWORD add) { m_treeStyle = (m_treeStyle & ~remove) | add; }
    DWORD GetTreeStyle() const { return m_treeStyle; }
    // Replaces the font (size in tenths of a point) and sets the row height from it.
    void SetPointFont(int size, const char* face);
    // Row height size / 10 + 6 through a one-pixel-wide state image list.
    void SetRowHeightFromFont(int size);
    // Defaults for cells created afterwards.
    void SetDefaultColorMode(int mode) { m_defaultColorMode = mode; }
    void SetDefaultColors(COLORREF text, COLORREF back, COLORREF line);
    void SetDefaultSelectionColors(COLORREF text, COLORREF back);
    // Adds a column after the last; its index or -1.
    int AddColumn(const char* title, int width, int share);

    // Inserts an item as the last child of parentId (top level for -1 or an unknown id) and
    // makes it the current item; the new id.
    int InsertItem(const char* text, int parentId, int position, int editable, int editType);
    // Appends the next cell to the current item; 0 when it has no cell before that column.
    int AddSubItem(const char* text, int editable, int editType);
    // Inserts a cell after the item's cell of column - 1; 0 when there is none.
    int InsertCell(int id, int column, const char* text, int editable, int editType);
    // Change the cell added last / the current item.
    void SetCurrentCellTexts(const char* display, const char* tip);
    void SetCurrentCellPathEllipsis(bool on);
    void SetCurrentCellCheck(int state);
    void SetCurrentCellRange(int minimum, int maximum);
    // Makes the current text cell take only a whole number from minimum to maximum: another
    // typed text is refused with the range, as a number cell's is.
    void SetCurrentCellWholeNumber(int minimum, int maximum);
    // The same for a decimal number from minimum to maximum (infinite ends: any finite number).
    void SetCurrentCellDecimalNumber(double minimum, double maximum);
    void AddCurrentCellChoice(const char* text);
    void SetCurrentItemExpandFlag(int expanded);
    // Setters of a cell; a missing item or column is ignored.
    void SetCellColorMode(int id, int column, int mode);
    void SetCellColors(int id, int column, COLORREF text, COLORREF back, COLORREF line);
    void SetCellCheck(int id, int column, int state);
    void SetCellText(int id, int column, const char* text);
    // Ends an open edit (accepting it), frees the tree and empties the list.
    void DeleteAllItems();
    // Ends an open edit without accepting it, then removes the item with its cells and
    // children from the tree and the list; nothing for an unknown id.
    void DeleteTreeItem(int id);

    // Queries; null or false when missing.
    CTreeListItem* GetRootItem() const { return m_root; }
    CTreeListItem* FindItem(int id) const;
    CTreeListItem* FindItemByText(const char* text) const;
    CTreeListCell* GetCell(CTreeListItem* item, int column) const;
    CTreeListItem* GetItemAtRow(int row) const;
    int GetColumnCount() const { return m_lastColumn + 1; }
    int GetCurrentItemId() const { return m_currentItem; }
    BOOL GetCellRect(int id, int column, CRect& rect, int kind) const;
    // The column and row under (x, y); row -1 for nothing, column -1 for an expand box.
    void HitTest(int x, int y, int& column, int& row) const;

    // Editing.
    BOOL BeginEdit(int id, int column);
    void EndEdit(BOOL accept, BOOL hide);
    void FinishEdit(int id, int column, BOOL accept, BOOL hide);
    // Ends the open edit as Enter ends it; FALSE when its value was refused (outside the
    // cell's range, or by the owner), TRUE when it was taken or no edit was open.
    BOOL CommitOpenEdit();
    CTreeListEdit* GetOpenEditor() const { return m_openEditor; }
    // Tree operations: Expand does nothing for an unknown or expanded item; Collapse answers
    // 0 for an unknown or collapsed item.
    void Expand(int id);
    int Collapse(int id);
    // Moves the control, widens the columns unless TreeStyleKeepWidths and measures again.
    void MoveControl(const RECT& rect, BOOL repaint);
    // Sets the cell's tip-needed flag.
    void MeasureCell(int id, int column);

    // The tip now: its text and whether it is active.
    const CString& GetTipText() const { return m_tipText; }
    bool IsTipActive() const { return m_tipActive; }
    // The style has TreeStyleNotify and the owner window exists.
    bool IsNotifying() const;
    // Sends a notification to the owner (when the style and the owner allow); 0 otherwise.
    LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam);
    // True while a notification is being sent, so that an owner of several controls can tell
    // which one is speaking.
    bool IsSending() const { return m_sending; }
    // The font of the control (null before SetPointFont).
    CFont* GetTreeFont() { return m_font.GetSafeHandle() != nullptr ? &m_font : nullptr; }

    CWnd* m_pOwner = nullptr;     // receives the notifications
    COLORREF m_backColor;         // fill outside the rows
    COLORREF m_defaultColors[8];  // of new cells
    int m_defaultColorMode = 0;   //

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Deletes the open and the previous editor.
    void DeleteEditors();
    // Gives every shown item its row, in display order.
    void Renumber();
    // Inserts list rows for the shown items that have none, and deletes rows of hidden ones.
    void SyncRows();
    // Handles a left press before the list; TRUE when it is swallowed.
    BOOL OnPress(UINT message, CPoint point);
    void OnClick();
    void UpdateTip(CPoint point);
    void OnEraseBackground(HDC dc);
    void DrawRow(CDC& dc, CTreeListItem* item, const CRect& rowRect, bool selected);
    void EffectiveColors(const CTreeListCell& cell, COLORREF colors[5]) const;
    BOOL OnHeaderTrack(NMHEADERA* header, LRESULT* result);
    // Checks a text typed into a number cell (editor type 1, or a text cell that takes a
    // number) by the one rule of typed numbers and the cell's range: FALSE, after the message
    // naming the range, when refused. A whole number accepted is written as its decimal digits
    // ("0x1F" becomes "31"), so the cell holds it as the owner reads it.
    BOOL ValidateNumber(const CTreeListCell& cell, int editType, CString& text);

    DWORD m_treeStyle = TreeStylePropertyLayout;
    CTreeListItem* m_root = nullptr;
    int m_lastColumn = -1;
    int m_currentItem = -1;
    int m_currentColumn = 0;
    CStringArray m_titles;
    CArray<int, int> m_widths;
    CArray<int, int> m_shares;
    CFont m_font;
    HIMAGELIST m_rowImages = nullptr;
    CTreeListEdit* m_openEditor = nullptr;
    CTreeListEdit* m_previousEditor = nullptr;
    CToolTipCtrl m_tipCtrl;
    bool m_tipCreated = false;
    bool m_tipActive = false;
    CString m_tipText;
    int m_tipColumn = -1, m_tipRow = -1;
    bool m_finishing = false;
    // The edit being finished had its value refused.
    bool m_editRefused = false;
    bool m_settingWidth = false;
    bool m_sending = false;
};
