// BenchTiming: the clock and the plain-file baselines the benches share: seconds on the
// performance counter, the best of several runs of a step (in seconds, or in milliseconds
// with the drawing flushed), and a whole file read and written with the system's own calls,
// the baseline a document's open and save are set against.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

// Seconds on the performance counter.
inline double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The best of runs of f(), in seconds.
template <typename F>
double Best(int runs, F f)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = Now();
        f();
        best = std::min(best, Now() - start);
    }
    return best;
}

// The best of n runs of step(i) with the drawing flushed after each, in milliseconds.
template <typename Step>
double BestDrawMs(int n, Step step)
{
    double best = 1e9;
    for (int i = 0; i < n; ++i) {
        const double start = Now();
        step(i);
        GdiFlush();
        best = std::min(best, (Now() - start) * 1000.0);
    }
    return best;
}

// The whole file read with the system's calls.
inline std::vector<BYTE> PlainRead(const std::string& path)
{
    std::vector<BYTE> bytes;
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD size = GetFileSize(file, nullptr), read = 0;
    bytes.resize(size);
    ReadFile(file, bytes.data(), size, &read, nullptr);
    CloseHandle(file);
    return bytes;
}

// bytes written as the whole file with the system's calls.
inline void PlainWrite(const std::string& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}
