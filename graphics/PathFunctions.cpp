/*
 * Works on path texts, asking the file system only where existence matters. Helpers at the top
 * walk a text from its start, because a trail byte cannot be told from a separator when read
 * backwards, and the public functions build on them. Relative paths become full through
 * GetFullPath, which depends on the current folder and on MAX_PATH. SplitPathRoot and
 * NormalizeFolderPath prepare the pieces that the searching, relative-path and absolute-path
 * functions join or compare. Most functions work on local copies and assign their outputs late, so
 * a failure usually leaves the caller's text as it was.
 */
#include "PathFunctions.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Bytes of the character at text: 2 for a lead byte with its trail byte, else 1.
int CharLength(const char* text) { return (IsMultiByteLead((BYTE)text[0]) && text[1] != '\0') ? 2 : 1; }

// The byte index where each character of text starts.
std::vector<int> CharStarts(const char* text)
{
    // For an 'a', a double-byte character and a 'b', the starts are 0, 1 and 3; the vector is
    // empty for an empty text.
    std::vector<int> starts;
    for (int i = 0; text[i] != '\0'; i += CharLength(text + i))
        starts.push_back(i);
    return starts;
}

// Index of the last single-byte character of text that is in set; -1 when none.
int LastIndexOfAny(const char* text, const char* set)
{
    int last = -1;
    for (int i = 0; text[i] != '\0';) {
        int length = CharLength(text + i);
        // The loop condition keeps the NUL away from strchr, which would otherwise find it as the
        // terminator of set and report a match.
        if (length == 1 && std::strchr(set, text[i]) != nullptr)
            last = i;
        i += length;
    }
    return last;
}

// The character of text that starts at the given position from the end (1 = last) as
// a single byte, or 0 when it is a double-byte character or does not exist.
char CharFromEnd(const char* text, size_t fromEnd)
{
    std::vector<int> starts = CharStarts(text);
    // Without this test the unsigned subtraction below would wrap round for a text shorter than
    // fromEnd.
    if (starts.size() < fromEnd)
        return '\0';
    int at = starts[starts.size() - fromEnd];
    return CharLength(text + at) == 1 ? text[at] : '\0';
}

// Removes the last character of text.
void DropLastChar(CString& text)
{
    std::vector<int> starts = CharStarts(text);
    if (!starts.empty())
        text = text.Left(starts.back());
}

// Matches "X:" only, so callers strip trailing separators first; "C:\" does not pass.
bool IsDriveRoot(const CString& path)
{
    return path.GetLength() == 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// The characters at a and b (each `length` bytes) equal without regard to case, '\'
// and '/' counting as equal.
bool CharsEqualNoCase(const char* a, const char* b, int length)
{
    // Single bytes are folded for a-z only, so other single-byte letters must match exactly. A
    // double-byte character goes to CompareNoCase with both its bytes, as its trail byte may look
    // like a letter.
    if (length == 1) {
        if (IsSeparator(a[0]) && IsSeparator(b[0]))
            return true;
        char ua = (a[0] >= 'a' && a[0] <= 'z') ? (char)(a[0] - 'a' + 'A') : a[0];
        char ub = (b[0] >= 'a' && b[0] <= 'z') ? (char)(b[0] - 'a' + 'A') : b[0];
        return ua == ub;
    }
    return CString(a, length).CompareNoCase(CString(b, length)) == 0;
}

// A failed attribute query also counts as missing, so this value does not prove that the name is
// free.
enum class PathKind { missing, file, folder };

PathKind GetPathKind(const char* path)
{
    if (path == nullptr || *path == '\0')
        return PathKind::missing;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::folder : PathKind::file;
}

// The full path of path (relative to the current folder); false when it cannot be made
// within MAX_PATH bytes.
bool GetFullPath(const char* path, CString& full)
{
    char buffer[MAX_PATH];
    // An empty path gives the current folder. The path need not exist, and full is written only on
    // success.
    if (_fullpath(buffer, path != nullptr ? path : "", MAX_PATH) == nullptr)
        return false;
    full = buffer;
    return true;
}

// A tidied folder text names an existing folder: "." itself, anything else with "\."
// appended so that a file of that name does not count.
bool IsExistingFolderText(const CString& folder)
{
    if (folder == ".")
        return GetPathKind(".") == PathKind::folder;
    // The suffix also makes a bare drive mean its root: "C:" is tested as "C:\.", whereas "C:"
    // alone would name the current folder of that drive.
    return GetPathKind(folder + "\\.") == PathKind::folder;
}

void AppendSeparator(CString& path)
{
    // CharFromEnd answers 0 for a double-byte character, so a name whose last trail byte equals
    // '\' still gets a real separator. An empty path becomes "\".
    char last = CharFromEnd(path, 1);
    if (!IsSeparator(last))
        path += '\\';
}

// A separator directly followed by "..".
bool HasDotDotStep(const char* text)
{
    for (int i = 0; text[i] != '\0'; i += CharLength(text + i)) {
        // Each && stops at the NUL, so looking two bytes ahead stays inside the text. A ".." at
        // the very start has no separator before it and does not count.
        if (IsSeparator(text[i]) && text[i + 1] == '.' && text[i + 2] == '.')
            return true;
    }
    return false;
}

}  // namespace

