// CPluginManager: finding the import plug-ins, asking them and checking their pictures.
#include "PluginManager.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace {
// Turns a folder of import libraries into a list of usable paths, then opens a library afresh for
// each question about a picture file. The constructor fills the list; FindPlugin walks it and
// hands over an open loader, which the picture methods keep until they return. ReadPicture passes
// the two memory blocks it receives to PackPicture, which checks sizes and counts before copying.
// The filter text is built from the same list on request. A separate module-wide pointer holds the
// manager last given to SetInstalled.
CPluginManager* g_installed = nullptr;

constexpr LONG kLargestSide = 32768;

// The file's first kPluginHeadSize bytes, the rest zero; false when it cannot be read.
bool ReadHead(const char* path, BYTE (&head)[kPluginHeadSize])
{
    // ReadFile may deliver fewer bytes than asked, so a file shorter than the head leaves zeros
    // after its last byte; even an empty file succeeds, with a head of zeros.
    std::memset(head, 0, sizeof(head));
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD read = 0;
    const BOOL ok = ::ReadFile(file, head, sizeof(head), &read, nullptr);
    ::CloseHandle(file);
    return ok != FALSE;
}

// Holds a local-memory block locked for reading and frees it at the end.
class LockedBlock
{
public:
    explicit LockedBlock(HLOCAL handle) : m_handle(handle)
    {
        if (m_handle != nullptr) {
            m_size = ::LocalSize(m_handle);
            m_data = static_cast<const BYTE*>(::LocalLock(m_handle));
        }
    }
    ~LockedBlock()
    {
        if (m_handle == nullptr)
            return;
        if (m_data != nullptr)
            ::LocalUnlock(m_handle);
        ::LocalFree(m_handle);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const BYTE* Data() const { return m_data; }
    // Reports 0 when the lock failed, so the size never promises bytes that Data cannot give.
    size_t Size() const { return m_data != nullptr ? m_size : 0; }

private:
    HLOCAL m_handle;
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
};
}  // namespace

CPluginManager::CPluginManager(const char* programFolder)
{
    CString folder = programFolder != nullptr ? programFolder : "";
    // Every trailing separator goes: "C:\" becomes "C:", and the pattern "C:\plug-in\*.spi" then
    // has no doubled one.
    while (!folder.IsEmpty() && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty())
        return;
    CString pattern;
    pattern.Format("%s\\plug-in\\*.spi", (LPCTSTR)folder);
    std::vector<CString> found;
    WIN32_FIND_DATAA data;
    HANDLE search = ::FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // In a do-while loop, continue still evaluates the condition, so FindNextFileA moves on
        // and a skipped entry cannot stall the search.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        // "*.spi" also matches longer extensions such as ".spix" under the system's short-name
        // rules; only ".spi" itself counts.
        CString name = data.cFileName;
        if (name.GetLength() < 4 || name.Right(4).CompareNoCase(".spi") != 0)
            continue;
        CString path;
        path.Format("%s\\plug-in\\%s", (LPCTSTR)folder, data.cFileName);
        found.push_back(path);
    } while (::FindNextFileA(search, &data));
    ::FindClose(search);
    // The system gives the names in no fixed order on every file system: name order makes
    // "the first plug-in found" the same on every machine.
    std::sort(found.begin(), found.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& path : found) {
        CPluginImageLoader loader(path);
        char text[kPluginInfoTextSize + 1];
        // Comparing five bytes takes in the terminating zero, so a longer answer such as "00INX"
        // is refused.
        if (loader.IsLoaded() && loader.GetPluginInfoRaw(0, text) && std::memcmp(text, "00IN", 5) == 0)
            m_paths.push_back(path);
    }
}

std::unique_ptr<CPluginImageLoader> CPluginManager::FindPlugin(const char* path) const
{
    if (m_paths.empty() || path == nullptr)
        return nullptr;
    BYTE head[kPluginHeadSize];
    if (!ReadHead(path, head))
        return nullptr;
    for (const CString& pluginPath : m_paths) {
        // The loader of a plug-in that declines is destroyed at the end of its turn; the accepting
        // one moves out to the caller.
        auto loader = std::make_unique<CPluginImageLoader>(pluginPath);
        if (loader->IsLoaded() && loader->IsSupported(path, head))
            return loader;
    }
    return nullptr;
}

int CPluginManager::GetPictureInfo(const char* path, PluginPictureInfo& info) const
{
    std::memset(&info, 0, sizeof(info));
    std::unique_ptr<CPluginImageLoader> loader = FindPlugin(path);
    if (!loader)
        return -1;
    return loader->GetPictureInfo(path, info);
}

int CPluginManager::GetPicture(const char* path, HLOCAL& info, HLOCAL& bits) const
{
    info = nullptr;
    bits = nullptr;
    std::unique_ptr<CPluginImageLoader> loader = FindPlugin(path);
    if (!loader)
        return -1;
    return loader->GetPicture(path, info, bits);
}

