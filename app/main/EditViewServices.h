// The application's answers to the character and screen views when one becomes active:
// the hand-over is held back while the program closes or opens or closes a set of
// documents together, the main frame remembers the view, and the current colour palette
// window shows the palette the view's document uses.
#pragma once

#include "app/ShellFloor.h"

// Installs the answers (call once at start-up).
void InstallEditViewServices();
// Removes them when they are installed (at shut-down).
void RemoveEditViewServices();
