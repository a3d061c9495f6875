// CMultiCellOptionBar: the multi-cell combo and the tool bars of the multi-cell window.
#include "MultiCellOptionBar.h"

#include "MultiCellChildFrm.h"

IMPLEMENT_DYNAMIC(CMultiCellOptionBar, CReBar)

BEGIN_MESSAGE_MAP(CMultiCellOptionBar, CReBar)
END_MESSAGE_MAP()

CMultiCellOptionBar::CMultiCellOptionBar() = default;
CMultiCellOptionBar::~CMultiCellOptionBar() = default;
BOOL CMultiCellOptionBar::CreateInFrame(CWnd*) { return FALSE; }
BOOL CMultiCellOptionBar::CreateBands() { return FALSE; }
void CMultiCellOptionBar::SelectComboItem(int) {}
void CMultiCellOptionBar::ResetCombo() {}
void CMultiCellOptionBar::AddComboItem(LPCTSTR) {}
CToolBar& CMultiCellOptionBar::GetToolBar(int) { return m_multiCellsBar; }
CMultiCellChildFrm* CMultiCellOptionBar::GetParentMultiCellFrame() const { return nullptr; }
void CMultiCellOptionBar::OnComboChanged() {}
void CMultiCellOptionBar::OnUpdateCombo(CCmdUI*) {}
