// Ids of the status-bar prompts and tool tips of the commands (texts: Commands.en-US.rc and
// Commands.ja-JP.rc). A command's string has the id of the command itself: the prompt, a line
// break, the tool tip. Ids chosen here: the idle text, the places 2 to 16 of the recent-file
// list and the prompts of the window menu's system commands.
#pragma once

// The status bar's text while no prompt is shown.
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001
#endif

// Standard commands of the tool bars (the same numbers as the class layer's).
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 0xE122
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT 0xE123
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE 0xE125
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO 0xE12B
#endif
#ifndef ID_EDIT_REDO
#define ID_EDIT_REDO 0xE12C
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#endif

// The places of the recent-file list after the first (ID_FILE_MRU_FILE1 is 0xE110).
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_FILE_MRU_FILE5 0xE114
#define ID_FILE_MRU_FILE6 0xE115
#define ID_FILE_MRU_FILE7 0xE116
#define ID_FILE_MRU_FILE8 0xE117
#define ID_FILE_MRU_FILE9 0xE118
#define ID_FILE_MRU_FILE10 0xE119
#define ID_FILE_MRU_FILE11 0xE11A
#define ID_FILE_MRU_FILE12 0xE11B
#define ID_FILE_MRU_FILE13 0xE11C
#define ID_FILE_MRU_FILE14 0xE11D
#define ID_FILE_MRU_FILE15 0xE11E
#define ID_FILE_MRU_FILE16 0xE11F

// Prompts of the system commands of a window menu: the string of system command sc is
// IDS_SC_SIZE + (sc - SC_SIZE) / 16 (the frame maps them; the system ids themselves are
// used by other strings).
#define IDS_SC_SIZE 0xEF00
#define IDS_SC_MOVE 0xEF01
#define IDS_SC_MINIMIZE 0xEF02
#define IDS_SC_MAXIMIZE 0xEF03
#define IDS_SC_NEXTWINDOW 0xEF04
#define IDS_SC_PREVWINDOW 0xEF05
#define IDS_SC_CLOSE 0xEF06
#define IDS_SC_RESTORE 0xEF12
#define IDS_SC_TASKLIST 0xEF13
