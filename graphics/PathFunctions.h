// Path functions: the path work behind every file link of the editor's formats (links are
// stored relative to the file or folder that holds them and resolved again when read),
// the material-folder searches of the project window and the creation of project folders.
// Paths are narrow multibyte strings of at most MAX_PATH bytes. Every scan walks
// double-byte characters whole, so a trail byte equal to '\' is never taken for a
// separator; comparisons ignore case. '\' is the separator these functions produce.
#pragma once
#include <windows.h>
#include "platform/String.h"

// With toBackslash every '/' becomes '\', without it every '\' becomes '/'.
void ConvertSlashes(CString& path, bool toBackslash);

// Paths compared as the editor compares them: case ignored, '/' and '\' taken as equal
// (nullptr as an empty path).
bool PathsEqual(const char* a, const char* b);

// True for "X:\..." or "X:/..." and for paths that begin with two backslashes or two
// slashes, each longer than 2 bytes; false for nullptr, "C:", "C:a" and "\\" alone.
bool IsAbsolutePath(const char* path);

// The part after the last '\', '/' or ':'. With a buffer: copied (cut at a character
// boundary to fit bufferSize bytes with the NUL) and 0 is returned. Without a buffer:
// returns its length + 1.
int GetPathFileName(const char* path, char* buffer, int bufferSize);
// The same part as a string (empty for nullptr).
CString GetPathFileName(const char* path);

// The file name of path (only '\' separates) without its last extension; a leading '*'
// is dropped. Returns false and leaves out unchanged when that gives an empty text.
bool GetFileTitleNoExt(CString& out, const char* path);

// GetFileTitleNoExt with every blank turned into '_'; false as GetFileTitleNoExt.
bool GetFileTitleNoSpaces(CString& out, const char* path);

// The text of path before its last '\' or '/' (a trail byte of a double-byte character is
// not a separator), without that separator; empty when path has none. Text only: the path
// is not made full.
CString FolderPartOf(const char* path);

// Makes path full and splits it at its last '\' (else '/'): folder without the separator
// ("C:\file" gives "C:"), name after it. Returns true; false (both emptied) when the full
// path cannot be made. Without any separator the folder is the whole full path, the name
// empty, and the result is NormalizeFolderPath(folder).
bool SplitFolderAndName(const char* path, CString& folder, CString& name);
// The folder SplitFolderAndName gives for path: the folder of a file link's holder, whose
// own path may be relative. Empty when the full path cannot be made.
CString FolderOfFullPath(const char* path);

// True when path names an existing file (not a folder), and when it names an existing
// folder; both false for nullptr and an empty path.
bool IsExistingFile(const char* path);
bool IsExistingFolder(const char* path);

// Splits off "X:" into drive or "\\server" into server; the remainder goes to rest.
// All three start empty. Always returns true.
bool SplitPathRoot(const char* path, CString& server, CString& drive, CString& rest);

// Tidies a folder path ('/' to '\', a trailing "\." and a trailing '\' dropped except
// after ':' or '\', empty becomes ".") and returns true with folder set to the tidy
// form when it names an existing folder. A root that is not found with its backslash
// is tried as the bare drive. Returns false with folder unchanged otherwise.
bool NormalizeFolderPath(CString& folder);

// The extension of name: without a list its last '.'; with a ';'-separated list of
// suffixes (".zcg;.vcg") the end of name matching the first entry, in list order, that
// is shorter than name (case ignored). Returns a pointer into name, or nullptr.
const char* FindListedExtension(const char* name, const char* list);

// out = path with its extension replaced by newExtension (kept when it already equals
// it, case ignored), or with newExtension appended when there is none. Without a list
// only a '.' in the file-name part starts an extension. Returns 1.
int ReplaceExtension(CString& out, const char* path, const char* newExtension, const char* list);

// Looks name up in a ';'-separated list of folders and sets out to the full path of the
// first existing file. With mustExist clear, a name with a drive that does not exist is
// taken as given, and else the first missing candidate of an existing folder is the
// answer. Returns false with out unchanged when nothing is found.
bool FindFileInFolderList(CString& out, const char* folderList, const char* name, bool mustExist);

// The byte index just behind the last folder separator a and b share ('\' and '/'
// equal, case ignored), -1 when they share none, 0 when the shared part reaches limit or
// both texts are equal.
int CommonFolderPrefix(const char* a, const char* b, int limit);

// out = path relative to the folder base ("..\" per level up); a name without any
// separator is kept as it is and a path on another root stays full. Returns true;
// false (out = path) when a full path cannot be made.
bool MakeRelativePath(CString& out, const char* base, const char* path);

// Makes path full; a relative path (one without a root backslash, also "X:name") is
// taken relative to folder when a folder is given. Returns false when the full path
// cannot be made (path then keeps its last value). The current directory is not changed.
bool MakeAbsolutePath(CString& path, const char* folder);

// base joined with path: an absolute path as it is, "./" or ".\" and leading separators
// of path dropped, "." giving the base with a trailing '\'; a result with ".." steps is
// made full.
CString ResolveDotPath(const char* base, const char* path);

// The file name of path made absolute in folder.
CString PutNameInFolder(const char* path, const char* folder);

// Creates the folder (an absolute path), with its missing parents when createParents is
// set; a drive root ("X:" or "X:\") counts as an existing parent. Returns true when the
// folder exists afterwards; false for a relative path, an existing file of that name, or
// a failure.
bool CreateFolderTree(const char* folder, bool createParents);