void ConvertSlashes(CString& path, bool toBackslash)
{
    char from = toBackslash ? '/' : '\\';
    char to = toBackslash ? '\\' : '/';
    path.Replace(from, to);
}

// Compares texts only: nothing is made full or tidied, so "C:\a" and "C:\a\" differ.
bool PathsEqual(const char* a, const char* b)
{
    // '/' is never a trail byte, so turning it into '\' leaves double-byte names whole.
    CString left(a != nullptr ? a : "");
    CString right(b != nullptr ? b : "");
    ConvertSlashes(left, true);
    ConvertSlashes(right, true);
    return left.CompareNoCase(right) == 0;
}

bool IsAbsolutePath(const char* path)
{
    // The length test also makes path[2] readable below. A single leading separator, as in "\a",
    // is not absolute because it still depends on the current drive.
    if (path == nullptr || std::strlen(path) <= 2)
        return false;
    if (IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]))
        return true;
    return (path[0] == '\\' && path[1] == '\\') || (path[0] == '/' && path[1] == '/');
}

int GetPathFileName(const char* path, char* buffer, int bufferSize)
{
    const char* text = path != nullptr ? path : "";
    // Without a separator the index is -1, and adding 1 selects the whole text.
    const char* name = text + LastIndexOfAny(text, "\\/:") + 1;
    int length = (int)std::strlen(name);
    if (buffer == nullptr)
        return length + 1;
    // There is no room even for the NUL, so the buffer stays untouched; the result is 0 as after a
    // copy.
    if (bufferSize <= 0)
        return 0;
    // Cut only between characters, so no half character is left at the end.
    int copied = 0;
    while (copied < length) {
        int next = CharLength(name + copied);
        // One byte is kept for the NUL. With bufferSize 4 and a name of "ab" plus a double-byte
        // character, 2 + 2 exceeds 3, so only "ab" is copied.
        if (copied + next > bufferSize - 1)
            break;
        copied += next;
    }
    std::memcpy(buffer, name, copied);
    buffer[copied] = '\0';
    return 0;
}

CString GetPathFileName(const char* path)
{
    const char* text = path != nullptr ? path : "";
    return CString(text + LastIndexOfAny(text, "\\/:") + 1);
}

bool GetFileTitleNoExt(CString& out, const char* path)
{
    CString name = path != nullptr ? path : "";
    int separator = name.ReverseFind('\\');
    if (separator > 0)
        name = name.Mid(separator + 1);
    // Only the last dot cuts: "b.c.d" gives "b.c". A dot at index 0 is kept, so ".abc" stays
    // whole.
    int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    // Runs after the extension is gone, so "*.bmp" becomes "*", then empty, and the function
    // returns false.
    if (!name.IsEmpty() && name[0] == '*')
        name = name.Mid(1);
    if (name.IsEmpty())
        return false;
    out = name;
    return true;
}

