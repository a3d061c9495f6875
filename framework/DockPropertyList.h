// CDockPropertyList: the docking framework's own list of name = value lines, in which the
// docking layout text is stored. Names are a section, a backslash and a key
// ("Docking\DockingFrameCount"); byte blocks are stored as hexadecimal text. Its archive
// form is a "DPL.VER 100/LINE n" header line followed by the n lines, each ending in LF.
// A list lives only for one save or load of a layout.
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

class CDockPropertyList : public CPropertyListBase<CDockPropertyList, '\\'>
{
public:
    // The kinds GetLineKind answers.
    enum { lineEntry = 0, lineComment = 1, lineOther = 2 };

    // An empty list.
    CDockPropertyList();
    // Removes every line.
    virtual ~CDockPropertyList();
    CDockPropertyList(const CDockPropertyList&) = delete;
    CDockPropertyList& operator=(const CDockPropertyList&) = delete;

    // Parses text into a line: an entry replaces the first entry of the same name in place,
    // anything else is appended. Returns the number of lines afterwards.
    int AddLine(const char* text);
    // SetValue, SetString (section + "\" + key), SetIntValue and SetInt come from the base.
    // Stores count bytes as "%08X," (the count) followed by the bytes as "%02X" separated by
    // commas; returns TRUE.
    BOOL SetBinary(const char* section, const char* key, const BYTE* bytes, int count);

    // The value of section + "\" + key, or defaultValue (nullptr = empty) when missing.
    CString GetString(const char* section, const char* key, const char* defaultValue = nullptr) const;
    // The value read as a decimal number, or defaultValue when missing or when the value does
    // not begin with a number.
    long GetInt(const char* section, const char* key, long defaultValue) const;
    // TRUE and the bytes when the value is a well-formed text of SetBinary; else FALSE and
    // bytes emptied.
    BOOL GetBinary(const char* section, const char* key, std::vector<BYTE>& bytes) const;

    // Number of lines.
    int GetCount() const { return (int)m_lines.size(); }
    // lineEntry, lineComment or lineOther for the line at position (lineOther when invalid).
    int GetLineKind(int position) const;
    // The line's tokens joined by TAB, as the archive form writes it; empty when invalid.
    CString GetLineText(int position) const;

    // Writes the archive form, or reads one and adds its lines. Reading throws
    // CArchiveException named "CDockPropertyList": cause 1 without a header line, 5 for a
    // malformed header or fewer lines than announced, 7 for a version other than 100.
    // Writing passes on every exception of the archive, so a failed save is never taken
    // for a good one. The archive is left just after the list.
    void Serialize(CArchive& ar);

private:
    static int KindOf(const CStringArray& tokens);
    bool FindValue(const char* section, const char* key, CString& value) const;

    std::vector<Line> m_lines;
    // Entry name (exact bytes) -> value of its line.
    std::unordered_map<std::string, CString> m_values;
};

// Fills tokens from one line of the list: name, "=" and value for an entry (returns 3),
// else the text exactly as given (returns 1). Text after the first '#' past the first
// column is cut.
int ParseDockPropertyLine(CStringArray& tokens, const char* text);
// TRUE when text is 1 to 256 bytes of ASCII letters, digits, '.', '@', '\' and '_',
// starting with a letter, '_' or '\'.
BOOL IsDockPropertyName(const char* text);
