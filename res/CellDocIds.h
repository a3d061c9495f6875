// Resource ids of the cell document: its properties rows, mapping and compression texts.
#pragma once
// Rows of the cell's properties (file rows and the comment heading: PaletteDocIds.h).
#define IDS_PROP_CHARACTER_FILE_NAME 193
#define IDS_PROP_MAPPING_MODE 199
#define IDS_PROP_OBJ_COMPRESSION 327
// Mapping modes.
#define IDS_MAPPING_2D 214
#define IDS_MAPPING_1D_32K 215
#define IDS_MAPPING_1D_64K 330
#define IDS_MAPPING_1D_128K 331
#define IDS_MAPPING_1D_256K 332
// Compression modes.
#define IDS_COMPRESS_CELL_UNITS 503
#define IDS_COMPRESS_FILE_UNITS 504
#define IDS_COMPRESS_NONE 506
