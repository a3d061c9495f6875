// CMultiCellView: commands, keys and updates of the multi-cell canvas pane.
#include "MultiCellView.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"

IMPLEMENT_DYNCREATE(CMultiCellView, CMultiCellViewBase)

BEGIN_MESSAGE_MAP(CMultiCellView, CMultiCellViewBase)
END_MESSAGE_MAP()

CMultiCellView::CMultiCellView() = default;
CMultiCellView::~CMultiCellView() = default;
int CMultiCellView::GetCurrentMultiCell() { return 0; }
CMultiCellChildFrm* CMultiCellView::GetParentMultiCellFrame() const { return nullptr; }
int CMultiCellView::PasteData(COleDataObject*, DWORD, int, int) { return 0; }
int CMultiCellView::PasteFromClipboard() { return 0; }
BOOL CMultiCellView::CopySelection() { return FALSE; }
void CMultiCellView::SelectToolMouse(int, CPoint) {}
int CMultiCellView::SelectInRectangle(const RECT&, bool) { return 0; }
int CMultiCellView::SelectAtPoint(POINT, bool, bool) { return 0; }
BOOL CMultiCellView::ClearCurrentSelection() { return FALSE; }
void CMultiCellView::SelectAllPlacements() {}
void CMultiCellView::ShowContextMenu(CPoint) {}
void CMultiCellView::JumpToReference() {}
POINT CMultiCellView::ClientToCanvasDot(CPoint) const { return POINT{0, 0}; }
POINT CMultiCellView::ClientToPosition(CPoint) const { return POINT{0, 0}; }
POINT CMultiCellView::FitBlockPosition(const std::vector<CellPlacement>&, POINT d, bool) { return d; }
POINT CMultiCellView::FitRowPosition(POINT d, POINT, bool) { return d; }
BOOL CMultiCellView::IsKeyDown(int) const { return FALSE; }
DWORD CMultiCellView::RunDragLoop(COleDataSource*) { return 0; }
void CMultiCellView::OnInitialUpdate() { CMultiCellViewBase::OnInitialUpdate(); }
void CMultiCellView::OnUpdate(CView* s, LPARAM h, CObject* o) { CMultiCellViewBase::OnUpdate(s, h, o); }
int CMultiCellView::RestoreScrollPosition() { return CMultiCellViewBase::RestoreScrollPosition(); }
DWORD CMultiCellView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return 0; }
DWORD CMultiCellView::OnDragOver(COleDataObject*, DWORD, CPoint) { return 0; }
void CMultiCellView::OnDragLeave() {}
BOOL CMultiCellView::OnDrop(COleDataObject*, DWORD, CPoint) { return FALSE; }
bool CMultiCellView::IsSnapOn() const { return false; }
void CMultiCellView::RecordEdit() {}
void CMultiCellView::NotifyPlacements() {}
void CMultiCellView::StartDrag(POINT, bool) {}
DWORD CMultiCellView::BeginFloating(COleDataObject*, POINT, DWORD) { return 0; }
DWORD CMultiCellView::MoveFloating(COleDataObject*, POINT, DWORD) { return 0; }
void CMultiCellView::UpdateStatus(CPoint) {}
int CMultiCellView::OnCreate(LPCREATESTRUCT) { return 0; }
void CMultiCellView::OnLButtonDown(UINT, CPoint) {}
void CMultiCellView::OnLButtonUp(UINT, CPoint) {}
void CMultiCellView::OnLButtonDblClk(UINT, CPoint) {}
void CMultiCellView::OnRButtonDown(UINT, CPoint) {}
void CMultiCellView::OnRButtonUp(UINT, CPoint) {}
void CMultiCellView::OnMouseMove(UINT, CPoint) {}
BOOL CMultiCellView::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
void CMultiCellView::OnKeyDown(UINT, UINT, UINT) {}
void CMultiCellView::OnKeyUp(UINT, UINT, UINT) {}
void CMultiCellView::OnFlipVertical() {}
void CMultiCellView::OnFlipHorizontal() {}
void CMultiCellView::OnGroup() {}
void CMultiCellView::OnUngroup() {}
void CMultiCellView::OnEditDelete() {}
void CMultiCellView::OnEditCopy() {}
void CMultiCellView::OnEditCut() {}
void CMultiCellView::OnEditPaste() {}
void CMultiCellView::OnJumpToReference() {}
void CMultiCellView::OnSelectAll() {}
void CMultiCellView::OnUpdateSelection(CCmdUI*) {}
void CMultiCellView::OnUpdateUngroup(CCmdUI*) {}
void CMultiCellView::OnUpdatePaste(CCmdUI*) {}
void CMultiCellView::OnUpdateJump(CCmdUI*) {}
void CMultiCellView::OnUpdateReady(CCmdUI*) {}
