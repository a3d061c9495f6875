// Resource ids of the program, shared by both language scripts and the code.
#pragma once

#define IDR_MAINFRAME 128

// character files
#define IDS_UNKNOWN_FORMAT 340
#define IDS_NEWER_VERSION 341
#define IDS_DAMAGED_FILE 358
// end of character files

// The platform layer's own texts (0xF100-0xF1FF).
#include "FrameworkIds.h"
