// CChrClipImage: picture and cell data of copied characters.
#include "ChrClipImage.h"

#include "platform/ByteReader.h"
#include "platform/OleDataObject.h"

#include <algorithm>

// Holds a copied picture together with two bytes of cell data per pixel, stored row by row. Create
// and paste first size the picture and then reset the cell data to match it; a paste then lays the
// clipboard's cell bytes over those defaults. HideFilteredPixels reads the cell data to decide
// which picture pixels to overwrite.
CChrClipImage::CChrClipImage() = default;

CChrClipImage::~CChrClipImage() = default;

CLIPFORMAT CChrClipImage::GetCellDataFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CADchrdata"));
}

void CChrClipImage::ResetCellData()
{
    size_t pixels = static_cast<size_t>(std::max(GetWidth(), 0)) * std::max(GetHeight(), 0);
    m_cellData.assign(pixels * 2, 0);
    // Pixels the cell data never reaches paste as nothing rather than as index 0.
    for (size_t p = 0; p < pixels; ++p)
        m_cellData[2 * p + 1] = 255;
}

bool CChrClipImage::Create(int width, int height, int planes, int bitsPerPixel, int colorsUsed,
                           int bitsOffset)
{
    m_cellData.clear();
    if (!CDibImage::Create(width, height, planes, bitsPerPixel, colorsUsed, bitsOffset))
        return false;
    ResetCellData();
    return true;
}

bool CChrClipImage::PasteFromDataObject(COleDataObject& data)
{
    if (!CDibImage::PasteFromDataObject(data) || !TakeTrueColour())
        return false;
    // A picture that already has 24 bits or more passes TakeTrueColour without a Create, so the
    // cell data must be sized here.
    ResetCellData();
    HGLOBAL global = data.GetGlobalData(GetCellDataFormat());
    if (!global)
        return false;
    bool taken = false;
    if (const void* bytes = GlobalLock(global)) {
        CByteReader reader(bytes, GlobalSize(global));
        // A longer block is cut and a shorter one leaves the remaining pixels at their defaults:
        // for 2 x 1 pixels (4 bytes), a 2-byte block fills pixel 0 and pixel 1 stays 0, 255.
        size_t n = std::min(reader.Size(), m_cellData.size());
        taken = reader.ReadBytes(m_cellData.data(), n);
        GlobalUnlock(global);
    }
    GlobalFree(global);
    return taken;
}

bool CChrClipImage::TakeTrueColour()
{
    const int width = GetWidth(), height = GetHeight();
    if (GetBitsPerPixel() >= 24 || width <= 0 || height <= 0)
        return true;
    // The colours are all read out before Create, which replaces the picture they come from.
    std::vector<RGBQUAD> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixelColor(x, y));
    if (!Create(width, height, 1, 24, 0))
        return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const RGBQUAD& q = pixels[static_cast<size_t>(y) * width + x];
            SetPixelColor(x, y, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }
    return true;
}

void CChrClipImage::HideFilteredPixels(const std::vector<int>& table)
{
    int width = GetWidth(), height = GetHeight();
    if (m_cellData.size() < static_cast<size_t>(width) * height * 2)
        return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pixel's first cell byte selects the entry one above it: byte 5 looks at
            // table[6], and table[0] is never consulted. Bytes beyond the table leave their pixel
            // unchanged.
            size_t entry = 1 + static_cast<size_t>(m_cellData[(static_cast<size_t>(y) * width + x) * 2]);
            if (entry < table.size() && table[entry] == 0)
                SetPixel(x, y, 1);
        }
    DeleteCachedBitmap();
}
