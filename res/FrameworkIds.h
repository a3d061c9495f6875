// String ids of the platform layer's own texts (0xF100-0xF1FF): untitled names, the
// save-changes question, file dialog titles and filters, open and save failures, and the
// data exchange messages of dialogs, printing and the print preview, the folder picker's
// button. Texts: FrameworkTexts.en-US.rc,
// FrameworkTexts.ja-JP.rc.
#pragma once

#define IDS_FW_UNTITLED 0xF100
#define IDS_FW_ASK_TO_SAVE 0xF101
#define IDS_FW_SAVE_AS_TITLE 0xF102
#define IDS_FW_SAVE_COPY_AS_TITLE 0xF103
#define IDS_FW_OPEN_TITLE 0xF104
#define IDS_FW_ALL_FILES_FILTER 0xF105
#define IDS_FW_FAILED_TO_OPEN 0xF106
#define IDS_FW_FAILED_TO_SAVE 0xF107
#define IDS_FW_FAILED_TO_CREATE 0xF108
#define IDS_FW_PATH_TOO_LONG 0xF109
#define IDS_FW_READ_ONLY_TARGET 0xF10A
#define IDS_FW_PARSE_INT 0xF110
#define IDS_FW_PARSE_REAL 0xF111
#define IDS_FW_PARSE_INT_RANGE 0xF112
#define IDS_FW_PARSE_REAL_RANGE 0xF113
#define IDS_FW_PARSE_UINT 0xF114
#define IDS_FW_PARSE_STRING_SIZE 0xF115
#define IDS_FW_PARSE_HEX_RANGE 0xF116
#define IDS_FW_OPEN_COMMAND 0xF120
#define IDS_FW_HELP_FAILED 0xF121
#define IDS_FW_NO_PRINTER 0xF122
#define IDS_FW_COMMAND_FAILED 0xF123
#define IDS_FW_PREVIEW_TITLE 0xF124
#define IDS_FW_PREVIEW_PRINT 0xF125
#define IDS_FW_PREVIEW_NEXT 0xF126
#define IDS_FW_PREVIEW_PREV 0xF127
#define IDS_FW_PREVIEW_CLOSE 0xF128
#define IDS_FW_PREVIEW_PAGE 0xF129
#define IDS_FW_PRINTING_PAGE 0xF12A
#define IDS_FW_PRINT_TO_FILE 0xF12B
#define IDS_FW_PRINT_FAILED 0xF12C
#define IDS_FW_SELECT_FOLDER 0xF12D
