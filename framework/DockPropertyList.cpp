// The docking framework's name = value list and its archive form.
#include "DockPropertyList.h"
#include <cstdio>
#include <cstdlib>
#include "PropertyList.h"

namespace {
// Keeps the lines in their order as token arrays and, beside them, a map from entry name to value.
// AddLine updates both, so the map mirrors the entry lines: lookups by section and key go to the
// map, while positions, line texts and the archive form go to the lines. Byte blocks travel as
// ordinary string values, encoded by SetBinary and checked and decoded by GetBinary.
const char kArchiveName[] = "CDockPropertyList";
const char kHeaderFormat[] = "DPL.VER %d/LINE %d";
const int kVersion = 100;

// Takes both letter cases, although SetBinary writes upper case; -1 marks any other character, so
// callers test for a negative result.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}
}  // namespace

// The docking list follows the same line and name rules as the property list.
int ParseDockPropertyLine(CStringArray& tokens, const char* text) { return ParsePropertyLine(tokens, text); }

BOOL IsDockPropertyName(const char* text) { return IsPropertyName(text); }

CDockPropertyList::CDockPropertyList() = default;

CDockPropertyList::~CDockPropertyList()
{
    m_lines.clear();
    m_values.clear();
}

int CDockPropertyList::KindOf(const CStringArray& tokens)
{
    const CString first = tokens.GetSize() > 0 ? tokens.GetAt(0) : CString();
    // The empty check comes first because GetAt(0) needs a character to read.
    if (!first.IsEmpty() && (first.GetAt(0) == '#' || first.GetAt(0) == ';'))
        return lineComment;
    if (tokens.GetSize() > 2 && IsDockPropertyName(first) && tokens.GetAt(1) == "=")
        return lineEntry;
    return lineOther;
}

int CDockPropertyList::AddLine(const char* text)
{
    Line line(new CStringArray);
    // One past the last line means "append"; only an entry whose name is already there moves it.
    // With A=1 and B=2 in the list, adding A=3 gives position 0 and the count stays 2.
    size_t position = m_lines.size();
    if (ParseDockPropertyLine(*line, text) == 3) {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const CStringArray& old = *m_lines[i];
            if (old.GetSize() == 3 && old.GetAt(0) == line->GetAt(0)) {
                position = i;
                break;
            }
        }
    }
    if (position < m_lines.size())
        m_lines[position] = std::move(line);
    else
        m_lines.push_back(std::move(line));

    // The tokens were moved into m_lines, so line is empty now and they must be read from there.
    const CStringArray& added = *m_lines[position];
    if (KindOf(added) == lineEntry)
        m_values[added.GetAt(0).GetString()] = added.GetAt(2);
    return GetCount();
}

BOOL CDockPropertyList::SetBinary(const char* section, const char* key, const BYTE* bytes, int count)
{
    if (bytes == nullptr || count < 0)
        count = 0;
    std::string text;
    // Nine characters for the count and its comma, then at most three per byte. The bytes 0A FF
    // become "00000002,0A,FF".
    text.reserve(9 + (size_t)count * 3);
    char piece[16];
    snprintf(piece, sizeof piece, "%08X,", (unsigned)count);
    text += piece;
    for (int i = 0; i < count; ++i) {
        snprintf(piece, sizeof piece, i + 1 < count ? "%02X," : "%02X", bytes[i]);
        text += piece;
    }
    return SetString(section, key, text.c_str());
}

// Leaves value untouched when the name is missing, and the result tells a missing entry from one
// with an empty value.
bool CDockPropertyList::FindValue(const char* section, const char* key, CString& value) const
{
    auto found = m_values.find(JoinName(section, key).GetString());
    if (found == m_values.end())
        return false;
    value = found->second;
    return true;
}

CString CDockPropertyList::GetString(const char* section, const char* key, const char* defaultValue) const
{
    CString value;
    if (FindValue(section, key, value))
        return value;
    return CString(defaultValue);
}

long CDockPropertyList::GetInt(const char* section, const char* key, long defaultValue) const
{
    CString value;
    if (!FindValue(section, key, value))
        return defaultValue;
    return ReadNumber(value, defaultValue);
}

BOOL CDockPropertyList::GetBinary(const char* section, const char* key, std::vector<BYTE>& bytes) const
{
    // Emptied first, so that each early return leaves the caller without stale bytes. A missing
    // entry reads as empty text and fails the length check below.
    bytes.clear();
    const CString value = GetString(section, key);
    const char* text = value.GetString();
    const size_t length = (size_t)value.GetLength();
    if (length < 8)
        return FALSE;

    // Eight hex digits reach FFFFFFFF; 64 bits keep 8 + 3 * count from wrapping in the comparison.
    unsigned long long count = 0;
    for (int i = 0; i < 8; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return FALSE;
        count = count * 16 + (unsigned)digit;
    }
    // The length check bounds the count by the text really there before anything is allocated.
    if ((unsigned long long)length != 8 + 3 * count)
        return FALSE;

    // Decoded aside and swapped in only when every byte was good, so a bad digit halfway hands out
    // no partial block.
    std::vector<BYTE> decoded((size_t)count);
    for (size_t i = 0; i < decoded.size(); ++i) {
        // Each byte takes a comma and two digits. In "00000002,0A,FF" byte 1 starts at 8 + 3 = 11,
        // and FF gives 15 * 16 + 15 = 255.
        const size_t at = 8 + 3 * i;
        const int high = HexDigit(text[at + 1]);
        const int low = HexDigit(text[at + 2]);
        if (text[at] != ',' || high < 0 || low < 0)
            return FALSE;
        decoded[i] = (BYTE)(high * 16 + low);
    }
    bytes.swap(decoded);
    return TRUE;
}

int CDockPropertyList::GetLineKind(int position) const
{
    if (position < 0 || position >= GetCount())
        return lineOther;
    // The kind is not stored but worked out from the tokens at each call, so it follows a replaced
    // line.
    return KindOf(*m_lines[(size_t)position]);
}

CString CDockPropertyList::GetLineText(int position) const
{
    if (position < 0 || position >= GetCount())
        return CString();
    return CString(JoinTokens(*m_lines[(size_t)position]).c_str());
}

void CDockPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteArchive(ar, kHeaderFormat, kVersion, m_lines);
    else
        ReadArchive(ar, kHeaderFormat, kVersion, kArchiveName);
}
