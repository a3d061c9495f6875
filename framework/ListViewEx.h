// ListViewEx.h - CListViewEx, the owner-drawn grid view every list pane of the editors
// derives from. It holds up to 256 columns of integer or text cells (rows are the n-th
// cell of every column), draws them double-buffered under a header row with an optional
// row-number column, keeps a cursor cell and a multi-row selection with an anchor, lets the
// user resize columns in the header, stores its layout in a property-list section, prints
// its rows page by page, edits cells in place, and moves rows through the clipboard and by
// drag and drop in the "CListViewExData" block (ListViewExData.h). Derived lists supply the
// columns and what an edit, a delete or a paste means for their document.
#pragma once

#include "framework/CadScrollView.h"
#include "framework/ListViewExData.h"
#include "platform/Collections.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"

#include <memory>
#include <vector>

class COleDataObject;
class COleDataSource;
class CCadDataSource;

// The Delete command of the lists ("&Delete").
#define ID_LISTVIEW_DELETE 32795

class CListViewEx : public CCadScrollView
{
    DECLARE_DYNCREATE(CListViewEx)
public:
    // Editor kinds of a column.
    enum { EditorNone = 0, EditorEdit = 1, EditorList = 2, EditorCombo = 4 };
    enum { MaxColumns = 256 };
    // Timer that redraws the scroll bars once scrolling pauses.
    enum { ScrollBarTimer = 0x4C56 };

    // One cell: an integer (flags CellInt) or an owned text (flags CellText).
    struct Cell {
        DWORD flags = 0;
        int value = 0;
        CString text;
    };
    // One column record.
    struct Column {
        int editorKind = EditorNone;
        DWORD editorStyle = 0;
        UINT textFormat = DT_SINGLELINE | DT_VCENTER;
        int width = 0;
        // The width the texts the column must show whole need (KeepColumnWideFor); 0 none.
        int textWidth = 0;
        CString title;
        std::vector<std::unique_ptr<Cell>> cells;
    };

    // The defaults of a list: orientation 2 layout, append row, multi-select, clipboard on.
    CListViewEx();
    // Frees the cells, the titles and the editors (the cells always belong to the view:
    // they are handed over whole by AppendCell and InsertCell).
    ~CListViewEx() override;

    // --- Columns and cells ---------------------------------------------------------------
    // Appends a column (title cut to the maximum text length - 1); its index, or -1 when
    // 256 columns exist already.
    int AddColumn(int editorKind, DWORD editorStyle, UINT textFormat, int width, LPCTSTR title);
    // The width a column needs to show the whole title in the header row (the text in the
    // header font and the cell's edges); 0 before the first initial update made the fonts.
    int GetTitleWidth(LPCTSTR title) const;
    // The column must show text whole in the list font (a default name, the widest value of
    // a field): from now on it is at least that wide, also when a stored layout is applied.
    // Several texts may be given; the widest counts. Nothing before the first initial update
    // made the fonts, or for a missing column.
    void KeepColumnWideFor(int column, LPCTSTR text);
    // The narrowest a made or restored column is: its title's width and that of the texts
    // it keeps whole; 0 outside the table.
    int GetNeededColumnWidth(int column) const;
    // The width a column has once the widths of a layout read are applied (RestoreScrollPosition):
    // the stored width, at least the needed one; without a stored width, the width it has.
    int GetLaidOutColumnWidth(int column) const;
    // The width of the grid up to the end of the last column's title, with the widths of a
    // layout read (the row numbers, every other column and the title with its edges): what a
    // pane must show for every title to be read whole.
    int GetWidthToLastTitle() const;
    // Number of columns in use.
    int GetColumnCount() const { return (int)m_columns.size(); }
    // Number of rows (the cells of column 0; 0 without columns).
    int GetRowCount() const;
    // Cells of a column; 0 for a column that does not exist.
    int GetCellCount(int column) const;
    // The cell, or nullptr outside the table.
    const Cell* GetCell(int column, int row) const;
    // Title of a column; empty outside the table.
    CString GetColumnTitle(int column) const;
    // Editor kind of a column; EditorNone outside the table.
    int GetColumnEditorKind(int column) const;

