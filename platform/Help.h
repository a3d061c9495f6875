// Help.h - opening the application's help file.
//
// The system's help viewer library may be missing (a bare Wine prefix has none), so the
// help file is started like a document: through the shell's open verb, and when no
// program is registered for it, with the system's "hh" help program. Tests replace the
// opener so that nothing is started.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

#include <functional>

// Starts a viewer for the help file path; TRUE when one was started. FALSE for an empty
// path, a file that does not exist, or when neither the shell nor "hh" could start it.
BOOL OpenHelpFile(LPCTSTR path);

// Who OpenApplicationHelp uses to start the viewer (empty: OpenHelpFile); returns the
// previous one.
using HelpOpener = std::function<BOOL(LPCTSTR path)>;
HelpOpener SetHelpOpener(HelpOpener opener);

// Opens the application's help file (CWinApp::m_pszHelpFilePath) at its start. FALSE,
// after the layer's message IDS_FW_HELP_FAILED, when there is no application or help path
// or the viewer could not be started.
BOOL OpenApplicationHelp();
