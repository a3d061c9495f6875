// The application's answers to the editor frames and canvas views: whether it reopens a set
// of documents together (a scene, marked files) and collects their paths meanwhile, and the
// print options. A frame restored with a scene takes the scene's pane widths while it is
// still hidden and keeps the scene's lines until the user changes it; outside a batch a
// frame takes the layout of its file. Every print routine works on a copy of the
// application's print settings. A view's activation is handed to nothing: no document acts
// on it.
#pragma once

#include "app/ShellFloor.h"

// Installs the answers (call once at start-up).
void InstallCadHostServices();
// Removes them when they are installed (at shut-down).
void RemoveCadHostServices();
