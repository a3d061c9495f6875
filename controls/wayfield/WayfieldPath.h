// WayfieldPath.h: CWayfieldPath, the path box's path rules: a path made relative to a base
// folder or absolute from one, the common folder prefix of two paths, and the display and
// stored forms of a path. Paths are ANSI texts; double-byte characters count as units, so a
// trail byte that looks like '\' is never taken for a separator. Nothing here changes the
// process's current folder.
#pragma once

#include <string>

class CWayfieldPath
{
public:
    // Whether c is a folder separator ('\' or '/').
    static bool IsSeparator(char c) { return c == '\\' || c == '/'; }
    // Whether text ends with a '\' that is a character of its own (not a trail byte).
    static bool EndsWithBackslash(const std::string& text);
    // Whether text's last character is ch (double-byte aware).
    static bool EndsWith(const std::string& text, char ch);
    // The full path of path against the current folder; empty when it cannot be had.
    static std::string FullPath(const std::string& path);
    // Length of the common folder part of a and b: the length after the last common
    // separator, or the compared length in the cases the rule names; 0 when all of limit
    // characters matched or both ended together; -1 when nothing is in common.
    static int CommonFolderPrefix(const std::string& a, const std::string& b, int limit);
    // target made relative to base ("..\" steps where needed); target itself when it has
    // no separator, the full target when nothing is in common or base is empty.
    static std::string MakeRelative(const std::string& base, const std::string& target);
    // path made absolute: a relative path without drive or server is put under base when
    // base is given; anything else is made full against the current folder.
    static std::string MakeAbsolute(const std::string& path, const std::string& base);
    // How a stored path is shown: relative to base without a trailing '\' when relative
    // is set, else as stored.
    static std::string DisplayForm(const std::string& path, bool relative, const std::string& base);
    // How a typed text is stored: absolute against base, without a trailing '\', a bare
    // drive with its root '\', when relative is set; else as typed.
    static std::string StoredForm(const std::string& text, bool relative, const std::string& base);
};
