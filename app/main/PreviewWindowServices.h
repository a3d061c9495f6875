// The preview setup window of the program: its view and frame classes, and the notices of the
// cell and multi-cell documents forwarded to its view.
#pragma once

#include "app/ShellFloor.h"

void InstallPreviewWindowServices();
void RemovePreviewWindowServices();
