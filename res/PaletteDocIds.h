// Resource ids of the palette document and the new-palette dialog.
// Ids chosen here (not given by the documents' formats): own ids 10500-10999.
#pragma once

// The new-palette dialog and its controls.
#define IDD_NEW_PALETTE 142
#define IDC_NEW_PALETTE_16X16 1020
#define IDC_NEW_PALETTE_256X16 1021
#define IDC_NEW_PALETTE_256X1 1022
#define IDC_NEW_PALETTE_RESET 2314
#define IDC_NEW_PALETTE_KIND_GROUP 10500

// Rows of the palette's properties.
#define IDS_PROP_FILE_INFORMATION 182
#define IDS_PROP_FILE_NAME 183
#define IDS_PROP_LAST_UPDATE 184
#define IDS_PROP_COMMENT 185
#define IDS_PROP_PROPERTIES 186
#define IDS_PROP_TIME_FORMAT 219
