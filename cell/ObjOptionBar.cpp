// CObjOptionBar: the cell combo and the tool bars of the cell editor's frame.
#include "ObjOptionBar.h"

#include "ObjChildFrm.h"
#include "ObjDoc.h"

#include "ItemNames.h"
#include "OptionBarBands.h"

#include "framework/ListViewEx.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CObjOptionBar, CReBar)

BEGIN_MESSAGE_MAP(CObjOptionBar, CReBar)
    ON_CBN_SELCHANGE(IDC_CELL_COMBO, &CObjOptionBar::OnCellComboChanged)
    ON_UPDATE_COMMAND_UI(IDC_CELL_COMBO, &CObjOptionBar::OnUpdateCellCombo)
END_MESSAGE_MAP()

CObjOptionBar::CObjOptionBar() = default;

CObjOptionBar::~CObjOptionBar() = default;

BOOL CObjOptionBar::CreateInFrame(CWnd* pParent)
{
    return CreateOptionReBar(*this, pParent) && CreateBands();
}

// Bands are numbered from 0 in the order CreateBands adds them. A number outside 1 to 3 falls back
// to the cells bar, so a caller gets a bound reference whatever it passes.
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
    // The chain stops at the first part that fails, and its order counts: the combo is laid over a
    // place in the cells bar, so that bar has to exist first. Bands are added only once all the
    // bars stand.
    if (!CreateOptionToolBar(m_cellsBar, IDR_CELL_BAR_CELLS, *this, BarCells, false) ||
        !CreateComboOverCommand(m_cellsBar, m_cellCombo, IDC_CELL_COMBO,
                                ComboWidthFor(NamesThatMayBeWidest(&CellName), ComboWidth),
                                ComboDropHeight) ||
        !CreateOptionToolBar(m_characterBar, IDR_CELL_BAR_CHARACTER, *this, BarCharacter, false) ||
        !CreateOptionToolBar(m_animationBar, IDR_CELL_BAR_ANIMATION, *this, BarAnimation, true) ||
        !ShowAnimationButtonText(m_animationBar) ||
        !CreateOptionToolBar(m_windowBar, IDR_CELL_BAR_WINDOW, *this, BarWindow, false))
        return FALSE;
    CToolBar* const bars[] = {&m_cellsBar, &m_characterBar, &m_animationBar, &m_windowBar};
    return AddOptionBands(*this, bars, 4);
}

CString CObjOptionBar::CellName(int index)
{
    CString name;
    // Lower-case hexadecimal of at least two digits: cell 10 reads " Cell_0a", cell 256 reads "
    // Cell_100".
    name.Format(" Cell_%02x", index);
    return name;
}

void CObjOptionBar::ClearCellNames() { ResetComboQuietly(m_cellCombo); }

void CObjOptionBar::AddCellName(LPCTSTR text) { AddComboItemQuietly(m_cellCombo, text); }

void CObjOptionBar::SetCurrentCell(int index)
{
    // Before the combo window exists only the index is kept. Selecting by program sends no
    // CBN_SELCHANGE, so this does not come back through OnCellComboChanged.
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
    // GetCurSel gives -1 when no entry is chosen. The choice goes to the list's cursor;
    // m_currentCell is not written here.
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
