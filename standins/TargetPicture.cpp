// TargetPicture.cpp - a BG layer of the simulated target, and pictures as BMP files.
#include "TargetPicture.h"

#include <cstring>

#include "standins/RuntimeFile.h"
#include "standins/TargetLayers.h"

// Turns one BG layer into pixels and pixels into a bitmap file. Render fills the picture with the
// backdrop and then overwrites the dots where the layer is not clear. Write passes that result to
// WriteBitmap, which also takes pixels from elsewhere and builds the whole file in memory before
// handing it on to be written.
BOOL CTargetPicture::Render(const CTargetMachine& machine, int bg, int& width, int& height,
                            std::vector<COLORREF>& pixels)
{
    if (bg < 0 || bg > 3)
        return FALSE;
    // The layer keeps a pointer to this object, so it must be declared before the layer and
    // outlive it.
    const TargetMemory memory(machine);
    const TargetRegisters registers(machine);
    const CTargetBgLayer layer(registers, memory, bg);
    width = layer.Width();
    height = layer.Height();
    pixels.assign((size_t)width * height, FromBgr555(memory.Backdrop()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            WORD colour = 0;
            if (layer.Dot(x, y, colour))
                pixels[(size_t)y * width + x] = FromBgr555(colour);
        }
    }
    return TRUE;
}

BOOL CTargetPicture::Write(const CTargetMachine& machine, int bg, const std::string& path)
{
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    if (!Render(machine, bg, width, height, pixels))
        return FALSE;
    return WriteBitmap(path, width, height, pixels);
}

BOOL CTargetPicture::WriteBitmap(const std::string& path, int width, int height,
                                 const std::vector<COLORREF>& pixels)
{
    // The count must match exactly, as the loops below index pixels by width and height alone.
    if (width <= 0 || height <= 0 || pixels.size() != (size_t)width * height)
        return FALSE;
    // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
    const DWORD stride = ((DWORD)width * 3 + 3) & ~3u;
    const DWORD imageSize = stride * height;
    std::vector<BYTE> file(14 + 40 + imageSize, 0);
    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfSize = (DWORD)file.size();
    fileHeader.bfOffBits = 14 + 40;
    BITMAPINFOHEADER info = {};
    info.biSize = 40;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = imageSize;
    std::memcpy(file.data(), &fileHeader, 14);
    std::memcpy(file.data() + 14, &info, 40);
    for (int y = 0; y < height; ++y) {
        // A positive height means the rows are stored bottom up, so the top row goes last.
        BYTE* row = file.data() + 54 + (size_t)(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = pixels[(size_t)y * width + x];
            row[x * 3] = GetBValue(colour);
            row[x * 3 + 1] = GetGValue(colour);
            row[x * 3 + 2] = GetRValue(colour);
        }
    }
    return CRuntimeFile::WriteWhole(path, file);
}
