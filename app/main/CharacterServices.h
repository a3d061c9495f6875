// The character editing services the program installs at start-up: how character files are
// opened (with the application's report when they cannot be), the bit change tool window's
// classes, and the character template.
#pragma once

#include "app/ShellFloor.h"

class CDocTemplate;

// Has the character bitmap open its files through the application's reporting opener and
// the Bit Change tool window show the bit change panel.
// Call once before the document templates are registered.
void InstallCharacterServices();
// Removes what InstallCharacterServices installed (at shut-down).
void RemoveCharacterServices();
// A new character document template (resource 130: the character document in the canvas
// frame with rulers and its canvas view), owned by the caller until added to the application.
CDocTemplate* CreateCharacterDocTemplate();
