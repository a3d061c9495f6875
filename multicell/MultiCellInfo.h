// CMultiCellInfo: the placement table of the multi-cell window, its fourth pane: one row per
// placement of the current multi-cell (animation, group, x, y, Reset). Its selection is the
// placements' selection marks, so the canvas and the table always show the same placements;
// selecting one placement of a group selects the group. In-place edits are clamped and go to
// every selected placement as one undo step; rows are copied, pasted, dropped, deleted and
// nudged by the keypad.
#pragma once

#include "framework/ListViewEx.h"

class CMultiCellDoc;
class CObjDoc;

class CMultiCellInfo : public CListViewEx
{
    DECLARE_DYNCREATE(CMultiCellInfo)
public:
    // Columns.
    enum { ColAnimation = 0, ColGroup = 1, ColX = 2, ColY = 3, ColReset = 4, ColumnCount = 5 };
    // Commands of the pane.
    enum { CmdGroup = 32834, CmdUngroup = 32835, ContextMenuId = 296 };
    // Update hints the pane sends or follows.
    enum {
        HintSelectionChanged = 4,
        HintStateReplaced = 14,
        HintPlacementsChanged = 19,
        HintCurrentMultiCell = 20,
    };

    // Rows are items, decimal row numbers from 1, no append row, list kind 1.
    CMultiCellInfo();
    ~CMultiCellInfo() override;

    CMultiCellDoc* GetMultiCellDocument() const;
    // The frame's current multi-cell (-1 without a frame that has one).
    int GetCurrentMultiCell();

    // --- rows --------------------------------------------------------------------------------------
    // The five columns, row numbers, the rows (keeping the selection), then the frame's
    // restored layout is applied.
    void OnInitialUpdate() override;
    // One row per placement of the current multi-cell; with keep the selection comes from the
    // placements' marks.
    void RefillPlacementTable(bool keep);
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // --- selection -----------------------------------------------------------------------------------
    // Selects a row and its placement (Shift: a range, Ctrl or add: one more, else only it),
    // hint 4; -1 clears.
    void SelectRow(int row, BOOL add) override;
    // Marks placement p of multi-cell m (with its group unless Shift is held) and rebuilds
    // the selection from the marks.
    void SelectPlacementAndSync(int m, int p);

    // --- editing -------------------------------------------------------------------------------------
    // The editor of the cursor cell: the animation names, the groups, OFF/ON, or the number.
    BOOL PrepareEditor(int column) override;
    BOOL BeginPlacementEdit(int column) { return PrepareEditor(column); }
    // The editor's value to every selected placement, one undo step.
    BOOL CommitEditor() override;
    BOOL EndPlacementEdit() { return CommitEditor(); }
    // A row and its placement.
    void DeleteRow(int row) override;
    // Cells inserted by paste and drop first go to the placement at their row; refused
    // (nothing inserted) when the placement refuses.
    BOOL InsertCell(int column, int row, std::unique_ptr<Cell> cell) override;
    // Rows copied from this table, inserted at the cursor row or the drop row.
    BOOL PastePlacementRows(COleDataObject* pDataObject, DWORD dropEffect);
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    // The selected rows and their placements, one undo step.
    void DeletePlacementRows();
    void DeleteSelectedRows() override;
    // Keypad plus or minus on the X or Y column: the selection moves by one dot.
    void NudgeSelectedPlacements(bool plus);
    // Cells of the animation, group and Reset columns show names, not numbers.
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    // A typed digit starts the edit, only on X and Y.
    BOOL IsCharAllowed(UINT ch) const override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // What the table asks of its frame (nothing without a multi-cell frame).
    virtual void FrameFocusPane(int pane);
    virtual void FrameSelectPrevious();
    virtual void FrameSelectNext();
    virtual void FrameLayoutRestored();
    // The linked cell document, or nullptr.
    CObjDoc* GetCellDocument() const;
    void SendHint(int hint);

    void OnGroup();
    void OnUngroup();
    void OnUpdateGroup(CCmdUI* pCmdUI);
    void OnUpdateUngroup(CCmdUI* pCmdUI);
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_hintMultiCell = 0;  // the multi-cell index the last hint carried
    BOOL m_pressInTable = FALSE;
};
