// CPropertyList: the editor's text store of named values. An ordered list of text lines,
// each an entry (name "=" value, names built as section.key), a comment ('#' or ';' first)
// or any other text kept as it is, with a hash index from name to the entry's line.
// Three external forms: the archive form with its "#PROPLIST.VER 100/LINE n" header line
// (embedded in document files and layout streams), a plain text file, and a text in memory.
// Also the free functions that parse a line, test a name and escape free-text values.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/Archive.h"
#include "platform/Collections.h"
#include "platform/String.h"
#include "PropertyListBase.h"

class CPropertyList : public CPropertyListBase<CPropertyList, '.'>
{
public:
    // The kinds GetLineKind answers.
    enum { lineEntry = 0, lineComment = 1, lineOther = 2 };

    // An empty list.
    CPropertyList();
    // Removes every line.
    virtual ~CPropertyList();
    CPropertyList(const CPropertyList&) = delete;
    CPropertyList& operator=(const CPropertyList&) = delete;

    // Parses text into a line; an entry whose name is already present replaces that line in
    // place, anything else is appended. Returns the number of lines afterwards.
    int AddLine(const char* text);
    // SetValue (the value is parsed like any text: a '#' part is cut and surrounding white
    // space trimmed), SetString (section + "." + key), SetIntValue and SetInt come from the base.
    // Stores a file path under section.key with '#' and '%' escaped, so that a path holding
    // '#' is not cut as a comment; returns TRUE.
    BOOL SetPath(const char* section, const char* key, const char* path);

    // TRUE and the entry's value when the name is indexed; FALSE and value untouched otherwise.
    BOOL GetValueOf(const char* name, CString& value) const;
    // The value of section + "." + key, or defaultValue (nullptr = empty) when missing.
    CString GetString(const char* section, const char* key, const char* defaultValue = nullptr) const;
    // The value of section + "." + key read as a decimal number (leading white space skipped,
    // reading stops at the first byte that is not part of it), or defaultValue when the entry
    // is missing or its value does not begin with a number.
    long GetInt(const char* section, const char* key, long defaultValue) const;
    // A path stored by SetPath (older values without escapes read as they are), or
    // defaultPath (nullptr = empty) when missing.
    CString GetPath(const char* section, const char* key, const char* defaultPath = nullptr) const;

    // Number of lines.
    int GetCount() const { return (int)m_lines.size(); }
    // lineEntry, lineComment or lineOther for the line at position (lineOther when invalid).
    int GetLineKind(int position) const;
    // TRUE and the third token when position is valid and the line has exactly three tokens.
    BOOL GetLineValue(int position, CString& value) const;
    // The first token of the line at position (its name for an entry); empty when invalid.
    CString GetLineName(int position) const;
    // The line's tokens joined by TAB, as the text forms write it; empty when invalid.
    CString GetLineText(int position) const;

    // Removes the line at position (nothing when invalid); the following lines move up.
    void RemoveLine(int position);
    // Removes every line.
    void RemoveAll();
    // Removes the first line whose first token equals name exactly, of any kind.
    void RemoveEntry(const char* name);
    // Removes every line whose first token begins with prefix; TRUE when a line went.
    BOOL RemovePrefix(const char* prefix);
    // Removes every line of kind lineOther.
    void RemoveOtherLines();

    // Adds every line of a text in memory (CR LF, LF or CR line ends); returns TRUE.
    BOOL ReadText(const char* text);
    // Adds every line of a text file; FALSE when the file cannot be opened or read.
    BOOL ReadFile(const char* path);
    // Writes the lines as a text file (CR LF line ends); FALSE when the file cannot be
    // created or written.
    BOOL WriteFile(const char* path) const;
    // Writes the archive form, or reads one and adds its lines to this list. Reading throws
    // CArchiveException (named "CDockPropertyList"): cause 1 without a header line, 5 for a
    // malformed header or fewer lines than announced, 7 for a version other than 100.
    // The archive is left just after the list so other data can follow.
    void Serialize(CArchive& ar);

    // Adds copies of the source's lines whose first token contains section, with every
    // occurrence of section in that token replaced by "BackupMySection".
    void CopySectionAsBackup(const char* section, const CPropertyList& source);
    // Adds copies of all the backup's lines with every "BackupMySection" in the first token
    // replaced by section.
    void RestoreSectionBackup(const char* section, const CPropertyList& backup);

private:
    static int KindOf(const CStringArray& tokens);
    int AddParsedLine(Line line);
    void AddRenamedCopies(const CPropertyList& source, const char* from, const char* to, bool onlyMatching);
    template <class Predicate>
    int RemoveWhere(Predicate shouldRemove);
    void RebuildIndex();

    std::vector<Line> m_lines;
    // Entry name (exact bytes) -> position of its line.
    std::unordered_map<std::string, int> m_index;
};

// Fills tokens from one text line: name, "=" and value for an entry (returns 3), else the
// text exactly as given (returns 1). Text after the first '#' past the first column is cut.
int ParsePropertyLine(CStringArray& tokens, const char* text);
// TRUE when text is 1 to 256 bytes of ASCII letters, digits, '.', '@', '\' and '_',
// starting with a letter, '_' or '\'.
BOOL IsPropertyName(const char* text);
// Appends the bytes to out with every byte other than ASCII letters, digits and "*-.@_"
// written as '%' and two lower-case hexadecimal digits; returns TRUE.
BOOL EscapePropertyValue(CString& out, const BYTE* bytes, int length);
// Sets out to the decoded bytes (up to the first zero byte); returns TRUE.
BOOL UnescapePropertyValue(CString& out, const BYTE* bytes, int length);
// Decodes "%hh" escapes: a non-hexadecimal digit counts as 0, an escape cut off by the end
// produces nothing, every other byte is copied. Returns the decoded bytes.
std::vector<BYTE> DecodePercentEscapes(const BYTE* bytes, int length);
// A path with '%' written as "%25" and '#' as "%23", safe to store as a value.
CString EncodePathValue(const char* path);
// The path back from EncodePathValue: "%23" becomes '#', "%25" becomes '%'.
CString DecodePathValue(const char* value);
