// Resource ids of the multi-cell document: its properties row and the limit message.
#pragma once
// The cell-file row of the properties (file rows and the comment heading: PaletteDocIds.h).
#define IDS_PROP_CELL_FILE_NAME 290
// "Cannot create more than %d Multicells."
#define IDS_MULTICELL_LIMIT 33112
