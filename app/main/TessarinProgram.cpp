// The program's application object, assembled with every editor (ProgramAssembly).
#include "ProgramAssembly.h"

namespace {

// Installed before the application object below is constructed (same file, so in order).
const bool g_installed = (AssembleProgramOnStart(), true);

}  // namespace

CTessarinProgramApp theApp;
