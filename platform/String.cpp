// CString: narrow strings whose searching, comparing and case changes step over
// double-byte characters as units.
#include "String.h"
#include "Exceptions.h"
#include "Resources.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
UINT g_codePage = 0;  // 0: the ANSI code page

bool IsLead(unsigned char c) { return c >= 0x80 && IsDBCSLeadByteEx(GetStringCodePage(), c); }

// Byte length of the character at text[i] (1 or 2; a lead byte before the end counts as 1).
int CharLength(const std::string& text, size_t i)
{
    return (IsLead((unsigned char)text[i]) && i + 1 < text.size() && text[i + 1] != '\0') ? 2 : 1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Full-width Latin letters in code page 932: A-Z 0x8260..0x8279, a-z 0x8281..0x829A.
bool IsCp932() { return GetStringCodePage() == 932; }

unsigned FoldLower(unsigned ch, int length)
{
    if (length == 1)
        return (ch >= 'A' && ch <= 'Z') ? ch + 32 : ch;
    if (IsCp932() && ch >= 0x8260 && ch <= 0x8279)
        return ch + 0x21;
    return ch;
}

unsigned FoldUpper(unsigned ch, int length)
{
    if (length == 1)
        return (ch >= 'a' && ch <= 'z') ? ch - 32 : ch;
    if (IsCp932() && ch >= 0x8281 && ch <= 0x829A)
        return ch - 0x21;
    return ch;
}

// Character at text[i] as a number (lead byte in the high byte) and its length.
unsigned CharAt(const char* text, size_t i, size_t size, int& length)
{
    const unsigned char c = (unsigned char)text[i];
    if (IsLead(c) && i + 1 < size && text[i + 1] != '\0') {
        length = 2;
        return (c << 8) | (unsigned char)text[i + 1];
    }
    length = 1;
    return c;
}

// TRUE when the character of `length` bytes at p occurs as a whole character in set.
bool InSet(const char* p, int length, const char* set)
{
    const size_t setSize = std::strlen(set);
    for (size_t i = 0; i < setSize;) {
        int setLength = 1;
        CharAt(set, i, setSize, setLength);
        if (setLength == length && std::memcmp(set + i, p, (size_t)length) == 0)
            return true;
        i += (size_t)setLength;
    }
    return false;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int ByteCompare(const char* a, const char* b) { return Sign(std::strcmp(a ? a : "", b ? b : "")); }
}  // namespace

UINT GetStringCodePage() { return g_codePage != 0 ? g_codePage : GetACP(); }

UINT SetStringCodePage(UINT codePage)
{
    const UINT previous = GetStringCodePage();
    g_codePage = codePage;
    return previous;
}

BOOL IsMultiByteLead(BYTE byte) { return IsLead(byte); }

CString::CString() = default;
CString::CString(const char* text) : m_text(text ? text : "") {}
CString::CString(const char* text, int length)
{
    if (text != nullptr && length > 0)
        m_text.assign(text, strnlen(text, (size_t)length));
}
CString::CString(char ch, int repeat) : m_text(repeat > 0 ? (size_t)repeat : 0, ch) {}
CString::CString(const CString& other) = default;
CString::CString(CString&& other) noexcept = default;
CString::~CString() = default;

void CString::Empty() { m_text.clear(); }

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_text[(size_t)index];
}

void CString::SetAt(int index, char ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_text[(size_t)index] = ch;
}

CString& CString::operator=(const CString& other) = default;
CString& CString::operator=(CString&& other) noexcept = default;
CString& CString::operator=(const char* text)
{
    m_text.assign(text ? text : "");  // assign copies first, so text may point into this string
    return *this;
}
CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}
CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}
CString& CString::operator+=(const char* text)
{
    if (text)
        m_text.append(std::string(text));
    return *this;
}
CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

int CString::Compare(const char* text) const { return ByteCompare(m_text.c_str(), text); }

int CString::CompareNoCase(const char* text) const
{
    if (text == nullptr)
        text = "";
    const char* a = m_text.c_str();
    const size_t aSize = m_text.size(), bSize = std::strlen(text);
    size_t i = 0, j = 0;
    while (i < aSize && j < bSize) {
        int aLength = 1, bLength = 1;
        const unsigned rawA = CharAt(a, i, aSize, aLength);
        const unsigned rawB = CharAt(text, j, bSize, bLength);
        const unsigned ca = FoldLower(rawA, aLength);
        const unsigned cb = FoldLower(rawB, bLength);
        if (ca != cb) {
            // Order by the bytes of the folded characters, lead byte first.
            const unsigned fa = aLength == 2 ? ca : ca << 8;
            const unsigned fb = bLength == 2 ? cb : cb << 8;
            return fa < fb ? -1 : 1;
        }
        i += (size_t)aLength;
        j += (size_t)bLength;
    }
    if (i < aSize)
        return 1;
    return j < bSize ? -1 : 0;
}

