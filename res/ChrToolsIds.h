// Resource ids of the brush window and the character size and optimisation dialogs.
// Ids chosen here (not given by the documents' formats): own ids 13700-13799.
#pragma once

// The brush file.
#define IDS_BRUSH_FILE_NOT_FOUND 223
#define IDS_BRUSH_FILE_NOT_CREATED 225
#define IDS_BRUSH_FOLDER_NOT_FOUND 13700
#define IDS_BRUSH_FILE_DAMAGED 13701

// The resize dialog.
#define IDD_RESIZE 368
#define IDC_RESIZE_WIDTH 2037
#define IDC_RESIZE_WIDTH_PERCENT 2038
#define IDC_RESIZE_ORIGINAL_WIDTH 2039
#define IDC_RESIZE_HEIGHT 2104
#define IDC_RESIZE_HEIGHT_PERCENT 2105
#define IDC_RESIZE_ORIGINAL_HEIGHT 2106
#define IDC_RESIZE_DOTS 2107
#define IDC_RESIZE_PERCENT 2108
#define IDC_RESIZE_ORIGINAL_GROUP 13710
#define IDC_RESIZE_NEW_GROUP 13711
#define IDS_RESIZE_TOO_SMALL 403
#define IDS_RESIZE_TOO_LARGE 311
// A character size that cannot be made.
#define IDS_CHR_SIZE_BEYOND_FILE 13702
#define IDS_CHR_SIZE_BEYOND_MEMORY 13703

// The character optimisation dialog.
#define IDD_CHR_COMP 326
#define IDC_CHR_COMP_USE_FLIP 2011
#define IDC_CHR_COMP_DELETE_UNUSED 2042
#define IDC_CHR_COMP_REGION_ONLY 2043
#define IDC_CHR_COMP_COMPRESS 2134
#define IDC_CHR_COMP_DELETE_DUPLICATES 2326
#define IDC_CHR_COMP_CAUTION 13720
