// Resource ids of the common document base and the save-changes, export-scene and new-file dialogs.
// Ids chosen here (not given by the documents' formats): own ids 9500-9999.
#pragma once

// Texts of the document base: status bar, open and save rules, backups.
#define IDS_FOLDER_CREATE_FAILED 298
#define IDS_BACKUP_FOLDER_MISSING 309
#define IDS_BACKUP_FOLDER_FALLBACK 310
#define IDS_FILE_OPEN_CANNOT_OVERWRITE 283
#define IDS_READONLY_ASK_OVERWRITE 376
#define IDS_STATUS_TEXT 410
#define IDS_READONLY_PROHIBITED 510
// A save whose document links a file that was never written.
#define IDS_LINKED_FILE_NEVER_SAVED 9510
// "%s\n\nPath does not exist." (IDS_PATH_NOT_FOUND 307) and "%s\n\nUnknown format or damaged
// file." (IDS_DAMAGED_FILE 358) are shared with the file readers: resource.h.

// The export-scene dialog's folder browser title.
#define IDS_SPECIFY_PROJECT_LOCATION 245

// Save-changes question.
#define IDD_ASK_SAVE 305
#define IDI_ASK_SAVE_DEFAULT 292
#define IDC_ASK_SAVE_ICON 2284
#define IDC_ASK_SAVE_TEXT 2002
// The answers are the dialog's button ids.
#define IDC_ASK_SAVE_YES 6
#define IDC_ASK_SAVE_NO 7
#define IDC_ASK_SAVE_ALL 1
#define IDC_ASK_SAVE_CANCEL 2

// Export scene.
#define IDD_EXPORT_SCENE 322
#define IDC_EXPORT_SCENE_LIST 2026
#define IDC_EXPORT_FOLDER 2028
#define IDC_EXPORT_FOLDER_BROWSE 2029
#define IDS_EXPORT_SCENE_COLUMN 9500

// Create new file.
#define IDD_NEW_FILE 294
#define IDC_NEW_FILE_TYPES 1891

// "&Jump to Reference\tF4" in the editors' menus.
#define ID_JUMP_TO_REFERENCE 33237
