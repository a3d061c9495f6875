// Resource ids of the multi-cell animation window and of multi-cell printing.
#pragma once
#define IDS_MULTICELL_ANIMATION 289
#define IDS_MULTICELL_ANIME_COLUMN 3430
#define IDS_PRINT_NOTHING_FITS 3431
