// The multi-cell editing services the program installs at start-up: the way the cell
// files' index remap notices reach the multi-cell documents.
#pragma once

class CTessarinApp;

// Has the cell documents' index remap notices reach every open multi-cell document.
// Call once before the document templates are registered.
void InstallMultiCellServices(CTessarinApp& app);
// Removes what InstallMultiCellServices installed (at shut-down).
void RemoveMultiCellServices();
