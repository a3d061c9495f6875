// CObjOptionBar: the rebar across the top of the cell editor's frame. It holds the cell
// combo (the document's cells, one entry per index; choosing one makes it current in the
// cell list) and the frame's four tool bars (previous / next / add / insert / delete cell;
// 1D character and cell options; the cell animation window; new window and the OBJ tree
// switch), and keeps the index of the current cell, the cell the canvas and the OBJ tree
// show.
#pragma once

#include "platform/Controls.h"
#include "platform/ReBar.h"
#include "platform/ToolBar.h"

class CObjChildFrm;

class CObjOptionBar : public CReBar
{
    DECLARE_DYNAMIC(CObjOptionBar)
public:
    // Bar ids of the four tool bars, in the order of the bands.
    enum { BarCells = 256, BarCharacter = 257, BarAnimation = 258, BarWindow = 259 };
    // The narrowest the cell combo gets; it widens for the names in the bar's font.
    enum { ComboWidth = 80, ComboDropHeight = 100 };

    // The cell combo's entry of a cell (" Cell_%02x").
    static CString CellName(int index);

    // Current cell 0.
    CObjOptionBar();
    ~CObjOptionBar() override;

    // The rebar window in pParent (top-aligned, band borders), then CreateBands; FALSE when
    // either failed.
    BOOL CreateInFrame(CWnd* pParent);
    // The four tool bars and the cell combo over the first bar's place of command 1026, as
    // bands without grippers, the last band maximised; FALSE on any failure.
    virtual BOOL CreateBands();
    // Empties the cell combo (redrawing off around it).
    virtual void ClearCellNames();
    // Appends an entry to the cell combo (redrawing off around it).
    virtual void AddCellName(LPCTSTR text);
    // Selects the combo entry of the cell and stores it as the current cell.
    virtual void SetCurrentCell(int index);
    // The current cell index.
    int GetCurrentCell() const { return m_currentCell; }
    // Stores the current cell without touching the combo (the frame's SelectCell).
    void StoreCurrentCell(int index) { m_currentCell = index; }

    CComboBox& GetCellCombo() { return m_cellCombo; }
    CToolBar& GetToolBar(int band);

protected:
    // The frame that holds the bar, or nullptr.
    CObjChildFrm* GetParentCellFrame() const;
    // CBN_SELCHANGE of the combo: the cell list moves its cursor there with selection.
    void OnCellComboChanged();
    // The combo is enabled while the frame's document has its links ready.
    void OnUpdateCellCombo(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CComboBox m_cellCombo;
    CToolBar m_cellsBar;
    CToolBar m_characterBar;
    CToolBar m_animationBar;
    CToolBar m_windowBar;
    int m_currentCell = 0;
};
