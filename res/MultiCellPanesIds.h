// Resource ids of the multi-cell window's list panes: their context menus, the refill
// command of the cell-animation list, column titles and messages.
#pragma once

// The context menu of the multi-cell list.
#define IDR_MULTICELL_LIST_MENU 503
// The context menu of the cell-animation list.
#define IDR_MULTICELL_CELL_LIST_MENU 321

// "&Update Cell Animation List".
#define ID_MULTICELL_UPDATE_CELL_ANIMATION_LIST 33083

// Column titles and texts of the panes.
#define IDS_MULTICELL_COLUMN_MULTICELL 33470
#define IDS_MULTICELL_COLUMN_CELL_ANIM 33471
#define IDS_MULTICELL_COLUMN_GROUP 33472
#define IDS_MULTICELL_COLUMN_X 33473
#define IDS_MULTICELL_COLUMN_Y 33474
#define IDS_MULTICELL_COLUMN_RESET 33475
#define IDS_MULTICELL_NOT_FOUND 33476
#define IDS_MULTICELL_LIST_DAMAGED 33477
#define IDS_MULTICELL_PLACEMENTS_DAMAGED 33478
