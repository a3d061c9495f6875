// RuntimeScene.h - what the runtime files carry for the target to show: the cells of a cell
// file as OBJ attribute words (the three 16-bit words the display engine reads per OBJ), the
// cell animations, the multi-cells (placed cell animations) and the multi-cell animations.
// The converter stand-in takes them from the native files (".zce": blocks CELL and ANIM;
// ".zmc": blocks MCEL and ANIM) and writes them after the runtime file's head; the target
// simulator reads them back when an animation list names the files.
//
// Contents, little-endian:
//   cells:       u32 n; per cell u32 OBJ count, then three u16 attribute words per OBJ
//   animations:  u32 n; per animation u32 frame count, then per frame u16 index (of the cell,
//                or of the multi-cell), u16 duration, i32 translation x, i32 translation y
//   multi-cells: u32 n; per multi-cell u32 placement count, then per placement i32 x, i32 y,
//                i32 cell animation index
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "standins/RuntimeFile.h"

// One OBJ: attribute 0 (y in bits 0-7, affine 8, double size 9, mode 10-11, mosaic 12,
// 256 colours 13, shape 14-15), attribute 1 (x in bits 0-8, flips 12-13 unless affine, size
// 14-15) and attribute 2 (character name 0-9, priority 10-11, palette 12-15).
struct RuntimeObj {
    WORD attribute[3] = {};
};
struct RuntimeFrame {
    WORD index = 0;
    WORD duration = 0;
    LONG translateX = 0;
    LONG translateY = 0;
};
struct RuntimeAnimation {
    std::vector<RuntimeFrame> frames;
};
struct RuntimePlacement {
    LONG x = 0;
    LONG y = 0;
    LONG animation = 0;
};

// What an animation list's four runtime files held.
struct RuntimeScene {
    std::vector<std::vector<RuntimeObj>> cells;
    std::vector<RuntimeAnimation> cellAnimations;
    std::vector<std::vector<RuntimePlacement>> multiCells;
    std::vector<RuntimeAnimation> multiCellAnimations;
};

namespace RuntimeContents {

// The contents of the runtime file of kind, taken from its source (a native file whose
// blocks were checked); an empty text, or why the source's blocks cannot be taken.
std::string FromSource(RuntimeKind kind, const std::vector<BYTE>& source, std::vector<BYTE>& out);
// The contents of the runtime file of kind put into the scene; FALSE when they are damaged.
BOOL Read(RuntimeKind kind, const BYTE* contents, size_t size, RuntimeScene& scene);

}  // namespace RuntimeContents
