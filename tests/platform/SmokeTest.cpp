/*
 * Checks that a basic Win32 call works in the test program.
 */
#include <gtest/gtest.h>
#include <windows.h>
TEST(Smoke, RunsUnderWindows) { EXPECT_NE(GetCurrentProcessId(), 0u); }
