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

// A stack overflow leaves only the guard page's few kilobytes to run on: formatted output
// would overflow again and hang the program until its time limit, so a fixed line is written
// straight to the error handle before the program ends.
LONG EndOnStackOverflow()
{
    static const char kLine[] = "\nCrash: stack overflow (exception C00000FD)\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), kLine, sizeof kLine - 1, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Wine swallows an access violation inside a window procedure called back from the system
// and carries on; in a test program every such fault of our own code must end the run where
// it happened. A stack overflow ends it wherever it happened.
LONG WINAPI EndOnOwnFault(EXCEPTION_POINTERS* info)
{
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        return EndOnStackOverflow();
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return EXCEPTION_CONTINUE_SEARCH;
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(info->ExceptionRecord->ExceptionAddress), &module) ||
        module != GetModuleHandleA(nullptr))
        return EXCEPTION_CONTINUE_SEARCH;
    return EndOnCrash(info);
}

// A test that destroys the main window it installed leaves the program's quit message
// queued; the next test's modal loop would take it and end at once. Each test starts with
// none, whatever order the tests run in.
class QuitMessageDropper : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // A crash must end the test program, not wait on an error dialog no one answers.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
    AddVectoredExceptionHandler(1, EndOnOwnFault);
    // No test may wait on a modal box: a message box no test expected is answered at once
    // and printed; tests that expect one install their own recorder on top.
    MessageBoxRecorder unexpectedBoxes(true);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new QuitMessageDropper);
    return RUN_ALL_TESTS();
}
