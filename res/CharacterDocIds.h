// Resource ids of the character document: its colour modes, its properties rows and the
// texts of the cursor location.
#pragma once

// The colour modes as the document offers them.
#define IDS_CHR_MODE_16X16 200
#define IDS_CHR_MODE_256X1 201
#define IDS_CHR_MODE_256X16 202

// Rows of the character's properties (file rows and the comment heading: PaletteDocIds.h).
#define IDS_PROP_PALETTE_FILE_NAME 187
#define IDS_PROP_CHARACTER_SIZE 188
#define IDS_PROP_COLORS_PALETTE 189
#define IDS_PROP_CURRENT_LOCATION 190
#define IDS_PROP_COORDINATES 191
#define IDS_PROP_PALETTE_NUMBER 192
#define IDS_PROP_CHARACTER_NUMBER 213

// Texts of the location rows.
#define IDS_LOCATION_COORDINATES 227
#define IDS_LOCATION_PALETTE 228
#define IDS_LOCATION_CHARACTER 230

// The question before characters of another colour mode are pasted.
#define IDS_CHR_PASTE_OTHER_MODE 339

// The name in the title of a window whose document has no path.
#define IDS_NO_TITLE 354
