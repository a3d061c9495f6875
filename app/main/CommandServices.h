// What the program installs for the application's own commands: how the colour mode of the
// active document is read (the tools' enabling depends on it).
#pragma once

// Installs the colour-mode reader of the character, screen and cell documents.
void InstallCommandServices();
// Removes it again (at shut-down).
void RemoveCommandServices();
