// Timestamps of the start-up steps behind the TESSARIN_STARTUP_TRACE switch.
#include "app/StartupTrace.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The trace file's name, empty when tracing is off (looked up once).
const std::string& TraceFile()
{
    static const std::string file = [] {
        char name[MAX_PATH] = "";
        const DWORD length = ::GetEnvironmentVariableA("TESSARIN_STARTUP_TRACE", name, MAX_PATH);
        // On success the length leaves out the terminator. For a value that does not fit, the call
        // returns the size needed, at least MAX_PATH, so an overlong name switches tracing off
        // just as an unset variable (0) does.
        return length > 0 && length < MAX_PATH ? std::string(name) : std::string();
    }();
    return file;
}

ULONGLONG Ticks(const FILETIME& time)
{
    // Widened before the shift, because a 32-bit value cannot be shifted by 32.
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

void TraceStartupStep(const char* step)
{
    const std::string& file = TraceFile();
    if (file.empty() || step == nullptr)
        return;
    FILETIME created, ended, kernel, user, now;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user))
        return;
    ::GetSystemTimeAsFileTime(&now);
    // FILETIME counts units of 100 ns, 10,000 to the millisecond: 15,000,000 ticks print as
    // 1500.0.
    const double ms = static_cast<double>(Ticks(now) - Ticks(created)) / 1e4;
    if (FILE* out = std::fopen(file.c_str(), "a")) {
        std::fprintf(out, "%8.1f %s\n", ms, step);
        std::fclose(out);
    }
}
