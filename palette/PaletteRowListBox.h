// CPaletteRowListBox: the list of the sixteen palettes of the Arrange Color Palette dialog.
// The user selects rows (Shift extends from the anchor) and drags them within the list:
// in move mode the rows go before the row under the pointer (an inverted band marks the
// place), in exchange mode they trade places with as many rows starting at the row under
// the pointer. The list is its own drag source and drop target; the dragged data is a
// 64-byte block of sixteen selection flags under clipboard format 19, which nothing else
// offers. Row k shows the palette number now in row k; the order follows every change.
#pragma once

#include "platform/Controls.h"
#include "platform/OleDropTarget.h"

#include <vector>

class CPaletteRowListBox;

// The drop target of the list: drag enter, over and the extended drop go to the list while
// it is attached; otherwise, and for drag leave, the platform's handling (no drop).
class CPaletteRowDropTarget : public COleDropTarget
{
public:
    DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DWORD OnDropEx(CWnd* window, COleDataObject* data, DWORD effect, DWORD allowed, CPoint point) override;

    CPaletteRowListBox* m_list = nullptr;
};

class CPaletteRowListBox : public CListBox
{
public:
    enum {
        rowCount = 16,
        dragFormat = 19  // the clipboard format number of the dragged selection flags
    };

    CPaletteRowListBox();
    ~CPaletteRowListBox() override;

    // The text of a row that shows palette number: the hexadecimal digit right-aligned in 15 characters.
    static CString RowText(int number);
    // Fills the list with the sixteen palette numbers in order and resets the order.
    void FillRows();
    // Registers the drop target on the list's window; FALSE when OLE refuses it.
    BOOL RegisterDropTarget();
    // The drop target (for a caller that plays a drag's steps).
    CPaletteRowDropTarget& GetDropTarget() { return m_dropTarget; }

    // order[row] = the palette number shown in row (0..15).
    const int* GetOrder() const { return m_order; }
    // Exchange mode on or off (the dialog's check box).
    void SetExchangeMode(bool on) { m_exchange = on; }
    bool IsExchangeMode() const { return m_exchange; }

    // The row under a client point: 16 below the last row, -1 outside the list's width.
    int RowAt(CPoint point) const;
    // The feedback of a drag over point (move or none); the caret or insertion mark follows.
    DWORD DragFeedback(CPoint point);
    // Takes the drop at point: the drop row is set (a point below the last row counts only
    // in move mode); always the move effect.
    DWORD TakeDrop(CPoint point);
    // Rearranges the rows after a drag that ended with the move effect: move or exchange of
    // the selected rows at the drop row. FALSE (nothing changes) without a drop row.
    BOOL FinishDrop();
    // Moves the selected rows before dropRow (16: to the end); they stay selected.
    void MoveSelectedTo(int dropRow);
    // Exchanges the selected rows with the unselected rows dropRow .. dropRow + n - 1; the
    // selection follows to dropRow. Nothing when that block does not fit or is selected.
    void ExchangeSelectedTo(int dropRow);
    // The row of the insertion mark shown; -1 none.
    int GetInsertionMark() const { return m_markRow; }
    // The selection anchor (-1 none).
    int GetAnchor() const { return m_anchor; }

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Runs the drag of the selected rows.
    void RunDrag();
    // The rows selected, in row order.
    std::vector<int> SelectedRows() const;
    // order[] from the rows' texts.
    void RebuildOrder();
    // Draws (or, drawn again, removes) the insertion band of a row (16: below the last).
    void InvertMark(int row);
    void MoveMark(int row);

    CPaletteRowDropTarget m_dropTarget;
    int m_dropRow = -1;
    int m_anchor = -1;
    int m_pressedRow = -1;
    int m_markRow = -1;
    bool m_buttonHeld = false;
    bool m_pressedOnSelected = false;
    int m_order[rowCount];
    bool m_exchange = false;
};
