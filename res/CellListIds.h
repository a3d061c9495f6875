// Resource ids of the cell list panes: their context menu, the "Move setting" dialog, the
// commands only the lists have and their messages.
#pragma once

// The context menu of the cell list.
#define IDR_CELL_LIST_MENU 502

// "Move setting".
#define IDD_CELL_MOVE_TOOL 504
#define IDC_MOVE_Y 2322
#define IDC_MOVE_X 2323
#define IDC_MOVE_Y_SPIN 2324
#define IDC_MOVE_X_SPIN 2325

// Commands of the lists.
#define ID_CELL_LIST_ADD 33025
#define ID_CELL_LIST_INSERT 33026
#define ID_CELL_LIST_SELECT_UNUSED 33227
#define ID_CELL_LIST_SELECT_COLOR_LABEL 33244
#define ID_CELL_LIST_COLOR_LABEL_0 33245
#define ID_CELL_LIST_COLOR_LABEL_1 33246
#define ID_CELL_LIST_COLOR_LABEL_2 33247
#define ID_CELL_LIST_COLOR_LABEL_3 33248
#define ID_CELL_LIST_COLOR_LABEL_4 33249
#define ID_CELL_LIST_COLOR_LABEL_5 33250
#define ID_CELL_LIST_COLOR_LABEL_6 33251
#define ID_CELL_LIST_COLOR_LABEL_7 33252
#define ID_CELL_LIST_RELATIVE_MOVE 33253

// Messages and column titles.
#define IDS_UNUSED_ITEM_NOT_FOUND 479
#define IDS_CELL_LIST_DAMAGED_CELLS 480
#define IDS_CELL_LIMIT 33113
#define IDS_CELL_LIST_COLUMN_CELL 33114
#define IDS_CELL_LIST_COLUMN_COMMENT 9722
