// Resource ids of small window classes, tab control and tab view, docking host windows.
// Ids chosen here (not given by the documents' formats): own ids 11000-11499.
#pragma once

// Filters of the file-link picker's browse dialog (the ids the link kinds use).
#define IDS_LINK_FILTER_PALETTE 485
#define IDS_LINK_FILTER_CHARACTER 486
#define IDS_LINK_FILTER_CELL 487
