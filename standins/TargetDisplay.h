// TargetDisplay.h - CTargetDisplay, the picture the target's screen (256 x 192 dots) shows,
// composed from what the simulator holds:
//   - the BG layers the display control shows (BG0 not while it shows 3D), text layers moved
//     by their scroll offsets, affine layers through their reference points and parameters;
//   - the OBJs of the placements of the last animation list: the first frame of each placed
//     animation, its cell's OBJs (for a multi-cell animation, the cells of the multi-cell's
//     placed cell animations) as the runtime files of the run held them, their characters and
//     palettes from the target's memory, in 2D or 1D mapping as the display control says;
//   - layers in front by priority (0 first), an OBJ before a BG of the same priority, a lower
//     BG number before a higher one; the backdrop (the first BG palette colour) behind all;
//   - windows 0 and 1 and the OBJ window with their inside and outside controls;
//   - alpha blending (and translucent OBJs), brightness up and down, master brightness.
// Colours are 5 bits a channel; a picture's channel is that value times 8. Mosaic is not shown.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "standins/TargetMachine.h"

class CTargetDisplay
{
public:
    static const int kWidth = 256;
    static const int kHeight = 192;

    // The dots of the screen row by row from the top, as 0x00BBGGRR values.
    static void Compose(const CTargetMachine& machine, std::vector<COLORREF>& pixels);
    // Writes the screen as a 24-bit BMP file; FALSE when the file cannot be written.
    static BOOL Write(const CTargetMachine& machine, const std::string& path);
};
