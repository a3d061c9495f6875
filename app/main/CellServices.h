// The cell editing services the program installs at start-up: how cells find the images of
// their character files, and where the cell documents' index remap notices go.
#pragma once

// Installs the application's character-image lookup for the cells and the forwarding of
// index remap notices to the documents and views that follow them. Call once before the
// document templates are registered.
void InstallCellServices();
// Removes what InstallCellServices installed (at shut-down).
void RemoveCellServices();
