// CMultiCellViewBase: composition, zoom, keys and activation of the multi-cell canvases.
#include "MultiCellViewBase.h"

#include "MultiCellDoc.h"

#include "cell/ObjDoc.h"
#include "graphics/MoveTracker.h"

IMPLEMENT_DYNAMIC(CMultiCellViewBase, CCadScrollView)

BEGIN_MESSAGE_MAP(CMultiCellViewBase, CCadScrollView)
END_MESSAGE_MAP()

const COLORREF CMultiCellViewBase::OutsideGrey = RGB(0x7F, 0x7F, 0x7F);

CMultiCellViewBase::CMultiCellViewBase() = default;
CMultiCellViewBase::~CMultiCellViewBase() = default;
CMultiCellDoc* CMultiCellViewBase::GetMultiCellDocument() const
{
    return DYNAMIC_DOWNCAST(CMultiCellDoc, GetDocument());
}
CObjDoc* CMultiCellViewBase::GetLinkedCellDocument() const { return nullptr; }
BOOL CMultiCellViewBase::IsDocumentReady() const { return TRUE; }
int CMultiCellViewBase::GetCurrentMultiCell() { return 0; }
POINT CMultiCellViewBase::GetViewOffset() { return POINT{0, 0}; }
DrawTransform CMultiCellViewBase::GetGroupTransform() { return DrawTransform(); }
BOOL CMultiCellViewBase::ComposeMultiCell(CDC*, CDC*, CBitmap*, const RECT&, int, int, int,
                                          const ComposeOptions&)
{
    return FALSE;
}
void CMultiCellViewBase::DrawPlacement(CDC*, CObjDoc*, const CellPlacement&, const DrawTransform&, int, int,
                                       int, int, int, int, int)
{}
void CMultiCellViewBase::DrawPlacementFrame(CDC*, CObjDoc*, const CellPlacement&, const DrawTransform&, int,
                                            int, int, int, int, int, int, bool)
{}
DrawTransform CMultiCellViewBase::ApplyGroupTransform(CObjDoc*, int, const CellPlacement&,
                                                      const DrawTransform& g, int, int)
{
    return g;
}
DrawTransform CMultiCellViewBase::ApplyCellTransform(CObjDoc*, int, const DrawTransform& f, int, int)
{
    return f;
}
void CMultiCellViewBase::DrawGrid(CDC*, int, int, int, int, int, int) {}
void CMultiCellViewBase::DrawCenterLines(CDC*, int, int, int, int, int, int) {}
void CMultiCellViewBase::DrawImageFrame(CDC*, int, int, int, int, int, int) {}
void CMultiCellViewBase::SetMagnification(int, const POINT*) {}
int CMultiCellViewBase::SetTrackerCursor(CWnd*, UINT, CPoint) { return -1; }
RECT CMultiCellViewBase::GetSelectionBounds() { return RECT{0, 0, 0, 0}; }
void CMultiCellViewBase::OnInitialUpdate()
{
    CCadScrollView::OnInitialUpdate();
    m_initialUpdatePending = FALSE;
}
void CMultiCellViewBase::OnDraw(CDC*) {}
void CMultiCellViewBase::OnUpdate(CView* s, LPARAM h, CObject* o) { CCadScrollView::OnUpdate(s, h, o); }
void CMultiCellViewBase::OnActivateView(BOOL a, CView* v, CView* d)
{
    CCadScrollView::OnActivateView(a, v, d);
}
LRESULT CMultiCellViewBase::WindowProc(UINT m, WPARAM w, LPARAM l)
{
    return CCadScrollView::WindowProc(m, w, l);
}
void CMultiCellViewBase::SetDefaultScrollSizes() {}
void CMultiCellViewBase::DrawOriginMarker(HDC, int, int) {}
RECT CMultiCellViewBase::RubberBandPixels(const RECT&, int, int, int) { return RECT{0, 0, 0, 0}; }
int CMultiCellViewBase::GetTrackerCount() const { return 0; }
const CMoveTracker* CMultiCellViewBase::GetTracker(int) const { return nullptr; }
CellCanvasOptions CMultiCellViewBase::GetCanvasOptions() const { return ReadCellCanvasOptions(); }
bool CMultiCellViewBase::GetBackdrop(CObjDoc*, COLORREF& c)
{
    c = 0;
    return false;
}
int CMultiCellViewBase::PlacementCell(CObjDoc*, const CellPlacement&, POINT&) const { return -1; }
bool CMultiCellViewBase::PreparePlacement(CObjDoc*, const CellPlacement&, const DrawTransform&, int, int,
                                          int&, bool&)
{
    return false;
}
void CMultiCellViewBase::DrawSelectionTrackers(CDC*, CObjDoc*, int, const DrawTransform&, int, int, int, int,
                                               int)
{}
void CMultiCellViewBase::ReleasePropertiesPane() {}
int CMultiCellViewBase::OnCreate(LPCREATESTRUCT) { return 0; }
BOOL CMultiCellViewBase::OnEraseBkgnd(CDC*) { return FALSE; }
void CMultiCellViewBase::OnDestroy() {}
void CMultiCellViewBase::OnKeyDown(UINT, UINT, UINT) {}
BOOL CMultiCellViewBase::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
