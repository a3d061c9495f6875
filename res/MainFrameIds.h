// Resource ids of the main frame: its menu, accelerators, tool bars, status bar and rotation bar.
// Ids chosen here (not given by the documents' formats): own ids 9000-9499.
#pragma once

#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141  // 57665, the standard File > Exit command
#endif
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#endif
#ifndef ID_FILE_MRU_FILE1
#define ID_FILE_MRU_FILE1 0xE110
#endif

#define ID_FILE_SAVE_ALL 33256
// Own ids.
#define ID_FILE_CLOSE_ALL 9000

// Tool bars (layouts and button images share the id) and their captions.
#define IDR_DRAW_TOOLBAR 132
#define IDR_ZOOM_TOOLBAR 284
#define IDS_STANDARD_TOOLBAR 137
#define IDS_DRAW_TOOLBAR 138
#define IDS_ZOOM_TOOLBAR 168
// Control ids of the Draw and Zoom tool bars, also their show/hide commands.
#define ID_VIEW_DRAW_TOOLBAR 32947
#define ID_VIEW_ZOOM_TOOLBAR 32946

// Tool windows: docking-window ids, also the commands that show and hide them.
#define ID_VIEW_BIT_CHANGE 32801
#define ID_VIEW_COLOR_PALETTE1 32802
#define ID_VIEW_PROPERTIES 32803
#define ID_VIEW_PROJECT 32804
#define ID_VIEW_BRUSH 32805
#define ID_VIEW_COLOR_PALETTE2 32806
#ifndef ID_VIEW_PREVIEW_SETUP
#define ID_VIEW_PREVIEW_SETUP 33068
#endif
// Function keys F9, F8, F7, F10 and F6: the same toggles for 32802, 32804, 32803, 33068, 32805.
#define ID_KEY_COLOR_PALETTE 33076
#define ID_KEY_PROJECT 33077
#define ID_KEY_PROPERTIES 33078
#define ID_KEY_PREVIEW_SETUP 33079
#define ID_KEY_BRUSH 33080
// F11 and F12: read the viewer's values of the BG layers / the animations; only the preview
// setup window's Basis page handles them.
#define ID_KEY_VIEWER_BG_VALUES 33257
#define ID_KEY_VIEWER_OBJ_VALUES 33259
#define ID_WINDOW_ICONIFY_ALL 33166
// Captions of the tool windows.
#define IDS_PROPERTIES_WINDOW 141
#define IDS_PROJECT_WINDOW 143
#define IDS_BRUSH_WINDOW 146
#define IDS_COLOR_PALETTE_WINDOW 150
#define IDS_BIT_CHANGE_WINDOW 167
#define IDS_PREVIEW_SETUP_WINDOW 267
// The re-run of the preview failed.
#define IDS_PREVIEW_RERUN_FAILED 387

// Status bar panes after the message pane (their ids are also their initial texts).
#define ID_INDICATOR_POSITION 9001
#define ID_INDICATOR_CHARACTER 9002
#define ID_INDICATOR_PALETTE 9003
#define ID_INDICATOR_INFO 9004

// The drawing tools and edits of the Draw tool bar.
#include "ToolIds.h"
#define ID_EDIT_VERTICAL_FLIP 32786
#define ID_EDIT_HORIZONTAL_FLIP 32787
#define ID_EDIT_ROTATE90 32788
#define ID_EDIT_ROTATE180 32789
#define ID_EDIT_ROTATE270 32790
#define ID_TOOL_DROPPER 32792
#define ID_TOOL_CHARACTER_SELECT 32793
#define ID_VIEW_GRID 32794
#define ID_VIEW_SNAP_TO_GRID 33238
// The zoom commands: multiply by 1 (32924) to 16 (32939).
#define ID_VIEW_ZOOM1 32924
#define ID_VIEW_ZOOM16 32939
// The lock indicators of the status bar (their strings are the pane texts).
#ifndef ID_INDICATOR_NUM
#define ID_INDICATOR_NUM 0xE702
#endif
#ifndef ID_INDICATOR_SCRL
#define ID_INDICATOR_SCRL 0xE703
#endif

// The rotation angle bar (dialog bar, control bar id 33034 whose string is its caption).
#define IDD_ROTATE_BAR 286
#define ID_VIEW_ROTATE_BAR 33034
#define IDS_ROTATION_ANGLE 33034
#define IDC_ROTATE_ANGLE 1866
#define IDC_ROTATE_SPIN 1867
#define IDC_KEEP_ROTATE_ANGLE 2011
#define IDC_ROTATE_LABEL 9010
// Only a '-' and the digits may be typed as a rotation angle.
#define IDS_ROTATE_DIGITS_ONLY 33109

// Dropped files and folders that cannot be opened together.
#define IDS_DROP_SEVERAL_FOLDERS 497
#define IDS_DROP_FILES_AND_FOLDERS 498
