// Resource ids of the colour palette view's context menu and of its commands that no
// tool bar carries.
#pragma once

#define IDR_PALETTE_CONTEXT_MENU 245
#define ID_PALETTE_NEW_PALETTE 33021
#define ID_PALETTE_START_OVER_ITEM 32923
