// Resource ids of the properties pane and its tree-list control: the column titles, the
// face of the pane's font and the folder browser's title. Own ids 11600-11619.
#pragma once

#define IDS_PROP_COLUMN_ITEMS 220
#define IDS_PROP_COLUMN_PARAMETER 221
#define IDS_PROP_FONT_FACE 222
#define IDS_TREELIST_SELECT_DIRECTORY 11600
#define IDS_PROP_COMMENT_HINT 11601
