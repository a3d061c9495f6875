// String ids of the platform layer's own texts (0xF100-0xF1FF): untitled names, the
// save-changes question, file dialog titles and filters, open and save failures, and the
// data exchange messages of dialogs. Texts: FrameworkTexts.en-US.rc, FrameworkTexts.ja-JP.rc.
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
#define IDS_FW_PARSE_INT 0xF110
#define IDS_FW_PARSE_REAL 0xF111
#define IDS_FW_PARSE_INT_RANGE 0xF112
#define IDS_FW_PARSE_REAL_RANGE 0xF113
#define IDS_FW_PARSE_UINT 0xF114
#define IDS_FW_PARSE_STRING_SIZE 0xF115
#define IDS_FW_OPEN_COMMAND 0xF120
#define IDS_FW_HELP_FAILED 0xF121
