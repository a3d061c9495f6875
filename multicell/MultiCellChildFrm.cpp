// CMultiCellChildFrm: panes, widths, layout, title and commands of the multi-cell window.
#include "MultiCellChildFrm.h"

#include "MultiCellDoc.h"
#include "MultiCellView.h"

IMPLEMENT_DYNCREATE(CMultiCellChildFrm, CCadChildWnd)

BEGIN_MESSAGE_MAP(CMultiCellChildFrm, CCadChildWnd)
END_MESSAGE_MAP()

CMultiCellChildFrm::CMultiCellChildFrm() : m_optionBar(std::make_unique<CMultiCellOptionBar>()) {}
CMultiCellChildFrm::~CMultiCellChildFrm() = default;
CCellList* CMultiCellChildFrm::GetFramePaneCellList() const { return nullptr; }
CMultiCellList* CMultiCellChildFrm::GetFramePaneMultiCellList() const { return nullptr; }
CMultiCellView* CMultiCellChildFrm::GetFramePaneMultiCellView() const { return nullptr; }
CMultiCellInfo* CMultiCellChildFrm::GetFramePanePlacementTable() const { return nullptr; }
CListViewEx* CMultiCellChildFrm::GetListPane(int) const { return nullptr; }
CMultiCellDoc* CMultiCellChildFrm::GetMultiCellDocument() { return nullptr; }
bool CMultiCellChildFrm::IsEditable() { return false; }
void CMultiCellChildFrm::SetCurrentMultiCell(int index) { m_currentMultiCell = index; }
void CMultiCellChildFrm::SelectPreviousMultiCell() {}
void CMultiCellChildFrm::SelectNextMultiCell() {}
void CMultiCellChildFrm::MoveListCursor(int) {}
void CMultiCellChildFrm::RefillMultiCellCombo() {}
void CMultiCellChildFrm::FocusPane(int) {}
void CMultiCellChildFrm::ShowPlacementTable(BOOL) {}
int CMultiCellChildFrm::GetPlacementTableWidth() const { return 0; }
void CMultiCellChildFrm::OnUpdateFrameTitle(BOOL) {}
BOOL CMultiCellChildFrm::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCadChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
void CMultiCellChildFrm::OnLayoutRestored() {}
BOOL CMultiCellChildFrm::LoadLayout(LPCTSTR s, CPropertyList* l, BOOL b)
{
    return CCadChildWnd::LoadLayout(s, l, b);
}
void CMultiCellChildFrm::SaveLayout(LPCTSTR s, CPropertyList* l) { CCadChildWnd::SaveLayout(s, l); }
CString CMultiCellChildFrm::BuildTitle(const CString&, bool, bool) { return CString(); }
MultiCellColumns CMultiCellChildFrm::ComputeColumns(int, int, int, int, bool, int) { return {}; }
BOOL CMultiCellChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return FALSE; }
void CMultiCellChildFrm::RecalcLayout(BOOL bNotify) { CCadChildWnd::RecalcLayout(bNotify); }
CRuntimeClass* CMultiCellChildFrm::PaneClass(int) const { return nullptr; }
void CMultiCellChildFrm::ApplyWidths(const int*, bool) {}
int CMultiCellChildFrm::AvailableWidth(const RECT&) const { return 0; }
CWnd* CMultiCellChildFrm::GetPaneWnd(int) const { return nullptr; }
int CMultiCellChildFrm::OnCreate(LPCREATESTRUCT) { return -1; }
void CMultiCellChildFrm::OnAddMultiCell() {}
void CMultiCellChildFrm::OnInsertMultiCell() {}
void CMultiCellChildFrm::OnDeleteMultiCell() {}
void CMultiCellChildFrm::OnUpdateAddMultiCell(CCmdUI*) {}
void CMultiCellChildFrm::OnUpdateEditable(CCmdUI*) {}
void CMultiCellChildFrm::OnPreviousMultiCell() {}
void CMultiCellChildFrm::OnNextMultiCell() {}
void CMultiCellChildFrm::OnAnimationWindow() {}
void CMultiCellChildFrm::OnNewWindow() {}
void CMultiCellChildFrm::OnShowPlacementTable() {}
void CMultiCellChildFrm::OnUpdateShowPlacementTable(CCmdUI*) {}
void CMultiCellChildFrm::OnUpdateAlways(CCmdUI*) {}
