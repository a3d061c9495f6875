// Resource ids of the bit change window: its column titles, texts, tool bar and menu.
#pragma once

#define IDS_BIT_CHANGE_SOURCE 269
#define IDS_BIT_CHANGE_TARGET 270
#define IDS_BIT_CHANGE_OUT_OF_RANGE 357
#define IDS_BIT_CHANGE_APPLY 477
#define IDR_BIT_CHANGE_MENU 290
#define IDR_BIT_CHANGE_BAR 490
#define ID_BIT_CHANGE_APPLY 32785
#define ID_BIT_CHANGE_DELETE 33052
#define ID_BIT_CHANGE_DELETE_ALL 33053
#define ID_BIT_CHANGE_REGISTER 33054
#define ID_BIT_CHANGE_ADD 33254
