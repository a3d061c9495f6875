// The pictures the import benches convert (0x00RRGGBB): a photograph-like one and a plasma.
#pragma once

#include <windows.h>

#include <cmath>

// A photograph-like picture of side size: smooth gradients, rings and noise (the caller's,
// one value a dot), so that every part of it holds many colours.
inline DWORD PhotoColour(int x, int y, int size, unsigned noise)
{
    const int n = static_cast<int>(noise % 17) - 8;
    const double r = std::sqrt(double(x - size / 2) * (x - size / 2) + double(y - size / 3) * (y - size / 3));
    auto clamp = [](double v) { return static_cast<DWORD>(v < 0 ? 0 : v > 255 ? 255 : v); };
    const DWORD red = clamp(128 + 127 * std::sin(r / 23.0) + n);
    const DWORD green = clamp(y * 255.0 / size + n);
    const DWORD blue = clamp(x * 255.0 / size + n);
    return red << 16 | green << 8 | blue;
}

// A plasma: waves of different lengths and directions summed, their sum turned into bands of
// saturated colour running through every hue, so that each region of the picture holds its
// own few hues and blends between them.
inline DWORD PlasmaColour(int x, int y)
{
    const double pi = 3.14159265358979323846;
    const double v = std::sin(x / 61.0) + std::sin(y / 37.0) + std::sin((x + y) / 83.0) +
                     std::sin(std::sqrt(double(x - 700) * (x - 700) + double(y - 1300) * (y - 1300)) / 47.0);
    auto channel = [&](double phase) {
        return static_cast<DWORD>(127.5 + 127.5 * std::sin(v * pi / 2 + phase));
    };
    return channel(0) << 16 | channel(2 * pi / 3) << 8 | channel(4 * pi / 3);
}
