// CChrView: the editing view of a character document. It paints the character bitmap
// magnified 1 to 16 times with the grids and the rubber band (only the dirty part of the
// window, through one off-screen bitmap), routes the mouse by the current tool to the
// drawing tools, handles the keyboard shortcuts and zooming, and shows the dot under the
// cursor in the status bar and on the rulers. Painting: ChrViewPaint.cpp; mouse and keys:
// ChrViewInput.cpp.
#pragma once

#include "ChrDrawTools.h"

#include "framework/ChildFrame.h"
#include "framework/MarchingOutline.h"
#include "framework/MeasureView.h"
#include "graphics/ChrClipImage.h"
#include "platform/View.h"

#include "ChrSelectionBlock.h"

#include <memory>
#include <vector>

class CChrDoc;

class CChrView : public CMeasureView,
                 public IChrToolView,
                 public IMarchingOutline,
                 public IChildFrameTitle,
                 public IChildFrameFit
{
    DECLARE_DYNCREATE(CChrView)
public:
    // The view's own commands (its tools are the ID_TOOL_ commands).
    enum { CmdSelectAll = 32922 };

    CChrView();
    ~CChrView() override;

    // The view's document (nullptr when it has none or another kind).
    CChrDoc* GetDocument() const;

    // Bitmap width and height in dots: 256 without a document, 0 without a bitmap.
    int GetCanvasWidth() const override;
    int GetCanvasHeight() const override;
    // Total (width x m + 1, height x m + 1) pixels, page 64 x m, line 8 x m; the rulers tick
    // every 8 x m pixels with a label every 8 ticks below magnification 3, else every tick.
    void SetDefaultScrollSizes() override;

    // Sets the magnification to m (1 to 16) keeping centre (in dots; nullptr: the floating
    // selection's centre, else the dot in the middle of the window) in the middle of the
    // window, the position clamped so that nothing beyond the bitmap shows. Nothing for an
    // m out of range or equal to the current one.
    void SetZoom(int m, const POINT* centre = nullptr) override;
    // Resizes the frame to show the whole bitmap, within the main window's client area,
    // keeping its position; nothing while the frame is maximised.
    void ResizeParentToFit();
    // Steps the outline phase down by one (7 after 0) and invalidates the view.
    void StepOutlinePhase() override;
    // Whether a band is being drawn or the document has a floating selection.
    bool HasMarchingOutline() const override;
    // The outline phase (0 to 7).
    int GetOutlinePhase() const { return m_outlinePhase; }

    // Ends any floating selection and lifts the whole bitmap as a new one (undo step);
    // nothing unless the bitmap names an open palette.
    void SelectAll();
    // The Select, Image Rotate and Rearrange Characters tools for one mouse phase at point
    // (in dots, unclamped): handle drags of a floating selection, a click outside it
    // ending it, and the band that lifts a new one on release.
    void OnSelectTool(int phase, POINT point, bool shift);
    // Pastes the clipboard at the anchor (else the top-left visible dot; whole characters
    // in character units) as a floating selection, with an undo step on success; the tool
    // becomes Select. Returns the document's result (0: nothing pasted).
    int PasteAtAnchor();
    // Drags the floating selection out through the system's drag-and-drop loop with its
    // header (grab: the press point in dots) and data; a drop elsewhere copies it, a drop
    // in this view without Ctrl moves it.
    void StartSelectionDrag(POINT grab);
    // Drag and drop onto the view: copied characters ("BW.CAD" with a picture and dots)
    // show where they would land; a drop pastes them there as a floating selection with an
    // undo step. Data that cannot be read, or objects of a cell, are refused.
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // The dots the dragged data would cover at a client point (from the drag's header).
    RECT DropRectAt(CPoint point) const;
    // True while a drag shows its feedback over the view.
    bool HasDropFeedback() const { return m_dropImage != nullptr; }

    // True while a band is being drawn with a selecting tool.
    bool IsSelecting() const { return m_selecting; }
    // The band in dots (start and end corners as drawn; -1 each when none).
    RECT GetBand() const { return m_band; }
    // The tracker hit code taken at the last press (-1 none, 0 to 7 handles, 8 inside).
    int GetTrackerHit() const { return m_trackerHit; }
    // The anchor of the next paste in dots ((-1, -1): none).
    POINT GetAnchor() const { return m_anchor; }
    // Whether selections work in whole characters (the Character Select option, or the
    // Rearrange Characters tool).
    bool IsCharacterUnits() const;

    // Lifts character number (x = number modulo characters per row, y = number / characters
    // per row) as a floating selection with an undo step, the tool becoming Select, scrolls
    // it to the top-left and brings the window forward. Nothing for a number outside the
    // bitmap.
    void SelectCharacter(int number);
    // The context menu of a right click at client point: 174 over the inside of a floating
    // selection with the Select tool in effect, else 179.
    UINT ContextMenuAt(CPoint point);
    // The menu the last right click showed (0: none yet).
    UINT GetLastContextMenu() const { return m_lastContextMenu; }

    // IChildFrameTitle: "Character" (the document string's third part), and the palette
    // shape of the bitmap's mode with " SIZE:<w>x<h>" in dots (empty without a bitmap).
    CString GetFrameKind() const override;
    CString GetFrameTitleDetails() const override;
    // IChildFrameFit: resizes the frame to the whole bitmap, then scrolls back to the kept
    // position.
    void FitFrameAfterLayout() override;

    // The dot under client point (may lie outside the bitmap).
    POINT DotAt(POINT client) const;

    // IChrToolView: invalidates the window area of the dot rectangle widened to whole
    // characters; ends the mouse capture.
    void InvalidateCharacters(const RECT& band) override;
    void EndCapture() override;

    // The tools the mouse drives.
    CChrDrawTools& GetTools() { return m_tools; }

    // Posted to the view by its first drawing while its document holds a picture that waits
    // for its conversion (ChrViewImport.cpp).
    static const UINT RunPendingImportMessage = WM_APP + 0x131;

    void OnInitialUpdate() override;
    // Hints: 1 the rectangle of characters; 11 the frame title; 24 new sizes then as 0;
    // 0 and 2 everything; 25 the idle step: up to ten changed characters are reported to the
    // host (screens and cells redraw them), and a repaint while a floating selection exists.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    // Becoming active (ChrViewActivate.cpp): the properties pane takes the document's rows
    // with this view as their owner, the palette window shows the linked palette (after the
    // initial update), the main frame remembers the view; then the base's activation, and
    // the bit change panel takes this bitmap's colour mode.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // The palette the palette window shows for this view: the linked one, once the view is
    // set up (during its first update the palette it would pick may still be opening).
    CString PaletteToShow();

    // Printing (ChrViewPrint.cpp): the bitmap over pages of whole characters, row by row,
    // with column and row labels under a header; a page too small for one character prints
    // one character a page with the dot shrunk to fit.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Header lines: the character file, the palette file, size and bit mode, the comment.
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo) override;
    // Characters across and down one printed page holds (at least 1 each once a page was
    // laid out), and the pages the last job counted.
    CSize GetPrintCharactersPerPage() const { return m_printPerPage; }
    UINT GetPrintPageCount() const { return m_nPrintPageLimit; }
    // Number of bands the last printed page was drawn in.
    int GetLastPrintBands() const { return m_printBands; }

