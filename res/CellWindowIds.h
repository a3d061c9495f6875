// Resource ids of the cell editor's window: its tool bars and the commands of its frame.
#pragma once
// Tool bars of the option bar (bar ids 256 to 259 in this order of bands).
#define IDR_CELL_BAR_CELLS 460
#define IDR_CELL_BAR_CHARACTER 463
#define IDR_CELL_BAR_ANIMATION 465
#define IDR_CELL_BAR_WINDOW 459
// Commands of the cell frame.
#define ID_CELL_SHOW_TREE 1025
#define IDC_CELL_COMBO 1026
#define ID_CELL_PREVIOUS 1027
#define ID_CELL_NEXT 1028
#define ID_CELL_ADD 1029
#define ID_CELL_INSERT 1030
#define ID_CELL_DELETE 1031
#define ID_CELL_ANIMATION_WINDOW 1717
#define ID_CELL_OPTIONS 33185
// The text beside the animation bar's one button.
#define IDS_CELL_ANIMATION_BUTTON 33175