    // Insertion row := min(row, row count); -1 clears it.
    virtual void SetInsertRow(int row);
    int GetInsertRow() const { return m_insertRow; }
    // New integer / text cell appended to a column; the new row, -1 for a missing column.
    virtual int AddIntCell(int column, int value);
    virtual int AddNumberCell(int column, int value);
    virtual int AddTextCell(int column, LPCTSTR text);
    // Appends a cell (the view takes it); the new row, or -1 for a missing column.
    virtual int AppendCell(int column, std::unique_ptr<Cell> cell);
    // New integer / text cell inserted before row; FALSE when row > cell count.
    virtual BOOL InsertIntCell(int column, int row, int value);
    virtual BOOL InsertNumberCell(int column, int row, int value);
    virtual BOOL InsertTextCell(int column, int row, LPCTSTR text);
    // Inserts a cell before row (the view takes it); FALSE (cell freed) when row > cell count.
    virtual BOOL InsertCell(int column, int row, std::unique_ptr<Cell> cell);
    // Setters of integer / text cells; other cells and rows beyond the end are ignored.
    virtual void SetCellInt(int column, int row, int value);
    virtual void SetCellNumber(int column, int row, int value);
    virtual void SetCellText(int column, int row, LPCTSTR text);
    // The integer of a cell (a text cell's leading "%d"); FALSE outside the table or when a
    // non-empty text does not start with a number.
    virtual BOOL GetCellInt(int column, int row, int& value) const;
    // The text of a cell ("%d" for integers); FALSE outside the table.
    virtual BOOL GetCellText(int column, int row, CString& text) const;
    // Steps an integer cell up (below the increment maximum) or down (above 0).
    virtual void IncrementCell(int column, int row);
    virtual void DecrementCell(int column, int row);
    // Removes every cell, last row first; returns the column count.
    virtual int DeleteAllRows();
    // Removes a row from every column that has it.
    virtual void DeleteRow(int row);
    // Deletes the selected rows highest first (the insertion row moves up past each one
    // before it), empties the selection, clamps the cursor.
    virtual void DeleteSelectedRows();
    // Deletes the rows of a moving paste (the selected rows).
    virtual void RemoveMovedRows();
    // Frees every cell and empties every column; returns the column count.
    virtual int FreeAllRows();

    // --- Layout --------------------------------------------------------------------------
    // Scroll sizes from the grid, then the whole view is invalidated; nothing while the
    // layout is disabled or there is no column.
    virtual void UpdateScrollSizes();
    // Font height + 4 (scaled while printing).
    virtual int GetRowHeight() const;
    // Width of a column (scaled while printing); 0 outside the table.
    virtual int GetColumnWidth(int column) const;
    // Stores a width unchanged.
    virtual void StoreColumnWidth(int column, int width);
    // Width limited to the minimum and maximum; stored with a relayout when it changes;
    // returns the stored width (0 for a missing column).
    virtual int SetColumnWidth(int column, int width);
    // Left edge of a column in grid coordinates (-1 gives 0).
    virtual int GetColumnLeft(int column) const;
    // Rectangle of a cell in grid coordinates.
    virtual CRect GetCellRect(int column, int row) const;
    // Row and column under a client point; -1 for none.
    virtual void HitTest(int x, int y, int& row, int& column) const;
    // Scrolls so that the cell is visible on the given axes (0 horizontal, 1 vertical, 3
    // both, 2 none); TRUE when it scrolled.
    virtual BOOL EnsureVisible(int column, int row, int axes);
    // Width of the whole grid: row numbers, every column with its grid line, plus 1.
    int GetTotalWidth() const;
    // Height of the header row and of the list font.
    int GetHeaderHeight() const { return m_fontHeight + 4; }
    int GetFontHeight() const { return m_fontHeight; }

    // --- Painting ------------------------------------------------------------------------
    // Paints the visible part of the grid through one off-screen bitmap.
    virtual void DrawGrid(CDC* pDC);
    // Paints the rows of the current print page into the print rectangle.
    virtual void DrawGridForPrint(CDC* pDC);
    // Draws the row-number cell and the row's cells; each returns the row height.
    virtual int DrawRowHeader(CDC* pDC, int row, int x, int y);
    virtual int DrawRow(CDC* pDC, int row, int x, int y);
    // Draws a cell's text with its column's format.
    virtual void DrawCell(CDC* pDC, int row, int column, const CRect& rect);
    // Draws text in the cell rect with column's format (and extraFormat): a text aligned to a
    // side keeps CellTextInset pixels from that side's grid line, as a centred text does.
    void DrawCellText(CDC* pDC, const CString& text, int column, const CRect& rect,
                      UINT extraFormat = 0) const;
    // The pixels between a cell's text and the grid line on the side it is aligned to.
    static constexpr int CellTextInset = 2;
    // Text colour on a label: kind 2 the colour itself, kind 9 black or white by brightness,
    // others black.
    virtual COLORREF GetLabelTextColor(COLORREF color, int kind) const;

