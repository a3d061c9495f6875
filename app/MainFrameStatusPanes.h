// The status-bar writer the program gives the document base: the documents' status texts
// (position, character, palette and the fourth text) go into the panes of the main frame's
// status bar.
#pragma once

#include "app/ShellFloor.h"

#include "docbase/AssocDoc.h"

// Installs the writer: text n (1 to 4) goes into pane n of the status bar of the main window
// when that is the program's main frame; nothing is written while there is none. Returns
// the writer it replaced.
CAssocDoc::StatusPaneWriter InstallMainFrameStatusPanes();
