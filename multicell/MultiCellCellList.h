// CCellList: the first pane of the multi-cell window: the cell animations of the linked cell
// file, label and comment, read-only. Its rows are dragged onto the canvas to place an
// animation (list kind 8), and Jump to Reference shows the cursor row's animation in the cell
// editor.
#pragma once

#include "framework/ListViewEx.h"

class CMultiCellDoc;

class CCellList : public CListViewEx
{
    DECLARE_DYNCREATE(CCellList)
public:
    enum {
        CmdRefill = 33083,
        CmdJumpToReference = 33237,
        ContextMenuId = 321,
        ListKind = 8,
        LabelWidth = 80,
        CommentWidth = 256,
    };
    enum { HintCellFileSet = 18, HintPlacementsChanged = 19 };

    // Rows are items, decimal row numbers from 1, single selection, no append row, no drops,
    // list kind 8, columns at least 10 wide.
    CCellList();
    ~CCellList() override;

    CMultiCellDoc* GetMultiCellDocument() const;

    // The two columns, row numbers, the rows, the cursor on row 0.
    void OnInitialUpdate() override;
    // The rows from the linked cell document's animations; nothing without it.
    void RefillCellAnimationList();
    // Hints 18 and 19 refill the rows.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Nothing is edited in place.
    BOOL IsCellEditable(int row, int column) const override;
    // Jump to Reference: the cursor row's animation in the cell editor, else the canvas's jump.
    void JumpToReference();
    BOOL CanJumpToReference();
    // Hands the properties pane to the document and shows the palette of its cells.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    virtual void FrameFocusPane(int pane);

    void OnRefillCommand();
    void OnJumpCommand();
    void OnUpdateJump(CCmdUI* pCmdUI);
    void OnUpdateDisabled(CCmdUI* pCmdUI);
    BOOL OnDisabledCommand(UINT id);
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
