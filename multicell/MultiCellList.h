// CMultiCellList: the multi-cell list pane of the multi-cell window: one row per multi-cell
// with its thumbnail and comment. Multi-cells are added, inserted, deleted, copied, cut,
// pasted (one numbered clipboard block per multi-cell), reordered by dragging, given colour
// labels and moved as a whole here; the cursor row is the window's current multi-cell, which
// the canvas and the placement table show. Everything else is the cell list base's.
#pragma once

#include "cell/CellListBase.h"

class CMultiCellDoc;
class CObjDoc;

class CMultiCellList : public CCellListBase
{
    DECLARE_DYNCREATE(CMultiCellList)
public:
    // Commands of the pane (menu 503) and of the frame it runs.
    enum {
        CmdAdd = 33025,
        CmdInsert = 33026,
        CmdRelativeMove = 33253,
        CmdFrameAdd = 1029,
        CmdFrameInsert = 1030,
        CmdFrameDelete = 1031,
    };
    // The context menu, the list kind of its rows, the widths of the picture column and of
    // the comment column.
    enum { MenuId = 503, ListKind = 9, CommentWidth = 256 };
    // Update hints the pane sends or follows.
    enum {
        HintRepaint = 2,
        HintSelectionChanged = 4,
        HintStateReplaced = 14,
        HintListChanged = 15,
        HintCellFileSet = 18,
        HintPlacementsChanged = 19,
        HintCurrentMultiCell = 20,
        HintThumbnailSize = 21,
        HintMultiCellCount = 22,
    };

    // Rows are items, hexadecimal row numbers from 0, list kind 9, widths 16..128, menu 503,
    // drops only from itself.
    CMultiCellList();
    ~CMultiCellList() override;

    // The view's document as a multi-cell document, or nullptr.
    CMultiCellDoc* GetMultiCellDocument() const;

    // --- rows ------------------------------------------------------------------------------------
    // Two columns ("Multi Cell", "Comment"), row numbers, the rows.
    void OnInitialUpdate() override;
    // One row per multi-cell; the cursor stays on its row (or the last one) with selection
    // and becomes the frame's current multi-cell; the frame refills its combo box.
    void RefillMultiCellList();
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // --- cursor and selection --------------------------------------------------------------------
    // The base's move, then the row becomes the frame's current multi-cell and hint 20.
    void MoveCursorTo(int row, BOOL select) override;
    // The Shift, Ctrl and add rules, the selection kept ascending, hint 20; while the rows
    // refill after an undo only the row itself is taken.
    void SelectRow(int row, BOOL add) override;
    // Repaints the list at once (the frame's cursor moves ask for it).
    void RepaintNow();

    // --- editing -----------------------------------------------------------------------------------
    // Add and Insert of an empty multi-cell, one undo step each; FALSE at 4096.
    BOOL OnAddMultiCell();
    BOOL OnInsertMultiCell();
    // Deletes the selected multi-cells (highest first) as one undo step.
    void DeleteSelectedMultiCells();
    // The multi-cells of a data object's numbered blocks, inserted at row; FALSE when it
    // carries no list block or a block is damaged (nothing changes then).
    BOOL PasteMultiCells(COleDataObject* pDataObject, int row);
    // Rows dragged inside this list: moved (or copied with Ctrl) to the drop row.
    BOOL DropMultiCells(COleDataObject* pDataObject, DWORD dropEffect);
    // The thumbnail of one multi-cell in the cell rectangle of column 0.
    void DrawMultiCellThumbnail(CDC* pDC, int row, const CRect& rect);
    // Gives every selected multi-cell a label (-1: the custom colour given; 0..7), one undo
    // step (the commands 33244..33252 of the base come here).
    void ApplyColorLabel(int label, COLORREF custom) override;
    // Command 33253: the offsets asked, then every placement of every selected multi-cell
    // moves; nothing at all (no undo step) when the dialog is cancelled.
    void OnRelativeMove();

    // --- hooks of the cell list base -------------------------------------------------------------
    void RebuildRows() override;
    BOOL PasteItems(COleDataObject* pDataObject, int position) override;
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    BOOL OnAddItem() override;
    BOOL OnInsertItem() override;
    void DeleteSelectedRows() override;
    void DrawItemImage(CDC* pDC, int row, const CRect& rect) override;
    COLORREF GetItemLabelColor(int item) override;
    int GetItemLabelIndex(int item) override;

protected:
    // What the list asks of its frame (nothing without a multi-cell frame).
    virtual int FrameCurrentMultiCell();
    virtual void FrameSetCurrentMultiCell(int index);
    virtual void FrameRefillCombo();
    virtual void FrameSelectPrevious();
    virtual void FrameSelectNext();
    virtual void FrameFocusPane(int pane);
    CView* FrameCanvasView() override;
    // The cell document whose animations the thumbnails draw (the document's linked one).
    virtual CObjDoc* GetThumbnailCells();
    CString GetActivationPalettePath() override;

    void OnRelativeMoveCommand();
    void OnUpdateRelativeMove(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    int m_localCurrent = 0;  // the current multi-cell without a frame
};
