// CadScrollView.cpp - layout keys, drag and thumb scrolling, the print header and the
// activation hand-over of the canvas views.
#include "framework/CadScrollView.h"

#include "framework/CadHost.h"
#include "framework/CanvasDots.h"
#include "framework/PrintHeaderBlock.h"
#include "framework/PropertyList.h"
#include "platform/Print.h"

#include <cstdio>

// Keeps one canvas's magnification, grid switch and scroll position, and moves them between the
// window and a layout section. LoadLayout only remembers the position; RestoreScrollPosition
// applies it later, or at once in a batch open that is not collecting paths. Dragging turns
// pointer pixels into dots through DotAtClient and scrolls through ScrollTo. Sizes, header lines
// and scrolling are virtual calls, so a derived canvas changes the result without replacing these
// methods.
IMPLEMENT_DYNCREATE(CCadScrollView, CScrollView)

BEGIN_MESSAGE_MAP(CCadScrollView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CCadScrollView::CCadScrollView() : m_ptSavedScroll(-1, -1) {}

CCadScrollView::~CCadScrollView() = default;

int CCadScrollView::GetCanvasWidth() const { return 0; }

// With a size of 0 the clamps in DragScroll bring every drag back to position 0, so a canvas that
// is to be dragged overrides both sizes.
int CCadScrollView::GetCanvasHeight() const { return 0; }

BOOL CCadScrollView::PrintHeaderLine1(CDC*, CPrintInfo*) { return FALSE; }
BOOL CCadScrollView::PrintHeaderLine2(CDC*, CPrintInfo*) { return FALSE; }
BOOL CCadScrollView::PrintHeaderLine3(CDC*, CPrintInfo*) { return FALSE; }
BOOL CCadScrollView::PrintHeaderLine4(CDC*, CPrintInfo*) { return FALSE; }

// The lambda calls the virtual line methods on this object, so an overridden line is printed and
// one left alone returns FALSE.
void CCadScrollView::PrintHeader(CDC* pDC, CPrintInfo* pInfo)
{
    PrintHeaderBlock(pDC, pInfo, m_nHeaderFontHeight, [this](int line, CDC* dc, CPrintInfo* info) {
        return line == 1   ? PrintHeaderLine1(dc, info)
               : line == 2 ? PrintHeaderLine2(dc, info)
               : line == 3 ? PrintHeaderLine3(dc, info)
                           : PrintHeaderLine4(dc, info);
    });
}

// The anchor is kept in dots, not pixels, so it stays valid while the view scrolls. At
// magnification 4 and position 100, with dot 30 grabbed and the pointer at client 60, the dot
// there is 160 / 4 = 40; the new position 100 + (30 - 40) * 4 = 60 puts dot 30 under the pointer.
void CCadScrollView::DragScroll(int nMode, CPoint point)
{
    const long mag = m_nMag > 0 ? m_nMag : 1;  // a broken magnification never divides by zero
    const CPoint pos = GetScrollPosition();
    if (nMode == 1) {
        m_ptDragAnchor = DotAtClient(point);
        return;
    }
    if (nMode != 2)
        return;
    const CPoint dot(DotAtClient(point));
    long x = pos.x + (m_ptDragAnchor.x - dot.x) * mag;
    long y = pos.y + (m_ptDragAnchor.y - dot.y) * mag;
    CRect client;
    GetClientRect(&client);
    // The far edge is clamped before 0: a 200 pixel canvas in a 300 pixel client gives -100 here,
    // which the later test turns into 0.
    if (x + client.Width() > GetCanvasWidth() * mag)
        x = GetCanvasWidth() * mag - client.Width();
    if (y + client.Height() > GetCanvasHeight() * mag)
        y = GetCanvasHeight() * mag - client.Height();
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // Redrawing is off during the scroll so that the move shows as one repaint, forced below.
    SetRedraw(FALSE);
    ScrollTo((int)x, (int)y);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CCadScrollView::ScrollTo(int x, int y) { ScrollToPosition(CPoint(x, y)); }

POINT CCadScrollView::DotAtClient(POINT client) const
{
    return CanvasDotAt(client, GetDeviceScrollPosition(), m_nMag);
}

void CCadScrollView::FinishZoom()
{
    SetRedraw(TRUE);
    UpdateBars();
    // While redrawing was off, bars that appeared, went or moved were not painted: the
    // window's frame, where they lie, is painted again with the client area.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

BOOL CCadScrollView::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList == nullptr || lpszSection == nullptr)
        return TRUE;
    m_nMag = pList->GetInt(lpszSection, "Mag", 1);
    m_bGrid = pList->GetInt(lpszSection, "Grid", 1);
    // A stored magnification is any number: below 1 it would divide by zero in every canvas,
    // above the largest it would overflow the canvas's size and leave no zoom step to take.
    if (m_nMag < MinMagnification)
        m_nMag = MinMagnification;
    else if (m_nMag > MaxMagnification)
        m_nMag = MaxMagnification;
    const CString scroll = pList->GetString(lpszSection, "Scroll", "");
    int x = 0, y = 0;
    // %i also takes hexadecimal and, after a leading 0, octal numbers; SaveLayout writes plain
    // decimals, which read back unchanged.
    if (std::sscanf(scroll.GetString(), "%i,%i", &x, &y) == 2)
        m_ptSavedScroll = CPoint(x, y);
    if (IsCadBatchOpen() && !IsCadCollectingPaths()) {
        // The scroll range is set first, since the position is applied within it.
        SetDefaultScrollSizes();
        RestoreScrollPosition();
    }
    return TRUE;
}

void CCadScrollView::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList == nullptr || lpszSection == nullptr)
        return;
    pList->SetInt(lpszSection, "Grid", m_bGrid);
    pList->SetInt(lpszSection, "Mag", m_nMag);
    const CPoint pos = GetScrollPosition();
    CString text;
    text.Format("%d,%d", (int)pos.x, (int)pos.y);
    pList->SetString(lpszSection, "Scroll", text);
}

void CCadScrollView::SetDefaultScrollSizes() { SetScrollSizes(MM_TEXT, CSize(100, 100)); }

// A -1 in either coordinate counts as no saved position. The saved value is not cleared, so a
// second call scrolls there again.
int CCadScrollView::RestoreScrollPosition()
{
    if (m_ptSavedScroll.x == -1 || m_ptSavedScroll.y == -1)
        return -1;
    ScrollTo(m_ptSavedScroll.x, m_ptSavedScroll.y);
    return 0;
}

UINT CCadScrollView::CountPrintPages(int items, int perPage) { return AfxPrintPageCount(items, perPage); }

void CCadScrollView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    SetDefaultScrollSizes();
}

void CCadScrollView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (ICadHost* host = GetCadHost())
        if (GetDocument() != nullptr)
            host->OnViewActivation(GetDocument(), bActivate, pActivateView, pDeactiveView);
}

// The flag is set after the base call so that this value stands: with a last page of 3, page 3 is
// printed and page 4 ends the job.
void CCadScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CScrollView::OnPrepareDC(pDC, pInfo);
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting =
            pInfo->GetMaxPage() == 0xFFFF || pInfo->GetMaxPage() >= pInfo->m_nCurPage;
}

void CCadScrollView::OnDraw(CDC*) {}
