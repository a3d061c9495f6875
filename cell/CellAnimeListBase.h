// CCellAnimeListBase: the animation list pane of an animation window. It lists the
// document's animations (label, loop mode, comment); choosing a row makes that animation
// the window's; rows get new labels (refused labels keep the editor open with the reason),
// a loop mode and a comment in place, are added, inserted, deleted, reordered by dragging
// and copied and pasted between documents. The concrete list adds the columns.
#pragma once

#include "framework/ListViewEx.h"

class CCellDocBase;
class CCellAnimeChildFrmBase;

class CCellAnimeListBase : public CListViewEx
{
    DECLARE_DYNAMIC(CCellAnimeListBase)
public:
    // List kind of the blocks of this list.
    enum { ListKind = 2, MaxLabelLength = 64 };
    // Columns the concrete list adds.
    enum { ColumnLabel = 0, ColumnLoop = 1, ColumnComment = 2 };

    // Rows are the items, list kind 2, no append row, multiple selection.
    CCellAnimeListBase();

    // The view's document as a cell document (nullptr otherwise) and the window.
    CCellDocBase* GetCellDocument() const;
    CCellAnimeChildFrmBase* GetAnimeFrame() const;

    // Rebuilds one row per animation and puts the cursor back (or on the last row).
    virtual void RebuildRows();
    // Pastes the copied animations of the data object before position; true when any was.
    virtual BOOL PasteAnimations(COleDataObject* pData, int position);

    // --- overrides of the list ------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DeleteSelectedRows() override;
    BOOL CopySelection(CCadDataSource* pSource) override;
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    void SelectRow(int row, BOOL add) override;
    void SelectAll() override;
    BOOL PrepareEditor(int column) override;
    BOOL CommitEditor() override;
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    BOOL Paste() override;
    BOOL CanPaste() override;
    BOOL IsCharAllowed(UINT ch) const override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

    // The window's canvas prints for every pane.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // While set, selecting a row makes that animation the window's.
    void SetSelectMakesCurrent(BOOL on) { m_selectMakesCurrent = on; }

protected:
    // The three columns (label of labelWidth), row numbers, the rows, row 0 selected (which
    // makes animation 0 the window's) (CellAnimePanes.cpp).
    void InitialiseColumns(int labelWidth);
    // Keys and mouse are swallowed while the document's links are not ready.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shows a message box owned by the main window (tests record it).
    virtual void ShowMessage(UINT stringId);
    // Moves the selected rows to the insertion row (a drag inside the list).
    BOOL ReorderSelection();

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    void OnAdd();
    void OnInsert();
    void OnDelete();
    void OnSelectAll() { SelectAll(); }
    void OnUpdateSelectAll(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    BOOL m_selectMakesCurrent = TRUE;
};
