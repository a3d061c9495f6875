// The cell document template of the program: the cell document in the cell editor's frame
// (cell list, canvas and OBJ tree), and in the cell animation window as its second kind of
// frame.
#pragma once

class CDocTemplate;

// A new cell template (resource 151, ".zce"), owned by the caller until added to the
// application's document manager. Never null.
CDocTemplate* CreateCellDocTemplate();
