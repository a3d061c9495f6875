// Ids of the application's own commands, the About box and the texts around them.
#pragma once

#define ID_APP_SELECT_ALL 32922
#define ID_TOOL_NOTHING 32819
#define ID_TOOL_PASTE_TRANSPARENT 32836
#define ID_TOOL_KEEP_ATTRIBUTES 32968
#define ID_PEN_SIZE1 32950
#define ID_PEN_SIZE5 32954
#define ID_VIEW_ZOOM_IN 33007
#define ID_VIEW_ZOOM_OUT 33008
#define ID_SCENE_CLOSE 32918
#define ID_SCENE_SAVE 32919
#define ID_SCENE_SAVE_AS 33070

// The About box and its texts.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_PRODUCT 1731
#define IDC_ABOUT_LEGAL 1733
#define IDC_ABOUT_VERSION 1734
#define IDS_ABOUT_VERSION2 232
#define IDS_ABOUT_VERSION3 233
#define IDS_ABOUT_PRODUCT_QUERY 246
#define IDS_ABOUT_LEGAL_QUERY 247
