// Entry point of every test program.
#include <gtest/gtest.h>
#include <windows.h>
#include "support/MessageBoxRecorder.h"

int main(int argc, char** argv)
{
    // A crash must end the test program, not wait on an error dialog no one answers.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // No test may wait on a modal box: a message box no test expected is answered at once
    // and printed; tests that expect one install their own recorder on top.
    MessageBoxRecorder unexpectedBoxes(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
