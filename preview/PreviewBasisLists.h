// The operations on the two tree-list controls of the preview setup window's Basis page: the
// BG list (one row per BG layer, at most four) and the animation list (one row per animation
// the OBJ layer shows). They set up the columns, read and write single cells as texts or
// values by the column's rules (PreviewBasisCells.h), add, delete and swap rows, give rows
// their defaults, and find the selected rows. Rows are the lists' top-level items in order.
#pragma once

#include "framework/TreeListCtrl.h"

#include <vector>

// The columns of each list with their titles and widths (each at least as wide as its title
// and the widest value it shows); the list's look (notices, multiple selection, the 9-point
// font, the window colour).
void SetupBgListColumns(CTreeListCtrl& list);
void SetupAnimationListColumns(CTreeListCtrl& list);

// The number of rows.
int GetListRowCount(const CTreeListCtrl& list);
// The cell of (row, column); nullptr outside the list.
CTreeListCell* GetListCell(const CTreeListCtrl& list, int row, int column);
// The text of a cell (empty outside the list) and its check state (0 outside).
CString GetListCellText(const CTreeListCtrl& list, int row, int column);
int GetListCellCheck(const CTreeListCtrl& list, int row, int column);
// Sets a cell's text or check state; nothing outside the list.
void SetListCellText(CTreeListCtrl& list, int row, int column, const char* text);
void SetListCellCheck(CTreeListCtrl& list, int row, int column, int checked);

// A BG cell as a value by its column (View: 1 or 0; see ParseBgCellValue for the rest).
double GetBgCell(const CTreeListCtrl& list, int row, int column);
// Writes a value into a BG cell by its column (View checked for non-zero); columns outside
// 1-14 and the text columns are ignored here (they take texts).
void SetBgCell(CTreeListCtrl& list, int row, int column, double value);
// An animation cell as a value (View 1 or 0, X and Y integers; -1 for other columns).
int GetAnimationCell(const CTreeListCtrl& list, int row, int column);
// Writes View (checked for non-zero) or X and Y ("%d"); other columns are ignored.
void SetAnimationCell(CTreeListCtrl& list, int row, int column, int value);

// The default cell values of a row (the BG column and the numbers stay as they are).
void SetBgRowDefaults(CTreeListCtrl& list, int row);
void SetAnimationRowDefaults(CTreeListCtrl& list, int row);
// Appends a BG row with View checked; with four rows already, shows message 409 and adds
// nothing (false). autoPriority gives the priority cell the read-only look.
bool AddBgRow(CTreeListCtrl& list, bool autoPriority);
// Appends an animation row with View checked, label " ", position (128, 96).
void AddAnimationRow(CTreeListCtrl& list);
// Deletes a row (an open edit is dropped); the later rows are renumbered.
void DeleteListRow(CTreeListCtrl& list, int row);
// Exchanges every cell from column 1 on between two rows; the "No." cells stay.
void SwapListRows(CTreeListCtrl& list, int i, int j);
// Checks or clears View in every row; the row count.
int SetAllViewChecks(CTreeListCtrl& list, bool checked);

// The selected rows in ascending order.
std::vector<int> GetSelectedListRows(CTreeListCtrl& list);
// Selects and focuses only the given row (-1: none).
void SelectListRow(CTreeListCtrl& list, int row, bool add = false);
// Copies the text and check state of (row, column) into the same column of every other
// selected row.
void CopyCellToSelectedRows(CTreeListCtrl& list, int row, int column);
// The row of the item id, -1 when there is none.
int GetListRowOfItem(const CTreeListCtrl& list, int itemId);
// Scrolls the list to its first row and its left edge.
void ScrollListToStart(CTreeListCtrl& list);
