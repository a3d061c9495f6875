// The brush services the program installs at start-up: the brush window's access to the
// options BrushPath and SelectBrush and to the program's file opening, the brush view of
// the "Brush" tool window, and the brush table character drawing stamps with.
#pragma once

#include "app/ShellFloor.h"

// Installs the brush host and the (empty) brush table, and gives the "Brush" tool window
// its brush view. Call once before the main frame is made.
void InstallBrushServices();
// Removes what InstallBrushServices installed (at shut-down).
void RemoveBrushServices();
