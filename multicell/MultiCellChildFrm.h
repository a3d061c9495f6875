// CMultiCellChildFrm: the MDI child frame in which a multi-cell document is edited. A static
// splitter of one row and four columns holds, left to right, the cell-animation list of
// the linked cell file (CCellList), the multi-cell list (CMultiCellList), the canvas
// (CMultiCellView) and the placement table (CMultiCellInfo, the side pane of
// CCellPaneFrame); the option bar holds the multi-cell combo. The frame keeps the current
// multi-cell that the panes share, arranges the columns when it is resized or a bar is
// dragged (the canvas, or with its own bar the placement table, takes the change), shows and
// hides the placement table by resizing itself, stores its widths in the layout
// ("PaneWidth0".."3", "InfoWidth"; the older "ColumnSize0".."3" read and replaced), writes
// its title and routes the window's commands.
#pragma once

#include "MultiCellOptionBar.h"

#include "cell/CellPaneFrame.h"

#include <memory>

class CCellList;
class CMultiCellList;
class CMultiCellInfo;
class CMultiCellView;
class CMultiCellDoc;
class CListViewEx;
class CCmdUI;

// The inputs of one column arrangement and its result.
struct MultiCellColumns {
    int widths[4] = {0, 0, 0, 0};
};

class CMultiCellChildFrm : public CCellPaneFrame
{
    DECLARE_DYNCREATE(CMultiCellChildFrm)
public:
    enum { DefaultInfoWidth = 120, IdealRowHeight = 512, CanvasWidth = 310 };
    enum { PaneCellList = 0, PaneMultiCellList = 1, PaneCanvas = 2, PanePlacementTable = 3 };

    // Current multi-cell 0, no widths read (-1), info width 120, a new option bar.
    CMultiCellChildFrm();
    ~CMultiCellChildFrm() override;

    // --- panes (nullptr before the splitter exists or for a pane of another class) -------------
    CCellList* GetFramePaneCellList() const;
    CMultiCellList* GetFramePaneMultiCellList() const;
    CMultiCellView* GetFramePaneMultiCellView() const;
    CMultiCellInfo* GetFramePanePlacementTable() const;
    // The pane of a column as a list view (what the frame asks of any list pane), or nullptr.
    CListViewEx* GetListPane(int column) const;
    CMultiCellOptionBar& GetOptionBar() { return *m_optionBar; }
    // The frame's document as a multi-cell document, or nullptr.
    CMultiCellDoc* GetMultiCellDocument();
    // Whether the document's reference chain is complete.
    bool IsEditable();

    // --- the current multi-cell ------------------------------------------------------------------
    int GetCurrentMultiCell() const { return m_currentMultiCell; }
    // When index differs from the current one: stores it, selects it in the combo and
    // clears the selection marks of that multi-cell.
    virtual void SetCurrentMultiCell(int index);
    // The multi-cell list's cursor to the current - 1 (first wraps to last) / + 1 (last
    // wraps to first), with selection, the list repainted at once.
    virtual void SelectPreviousMultiCell();
    virtual void SelectNextMultiCell();
    // The multi-cell list's cursor to index with selection (without a list: made current).
    void MoveListCursor(int index);
    // Rebuilds the combo (" MCell_%02x" per multi-cell) and selects the current one.
    virtual void RefillMultiCellCombo();
    // Pane n (0 cell-animation list, 1 multi-cell list, 2 canvas, 3 placement table) takes
    // the focus, then the next pane after the active view becomes active (wrapping).
    virtual void FocusPane(int pane);
    // Shows (the remembered width) or hides (0) the placement table by resizing the frame.
    virtual void ShowPlacementTable(BOOL show);
    // The placement table's client width (0 when hidden or missing).
    int GetPlacementTableWidth() const;
    int GetInfoWidth() const { return m_sideWidth; }

    // --- framework ----------------------------------------------------------------------------------
    // Jump to Reference goes to the cell-animation list while it is active, else the canvas.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnLayoutRestored() override;

    // --- rules shared with the tests -----------------------------------------------------------------
    // The title: "[* ]<name> [ <kind> ]", or "[* ] ]" when no pane of the window is active;
    // the name "NO TITLE" (string 354) for an empty path.
    static CString BuildTitle(const CString& path, bool modified, bool ownPane);
    // The columns of a relayout: available width W, widths w0, w1 of the lists, the canvas
    // dragged to draggedCanvas (when canvasDragged) or the table at w3.
    static MultiCellColumns ComputeColumns(int available, int w0, int w1, int w3, bool canvasDragged,
                                           int draggedCanvas);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Only once the splitter has a width of its own (ComputeColumns).
    bool CanLayOutColumns() override;
    void LayOutColumns(const RECT& normal) override;
    // Widening by the scroll bars lays the columns out first, so that the bars are known.
    void ApplyColumnWidths(const int widths[], bool widenByScrollBars) override;
    // The placement table is saved with the width this frame set.
    int GetSavedColumnWidth(int column) const override;
    // "[* ]<name> [ Multi Cell ]" (BuildTitle).
    CString BuildFrameTitle() override;
    // The class the splitter makes for column n.
    virtual CRuntimeClass* PaneClass(int column) const;
    // W of the relayout: the normal width less sizing frames, splitter borders and gaps.
    int AvailableWidth(const RECT& normal) const;
    CWnd* GetPaneWnd(int column) const;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnAddMultiCell();
    void OnInsertMultiCell();
    void OnDeleteMultiCell();
    void OnUpdateAddMultiCell(CCmdUI* pCmdUI);
    void OnUpdateEditable(CCmdUI* pCmdUI);
    void OnPreviousMultiCell();
    void OnNextMultiCell();
    void OnAnimationWindow();
    void OnNewWindow();
    void OnShowPlacementTable();
    void OnUpdateShowPlacementTable(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CMultiCellOptionBar> m_optionBar;
    int m_currentMultiCell = 0;
};
