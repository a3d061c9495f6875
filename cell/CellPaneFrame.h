// CCellPaneFrame: what the frames of the cell window and of the multi-cell window share.
// Their panes stand side by side in a static splitter of one row, a canvas among them and a
// side pane last (the cell window's OBJ tree, the multi-cell window's placement table) that
// is shown and hidden by resizing the frame. The frame keeps the columns' widths in the
// workspace layout ("PaneWidth%d"; the older "ColumnSize%d" read and replaced), the side
// pane's width under a key of its own and each pane's own layout in a section of its own
// ("<section><pane suffix>"); it lays the columns out again when it is resized in its
// normal state, gives the magnifications and the grid to the canvas whichever pane is
// active, and writes its title only when it changed. The derived frame makes the panes,
// builds the title and decides the column widths of a relayout.
#pragma once

#include "framework/CadChildWnd.h"
#include "framework/CadSplitterWnd.h"

class CCadScrollView;
class CPropertyList;

class CCellPaneFrame : public CCadChildWnd
{
    DECLARE_DYNAMIC(CCellPaneFrame)
public:
    enum { MaxColumns = 4 };
    // How a kind of frame lays out its columns and keeps them in the layout.
    struct PaneScheme {
        int columns;                           // splitter columns, the side pane last
        int canvasColumn;                      // the column of the canvas
        const char* sideWidthKey;              // the side pane's width in the layout
        int defaultSideWidth;                  // ... when the layout has none
        const char* paneSections[MaxColumns];  // each column's section suffix
    };

    ~CCellPaneFrame() override;

    // The placement and the widths of the section; while a scene restores the frame (a
    // batch open, the frame not yet shown) the widths are applied at once, before and after
    // the panes read their own sections.
    BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow) override;
    // Untouched since a scene restored it, the frame writes the lines back exactly as they
    // came; else the placement, the widths, the side pane's width and the panes' sections.
    void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList) override;
    // The title of BuildFrameTitle (set only when it differs), then the main frame's.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The magnifications and the grid go to the canvas first, whichever pane is active.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CCadSplitterWnd& GetSplitter() { return m_splitter; }

    // Widths as read from the layout (-1 when absent).
    int m_columnSize[MaxColumns] = {-1, -1, -1, -1};
    int m_paneWidth[MaxColumns] = {-1, -1, -1, -1};

protected:
    explicit CCellPaneFrame(const PaneScheme& scheme);

    // The title of the window now.
    virtual CString BuildFrameTitle() = 0;
    // Whether every pane exists for a relayout.
    virtual bool CanLayOutColumns();
    // Sets the columns' widths for a frame whose normal rectangle is normal.
    virtual void LayOutColumns(const RECT& normal) = 0;
    // Gives each column of a stored width that width (widened by the scroll bar of a pane
    // that shows one when widenByScrollBars), then lays the columns out again.
    virtual void ApplyColumnWidths(const int widths[], bool widenByScrollBars);
    // The columns were given the widths applied[] (-1: left as it was); the side column's
    // is the one the next relayout sets.
    virtual void OnColumnWidthsApplied(const int applied[]);
    // The width a column is saved with (this base: the splitter's).
    virtual int GetSavedColumnWidth(int column) const;

    // Every relayout of the normal or maximised frame lays the columns out (the canvas takes
    // what the others leave); a frame back from minimised keeps the widths it had before.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The pane of a column as a scroll view; nullptr before the splitter exists.
    CCadScrollView* GetLayoutPane(int column) const;
    // The widths the layout gave: the pane widths, else the older column sizes widened by
    // the scroll bars, else a plain relayout.
    void ApplyLayoutWidths();
    // Whether the frame is a new window that the layout did not place: no placement was
    // applied, no scene is being restored and the windows are not maximised.
    bool IsUnplacedWindow();
    // A new window takes the canvas's size and the canvas its default scroll sizes.
    static void FitToCanvas(CCadScrollView& canvas);
    // The normal rectangle in wp grows by the side column's change (newColumn less
    // oldColumn; hiding also gives back what showing could not grow by), stays inside the
    // main window, and becomes the frame's; the next relayout gives the side column
    // newColumn. A maximised frame keeps its size and gives the change to the canvas.
    void ResizeForSideColumn(WINDOWPLACEMENT& wp, int oldColumn, int newColumn, bool show);

    CCadSplitterWnd m_splitter;
    // The side pane's width when shown.
    int m_sideWidth;
    // The side column's width the next relayout sets (-1 none).
    int m_pendingSideWidth = -1;
    // The side column's width as this frame last set it (-1 before the first relayout):
    // the splitter gives its last column whatever is left, so that is not what it measures.
    int m_sideColumn = -1;
    // How much narrower than asked the frame became when the side pane was last shown.
    int m_sideCutWidth = 0;

private:
    const PaneScheme& m_scheme;
    // The layout read is the built-in one: the lists left of the canvas get at least the
    // width their titles need (a layout the user left keeps the widths they chose).
    bool m_builtInLayout = false;
    bool m_backFromMinimised = false;  // minimised since the last relayout
};