int CString::Collate(const char* text) const
{
    const int result = CompareStringA(LOCALE_USER_DEFAULT, 0, m_text.c_str(), -1, text ? text : "", -1);
    return result == 0 ? Compare(text) : result - CSTR_EQUAL;
}

int CString::Find(char ch, int start) const
{
    const char sub[2] = {ch, '\0'};
    return ch == '\0' ? -1 : Find(sub, start);
}

int CString::Find(const char* sub, int start) const
{
    if (sub == nullptr || *sub == '\0' || start < 0)
        return -1;
    const size_t subSize = std::strlen(sub);
    for (size_t i = 0; i < m_text.size(); i += (size_t)CharLength(m_text, i))
        if ((int)i >= start && m_text.compare(i, subSize, sub) == 0)
            return (int)i;
    return -1;
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    for (size_t i = 0; i < m_text.size(); i += (size_t)CharLength(m_text, i))
        if (CharLength(m_text, i) == 1 && m_text[i] == ch)
            found = (int)i;
    return found;
}

int CString::FindOneOf(const char* set) const
{
    if (set == nullptr)
        return -1;
    for (size_t i = 0; i < m_text.size();) {
        const int length = CharLength(m_text, i);
        if (InSet(m_text.c_str() + i, length, set))
            return (int)i;
        i += (size_t)length;
    }
    return -1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    first = std::max(0, std::min(first, GetLength()));
    count = std::max(0, std::min(count, GetLength() - first));
    return CString(m_text.c_str() + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = std::max(0, std::min(count, GetLength()));
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const
{
    size_t i = 0;
    while (set != nullptr && i < m_text.size()) {
        const int length = CharLength(m_text, i);
        if (!InSet(m_text.c_str() + i, length, set))
            break;
        i += (size_t)length;
    }
    return Left((int)i);
}

CString CString::SpanExcluding(const char* set) const
{
    const int at = FindOneOf(set);
    return at < 0 ? *this : Left(at);
}

namespace {
void ChangeCase(std::string& text, unsigned (*fold)(unsigned, int))
{
    for (size_t i = 0; i < text.size();) {
        int length = 1;
        const unsigned raw = CharAt(text.c_str(), i, text.size(), length);
        const unsigned folded = fold(raw, length);
        if (length == 2) {
            text[i] = (char)(folded >> 8);
            text[i + 1] = (char)(folded & 0xFF);
        } else
            text[i] = (char)folded;
        i += (size_t)length;
    }
}
}  // namespace

CString& CString::MakeUpper()
{
    ChangeCase(m_text, FoldUpper);
    return *this;
}

CString& CString::MakeLower()
{
    ChangeCase(m_text, FoldLower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::string reversed;
    reversed.reserve(m_text.size());
    for (size_t i = 0; i < m_text.size();) {
        const int length = CharLength(m_text, i);
        reversed.insert(0, m_text, i, (size_t)length);
        i += (size_t)length;
    }
    m_text.swap(reversed);
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (size_t i = 0; i < m_text.size(); i += (size_t)CharLength(m_text, i))
        if (CharLength(m_text, i) == 1 && m_text[i] == oldCh && oldCh != '\0') {
            m_text[i] = newCh;
            ++count;
        }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    if (oldText == nullptr || *oldText == '\0')
        return 0;
    const std::string from(oldText), to(newText ? newText : "");
    std::string result;
    int count = 0;
    for (size_t i = 0; i < m_text.size();) {
        if (m_text.compare(i, from.size(), from) == 0) {
            result += to;
            i += from.size();
            ++count;
            continue;
        }
        const int length = CharLength(m_text, i);
        result.append(m_text, i, (size_t)length);
        i += (size_t)length;
    }
    if (count > 0)
        m_text.swap(result);
    return count;
}

int CString::Remove(char ch) { return Replace(CString(ch), ""); }

int CString::Insert(int index, char ch) { return Insert(index, CString(ch)); }

int CString::Insert(int index, const char* text)
{
    index = std::max(0, std::min(index, GetLength()));
    m_text.insert((size_t)index, std::string(text ? text : ""));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0)
        m_text.erase((size_t)index, (size_t)std::min(count, GetLength() - index));
    return GetLength();
}

namespace {
// Trims characters for which `trim` is true from the chosen ends, character by character.
template <class Pred>
void TrimText(std::string& text, bool left, bool right, Pred trim)
{
    size_t first = 0, last = text.size();  // [first, last) is kept
    bool leading = left;
    size_t keptEnd = 0;
    for (size_t i = 0; i < text.size();) {
        const int length = CharLength(text, i);
        const bool trimmed = trim(text.c_str() + i, length);
        if (leading && trimmed)
            first = i + (size_t)length;
        else {
            leading = false;
            if (!trimmed)
                keptEnd = i + (size_t)length;
        }
        i += (size_t)length;
    }
    if (right)
        last = std::max(first, keptEnd);
    text = text.substr(first, last - first);
}
}  // namespace

CString& CString::Trim() { return TrimLeft().TrimRight(); }
CString& CString::Trim(char ch) { return TrimLeft(ch).TrimRight(ch); }
CString& CString::Trim(const char* set) { return TrimLeft(set).TrimRight(set); }

CString& CString::TrimLeft()
{
    TrimText(m_text, true, false, [](const char* p, int n) { return n == 1 && IsSpace(*p); });
    return *this;
}
CString& CString::TrimLeft(char ch)
{
    TrimText(m_text, true, false, [ch](const char* p, int n) { return n == 1 && *p == ch; });
    return *this;
}
CString& CString::TrimLeft(const char* set)
{
    TrimText(m_text, true, false, [set](const char* p, int n) { return set && InSet(p, n, set); });
    return *this;
}
CString& CString::TrimRight()
{
    TrimText(m_text, false, true, [](const char* p, int n) { return n == 1 && IsSpace(*p); });
    return *this;
}
CString& CString::TrimRight(char ch)
{
    TrimText(m_text, false, true, [ch](const char* p, int n) { return n == 1 && *p == ch; });
    return *this;
}
CString& CString::TrimRight(const char* set)
{
    TrimText(m_text, false, true, [set](const char* p, int n) { return set && InSet(p, n, set); });
    return *this;
}

void CString::FormatV(const char* format, va_list args)
{
    if (format == nullptr) {
        m_text.clear();
        return;
    }
    va_list sizing;
    va_copy(sizing, args);
    const int needed = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (needed < 0) {
        m_text.clear();
        return;
    }
    std::string result((size_t)needed + 1, '\0');
    std::vsnprintf(&result[0], result.size(), format, args);
    result.resize((size_t)needed);
    m_text.swap(result);
}

void CString::FormatArgs(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

BOOL CString::LoadString(UINT id) { return LoadResourceString(id, *this); }

CString CString::FromResource(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize((size_t)minLength, '\0');
    return &m_text[0];
}

char* CString::GetBufferSetLength(int length)
{
    m_text.resize((size_t)std::max(0, length), '\0');
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = (int)strnlen(m_text.c_str(), m_text.size());
    m_text.resize((size_t)std::min(newLength, GetLength()));
}

CString CString::Tokenize(const char* set, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    if (set == nullptr || *set == '\0') {
        CString rest = Mid(start);
        start = GetLength();
        return rest;
    }
    size_t i = (size_t)start;
    while (i < m_text.size() && InSet(m_text.c_str() + i, CharLength(m_text, i), set))
        i += (size_t)CharLength(m_text, i);
    if (i >= m_text.size()) {
        start = -1;
        return CString();
    }
    const size_t tokenStart = i;
    while (i < m_text.size() && !InSet(m_text.c_str() + i, CharLength(m_text, i), set))
        i += (size_t)CharLength(m_text, i);
    start = (int)std::min(i + (i < m_text.size() ? (size_t)CharLength(m_text, i) : 0), m_text.size());
    return Mid((int)tokenStart, (int)(i - tokenStart));
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) { return ByteCompare(a, b) == 0; }
bool operator==(const CString& a, const char* b) { return ByteCompare(a, b) == 0; }
bool operator==(const char* a, const CString& b) { return ByteCompare(a, b) == 0; }
bool operator!=(const CString& a, const CString& b) { return ByteCompare(a, b) != 0; }
bool operator!=(const CString& a, const char* b) { return ByteCompare(a, b) != 0; }
bool operator!=(const char* a, const CString& b) { return ByteCompare(a, b) != 0; }
bool operator<(const CString& a, const CString& b) { return ByteCompare(a, b) < 0; }
bool operator<(const CString& a, const char* b) { return ByteCompare(a, b) < 0; }
bool operator<(const char* a, const CString& b) { return ByteCompare(a, b) < 0; }
bool operator>(const CString& a, const CString& b) { return ByteCompare(a, b) > 0; }
bool operator>(const CString& a, const char* b) { return ByteCompare(a, b) > 0; }
bool operator>(const char* a, const CString& b) { return ByteCompare(a, b) > 0; }
bool operator<=(const CString& a, const CString& b) { return ByteCompare(a, b) <= 0; }
bool operator<=(const CString& a, const char* b) { return ByteCompare(a, b) <= 0; }
bool operator<=(const char* a, const CString& b) { return ByteCompare(a, b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return ByteCompare(a, b) >= 0; }
bool operator>=(const CString& a, const char* b) { return ByteCompare(a, b) >= 0; }
bool operator>=(const char* a, const CString& b) { return ByteCompare(a, b) >= 0; }
