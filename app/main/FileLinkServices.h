// What the program installs for the file-link pickers of the new-document dialogs: the open
// documents of a link kind, the display form of a path and the project folder, from the
// application.
#pragma once

#include "app/ShellFloor.h"

// Installs the application's source of open documents for the pickers.
void InstallFileLinkServices();
// Removes it again (at shut-down).
void RemoveFileLinkServices();
