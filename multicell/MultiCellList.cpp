// CMultiCellList: the multi-cell list pane.
#include "MultiCellList.h"

#include "MultiCellDoc.h"

IMPLEMENT_DYNCREATE(CMultiCellList, CCellListBase)

BEGIN_MESSAGE_MAP(CMultiCellList, CCellListBase)
END_MESSAGE_MAP()

CMultiCellList::CMultiCellList()
{
    SetMenuId(MenuId);
    SetRowNumbersFromZero(TRUE);
    SetHexRowNumbers(TRUE);
    SetAppendRow(FALSE);
    SetListKind(ListKind);
    SetMinColumnWidth(MinPictureWidth);
    SetMaxColumnWidth(MaxPictureWidth);
    SetSelectCursorRowOnRestore(TRUE);
}

CMultiCellList::~CMultiCellList() = default;

CMultiCellDoc* CMultiCellList::GetMultiCellDocument() const
{
    return dynamic_cast<CMultiCellDoc*>(m_pDocument);
}

void CMultiCellList::OnInitialUpdate() { CCellListBase::OnInitialUpdate(); }
void CMultiCellList::RefillMultiCellList() {}
void CMultiCellList::OnUpdate(CView*, LPARAM, CObject*) {}
void CMultiCellList::MoveCursorTo(int row, BOOL select) { CCellListBase::MoveCursorTo(row, select); }
void CMultiCellList::SelectRow(int row, BOOL add) { CCellListBase::SelectRow(row, add); }
void CMultiCellList::RepaintNow() {}
BOOL CMultiCellList::OnAddMultiCell() { return FALSE; }
BOOL CMultiCellList::OnInsertMultiCell() { return FALSE; }
void CMultiCellList::DeleteSelectedMultiCells() {}
BOOL CMultiCellList::PasteMultiCells(COleDataObject*, int) { return FALSE; }
BOOL CMultiCellList::DropMultiCells(COleDataObject*, DWORD) { return FALSE; }
void CMultiCellList::DrawMultiCellThumbnail(CDC*, int, const CRect&) {}
void CMultiCellList::OnColorLabel(UINT) {}
void CMultiCellList::ApplyColorLabel(int, COLORREF) {}
void CMultiCellList::OnRelativeMove() {}
void CMultiCellList::RebuildRows() { RefillMultiCellList(); }
BOOL CMultiCellList::PasteItems(COleDataObject* pDataObject, int position)
{
    return PasteMultiCells(pDataObject, position);
}
BOOL CMultiCellList::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    return DropMultiCells(pDataObject, dropEffect);
}
BOOL CMultiCellList::OnAddItem() { return OnAddMultiCell(); }
BOOL CMultiCellList::OnInsertItem() { return OnInsertMultiCell(); }
void CMultiCellList::DeleteSelectedRows() { DeleteSelectedMultiCells(); }
void CMultiCellList::DrawItemImage(CDC* pDC, int row, const CRect& rect)
{
    DrawMultiCellThumbnail(pDC, row, rect);
}
COLORREF CMultiCellList::GetItemLabelColor(int item) { return CCellListBase::GetItemLabelColor(item); }
DWORD CMultiCellList::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return CCellListBase::OnDragEnter(pDataObject, dwKeyState, point);
}
DWORD CMultiCellList::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return CCellListBase::OnDragOver(pDataObject, dwKeyState, point);
}
int CMultiCellList::FrameCurrentMultiCell() { return m_localCurrent; }
void CMultiCellList::FrameSetCurrentMultiCell(int index) { m_localCurrent = index; }
void CMultiCellList::FrameRefillCombo() {}
void CMultiCellList::FrameSelectPrevious() {}
void CMultiCellList::FrameSelectNext() {}
void CMultiCellList::FrameFocusPane(int) {}
CView* CMultiCellList::FrameCanvasView() { return nullptr; }
BOOL CMultiCellList::ChooseLabelColor(COLORREF&) { return FALSE; }
BOOL CMultiCellList::AskRelativeMove(int&, int&) { return FALSE; }
int CMultiCellList::GetThumbnailSizeOption() const { return 32; }
CString CMultiCellList::GetActivationPalettePath() { return CString(); }
void CMultiCellList::OnColorLabelCommand(UINT id) { OnColorLabel(id); }
void CMultiCellList::OnUpdateColorLabel(CCmdUI*) {}
void CMultiCellList::OnRelativeMoveCommand() { OnRelativeMove(); }
void CMultiCellList::OnUpdateRelativeMove(CCmdUI*) {}
void CMultiCellList::OnUpdatePaste(CCmdUI*) {}
void CMultiCellList::OnFilePrint() {}
void CMultiCellList::OnFilePrintPreview() {}
void CMultiCellList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CCellListBase::OnKeyDown(nChar, nRepCnt, nFlags);
}
void CMultiCellList::OnLButtonUp(UINT nFlags, CPoint point) { CCellListBase::OnLButtonUp(nFlags, point); }