bool GetFileTitleNoSpaces(CString& out, const char* path)
{
    CString title;
    if (!GetFileTitleNoExt(title, path))
        return false;
    title.Replace(' ', '_');
    out = title;
    return true;
}

bool SplitFolderAndName(const char* path, CString& folder, CString& name)
{
    // Both outputs are cleared before path is read, so path must not point into either of them.
    folder.Empty();
    name.Empty();
    CString full;
    if (!GetFullPath(path, full))
        return false;
    int separator = full.ReverseFind('\\');
    if (separator < 0)
        separator = full.ReverseFind('/');
    if (separator >= 0) {
        folder = full.Left(separator);
        name = full.Mid(separator + 1);
        return true;
    }
    folder = full;
    return NormalizeFolderPath(folder);
}

CString FolderOfFullPath(const char* path)
{
    CString folder, name;
    // The result can be ignored because a failed split leaves folder empty.
    SplitFolderAndName(path, folder, name);
    return folder;
}

bool IsExistingFile(const char* path) { return GetPathKind(path) == PathKind::file; }

bool IsExistingFolder(const char* path) { return GetPathKind(path) == PathKind::folder; }

bool SplitPathRoot(const char* path, CString& server, CString& drive, CString& rest)
{
    server.Empty();
    drive.Empty();
    rest.Empty();
    CString text = path != nullptr ? path : "";
    // Texts of one byte or none leave here, so text[1] holds a character in the tests below.
    if (text.GetLength() <= 1) {
        rest = text;
        return true;
    }
    if (!IsMultiByteLead((BYTE)text[0]) && text[1] == ':') {
        // "C:\a" gives rest "\a" and "C:a" gives rest "a". MakeAbsolutePath relies on that first
        // character to tell a rooted path from one relative to the drive.
        drive = text.Left(2);
        rest = text.Mid(2);
        return true;
    }
    if (text[0] == '\\' && text[1] == '\\') {
        // The search starts behind the two leading backslashes: "\\srv\a" finds index 5, giving
        // server "\\srv" and rest "\a", which keeps its separator.
        int next = text.Find('\\', 2);
        if (next < 0) {
            server = text;
        } else {
            server = text.Left(next);
            rest = text.Mid(next);
        }
        return true;
    }
    rest = text;
    return true;
}

bool NormalizeFolderPath(CString& folder)
{
    CString copy = folder;
    ConvertSlashes(copy, true);
    if (copy.GetLength() > 1) {
        // The dot goes first so that the backslash before it can go next: "C:\a\." becomes
        // "C:\a\", then "C:\a". "C:\." stops at "C:\", since a root needs its backslash.
        if (CharFromEnd(copy, 1) == '.' && CharFromEnd(copy, 2) == '\\')
            DropLastChar(copy);
        if (CharFromEnd(copy, 1) == '\\') {
            char before = CharFromEnd(copy, 2);
            if (before != ':' && before != '\\')
                DropLastChar(copy);
        }
    }
    if (copy.IsEmpty())
        copy = ".";
    if (IsExistingFolderText(copy)) {
        folder = copy;
        return true;
    }
    // Only a root keeps its trailing backslash here ("C:\", "\"); when it is not found
    // that way, the bare drive is tried. Other texts are never shortened: dropping a
    // name's last letter could land on a different, existing folder.
    if (CharFromEnd(copy, 1) == '\\') {
        CString shorter = copy;
        DropLastChar(shorter);
        if (shorter.IsEmpty() || CharFromEnd(shorter, 1) != '\\') {
            if (shorter.IsEmpty())
                shorter = "\\";
            if (IsExistingFolderText(shorter)) {
                folder = shorter;
                return true;
            }
        }
    }
    return false;
}

