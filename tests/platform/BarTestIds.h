// Ids of the control-bar tests' resources.
#pragma once
#define IDR_BT_TOOLBAR 4201     // tool-bar layout and bitmap: three buttons and a separator
#define IDR_BT_BADVERSION 4202  // a tool-bar layout of another version
#define IDR_BT_SHORT 4203       // a layout announcing more ids than it holds
#define IDR_BT_NOBITMAP 4204    // a good layout without its bitmap
#define ID_BT_FIRST 4211        // the tool bar's commands
#define ID_BT_SECOND 4212
#define ID_BT_THIRD 4213
#define ID_BT_NOTEXT 4214      // a command without a string
#define IDD_BT_DIALOGBAR 4220  // the dialog bar's template
#define IDC_BT_EDIT 4221
#define IDC_BT_CHECK 4222
#define IDC_BT_COMBO 4230  // a combo box placed over a tool-bar separator