bool CPluginManager::ReadPicture(const char* path, std::vector<BYTE>& dib) const
{
    dib.clear();
    std::unique_ptr<CPluginImageLoader> loader = FindPlugin(path);
    // A missing function makes the loader's call return 0, which would pass for success below, so
    // both are required up front.
    if (!loader || !loader->HasGetPictureInfo() || !loader->HasGetPicture())
        return false;
    PluginPictureInfo record;
    if (loader->GetPictureInfo(path, record) != 0)
        return false;
    if (record.text != nullptr)
        ::LocalFree(record.text);
    HLOCAL infoHandle = nullptr, bitsHandle = nullptr;
    const int result = loader->GetPicture(path, infoHandle, bitsHandle);
    // The blocks belong to the caller whatever the result; they are freed here.
    LockedBlock info(infoHandle), bits(bitsHandle);
    if (result != 0)
        return false;
    return PackPicture(info.Data(), info.Size(), bits.Data(), bits.Size(), dib);
}

bool CPluginManager::PackPicture(const BYTE* info, size_t infoSize, const BYTE* bits, size_t bitsSize,
                                 std::vector<BYTE>& dib)
{
    dib.clear();
    if (info == nullptr || bits == nullptr || infoSize < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, info, sizeof(header));
    // Longer headers are accepted, but only their first 40 bytes are interpreted; the colour table
    // is then looked for at biSize.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > infoSize)
        return false;
    const long long signedHeight = header.biHeight;
    if (header.biWidth < 1 || header.biWidth > kLargestSide || signedHeight == 0 ||
        signedHeight > kLargestSide || signedHeight < -kLargestSide)
        return false;
    const LONG height = static_cast<LONG>(signedHeight < 0 ? -signedHeight : signedHeight);
    const WORD bpp = header.biBitCount;
    if (header.biPlanes != 1 || header.biCompression != BI_RGB ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return false;
    // A true-colour picture's optional colour table is left out; only its count is checked.
    size_t entries = 0;
    if (bpp <= 8) {
        if (header.biClrUsed > (1u << bpp))
            return false;
        // A count of 0 stands for the full table: 2 entries at 1 bit, 16 at 4 bits and 256 at 8
        // bits.
        entries = header.biClrUsed != 0 ? header.biClrUsed : (1u << bpp);
    } else if (header.biClrUsed > 256) {
        return false;
    }
    if (header.biSize + entries * 4 > infoSize)
        return false;
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // gives 4 units, so 16 bytes.
    const size_t stride = ((static_cast<size_t>(header.biWidth) * bpp + 31) / 32) * 4;
    if (!CByteReader::CountFits(static_cast<size_t>(height), stride, bitsSize))
        return false;
    // A plain 40-byte header, the colour table, then the rows bottom-up.
    BITMAPINFOHEADER packed = header;
    packed.biSize = sizeof(BITMAPINFOHEADER);
    packed.biHeight = height;
    // The count is written out even where the source had 0, and becomes 0 for true colour, in step
    // with the table really copied.
    packed.biClrUsed = static_cast<DWORD>(entries);
    packed.biSizeImage = static_cast<DWORD>(stride * height);
    // All checks are behind this point, so a refused picture leaves dib empty.
    dib.resize(sizeof(packed) + entries * 4 + stride * height);
    std::memcpy(dib.data(), &packed, sizeof(packed));
    if (entries != 0)
        std::memcpy(dib.data() + sizeof(packed), info + header.biSize, entries * 4);
    BYTE* rows = dib.data() + sizeof(packed) + entries * 4;
    const bool topDown = header.biHeight < 0;
    for (LONG y = 0; y < height; ++y) {
        // For a top-down picture of height 3, output rows 0, 1, 2 come from source rows 2, 1, 0.
        const LONG source = topDown ? height - 1 - y : y;
        std::memcpy(rows + stride * y, bits + stride * source, stride);
    }
    return true;
}

CString CPluginManager::BuildFilterString()
{
    // Text once built is returned as it stands; while it is still empty, each call asks the kept
    // plug-ins again.
    if (!m_filter.IsEmpty() || m_paths.empty())
        return m_filter;
    for (const CString& path : m_paths) {
        CPluginImageLoader loader(path);
        CString version, description;
        if (!loader.GetPluginInfo(0, version) || !loader.GetPluginInfo(1, description))
            continue;
        // At most 64 file types a plug-in: one answering every number must not hang us.
        for (int n = 2; n < 2 + 2 * 64; n += 2) {
            CString pattern, typeName;
            // Numbers come in pairs: 2 and 3 are the first type's pattern and name, 4 and 5 the
            // second's. No pattern ends the list, whereas a missing name skips just that pair.
            if (!loader.GetPluginInfo(n, pattern))
                break;
            if (!loader.GetPluginInfo(n + 1, typeName) || typeName.IsEmpty())
                continue;
            // A bar would split the filter text in the wrong places.
            if (pattern.Find('|') >= 0 || typeName.Find('|') >= 0)
                continue;
            CString entry;
            // Type "BMP" with pattern "*.bmp" gives "BMP files (*.bmp)|*.bmp|"; the closing bar
            // lets entries be joined directly.
            entry.Format("%s files (%s)|%s|", (LPCTSTR)typeName, (LPCTSTR)pattern, (LPCTSTR)pattern);
            m_filter += entry;
        }
    }
    return m_filter;
}

CPluginManager* CPluginManager::SetInstalled(CPluginManager* manager)
{
    CPluginManager* previous = g_installed;
    // Only the pointer is kept, so the manager has to outlive its installation; returning the
    // previous one lets a caller put it back.
    g_installed = manager;
    return previous;
}

CPluginManager* CPluginManager::GetInstalled() { return g_installed; }
