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
