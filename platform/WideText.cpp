// ANSI and UTF-16 conversions of the COM layer.
#include "WideText.h"

#include <windows.h>

// Converts text between the ANSI code page and UTF-16, asking the system twice each way: first
// without a buffer for the length, then to fill a string of that size.
std::wstring WideText(const char* text, int length)
{
    if (!text)
        return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, &out[0], n);
    // With length -1 the count includes the NUL: "ab" gives n = 3, cut back to 2.
    if (length < 0 && !out.empty())
        out.pop_back();  // the converted terminator
    return out;
}

CString AnsiText(const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return CString();
    int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return CString();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &out[0], n, nullptr, nullptr);
    return CString(out.c_str(), n);
}
