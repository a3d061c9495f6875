// Resource ids of document templates, the document manager and the open-document registry.
// Ids chosen here (not given by the documents' formats): own ids 10000-10499.
#pragma once

// The seven document templates: each id names the template's document string, menu,
// accelerators and icon.
#define IDR_PALETTE_DOC 129
#define IDR_CHARACTER_DOC 130
#define IDR_SCREEN_DOC 131
#define IDR_CELL_DOC 151
#define IDR_PREVIEW_DOC 181
#define IDR_SCENE_DOC 292
#define IDR_MULTICELL_DOC 295
// Registered with the icon numbering after the templates.
#define IDR_ICON_EXTRA 293

#define IDS_OPEN_FILTER 145
#define IDS_FOUND_CONVERTED_FILE 282
#define IDS_UNKNOWN_FILE_TYPE 313
#define IDS_FORMAT_CHANGE_RESAVE 356
#define IDS_PROJECT_FIRST 373
#define IDS_EXTERNAL_SCENE 375
#define IDS_RELATED_FILE_MISSING 377

// The preview setup docking window's command.
#define ID_VIEW_PREVIEW_SETUP 33068
