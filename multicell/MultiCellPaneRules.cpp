// The rules of the multi-cell window's panes, apart from their windows.
#include "MultiCellPaneRules.h"

#include "MultiCellDoc.h"

CLIPFORMAT MultiCellBlockFormat(int) { return 0; }
bool ReadMultiCellBlock(const BYTE*, size_t, PastedMultiCell&) { return false; }
std::vector<int> InsertPastedMultiCells(CMultiCellDoc&, const std::vector<PastedMultiCell>&, int)
{
    return {};
}
int MoveWholeMultiCells(CMultiCellDoc&, const std::vector<int>&, int, int) { return 0; }
int LabelIndexOfCommand(UINT) { return -2; }
CString PlacementCellText(int, int, const std::vector<CString>&) { return CString(); }
bool ReadTypedCoordinate(const char*, int&) { return false; }
int ApplyPlacementColumn(CMultiCellDoc&, int, const std::vector<int>&, int, int) { return 0; }
int CPastedGroupNumbers::Map(int group) { return group; }
RECT SquareThumbnailBox(const RECT&) { return RECT{0, 0, 0, 0}; }
RECT MapIntoThumbnail(const RECT&, const RECT&, const RECT&) { return RECT{0, 0, 0, 0}; }
