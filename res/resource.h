// Resource ids of the program, shared by both language scripts and the code.
#pragma once

#define IDR_MAINFRAME 128

// character files
#define IDS_UNKNOWN_FORMAT 340
#define IDS_NEWER_VERSION 341
#define IDS_DAMAGED_FILE 358
// end of character files

// palette files
#define IDS_PATH_NOT_FOUND 307
// A path with characters the program's code page cannot hold (they came as '?').
#define IDS_PATH_NOT_REPRESENTABLE 9501
#define IDS_PALETTE_NOT_OPENED 346
#define IDS_PALETTE_TYPE 216
#define IDS_STANDARD_PALETTE 217
#define IDS_EXTENDED_PALETTE 218
// end of palette files

// character import
#define IDS_PROGRESS 147
#define IDS_NO_COLOR_PALETTE 226
#define IDS_CREATING_PALETTE 342
#define IDS_CHANGING_DOTS 343
#define IDS_CREATING_TEMP_PALETTE 344
#define IDS_CHECKING_COLORS 345
#define IDD_PROGRESS 2100
#define IDC_PROGRESS_BAR 2101
#define IDC_PROGRESS_PERCENT 2102
#define IDC_PROGRESS_MESSAGE 2103
// end of character import

// The platform layer's own texts (0xF100-0xF1FF).
#include "FrameworkIds.h"

// One header and two scripts an area, so that areas are edited apart.
#include "StartupIds.h"
#include "MainFrameIds.h"
#include "DocumentsIds.h"
#include "DocManagerIds.h"
#include "PaletteDocIds.h"
#include "WindowsIds.h"
#include "DockingIds.h"
#include "IconsIds.h"
#include "PreviewDocIds.h"
#include "PreviewLinkIds.h"
#include "PropertiesIds.h"
#include "CommandsIds.h"
#include "CharacterDocIds.h"
#include "ChrToolsIds.h"
#include "BmpImportIds.h"
#include "ColorPaletteIds.h"
#include "ProjectTreeIds.h"
#include "SceneIds.h"
#include "CellDocIds.h"
#include "MultiCellDocIds.h"
#include "ScreenDocIds.h"
#include "CellFilesIds.h"
#include "CellExportIds.h"
#include "NewDocDialogsIds.h"
#include "PaletteEditingIds.h"
#include "ChrWindowIds.h"
#include "BitChangeIds.h"
#include "NewCellDialogsIds.h"
#include "AppCommandsIds.h"
#include "CharacterImportIds.h"
#include "OptionsIds.h"
#include "AnimeWindowIds.h"
#include "CellWindowIds.h"
#include "MultiCellWindowIds.h"
// cell list panes
#include "CellListIds.h"
// multi-cell animation window
#include "MultiCellAnimeIds.h"
// multi-cell window list panes
#include "MultiCellPanesIds.h"