    // --- Cursor and selection ------------------------------------------------------------
    virtual void SetCursorColumn(int column);
    // Moves the cursor row (clamped to the last row, or the append row); a negative row does
    // nothing; select makes it the selection.
    virtual void MoveCursorTo(int row, BOOL select);
    // Selects a row following the Shift and Ctrl rules; -1 clears the selection.
    virtual void SelectRow(int row, BOOL add);
    // Selects every row in order; the anchor becomes 0.
    virtual void SelectAll();
    virtual BOOL MoveCursorRight();
    virtual BOOL MoveCursorLeft();
    virtual void MoveCursorNext();
    virtual void MoveCursorPrev();
    // Selection queries: count, index-th row in selection order (-1 beyond).
    virtual BOOL IsRowSelected(int row) const;
    virtual int GetSelectedCount() const { return (int)m_selection.size(); }
    virtual int GetSelectedRow(int index) const;
    virtual BOOL HasSelection() const { return !m_selection.empty(); }
    // Sorts the selection ascending or descending.
    virtual void SortSelection(BOOL ascending);
    // Selection := {row} (empty for -1); with setCursor the cursor row becomes row.
    virtual void SelectOnly(int row, BOOL setCursor);
    virtual void SelectCursorRow();
    // Puts the cursor on the clicked cell and selects; FALSE (selection emptied) elsewhere.
    virtual BOOL ClickAt(int x, int y);
    int GetCursorItem() const { return m_cursorRow; }
    int GetCursorSubItem() const { return m_cursorColumn; }
    int GetAnchor() const { return m_anchor; }

    // --- Editing (ListViewExEdit.cpp) ----------------------------------------------------
    // Whether a cell may be edited (the cursor cell's colours follow it); TRUE here.
    virtual BOOL IsCellEditable(int row, int column) const;
    // Whether a typed character opens the editor: digits only for ES_NUMBER columns, else
    // letters, digits and "_".
    virtual BOOL IsCharAllowed(UINT ch) const;
    // The one rule of every list for a whole number typed straight onto its cell: a digit or
    // the minus sign starts it (the keypad's plus and minus step values instead, OnChar).
    static BOOL StartsSignedNumber(UINT ch);
    // Fills the created editor from the cell; TRUE allows editing. FALSE here.
    virtual BOOL PrepareEditor(int column);
    // Creates the editor of the column's kind over the cursor cell.
    virtual void CreateEditor(int column);
    // Opens the editor on the cursor cell, or closes an open one.
    virtual void ToggleEditor();
    // Closes the editor without committing.
    virtual void HideEditor();
    // The editor's content changed; nothing here.
    virtual void OnEditorChanged();
    // Writes the editor's value; TRUE accepts (the editor closes). FALSE here.
    virtual BOOL CommitEditor();
    // Commits an open editor; FALSE when the commit was refused.
    virtual BOOL CommitOpenEditor();
    BOOL IsEditorShown() const { return m_editorShown == SW_SHOW; }
    // The editors (nullptr until first created).
    CEdit* GetEditBox() const { return m_editBox.get(); }
    CListBox* GetListBox() const { return m_listBox.get(); }
    CComboBox* GetComboBox() const { return m_comboBox.get(); }

