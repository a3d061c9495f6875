// TargetPicture.h - CTargetPicture, a BG layer of the simulated target alone, as its memory
// holds it: its whole map decoded from the BG control and display control registers, the
// characters, the screen and the palettes (extended ones included), without scrolling and
// whether the layer is shown or not; colour 0 shows the backdrop (the first BG palette
// colour). The display as the target's screen shows it is CTargetDisplay.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "standins/TargetMachine.h"

class CTargetPicture
{
public:
    // The pixels of BG layer bg (0-3), row by row from the top, as 0x00BBGGRR values; FALSE
    // for another bg.
    static BOOL Render(const CTargetMachine& machine, int bg, int& width, int& height,
                       std::vector<COLORREF>& pixels);
    // Writes the layer as a 24-bit BMP file; FALSE when bg is wrong or the file cannot be written.
    static BOOL Write(const CTargetMachine& machine, int bg, const std::string& path);
    // Writes pixels (row by row from the top) as a 24-bit BMP file; FALSE on failure.
    static BOOL WriteBitmap(const std::string& path, int width, int height,
                            const std::vector<COLORREF>& pixels);
};
