// CScrView: the editing view of a screen document. It shows the cells magnified 1 to 16
// times through one off-screen bitmap with the character grid, the material grid, guide
// lines and the image frame, the floating selection with its crawling outline, the band of
// a selection being drawn and the feedback of a drop; it turns the mouse and the keys into
// the document's editing operations by the tool in effect (Select, Color Palette, Zoom,
// Hand); it is a drop target for screen cells and dragged characters and prints the screen
// over pages. Mouse and keys: ScrViewInput.cpp; painting: ScrViewPaint.cpp; drag and drop:
// ScrViewDrop.cpp; printing: ScrViewPrint.cpp.
#pragma once

#include "ChrSelectionBlock.h"

#include "framework/ChildFrame.h"
#include "framework/MarchingOutline.h"
#include "framework/MeasureView.h"
#include "graphics/ChrImage.h"
#include "platform/RectTracker.h"
#include "platform/View.h"
#include "res/ToolIds.h"

#include <memory>

class CScrDoc;

class CScrView : public CMeasureView, public IMarchingOutline, public IChildFrameTitle, public IChildFrameFit
{
    DECLARE_DYNCREATE(CScrView)
public:
    // The view's commands (its tools are the ID_TOOL_ commands).
    enum { CmdSelectAll = 32922 };

    // Magnification from the host's default option, grid on, no band, no drop feedback.
    CScrView();
    // Frees the drop tracker and the drag image.
    ~CScrView() override;

    // The view's document (nullptr when it has none or another kind).
    CScrDoc* GetDocument() const;
    // The screen's width and height in dots (0 without a grid).
    int GetCanvasWidth() const override;
    int GetCanvasHeight() const override;
    // Total (width x 8 x m + 1, height x 8 x m + 1) pixels (32 cells a side without a
    // document), page 64 x m, line 8 x m; the rulers follow (no scale while printing).
    void SetDefaultScrollSizes() override;
    // Shows the cursor values of the dot (clamped to the screen) in the status bar and the
    // properties rows.
    void ShowCursorStatus(POINT dots);

    // The tool in effect for this view's document.
    int EffectiveTool();
    // Sets the magnification (1 to 16; nothing for another value or the current one)
    // keeping centre (dots; nullptr: the selection's centre, else the middle of the window)
    // in the middle of the window.
    void SetZoom(int magnification, const POINT* centre = nullptr) override;
    // Commits any selection and selects the whole screen (one undo step); nothing without
    // linked characters.
    void SelectAll();
    // Pastes the clipboard's cells at the paste point (else the top-left visible cell) as a
    // floating selection with an undo step; the colour-mode questions may refuse it.
    void OnPaste();
    // Pastes the cells of a data object at cell (x, y) after the colour-mode questions; 1
    // when pasted. w and h: the size in cells (-1: the block's own).
    int PasteCells(COleDataObject& data, int x, int y, int w, int h);
    // Steps the outline phase down (7 after 0) and repaints, only while a selection exists.
    void StepOutlinePhase() override;
    // Whether the document has a selection (the only outline the phase steps march).
    bool HasMarchingOutline() const override;
    int GetOutlinePhase() const { return m_outlinePhase; }

    // The context menu at a client point (ScrViewMenu.cpp): the selection's menu when the
    // point is inside the selection, else the screen's; the chosen command is carried out
    // through the view (and the main window for what the view does not handle).
    void ShowContextMenu(CPoint client);

    // The band (anchor and current cell) and whether it is shown.
    bool IsBandActive() const { return m_bandActive; }
    RECT GetBandRect() const;
    // Orders a rectangle of cells and snaps it to the material grid when that is on.
    RECT SnapRect(RECT cells) const;
    // The paste point in dots and whether it was set.
    POINT GetPastePoint() const { return m_pastePoint; }
    bool IsPastePointValid() const { return m_pastePointValid; }
    // The tracker hit code of the last press or cursor check (-1 none, 0-7 handles, 8 inside).
    int GetHitCode() const { return m_hitCode; }
    // The dot under a client point (not limited).
    POINT DotAt(POINT client) const;

    // Drag and drop of screen cells and dragged characters (ScrViewDrop.cpp).
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // True while a drag shows its feedback; the drop rectangle in dots (ordered, snapped).
    bool HasDropFeedback() const { return m_dropTracker != nullptr; }
    bool HasDragImage() const { return m_dragImage != nullptr; }
    RECT GetDropRect() const;
    // Drags the floating selection out (grab: the press point in dots): a drop in this view
    // without Ctrl moves it, any other drop copies it.
    void StartSelectionDrag(POINT grab);

    // Printing (ScrViewPrint.cpp): the cells over pages of whole cells, row by row, with
    // column and row numbers under a header; a page too small for one cell prints one cell
    // a page with the dot shrunk to fit.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo) override;
    // Cells across and down one printed page, and the pages the last job counted.
    CSize GetPrintCellsPerPage() const { return m_printPerPage; }
    UINT GetPrintPageCount() const { return m_nPrintPageLimit; }
    // Number of bands the last printed page was drawn in.
    int GetLastPrintBands() const { return m_printBands; }