    // --- Clipboard and drag and drop (ListViewExClipboard.cpp) --------------------------
    // The Delete command: deletes the selected rows and selects the row at the old cursor.
    virtual void DeleteSelection();
    // Puts the selected rows as a "CListViewExData" block into the source; FALSE when
    // nothing was copied (no selection, no source, or no memory).
    virtual BOOL CopySelection(CCadDataSource* pSource);
    virtual BOOL CopyForClipboard(CCadDataSource* pSource);
    // CopySelection, then DeleteSelectedRows on success.
    virtual BOOL CutSelection(CCadDataSource* pSource);
    // Whether the clipboard holds a block this view accepts.
    virtual BOOL CanPaste();
    // Pastes the clipboard's block at the cursor row; FALSE when none was accepted.
    virtual BOOL Paste();
    // Inserts the block of a data object at the insertion row (a move removes the selected
    // rows first); FALSE, the list unchanged, for a block of another kind or view, or one
    // that is short or forged.
    virtual BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect);
    // Reads a data object's "CListViewExData" block whole (with a block) or only its header;
    // false when it is missing or bad.
    static bool ReadListBlock(COleDataObject* data, ListViewExDataBlock* block, ListViewExDataHeader* header);
    // This view's identity in the blocks it writes (never an address).
    DWORD GetViewIdentity() const { return m_identity; }
    BOOL IsDraggingOut() const { return m_draggingOut; }

    // --- Layout keys ---------------------------------------------------------------------
    // Reads "HeaderWidth" and "Cursor", then the base keys; TRUE.
    BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList) override;
    // Writes "Scroll", "Cursor" and (with columns) "HeaderWidth".
    void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList) override;
    BOOL LoadSettings(LPCTSTR lpszSection, CPropertyList* pList) { return LoadLayout(lpszSection, pList); }
    void SaveSettings(LPCTSTR lpszSection, CPropertyList* pList) { SaveLayout(lpszSection, pList); }
    // Applies the widths, the scroll position and the cursor that were read.
    int RestoreScrollPosition() override;
    void SetDefaultScrollSizes() override { UpdateScrollSizes(); }
    // Parses a "HeaderWidth" value: numbers separated by commas (blanks after a comma
    // skipped), stopping at the first failure.
    static std::vector<int> ParseHeaderWidths(const char* text);

    // --- Options (plain setters; lists set them in their constructors) -------------------
    void SetOrientation(int value) { m_orientation = value; }
    void SetBoldHeader(BOOL on) { m_boldHeader = on; }
    void SetRowNumbers(BOOL on) { m_rowNumbers = on; }
    void SetRowNumbersFromZero(BOOL on) { m_rowNumbersFromZero = on; }
    void SetHexRowNumbers(BOOL on) { m_hexRowNumbers = on; }
    void SetRowNumberWidth(int width) { m_rowNumberWidth = width; }
    void SetAppendRow(BOOL on) { m_appendRow = on; }
    void SetSelectionMarking(int mode) { m_selectionMarking = mode; }
    void SetCursorRowNumberMarked(BOOL on) { m_cursorRowNumberMarked = on; }
    void SetMultiSelect(BOOL on) { m_multiSelect = on; }
    void SetCrossViewData(BOOL on) { m_crossViewData = on; }
    void SetDropsFromOtherViews(BOOL on) { m_dropsFromOtherViews = on; }
    void SetClipboardCommands(BOOL on) { m_clipboardCommands = on; }
    void SetMinColumnWidth(int width) { m_minColumnWidth = width; }
    void SetMaxColumnWidth(int width) { m_maxColumnWidth = width; }
    void SetMaxTextLength(int length) { m_maxTextLength = length > 1 ? length : 1; }
    void SetSelectCursorRowOnRestore(BOOL on) { m_selectCursorRowOnRestore = on; }
    void SetListKind(int kind) { m_listKind = kind; }
    int GetListKind() const { return m_listKind; }
    void SetIncrementMaximum(int value) { m_incrementMaximum = value; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    void EnableLayout(BOOL on) { m_layoutEnabled = on; }
    void SetDragSource(BOOL on) { m_dragSource = on; }
    void SetDropTargetEnabled(BOOL on) { m_dropTargetEnabled = on; }
    void SetCommitOnFocusLoss(BOOL on) { m_commitOnFocusLoss = on; }
    BOOL IsActive() const { return m_active; }
    BOOL IsInitialised() const { return m_initialised; }
    int GetPageIndex() const { return m_pageIndex; }
    int GetPageCount() const { return m_pageCount; }
    // Rows on one printed page (at least 1).
    int GetRowsPerPrintPage() const { return m_rowsPerPage; }

    // --- Overrides of the bases ----------------------------------------------------------
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

    // Message handlers (derived lists call them from their own).
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);

    // The fonts shared by every list view (created by the first initial update); one header
    // font for each look, so lists of both orientations keep their own.
    static CFont* GetListFont();
    static CFont* GetHeaderFont(bool bold, bool rotated);

