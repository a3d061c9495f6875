// Resource ids of the project tree and its tree control: the tree's face name and base
// images, the project tree's messages and property-row titles.
#pragma once

#define IDB_TREE_BASE_IMAGES 208
#define IDS_TREE_FACE_NAME 370
#define IDS_NO_PROJECT 362
#define IDS_PROP_DIRECTORY_INFORMATION 381
#define IDS_PROP_NAME 264
#define IDS_PROP_DIRECTORY 265
#define IDS_RENAME_NO_FILE 411
#define IDS_RENAME_EXISTS 412
#define IDS_RENAME_BAD_CHARACTERS 413
#define IDS_DELETE_FILE_QUESTION 281
#define IDS_DUPLICATE_FIRST_SUFFIX 302
#define IDS_DUPLICATE_SUFFIX 303

// The project window: its tree, recent-projects box, context menu and commands.
#define IDC_PROJECT_TREE 100
#define IDC_RECENT_PROJECTS 33159
#define IDR_PROJECT_MENU 249
#define ID_PROJECT_OPEN 33063
#define ID_PROJECT_RESCAN 33064
#define ID_PROJECT_DELETE 33074
#define ID_PROJECT_DUPLICATE 33086
#define IDS_OPEN_WITH_EXPLORER 268
#define ID_PROJECT_AUTO_HIGHLIGHT 33160
#define ID_PROJECT_DISPLAY_FILTER 33217
#define IDS_AUTO_HIGHLIGHT_BUTTON 11640
#define IDS_DISPLAY_FILTER_BUTTON 11641
