// Resource ids of the cell document's exports: numbered BMP files and the 1D character.
#pragma once
// Commands.
#define ID_CELL_NUMBER_AND_SAVE 32978
#define ID_CELL_NEW_1D_CHARACTER 33151
// Messages.
#define IDS_CELL_1D_CHARACTER_FAILED 469
#define IDS_CELL_1D_SEPARATE_FILE 305
#define IDS_CELL_BMP_FILTER 9700
#define IDS_CELL_BMP_OVERWRITE 9701
#define IDS_CELL_BMP_WRITE_FAILED 9702
#define IDS_CELL_1D_WOULD_REPLACE_LINK 9703
