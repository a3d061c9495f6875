// CObjTree: the OBJ pane at the right of the cell editor's frame: one row per OBJ of the
// current cell (the frame's option bar holds it), one column per OBJ attribute. The user
// edits attributes in place, steps them with keys, copies and pastes rows (with the linked
// character file, pasted groups never merging with the cell's), and selects OBJs: the rows'
// selection and the canvas's OBJ selection stay equal, a group selected whole. The pane
// keeps no OBJ data of its own beyond its cells: it rebuilds its rows from the cell's object
// set after every change. Its object commands are the canvas view's, run on that view.
#pragma once

#include "framework/ListViewEx.h"
#include "framework/ListViewExData.h"

#include <memory>

class CChrImage;
class CObjDoc;
class CObjSet;
class CObjChildFrm;
class CObjView;

class CObjTree : public CListViewEx
{
    DECLARE_DYNCREATE(CObjTree)
public:
    enum { ColumnCount = 16, ListKind = 3 };
    enum {
        ColChr = 0,
        ColGroup,
        ColX,
        ColY,
        ColFlip,
        ColName,
        ColPalette,
        ColSize,
        ColBits,
        ColTranslucent,
        ColWindow,
        ColMosaic,
        ColAffine,
        ColDoubleSize,
        ColAffineIndex,
        ColPriority
    };

    // Rows are the OBJs, list kind 3, no append row, selected rows' headers marked.
    CObjTree();
    ~CObjTree() override;

    CObjDoc* GetObjDocument() const;
    // The frame's option bar's current cell; -1 without a cell frame.
    virtual int GetCurrentCell();
    // The object set of the current cell, or nullptr.
    CObjSet* GetCurrentObjSet();

    // --- the pane's own operations ------------------------------------------------------------
    // Draws the OBJ's first character stretched into the cell.
    virtual void DrawObjCharacter(CDC* pDC, int row, const CRect& rect);
    // Refills every row from the current cell's object set and mirrors its selection.
    virtual void RebuildRows();
    // Appends a row (and with addToDocument the OBJ to the current cell).
    virtual void AddObjRow(int group, int x, int y, int name, int palette, int sizeCode, int flips,
                           int colours256, int translucent, int window, int mosaic, int affine,
                           int doubleSize, int affineIndex, int priority, BOOL addToDocument);
    // Selects the OBJ of a row and its group, in the set and in the rows.
    virtual void SelectObjWithGroup(int cell, int row);
    // Steps a column of every selected OBJ; one continuous undo step and hint 4.
    virtual void StepObjColumn(int column, BOOL up);
    // Steps the cursor column (keypad + and -).
    virtual void StepCursorColumn(BOOL up);
    // Steps the character names by one character (2 units in 256 colours), refused as a
    // whole when one would leave the character file.
    virtual void StepCharacterNumber(int column, BOOL up);

    // --- CListViewEx overrides: cells forward to the object set ----------------------------------
    int AddIntCell(int column, int value) override;
    int AddNumberCell(int column, int value) override;
    int AddTextCell(int column, LPCTSTR text) override;
    BOOL InsertIntCell(int column, int row, int value) override;
    BOOL InsertNumberCell(int column, int row, int value) override;
    BOOL InsertTextCell(int column, int row, LPCTSTR text) override;
    BOOL InsertCell(int column, int row, std::unique_ptr<Cell> cell) override;
    void SetCellInt(int column, int row, int value) override;
    void IncrementCell(int column, int row) override;
    void DecrementCell(int column, int row) override;
    void DeleteRow(int row) override;
    void DeleteSelectedRows() override;
    BOOL CopySelection(CCadDataSource* pSource) override;
    void DrawCell(CDC* pDC, int row, int column, const CRect& rect) override;
    void SelectRow(int row, BOOL add) override;
    BOOL PrepareEditor(int column) override;
    BOOL CommitEditor() override;
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    BOOL Paste() override;
    BOOL IsCellEditable(int row, int column) const override;
    BOOL IsCharAllowed(UINT ch) const override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- rules shared with the tests ------------------------------------------------------------
    // The text a cell shows ("" for none).
    static CString FormatCell(int column, int value, int affine);
    // The entry of the size list for a size code; -1 for a size the hardware lacks.
    static int SizeListIndex(int sizeCode);
    // The size code of an entry of the size list.
    static int SizeCodeOfEntry(int entry);
    // Reads typed X / Y text: C literals, but a leading zero is decimal; FALSE for no number
    // or for anything but blanks after it. Values far outside a cell come back as +/-100000.
    static BOOL ParseTypedPosition(const char* text, int& value);
    // Whether a column is one of the object commands the canvas view runs.
    static bool IsObjectCommand(UINT id);
    // Whether copied rows are whole as the pane writes them: sixteen columns, the first a
    // text, the others numbers each within what its OBJ field holds (positions are clamped).
    // A paste takes such rows or none.
    static bool AreObjRowsSound(const ListViewExDataBlock& block);

    // The "LinkCharacter" clipboard format (registered once).
    static CLIPFORMAT GetLinkCharacterFormat();

    int GetHintCell() const { return m_hintCell; }

protected:
    CObjChildFrm* GetCellFrame() const;
    CObjView* GetCanvasView() const;
    // Hint 4 with the current cell to every view.
    void NotifyCellChanged();
    // Adopts the "LinkCharacter" path of a data object when it names another file.
    void AdoptLinkCharacter(COleDataObject* pDataObject);
    // Inserts the OBJ (column 0) or sets a field of the current cell's OBJ at the row.
    bool InsertObjField(int column, int row, int value);
    // The value of a row's cell in a column (0 when missing).
    int CellValue(int column, int row) const;
    // Commits typed or picked values to every selected, editable row.
    void WriteToSelectedRows(int column, int value);

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnDestroy();
    void OnEditCut();
    void OnEditDelete();
    void OnFilePrint();
    void OnFilePrintPreview();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CChrImage> m_image;
    int m_hintCell = 0;
    BOOL m_pasting = FALSE;
    BOOL m_ctrlDown = FALSE;
};