protected:
    // Refuses the open edit box's text in CommitEditor: shows the message (a string id, or
    // the text itself) and gives the edit box the focus again with its text, for the user to
    // mend it. FALSE, the answer of a refused commit.
    BOOL RefuseEditorText(UINT messageId);
    BOOL RefuseEditorText(const CString& message);
    // The shared step of both: the text when there is one, else the string id.
    BOOL RefuseEditorText(UINT messageId, const char* message);
    // Whether a key is held now (asynchronous state); lists and tests may answer otherwise.
    virtual BOOL IsKeyHeld(int virtualKey) const;
    // Runs the drag loop of a drag out of this view; the drop effect.
    virtual DWORD RunDragLoop(COleDataSource* pSource);
    // Row count the cursor may reach: the cursor column's cells (+ 1 with the append row).
    int GetCursorLimit() const;
    // The rows a paint shows: below rows + 1 with the append row, else below rows.
    int GetDrawableRowCount() const;
    // Cuts a text to the maximum text length - 1.
    CString CutText(LPCTSTR text) const;
    // The insertion row the pointer at y stands for during a drag.
    int InsertRowAt(int y) const;
    // Whether a block header passes the test of CanPaste.
    BOOL AcceptsHeader(const ListViewExDataHeader& header) const;
    // Inserts parsed rows at the insertion row (the first failure ends it).
    void InsertParsedRows(const ListViewExDataBlock& block);
    // The drag out of the view with the current point.
    void StartDragOut(CPoint point);
    // Three-line insertion marker at y across width.
    void DrawInsertMarker(CDC* pDC, int y, int width);
    // Draws the header row at (x0, y0) with the given scaled sizes.
    void DrawHeaderRow(CDC* pDC, int x0, int y0, int height, int clientWidth);
    // The editor window of a kind, or nullptr.
    CWnd* EditorOfKind(int kind) const;
    // Shows or hides the editor of the cursor column.
    void ShowCursorEditor(int show);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Redraws the scroll bars after scrolling (ScrollBarTimer).
    void OnTimer(UINT_PTR nIDEvent);
    void OnEditDelete();
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditCutCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditBoxChange();
    void OnEditBoxKillFocus();
    void OnListBoxSelChange();
    void OnListBoxDblClk();
    void OnListBoxKillFocus();
    void OnComboSelChange();
    void OnComboSelEndOk();
    void OnComboKillFocus();
    void OnComboSelEndCancel();
    DECLARE_MESSAGE_MAP()

    // Options.
    int m_orientation = 1;
    BOOL m_boldHeader = FALSE;
    BOOL m_rowNumbers = FALSE;
    BOOL m_rowNumbersFromZero = FALSE;
    BOOL m_hexRowNumbers = FALSE;
    int m_rowNumberWidth = 30;
    BOOL m_appendRow = TRUE;
    int m_selectionMarking = 0;
    BOOL m_cursorRowNumberMarked = FALSE;
    BOOL m_multiSelect = TRUE;
    BOOL m_crossViewData = TRUE;
    BOOL m_dropsFromOtherViews = TRUE;
    BOOL m_clipboardCommands = TRUE;
    int m_minColumnWidth = 10;
    int m_maxColumnWidth = -1;
    int m_maxTextLength = 65536;
    BOOL m_selectCursorRowOnRestore = FALSE;
    int m_listKind = 1;
    int m_incrementMaximum = 2147483647;
    COLORREF m_backgroundColor = RGB(255, 255, 255);
    BOOL m_layoutEnabled = TRUE;
    BOOL m_dragSource = TRUE;
    BOOL m_dropTargetEnabled = TRUE;
    BOOL m_commitOnFocusLoss = TRUE;

    // State.
    std::unique_ptr<CEdit> m_editBox;
    std::unique_ptr<CListBox> m_listBox;
    std::unique_ptr<CComboBox> m_comboBox;
    int m_editorShown = SW_HIDE;
    bool m_refusingEditorText = false;
    // The key of the last key-down the view took: the character a key types follows it.
    UINT m_lastKeyDown = 0;
    int m_cursorColumn = 0;
    int m_cursorRow = 0;
    int m_insertRow = -1;
    int m_fontHeight = 12;
    std::vector<Column> m_columns;
    int m_hoveredDivider = -1;
    BOOL m_buttonDown = FALSE;
    CPoint m_downPoint;
    BOOL m_ctrlAtDown = FALSE;
    BOOL m_shiftAtDown = FALSE;
    std::vector<int> m_selection;
    BOOL m_draggingOut = FALSE;
    CViewDropTarget m_dropTarget;
    BOOL m_active = FALSE;
    int m_anchor = 0;
    BOOL m_initialised = FALSE;
    int m_restoredCursorColumn = -1;
    int m_restoredCursorRow = -1;
    std::vector<int> m_restoredWidths;
    int m_pageIndex = 0;
    int m_pageCount = 0;
    int m_rowsPerPage = 1;
    double m_zoom = 1.0;
    CRect m_printRect;
    DWORD m_identity = 0;
};
