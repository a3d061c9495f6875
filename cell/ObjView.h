// CObjView: the canvas pane of the cell editor's frame. It shows the current cell (the one
// the frame's option bar holds) on the canvas of CObjViewBase, follows the document's update
// hints, keeps the character counts the frame's title shows, stores its magnification, grid
// and scroll position in the frame's layout, and runs the frame's Add, Insert and Delete
// Cell commands. The OBJ editing of the canvas (tools, clipboard, drag and drop, printing)
// builds on it.
#pragma once

#include "ObjViewBase.h"

#include "platform/OleDropTarget.h"

class CCadDataSource;
class COleDataObject;
class COleDataSource;
class CObjChildFrm;

class CObjView : public CObjViewBase
{
    DECLARE_DYNCREATE(CObjView)
public:
    // Magnification from the default cell-window magnification option, grid shown.
    CObjView();
    ~CObjView() override;

    // The option bar's current cell; -1 without a parent cell frame.
    int GetCurrentCell() override;
    void OnInitialUpdate() override;
    // Hints of the cell document: repaint, counts, title (see ObjView.cpp).
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void SetDefaultScrollSizes() override;
    int RestoreScrollPosition() override;

    // --- what the frame runs ---------------------------------------------------------------------
    // A new cell at the end / before the current cell, which becomes current; the last cell
    // of the document is never deleted whole (an empty one takes its place).
    virtual void AddCellAtEnd();
    virtual void InsertCellAtCurrent();
    virtual void DeleteCurrentCell();
    virtual void SelectAllObjs();
    // Asks the document for the character units of all cells and of the current cell; a
    // changed one-dimensional total goes on to the preview setup in bytes.
    virtual void UpdateCharacterCounts();
    // Selection and clipboard of the current cell's OBJs; FALSE when nothing was done.
    virtual BOOL HasObjSelection();
    virtual BOOL CopySelectedObjs(CCadDataSource* pSource);
    virtual BOOL CutSelectedObjs(CCadDataSource* pSource);
    virtual BOOL DeleteSelectedObjs();
    virtual BOOL PasteFromClipboard();
    virtual BOOL CanPasteObjs();

    // --- editing (ObjViewTools.cpp, ObjViewCommands.cpp, ObjViewClipboard.cpp, ObjViewPrint.cpp) ---
    // The tool as the canvas uses it: Zoom, Select, Color Palette or Hand (any other is Select).
    virtual int GetCanvasTool();
    virtual void OnToolLButtonDown(CPoint point);
    virtual void OnToolLButtonUp(CPoint point);
    virtual void OnToolDrag(CPoint point);
    virtual void OnToolLButtonDblClk(CPoint point);
    virtual void OnToolRButtonDown(CPoint point);
    virtual void OnToolRButtonUp(CPoint point);
    virtual void OnToolRButtonDblClk(CPoint point);
    // Phases 1 press, 2 drag, 3 release.
    virtual void SelectTool(int phase, CPoint point);
    virtual void PaletteTool(int phase, CPoint point);
    virtual void DrawToolRect(int x0, int y0, int x1, int y1, int tool);
    // Cell-dot rectangle / point selection; whether the cell now has a selection.
    virtual BOOL SelectObjsInRect(int left, int top, int right, int bottom, BOOL add);
    virtual BOOL SelectObjAt(int x, int y, BOOL add, int count);
    // Clears the current cell's selection; whether there was one.
    virtual BOOL ClearObjSelection();
    virtual void MoveSelectionByKey(UINT key, BOOL shift);
    // Starts the OLE drag of the selection from the cell dot (x, y); the drop effect.
    virtual DWORD DragSelectionOut(int x, int y, BOOL withImage);
    // The drag of the selection from the cell dot of the last left press.
    DWORD DragSelectionFromPress(BOOL withImage);
    virtual BOOL PasteFromDataObject(COleDataObject* pData, DWORD effect, int x, int y, BOOL fromClipboard);
    virtual void PrintCellsPage(CDC* pDC);
    // Whether a key is held now (tests may answer otherwise).
    virtual BOOL IsKeyDown(int virtualKey) const;
    // Ends the press of the button whose down flag is given: the capture is released and the
    // flag cleared; FALSE (nothing done) when the button was not down.
    BOOL EndButtonPress(BOOL& down);
    // Runs the drag loop of an outgoing drag (tests answer without a loop).
    virtual DWORD RunDragLoop(COleDataSource* pSource);
    BOOL IsLeftButtonDown() const { return m_leftDown; }
    int GetTrackerHit() const { return m_trackerHit; }
    const RECT& GetRubberBand() const { return m_rubberBand; }
    BOOL IsRubberBandActive() const { return m_rubberActive; }
    CObjSet* GetDragPreview() const { return m_preview.get(); }

    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnDraw(CDC* pDC) override;
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo) override;
    // The print layout of the last printed page.
    int GetPrintColumns() const { return m_printColumns; }
    int GetPrintRows() const { return m_printRows; }

    // Units of all cells (-1 in 2D mapping) and of the current cell, as last counted.
    int GetCharacterTotal() const { return m_characterTotal; }
    int GetCellCharacters() const { return m_cellCharacters; }

protected:
    CObjChildFrm* GetParentCellFrame() const;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    // --- editing messages and state -------------------------------------------------------------
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnDestroy();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditDelete();
    void OnUpdateEditSelection(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateLinkReady(CCmdUI* pCmdUI);
    void OnSelectAll();
    void OnJumpToReference();
    void OnObjectCommand(UINT id);
    void OnAffineOn() { OnObjectCommand(33207); }
    void OnUpdateObjectCommand(CCmdUI* pCmdUI);
    // The object commands applied to the current cell (ObjViewCommands.cpp).
    bool RunObjectCommand(UINT id);
    void EndRubberBand();
    // Hint 4 with the current cell.
    void NotifyCellChanged();
    // Builds or moves the drag preview of a data object at a client point.
    bool BeginPreview(COleDataObject* pData, CPoint point);
    void MovePreview(CPoint point);
    void DeletePreview();

    BOOL m_leftDown = FALSE;
    BOOL m_rightDown = FALSE;
    BOOL m_moved = FALSE;
    CPoint m_pressPoint;
    int m_trackerHit = -1;
    BOOL m_spaceHand = FALSE;
    BOOL m_rubberActive = FALSE;
    RECT m_rubberBand = {0, 0, 0, 0};  // canvas dots
    BOOL m_pastePointValid = FALSE;
    CPoint m_pastePoint;
    BOOL m_draggingOut = FALSE;
    BOOL m_pressInside = FALSE;  // the select press was on a selected OBJ
    BOOL m_ctrlKeyDown = FALSE;
    std::unique_ptr<CObjSet> m_preview;
    POINT m_previewGrab = {0, 0};      // cell dots from the pointer to the preview's reference
    POINT m_previewOffset = {0, 0};    // cell-dot shift of the preview's reference
    RECT m_previewBox = {0, 0, 0, 0};  // the dragged OBJs' bounds relative to their reference
    BOOL m_previewScreen = FALSE;
    int m_printFirstCell = 0;
    int m_printColumns = 0;
    int m_printRows = 0;
    int m_printPages = 0;
    BOOL m_printing = FALSE;
    int m_labelHeight = 0;
    int m_printCellWidth = 350, m_printCellHeight = 350, m_printGap = 40;
    CRect m_printArea;
    CViewDropTarget m_objDropTarget;

    int m_hintCell = 0;
    BOOL m_active = FALSE;
    int m_characterTotal = -1;
    int m_cellCharacters = 0;
};
