/*
 * Checks that CTime formats and splits local calendar values, survives a round trip through
 * FILETIME, and works with spans.
 */
#include <gtest/gtest.h>
#include "platform/Platform.h"

TEST(Time, FormatShowsLocalTime)
{
    const CTime t(2026, 3, 9, 7, 5, 4);
    EXPECT_EQ(t.Format("%Y/%m/%d %H:%M:%S"), "2026/03/09 07:05:04");
    EXPECT_EQ(t.GetYear(), 2026);
    EXPECT_EQ(t.GetMonth(), 3);
    // Days count from 1 for Sunday.
    EXPECT_EQ(t.GetDayOfWeek(), 2);  // a Monday
    EXPECT_EQ(t.Format(""), "");
}

TEST(Time, FileTimeRoundTripAndArithmetic)
{
    const CTime t(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(CTime(t.GetAsFileTime()), t);
    EXPECT_EQ((t + CTimeSpan(0, 1, 0, 0)) - t, CTimeSpan(3600));
    EXPECT_LT(CTime(2000, 1, 1, 0, 0, 0), CTime::GetCurrentTime());
}
