// CDibImage: BMP files, packed images and packed DIBs. Everything read here comes from a
// file or another process, so every size and count is checked against the bytes there
// before a pixel is touched.
#include "DibImage.h"
#include "FileMessages.h"

#include <cstring>

namespace
{
const size_t kFileHeaderSize = 14;
const size_t kInfoHeaderSize = 40;
const size_t kLargestInfoHeader = 124;

uint32_t ReadU32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<BYTE>& out)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = false;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF)
    {
        try
        {
            out.assign(static_cast<size_t>(size.QuadPart), 0);
            DWORD read = 0;
            ok = out.empty() ||
                 (ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &read, nullptr) &&
                  read == out.size());
        }
        catch (const std::bad_alloc&)
        {
            ok = false;
        }
    }
    CloseHandle(file);
    return ok;
}
} // namespace

bool CheckPackedDib(const BYTE* data, size_t length, int* paletteEntries, size_t* rowsOffset)
{
    if (!data || length < kInfoHeaderSize)
        return false;
    uint32_t headerSize = ReadU32(data);
    int32_t width = static_cast<int32_t>(ReadU32(data + 4));
    int32_t height = static_cast<int32_t>(ReadU32(data + 8));
    uint16_t planes = ReadU16(data + 12);
    uint16_t bpp = ReadU16(data + 14);
    uint32_t compression = ReadU32(data + 16);
    uint32_t colorsUsed = ReadU32(data + 32);
    if (headerSize < kInfoHeaderSize || headerSize > kLargestInfoHeader || headerSize > length)
        return false;
    if (width <= 0 || height <= 0 || planes != 1 || compression != BI_RGB)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return false;
    uint64_t entries;
    if (bpp <= 8)
    {
        if (colorsUsed > (1u << bpp))
            return false;
        entries = colorsUsed ? colorsUsed : (1u << bpp);
    }
    else
    {
        // A true-colour DIB may carry an optional colour table that the rows follow.
        if (colorsUsed > 256)
            return false;
        entries = colorsUsed;
    }
    uint64_t rows = headerSize + entries * 4;
    uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
    uint64_t needed = rows + stride * static_cast<uint64_t>(height);
    if (needed > length)
        return false;
    if (paletteEntries)
        *paletteEntries = bpp <= 8 ? static_cast<int>(entries) : 0;
    if (rowsOffset)
        *rowsOffset = static_cast<size_t>(rows);
    return true;
}

bool CDibImage::LoadPackedDib(const BYTE* data, size_t length)
{
    int entries = 0;
    size_t rowsOffset = 0;
    if (!CheckPackedDib(data, length, &entries, &rowsOffset))
        return false;
    int width = static_cast<int>(ReadU32(data + 4));
    int height = static_cast<int>(ReadU32(data + 8));
    int bpp = ReadU16(data + 14);
    CDibImage image;
    // The image keeps a full palette; entries the DIB does not give stay black.
    if (!image.Create(width, height, 1, bpp, 0))
        return false;
    image.m_info->biXPelsPerMeter = static_cast<LONG>(ReadU32(data + 24));
    image.m_info->biYPelsPerMeter = static_cast<LONG>(ReadU32(data + 28));
    for (int n = 0; n < entries; ++n)
    {
        const BYTE* q = data + ReadU32(data) + n * 4;
        image.m_palette[n] = RGBQUAD{q[0], q[1], q[2], q[3]};
    }
    std::memcpy(image.m_bits, data + rowsOffset, static_cast<size_t>(image.m_stride) * height);
    AdoptBuffer(std::move(image.m_buffer));
    image.m_bits = nullptr;
    image.m_info = nullptr;
    image.m_fileHeader = nullptr;
    image.m_palette = nullptr;
    return true;
}

std::vector<BYTE> CDibImage::GetPackedDib() const
{
    if (m_buffer.size() <= kFileHeaderSize)
        return {};
    return std::vector<BYTE>(m_buffer.begin() + kFileHeaderSize, m_buffer.end());
}

CDibImage::CDibImage(const BYTE* packed, size_t length)
{
    if (packed && length > kFileHeaderSize && packed[0] == 'B' && packed[1] == 'M')
        LoadPackedDib(packed + kFileHeaderSize, length - kFileHeaderSize);
}

bool CDibImage::ReadBmp(const char* path)
{
    std::vector<BYTE> file;
    if (!ReadWholeFile(path, file))
        return false;
    if (file.size() <= kFileHeaderSize || file[0] != 'B' || file[1] != 'M' ||
        !LoadPackedDib(file.data() + kFileHeaderSize, file.size() - kFileHeaderSize))
    {
        ReportDamagedFile(path);
        return false;
    }
    return true;
}

bool CDibImage::WriteBmp(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = m_buffer.empty() ||
              (WriteFile(file, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &written,
                         nullptr) &&
               written == m_buffer.size());
    CloseHandle(file);
    return ok;
}

bool CDibImage::CreateFromParts(const BITMAPINFOHEADER& info, const RGBQUAD* palette,
                                const BYTE* rows, size_t rowBytes)
{
    int bpp = info.biBitCount;
    int stride = StrideFor(info.biWidth, bpp);
    if (stride == 0 || info.biWidth <= 0 || info.biHeight < 0 ||
        static_cast<uint64_t>(stride) * info.biHeight > rowBytes ||
        (bpp <= 8 && info.biClrUsed > (1u << bpp)))
        return false;
    size_t entries = 0;
    if (palette && bpp <= 8)
        entries = info.biClrUsed ? info.biClrUsed : (1u << bpp);
    std::vector<BYTE> buffer(54 + entries * 4 + rowBytes, 0);
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(buffer.data());
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(buffer.size());
    file->bfOffBits = static_cast<DWORD>(54 + entries * 4);
    BITMAPINFOHEADER header = info;
    header.biSize = 40;
    std::memcpy(buffer.data() + 14, &header, 40);
    if (entries)
        std::memcpy(buffer.data() + 54, palette, entries * 4);
    if (rowBytes)
        std::memcpy(buffer.data() + 54 + entries * 4, rows, rowBytes);
    AdoptBuffer(std::move(buffer));
    return true;
}
