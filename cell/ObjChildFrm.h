// CObjChildFrm: the MDI child frame of the cell editor. A static splitter of one row and
// three columns holds the cell list (column 0), the canvas (column 1) and the OBJ tree
// (column 2, the side pane of CCellPaneFrame); the option bar holds the cell combo. Resizing
// the frame widens or narrows the canvas only; the tree is shown and hidden by changing the
// frame's width. The title shows the character counts of the cells, the layout is stored in
// the workspace's property list ("PaneWidth0".."2", "TreeWidth", older "ColumnSize0".."2"
// read only) and the cell commands of the window go to its panes and its document.
#pragma once

#include "CellPaneFrame.h"
#include "ObjOptionBar.h"

#include <memory>

class CObjDoc;
class CListViewEx;
class CObjList;
class CObjTree;
class CObjView;
class CCadDataSource;

// The title pieces of a cell window, gathered by the frame and formatted by the frame.
struct CellTitleParts {
    CString path;           // the document's path ("" for none)
    bool modified = false;  // "* " in front
    bool cellPane = true;   // the active view is one of the cell editor's panes
    CString kind = "Cell";  // the document type's name
    bool is2D = true;       // mapping letter '2' (else '1')
    int total = -1;         // character units of all cells; -1 in 2D mapping
    int cellUnits = 0;      // units of the current cell
    int limit = 1024;       // units the mapping allows
    int paletteMode = -1;   // colour mode of the linked characters (-1 none)
};

// Widths of the three columns after a layout pass.
struct CellPaneWidths {
    int list = 0;
    int canvas = 0;
    int tree = 0;
};

class CObjChildFrm : public CCellPaneFrame
{
    DECLARE_DYNCREATE(CObjChildFrm)
public:
    enum { DefaultTreeWidth = 120, IdealRowHeight = 512 };

    // No widths (-1), tree width 120, a new option bar.
    CObjChildFrm();
    ~CObjChildFrm() override;

    // --- panes ----------------------------------------------------------------------------------
    // The pane of column 1 when it is a canvas view, of column 0 when it is a cell list, of
    // column 2 when it is an OBJ tree; nullptr before the splitter exists or for another class.
    CObjView* GetFramePaneCellView() const;
    CObjList* GetFramePaneCellList() const;
    CObjTree* GetFramePaneObjTree() const;
    // The pane of column 0 as a list view (what the frame asks of any cell list), or nullptr.
    CListViewEx* GetListPane() const;
    CObjOptionBar& GetOptionBar() { return *m_optionBar; }
    // The frame's document as a cell document, or nullptr.
    CObjDoc* GetCellDocument();
    // Swaps left / right and top / bottom where they run backwards.
    static void NormalizeRect(RECT& rect);

    // --- layout ---------------------------------------------------------------------------------
    void OnLayoutRestored() override;

    // Jump to Reference goes to the canvas first; the rest as usual.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- cells ------------------------------------------------------------------------------------
    // Makes the cell current (clears its OBJ selection, moves the window mark); with notify
    // the views hear hints 4 and 23, without it the canvas takes the focus.
    virtual void SelectCell(int index, BOOL notify);
    // Refills the cell combo with " Cell_%02x" per cell and reselects the current cell.
    virtual void FillCellCombo();
    // Column 1 takes the canvas view's width and row 0 its height.
    virtual void FitCanvasColumn();
    // The cell becomes current through the list (its cursor moves there) or, without one,
    // through SelectCell.
    void ShowCell(int index);
    // The next / previous cell of the document after the current one; the list moves there.
    virtual void SelectNextCell(BOOL wrap);
    virtual void SelectPreviousCell(BOOL wrap);
    // The cell keys of the canvas and the OBJ tree: ',' the previous cell, '.' the next one,
    // both wrapping; other keys do nothing.
    void StepCellByKey(UINT key);
    virtual void OpenAnimationWindow();
    virtual void OpenItemWindow();
    // The canvas's current cell has selected OBJs.
    virtual BOOL HasObjSelection();
    // The clipboard holds "BW.CAD" with "BW.CADobjdata" or "BW.CADscrdata".
    virtual BOOL ClipboardHasObjs();
    // Canvas forwards; 0 without a canvas.
    virtual BOOL CopySelectedObjs(CCadDataSource* pSource);
    virtual BOOL CutSelectedObjs(CCadDataSource* pSource);
    virtual BOOL CanPasteObjs();
    virtual BOOL DeleteSelectedObjs();
    // 0 list, 1 canvas, 2 tree: that pane takes the focus and becomes active.
    virtual void FocusPane(int pane);
    // Shows the tree (its stored width) or hides it (width 0) by resizing the frame.
    virtual void ShowTree(BOOL show);
    // Whether the tree column is wider than 0.
    BOOL IsTreeShown() const;
    // The stored tree width.
    int GetTreeWidth() const { return m_sideWidth; }

    // --- rules shared with the tests --------------------------------------------------------------
    // The title of a cell window: "[* ]<name> [ <kind> ]" and the counts (see CellTitleParts).
    static CString BuildCellTitle(const CellTitleParts& parts);
    // The column widths of a layout pass in a frame whose normal width is frameWidth:
    // list and tree keep theirs (a dragged canvas bar gives the tree what is left), the
    // canvas takes the remainder; chrome is twice (splitter bar + splitter border + frame
    // border). A negative canvas width becomes 0.
    static CellPaneWidths ComputePaneWidths(int frameWidth, int chrome, int list, int tree,
                                            bool canvasDragged, int draggedCanvas);

    // A list width to apply at the next pass (the splitter has not laid the list out yet).
    int m_pendingListWidth = -1;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The list and the tree keep their widths (a dragged canvas bar gives the tree what is
    // left), the canvas takes the rest (ComputePaneWidths).
    bool CanLayOutColumns() override;
    void LayOutColumns(const RECT& normal) override;
    void OnColumnWidthsApplied(const int applied[]) override;
    // The title with the counts.
    CString BuildFrameTitle() override;

    // The title pieces of the frame's document and canvas now.
    CellTitleParts GatherTitleParts();
    // The class of the cell list pane the splitter makes.
    CRuntimeClass* CellListClass() const;
    // The width of the frame's chrome around the panes (twice bar + border + frame border).
    int GetChromeWidth() const;
    bool IsLinkReady();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnAddCell();
    void OnInsertCell();
    void OnDeleteCell();
    void OnUpdateAddCell(CCmdUI* pCmdUI);
    void OnUpdateLinkReady(CCmdUI* pCmdUI);
    void OnNextCell();
    void OnPreviousCell();
    void OnAnimationWindow();
    void OnNewWindow();
    void OnCellOptions();
    void OnShowTree();
    void OnUpdateShowTree(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CObjOptionBar> m_optionBar;
    int m_currentCell = 0;
};
