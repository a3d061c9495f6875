// CView: a window that shows a document. A view is created by its frame from the
// CCreateContext the template fills in, with id AFX_IDW_PANE_FIRST (0xE900), attaches
// itself to the context's document, draws through OnDraw when painted, is told about
// document changes through OnUpdate and about activation through OnActivateView, and
// deletes itself when its window is gone. Commands reach the view first, then its
// document (then the frame and the application, through the frame's route).
#pragma once

#include "platform/Platform.h"
#include "platform/OleDropTarget.h"
#include "platform/Wnd.h"

#include <windows.h>

class CDocument;
class CFrameWnd;
class CPrintInfo;
class CPrintPreviewWnd;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    // Detaches the view from its document.
    ~CView() override;

    // The document the view shows, or nullptr when detached.
    CDocument* GetDocument() const { return m_pDocument; }

    // Called once the frame is complete (WM_INITIALUPDATE); the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed; the base invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Draws the view's contents into pDC (after OnPrepareDC).
    virtual void OnDraw(CDC* pDC) = 0;
    // Sets up pDC before drawing (mapping mode, origin); the base does nothing.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // The view becomes (bActivate) or stops being the frame's active view; the base puts
    // the focus on an activated view.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // The view's frame is activated or deactivated; the base does nothing.
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // --- Printing ------------------------------------------------------------------------
    // The print commands run: OnPreparePrinting (which calls DoPreparePrinting for the
    // print dialog or the preview's page), OnBeginPrinting, then per page OnPrepareDC (which
    // may end the job by clearing m_bContinuePrinting), OnPrint with m_rectDraw set to the
    // page, and OnEndPrinting. The page count may stay PRINT_PAGE_UNKNOWN until OnPrint
    // sets it with SetMaxPage.
    // Prepares the job; FALSE cancels it. The base returns DoPreparePrinting(pInfo).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Chooses the job's target: for a preview a bitmap page of the default printer's paper
    // (A4 when there is no printer); else the installed target (AfxSetPrintTarget), else the
    // system's print dialog (with page range and print to file). FALSE when cancelled or
    // when no printer exists (the layer's message IDS_FW_NO_PRINTER).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Called once before the first page; the base does nothing.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Draws one page into pDC within pInfo->m_rectDraw; the base calls OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // Called once after the last page (also when the job failed); the base does nothing.
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print preview of this view closes; the base does nothing.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPrintPreviewWnd* pWnd);
    // Runs the page loop of a prepared job into its target; returns the number of pages
    // printed, -1 when the job could not start or a page failed.
    int RunPrintLoop(CPrintInfo* pInfo);
    // The print command (ID_FILE_PRINT): prepare, then the page loop. Views that print map
    // the command to it.
    void OnFilePrint();
    // The print preview command (ID_FILE_PRINT_PREVIEW): the pages drawn into bitmaps and
    // shown in a preview window over the frame; the layer's message IDS_FW_COMMAND_FAILED
    // when it cannot start.
    void OnFilePrintPreview();

    // Drag and drop over the view (through a CViewDropTarget registered for it); point in
    // client coordinates. The defaults refuse the drop.
    // A drag enters the view: the effect it would have.
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // The drag moves over the view: the effect it would have.
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // The drag leaves the view or is cancelled.
    virtual void OnDragLeave();
    // The data is dropped with dropEffect: TRUE when it was taken.
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);
    // Called first on a drop: the effect of the drop, or (DWORD)-1 to have OnDrop called.
    virtual DWORD OnDropEx(COleDataObject* pDataObject, DWORD dropDefault, DWORD dropList, CPoint point);

    // Creates the view window; WS_CHILD is implied. FALSE on failure.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Route: the view's own map, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Views delete themselves when their window is gone.
    void PostNcDestroy() override;

    // Handlers the view's map connects (derived views may call them).
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    // A click makes the view its frame's active view and gives it the keys.
    LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;  // set by CDocument::AddView
};

// The drop target of a view: hands every step of a drag over the view to the view's own
// overridables. Over a scroll view, a drag that lingers near an edge scrolls the view by a
// line toward that edge, once it has been over the view clear of the edges: a drag that
// arrives across an edge, or starts near one, leaves the view where it is until then, so
// that what lies under the pointer stays put while the user brings something in.
class CViewDropTarget : public COleDropTarget
{
public:
    // Width of the band along the edges where a drag scrolls, in pixels.
    static const int scrollInset = 11;

    DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave(CWnd* window) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DWORD effect, CPoint point) override;
    DWORD OnDropEx(CWnd* window, COleDataObject* data, DWORD effect, DWORD allowed, CPoint point) override;

protected:
    // The scroll codes (SB_LINEUP or SB_LINEDOWN, else 0xFF) toward the edges of a scroll
    // view's edge band that point lies in, horizontal in the low byte; 0xFFFF outside the
    // band or over another view.
    static UINT EdgeBandScroll(CView* view, CPoint point);
    // Scrolls a scroll view when point is in the edge band and the drag has been clear of
    // it; TRUE when it scrolled.
    BOOL ScrollNearEdge(CView* view, CPoint point);

    BOOL m_bBeenInside = FALSE;  // this drag has been over the view clear of its edge band
};
