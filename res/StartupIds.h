// Resource ids of application start-up: language question, start-up failures, print defaults.
// Ids chosen here: 8000-8099; the others are the program's fixed ids.
#pragma once

#define IDS_OLE_INIT_FAILED 100
#define IDS_SCREEN_MODE_UNSUPPORTED 323
#define IDS_PRINT_FONT_FACE 468
// Shown when a stored docking layout has another header (same value as in the docking layout code).
#define IDS_DOCKING_LAYOUT_VERSION 8000
#define IDS_CANCEL_DOCKING_LAYOUT 8001
// Own ids.
#define IDS_SWITCH_TO_ENGLISH 8002
#define IDS_BUILTIN_WORKSPACE 8003

// Bitmaps of the selection pattern pens and the pattern brushes.
#define IDB_PATTERN_PEN1 130
#define IDB_PATTERN_PEN2 131
#define IDB_PATTERN_PEN3 498
#define IDB_PATTERN_BRUSH1 136
#define IDB_PATTERN_BRUSH2 137
