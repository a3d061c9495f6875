// The cell editing services the program installs at start-up: the cell template.
#pragma once

class CDocTemplate;

// A new cell document template (resource 151: the cell document in the canvas frame with
// rulers), owned by the caller until added to the application.
CDocTemplate* CreateCellDocTemplate();
