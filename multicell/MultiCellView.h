// CMultiCellView: the canvas pane of the multi-cell window, in which the user arranges the
// placements of the frame's current multi-cell: selects them by click and rubber band,
// drags them within the canvas, to other windows and from them, nudges them with the arrow
// keys, flips, groups, deletes, copies, cuts and pastes them, drops cell animations of the
// window's cell-animation list on the canvas, zooms and scrolls. Every edit is one undo step
// of the document. The drawing is the base's (CMultiCellViewBase).
// Files: MultiCellView.cpp (commands, keys, updates), MultiCellViewMouse.cpp (mouse, select
// tool, cursor, status), MultiCellViewClipboard.cpp (copy, paste, drag and drop).
#pragma once

#include "MultiCellViewBase.h"

#include "platform/View.h"

class CCadDataSource;
class COleDataObject;
class COleDataSource;
class CMultiCellChildFrm;
class CCmdUI;

class CMultiCellView : public CMultiCellViewBase
{
    DECLARE_DYNCREATE(CMultiCellView)
public:
    // Drop effects PasteData takes.
    enum { EffectCopy = 1, EffectMove = 2 };
    // Tracker hit inside a selected placement.
    enum { HitInside = 8 };

    CMultiCellView();
    ~CMultiCellView() override;

    // The frame's current multi-cell; 0 without a multi-cell frame.
    int GetCurrentMultiCell() override;
    // The multi-cell frame holding the view, or nullptr.
    CMultiCellChildFrm* GetParentMultiCellFrame() const;

    // --- exchange ----------------------------------------------------------------------------------
    // Adds or moves placements from the data at the multi-cell position (x, y); 1 when
    // something was taken.
    virtual int PasteData(COleDataObject* pData, DWORD effect, int x, int y);
    // PasteData with the clipboard, effect copy, position (0, 0); 0 when the clipboard
    // cannot be opened.
    virtual int PasteFromClipboard();
    // Copy: the "CMultiCellDoc" block and a DIB of the selected placements; FALSE when
    // nothing was selected.
    virtual BOOL CopySelection();

    // --- selection -----------------------------------------------------------------------------------
    // The select tool, phase 1 press, 2 move, 3 release, at a client point.
    virtual void SelectToolMouse(int phase, CPoint point);
    // Document SelectInRect on the current multi-cell (multi-cell positions); 1 when any
    // placement is selected afterwards.
    virtual int SelectInRectangle(const RECT& rect, bool keep);
    // Document SelectAt on the current multi-cell; 1 when any placement is selected afterwards.
    virtual int SelectAtPoint(POINT position, bool keep, bool recordUndo);
    // Clears the current multi-cell's marks; hint 19 when one was cleared; whether one was.
    virtual BOOL ClearCurrentSelection();
    // Selects every placement of the current multi-cell (Ctrl adds).
    virtual void SelectAllPlacements();
    // The animation of the first selected placement (or of placement 0) shown in the cell
    // file's animation list; -1 without one. Only while the document is ready.
    virtual void JumpToReference();
    // Pop-up menu 296 inside a selected placement, else 179, at the client point.
    virtual void ShowContextMenu(CPoint point);

    // --- positions -----------------------------------------------------------------------------------
    // The canvas dot / multi-cell position of a client point.
    POINT ClientToCanvasDot(CPoint point) const;
    POINT ClientToPosition(CPoint point) const;
    // The drop position of block records moved by D after 8-dot snapping of the first record
    // (when snap) and the overshoot past the canvas range taken off (static for the tests).
    static POINT FitBlockPosition(const std::vector<CellPlacement>& records, POINT d, bool snap);
    // The position of a dropped list row: d - a snapped to 8 dots (when snap), clamped.
    static POINT FitRowPosition(POINT d, POINT anchor, bool snap);

    // Whether a key is held now (tests may answer otherwise).
    virtual BOOL IsKeyDown(int virtualKey) const;
    // Runs the drag loop of an outgoing drag; the drop effect.
    virtual DWORD RunDragLoop(COleDataSource* pSource);

    // --- framework -----------------------------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    int RestoreScrollPosition() override;
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

    // State the tests read.
    BOOL IsLeftPressed() const { return m_leftPressed; }
    int GetTrackerHit() const { return m_trackerHit; }

    // --- printing the catalogue of multi-cells (MultiCellViewPrint.cpp) ---
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo) override;
    // Draws the page's thumbnails (first multi-cell m_printFirst) into the printable area.
    virtual void PrintMultiCellPage(CDC* pDC);
    int m_printFirst = 0;        // first multi-cell of the page being printed
    int m_printColumns = 0;      // thumbnails per row
    int m_printRows = 0;         // rows per page
    int m_printTextHeight = 0;   // device height of the number texts
    int m_printThumbWidth = 0;   // device width of a thumbnail
    int m_printThumbHeight = 0;  // device height of a thumbnail
    int m_printGap = 0;          // device gap between thumbnails
    CRect m_printArea;           // printable rectangle below the header

protected:
    // The character-select mode of cell documents (8-dot snapping).
    bool IsSnapOn() const;
    // An undo step (not continuous) and hint 19.
    void RecordEdit();
    void NotifyPlacements();
    // The drag start with reference point R (multi-cell position).
    void StartDrag(POINT reference, bool fromCaseB);
    // The floating set of a data object entering at a multi-cell position; the effect.
    DWORD BeginFloating(COleDataObject* pData, POINT d, DWORD keyState);
    DWORD MoveFloating(COleDataObject* pData, POINT d, DWORD keyState);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnFlipVertical();
    void OnFlipHorizontal();
    void OnGroup();
    void OnUngroup();
    void OnEditDelete();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnJumpToReference();
    void OnSelectAll();
    void OnUpdateSelection(CCmdUI* pCmdUI);
    void OnUpdateUngroup(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdateJump(CCmdUI* pCmdUI);
    void OnUpdateReady(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    BOOL m_leftPressed = FALSE;
    BOOL m_rightPressed = FALSE;
    BOOL m_moved = FALSE;
    int m_trackerHit = -1;
    CPoint m_pressPoint;
    BOOL m_dragFromHere = FALSE;      // the running OLE drag started in this view
    BOOL m_floatingFromList = FALSE;  // the floating set is a row of the cell-animation list
    CViewDropTarget m_dropTarget;
};
