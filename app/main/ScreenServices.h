// The screen editing services the program installs at start-up: the screen template.
#pragma once

#include "app/ShellFloor.h"

class CDocTemplate;

// A new screen document template (resource 131: the screen document in the canvas frame
// with rulers and its view), owned by the caller until added to the application.
CDocTemplate* CreateScreenDocTemplate();
