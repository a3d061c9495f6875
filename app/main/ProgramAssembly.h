// What the program installs into its application object: the preview link and transfer
// map, every editor's services and the document templates. Tests that run the whole program
// assemble it the same way.
#pragma once

#include "app/ShellFloor.h"

#include "app/TessarinApp.h"

// Has every application object made from now on assemble itself as the program does: the
// templates with the editors' services are installed when the application starts
// (InitInstance).
void AssembleProgramOnStart();
// Removes the editors' services again; call once the application has closed everything.
void DisassembleProgram(CTessarinApp& app);

// The program's application object: its preview session holds the program's link to the
// viewer and the transfer map; the editors' services live as long as the documents that use
// them, so they go once the application has closed everything.
class CTessarinProgramApp : public CTessarinApp
{
public:
    CTessarinProgramApp();
    int ExitInstance() override;
};