const char* FindListedExtension(const char* name, const char* list)
{
    if (name == nullptr)
        return nullptr;
    if (list == nullptr) {
        // A leading dot counts here, so ".abc" is all extension. Dots in folder names count too; a
        // caller with a whole path must pass only its name part.
        int dot = LastIndexOfAny(name, ".");
        return dot >= 0 ? name + dot : nullptr;
    }
    std::vector<int> starts = CharStarts(name);
    int nameLength = (int)std::strlen(name);
    const char* entry = list;
    while (true) {
        const char* end = std::strchr(entry, ';');
        int entryLength = end != nullptr ? (int)(end - entry) : (int)std::strlen(entry);
        // Empty entries, as between two semicolons, are skipped. An entry as long as the name is
        // skipped too, so a file called just ".zcg" has no extension.
        if (entryLength > 0 && entryLength < MAX_PATH && entryLength < nameLength) {
            int at = nameLength - entryLength;
            bool onBoundary = false;
            // The suffix must begin where a character begins, or its first byte could be the trail
            // byte of a double-byte character. For "a.zcg" and ".zcg" the position is 5 - 4 = 1.
            for (int start : starts)
                onBoundary = onBoundary || start == at;
            if (onBoundary && CString(name + at).CompareNoCase(CString(entry, entryLength)) == 0)
                return name + at;
        }
        if (end == nullptr)
            return nullptr;
        entry = end + 1;
    }
}

int ReplaceExtension(CString& out, const char* path, const char* newExtension, const char* list)
{
    // Working on a copy lets path point into out, which is assigned last.
    CString copy = path != nullptr ? path : "";
    const char* extension = newExtension != nullptr ? newExtension : "";
    const char* found;
    if (list != nullptr) {
        found = FindListedExtension(copy, list);
    } else {
        // A dot in a folder name is no extension: "C:\a.b\name" gets one appended.
        const char* fileName = copy.GetString() + LastIndexOfAny(copy, "\\/:") + 1;
        found = FindListedExtension(fileName, nullptr);
    }
    if (found == nullptr) {
        // No dot is added, so newExtension must bring its own.
        copy += extension;
    } else if (CString(found).CompareNoCase(extension) != 0) {
        // found points into copy, so its offset is taken before copy is assigned a new text.
        int at = (int)(found - copy.GetString());
        copy = copy.Left(at) + extension;
    }
    out = copy;
    return 1;
}

bool FindFileInFolderList(CString& out, const char* folderList, const char* name, bool mustExist)
{
    CString fileName = name != nullptr ? name : "";
    if (fileName.IsEmpty())
        return false;
    CString server, drive, rest;
    SplitPathRoot(fileName, server, drive, rest);
    bool hasDrive = !drive.IsEmpty();
    // A name with a root or a separator is first tried as it stands, a relative one against the
    // current folder. If that yields no answer, the folder list is still searched, so "sub\a.bmp"
    // can be found below a listed folder.
    if (hasDrive || !server.IsEmpty() || fileName.FindOneOf("\\/") >= 0) {
        PathKind kind = GetPathKind(fileName);
        if (kind == PathKind::missing && hasDrive && !mustExist) {
            out = fileName;
            return true;
        }
        CString full;
        if (kind == PathKind::file && GetFullPath(fileName, full)) {
            out = full;
            return true;
        }
    }

    CString folders = folderList != nullptr ? folderList : "";
    CString fallback;
    bool haveFallback = false;
    int position = 0;
    for (CString folder = folders.Tokenize(";", position); position >= 0;
         folder = folders.Tokenize(";", position)) {
        if (!NormalizeFolderPath(folder))
            continue;
        CString joined = folder;
        AppendSeparator(joined);
        CString candidate;
        if (!GetFullPath(joined + fileName, candidate))
            continue;
        PathKind kind = GetPathKind(candidate);
        if (kind == PathKind::file) {
            out = candidate;
            return true;
        }
        // The missing candidate is only remembered, since a later folder may hold the file: with
        // the list "A;B" and the file in B, B wins over the free place in A. A candidate that is a
        // folder never becomes the fallback.
        if (kind == PathKind::missing && !mustExist && !haveFallback) {
            fallback = candidate;
            haveFallback = true;
        }
    }
    if (!haveFallback)
        return false;
    out = fallback;
    return true;
}

