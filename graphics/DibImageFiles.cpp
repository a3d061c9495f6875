// CDibImage: BMP files, packed images and packed DIBs. Everything read here comes from a
// file or another process, so every size and count is checked against the bytes there
// before a pixel is touched.
#include "DibImage.h"
#include "FileMessages.h"
#include "platform/ByteReader.h"
#include "platform/File.h"

#include <cstring>

namespace {
const size_t kFileHeaderSize = 14;
const size_t kInfoHeaderSize = 40;
const size_t kLargestInfoHeader = 124;

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<BYTE>& out)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        ULONGLONG length = file.GetLength();
        // The limit keeps the length within what the UINT count of the single Read call can hold.
        if (length > 0x7FFFFFFF)
            return false;
        out.assign(static_cast<size_t>(length), 0);
        UINT read = out.empty() ? 0 : file.Read(out.data(), static_cast<UINT>(out.size()));
        // A short read shrinks the vector to the bytes that arrived. An empty file still counts as
        // read; ReadBmp then rejects it as damaged.
        out.resize(read);
        return true;
    } catch (CException* e) {
        // MFC throws its exceptions by pointer, and the handler that ends one must free it.
        e->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
}  // namespace

bool CheckPackedDib(const BYTE* data, size_t length, int* paletteEntries, size_t* rowsOffset)
{
    if (!data)
        return false;
    CByteReader reader(data, length);
    DWORD headerSize = 0, compression = 0, imageSize = 0, colorsUsed = 0;
    LONG width = 0, height = 0, xResolution = 0, yResolution = 0;
    WORD planes = 0, bpp = 0;
    if (!reader.ReadU32(headerSize) || !reader.ReadI32(width) || !reader.ReadI32(height) ||
        !reader.ReadU16(planes) || !reader.ReadU16(bpp) || !reader.ReadU32(compression) ||
        !reader.ReadU32(imageSize) || !reader.ReadI32(xResolution) || !reader.ReadI32(yResolution) ||
        !reader.ReadU32(colorsUsed))
        return false;
    // Headers longer than 40 bytes are accepted, but their extra fields are skipped: the seek goes
    // to the declared header end, where the palette starts.
    if (headerSize < kInfoHeaderSize || headerSize > kLargestInfoHeader || !reader.Seek(headerSize))
        return false;
    // A negative height marks a top-down DIB; it is refused along with zero because the image
    // buffer holds bottom-up rows.
    if (width <= 0 || height <= 0 || planes != 1 || compression != BI_RGB)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return false;
    size_t entries;
    if (bpp <= 8) {
        if (colorsUsed > (1u << bpp))
            return false;
        // Zero colours used means a full palette, so 4 bpp gives 16 entries. The test above keeps
        // a larger count from overrunning the palette that LoadPackedDib fills.
        entries = colorsUsed ? colorsUsed : (1u << bpp);
    } else {
        // A true-colour DIB may carry an optional colour table that the rows follow.
        if (colorsUsed > 256)
            return false;
        entries = colorsUsed;
    }
    // The stride is kept as an int: a wider image cannot be held.
    unsigned long long stride = ((static_cast<unsigned long long>(width) * bpp + 31) / 32) * 4;
    if (stride > 0x7FFFFFFF || !reader.Skip(entries * 4))
        return false;
    size_t rows = reader.Position();
    if (!CByteReader::CountFits(static_cast<size_t>(height), static_cast<size_t>(stride), reader.Remaining()))
        return false;
    // A true-colour table is reported as 0 entries, so the caller copies none of it, while
    // rowsOffset already lies past it.
    if (paletteEntries)
        *paletteEntries = bpp <= 8 ? static_cast<int>(entries) : 0;
    if (rowsOffset)
        *rowsOffset = rows;
    return true;
}

