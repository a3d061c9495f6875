// WayfieldResource.h: resource identifiers of the Wayfield library.
#pragma once

#define IDS_WAYFIELD_TYPENAME 1        // user type name of the control
#define IDS_WAYFIELD_PPG 2             // name of the property page
#define IDS_WAYFIELD_PPG_CAPTION 200   // caption of the property page
#define IDS_WAYFIELD_FOLDER_TITLE 201  // title of the folder browser

#define IDB_WAYFIELD 1             // toolbox bitmap
#define IDD_PROPPAGE_WAYFIELD 200  // property page dialog

#define IDC_WAYFIELD_BOX 202     // the path box child of the control
#define IDC_WAYFIELD_BUTTON 203  // the browse button child of the control

// Controls of the property page.
#define IDC_WPG_TYPE 204
#define IDC_WPG_SORT 205
#define IDC_WPG_VSCROLL 206
#define IDC_WPG_FREE_HEIGHT 207
#define IDC_WPG_OEM 208
#define IDC_WPG_HSCROLL 209
#define IDC_WPG_ALWAYS_SCROLL 210
#define IDC_WPG_CAPTION 212
#define IDC_WPG_WIDTH 213
#define IDC_WPG_WIDTH_SPIN 214
#define IDC_WPG_MODE_OPEN 216
#define IDC_WPG_MODE_FOLDER 217
#define IDC_WPG_MODE_SAVE 218
#define IDC_WPG_EXT 221
#define IDC_WPG_FILTER 222
#define IDC_WPG_RELATIVE 223
#define IDC_WPG_DROP 224
#define IDC_WPG_DIR 225
#define IDC_WPG_PATH 226

// The page's type list texts.
#define IDS_WAYFIELD_TYPE_SIMPLE 202
#define IDS_WAYFIELD_TYPE_DROPDOWN 203
#define IDS_WAYFIELD_TYPE_LIST 204
