// CMultiCellInfo: the placement table.
#include "MultiCellInfo.h"

#include "MultiCellDoc.h"

IMPLEMENT_DYNCREATE(CMultiCellInfo, CListViewEx)

BEGIN_MESSAGE_MAP(CMultiCellInfo, CListViewEx)
END_MESSAGE_MAP()

CMultiCellInfo::CMultiCellInfo() { SetAppendRow(FALSE); }

CMultiCellInfo::~CMultiCellInfo() = default;

CMultiCellDoc* CMultiCellInfo::GetMultiCellDocument() const
{
    return dynamic_cast<CMultiCellDoc*>(m_pDocument);
}
int CMultiCellInfo::GetCurrentMultiCell() { return 0; }
void CMultiCellInfo::OnInitialUpdate() { CListViewEx::OnInitialUpdate(); }
void CMultiCellInfo::RefillPlacementTable(bool) {}
void CMultiCellInfo::OnUpdate(CView*, LPARAM, CObject*) {}
void CMultiCellInfo::SelectRow(int row, BOOL add) { CListViewEx::SelectRow(row, add); }
void CMultiCellInfo::SelectPlacementAndSync(int, int) {}
BOOL CMultiCellInfo::PrepareEditor(int) { return FALSE; }
BOOL CMultiCellInfo::CommitEditor() { return TRUE; }
void CMultiCellInfo::DeleteRow(int row) { CListViewEx::DeleteRow(row); }
BOOL CMultiCellInfo::InsertCell(int column, int row, std::unique_ptr<Cell> cell)
{
    return CListViewEx::InsertCell(column, row, std::move(cell));
}
BOOL CMultiCellInfo::PastePlacementRows(COleDataObject*, DWORD) { return FALSE; }
BOOL CMultiCellInfo::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    return PastePlacementRows(pDataObject, dropEffect);
}
void CMultiCellInfo::DeletePlacementRows() {}
void CMultiCellInfo::DeleteSelectedRows() { DeletePlacementRows(); }
void CMultiCellInfo::NudgeSelectedPlacements(bool) {}
void CMultiCellInfo::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    CListViewEx::DrawCell(pDC, row, column, rect);
}
BOOL CMultiCellInfo::IsCharAllowed(UINT ch) const { return CListViewEx::IsCharAllowed(ch); }
void CMultiCellInfo::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
LRESULT CMultiCellInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CListViewEx::WindowProc(message, wParam, lParam);
}
void CMultiCellInfo::FrameFocusPane(int) {}
void CMultiCellInfo::FrameSelectPrevious() {}
void CMultiCellInfo::FrameSelectNext() {}
CView* CMultiCellInfo::FrameCanvasView() { return nullptr; }
void CMultiCellInfo::FrameLayoutRestored() {}
CObjDoc* CMultiCellInfo::GetCellDocument() const { return nullptr; }
void CMultiCellInfo::SendHint(int) {}
void CMultiCellInfo::OnGroup() {}
void CMultiCellInfo::OnUngroup() {}
void CMultiCellInfo::OnUpdateGroup(CCmdUI*) {}
void CMultiCellInfo::OnUpdateUngroup(CCmdUI*) {}
void CMultiCellInfo::OnFilePrint() {}
void CMultiCellInfo::OnFilePrintPreview() {}
void CMultiCellInfo::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}
void CMultiCellInfo::OnLButtonDown(UINT nFlags, CPoint point) { CListViewEx::OnLButtonDown(nFlags, point); }
void CMultiCellInfo::OnLButtonUp(UINT nFlags, CPoint point) { CListViewEx::OnLButtonUp(nFlags, point); }
void CMultiCellInfo::OnRButtonUp(UINT, CPoint) {}
void CMultiCellInfo::OnDestroy() { CListViewEx::OnDestroy(); }
