// CTime: a point in time in whole seconds (64-bit, since 1970-01-01 UTC), shown in
// local time; CTimeSpan: a difference of two times.
#pragma once
#include <windows.h>
#include <ctime>
#include "String.h"

// The system headers define GetCurrentTime as a macro; CTime has a member of that name.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CTimeSpan
{
public:
    CTimeSpan(__time64_t seconds = 0) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((days * 24LL + hours) * 60 + minutes) * 60 + seconds)
    {}
    // The span in seconds.
    __time64_t GetTotalSeconds() const { return m_span; }
    bool operator==(CTimeSpan o) const { return m_span == o.m_span; }
    bool operator!=(CTimeSpan o) const { return m_span != o.m_span; }
    bool operator<(CTimeSpan o) const { return m_span < o.m_span; }
    bool operator>(CTimeSpan o) const { return m_span > o.m_span; }

private:
    __time64_t m_span;
};

class CTime
{
public:
    // Time 0 (1970-01-01 00:00:00 UTC).
    CTime() : m_time(0) {}
    // From seconds since 1970 UTC.
    CTime(__time64_t time) : m_time(time) {}
    // From a local date and time; invalid dates give time 0. dst: 1 summer time, 0 not, -1 find out.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    // From a local SYSTEMTIME.
    CTime(const SYSTEMTIME& localTime, int dst = -1);
    // From a FILETIME (UTC, as file times are stored).
    CTime(const FILETIME& fileTime, int dst = -1);

    // The current time.
    static CTime GetCurrentTime();
    // Seconds since 1970 UTC.
    __time64_t GetTime() const { return m_time; }
    // Local-time parts (0 when the time cannot be shown in local time).
    int GetYear() const;
    int GetMonth() const;  // 1..12
    int GetDay() const;    // 1..31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    // The local time as struct tm; FALSE when it cannot be converted.
    BOOL GetLocalTm(struct tm& out) const;
    // The time as a UTC FILETIME.
    FILETIME GetAsFileTime() const;
    // Local time formatted strftime-style, e.g. "%Y/%m/%d %H:%M:%S"; empty for a time that cannot be shown.
    CString Format(const char* format) const;

    bool operator==(CTime o) const { return m_time == o.m_time; }
    bool operator!=(CTime o) const { return m_time != o.m_time; }
    bool operator<(CTime o) const { return m_time < o.m_time; }
    bool operator>(CTime o) const { return m_time > o.m_time; }
    bool operator<=(CTime o) const { return m_time <= o.m_time; }
    bool operator>=(CTime o) const { return m_time >= o.m_time; }
    CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTotalSeconds()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTotalSeconds()); }

private:
    __time64_t m_time;
};
