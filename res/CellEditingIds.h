// Resource ids of the cell canvas's editing and of the OBJ pane: the object menus and
// their commands, the OBJ pane's column titles.
#pragma once
// Object menus of the canvas and the OBJ pane: on a selected OBJ, the same with Ctrl held
// (copying flips); on the empty canvas the character view's menu (IDR_CHR_VIEW_MENU) serves.
#define IDR_CELL_OBJ_MENU 172
#define IDR_CELL_OBJ_COPY_MENU 173
// Object commands (flips 32786 and 32787 are the editors' shared flip commands).
#define ID_OBJ_FLIP_VERTICAL 32786
#define ID_OBJ_FLIP_HORIZONTAL 32787
#define ID_OBJ_FLIP_VERTICAL_CENTER 32820
#define ID_OBJ_FLIP_HORIZONTAL_CENTER 32821
#define ID_OBJ_SIZE_FIRST 32822
#define ID_OBJ_SIZE_LAST 32833
#define ID_OBJ_GROUP 32834
#define ID_OBJ_UNGROUP 32835
#define ID_OBJ_SHAPE_SQUARE 32837
#define ID_OBJ_SHAPE_WIDE 32838
#define ID_OBJ_SHAPE_TALL 32839
#define ID_OBJ_SIZE_STEP_FIRST 32840
#define ID_OBJ_SIZE_STEP_LAST 32843
#define ID_OBJ_MOSAIC_OFF 32849
#define ID_OBJ_MOSAIC_ON 32850
#define ID_OBJ_MODE_STANDARD 32851
#define ID_OBJ_MODE_TRANSLUCENT 32852
#define ID_OBJ_MODE_WINDOW 32853
#define ID_OBJ_DOUBLE_OFF 32854
#define ID_OBJ_DOUBLE_ON 32855
#define ID_OBJ_AFFINE_OFF 32856
#define ID_OBJ_AFFINE_ON 33207
#define ID_OBJ_PALETTE_FIRST 32889
#define ID_OBJ_PALETTE_LAST 32904
#define ID_OBJ_PRIORITY_FIRST 32905
#define ID_OBJ_PRIORITY_LAST 32908
#define ID_OBJ_COPY_FLIP_VERTICAL 32912
#define ID_OBJ_COPY_FLIP_HORIZONTAL 32913
#define ID_OBJ_COPY_FLIP_VERTICAL_CENTER 32914
#define ID_OBJ_COPY_FLIP_HORIZONTAL_CENTER 32915
#define ID_OBJ_DELETE 32795
#define ID_OBJ_SELECT_ALL 32922
#define ID_OBJ_PROPERTIES 32803
#define ID_OBJ_JUMP_TO_REFERENCE 33237
// Column titles of the OBJ pane, in column order.
#define IDS_OBJ_TREE_COLUMN_FIRST 3460
#define IDS_OBJ_TREE_COLUMN_LAST 3475
// The OBJ pane's refusal of damaged copied rows.
#define IDS_OBJ_TREE_DAMAGED 3476
// The refusal of a typed position outside the cell (the OBJ pane, the placement table).
#define IDS_OBJ_X_RANGE 3478
#define IDS_OBJ_Y_RANGE 3479
