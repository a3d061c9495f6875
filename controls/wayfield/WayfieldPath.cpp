// The path box's path rules.
#include "WayfieldPath.h"

#include <windows.h>

#include <vector>

namespace {

// Length in bytes of the character starting at text[i] (2 for a double-byte character
// with its trail byte present).
size_t UnitLength(const std::string& text, size_t i)
{
    // A lead byte that ends the text has no trail byte and counts as 1, so callers that step by
    // this length stop exactly at the end.
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size())
        return 2;
    return 1;
}

// The character unit at i, upper-cased the multibyte way, with '/' read as '\'.
std::string UpperUnit(const std::string& text, size_t i, size_t length)
{
    std::string unit = text.substr(i, length);
    if (length == 1 && unit[0] == '/')
        unit[0] = '\\';
    // The whole unit is passed with its length, so a trail byte is not upper-cased as if it were a
    // letter of its own.
    CharUpperBuffA(&unit[0], static_cast<DWORD>(unit.size()));
    return unit;
}

}  // namespace

bool CWayfieldPath::EndsWith(const std::string& text, char ch)
{
    size_t last = std::string::npos;
    // Walks from the start, because a byte looked at from the back could be a trail byte equal to
    // ch. Empty text leaves last at npos and gives false.
    for (size_t i = 0; i < text.size(); i += UnitLength(text, i))
        last = i;
    return last != std::string::npos && UnitLength(text, last) == 1 && text[last] == ch;
}

bool CWayfieldPath::EndsWithBackslash(const std::string& text) { return EndsWith(text, '\\'); }

std::string CWayfieldPath::FullPath(const std::string& path)
{
    if (path.empty())
        return std::string();
    // This first call only asks for the buffer size. If the second call needs more room after all,
    // as when the current folder changes in between, the result is empty rather than cut off.
    DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::string();
    std::vector<char> buffer(size + 1, '\0');
    DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (n == 0 || n >= buffer.size())
        return std::string();
    return std::string(buffer.data(), n);
}

int CWayfieldPath::CommonFolderPrefix(const std::string& a, const std::string& b, int limit)
{
    int lastSeparator = -1;
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        const size_t la = UnitLength(a, i), lb = UnitLength(b, i);
        if (la != lb || UpperUnit(a, i, la) != UpperUnit(b, i, lb))
            break;
        i += la;
        // The stored value is a length that includes the separator: "C:\work\a" against
        // "C:\work\b\" gives 8.
        if (la == 1 && IsSeparator(a[i - 1]))
            lastSeparator = static_cast<int>(i);
    }
    const int compared = static_cast<int>(i);
    if (compared >= limit)
        return 0;
    const bool aEnded = i >= a.size(), bEnded = i >= b.size();
    if (aEnded && bEnded)
        return 0;
    if (!aEnded)
        return bEnded && IsSeparator(a[i]) ? compared : lastSeparator;
    // a ended first. If b has a separator there, a ended on a whole folder name: "C:\work" against
    // "C:\work\" gives 7, while "C:\wo" falls back to the last common separator and gives 3.
    return IsSeparator(b[i]) ? compared : lastSeparator;
}

std::string CWayfieldPath::MakeRelative(const std::string& base, const std::string& target)
{
    if (target.find_first_of("\\/") == std::string::npos)
        return target;
    const std::string full = FullPath(target);
    std::string folder = FullPath(base);
    if (full.empty() || folder.empty())
        return full.empty() ? target : full;
    // The closing '\' keeps "C:\work" from matching the start of "C:\workshop".
    if (folder.size() > 1 && !EndsWithBackslash(folder))
        folder += '\\';
    const int c = CommonFolderPrefix(full, folder, static_cast<int>(folder.size()));
    if (c < 0)
        return full;
    // 0 means the folder matched in full: "C:\work\a.txt" under "C:\work\" leaves "a.txt" after
    // the first 8 characters.
    if (c == 0)
        return full.size() >= folder.size() ? full.substr(folder.size()) : std::string();
    const std::string rest = full.substr(static_cast<size_t>(c));
    int steps = 0;
    size_t lastStep = std::string::npos;
    // Each '\' left in the base costs one step up: from "C:\work\a\" to "C:\work\b\x.txt", c is 8,
    // one '\' follows it, and the result is "..\b\x.txt".
    for (size_t i = static_cast<size_t>(c); i < folder.size(); i += UnitLength(folder, i))
        if (folder[i] == '\\' && UnitLength(folder, i) == 1) {
            ++steps;
            lastStep = i;
        }
    // The target is the base folder itself: nothing to show.
    if (steps == 1 && lastStep == folder.size() - 1 && rest.empty())
        return std::string();
    std::string out;
    for (int s = 0; s < steps; ++s)
        out += "..\\";
    return out + rest;
}

std::string CWayfieldPath::MakeAbsolute(const std::string& path, const std::string& base)
{
    size_t i = 0;
    bool server = false, drive = false;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        server = true;
        i = 2;
        while (i < path.size() && path[i] != '\\')
            i += UnitLength(path, i);
    }
    if (!server && path.size() >= 2 && path[1] == ':' && !IsDBCSLeadByte(static_cast<BYTE>(path[0]))) {
        drive = true;
        i = 2;
    }
    const std::string rest = path.substr(i);
    // A path with a drive or server of its own is never put under the base: "D:x" below
    // "C:\work" would name no real file.
    if (!base.empty() && !rest.empty() && rest[0] != '\\' && !server && !drive) {
        // The base's own closing separator goes first so that the join has just one: "C:\" and
        // "a.txt" give "C:\a.txt". The joined text is returned as built, with "..\" steps still in
        // it.
        std::string folder = base;
        if (folder.size() > 1 && (EndsWithBackslash(folder) || EndsWith(folder, '/')))
            folder.erase(folder.size() - 1);
        return folder + "\\" + path;
    }
    const std::string full = FullPath(path);
    return full.empty() ? path : full;
}

std::string CWayfieldPath::DisplayForm(const std::string& path, bool relative, const std::string& base)
{
    if (!relative || base.empty())
        return path;
    std::string shown = MakeRelative(base, path);
    if (shown.size() > 1 && EndsWithBackslash(shown))
        shown.erase(shown.size() - 1);
    return shown;
}

std::string CWayfieldPath::StoredForm(const std::string& text, bool relative, const std::string& base)
{
    if (!relative)
        return text;
    std::string stored = MakeAbsolute(text, base);
    if (stored.size() >= 2 && EndsWithBackslash(stored))
        stored.erase(stored.size() - 1);
    // Cutting the '\' from a drive root such as "C:\" leaves "C:", which Windows reads as the
    // current folder of that drive, so the root '\' is put back.
    if (stored.size() > 1 && EndsWith(stored, ':'))
        stored += '\\';
    return stored;
}