    // Paints the clip area (canvas pixels) of the screen through one off-screen bitmap.
    void PaintScreen(HDC dc, const RECT& clip);
    void OnDraw(CDC* pDC) override;
    // Hint 11 the frame title, 24 the scroll sizes, 25 renders the needed blocks, others
    // repaint.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Without the client edge; the scroll sizes and rulers of the screen; a CChildFrame
    // then lays itself out and fits itself to the view.
    void OnInitialUpdate() override;

    // The frame and activation (ScrViewFrame.cpp).
    // On activation: the properties pane takes the screen's rows with this view as their
    // owner, the palette window shows the linked characters' palette (after the first
    // update), the main frame remembers the view; then the base's activation.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // The palette the palette window shows for this view: the linked characters' palette,
    // after the first update.
    CString PaletteToShow();
    // Sizes the frame to the view's whole screen (not while it is maximised), kept inside
    // the MDI client area; no activation, no Z-order change.
    void FitFrameToView();
    // IChildFrameTitle: "Screen" (the document string's third part); with the linked
    // character document open, its palette shape and " SIZE:<w>x<h>" in cells, else empty.
    CString GetFrameKind() const override;
    CString GetFrameTitleDetails() const override;
    // IChildFrameFit: shrinks the frame to the view, sizes it to the whole screen, then
    // scrolls back to the kept position.
    void FitFrameAfterLayout() override;

protected:
    // Mouse routing by tool (ScrViewInput.cpp).
    void RoutePress(CPoint client);
    void RouteMouseMove(CPoint client);
    void RouteMouseUp(CPoint client);
    void OnSelectTool(int phase, POINT dots);
    void OnColorPaletteTool(int phase, POINT dots);
    // Keeps the band's cells inside the grid.
    void ClampBand();
    // Invalidates (without erasing) a rectangle of cells (or dots) with a 5-pixel margin.
    void InvalidateCells(RECT rect, bool inCells);
    // The dot limited to the screen.
    POINT LimitToScreen(POINT dots) const;
    // Grid lines over cells col0..col1 x row0..row1 drawn at offset + k x 8 x p (p the
    // pixel size of a dot), the absolute first column and row being startCol, startRow.
    void DrawGrid(HDC dc, int col0, int row0, int col1, int row1, int startCol, int startRow, int offsetX,
                  int offsetY, int p);
    // The image frame rectangle at (coordinate x 8 x p - offset).
    void DrawImageFrame(HDC dc, int offsetX, int offsetY, int p);
    // The right and bottom edge lines of the drawn cells.
    void DrawEdgeLines(HDC dc, int col0, int row0, int col1, int row1, int p);
    // The drag image repeated over the drop rectangle.
    void DrawDropFeedback(HDC dc, int offsetX, int offsetY);
    // A picture of a cells block from the open character document of its path; nullptr
    // above 128 cells a side or when that document is not open.
    std::unique_ptr<CChrImage> BuildDragImage(const std::vector<BYTE>& block);
    // The drop rectangle for a client point from the dragged header (truncate: to whole
    // cells; roundUp: other units' sizes made whole cells).
    RECT PlaceDrop(CPoint point, bool truncate, bool roundUp) const;
    // A printed band of cells with the grid and image frame (ScrViewPrint.cpp).
    void PrintCharacterBand(HDC memory, DWORD* bits, int firstRow, int count, int dot) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    // The focus back in the view: the properties pane and the palette window follow it
    // again when a tool window took them meanwhile (ScrViewFrame.cpp).
    void OnSetFocus(CWnd* pOldWnd);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnSelectAllCommand();
    void OnUpdateSelectAll(CCmdUI* pCmdUI);
    // Jump to Reference: the linked character document shows the character of the first
    // floating cell, else of the cell under the pointer, else the clear code's (ScrViewJump.cpp).
    void OnJumpToReference();
    void OnUpdateJumpToReference(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    bool m_leftDown = false;
    bool m_rightDown = false;
    int m_hitCode = -1;
    POINT m_pastePoint{0, 0};
    bool m_pastePointValid = false;
    POINT m_bandAnchor{0, 0};
    POINT m_bandCurrent{0, 0};
    bool m_bandActive = false;
    bool m_handDrag = false;
    bool m_floatingDrag = false;
    int m_outlinePhase = 0;
    bool m_firstUpdate = true;
    CViewDropTarget m_dropTarget;
    std::unique_ptr<CRectTracker> m_dropTracker;
    std::unique_ptr<CChrImage> m_dragImage;
    ChrSelectionHeader m_dropHeader;
    RECT m_dropRect{0, 0, -1, -1};
};
