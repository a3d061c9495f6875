// The cell editing services the program installs at start-up: how cells find the images of
// their character files, where the cell documents' index remap notices go, and the Merge
// Cell Files command, and the new multi-cell dialog.
#pragma once

#include "app/ShellFloor.h"

// Installs the application's character-image lookup for the cells and the forwarding of
// index remap notices to the documents and views that follow them, and the merge dialog as
// the application's Merge Cell Files command, and the new multi-cell dialog as File New's
// choice of a multi-cell document's cell file. Call once before the
// document templates are registered.
void InstallCellServices();
// Removes what InstallCellServices installed (at shut-down).
void RemoveCellServices();
