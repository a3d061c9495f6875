// CadScrollView.h - CCadScrollView, the scroll view base of the editor canvases. It keeps
// the magnification and grid switch and stores them with the scroll position in a layout
// section ("Mag", "Grid", "Scroll"), scrolls by dragging so that the grabbed dot stays under
// the pointer, scrolls by thumb on canvases larger than 32767 pixels, prints a page header
// in the header font with up to four lines and a rule, and hands its activation to its
// document through the application's host.
#pragma once

#include "platform/ScrollView.h"

class CPropertyList;
class CPrintInfo;

class CCadScrollView : public CScrollView
{
    DECLARE_DYNCREATE(CCadScrollView)
public:
    // The magnifications the program offers: the View menu's "x 1" to "x 16".
    enum { MinMagnification = 1, MaxMagnification = 16 };

    CCadScrollView();
    ~CCadScrollView() override;

    // Canvas width and height in dots (drag scrolling clamps to them); 0 here.
    virtual int GetCanvasWidth() const;
    virtual int GetCanvasHeight() const;
    // Prints the page header at the top of pInfo->m_rectDraw in the header font (height
    // m_nHeaderFontHeight): lines 1 and 2, line 3 when the second header switch of the
    // print options is on, line 4 when the third is; each printed line moves the top down
    // by the line height h; then a rule at top + h / 3, and the top moves down by h / 3 + 20.
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    // One header line at the top left of pInfo->m_rectDraw; TRUE when a line was printed.
    // None here.
    virtual BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo);
    // Drag scrolling: mode 1 grabs the dot under point (client coordinates), mode 2 scrolls
    // so that the grabbed dot comes under point, clamped so that the magnified canvas does
    // not end inside the client area and the position is not negative; other modes do
    // nothing.
    virtual void DragScroll(int nMode, CPoint point);
    // Scrolls to the position (x, y) in pixels.
    virtual void ScrollTo(int x, int y);
    // The canvas dot under a client point at the current scroll position and magnification,
    // rounded down (CanvasDots.h): the rule of every canvas.
    POINT DotAtClient(POINT client) const;
    // Ends a change of magnification made with the window's redrawing switched off: redrawing
    // on again, the scroll bars worked out for the client area the zoom left (a frame fitted
    // to the canvas changes it), and the whole window, bars included, painted at once.
    void FinishZoom();
    // Reads "Mag" (default 1, brought within the magnifications offered), "Grid" (default 1)
    // and "Scroll" ("x,y") of the section; a "Scroll" without two numbers leaves the saved
    // position. During a scene restore the view applies its sizes and the position at once.
    // TRUE (also without a list).
    virtual BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList);
    // Writes "Grid", "Mag" and "Scroll" (the current position, "%d,%d").
    virtual void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList);
    // Text mapping mode, 100 x 100, default page and line sizes; canvases set their own.
    virtual void SetDefaultScrollSizes();
    // Scrolls to the saved position when one was read (returns the scroll result), else -1.
    virtual int RestoreScrollPosition();

    // Whether id is one of the magnification commands or the Grid switch.
    static bool IsZoomOrGridCommand(UINT id);

    // Page counts of printing that never divide by zero: pages for `items` items when a
    // page holds `perPage`, a page counting as holding at least one item.
    static UINT CountPrintPages(int items, int perPage);

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // The scroll view's preparation; when printing, the job goes on while the last page is
    // unknown (0xFFFF) or not below the current page.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    long m_nMag = 1;           // magnification
    long m_bGrid = 1;          // grid shown
    CPoint m_ptSavedScroll;    // scroll position read from the layout, (-1, -1) when none
    BOOL m_bPrinting = FALSE;  // set by derived views while they print
    UINT m_nPrintPageLimit = 0xFFFF;
    int m_nHeaderFontHeight = 0;  // header font height in device units (set before PrintHeader)
    CSize m_sizePrintDot;         // printed dot size in device pixels
    int m_nPrintFontHeight = 0;   // print font height in device pixels
    CRect m_rectPrintable;        // printable rectangle of the page
    int m_nFirstColumn = 0, m_nLastColumn = 0, m_nFirstRow = 0, m_nLastRow = 0;
    CSize m_printPerPage{0, 0};  // characters across and down a printed page
    // Largest off-screen bitmap (in pixels) a printed page is drawn through at once; a page
    // needing more is drawn in bands of fewer character rows. 0: no limit but the system's.
    long long m_printBitmapLimit = 16LL * 1024 * 1024;
    int m_printBands = 0;  // bands the last printed page was drawn in

protected:
    // Printing a grid of columns x rows 8 x 8-dot characters (CharacterGridPrint.cpp): page
    // pInfo->m_nCurPage after the margins and the header, with the dot of dotTenths tenths of
    // a millimetre (smaller when a page cannot hold one character), the characters a page
    // holds, the page count, the page's first and last column and row, the column and row
    // numbers, then the characters in bands through PrintCharacterBand. Nothing past the
    // last page.
    void PrintCharacterGrid(CDC* pDC, CPrintInfo* pInfo, int dotTenths, int columns, int rows);
    // The labels and the characters of the page's range below and right of the label
    // margins of area (device pixels).
    void PrintCharacterPage(CDC* pDC, const CRect& area, int labelWidth, int labelHeight);
    // A band bitmap of width x height pixels for a printed page, nullptr when it cannot be
    // had; bits gets its 32-bit top-down pixels when it has pixels of its own. Here one
    // compatible with the printer, without pixels.
    virtual HBITMAP CreatePrintBandBitmap(HDC printer, int width, int height, DWORD** bits);
    // Draws the page's character rows firstRow .. firstRow + count - 1 (columns
    // m_nFirstColumn .. m_nLastColumn) into memory, the band's first character at its
    // top-left, dot pixels a dot; bits as CreatePrintBandBitmap gave them. Nothing here.
    virtual void PrintCharacterBand(HDC memory, DWORD* bits, int firstRow, int count, int dot);

    // The program's magnification commands ("x 1" to "x 16", Zoom In and Zoom Out) and its
    // Grid switch (CadScrollViewCommands.cpp). A canvas that takes them maps them to these
    // handlers and zooms in ZoomCanvasTo; its frame sends them to it whichever pane is active.
    // Zooms to magnification n (1 to 16); nothing here.
    virtual void ZoomCanvasTo(int n);
    void OnViewZoom(UINT id);
    void OnUpdateViewZoom(CCmdUI* pCmdUI);
    void OnViewZoomStep(UINT id);
    void OnUpdateViewZoomStep(CCmdUI* pCmdUI);
    void OnViewGrid();
    void OnUpdateViewGrid(CCmdUI* pCmdUI);

    CPoint m_ptDragAnchor;  // the dot grabbed by DragScroll mode 1
    DECLARE_MESSAGE_MAP()
};

// The message-map entries of a canvas that takes the magnification commands and the Grid
// switch (CCadScrollView::OnViewZoom and the others).
#define ON_CANVAS_ZOOM_AND_GRID_COMMANDS(theClass)                                                           \
    ON_COMMAND_RANGE(ID_VIEW_ZOOM1, ID_VIEW_ZOOM16, &theClass::OnViewZoom)                                   \
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM1, ID_VIEW_ZOOM16, &theClass::OnUpdateViewZoom)                   \
    ON_COMMAND_RANGE(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, &theClass::OnViewZoomStep)                           \
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, &theClass::OnUpdateViewZoomStep)           \
    ON_COMMAND(ID_VIEW_GRID, &theClass::OnViewGrid)                                                          \
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, &theClass::OnUpdateViewGrid)
