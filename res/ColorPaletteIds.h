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

// Captions of the two colour palette windows ("%d" is the window's number).
#define IDS_COLOR_PALETTE_CAPTION 10600
#define IDS_COLOR_PALETTE_BASE_CAPTION 10601
