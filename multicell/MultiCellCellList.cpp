// CCellList: the cell-animation list of the multi-cell window.
#include "MultiCellCellList.h"

#include "MultiCellDoc.h"

IMPLEMENT_DYNCREATE(CCellList, CListViewEx)

BEGIN_MESSAGE_MAP(CCellList, CListViewEx)
END_MESSAGE_MAP()

CCellList::CCellList()
{
    SetAppendRow(FALSE);
    SetMultiSelect(FALSE);
    SetListKind(ListKind);
}

CCellList::~CCellList() = default;

CMultiCellDoc* CCellList::GetMultiCellDocument() const { return dynamic_cast<CMultiCellDoc*>(m_pDocument); }
void CCellList::OnInitialUpdate() { CListViewEx::OnInitialUpdate(); }
void CCellList::RefillCellAnimationList() {}
void CCellList::OnUpdate(CView*, LPARAM, CObject*) {}
BOOL CCellList::IsCellEditable(int, int) const { return FALSE; }
void CCellList::JumpToReference() {}
BOOL CCellList::CanJumpToReference() { return FALSE; }
void CCellList::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
LRESULT CCellList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CListViewEx::WindowProc(message, wParam, lParam);
}
void CCellList::FrameFocusPane(int) {}
CView* CCellList::FrameCanvasView() { return nullptr; }
void CCellList::OnRefillCommand() { RefillCellAnimationList(); }
void CCellList::OnJumpCommand() { JumpToReference(); }
void CCellList::OnUpdateJump(CCmdUI*) {}
void CCellList::OnUpdateDisabled(CCmdUI*) {}
void CCellList::OnDisabledCommand() {}
void CCellList::OnFilePrint() {}
void CCellList::OnFilePrintPreview() {}
void CCellList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}
void CCellList::OnRButtonUp(UINT, CPoint) {}
void CCellList::OnDestroy() { CListViewEx::OnDestroy(); }