protected:
    // Paints the area (pixels of the bitmap magnified m times, whole dots) into dc at its
    // top-left. With bits (the 32-bit top-down pixels of the bitmap selected in dc, as wide
    // as the area) the dots are scaled straight into them instead of a stretched draw.
    void PaintArea(HDC dc, const RECT& area, int m, DWORD* bits = nullptr);
    // A 32-bit top-down bitmap of width x height pixels and its pixels; nullptr when the
    // system has no room for it.
    static HBITMAP CreatePixelBitmap(int width, int height, DWORD** bits);
    // The off-screen pixels of a paint of width x height, kept from the last paint of the
    // same size (a window repainted whole needs no new bitmap each time); nullptr when the
    // system has no room for them.
    HBITMAP OffscreenBitmap(int width, int height, DWORD** bits);
    // Draws the grid lines of the area into dc (origin at the area's top-left).
    void PaintGrid(HDC dc, const RECT& area, int m);
    // The printed page's bands: our own pixels, painted like the window.
    HBITMAP CreatePrintBandBitmap(HDC printer, int width, int height, DWORD** bits) override;
    void PrintCharacterBand(HDC memory, DWORD* bits, int firstRow, int count, int dot) override;
    // The header form of a path: full when the print options ask for it, else the host's.
    CString PrintPath(const CString& path) const;
    // Paints the dragged picture at its drop rectangle with the hatched drop frame.
    void PaintDropFeedback(HDC dc, const RECT& area);
    // Invalidates the window area of a rectangle of dots with a margin for frames.
    void InvalidateDots(const RECT& dots);
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    // Paints the outline and handles of the floating selection, or the band being drawn,
    // into dc whose origin is the area's top-left.
    void PaintSelection(HDC dc, const RECT& area);
    // The band clamped into the bitmap and ordered (whole characters in character units).
    RECT OrderedBand() const;
    // The keys of the floating selection: Delete, Backspace, Esc and the arrows; true when
    // the key was one of them.
    bool HandleSelectionKey(UINT key);
    // Shows the context menu for a right click at client point, owned by the main window
    // (else the view's frame) so that its commands reach the active view and document.
    void ShowContextMenu(CPoint point);
    // Jump to Reference: the colour at the selection's top-left (else under the cursor)
    // becomes the current colour and the linked palette's window comes forward.
    void OnJumpToReference();
    void OnUpdateJumpToReference(CCmdUI* pCmdUI);
    // The Image Rotate tool over a floating selection for one mouse phase (dots clamped).
    void RotateTool(int phase, POINT point);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnSelectAllCommand();
    void OnUpdateSelectAll(CCmdUI* pCmdUI);
    // Handles the tool phase at a point in dots; Shift and Ctrl as held.
    void RunTool(int phase, POINT dots, bool shift, bool ctrl);
    // Shows the cursor values of the dot in the status panes when they changed.
    void ShowCursorStatus(POINT dots);
    // The effective tool for this view's document.
    int EffectiveTool();
    // Posts RunPendingImportMessage once when the document holds a waiting picture: the
    // conversion shows its own window and may close the document, so it runs after the
    // paint, not inside it.
    void SchedulePendingImport();
    // Runs the document's waiting conversion (after the one running, when another runs);
    // done, the view shows the result and its frame becomes active; cancelled or failed,
    // the document is closed with its window.
    LRESULT OnRunPendingImport(WPARAM, LPARAM);

    BOOL OnEraseBkgnd(CDC* pDC);
    // The focus back in the view: the properties pane and the palette window follow it
    // again when a tool window took them meanwhile (ChrViewActivate.cpp).
    void OnSetFocus(CWnd* pOldWnd);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The tool's cursor inside the client area (ChrViewCursor.cpp).
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CChrDrawTools m_tools;
    bool m_leftDown = false;                     // the left button is held
    bool m_initialUpdateDone = false;            // OnInitialUpdate has run
    bool m_dragged = false;                      // moved more than 3 pixels since the press
    bool m_rightDown = false;                    // the right button is held
    bool m_handScrolling = false;                // a press scrolls the view
    POINT m_pressDots{0, 0};                     // the press point in dots
    POINT m_pressPixels{0, 0};                   // the press point in client pixels
    POINT m_anchor{-1, -1};                      // the anchor for the next paste, in dots
    int m_pressTool = 0;                         // the tool the press started
    int m_outlinePhase = 0;                      // phase of the selection outline (0 to 7)
    int m_trackerHit = -1;                       // tracker hit code under the cursor or of the press
    bool m_selecting = false;                    // a band is being drawn
    bool m_handleDrag = false;                   // a handle of the selection is dragged
    bool m_rotating = false;                     // a press inside the selection rotates it
    UINT m_lastContextMenu = 0;                  // the menu the last right click showed
    RECT m_band{-1, -1, -1, -1};                 // the band: start (left, top) and end (right, bottom)
    CViewDropTarget m_dropTarget;                // registers the view for drops
    std::unique_ptr<CChrClipImage> m_dropImage;  // the dragged picture while over the view
    ChrSelectionHeader m_dropHeader;             // the dragged data's header
    RECT m_dropRect{0, 0, -1, -1};               // where the dragged data would land, in dots
    HBITMAP m_offscreen = nullptr;               // the off-screen pixels of the last paint ...
    DWORD* m_offscreenBits = nullptr;            // ... (32-bit, top-down) ...
    SIZE m_offscreenSize{0, 0};                  // ... and their size, kept for the next paint
    std::vector<DWORD> m_paintDots;              // the colours of the dots a paint shows
    bool m_importPosted = false;                 // RunPendingImportMessage was posted once
};