bool CDibImage::LoadPackedDib(const BYTE* data, size_t length)
{
    int entries = 0;
    size_t rowsOffset = 0;
    if (!CheckPackedDib(data, length, &entries, &rowsOffset))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof(header));
    int width = header.biWidth, height = header.biHeight, bpp = header.biBitCount;
    // The new image is built in a local object, so a failed Create leaves the current one as it
    // was.
    CDibImage image;
    // The image keeps a full palette; entries the DIB does not give stay black.
    if (!image.Create(width, height, 1, bpp, 0))
        return false;
    image.m_info->biXPelsPerMeter = header.biXPelsPerMeter;
    image.m_info->biYPelsPerMeter = header.biYPelsPerMeter;
    // The palette is found through the block's own header size, which may exceed the 40 bytes
    // copied into header.
    if (entries)
        std::memcpy(image.m_palette, data + header.biSize, static_cast<size_t>(entries) * 4);
    std::memcpy(image.m_bits, data + rowsOffset, static_cast<size_t>(image.m_stride) * height);
    AdoptBuffer(std::move(image.m_buffer));
    // The local object's pointers still refer to the buffer just handed over, so they are cleared
    // before it is destroyed.
    image.m_bits = nullptr;
    image.m_info = nullptr;
    image.m_fileHeader = nullptr;
    image.m_palette = nullptr;
    return true;
}

std::vector<BYTE> CDibImage::GetPackedDib() const
{
    NeedPixels();
    // The test also covers an empty buffer, where stepping past the file header would leave the
    // vector.
    if (m_buffer.size() <= kFileHeaderSize)
        return {};
    return std::vector<BYTE>(m_buffer.begin() + kFileHeaderSize, m_buffer.end());
}

CDibImage::CDibImage(const BYTE* packed, size_t length)
{
    // Only the signature of the file header is read; the rows are located from the info header and
    // palette size. A refused image leaves the members at their empty defaults.
    if (packed && length > kFileHeaderSize && packed[0] == 'B' && packed[1] == 'M')
        LoadPackedDib(packed + kFileHeaderSize, length - kFileHeaderSize);
}

bool CDibImage::ReadBmp(const char* path)
{
    std::vector<BYTE> file;
    if (!ReadWholeFile(path, file))
        return false;
    // A file that cannot be opened fails silently above; only one that was read but does not hold
    // a usable image is reported.
    if (file.size() <= kFileHeaderSize || file[0] != 'B' || file[1] != 'M' ||
        !LoadPackedDib(file.data() + kFileHeaderSize, file.size() - kFileHeaderSize)) {
        ReportDamagedFile(path);
        return false;
    }
    return true;
}

bool CDibImage::WriteBmp(const char* path)
{
    NeedPixels();
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // An image without a buffer leaves a zero-length file and counts as success. The byte count is
    // compared because a write can succeed yet store less than asked.
    bool ok = m_buffer.empty() ||
              (WriteFile(file, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &written, nullptr) &&
               written == m_buffer.size());
    CloseHandle(file);
    return ok;
}

bool CDibImage::CreateFromParts(const BITMAPINFOHEADER& info, const RGBQUAD* palette, const BYTE* rows,
                                size_t rowBytes)
{
    int bpp = info.biBitCount;
    int stride = StrideFor(info.biWidth, bpp);
    // The product is taken in 64 bits because stride times height can exceed an int. Zero height
    // passes, and rows may hold more bytes than needed; the surplus is copied too.
    if (stride == 0 || info.biWidth <= 0 || info.biHeight < 0 ||
        static_cast<uint64_t>(stride) * info.biHeight > rowBytes ||
        (bpp <= 8 && info.biClrUsed > (1u << bpp)))
        return false;
    size_t entries = 0;
    if (palette && bpp <= 8)
        entries = info.biClrUsed ? info.biClrUsed : (1u << bpp);
    // The 54 bytes are the 14-byte file header plus the 40-byte info header. With a full 8 bpp
    // palette the rows start at 54 + 256 * 4 = 1078.
    std::vector<BYTE> buffer(54 + entries * 4 + rowBytes, 0);
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(buffer.data());
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(buffer.size());
    file->bfOffBits = static_cast<DWORD>(54 + entries * 4);
    BITMAPINFOHEADER header = info;
    // Exactly 40 header bytes are copied, so the size field must say 40 whatever the caller's
    // header declared, or the palette would be looked for in the wrong place.
    header.biSize = 40;
    std::memcpy(buffer.data() + 14, &header, 40);
    if (entries)
        std::memcpy(buffer.data() + 54, palette, entries * 4);
    if (rowBytes)
        std::memcpy(buffer.data() + 54 + entries * 4, rows, rowBytes);
    AdoptBuffer(std::move(buffer));
    return true;
}
