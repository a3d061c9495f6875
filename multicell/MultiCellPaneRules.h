// The rules of the multi-cell window's panes kept apart from their windows, so that they can
// be tested on a document alone: the numbered clipboard blocks of whole multi-cells and their
// paste (checked whole before anything changes, stopped at 4096 multi-cells), the relative
// move of whole multi-cells, the texts and clamped values of the placement table and the group
// renumbering of pasted placement rows.
#pragma once

#include "MultiCellData.h"

#include "framework/ListViewExData.h"
#include "platform/String.h"

#include <windows.h>

#include <map>
#include <set>
#include <vector>

class CMultiCellDoc;
class CObjDoc;

// --- whole multi-cells on the clipboard ----------------------------------------------------------

// The clipboard format "BW.CADmulticelllistalldata<n>" (0 when it cannot be registered).
CLIPFORMAT MultiCellBlockFormat(int n);

// A multi-cell read from one clipboard block: its placements (marks cleared) and comment.
struct PastedMultiCell {
    std::vector<CellPlacement> placements;
    CString comment;
};

// Reads one block; false for a block whose count does not fit its size. The comment is read
// up to its first zero byte within its 1000-byte field (at most 999 characters).
bool ReadMultiCellBlock(const BYTE* block, size_t size, PastedMultiCell& out);

// Inserts the multi-cells at row, row + 1, ... until the document refuses (4096 held); each
// gets the placements (selection marks cleared) and the comment, the label stays the
// default. Returns the rows filled.
std::vector<int> InsertPastedMultiCells(CMultiCellDoc& doc, const std::vector<PastedMultiCell>& cells,
                                        int row);

// Moves every placement of each listed multi-cell by (dx, dy); a multi-cell whose placements
// would leave the canvas stays. Returns how many moved.
int MoveWholeMultiCells(CMultiCellDoc& doc, const std::vector<int>& indices, int dx, int dy);

// --- the placement table -----------------------------------------------------------------------------

// What a placement table cell shows: column 0 the animation's name (names[value]) or
// "(Not Found)", column 1 "---" or "G%02x", columns 2 and 3 the number, column 4 "ON" or "OFF".
CString PlacementCellText(int column, int value, const std::vector<CString>& names);

// The whole number a copied X or Y cell's text holds, read by the rule its typing follows;
// false when it holds none. One far beyond the canvas comes back at +-100000.
bool ReadTypedCoordinate(const char* text, int& value);

// The placements of copied rows of the placement table (selection marks clear, groups as
// copied, positions as typed; the multi-cell clamps them). False, out empty, when a row is
// not whole as the table writes it: its five columns, the animation (-1 to 65535), group
// (0 to 65535) and Reset (0 or 1) as numbers, X and Y as texts that hold a whole number. A
// paste takes every row or none.
bool ReadPlacementRows(const ListViewExDataBlock& block, std::vector<CellPlacement>& out);

// Gives every listed placement of multi-cell m the value of the table column (0 animation,
// 1 group, 2 x, 3 y, 4 Reset); positions are clamped by the document. Returns how many
// placements changed.
int ApplyPlacementColumn(CMultiCellDoc& doc, int m, const std::vector<int>& placements, int column,
                         int value);

// The group numbers of rows pasted into a multi-cell: each copied group g (not 0) becomes the
// lowest number at or above g that the multi-cell does not use and this paste has not given
// to another copied group; the same g always gets the same number. 0 stays 0.
class CPastedGroupNumbers
{
public:
    explicit CPastedGroupNumbers(const CMultiCellData& target) : m_target(target) {}
    int Map(int group);

private:
    const CMultiCellData& m_target;
    std::map<int, int> m_given;
    std::set<int> m_taken;
};

// --- the reference chain -----------------------------------------------------------------------------

// The palette file the linked cell file's characters link to (for the palette window when a
// pane is activated); empty when a link of the chain is missing.
CString LinkedPalettePath(CMultiCellDoc* doc);
// The backdrop of the multi-cell pictures drawn from a cell document: colour 0 of palette 0 of
// the palette its characters link to, in their colour mode; black when it links no open
// character document. False without the cell document or when that palette is not open
// (nothing is painted then).
bool MultiCellBackdrop(CObjDoc* cells, COLORREF& colour);

// --- the window of a pane -------------------------------------------------------------------------------

class CMultiCellChildFrm;
class CView;
// The multi-cell frame a pane sits in, or nullptr.
CMultiCellChildFrm* MultiCellFrameOf(CView* pane);
// The canvas of that frame (print, print preview and Jump to Reference go there), or nullptr.
CView* MultiCellCanvasOf(CView* pane);
// Runs a command of that canvas (nothing without one).
void SendToCanvas(CView* pane, UINT command);
