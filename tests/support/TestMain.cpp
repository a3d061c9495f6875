// Entry point of every test program.
#include <gtest/gtest.h>
#include <windows.h>
#include "support/MessageBoxRecorder.h"

#include <cstdio>

namespace {

// Wine ignores the error mode below and starts its debugger on a crash, which waits forever
// with no one to answer it: print where the program crashed and end it at once.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* info)
{
    std::fprintf(stderr, "\nCrash: exception %08lX at address %p\n",
                 static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                 info->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv)
{
    // A crash must end the test program, not wait on an error dialog no one answers.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
    // No test may wait on a modal box: a message box no test expected is answered at once
    // and printed; tests that expect one install their own recorder on top.
    MessageBoxRecorder unexpectedBoxes(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
