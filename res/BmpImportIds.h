// Resource ids of the BMP import questions: "Import Options" and "Import Mode Selection".
#pragma once

// "Import Options": how a BMP image becomes character data.
#define IDD_BMP_IMPORT_OPTIONS 138
#define IDC_BMP_IMPORT_LAYOUT_16X16 1008
#define IDC_BMP_IMPORT_LAYOUT_256X1 1009
#define IDC_BMP_IMPORT_PALETTE_COUNT 1010
#define IDC_BMP_IMPORT_TRANSPARENT 1011
#define IDC_BMP_IMPORT_ERROR_DIFFUSION 1012
#define IDC_BMP_IMPORT_PATTERN_DITHER 1051
#define IDC_BMP_IMPORT_TWO_PASS 1732
#define IDC_BMP_IMPORT_FIXED_PALETTE 2288
#define IDC_BMP_IMPORT_NEW_PALETTE 2309
#define IDC_BMP_IMPORT_LAYOUT_256X16 2310

// "Import Mode Selection": whether an indexed BMP's palette is re-made or taken over.
#define IDD_INDEX_BMP_IMPORT 299
#define IDC_INDEX_BMP_MODIFY 1921
#define IDC_INDEX_BMP_KEEP 1922
