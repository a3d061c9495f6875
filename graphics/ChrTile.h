// ChrTile: one 8 x 8 character of a character bitmap as it is kept in memory: palette
// number (255: no colours), 64 colour indices row by row, flag byte.
#pragma once

#include <windows.h>

#pragma pack(push, 1)
struct ChrTile {
    BYTE palette;
    BYTE pixels[64];
    BYTE flags;
};
#pragma pack(pop)
static_assert(sizeof(ChrTile) == 66, "a tile record is 66 bytes");
