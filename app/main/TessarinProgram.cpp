// The program's application object, assembled with every editor (ProgramAssembly).
#include "ProgramAssembly.h"

#include "app/TessarinApp.h"

namespace {

// Installed before the application object below is constructed (same file, so in order).
const bool g_installed = (AssembleProgramOnStart(), true);

// The editors' services live as long as the documents that use them: they go once the
// application has closed everything.
class CTessarinProgramApp : public CTessarinApp
{
public:
    int ExitInstance() override
    {
        const int code = CTessarinApp::ExitInstance();
        DisassembleProgram(*this);
        return code;
    }
};

}  // namespace

CTessarinProgramApp theApp;
