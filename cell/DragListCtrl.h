// CDragListCtrl: a report list whose selected rows the user reorders by dragging them
// within the list. While a drag is over the list, a 4-pixel band (drawn inverted, so that
// drawing it again removes it) marks where the rows would go; a drop that would leave the
// order as it is is refused. The rows keep their text, picture, item data, state and check
// mark when they move.
#pragma once

#include "platform/CommonControls.h"
#include "platform/OleDropTarget.h"

#include <vector>

class CDragListCtrl;

// The drop target registered on the list; it passes the drop events to the list.
class CDragListDropTarget : public COleDropTarget
{
public:
    explicit CDragListDropTarget(CDragListCtrl& list) : m_list(list) {}
    DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave(CWnd* window) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DWORD effect, CPoint point) override;

private:
    CDragListCtrl& m_list;
};

class CDragListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CDragListCtrl)
public:
    CDragListCtrl();
    ~CDragListCtrl() override;

    // The order of rowCount rows after moving the dragged rows (ascending) before
    // insertRow (0..rowCount, counted before the move): the rows not dragged keep their
    // order and the dragged ones, in their order, land before insertRow. order receives the
    // old index of each new position; false when the order would not change.
    static bool ComputeOrder(int rowCount, const std::vector<int>& dragged, int insertRow,
                             std::vector<int>& order);

    // Registers the drop target (after the control exists); FALSE when OLE refuses it.
    BOOL RegisterDropTarget();
    // Starts dragging the selected rows (only when row is one of them); the rows being
    // dragged are known until the drag ends.
    void BeginRowDrag(int row);
    // The rows being dragged (ascending), empty outside a drag.
    const std::vector<int>& GetDraggedRows() const { return m_dragged; }
    void SetDraggedRows(const std::vector<int>& rows) { m_dragged = rows; }
    // The insertion row of a client point: the row under it, or the row count.
    int InsertionRowAt(CPoint point) const;
    // The row of the insertion mark shown (-1 none).
    int GetInsertionMark() const { return m_markRow; }

    // The drop events: the effect of dragging the rows over the point (move or none,
    // the mark following), the drop (TRUE when the rows moved) and the leave.
    virtual DWORD OnDragEnter(CPoint point);
    virtual DWORD OnDragOver(CPoint point);
    virtual BOOL OnDrop(CPoint point);
    virtual void OnDragLeave();
    // Rebuilds the rows in the order (old index per new position), redrawing once.
    void ReorderRows(const std::vector<int>& order);

protected:
    // Draws (or, drawn again, removes) the band of the insertion mark of a row.
    void InvertMark(int row);
    void RemoveMark();
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();

    CDragListDropTarget m_dropTarget;
    std::vector<int> m_dragged;
    int m_markRow = -1;
    int m_lastRow = -1;
    DWORD m_lastEffect = 0;

    DECLARE_MESSAGE_MAP()
};
