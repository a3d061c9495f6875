// The cell document template of the program: the cell document in an MDI child frame
// of the editor with the empty view that hands the document's rows to the properties pane.
#pragma once

class CDocTemplate;

// A new cell template (resource 151, ".zce"), owned by the caller until added to the
// application's document manager. Never null.
CDocTemplate* CreateCellDocTemplate();
