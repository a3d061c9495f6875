// The transparency table of placed character selections: colours flagged in the grid of
// the main colour palette window are not written when a floating selection is placed or
// ends. The application installs the reader of those flags; without one every colour is
// written.
#pragma once
#include <vector>

// Fills flagged[0..255] with whether colour i of the main colour palette window's grid
// carries a flag; false when there is no such grid (then every colour is written).
using ChrColorFlagsReader = bool (*)(bool flagged[256]);

// Installs the reader (nullptr: none); returns the previous one.
ChrColorFlagsReader SetChrColorFlagsReader(ChrColorFlagsReader reader);

// The table for CChrImage's colour filter: element 0 is 256, element 1 + i is 1 when colour
// number i carries no flag and 0 when it does. Empty (every colour written) without a reader,
// when the reader fails, or when no colour is flagged.
std::vector<int> MakeChrTransparencyTable();
