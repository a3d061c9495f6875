// CBitChangeView: the list of the "Bit Change" tool window: pairs of colour numbers, "Change
// Source" and "Change Target", that the character editor applies to a floating selection or
// to a palette's dots. A number means palette x 16 + colour in colour mode 7, the colour of
// the one palette in mode 6 and palette x 256 + colour in mode 8; a blank cell holds -1.
// The user edits the numbers in hexadecimal, steps them with the keypad's plus and minus,
// adds and deletes rows; BuildTable turns the rows into the table the document applies.
#pragma once

#include "framework/ListViewEx.h"

#include <vector>

class CBitChangeView : public CListViewEx
{
    DECLARE_DYNCREATE(CBitChangeView)
public:
    // Commands of the panel.
    enum {
        CmdApply = 32785,
        CmdDeleteAll = 33053,
        CmdDelete = 33052,
        CmdRegister = 33054,
        CmdAdd = 33254,
        CmdNewWindow = 57648
    };
    // AddPair results.
    enum { PairAdded = 0, PairExists = 2 };

    // Colour mode 7, the list options of the panel.
    CBitChangeView();
    // Forgets the view as the panel of the program.
    ~CBitChangeView() override;

    // The panel's view while one exists (the latest made), else nullptr.
    static CBitChangeView* GetPanel();

    // The colour mode the numbers mean (6, 7 or 8; others are ignored); repaints.
    void SetColorMode(int mode);
    int GetColorMode() const { return m_mode; }
    // Appends the row (source, target); PairExists (nothing appended) when source is not -1
    // and a row with that source exists.
    int AddPair(int source, int target);
    // The source and target of a row (-1: blank); false beyond the rows.
    bool GetPair(int row, int& source, int& target) const;
    // Steps the cursor column (0 or 1) of every selected row up or down; nothing without a
    // selection or with the cursor in another column.
    void StepSelected(bool up);
    // One step of a cell within its palette: modes 6 and 8 wrap the low byte (0xFF <-> 0x00,
    // keeping 0xF00), mode 7 the low nibble (keeping 0xFF0). A blank cell stays; repaints.
    virtual void StepUp(int column, int row);
    virtual void StepDown(int column, int row);
    // The table of the rows: [0] = n (256 in modes 6 and 7, 4096 in mode 8), then the new
    // number of every old one: the identity, except for rows whose source and target are
    // both set and valid (mode 6: source below 256; mode 7: also the same palette; mode 8:
    // any).
    std::vector<int> BuildTable() const;
    // True when the target of a row lies outside what its source may become ("Outside of
    // range.").
    bool IsTargetOutOfRange(int source, int target) const;
    // The text of a number in the mode ("%02x", or "%03x" in mode 8); empty for -1.
    CString FormatNumber(int value) const;

    // --- overrides of the list ---------------------------------------------------------------
    // Once: the list's initial update, the view becomes its frame's active view, the two
    // columns, repaint and scroll sizes.
    void OnInitialUpdate() override;
    // 32785 and 33054 go first to the main frame's active view when that is another view;
    // 57648 is disabled; otherwise the list's routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // No clipboard: no selection to copy, nothing to paste.
    BOOL HasSelection() const override { return FALSE; }
    BOOL CanPaste() override { return FALSE; }
    // The number on the colour it stands for in the first colour palette window's palette
    // (white when it has none there); a target outside its range shows "Outside of range.".
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    // The editor starts with the cell's number in "%x", all of it selected.
    BOOL PrepareEditor(int column) override;
    // A changed text is read as hexadecimal (empty: 0) and, when below 256 (4096 in mode 8),
    // written into the cursor column of every selected row; other values are ignored.
    BOOL CommitEditor() override;
    // Hexadecimal digits in both columns.
    BOOL IsCharAllowed(UINT ch) const override;

protected:
    // The colour of a number in the palette shown (0x00BBGGRR); false when it has none.
    virtual bool GetNumberColor(int value, COLORREF& colour) const;
    // The view whose commands 32785 and 33054 are: the main frame's active view, or nullptr.
    virtual CView* GetCommandTargetView() const;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnUpdateNewWindow(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    int m_mode = 7;
    bool m_columnsAdded = false;
    CString m_editStart;  // the editor's text when it opened
};
