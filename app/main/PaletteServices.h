// The palette editing services the program installs at start-up: how character bitmaps
// find palette documents, which frame class the document base treats as the hidden
// palette frame, which palette a colour palette window shows, and the palette template.
#pragma once

#include "app/ShellFloor.h"

class CDocTemplate;
class CTessarinApp;

// Installs the palette lookups for the character bitmaps, names the hidden palette child
// frame class to the document base and lets app ask the palette views which palette they
// show. Call once before the document templates are registered.
void InstallPaletteServices(CTessarinApp& app);
// Removes what InstallPaletteServices installed (at shut-down).
void RemovePaletteServices(CTessarinApp& app);
// A new palette document template (resource 129: the palette document, the hidden palette
// child frame and the empty palette view), owned by the caller until added to the application.
CDocTemplate* CreatePaletteDocTemplate();
