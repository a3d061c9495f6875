// CTime conversions between seconds since 1970 (UTC), local calendar times and FILETIMEs.
#include "Time.h"
#include <vector>

namespace {
// Holds a time as whole seconds since 1970 UTC and converts it to and from local calendar parts
// and 100 ns FILETIME ticks. Calendar input goes through FromLocal; calendar output goes through
// GetLocalTm, which both the part getters and Format use. Failed conversions show up as 0 or as an
// empty string, not as an exception.
const ULONGLONG kFileTimeOf1970 = 116444736000000000ULL;  // 100 ns units from 1601 to 1970
const ULONGLONG kTicksPerSecond = 10000000ULL;

// tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2. The -1 that
// _mktime64 returns on failure becomes time 0.
__time64_t FromLocal(int year, int month, int day, int hour, int minute, int second, int dst)
{
    struct tm parts = {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = dst;
    const __time64_t t = _mktime64(&parts);
    return t == -1 ? 0 : t;
}
}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
    : m_time(FromLocal(year, month, day, hour, minute, second, dst))
{}

CTime::CTime(const SYSTEMTIME& t, int dst)
    : m_time(FromLocal(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, dst))
{}

CTime::CTime(const FILETIME& fileTime, int)
{
    const ULONGLONG ticks = ((ULONGLONG)fileTime.dwHighDateTime << 32) | fileTime.dwLowDateTime;
    // The subtraction is unsigned, so ticks before 1970 would wrap to a huge value; they give 0
    // instead. The division drops fractions: 19,999,999 ticks after 1970 give 1 second.
    m_time = ticks < kFileTimeOf1970 ? 0 : (__time64_t)((ticks - kFileTimeOf1970) / kTicksPerSecond);
}

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

BOOL CTime::GetLocalTm(struct tm& out) const { return _localtime64_s(&out, &m_time) == 0; }

namespace {
// The offset turns tm's counting into the caller's, as in 124 + 1900 = 2024; a failed conversion
// returns plain 0, without the offset.
int Part(const CTime& t, int tm::*field, int offset)
{
    struct tm parts;
    return t.GetLocalTm(parts) ? parts.*field + offset : 0;
}
}  // namespace

int CTime::GetYear() const { return Part(*this, &tm::tm_year, 1900); }
int CTime::GetMonth() const { return Part(*this, &tm::tm_mon, 1); }
int CTime::GetDay() const { return Part(*this, &tm::tm_mday, 0); }
int CTime::GetHour() const { return Part(*this, &tm::tm_hour, 0); }
int CTime::GetMinute() const { return Part(*this, &tm::tm_min, 0); }
int CTime::GetSecond() const { return Part(*this, &tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return Part(*this, &tm::tm_wday, 1); }

FILETIME CTime::GetAsFileTime() const
{
    const ULONGLONG ticks = (ULONGLONG)m_time * kTicksPerSecond + kFileTimeOf1970;
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)ticks;
    ft.dwHighDateTime = (DWORD)(ticks >> 32);
    return ft;
}

CString CTime::Format(const char* format) const
{
    struct tm parts;
    if (format == nullptr || *format == '\0' || !GetLocalTm(parts))
        return CString();
    // strftime returns 0 both for "too small" and for an empty result: grow a few times.
    for (size_t size = 128; size <= 8192; size *= 4) {
        // The tries use 128, 512, 2048 and 8192 bytes.
        std::vector<char> buffer(size);
        const size_t n = strftime(buffer.data(), size, format, &parts);
        if (n > 0)
            return CString(buffer.data(), (int)n);
    }
    return CString();
}
