// CellFrameLayout: what the frames of the cell and multi-cell windows share around their
// splitter columns: the width of a vertical scroll bar and whether a pane shows one, the
// thumbnail size option their list columns are sized by, the private copy of a layout
// section a scene restored (kept while the frame is untouched, written back unchanged), the
// pane width keys of a layout ("PaneWidth%d" written; the older "ColumnSize%d" read, then
// removed), stored widths given back to the columns, and another window on the document.
#pragma once

#include "framework/CadChildWnd.h"
#include "framework/CadSplitterWnd.h"

class CPropertyList;

// The system width of a vertical scroll bar.
int VerticalScrollBarWidth();
// Whether wnd exists and shows a vertical scroll bar.
bool ShowsVerticalScrollBar(CWnd* wnd);
// The application's cell list thumbnail size option (64 without settings).
int CellListThumbnailSize();

// While a batch restore (a scene) is open, the frame keeps a copy of the section's lines,
// so that it saves them back unchanged until the user changes it. Nothing without a list.
void KeepRestoredLayoutCopy(CCadChildWnd& frame, LPCTSTR section, const CPropertyList* list);
// When the frame still keeps such a copy: the copy goes back into list under section and
// the result is true; false (nothing written) otherwise.
bool WriteBackRestoredLayout(CCadChildWnd& frame, LPCTSTR section, CPropertyList& list);

// Reads "ColumnSize%d" and "PaneWidth%d" of columns 0 to count - 1 from section (-1 when
// absent).
void ReadPaneWidthKeys(const CPropertyList& list, LPCTSTR section, int count, int columnSize[],
                       int paneWidth[]);
// Writes widths as "PaneWidth0".."PaneWidth<count - 1>" and removes the older column size
// entries of the section.
void WritePaneWidthKeys(CPropertyList& list, LPCTSTR section, const int widths[], int count);
// The splitter's current width of a column (100 when the splitter does not exist).
int SplitterColumnWidth(const CCadSplitterWnd& splitter, int column);
// The width a shown list pane needs for every column title to be read whole beside a
// vertical scroll bar (its borders included); 0 for a pane that is no list.
int WidthShowingListTitles(CWnd* pane);
// Gives each column of 0 or more stored width that width, widened by the scroll bar's width
// for a pane that shows a vertical scroll bar when widenByScrollBars; a shown list among the
// first listColumns columns is given at least WidthShowingListTitles (the built-in widths are
// the same in every language and font). applied[] receives the
// width each column was given (-1 for a column left as it is). The splitter is not laid out
// again here. Nothing (every applied -1) before the splitter exists.
void SetStoredColumnWidths(CCadSplitterWnd& splitter, const int stored[], int count, bool widenByScrollBars,
                           int listColumns, int applied[]);

// The document template of the frame's document creates another frame on it and runs its
// initial update; nothing without a document or template.
void OpenAnotherWindow(CFrameWnd& frame);
// The window's placement (normal position and show state).
WINDOWPLACEMENT ReadWindowPlacement(const CWnd& wnd);
// A normal rectangle of frame (in its parent's client coordinates) that grew past the right
// of the parent's client area moves left, as far as the parent's left edge, and what still
// sticks out is cut off, so that the frame and its caption buttons stay in sight.
void KeepInsideParentClient(const CWnd& frame, RECT& normal);
// Whether the main frame's active MDI child is maximised.
bool IsActiveChildMaximised(CMDIChildWnd& frame);
