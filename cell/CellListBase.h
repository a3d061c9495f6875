// CCellListBase: the list pane of a cell-style document (cells, multi-cells): one row per
// item, a square picture of the item in column 0 (the row height is column 0's width) and
// the item's name in column 1, row headers coloured by each item's colour label. It edits
// names in place, copies the selected items with the list block, pastes, adds, inserts and
// deletes through virtual operations the concrete lists fill in, selects the items no
// animation uses, shows the context menu, swallows input while the document's links are not
// ready, and hands the properties pane to its document when activated. It knows nothing of
// what an item is: the concrete list draws the picture and does the pasting.
#pragma once

#include "framework/ListViewEx.h"

class CCellDocBase;
class CCmdUI;

class CCellListBase : public CListViewEx
{
    DECLARE_DYNCREATE(CCellListBase)
public:
    // Commands of the list (their menu texts are in the list's context menu).
    enum {
        CmdAddItem = 33025,
        CmdInsertItem = 33026,
        CmdDeleteItems = 32795,
        CmdSelectUnused = 33227,
        CmdSelectColorLabel = 33244,
        CmdColorLabel0 = 33245,
        CmdColorLabel7 = 33252,
    };
    // The context menu of a list unless a derived list sets another; items a document holds
    // at most.
    enum { DefaultMenuId = 502, MaxItems = 4096 };
    // Ring flags of DrawFrame3D.
    enum : DWORD {
        FrameRaised = 0x10000,
        FrameSunken = 0x20000,
        FrameShadowRing = 0x1000,
        FrameTextRing = 0x800,
        FrameShadowHighlight = 0x400,
        FrameHighlightShadow = 0x200,
        FrameDoubleRing = 0x100,
    };

    // The widths of the picture column.
    enum { MinPictureWidth = 16, MaxPictureWidth = 128 };

    // The list defaults, context menu 502.
    CCellListBase();
    ~CCellListBase() override;

    // The view's document as a cell-style document, or nullptr.
    CCellDocBase* GetCellDocument() const;
    // The context menu's resource id.
    UINT GetMenuId() const { return m_menuId; }
    void SetMenuId(UINT id) { m_menuId = id; }

    // --- operations the concrete lists fill in ------------------------------------------------
    // Draws one-pixel rings of system colours from the outside in, deflating rect by one
    // pixel after each ring (the flags above say which rings).
    virtual void DrawFrame3D(CDC* pDC, CRect& rect, DWORD flags);
    // Draws the picture of the item of a row into the cell rectangle; nothing here.
    virtual void DrawItemImage(CDC* pDC, int row, const CRect& rect);
    // Refills the rows from the document; nothing here.
    virtual void RebuildRows();
    // Inserts the items a data object carries at position; FALSE here.
    virtual BOOL PasteItems(COleDataObject* pDataObject, int position);
    // Add and Insert of the list; FALSE (not handled) here.
    virtual BOOL OnAddItem();
    virtual BOOL OnInsertItem();
    // The colour of an item's label (the fill of its row header): the document's label value
    // read as a colour here.
    virtual COLORREF GetItemLabelColor(int item);
    // The label index of an item (-1 own colour, 0 none, 1..7 fixed): the document's label
    // value here.
    virtual int GetItemLabelIndex(int item);
    // Gives every selected item a label (-1: the custom colour given; 0..7) as one undo step;
    // nothing here.
    virtual void ApplyColorLabel(int label, COLORREF custom);
    // The colour label commands: "Select Color" asks for a colour, starting from the first
    // selected item's; the others give their fixed label.
    void OnColorLabel(UINT id);

    // --- overrides of the list -------------------------------------------------------------------
    // While the document's links are not ready, key presses and mouse buttons and moves are
    // swallowed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // Hands the properties pane to the document, shows its palette, then the list's own.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;
    void UpdateScrollSizes() override;
    // The list block of the selected rows, then the document's blocks of the selected items.
    BOOL CopySelection(CCadDataSource* pSource) override;
    // False while the document holds 4096 items, else whether the clipboard holds this
    // kind of list block.
    BOOL CanPaste() override;
    // The row number on the row's label colour (lighter or darker on the cursor row and on
    // selected rows), black or white digits by the fill's brightness.
    int DrawRowHeader(CDC* pDC, int row, int x, int y) override;
    // Column 0 the item's picture, column 1 its name.
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    // The width of column 0: every picture is square.
    int GetRowHeight() const override;
    // Only the name column of an existing cursor row is edited: the editor starts with the
    // name, all of it selected.
    BOOL PrepareEditor(int column) override;
    // A changed name goes to every selected item, in one undo step of the document.
    BOOL CommitEditor() override;
    // The generic list pastes nothing.
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    // The clipboard's items go to PasteItems at the cursor row.
    BOOL Paste() override;
    // Column widths below the smallest become the smallest; column 0 stops at the largest.
    int SetColumnWidth(int column, int width) override;
    // The selection rules of the item lists (Shift ranges, Ctrl and add), kept ascending;
    // while the rows refill after an undo only the row itself is taken, as the anchor.
    void SelectRow(int row, BOOL add) override;

    // --- pure rules (kept apart from the window for tests) ----------------------------------------
    // A channel moved by a part towards white (lighten) or black (darken), integer division.
    static COLORREF AdjustColor(COLORREF color, bool lighten, int part);
    // Black (brightness above 128) or white text on a fill.
    static COLORREF TextColorOn(COLORREF fill);
    // The header fill of a label: the cursor row moves it by a third, a selected row by a
    // sixth, towards white when its text would be white, else towards black.
    static COLORREF HeaderFill(COLORREF label, bool cursorRow, bool selected);

protected:
    // Commands and messages.
    void OnAddItemCommand();
    void OnInsertItemCommand();
    void OnDeleteItemsCommand();
    void OnUpdateAddInsert(CCmdUI* pCmdUI);
    void OnSelectUnusedItems();
    void OnDestroy();
    void OnRButtonUp(UINT nFlags, CPoint point);
    // Ctrl+M chooses a label colour; Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste; other
    // keys as in any list.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The base's release, then the rows are repainted.
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // Shows the context menu at a client point (only with a selection) and runs the command
    // chosen.
    virtual void ShowContextMenu(CPoint client);
    // The Ctrl key was pressed or released: the zoom tool's cursor follows it.
    virtual void RefreshZoomCursor();
    // The palette the document's linked file uses, for the palette window; empty for none.
    virtual CString GetActivationPalettePath();
    // The colour chooser of the colour label commands; FALSE when cancelled.
    virtual BOOL ChooseLabelColor(COLORREF& color);
    // The "Move setting" dialog of the relative move; FALSE when cancelled.
    virtual BOOL AskRelativeMove(int& dx, int& dy);
    // The application's thumbnail size option (16..128; 32 without settings), the width of
    // the picture column.
    virtual int GetThumbnailSizeOption() const;
    // The frame's canvas view, where print and print preview go; nullptr here.
    virtual CView* FrameCanvasView();
    void OnFilePrint();
    void OnFilePrintPreview();
    // Enabled with a selection; a fixed label is checked when a selected item carries it.
    void OnUpdateColorLabel(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    UINT m_menuId = DefaultMenuId;
    BOOL m_rebuildingAfterReload = FALSE;  // set while the rows refill for hint 14
};

// The width and height of a text in the context's current font.
CSize MeasureText(CDC* pDC, LPCTSTR text);
