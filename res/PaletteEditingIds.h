// Resource ids of the palette editing: the questions of a swap or combine drop and the
// dialog that arranges the sixteen palettes of a palette document.
#pragma once

// Questions of a drop in replace or combine mode that cannot exchange the two areas.
#define IDS_PALETTE_SWAP_OVERLAP 391
#define IDS_PALETTE_SWAP_OUT_OF_RANGE 394

// The Arrange Color Palette dialog: the palette rows, their fixed numbers, Exchange Mode.
#define IDD_ARRANGE_PALETTES 323
#define IDC_ARRANGE_EXCHANGE_MODE 2011
#define IDC_ARRANGE_ROWS 2033
#define IDC_ARRANGE_NUMBERS 2040

// The face of the printed palette's titles and numbers.
#define IDS_PALETTE_PRINT_FACE 349
