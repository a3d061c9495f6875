// CObjOptionBar: the cell combo and the tool bars of the cell editor's frame.
#include "ObjOptionBar.h"

#include "ObjChildFrm.h"
#include "ObjDoc.h"

#include "framework/ListViewEx.h"
#include "framework/ToolBarEx.h"
#include "platform/Gdi.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CObjOptionBar, CReBar)

BEGIN_MESSAGE_MAP(CObjOptionBar, CReBar)
    ON_CBN_SELCHANGE(IDC_CELL_COMBO, &CObjOptionBar::OnCellComboChanged)
    ON_UPDATE_COMMAND_UI(IDC_CELL_COMBO, &CObjOptionBar::OnUpdateCellCombo)
END_MESSAGE_MAP()

namespace {
// The bars' pictures are drawn with green as the transparent colour.
const COLORREF kBarMask = RGB(0, 0x80, 0);
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
}  // namespace

CObjOptionBar::CObjOptionBar() = default;

CObjOptionBar::~CObjOptionBar() = default;

BOOL CObjOptionBar::CreateInFrame(CWnd* pParent)
{
    if (!Create(pParent, RBS_BANDBORDERS,
                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP | CBRS_BORDER_BOTTOM,
                AFX_IDW_REBAR))
        return FALSE;
    return CreateBands();
}

CToolBar& CObjOptionBar::GetToolBar(int band)
{
    switch (band) {
    case 1: return m_characterBar;
    case 2: return m_animationBar;
    case 3: return m_windowBar;
    default: return m_cellsBar;
    }
}

BOOL CObjOptionBar::CreateBands()
{
    if (!CreateMaskedToolBar(&m_cellsBar, IDR_CELL_BAR_CELLS, this, TBSTYLE_FLAT, kBarStyle, kBarMask,
                             CRect(0, 0, 0, 0), BarCells, FALSE))
        return FALSE;
    // The combo sits on a separator in the place of its command.
    const int comboIndex = m_cellsBar.CommandToIndex(IDC_CELL_COMBO);
    if (comboIndex < 0)
        return FALSE;
    m_cellsBar.SetButtonInfo(comboIndex, IDC_CELL_COMBO, TBBS_SEPARATOR, ComboWidth);
    CRect rect;
    m_cellsBar.GetItemRect(comboIndex, &rect);
    rect.left += 1;
    rect.right -= 1;
    rect.bottom += ComboDropHeight;
    if (!m_cellCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL |
                                CBS_HASSTRINGS,
                            rect, &m_cellsBar, IDC_CELL_COMBO))
        return FALSE;
    m_cellCombo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (!CreateMaskedToolBar(&m_characterBar, IDR_CELL_BAR_CHARACTER, this, TBSTYLE_FLAT, kBarStyle, kBarMask,
                             CRect(0, 0, 0, 0), BarCharacter, FALSE))
        return FALSE;
    if (!CreateMaskedToolBar(&m_animationBar, IDR_CELL_BAR_ANIMATION, this, TBSTYLE_FLAT | TBSTYLE_LIST,
                             kBarStyle, kBarMask, CRect(0, 0, 0, 0), BarAnimation, FALSE))
        return FALSE;
    // Its one wide button says in words, beside the picture, which window it opens.
    CString text;
    text.LoadString(IDS_CELL_ANIMATION_BUTTON);
    if (!SetToolBarTextBeside(&m_animationBar, 0, text))
        return FALSE;
    if (!CreateMaskedToolBar(&m_windowBar, IDR_CELL_BAR_WINDOW, this, TBSTYLE_FLAT, kBarStyle, kBarMask,
                             CRect(0, 0, 0, 0), BarWindow, FALSE))
        return FALSE;
    CToolBar* bars[] = {&m_cellsBar, &m_characterBar, &m_animationBar, &m_windowBar};
    for (CToolBar* bar : bars)
        if (!AddBar(bar, nullptr, nullptr, RBBS_NOGRIPPER))
            return FALSE;
    GetReBarCtrl().MaximizeBand(3);
    return TRUE;
}

void CObjOptionBar::ClearCellNames()
{
    m_cellCombo.SetRedraw(FALSE);
    m_cellCombo.ResetContent();
    m_cellCombo.SetRedraw(TRUE);
}

void CObjOptionBar::AddCellName(LPCTSTR text)
{
    m_cellCombo.SetRedraw(FALSE);
    m_cellCombo.AddString(text);
    m_cellCombo.SetRedraw(TRUE);
}

void CObjOptionBar::SetCurrentCell(int index)
{
    if (m_cellCombo.GetSafeHwnd() != nullptr)
        m_cellCombo.SetCurSel(index);
    m_currentCell = index;
}

CObjChildFrm* CObjOptionBar::GetParentCellFrame() const
{
    return DYNAMIC_DOWNCAST(CObjChildFrm, GetParentFrame());
}

void CObjOptionBar::OnCellComboChanged()
{
    CObjChildFrm* frame = GetParentCellFrame();
    CListViewEx* list = frame != nullptr ? frame->GetListPane() : nullptr;
    const int index = m_cellCombo.GetCurSel();
    if (list == nullptr || index < 0)
        return;
    list->MoveCursorTo(index, TRUE);
}

void CObjOptionBar::OnUpdateCellCombo(CCmdUI* pCmdUI)
{
    CObjChildFrm* frame = GetParentCellFrame();
    CObjDoc* doc = frame != nullptr ? frame->GetCellDocument() : nullptr;
    if (doc == nullptr)
        return;
    pCmdUI->Enable(doc->IsLinkReady() != 0);
}
