// What the program installs into its application object: the preview link and transfer
// map, every editor's services and the document templates. Tests that run the whole program
// assemble it the same way.
#pragma once

#include "app/ShellFloor.h"

#include "app/TessarinApp.h"

// The program's messages from the start on (before any application object is made).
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
    // The seven templates with the editors' services, installed when the application
    // starts (InitInstance).
    void AddDocTemplates() override;
    int ExitInstance() override;
};
