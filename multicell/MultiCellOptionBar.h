// CMultiCellOptionBar: the rebar across the top of the multi-cell window: the multi-cell
// combo with previous / next / add / insert / delete, the button that opens the multi-cell
// animation window, and new window with the placement table switch. Choosing a multi-cell
// in the combo moves the multi-cell list's cursor there.
#pragma once

#include "platform/Controls.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

class CMultiCellChildFrm;
class CCmdUI;

class CMultiCellOptionBar : public CReBar
{
    DECLARE_DYNAMIC(CMultiCellOptionBar)
public:
    // Bar ids of the three tool bars, in the order of the bands.
    enum { BarMultiCells = 256, BarAnimation = 258, BarWindow = 259 };
    // The narrowest the combo gets; it widens for the names in the bar's font.
    enum { ComboWidth = 80, ComboDropHeight = 100 };

    // The combo's entry of a multi-cell (" MCell_%02x").
    static CString MultiCellName(int index);

    CMultiCellOptionBar();
    ~CMultiCellOptionBar() override;

    // The rebar window in pParent (top, band borders), then CreateBands; FALSE on failure.
    BOOL CreateInFrame(CWnd* pParent);
    // The three tool bars and the combo over the place of command 1026; FALSE on failure.
    virtual BOOL CreateBands();
    // Sets the combo's current item.
    void SelectComboItem(int index);
    // Empties the combo (redrawing off).
    void ResetCombo();
    // Appends an entry (redrawing off).
    void AddComboItem(LPCTSTR text);

    CComboBox& GetCombo() { return m_combo; }
    CToolBar& GetToolBar(int band);

protected:
    CMultiCellChildFrm* GetParentMultiCellFrame() const;
    // CBN_SELCHANGE: the multi-cell list moves its cursor there.
    void OnComboChanged();
    // Enabled while the document is editable.
    void OnUpdateCombo(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CComboBox m_combo;
    CToolBar m_multiCellsBar;
    CToolBar m_animationBar;
    CToolBar m_windowBar;
};
