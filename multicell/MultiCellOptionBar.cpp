// CMultiCellOptionBar: the multi-cell combo and the tool bars of the multi-cell window.
#include "MultiCellOptionBar.h"

#include "MultiCellChildFrm.h"

#include "framework/ToolBarEx.h"
#include "platform/Gdi.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CMultiCellOptionBar, CReBar)

BEGIN_MESSAGE_MAP(CMultiCellOptionBar, CReBar)
    ON_CBN_SELCHANGE(IDC_CELL_COMBO, &CMultiCellOptionBar::OnComboChanged)
    ON_UPDATE_COMMAND_UI(IDC_CELL_COMBO, &CMultiCellOptionBar::OnUpdateCombo)
END_MESSAGE_MAP()

namespace {
// The bars' pictures are drawn with green as the transparent colour.
const COLORREF kBarMask = RGB(0, 0x80, 0);
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
}  // namespace

CMultiCellOptionBar::CMultiCellOptionBar() = default;

CMultiCellOptionBar::~CMultiCellOptionBar() = default;

BOOL CMultiCellOptionBar::CreateInFrame(CWnd* pParent)
{
    if (!Create(pParent, RBS_BANDBORDERS,
                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP | CBRS_BORDER_BOTTOM,
                AFX_IDW_REBAR))
        return FALSE;
    return CreateBands();
}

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
    // The multi-cell window shares the cell window's bar pictures and layouts.
    if (!CreateMaskedToolBar(&m_multiCellsBar, IDR_CELL_BAR_CELLS, this, TBSTYLE_FLAT, kBarStyle, kBarMask,
                             CRect(0, 0, 0, 0), BarMultiCells, FALSE))
        return FALSE;
    const int comboIndex = m_multiCellsBar.CommandToIndex(IDC_CELL_COMBO);
    if (comboIndex < 0)
        return FALSE;
    m_multiCellsBar.SetButtonInfo(comboIndex, IDC_CELL_COMBO, TBBS_SEPARATOR, ComboWidth);
    CRect rect;
    m_multiCellsBar.GetItemRect(comboIndex, &rect);
    rect.left += 1;
    rect.right -= 1;
    rect.bottom += ComboDropHeight;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL |
                            CBS_HASSTRINGS,
                        rect, &m_multiCellsBar, IDC_CELL_COMBO))
        return FALSE;
    m_combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (!CreateMaskedToolBar(&m_animationBar, IDR_CELL_BAR_ANIMATION, this, TBSTYLE_FLAT | TBSTYLE_LIST,
                             kBarStyle, kBarMask, CRect(0, 0, 0, 0), BarAnimation, FALSE))
        return FALSE;
    // Its one button opens the multi-cell animation window.
    m_animationBar.SetButtonInfo(0, ID_MULTICELL_ANIMATION_WINDOW, TBBS_BUTTON, 0);
    if (!CreateMaskedToolBar(&m_windowBar, IDR_CELL_BAR_WINDOW, this, TBSTYLE_FLAT, kBarStyle, kBarMask,
                             CRect(0, 0, 0, 0), BarWindow, FALSE))
        return FALSE;
    CToolBar* bars[] = {&m_multiCellsBar, &m_animationBar, &m_windowBar};
    for (CToolBar* bar : bars)
        if (!AddBar(bar, nullptr, nullptr, RBBS_NOGRIPPER))
            return FALSE;
    GetReBarCtrl().MaximizeBand(2);
    return TRUE;
}

void CMultiCellOptionBar::SelectComboItem(int index)
{
    if (m_combo.GetSafeHwnd() != nullptr)
        m_combo.SetCurSel(index);
}

void CMultiCellOptionBar::ResetCombo()
{
    if (m_combo.GetSafeHwnd() == nullptr)
        return;
    m_combo.SetRedraw(FALSE);
    m_combo.ResetContent();
    m_combo.SetRedraw(TRUE);
}

void CMultiCellOptionBar::AddComboItem(LPCTSTR text)
{
    if (m_combo.GetSafeHwnd() == nullptr)
        return;
    m_combo.SetRedraw(FALSE);
    m_combo.AddString(text);
    m_combo.SetRedraw(TRUE);
}

CMultiCellChildFrm* CMultiCellOptionBar::GetParentMultiCellFrame() const
{
    return DYNAMIC_DOWNCAST(CMultiCellChildFrm, GetParentFrame());
}

void CMultiCellOptionBar::OnComboChanged()
{
    CMultiCellChildFrm* frame = GetParentMultiCellFrame();
    const int index = m_combo.GetCurSel();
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
