// Resource ids of the picture imports into character documents: the import commands of the
// application and the messages of the BMP check and the imports.
#pragma once

// Import commands.
#define ID_IMPORT_BMP_COMMAND 33111
// 33112 shares its number with the multi-cell limit message, which is its prompt too.
#define ID_IMPORT_PREVIOUS_COMMAND 33112
#define ID_IMPORT_BMP_KCG_COMMAND 33035
#define ID_IMPORT_KCL_COMMAND 33036
#define ID_IMPORT_KSC_COMMAND 33037
#define ID_IMPORT_KOB_COMMAND 33038
#define ID_IMPORT_BMP_MULTIPLE_COMMAND 33265

// Messages.
#define IDS_PLUGIN_IMPORT_FAILED 389
#define IDS_BMP_BITS_UNSUPPORTED 507
#define IDS_BMP_MODE_UNSUPPORTED 509
#define IDS_IMPORT_BEYOND_HARDWARE 521
#define IDS_BMP_COMPRESSED 3332
#define IDS_BMP_HEADER_UNSUPPORTED 3333
// A picture the memory cannot hold while it is read or imported.
#define IDS_IMPORT_NO_MEMORY 3334
// The caption of the progress window of a picture import.
#define IDS_IMPORT_PROGRESS_CAPTION 3331
