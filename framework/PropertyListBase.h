// CPropertyListBase: what the editor's property list and the docking framework's list have in
// common, so both follow one set of rules: the setters that build "name = value" lines, the
// reading of numbers, the tab-joined line text and the archive form (a header line carrying
// the version and the line count, then the lines, each ending in LF). List names the list
// class (it provides AddLine and its lines); Separator joins section and key into a name.
#pragma once
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "platform/Archive.h"
#include "platform/Collections.h"
#include "platform/Exceptions.h"
#include "platform/String.h"

template <class List, char Separator>
class CPropertyListBase
{
public:
    // AddLine of "name = value" (the value is parsed like any text); returns the number of
    // lines.
    int SetValue(const char* name, const char* value)
    {
        CString text;
        text.Format("%s = %s", name ? name : "", value ? value : "");
        return static_cast<List*>(this)->AddLine(text);
    }
    // SetValue of section + Separator + key; returns TRUE.
    BOOL SetString(const char* section, const char* key, const char* value)
    {
        SetValue(JoinName(section, key), value);
        return TRUE;
    }
    // SetValue with the integer formatted as "%ld"; returns the number of lines.
    int SetIntValue(const char* name, long value)
    {
        CString text;
        text.Format("%ld", value);
        return SetValue(name, text);
    }
    // SetIntValue of section + Separator + key; returns TRUE.
    BOOL SetInt(const char* section, const char* key, long value)
    {
        SetIntValue(JoinName(section, key), value);
        return TRUE;
    }

protected:
    typedef std::unique_ptr<CStringArray> Line;

    CPropertyListBase() = default;
    ~CPropertyListBase() = default;

    // section + Separator + key (a null key counts as empty).
    static CString JoinName(const char* section, const char* key)
    {
        CString name(section);
        name += Separator;
        name += key ? key : "";
        return name;
    }
    // The value read as a decimal number, or defaultValue when it does not begin with one.
    static long ReadNumber(const CString& value, long defaultValue)
    {
        const char* begin = value.GetString();
        char* end = nullptr;
        const long number = strtol(begin, &end, 10);
        return end == begin ? defaultValue : number;
    }
    // The line's tokens joined by TAB.
    static std::string JoinTokens(const CStringArray& tokens)
    {
        std::string text;
        for (int i = 0; i < tokens.GetSize(); ++i) {
            if (i > 0)
                text += '\t';
            text += tokens.GetAt(i).GetString();
        }
        return text;
    }
    // Writes the header (headerFormat filled with version and line count) and the lines.
    // Passes on every exception of the archive.
    static void WriteArchive(CArchive& ar, const char* headerFormat, int version,
                             const std::vector<Line>& lines)
    {
        CString header;
        header.Format(headerFormat, version, (int)lines.size());
        std::string text(header.GetString());
        text += '\n';
        ar.Write(text.data(), (UINT)text.size());
        for (const Line& line : lines) {
            text = JoinTokens(*line);
            text += '\n';
            ar.Write(text.data(), (UINT)text.size());
        }
    }
    // Reads a header and the lines it announces, handing each (CR cut) to the list's AddLine.
    // Throws CArchiveException named archiveName: cause 1 without a header line, 5 for a
    // malformed header or fewer lines than announced, 7 for a version other than version.
    void ReadArchive(CArchive& ar, const char* headerFormat, int version, const char* archiveName)
    {
        CString line;
        if (!ar.ReadString(line))
            AfxThrowArchiveException(CArchiveException::genericException, archiveName);
        int readVersion = 0;
        int count = 0;
        if (sscanf(line, headerFormat, &readVersion, &count) != 2)
            AfxThrowArchiveException(CArchiveException::badIndex, archiveName);
        if (readVersion != version)
            AfxThrowArchiveException(CArchiveException::badSchema, archiveName);
        for (int i = 0; i < count; ++i) {
            if (!ar.ReadString(line))
                AfxThrowArchiveException(CArchiveException::badIndex, archiveName);
            line.TrimRight('\r');
            static_cast<List*>(this)->AddLine(line);
        }
    }
};
