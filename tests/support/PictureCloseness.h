// How close an imported picture lies to the picture it was made from, as the eye sees it: the
// eye averages neighbouring dots, so a dithered import is near its picture when the averages
// of small squares of dots agree, whatever the single dots are.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <functional>

// The mean, over the whole 4 x 4 squares of dots of a width x height picture and their three
// channels, of the distance between the square's average in the picture (source(x, y) as a
// BMP file holds it, 0x00RRGGBB) and in the import (made(x, y) as a palette holds it,
// 0x00BBGGRR).
inline double SquareAverageError(int width, int height, const std::function<DWORD(int, int)>& source,
                                 const std::function<DWORD(int, int)>& made)
{
    double total = 0;
    long long squares = 0;
    for (int top = 0; top + 4 <= height; top += 4)
        for (int left = 0; left + 4 <= width; left += 4) {
            int inSource[3] = {}, inMade[3] = {};
            for (int y = top; y < top + 4; ++y)
                for (int x = left; x < left + 4; ++x) {
                    const DWORD s = source(x, y), m = made(x, y);
                    for (int c = 0; c < 3; ++c) {
                        inSource[c] += static_cast<int>((s >> (16 - 8 * c)) & 0xFF);
                        inMade[c] += static_cast<int>((m >> (8 * c)) & 0xFF);
                    }
                }
            for (int c = 0; c < 3; ++c)
                total += std::abs(inSource[c] - inMade[c]) / 16.0;
            ++squares;
        }
    return squares > 0 ? total / (3.0 * squares) : 0;
}
