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

// The preview target, the preview run key and the resend the preview services ask for (a
// message posted to the user-interface thread).
#define ID_PREVIEW_CONNECT 32916
#define ID_PREVIEW_DISCONNECT 32917
#define ID_PREVIEW_RUN 33072
#define WM_PREVIEW_RESEND 0x8104
#define IDS_PREVIEW_NO_CONNECTION 371
#define IDS_PREVIEW_NO_ENVIRONMENT 466
#define IDS_PREVIEW_NO_LIBRARY 467

// The maker's web page and support mail: the commands, the addresses and the failures.
#define ID_HELP_HOMEPAGE 32798
#define ID_HELP_SUPPORT_MAIL 32799
#define IDS_HOMEPAGE_FAILED 133
#define IDS_MAIL_FAILED 134
#define IDS_HOMEPAGE_ADDRESS 4990
#define IDS_SUPPORT_MAIL_ADDRESS 4991
