// Resource ids of the character window: the resize dialogs of character and screen
// documents, the character view's context menus and the commands they hold.
// Ids chosen here (not given by the documents' formats): own ids 14600-14649.
#pragma once

// The resize dialogs (new width and height in characters).
#define IDD_CHR_RESIZE_CHARACTER 496
#define IDD_CHR_RESIZE_SCREEN 500
#define IDC_CHR_RESIZE_WIDTH 2316
#define IDC_CHR_RESIZE_HEIGHT 2317
#define IDC_CHR_RESIZE_CAUTION 14600
#define IDC_CHR_RESIZE_NEW_SIZE 14601

// The context menus of the character view: over a floating selection, and elsewhere.
#define IDR_CHR_SELECTION_MENU 174
#define IDR_CHR_VIEW_MENU 179

// Commands of the character window.
#define ID_CHR_APPLY_BIT_CHANGE 32785
#define ID_CHR_SELECTION_SIZE 32960
#define ID_CHR_REGISTER_BIT_CHANGE 33054
#define ID_CHR_RESIZE_EDIT_AREA 33226
// Resize Edit Area of a screen.
#define ID_SCR_RESIZE_EDIT_AREA 33243
