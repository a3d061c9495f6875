// CMultiCellOptionBar: the multi-cell combo and the tool bars of the multi-cell window.
#include "MultiCellOptionBar.h"

#include "MultiCellChildFrm.h"

#include "cell/ItemNames.h"
#include "cell/OptionBarBands.h"
#include "res/resource.h"

// Builds the rebar of the multi-cell window and ties its combo to the frame's current multi-cell.
// CreateInFrame makes the rebar window, then CreateBands fills it with three tool bars, the first
// of which carries the combo. A choice in the combo goes through OnComboChanged to the frame's
// MoveListCursor, while SelectComboItem sets the shown item from outside. The handlers look the
// frame up at each call and do nothing without one.
IMPLEMENT_DYNAMIC(CMultiCellOptionBar, CReBar)

BEGIN_MESSAGE_MAP(CMultiCellOptionBar, CReBar)
    ON_CBN_SELCHANGE(IDC_CELL_COMBO, &CMultiCellOptionBar::OnComboChanged)
    ON_UPDATE_COMMAND_UI(IDC_CELL_COMBO, &CMultiCellOptionBar::OnUpdateCombo)
END_MESSAGE_MAP()

CMultiCellOptionBar::CMultiCellOptionBar() = default;

CMultiCellOptionBar::~CMultiCellOptionBar() = default;

BOOL CMultiCellOptionBar::CreateInFrame(CWnd* pParent)
{
    // The bands are children of the rebar, so they are tried only once its window exists.
    return CreateOptionReBar(*this, pParent) && CreateBands();
}

// Takes a band's position, not one of the Bar ids: 256 would fall to the default and give the
// multi-cell bar, as 0 does.
CToolBar& CMultiCellOptionBar::GetToolBar(int band)
{
    switch (band) {
    case 1: return m_animationBar;
    case 2: return m_windowBar;
    default: return m_multiCellsBar;
    }
}

BOOL CMultiCellOptionBar::CreateBands()
{
    // The multi-cell window shares the cell window's bar pictures and layouts; the animation
    // button opens the multi-cell animation window.
    if (!CreateOptionToolBar(m_multiCellsBar, IDR_CELL_BAR_CELLS, *this, BarMultiCells, false) ||
        !CreateComboOverCommand(m_multiCellsBar, m_combo, IDC_CELL_COMBO,
                                ComboWidthFor(NamesThatMayBeWidest(&MultiCellName), ComboWidth),
                                ComboDropHeight) ||
        !CreateOptionToolBar(m_animationBar, IDR_CELL_BAR_ANIMATION, *this, BarAnimation, true))
        return FALSE;
    // Button 0 comes from the shared layout, so its command can be replaced only after the bar is
    // created.
    m_animationBar.SetButtonInfo(0, ID_MULTICELL_ANIMATION_WINDOW, TBBS_BUTTON, 0);
    if (!ShowAnimationButtonText(m_animationBar) ||
        !CreateOptionToolBar(m_windowBar, IDR_CELL_BAR_WINDOW, *this, BarWindow, false))
        return FALSE;
    CToolBar* const bars[] = {&m_multiCellsBar, &m_animationBar, &m_windowBar};
    return AddOptionBands(*this, bars, 3);
}

CString CMultiCellOptionBar::MultiCellName(int index)
{
    CString name;
    // Index 10 gives " MCell_0a"; from 256 on the number grows to three digits.
    name.Format(" MCell_%02x", index);
    return name;
}

void CMultiCellOptionBar::SelectComboItem(int index)
{
    // Before CreateBands has made the combo the call is dropped. SetCurSel raises no
    // CBN_SELCHANGE, so this does not come back through OnComboChanged.
    if (m_combo.GetSafeHwnd() != nullptr)
        m_combo.SetCurSel(index);
}

void CMultiCellOptionBar::ResetCombo() { ResetComboQuietly(m_combo); }

void CMultiCellOptionBar::AddComboItem(LPCTSTR text) { AddComboItemQuietly(m_combo, text); }

CMultiCellChildFrm* CMultiCellOptionBar::GetParentMultiCellFrame() const
{
    return DYNAMIC_DOWNCAST(CMultiCellChildFrm, GetParentFrame());
}

void CMultiCellOptionBar::OnComboChanged()
{
    CMultiCellChildFrm* frame = GetParentMultiCellFrame();
    const int index = m_combo.GetCurSel();
    // GetCurSel gives -1 when nothing is chosen. Choosing the current multi-cell again leaves the
    // list's cursor alone.
    if (frame == nullptr || index < 0 || index == frame->GetCurrentMultiCell())
        return;
    frame->MoveListCursor(index);
}

void CMultiCellOptionBar::OnUpdateCombo(CCmdUI* pCmdUI)
{
    CMultiCellChildFrm* frame = GetParentMultiCellFrame();
    if (frame == nullptr)
        return;
    pCmdUI->Enable(frame->IsEditable());
}
