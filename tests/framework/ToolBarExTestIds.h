// Ids of the tool-bar test resources.
#pragma once
#define IDR_TBX_TOOLBAR 11401
#define IDR_TBX_MISSING 11402
#define ID_TBX_FIRST 11410
#define ID_TBX_SECOND 11411
