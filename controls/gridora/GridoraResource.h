// GridoraResource.h: resource identifiers of the Gridorax library.
#pragma once

#define IDS_GRIDORA_TYPENAME 1       // user type name of the control
#define IDS_GRIDORA_PPG 2            // name of the property page
#define IDS_GRIDORA_NOPALETTE 3      // text drawn when there is nothing to show
#define IDS_GRIDORA_PPG_CAPTION 200  // caption of the property page

#define IDB_GRIDORA 1             // toolbox bitmap
#define IDI_ABOUTDLL 1            // icon of the About box
#define IDI_GRIDORA 2             // icon of the control
#define IDD_ABOUTBOX_GRIDORA 1    // About dialog
#define IDD_PROPPAGE_GRIDORA 200  // property page dialog
#define IDC_ABOUT_VERSION 1001    // version line of the About box

// Controls of the property page.
#define IDC_PPG_MARKER_LEFT 201
#define IDC_PPG_MARKER_RIGHT 202
#define IDC_PPG_MARKER_TOP 203
#define IDC_PPG_MARKER_BOTTOM 204
#define IDC_PPG_NUMBER_LEFT 205
#define IDC_PPG_NUMBER_RIGHT 206
#define IDC_PPG_NUMBER_TOP 207
#define IDC_PPG_NUMBER_BOTTOM 208
#define IDC_PPG_LINE_FRAME 209
#define IDC_PPG_SELECT_RECT 210
#define IDC_PPG_SELECT_ROW 211
#define IDC_PPG_INSERT_MODE 212
#define IDC_PPG_SHADOW 213
#define IDC_PPG_SELECT_COLUMN 214
#define IDC_PPG_KEEP_RESET 215
#define IDC_PPG_KEEP_SOURCE 216
#define IDC_PPG_KEEP_TARGET 217
#define IDC_PPG_READ_ONLY 218
#define IDC_PPG_LINE_LIMIT 219
#define IDC_PPG_DROP_LIMIT 220
