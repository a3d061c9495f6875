// CCellAnimeViewBase: the frame list pane of an animation window. Every row mirrors one
// frame of the window's animation (cell, duration, translation, scale, rotation, comment)
// and every edit of a cell is written into the frame; the selection is kept in the frames'
// mark bytes. Rows are added, inserted, deleted, flipped, stepped with the keypad keys,
// computed with the calculation tool, and copied and pasted (also from the cell list). The
// concrete list adds the columns and the cell texts.
#pragma once

#include "framework/ListViewEx.h"
#include "graphics/AnimeSequence.h"

class CCellDocBase;
class CCellAnimeChildFrmBase;

class CCellAnimeViewBase : public CListViewEx
{
    DECLARE_DYNAMIC(CCellAnimeViewBase)
public:
    // List kind of the frame blocks, and the cell list's kind, also accepted.
    enum { ListKind = 6, CellListKind = 5, ColumnCount = 8 };

    // Rows are the items, list kind 6 (5 accepted too), the append row stays.
    CCellAnimeViewBase();
    // The document's shown flag of the animation this list showed is cleared.
    ~CCellAnimeViewBase() override;

    CCellDocBase* GetCellDocument() const;
    CCellAnimeChildFrmBase* GetAnimeFrame() const;
    // The window's animation (stored as the shown one); -1 without a window.
    virtual int GetAnimationIndex();
    // The shown animation, or nullptr.
    CAnimeSequence* GetAnimation();

    // --- own operations --------------------------------------------------------------------
    // One row per frame, the marked frames selected, the cursor put back.
    virtual void RebuildRows();
    // Rewrites one cell (column -1: all eight) from the frame.
    virtual void RefreshCell(int column, int row);
    // Appends a default frame (with add) and its row; with move the cursor goes there.
    virtual void AppendDefaultFrame(BOOL add, BOOL moveCursor);
    // Inserts a default frame (with add) and its row at the cursor.
    virtual void InsertDefaultFrameRow(BOOL add);
    // Exchanges two frames and rewrites both rows.
    virtual void SwapRows(int a, int b);
    // The selection becomes the rows of the marked frames.
    virtual void SyncSelectionFromMarks();
    // The numeric-pad + and - keys: steps the cursor column of every selected row.
    virtual void StepSelectedValues(BOOL up);
    virtual void Repaint();
    virtual void CursorDownWrap();
    virtual void CursorUpWrap();
    // The calculation tool over the selected rows (the option bar's method and argument).
    virtual void ApplyCalculation();
    // Pastes the rows of a "CListViewExData" block (frames, or cells of the cell list) at the
    // insertion row; a move first removes the selected rows. False, nothing changed, for a
    // block of another kind.
    BOOL PasteBlock(const ListViewExDataBlock& block, DWORD dropEffect);
    // Flip: exchanges the selected frames from both ends of the selection.
    virtual void FlipSelection();

    // The item column's text for an item index (a cell, or a multi-cell).
    virtual const char* GetItemFormat() const { return "Cell_%02x"; }
    // The window's canvas prints for every pane.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- overrides of the list ---------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL InsertIntCell(int column, int row, int value) override;
    BOOL InsertNumberCell(int column, int row, int value) override;
    BOOL InsertTextCell(int column, int row, LPCTSTR text) override;
    void SetCellInt(int column, int row, int value) override;
    // Takes the text into the frame (clamped and converted); the cell is rewritten.
    void SetCellText(int column, int row, LPCTSTR text) override;
    void IncrementCell(int column, int row) override;
    void DecrementCell(int column, int row) override;
    void DeleteRow(int row) override;
    void DeleteSelectedRows() override;
    void RemoveMovedRows() override;
    BOOL HasSelection() const override;
    BOOL CanPaste() override;
    // Column 0 in the item format, the others "%d" or the text (CellAnimePanes.cpp).
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    void MoveCursorTo(int row, BOOL select) override;
    void SelectRow(int row, BOOL add) override;
    void SelectAll() override;
    void MoveCursorNext() override;
    void MoveCursorPrev() override;
    // On the empty row after the last frame a frame is appended first; column 0 edits the
    // item as hexadecimal digits, column 1 the duration, the others their text
    // (CellAnimePanes.cpp).
    BOOL PrepareEditor(int column) override;
    // On the empty last row the edit appends a default frame (as Add does) and edits it.
    void ToggleEditor() override;
    BOOL CommitEditor() override;
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    BOOL Paste() override;
    BOOL IsCharAllowed(UINT ch) const override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

protected:
    // The eight columns (the item column titled by string itemTitleId), row numbers, the rows
    // (CellAnimePanes.cpp).
    void InitialiseColumns(UINT itemTitleId);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Appends the row cells of a frame to the list (not to the animation).
    void AppendRowCells(const CAnimeFrame& frame);
    void InsertRowCells(int row, const CAnimeFrame& frame);
    // Whether a list view of this view's document wrote blocks under identity (the item
    // rows of another document are refused).
    bool IsOwnDocumentView(DWORD identity) const;
    // Whether the document is link-ready.
    BOOL IsLinkReady() const;
    // Selection changes record the marks; the selection is rebuilt from them.
    void MarkOnly(int row);
    // The text of column c of a row for the calculation ("%d" of the cell index).
    CString ValueText(int column, int row) const;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    void OnAdd();
    void OnInsert();
    void OnDelete();
    void OnSelectAll() { SelectAll(); }
    void OnFlip() { FlipSelection(); }
    void OnUpdateFlip(CCmdUI* pCmdUI);
    void OnCalculate() { ApplyCalculation(); }
    void OnUpdateCalculate(CCmdUI* pCmdUI);
    // Jump to Reference: the item of the first selected frame is shown in the document's item
    // list (its window opened when none shows one); enabled while the document is link-ready.
    void OnJumpToReference();
    void OnUpdateJumpToReference(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    int m_shownAnimation = -1;
    int m_secondKind = CellListKind;
};
