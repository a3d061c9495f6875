// Resource ids of docking windows, frame contexts, the docking main frame and dock bars.
// Ids chosen here (not given by the documents' formats): own ids 11500-11999.
#pragma once

// Title of a new docking bar whose frame context has no page yet.
#define IDS_DOCKING_WINDOW 144
// The caption menu of docking hosts (one popup: Docking, Hide, Floating).
#define IDR_DOCK_CAPTION_MENU 171
// The docking commands of the main frame, caption menu, bars and mini frames.
#define ID_DOCK_HIDE 32797
#define ID_DOCK_FLOATING 32810
#define ID_DOCK_DOCKING 32811
// The Window menu's list of MDI windows (ten items) and its "Window..." command.
#define ID_DOCK_WINDOW_FIRST 53248
#define ID_DOCK_WINDOW_LAST 53257
#define ID_DOCK_WINDOW_LIST 53258
// The window list dialog, its item text and its list box.
#define IDD_DOCK_WINDOW_LIST 359
#define IDS_DOCK_WINDOW_LIST 359
#define IDC_DOCK_WINDOW_LIST 2044
// The dock bars' split cursors: over splitters dragged left and right / up and down.
#define IDC_DOCK_SPLIT_VERT 30980
#define IDC_DOCK_SPLIT_HORZ 30981
