// Resource ids of the main frame: its menu, accelerators, tool bars, status bar and rotation bar.
// Ids chosen here (not given by the documents' formats): own ids 9000-9499.
#pragma once

#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141  // 57665, the standard File > Exit command
#endif
