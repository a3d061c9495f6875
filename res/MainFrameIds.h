// Resource ids of the main frame: its menu, accelerators, tool bars, status bar and rotation bar.
// Ids chosen here (not given by the documents' formats): own ids 9000-9499.
#pragma once

#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141  // 57665, the standard File > Exit command
#endif
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#endif
#ifndef ID_FILE_MRU_FILE1
#define ID_FILE_MRU_FILE1 0xE110
#endif

#define ID_FILE_SAVE_ALL 33256
// Own ids.
#define ID_FILE_CLOSE_ALL 9000
