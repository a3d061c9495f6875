// CScrView: drawing the visible cells and reporting the cell under the mouse.
#include "ScrView.h"

#include "ScrDoc.h"
#include "framework/MDIMeasureFrame.h"
#include "platform/Gdi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CScrView, CMeasureView)

BEGIN_MESSAGE_MAP(CScrView, CMeasureView)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CScrView::CScrView() { m_bGrid = 0; }

CScrView::~CScrView() = default;

CScrDoc* CScrView::GetDocument() const { return DYNAMIC_DOWNCAST(CScrDoc, m_pDocument); }

int CScrView::GetCanvasWidth() const
{
    const CScrDoc* doc = GetDocument();
    return doc ? doc->GetWidth() * 8 : 0;
}

int CScrView::GetCanvasHeight() const
{
    const CScrDoc* doc = GetDocument();
    return doc ? doc->GetHeight() * 8 : 0;
}

void CScrView::SetDefaultScrollSizes()
{
    const int m = static_cast<int>(m_nMag);
    const CSize total(GetCanvasWidth() * m + 1, GetCanvasHeight() * m + 1);
    SetScrollSizes(MM_TEXT, total, CSize(64 * m, 64 * m), CSize(8 * m, 8 * m));
    if (CMDIMeasureFrame* frame = DYNAMIC_DOWNCAST(CMDIMeasureFrame, GetParentFrame())) {
        frame->ShowRulerScale(!m_bPrinting);
        frame->SetRulerTickSpacing(8 * m);
        frame->SetRulerExtent(total.cx, total.cy);
        frame->SetRulerLabelInterval(m < 3 ? 8 : 1);
    }
}

void CScrView::OnInitialUpdate()
{
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    CMeasureView::OnInitialUpdate();
    SetDefaultScrollSizes();
}

BOOL CScrView::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CScrView::OnDraw(CDC* pDC)
{
    CScrDoc* doc = GetDocument();
    if (!doc || pDC->IsPrinting())
        return;
    HDC dc = pDC->GetSafeHdc();
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR || clip.IsRectEmpty()) {
        GetClientRect(&clip);
        clip.OffsetRect(GetScrollPosition());
    }
    // Beyond the screen: grey.
    FillRect(dc, &clip, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    const int cell = 8 * static_cast<int>(m_nMag);
    const int col0 = std::max(static_cast<int>(clip.left) / cell, 0);
    const int row0 = std::max(static_cast<int>(clip.top) / cell, 0);
    const int col1 = std::min(static_cast<int>(clip.right) / cell, doc->GetWidth() - 1);
    const int row1 = std::min(static_cast<int>(clip.bottom) / cell, doc->GetHeight() - 1);
    if (col0 <= col1 && row0 <= row1)
        doc->DrawScreen(dc, static_cast<int>(m_nMag), col0, row0, col1, row1, true);
}

void CScrView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* /*pHint*/)
{
    if (GetSafeHwnd() == nullptr)
        return;
    switch (lHint) {
    case CScrDoc::HintModifiedState:
        if (CFrameWnd* frame = GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
        break;
    case CScrDoc::HintSizeChanged:
        SetDefaultScrollSizes();
        Invalidate(FALSE);
        break;
    case CScrDoc::HintIdleRefresh:
        if (CScrDoc* doc = GetDocument())
            if (doc->RenderBlocks(false))
                Invalidate(FALSE);
        break;
    default: Invalidate(FALSE); break;
    }
}

void CScrView::ShowCursorStatus(POINT dots)
{
    CScrDoc* doc = GetDocument();
    if (!doc || !doc->HasGrid())
        return;
    if (doc->UpdateLocationRows(dots.x, dots.y) != 0)
        doc->MarkPropertyViewsDirty(FALSE);
    const CScrStatusRecord record = doc->MakeStatusRecord(dots.x, dots.y);
    if (doc->GetStatusRecord() == nullptr)
        doc->CreateStatusRecord();
    if (!doc->IsStatusRecordChanged(&record))
        return;
    doc->StoreStatusRecord(&record);
    CString texts[4];
    doc->GetStatusPaneTexts(texts);
    doc->SetStatusPanes(this, texts, 4);
}

void CScrView::OnMouseMove(UINT nFlags, CPoint point)
{
    const CPoint scroll = GetScrollPosition();
    const int m = static_cast<int>(m_nMag);
    ShowCursorStatus(POINT{(point.x + scroll.x) / m, (point.y + scroll.y) / m});
    CMeasureView::OnMouseMove(nFlags, point);
}
