// Resource ids of the screen document: its messages, properties rows, flip names and the
// texts of the cursor location.
#pragma once
// Commands.
#define ID_SCREEN_SAVE_AS_BMP 32978
// Context menus of the screen window: over the selection, and elsewhere.
#define IDR_SCREEN_SELECTION_MENU 180
#define IDR_SCREEN_MENU 183
// Messages.
#define IDS_SCR_AFFINE_16X16 291
#define IDS_SCR_SIZE_REFUSED 314
#define IDS_SCR_NOT_CREATED 324
#define IDS_SCR_BMP_OVERWRITE 3290
#define IDS_SCR_FOUR_BIT_ON_AFFINE 336
#define IDS_SCR_MAP_NOT_READ 3291
// Rows of the screen's properties (file rows, location rows and the comment heading:
// PaletteDocIds.h, CharacterDocIds.h and CellDocIds.h).
#define IDS_PROP_SCREEN_SIZE 194
// The value of the Screen Size row: width and height in dots.
#define IDS_PROP_SCREEN_SIZE_FORMAT 3860
#define IDS_PROP_AFFINE_MODE 195
#define IDS_PROP_CLEAR_CHARACTER 196
#define IDS_PROP_CLEAR_PALETTE 197
#define IDS_PROP_CLEAR_FLIP 198
#define IDS_PROP_COORDINATES_CHR 378
#define IDS_PROP_FLIP 166
#define IDS_PROP_GRID 447
#define IDS_PROP_GRID_X 448
#define IDS_PROP_GRID_Y 449
#define IDS_PROP_GRID_DISPLAY 450
// Flip names (choices of the clear flip and texts of the flip row).
#define IDS_FLIP_NONE 207
#define IDS_FLIP_H 208
#define IDS_FLIP_V 209
#define IDS_FLIP_HV 210
// Texts of the location rows.
#define IDS_SCR_LOCATION_COORDINATES 229
#define IDS_SCR_LOCATION_CLEAR_CHARACTER 231
#define IDS_SCR_LOCATION_CLEAR_PALETTE 284
