// Reading and checking a BMP file for an import.
#include "BmpFileReader.h"

#include "CharacterFileOpener.h"
#include "ChrImageSize.h"
#include "DibImage.h"
#include "UserMessages.h"
#include "platform/ByteReader.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// The file header gives the file's length in 32 bits: a longer file cannot be the BMP it
// describes.
constexpr ULONGLONG kLargestBmpFile = 0xFFFFFFFFull;

BmpFileResult ReadWhole(const char* path, std::vector<BYTE>& bytes)
{
    const UINT flags = CFile::modeRead | CFile::shareDenyWrite;
    try {
        std::unique_ptr<CFile> file;
        if (CharacterFileOpener opener = GetCharacterFileOpener()) {
            file.reset(opener(path, flags));
            if (!file)
                return BmpFileResult::Unreadable;
        } else {
            file = std::make_unique<CFile>(path, flags);
        }
        const ULONGLONG length = file->GetLength();
        if (length > kLargestBmpFile)
            return BmpFileResult::Damaged;
        if (length > FreeMemoryBytes())
            return BmpFileResult::OutOfMemory;
        bytes.resize(static_cast<size_t>(length));
        size_t done = 0;
        while (done < bytes.size()) {
            const UINT chunk = static_cast<UINT>(std::min<size_t>(bytes.size() - done, 1u << 24));
            const UINT read = file->Read(bytes.data() + done, chunk);
            if (read == 0)
                break;
            done += read;
        }
        bytes.resize(done);
        return BmpFileResult::Ok;
    } catch (CFileException* error) {
        GetUserMessages().ReportException(*error);
        error->Delete();
        return BmpFileResult::Unreadable;
    } catch (const std::bad_alloc&) {
        std::vector<BYTE>().swap(bytes);
        return BmpFileResult::OutOfMemory;
    }
}

// Checks the whole file's bytes and, when they hold a picture the import reads, turns them
// into the packed picture where they lie: the file header and any gap before the rows go, the
// rest moves up. The bytes of a refused file are of no further use.
BmpFileResult PackFile(std::vector<BYTE>& file, int* bitsPerPixel)
{
    CByteReader reader(file.data(), file.size());
    WORD type = 0, reserved1 = 0, reserved2 = 0;
    DWORD size = 0, offset = 0;
    if (!reader.ReadU16(type) || !reader.ReadU32(size) || !reader.ReadU16(reserved1) ||
        !reader.ReadU16(reserved2) || !reader.ReadU32(offset) || type != 0x4D42 || size != file.size())
        return BmpFileResult::Damaged;
    // A header of another kind is named as such before its fields are read as ours.
    DWORD headerSize = 0;
    if (!reader.ReadU32(headerSize))
        return BmpFileResult::Damaged;
    if (headerSize < kInfoHeaderSize)
        return BmpFileResult::UnsupportedHeader;
    if (file.size() < kFileHeaderSize + kInfoHeaderSize)
        return BmpFileResult::Damaged;
    BITMAPINFOHEADER header;
    std::memcpy(&header, file.data() + kFileHeaderSize, sizeof(header));
    if (bitsPerPixel != nullptr)
        *bitsPerPixel = header.biBitCount;
    if (header.biHeight < 0)
        return BmpFileResult::TopDown;
    if (header.biBitCount != 4 && header.biBitCount != 8 && header.biBitCount != 24)
        return BmpFileResult::UnsupportedBits;
    if (header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4 ||
        header.biCompression == BI_JPEG || header.biCompression == BI_PNG)
        return BmpFileResult::Compressed;
    // The header and colour table as the information header announces them; the rows where
    // the bits offset says, which must lie behind the table and leave room for every row.
    const BYTE* packed = file.data() + kFileHeaderSize;
    const size_t packedLength = file.size() - kFileHeaderSize;
    int entries = 0;
    size_t rowsOffset = 0;
    if (!CheckPackedDib(packed, packedLength, &entries, &rowsOffset))
        return BmpFileResult::Damaged;
    if (offset < kFileHeaderSize + rowsOffset || offset > file.size())
        return BmpFileResult::Damaged;
    file.erase(file.begin() + static_cast<std::ptrdiff_t>(kFileHeaderSize + rowsOffset),
               file.begin() + static_cast<std::ptrdiff_t>(offset));
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(kFileHeaderSize));
    if (!CheckPackedDib(file.data(), file.size(), nullptr, nullptr))
        return BmpFileResult::Damaged;
    return BmpFileResult::Ok;
}
}  // namespace

BmpFileResult CheckBmpBytes(const std::vector<BYTE>& file, std::vector<BYTE>& dib, int* bitsPerPixel)
{
    dib = file;
    const BmpFileResult result = PackFile(dib, bitsPerPixel);
    if (result != BmpFileResult::Ok)
        dib.clear();
    return result;
}

UINT BmpRefusalMessage(BmpFileResult result)
{
    switch (result) {
    case BmpFileResult::Damaged: return IDS_DAMAGED_FILE;
    case BmpFileResult::TopDown: return IDS_BMP_MODE_UNSUPPORTED;
    case BmpFileResult::UnsupportedBits: return IDS_BMP_BITS_UNSUPPORTED;
    case BmpFileResult::UnsupportedHeader: return IDS_BMP_HEADER_UNSUPPORTED;
    case BmpFileResult::Compressed: return IDS_BMP_COMPRESSED;
    case BmpFileResult::OutOfMemory: return IDS_IMPORT_NO_MEMORY;
    case BmpFileResult::Ok:
    case BmpFileResult::Unreadable: break;
    }
    return 0;
}

BmpFileResult ReadBmpFile(const char* path, std::vector<BYTE>& dib, int* bitsPerPixel)
{
    std::vector<BYTE>().swap(dib);
    if (path == nullptr)
        return BmpFileResult::Unreadable;
    std::vector<BYTE> file;
    BmpFileResult result = ReadWhole(path, file);
    if (result == BmpFileResult::Ok)
        result = PackFile(file, bitsPerPixel);
    if (result == BmpFileResult::Ok)
        dib.swap(file);
    return result;
}
