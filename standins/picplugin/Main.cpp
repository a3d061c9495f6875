// A small image import plug-in for the tests ("tspic.spi"). It reads "test picture" files:
//   bytes 0-3  "TPIC"
//   byte  4    how the plug-in answers: 0 well, 1 a bits block one row short, 2 an
//              information block shorter than a header, 3 GetPicture fails, 4 the rows
//              top-down (negative height), 5 a colour count above the depth's
//   bytes 5-6  width, 7-8 height (little-endian)
//   byte  9    8 (then byte 10 the colour count, 0 = 256, and three bytes R, G, B each)
//              or 24 (no colour table)
//   then the pixels top-down: one index, or R, G, B, per dot.
// Info 0 is "00IN"; when the library's own file name contains "export" it is "00AM", and
// with "blank" it is "00IN " (both make the editor pass it by).
#include "graphics/PluginInterface.h"

#include <cstring>
#include <vector>

namespace {
// Set by DllMain on process attach; NameContains needs it to ask for the plug-in's own path, since
// a null module would mean the host program.
HMODULE g_module = nullptr;

bool NameContains(const char* part)
{
    // The zero fill and the size of MAX_PATH - 1 keep the last byte zero, so even a path that was
    // cut short stays terminated.
    char name[MAX_PATH] = {};
    ::GetModuleFileNameA(g_module, name, MAX_PATH - 1);
    // Only the part from the last backslash is searched, so a folder called "export" doesn't
    // count. The match is case-sensitive.
    const char* base = std::strrchr(name, '\\');
    return std::strstr(base != nullptr ? base : name, part) != nullptr;
}

// An empty file succeeds with no bytes and is left for Parse to refuse; a read that delivers fewer
// bytes than the size counts as a failure.
bool ReadFileBytes(LPCSTR path, std::vector<BYTE>& bytes)
{
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = ::GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD read = 0;
    const BOOL ok = size == 0 || ::ReadFile(file, bytes.data(), size, &read, nullptr);
    ::CloseHandle(file);
    return ok && read == size;
}

// table and pixels point into the byte vector handed to Parse and own nothing, so that vector must
// outlive the picture and must not be resized. For 24-bit files table stays null and colours 0.
struct Picture {
    int behaviour = 0;
    int width = 0;
    int height = 0;
    int bpp = 0;
    int colours = 0;
    const BYTE* table = nullptr;
    const BYTE* pixels = nullptr;
};

// On false the picture may be partly filled, so callers use it only after true.
bool Parse(const std::vector<BYTE>& bytes, Picture& picture)
{
    if (bytes.size() < 10 || std::memcmp(bytes.data(), "TPIC", 4) != 0)
        return false;
    picture.behaviour = bytes[4];
    // Low byte first: 0x2C, 0x01 gives 0x012C, a width of 300.
    picture.width = bytes[5] | bytes[6] << 8;
    picture.height = bytes[7] | bytes[8] << 8;
    picture.bpp = bytes[9];
    size_t offset = 10;
    if (picture.bpp == 8) {
        if (bytes.size() < 11)
            return false;
        picture.colours = bytes[10] == 0 ? 256 : bytes[10];
        picture.table = bytes.data() + 11;
        // Pixels follow the colour table directly: with 2 colours they start at 11 + 6 = 17, with
        // 256 at 779.
        offset = 11 + static_cast<size_t>(picture.colours) * 3;
    } else if (picture.bpp != 24) {
        return false;
    }
    // Rows in the file carry no padding, so a 3 by 2 picture needs 6 bytes at depth 8 and 18 at
    // depth 24. Extra bytes after the pixels are accepted.
    const size_t need = static_cast<size_t>(picture.width) * picture.height * (picture.bpp / 8);
    if (picture.width == 0 || picture.height == 0 || bytes.size() < offset + need)
        return false;
    picture.pixels = bytes.data() + offset;
    return true;
}

// Indexed by the info number, so the order matters, and the range check in GetPluginInfo must
// match the number of entries.
const char* const kInfo[] = {"00IN", "Test picture reader", "*.tpic", "Test picture"};
}  // namespace

