// Resource ids of the colour palette windows: the palette form, its dock frame's list and
// the window captions. Own ids chosen here: 10600-10699.
#pragma once

// The palette form and its controls.
#define IDD_COLOR_PALETTE 301
#define IDC_COLOR_GRID 1002
#define IDC_PALETTE_DOC_COMBO 1003
#define IDC_COLOR_SWATCH 1006
#define IDC_COLOR_SWATCH_TEXT 2303
// Hidden labels whose bottom-right corners mark the folded sizes of the form.
#define IDC_FOLD_EDIT_PANEL 2024
#define IDC_FOLD_SUB_PALETTE 2025
#define IDC_FOLD_BOTH 2026
#define IDC_FOLD_NEITHER 2027
#define IDC_FOLD_PRINT_PREVIEW 2028

// The colour edit panel: the colour field, the HSB key buttons, and per row (red, green,
// blue, hue, saturation, brightness) a label, a value edit, an up-down and a gradient bar;
// the RGB step up-down with its label, the hidden gradation box and the palette-number bar.
#define IDC_COLOR_FIELD 1652
#define IDC_COLOR_EDIT_R 1665
#define IDC_COLOR_EDIT_G 1672
#define IDC_COLOR_EDIT_B 1673
#define IDC_COLOR_EDIT_H 1676
#define IDC_COLOR_GRADATION_BOX 1685
#define IDC_COLOR_EDIT_S 1692
#define IDC_COLOR_EDIT_V 1705
#define IDC_COLOR_STEP_LABEL 2003
#define IDC_COLOR_LABEL_R 2013
#define IDC_COLOR_LABEL_G 2014
#define IDC_COLOR_LABEL_B 2015
#define IDC_COLOR_LABEL_H 2016
#define IDC_COLOR_LABEL_S 2017
#define IDC_COLOR_LABEL_V 2018
#define IDC_COLOR_SPIN_R 2047
#define IDC_COLOR_SPIN_G 2048
#define IDC_COLOR_SPIN_B 2049
#define IDC_COLOR_SPIN_H 2050
#define IDC_COLOR_SPIN_S 2051
#define IDC_COLOR_SPIN_V 2052
#define IDC_COLOR_SPIN_STEP 2053
#define IDC_COLOR_BAR_R 2058
#define IDC_COLOR_BAR_G 2059
#define IDC_COLOR_BAR_B 2060
#define IDC_COLOR_FIELD_FRAME 2061
#define IDC_COLOR_BAR_H 2062
#define IDC_COLOR_BAR_S 2063
#define IDC_COLOR_BAR_V 2064
#define IDC_COLOR_PALETTE_NUMBER 2065
#define IDC_COLOR_KEY_H 2286
#define IDC_COLOR_KEY_S 2287
#define IDC_COLOR_KEY_B 2288

// Notify ids of the panel rows and the colour field.
#define IDN_COLOR_ROW_R 4097
#define IDN_COLOR_ROW_G 4098
#define IDN_COLOR_ROW_B 4099
#define IDN_COLOR_ROW_H 4100
#define IDN_COLOR_ROW_S 4101
#define IDN_COLOR_ROW_V 4102
#define IDN_COLOR_ROW_STEP 4104
#define IDN_COLOR_ROW_GRADATION 4105
#define IDN_COLOR_ROW_PALETTE 4106

// The view's command that shows or hides the colour edit panel.
#define ID_COLOR_EDIT_PANEL 33004

// Captions of the two colour palette windows ("%d" is the window's number).
#define IDS_COLOR_PALETTE_CAPTION 10600
#define IDS_COLOR_PALETTE_BASE_CAPTION 10601

// The tool bars of the colour palette windows: the document bar (list place, up, down, save,
// close), the edit bar (edit modes, arranging, gradations, verifying), the flip bar (mask
// selection, flips) and the panel bar (edit panel, the other window).
#define IDR_PALETTE_EDIT_BAR 364
#define IDR_PALETTE_DOC_BAR 477
#define IDR_PALETTE_FLIP_BAR 479
#define IDR_PALETTE_PANEL_BAR 495
// The view's commands of the document list and of the other colour palette window.
#define ID_PALETTE_PREVIOUS 33001
#define ID_PALETTE_NEXT 33002
#define ID_PALETTE_OTHER_WINDOW 33210

// The palette editing commands of the view.
#define ID_PALETTE_DELETE 32795
#define ID_PALETTE_SELECT_ALL 32922
#define ID_PALETTE_ARRANGE_PALETTES 33005
#define ID_PALETTE_ARRANGE_MODE 33033
#define ID_PALETTE_GRADATION_HORZ 33115
#define ID_PALETTE_GRADATION_VERT 33116
#define ID_PALETTE_GRADATION_ROW 33117
#define ID_PALETTE_GRADATION_COLUMN 33118
#define ID_PALETTE_SORT_GREEN 33125
#define ID_PALETTE_SORT_SATURATION 33127
#define ID_PALETTE_SORT_BLUE 33129
#define ID_PALETTE_SORT_HUE 33130
#define ID_PALETTE_SORT_RGB 33131
#define ID_PALETTE_SORT_RED 33132
#define ID_PALETTE_COMBINE_DUPLICATES 33134
#define ID_PALETTE_SORT_BRIGHTNESS 33135
#define ID_PALETTE_VERIFY_COLORS 33147
#define ID_PALETTE_REAL_TIME 33148
#define ID_PALETTE_REPLACE_MODE 33149
#define ID_PALETTE_SELECT_LINE 33150
#define ID_PALETTE_INVERT 33152
#define ID_PALETTE_GRAYSCALE 33154
#define ID_PALETTE_INVERT_COLORS 33155
#define ID_PALETTE_BINARY 33156
#define ID_PALETTE_INVERT_LINE 33157
#define ID_PALETTE_INVERT_COLUMN 33158
#define ID_PALETTE_DOTS 33161
#define ID_PALETTE_COPY_MODE 33162
#define ID_PALETTE_MASK_SELECTION 33204
#define ID_PALETTE_COMBINE_MODE 33242

// Questions before an operation that may spoil characters.
#define IDS_PALETTE_SORT_QUESTION 390
#define IDS_PALETTE_INVERT_QUESTION 393