int CommonFolderPrefix(const char* a, const char* b, int limit)
{
    if (a == nullptr)
        a = "";
    if (b == nullptr)
        b = "";
    int position = 0;
    int answer = -1;
    while (a[position] != '\0' && b[position] != '\0') {
        if (position >= limit)
            return 0;
        int length = CharLength(a + position);
        // Characters of different byte lengths cannot match, and comparing them would read past
        // the shorter one.
        if (length != CharLength(b + position) || !CharsEqualNoCase(a + position, b + position, length))
            break;
        bool separator = length == 1 && IsSeparator(a[position]);
        position += length;
        // Only a completed separator moves the answer, so "C:\a" and "C:\ab" share 3 bytes, not 4.
        if (separator)
            answer = position;
    }
    if (position >= limit || (a[position] == '\0' && b[position] == '\0'))
        return 0;
    return answer;
}

bool MakeRelativePath(CString& out, const char* base, const char* path)
{
    CString target = path != nullptr ? path : "";
    if (target.FindOneOf("\\/") < 0) {
        out = target;
        return true;
    }
    CString full;
    CString baseFolder = base != nullptr ? base : "";
    // The result is ignored: a base that does not exist yet is used as given. An empty base
    // becomes "." and so means the current folder.
    NormalizeFolderPath(baseFolder);
    CString baseFull;
    if (!GetFullPath(target, full) || !GetFullPath(baseFolder, baseFull)) {
        out = target;
        return false;
    }
    // A root already ends in its backslash; a second one would count as a level.
    if (GetPathKind(full) == PathKind::folder)
        AppendSeparator(full);
    AppendSeparator(baseFull);
    // Length without the closing separator; adding 1 below gives the limit and the start of the
    // part under base.
    int baseLength = baseFull.GetLength() - 1;

    // With base "C:\a\b\" the limit is 7: "C:\a\b\x.bmp" reaches it, gives 0 and leaves "x.bmp".
    // "C:\a\c\x.bmp" shares 5 bytes; the remaining "b\" has one backslash, so the result is
    // "..\c\x.bmp".
    int common = CommonFolderPrefix(full, baseFull, baseLength + 1);
    if (common < 0) {
        out = full;
    } else if (common == 0) {
        out = full.Mid(baseLength + 1);
    } else {
        CString relative;
        const char* below = baseFull.GetString() + common;
        for (int i = 0; below[i] != '\0'; i += CharLength(below + i)) {
            if (below[i] == '\\')
                relative += "..\\";
        }
        out = relative + full.Mid(common);
    }
    return true;
}

bool MakeAbsolutePath(CString& path, const char* folder)
{
    CString server, drive, rest;
    SplitPathRoot(path, server, drive, rest);
    // Rooted paths such as "\a" or "C:\a" skip the join and are only made full below.
    if (folder != nullptr && *folder != '\0' && !rest.IsEmpty() && !IsSeparator(rest[0])) {
        // Joined by hand rather than by switching the current directory, so that no
        // other code can see a borrowed current folder. The result is the same: a name
        // relative to the folder, or "X:name" on the folder's own drive.
        CString base = folder;
        NormalizeFolderPath(base);
        CString baseFull;
        if (GetFullPath(base, baseFull)) {
            // "D:name" with a folder on C: is not joined; GetFullPath then resolves it against the
            // current folder of D:.
            bool sameDrive = drive.IsEmpty() || drive.CompareNoCase(baseFull.Left(2)) == 0;
            if (sameDrive) {
                AppendSeparator(baseFull);
                // The drive comes from baseFull, so "C:x.bmp" in "C:\a" becomes "C:\a\x.bmp". If
                // GetFullPath then fails, path keeps this joined text.
                path = baseFull + rest;
            }
        }
    }
    CString full;
    if (!GetFullPath(path, full))
        return false;
    path = full;
    return true;
}

