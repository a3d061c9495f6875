/*
 * Takes a picture of the X display by running a host script through Wine and reading the BMP it
 * leaves. TakeDisplayPicture gathers the environment and the file's host path, deletes an old
 * file, starts the script, polls until a new file appears and hands its bytes to ReadBmp.
 * PicturePart then cuts a rectangle out of such a picture. The pixels ReadBmp stores run top row
 * first, each as 0x00RRGGBB.
 */
#include "DisplayPicture.h"

#include "TempFiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::string Environment(const char* name)
{
    char value[MAX_PATH] = "";
    // A missing variable gives 0, and one too long for the buffer gives the size it needs, at
    // least MAX_PATH; both come out as an empty string.
    const DWORD length = ::GetEnvironmentVariableA(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(value) : std::string();
}

// The host system's path of a Windows path, as Wine maps its drives; empty when it has none.
std::string HostPath(const std::string& windowsPath)
{
    typedef char*(CDECL * ToHost)(LPCWSTR);
    // Only Wine's kernel32 exports this function, so on Windows itself the lookup gives null and
    // the path comes back empty.
    const auto toHost =
        reinterpret_cast<ToHost>(::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name"));
    if (toHost == nullptr)
        return "";
    wchar_t wide[MAX_PATH] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    char* host = toHost(wide);
    if (host == nullptr)
        return "";
    // Copied first, because Wine hands over a string on the process heap that the caller must
    // free.
    std::string result = host;
    ::HeapFree(::GetProcessHeap(), 0, host);
    return result;
}

// The pixels of a 24-bit BMP file written bottom row first; false when the bytes are not one.
bool ReadBmp(const std::vector<BYTE>& bytes, WindowPicture& picture)
{
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    if (bytes.size() < sizeof file + sizeof info)
        return false;
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    // 0x4D42 is "BM" read as a little-endian word. A negative height marks a file stored top row
    // first, which the row flip below does not handle, so it is refused.
    if (file.bfType != 0x4D42 || info.biBitCount != 24 || info.biCompression != BI_RGB || info.biWidth <= 0 ||
        info.biHeight <= 0)
        return false;
    // BMP rows are padded to a multiple of four bytes: a width of 5 has 15 bytes of pixels and a
    // stride of 16.
    const size_t stride = ((size_t)info.biWidth * 3 + 3) & ~(size_t)3;
    if (bytes.size() < file.bfOffBits + stride * info.biHeight)
        return false;
    picture.width = info.biWidth;
    picture.height = info.biHeight;
    picture.pixels.assign((size_t)picture.width * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
        // The last stored row is the top of the picture, so y = 0 reads row height - 1.
        const BYTE* row = bytes.data() + file.bfOffBits + (size_t)(picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[(size_t)y * picture.width + x] =
                (DWORD)row[3 * x] | ((DWORD)row[3 * x + 1] << 8) | ((DWORD)row[3 * x + 2] << 16);
    }
    return true;
}

}  // namespace

bool TakeDisplayPicture(const std::string& path, WindowPicture& picture, std::string& failure)
{
    const std::string root = Environment("TESSARIN_ROOT"), display = Environment("DISPLAY");
    const std::string hostPath = HostPath(path);
    if (root.empty() || display.empty() || hostPath.empty()) {
        failure = "no TESSARIN_ROOT, DISPLAY or host path for " + path;
        return false;
    }
    ::DeleteFileA(path.c_str());
    std::string command = "\"" + root + "/scripts/screenshot.sh\" " + display + " \"" + hostPath + "\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        failure = "cannot start " + command;
        return false;
    }
    if (process.hProcess != nullptr)
        ::CloseHandle(process.hProcess);
    if (process.hThread != nullptr)
        ::CloseHandle(process.hThread);
    // The file's existence ends the wait, so a file left from an earlier run would end it at once
    // with the old picture; hence the deletion above. The unsigned subtraction stays right when
    // the tick count wraps.
    const DWORD limit = 60000, start = ::GetTickCount();
    while (!FileExists(path) && ::GetTickCount() - start < limit)
        ::Sleep(50);
    if (!ReadBmp(ReadBytes(path), picture)) {
        failure = "no BMP picture came from " + command;
        return false;
    }
    return true;
}

WindowPicture PicturePart(const WindowPicture& screen, const RECT& rect)
{
    WindowPicture part;
    // A rectangle from -10 to 50 on a screen 40 wide is cut to 0 to 40. One that lies wholly
    // outside leaves right <= left or bottom <= top and gives a default picture.
    const int left = std::max(0, (int)rect.left), top = std::max(0, (int)rect.top);
    const int right = std::min(screen.width, (int)rect.right),
              bottom = std::min(screen.height, (int)rect.bottom);
    if (right <= left || bottom <= top)
        return part;
    part.width = right - left;
    part.height = bottom - top;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            part.pixels.push_back(screen.At(x, y));
    return part;
}