extern "C" {

// Returns the count of characters copied, without the terminator; 0 means a bad request or a
// buffer with room for the terminator alone.
__declspec(dllexport) int WINAPI GetPluginInfo(int infoNumber, LPSTR buffer, int bufferSize)
{
    if (infoNumber < 0 || infoNumber > 3 || buffer == nullptr || bufferSize < 1)
        return 0;
    const char* text = kInfo[infoNumber];
    if (infoNumber == 0 && NameContains("export"))
        text = "00AM";
    else if (infoNumber == 0 && NameContains("blank"))
        text = "00IN ";
    const int length = static_cast<int>(std::strlen(text));
    // One byte is kept for the terminator: "00IN" in a buffer of 4 is cut to "00I" and returns 3.
    const int copied = length < bufferSize - 1 ? length : bufferSize - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return copied;
}

__declspec(dllexport) int WINAPI IsSupported(LPCSTR path, const void* head)
{
    (void)path;
    // Only the first four bytes are examined, so head must hold at least that many. A file
    // accepted here can still be refused by Parse.
    return head != nullptr && std::memcmp(head, "TPIC", 4) == 0 ? 1 : 0;
}

// The behaviour byte is ignored here: a file whose GetPicture is set to fail still gets its size
// and depth reported, with the height positive.
__declspec(dllexport) int WINAPI
    GetPictureInfo(LPCSTR path, LONG_PTR offset, UINT flag, PluginPictureInfo* info)
{
    std::vector<BYTE> bytes;
    Picture picture;
    // The order counts: arguments are checked before the file is opened, and Parse runs only on
    // bytes that were fully read. The offset must be 0 and the low three bits of flag clear, since
    // path is opened as a file and parsed from its start.
    if (offset != 0 || (flag & 7) != 0 || info == nullptr || !ReadFileBytes(path, bytes) ||
        !Parse(bytes, picture))
        return 2;
    std::memset(info, 0, sizeof(*info));
    info->width = picture.width;
    info->height = picture.height;
    info->colorDepth = static_cast<SHORT>(picture.bpp);
    return 0;
}

// On 0 the caller owns both movable blocks, handed over unlocked, and has to free them. On 1 or 2
// the out parameters are left untouched.
__declspec(dllexport) int WINAPI GetPicture(LPCSTR path, LONG_PTR offset, UINT flag, HLOCAL* infoOut,
                                            HLOCAL* bitsOut, FARPROC progress, LONG_PTR data)
{
    (void)progress, (void)data;
    std::vector<BYTE> bytes;
    Picture picture;
    if (offset != 0 || (flag & 7) != 0 || infoOut == nullptr || bitsOut == nullptr ||
        !ReadFileBytes(path, bytes) || !Parse(bytes, picture))
        return 2;
    if (picture.behaviour == 3)
        return 1;
    const int entries = picture.bpp == 8 ? picture.colours : 0;
    // Rows are padded to a multiple of four bytes: width 5 at depth 24 is 120 bits, (120 + 31) /
    // 32 = 4 units, so 16 bytes.
    const size_t stride = ((static_cast<size_t>(picture.width) * picture.bpp + 31) / 32) * 4;
    size_t infoSize = sizeof(BITMAPINFOHEADER) + entries * 4;
    size_t bitsSize = stride * picture.height;
    // The blocks are really allocated at the reduced sizes, so the copying below has to respect
    // infoSize and bitsSize.
    if (picture.behaviour == 1)
        bitsSize -= stride;
    if (picture.behaviour == 2)
        infoSize = 32;
    HLOCAL infoHandle = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, infoSize);
    HLOCAL bitsHandle = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, bitsSize);
    BYTE* infoBytes = static_cast<BYTE*>(::LocalLock(infoHandle));
    BYTE* bits = static_cast<BYTE*>(::LocalLock(bitsHandle));
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = picture.width;
    header.biHeight = picture.behaviour == 4 ? -picture.height : picture.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(picture.bpp);
    header.biCompression = BI_RGB;
    // 257 is one more than depth 8 allows; the block itself still has room only for the real
    // entries.
    header.biClrUsed = picture.behaviour == 5 ? 257 : entries;
    // With infoSize 32 the copy stops before biClrUsed, the field at offset 32 of the 40-byte
    // header. The colour loop is then skipped, as its entries would start beyond the block.
    std::memcpy(infoBytes, &header, infoSize < sizeof(header) ? infoSize : sizeof(header));
    for (int i = 0; i < entries && infoSize >= sizeof(header); ++i) {
        // The file stores R, G, B while RGBQUAD starts with blue, hence the reversed indexes.
        RGBQUAD quad = {picture.table[i * 3 + 2], picture.table[i * 3 + 1], picture.table[i * 3], 0};
        std::memcpy(infoBytes + sizeof(header) + i * 4, &quad, 4);
    }
    const int bytesPerDot = picture.bpp / 8;
    for (int y = 0; y < picture.height; ++y) {
        // The file is top-down; the rows go bottom-up unless the picture says otherwise.
        const int row = picture.behaviour == 4 ? y : picture.height - 1 - y;
        // Skips a row that would end past the block. With height 3, stride 16 and one row short,
        // bitsSize is 32; y = 0 maps to row 2, which needs 48, so the picture's top line is left
        // out.
        if (stride * (row + 1) > bitsSize)
            continue;
        for (int x = 0; x < picture.width; ++x) {
            // The source is addressed by packed width, the target by padded stride.
            const BYTE* dot = picture.pixels + (static_cast<size_t>(y) * picture.width + x) * bytesPerDot;
            BYTE* target = bits + stride * row + static_cast<size_t>(x) * bytesPerDot;
            if (bytesPerDot == 1) {
                target[0] = dot[0];
            } else {
                // 24-bit bitmaps hold blue first, so red and blue change places.
                target[0] = dot[2];
                target[1] = dot[1];
                target[2] = dot[0];
            }
        }
    }
    ::LocalUnlock(infoHandle);
    ::LocalUnlock(bitsHandle);
    *infoOut = infoHandle;
    *bitsOut = bitsHandle;
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // The handle is stored at attach, before the host can call an export that reads the module
    // name.
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}
}
