// Resource ids of the program, shared by both language scripts and the code.
#pragma once

#define IDR_MAINFRAME 128

// main frame
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141  // 57665, the standard File > Exit command
#endif
// end of main frame

// character files
#define IDS_UNKNOWN_FORMAT 340
#define IDS_NEWER_VERSION 341
#define IDS_DAMAGED_FILE 358
// end of character files

// palette files
#define IDS_PATH_NOT_FOUND 307
#define IDS_PALETTE_NOT_OPENED 346
// end of palette files

// The platform layer's own texts (0xF100-0xF1FF).
#include "FrameworkIds.h"
