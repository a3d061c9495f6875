// CString: a narrow, multibyte-aware text string of the program.
// Texts and paths are ANSI strings in the active code page; every search, comparison
// and case change treats a double-byte character as one unit, so a trail byte that
// happens to equal an ASCII character (0x5C '\' in Shift-JIS) is never matched alone.
#pragma once
#include <windows.h>
#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>

// The code page the multibyte-aware operations use (default: the ANSI code page).
UINT GetStringCodePage();
// Sets that code page; returns the previous one. Tests use it to run Shift-JIS cases anywhere.
UINT SetStringCodePage(UINT codePage);
// TRUE when the byte starts a double-byte character in the string code page.
BOOL IsMultiByteLead(BYTE byte);

class CString
{
public:
    // Empty string.
    CString();
    // Copy of a NUL-terminated text (nullptr gives an empty string).
    CString(const char* text);
    // Copy of the first `length` bytes of text (stops early at a NUL).
    CString(const char* text, int length);
    // `repeat` copies of one byte.
    CString(char ch, int repeat = 1);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    // The NUL-terminated text; valid until the string changes.
    operator const char*() const { return m_text.c_str(); }
    // Same as the conversion.
    const char* GetString() const { return m_text.c_str(); }
    // Length in bytes.
    int GetLength() const { return (int)m_text.size(); }
    // TRUE when empty.
    BOOL IsEmpty() const { return m_text.empty(); }
    // Makes the string empty.
    void Empty();
    // Byte at index; throws CInvalidArgException when out of range.
    char GetAt(int index) const;
    // Replaces the byte at index; throws CInvalidArgException when out of range.
    void SetAt(int index, char ch);
    // Byte at index (any integer type); throws CInvalidArgException when out of range.
    template <class Index, class = typename std::enable_if<std::is_integral<Index>::value>::type>
    char operator[](Index index) const
    {
        return (index < 0 || (unsigned long long)index >= m_text.size()) ? GetAt(-1) : GetAt((int)index);
    }

    // Assignment and appending copy the bytes given (nullptr counts as "").
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    // strcmp-style byte comparison: <0, 0, >0.
    int Compare(const char* text) const;
    // Case-insensitive comparison that folds ASCII and full-width letters and keeps
    // double-byte characters whole: <0, 0, >0.
    int CompareNoCase(const char* text) const;
    // Locale collation order (user default locale): <0, 0, >0.
    int Collate(const char* text) const;

    // Index of the first character ch at or after start, never a trail byte; -1 if none.
    int Find(char ch, int start = 0) const;
    // Index of the first occurrence of sub starting on a character boundary at or after start; -1 if none.
    int Find(const char* sub, int start = 0) const;
    // Index of the last character ch, never a trail byte; -1 if none.
    int ReverseFind(char ch) const;
    // Index of the first character that occurs in set; -1 if none.
    int FindOneOf(const char* set) const;

    // Bytes from first to the end; out-of-range values are clamped.
    CString Mid(int first) const;
    // count bytes from first; out-of-range values are clamped.
    CString Mid(int first, int count) const;
    // First count bytes (clamped).
    CString Left(int count) const;
    // Last count bytes (clamped).
    CString Right(int count) const;
    // Leading characters that are all in set.
    CString SpanIncluding(const char* set) const;
    // Leading characters up to the first one in set.
    CString SpanExcluding(const char* set) const;

    // Upper-cases ASCII and full-width letters in place; returns *this.
    CString& MakeUpper();
    // Lower-cases ASCII and full-width letters in place; returns *this.
    CString& MakeLower();
    // Reverses the characters (double-byte characters stay whole); returns *this.
    CString& MakeReverse();

    // Replaces every character oldCh by newCh; returns how many were replaced.
    int Replace(char oldCh, char newCh);
    // Replaces every occurrence of oldText by newText (nullptr = remove); returns the count.
    int Replace(const char* oldText, const char* newText);
    // Removes every character ch; returns how many were removed.
    int Remove(char ch);
    // Inserts ch before index (clamped); returns the new length.
    int Insert(int index, char ch);
    // Inserts text before index (clamped); returns the new length.
    int Insert(int index, const char* text);
    // Deletes count bytes from index (clamped); returns the new length.
    int Delete(int index, int count = 1);

    // Removes leading and trailing white space; returns *this.
    CString& Trim();
    // Removes leading and trailing ch; returns *this.
    CString& Trim(char ch);
    // Removes leading and trailing characters in set; returns *this.
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // printf-style formatting into this string (the format may be built at run time).
    // A CString argument is passed on as its text, so "%s" with a CString works.
    template <class... Args>
    void Format(const char* format, Args&&... args)
    {
        FormatArgs(format, PassArg(std::forward<Args>(args))...);
    }
    // Like Format, with the format text loaded from the string table (empty if missing).
    template <class... Args>
    void Format(UINT formatId, Args&&... args)
    {
        CString format;
        format.LoadString(formatId);
        FormatArgs(format.GetString(), PassArg(std::forward<Args>(args))...);
    }
    // Format with a va_list.
    void FormatV(const char* format, va_list args);
    // Formats and appends.
    template <class... Args>
    void AppendFormat(const char* format, Args&&... args)
    {
        CString more;
        more.Format(format, std::forward<Args>(args)...);
        *this += more;
    }

    // Loads a string-table text in the chosen UI language; FALSE (string emptied) if missing.
    BOOL LoadString(UINT id);
    // A string-table text in the chosen UI language; empty if missing.
    static CString FromResource(UINT id);

    // Writable buffer of at least minLength bytes plus a NUL; call ReleaseBuffer after writing.
    char* GetBuffer(int minLength = 0);
    // Sets the length to exactly length bytes and returns the writable buffer.
    char* GetBufferSetLength(int length);
    // Ends buffer writing: the length becomes newLength, or strlen of the buffer when -1.
    void ReleaseBuffer(int newLength = -1);

    // Next token delimited by characters of set, starting at start; start moves past it
    // and becomes -1 (with an empty result) when no token is left.
    CString Tokenize(const char* set, int& start) const;

private:
    // A string object cannot travel through "...": its text pointer goes instead.
    template <class T>
    static decltype(auto) PassArg(T&& value)
    {
        if constexpr (std::is_base_of<CString, typename std::decay<T>::type>::value)
            return value.GetString();
        else
            return std::forward<T>(value);
    }
    void FormatArgs(const char* format, ...);

    std::string m_text;
};

// Concatenation.
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

// Byte-wise comparisons, as strcmp orders (use CompareNoCase for names and paths).
bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);
