// The scene template the program registers.
#pragma once

#include "app/ShellFloor.h"

class CDocTemplate;

// A new scene document template (resource 292: the scene document in the hidden palette
// child frame with the empty palette view, as the scene has no window of its own), owned by
// the caller until added to the application.
CDocTemplate* CreateSceneDocTemplate();