CString ResolveDotPath(const char* base, const char* path)
{
    CString name = path != nullptr ? path : "";
    if (IsAbsolutePath(name))
        return name;
    CString folder = base != nullptr ? base : "";
    // The join below puts one separator back, so "C:\a" and "C:\a\" act alike and "C:\" is whole
    // again.
    if (IsSeparator(CharFromEnd(folder, 1)))
        DropLastChar(folder);
    if (name.GetLength() >= 2 && name[0] == '.' && IsSeparator(name[1]))
        name = name.Mid(2);
    else if (name == ".")
        name.Empty();
    // A leading separator would otherwise be doubled in the join; "\x" therefore lands inside
    // base, not at the root of the drive.
    while (!name.IsEmpty() && IsSeparator(name[0]))
        name = name.Mid(1);

    // With an empty folder no separator is put in front, as it would turn a relative name into a
    // rooted one.
    CString result = folder.IsEmpty() ? name : folder + "\\" + name;
    CString full;
    // A result without ".." is returned as joined, so it stays relative when base is relative. If
    // it cannot be made full, the joined text is returned.
    if (HasDotDotStep(result) && GetFullPath(result, full))
        result = full;
    return result;
}

CString PutNameInFolder(const char* path, const char* folder)
{
    CString parent, name;
    if (!SplitFolderAndName(path, parent, name)) {
        // Too long to be made full: the name is still the text after the last separator.
        CString text = path != nullptr ? path : "";
        name = text.Mid(LastIndexOfAny(text, "\\/") + 1);
    }
    // The name has lost its own folder, so it is joined to the new one: "C:\a\x.bmp" in "D:\b"
    // gives "D:\b\x.bmp".
    MakeAbsolutePath(name, folder);
    return name;
}

bool CreateFolderTree(const char* folder, bool createParents)
{
    CString target = folder != nullptr ? folder : "";
    // Ends on an empty text too, because CharFromEnd then returns 0.
    while (IsSeparator(CharFromEnd(target, 1)))
        DropLastChar(target);
    // A drive root cannot be created; it either exists or not.
    if (IsDriveRoot(target))
        return GetPathKind(target + "\\") == PathKind::folder;
    if (!IsAbsolutePath(target))
        return false;
    PathKind kind = GetPathKind(target);
    if (kind != PathKind::missing)
        return kind == PathKind::folder;

    int separator = LastIndexOfAny(target, "\\/");
    if (separator < 0)
        return false;
    CString parent = target.Left(separator);
    // Repeated separators go as well: "C:\a\\b" has the parent "C:\a".
    while (IsSeparator(CharFromEnd(parent, 1)))
        DropLastChar(parent);

    // The backslash makes the query ask for the root; "C:" alone would ask for the current folder
    // of that drive.
    PathKind parentKind = IsDriveRoot(parent) ? GetPathKind(parent + "\\") : GetPathKind(parent);
    bool parentUsable = IsDriveRoot(parent) || IsAbsolutePath(parent);
    if (parentUsable && parentKind == PathKind::folder)
        return CreateDirectoryA(target, nullptr) != FALSE;
    // CreateDirectoryA makes one level, so the recursion builds from the top down: for "C:\a\b\c"
    // with only "C:\a" present, b is made before c. Each call works on a shorter text and ends at
    // an existing folder, a drive root or a text that is not absolute. Parents already made stay
    // when a later level fails.
    if (parentKind == PathKind::missing && createParents && CreateFolderTree(parent, true))
        return CreateDirectoryA(target, nullptr) != FALSE;
    return false;
}

CString FolderPartOf(const char* path)
{
    if (path == nullptr)
        return CString();
    int last = -1;
    for (int i = 0; path[i] != '\0'; ++i) {
        // Steps over the trail byte here and lets the loop step over the lead byte. The NUL test
        // keeps a lone lead byte at the end from carrying i past the terminator.
        if (IsMultiByteLead((BYTE)path[i]) && path[i + 1] != '\0')
            ++i;
        else if (path[i] == '\\' || path[i] == '/')
            last = i;
    }
    // "a.bmp" and "\a.bmp" both give an empty text, so the result does not tell them apart.
    return last >= 0 ? CString(path).Left(last) : CString();
}
