// ViewerStandin.cpp - the package location, switches, logs and checksum the stand-ins share.
#include "ViewerStandin.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ViewerStandin {

// Gives an empty string when the path can't be had whole: GetModuleFileNameA returns 0 on failure
// and MAX_PATH when it cuts the path short, and both end up as length 0 here.
std::string ModuleFolder(HMODULE module)
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// Steps up one level by searching for the separator before the trailing one: "C:\pkg\LIB\" becomes
// "C:\pkg\". A folder with no earlier separator, such as "C:\", comes back unchanged.
std::string PackageRoot(HMODULE module)
{
    std::string folder = ModuleFolder(module);
    if (folder.size() < 2)
        return folder;
    // Starting at size() - 2 skips the trailing backslash, which would otherwise be found first
    // and give the same folder back. The size check above keeps this subtraction from wrapping.
    const size_t slash = folder.find_last_of("\\/", folder.size() - 2);
    return slash == std::string::npos ? folder : folder.substr(0, slash + 1);
}

std::string SwitchFile(const std::string& root) { return root + "standin.ini"; }

int SwitchInt(const std::string& root, const char* section, const char* key, int fallback)
{
    // The API returns an unsigned value; the cast restores negative fallbacks and settings.
    return (int)GetPrivateProfileIntA(section, key, fallback, SwitchFile(root).c_str());
}

std::string SwitchText(const std::string& root, const char* section, const char* key)
{
    // A value longer than 1023 characters is cut to fit, still terminated.
    char value[1024] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, SwitchFile(root).c_str());
    return value;
}

std::string LogFile(const std::string& root, const char* section)
{
    // An absent "Log" switch and an empty one look the same here, and both select the default.
    // With root "C:\pkg\" and section "vksmcs" that is "C:\pkg\vksmcs.log".
    const std::string named = SwitchText(root, section, "Log");
    return named.empty() ? root + section + ".log" : named;
}

// Logging is best effort: when the file can't be opened the line is dropped and the caller isn't
// told.
void AppendLine(const std::string& path, const std::string& line)
{
    // Opened for each line and shared, so that a harness reads the log while it grows.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // The line and its end go out in one write to a handle with append access only, so each write
    // lands at the current end of the file even when several processes log to it.
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr);
    CloseHandle(file);
}

// Calls can be chained: passing the result for one block as crc for the next gives the checksum of
// both joined together. With size 0 the crc comes back unchanged.
DWORD Crc32(const void* data, size_t size, DWORD crc)
{
    struct Table {
        DWORD entries[256];
        Table()
        {
            for (DWORD i = 0; i < 256; ++i) {
                DWORD c = i;
                // Eight shifts, one per bit of the index. For i = 128, seven shifts bring c down
                // to 1 and the eighth yields 0xEDB88320.
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                entries[i] = c;
            }
        }
    };
    static const Table table;  // made once, safely, by whichever thread comes first
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // Undoes the inversion of the final return, which is what makes chaining work; a starting crc
    // of 0 becomes all ones.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // needed leaves out the terminator, so 511 characters still fit and 512 take the second pass.
    // The cast keeps the comparison signed, so that a negative error result lands here and gives
    // an empty string.
    if (needed < (int)sizeof small)
        return needed < 0 ? std::string() : std::string(small, needed);
    std::vector<char> large(needed + 1);
    // The first pass used up the argument list, so it has to be started again.
    va_start(args, format);
    std::vsnprintf(large.data(), large.size(), format, args);
    va_end(args);
    return std::string(large.data(), needed);
}

BOOL ReadSharedBlock(SharedBlock& out)
{
    // Cleared before anything can fail, so a caller that ignores the result still reads mode 0 and
    // a map of free banks.
    std::memset(&out, 0, sizeof out);
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedBlockName);
    if (mapping == nullptr)
        return FALSE;
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(SharedBlock));
    BOOL read = FALSE;
    if (view != nullptr) {
        std::memcpy(&out, view, sizeof out);
        UnmapViewOfFile(view);
        // The copy is checked rather than the view, and a block of another version is wiped again
        // below, so no foreign values reach the caller.
        read = out.version == kSharedBlockVersion;
        if (!read)
            std::memset(&out, 0, sizeof out);
    }
    CloseHandle(mapping);
    return read;
}

}  // namespace ViewerStandin
