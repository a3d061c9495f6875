// CObjList: the cell list of a cell document, the left pane of the cell editor's frame. Each
// row is a cell: its thumbnail (built at idle, a second's timer asking the document for the
// images the visible rows want) and its name. Picking a row makes the cell current in the
// frame; rows are added, inserted, deleted, reordered by drag, copied and pasted between
// documents (and programs), and the selected cells are flipped, given palettes, priorities,
// modes and colour labels, or moved by an offset, each as one undo step of the document.
#pragma once

#include "CellListBase.h"

class CObjChildFrm;
class CObjDoc;
class CObjSet;

class CObjList : public CCellListBase
{
    DECLARE_DYNCREATE(CObjList)
public:
    // Commands on the selected cells.
    enum {
        CmdFlipVertical = 32786,
        CmdFlipHorizontal = 32787,
        CmdFlipVerticalCenter = 32820,
        CmdFlipHorizontalCenter = 32821,
        CmdMosaicOff = 32849,
        CmdMosaicOn = 32850,
        CmdModeStandard = 32851,
        CmdModeTranslucent = 32852,
        CmdModeWindow = 32853,
        CmdDoubleOff = 32854,
        CmdDoubleOn = 32855,
        CmdAffineOff = 32856,
        CmdPalette0 = 32889,
        CmdPalette15 = 32904,
        CmdPriority0 = 32905,
        CmdPriority3 = 32908,
        CmdAffineOn = 33207,
        CmdRelativeMove = 33253,
        // The frame's commands the list runs.
        CmdFrameAddCell = 1029,
        CmdFrameInsertCell = 1030,
    };
    // The thumbnail timer and its period.
    enum { ThumbnailTimer = 1, ThumbnailPeriodMs = 1000 };
    // Background of a thumbnail cell.
    enum : COLORREF { ThumbnailGrey = 0x7F7F7F };
    // The smallest and largest widths of the picture column.
    enum { NameWidth = 256 };
    // Update hints the list follows.
    enum {
        HintContents = 2,
        HintCurrentCell = 4,
        HintLinkedCharacter = 5,
        HintRebuild = 6,
        HintImagesRebuilt = 7,
        HintRebuildToo = 8,
        HintStateReplaced = 14,
        HintAnimationList = 15,
        HintCellsChanged = 17,
        HintThumbnailSize = 21,
    };

    // The cell list's settings: rows are items, hexadecimal row numbers from 0, the cursor
    // row's number marked, the cursor selects, no append row, list kind 5, widths 16..128.
    CObjList();
    ~CObjList() override;

    // The view's document as a cell document, or nullptr.
    CObjDoc* GetObjDocument() const;

    // --- the square box of a thumbnail (pure, for tests) ------------------------------------------
    // The canvas box (canvas dots, origin at the top-left of the 512 x 256 canvas) of a
    // cell's bounds (cell coordinates), made square about its centre and put back on the
    // canvas; dest is the destination rectangle, narrowed by what is cut off the canvas.
    static CRect ThumbnailSource(const CRect& cellBounds, CRect& dest);

    // --- overrides ---------------------------------------------------------------------------------
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // Two columns ("Cell", "Comment"), the rows, the thumbnail timer.
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // A paint of the whole list clears the image marks of the cells without a picture first;
    // painting marks the visible ones.
    void OnDraw(CDC* pDC) override;
    // Deletes the selected cells as one undo step; the frame refills its combo.
    void DeleteSelectedRows() override;
    // A move to another row makes that cell current in the frame.
    void MoveCursorTo(int row, BOOL select) override;
    // A drag within the list moves the selected cells; anything else pastes cells.
    BOOL PasteData(COleDataObject* pDataObject, DWORD dropEffect) override;
    // The thumbnail of a cell in its framed box on its palette's colour 0.
    void DrawItemImage(CDC* pDC, int row, const CRect& rect) override;
    // One row per cell; the frame refills its combo.
    void RebuildRows() override;
    // Cells from the blocks of a data object, inserted at position as one undo step; FALSE
    // when it carries no list block or its cell blocks are damaged.
    BOOL PasteItems(COleDataObject* pDataObject, int position) override;
    // The frame's Add Cell and Insert Cell.
    BOOL OnAddItem() override;
    BOOL OnInsertItem() override;
    // The colour of a cell's label.
    COLORREF GetItemLabelColor(int item) override;
    CString GetActivationPalettePath() override;

    // The commands on the selected cells (also reached by tests directly).
    void ApplyAttributeCommand(UINT id);
    // Gives every selected cell a label (-1: custom colour given; 0..7).
    void ApplyColorLabel(int label, COLORREF custom) override;
    // Moves the objects of every selected cell by an offset; FALSE when a cell's objects would
    // leave the canvas (that cell stays).
    BOOL MoveSelectedCells(int dx, int dy);

protected:
    // --- what the list asks of its frame (none: nothing happens) ---------------------------------
    virtual void FrameSelectCell(int index, BOOL notify);
    virtual void FrameFillCellCombo();
    virtual void FrameSelectNextCell(BOOL wrap);
    virtual void FrameSelectPreviousCell(BOOL wrap);
    virtual void FrameFocusPane(int pane);
    // Runs a command of the frame; FALSE without a frame.
    virtual BOOL FrameCommand(UINT id);
    // The frame's canvas view (print and print preview go there), or nullptr.
    CView* FrameCanvasView() override;
    // The paste options of the application: objects in front, character-select snapping.
    virtual bool PasteInFront() const;
    virtual bool SnapToCharacters() const;

    // The cell index an update hint carries (fallback when it carries none), and back.
    static int CellIndexOfHint(CObject* pHint, int fallback);
    static CObject* HintOfCellIndex(int index);
    // The parent frame when it is a cell editor frame, and its current cell (-1 without one).
    CObjChildFrm* GetCellFrame() const;
    virtual int FrameCurrentCell();
    // Whether a paint covers the whole client area (its clip box holds it).
    bool PaintsWholeClient(CDC* pDC) const;

    void OnAttributeCommand(UINT id);
    void OnAffineOn();
    void OnUpdateAttributeCommand(CCmdUI* pCmdUI);
    void OnRelativeMove();
    void OnUpdateRelativeMove(CCmdUI* pCmdUI);
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    int m_hintCell = 0;  // the cell index passed with update hints
};
