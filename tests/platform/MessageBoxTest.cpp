/*
 * Checks message boxes without showing any: a MessageBoxRecorder catches the requests for as long
 * as it lives, answers them and keeps their text, type and string id. The exception tests use the
 * same route, calling ReportError and then looking at what was recorded. A recorder must therefore
 * exist before the first message is raised.
 */
#include <gtest/gtest.h>
#include "platform/Platform.h"
#include "support/MessageBoxRecorder.h"

TEST(Messages, RequestsGoThroughTheHookWithScriptedAnswers)
{
    MessageBoxRecorder boxes;
    // Scripts one answer only. The second question gets the fallback, which is IDCANCEL where
    // there is a Cancel button and IDOK for a plain message.
    boxes.Answer(IDYES);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(AfxMessageBox("Again?", MB_YESNOCANCEL), IDCANCEL);  // script used up: backs out
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Requests()[0].text, "Save changes?");
    EXPECT_EQ(boxes.Requests()[0].type, (UINT)(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(boxes.Requests()[0].stringId, 0u);
}

TEST(Messages, RecordersNestAndRestoreThePreviousHook)
{
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.Count(), 1u);
    }
    // Reaches outer only if the end of inner put the earlier hook back. The count of 1 also shows
    // that the inner message was not passed on.
    AfxMessageBox("outer");
    ASSERT_EQ(outer.Count(), 1u);
    EXPECT_EQ(outer.Last().text, "outer");
}

TEST(Messages, FileExceptionReportNamesTheFile)
{
    MessageBoxRecorder boxes;
    CFileException missing(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\data\\brush.ini");
    missing.ReportError();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "C:\\data\\brush.ini was not found.");
    EXPECT_EQ(boxes.Last().type, (UINT)MB_OK);

    CArchiveException bad(CArchiveException::badIndex, "CDockPropertyList");
    bad.ReportError(MB_OK | MB_ICONEXCLAMATION);
    EXPECT_NE(boxes.Last().text.Find("CDockPropertyList"), -1);

    // An unknown cause still gives a sound report instead of reading outside the texts.
    CFileException odd(999, -1, "x.bin");
    odd.ReportError();
    EXPECT_NE(boxes.Last().text.Find("x.bin"), -1);
    EXPECT_EQ(boxes.Count(), 3u);
}

TEST(Messages, GetErrorMessageTruncatesSafely)
{
    CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "C:\\a.txt");
    // Room for 7 characters and the terminator, so the text is cut to "Access " with its trailing
    // space.
    char small[8];
    ASSERT_TRUE(e.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "Access ");
    CUserException silent;
    // Starts with text in it, so the empty string below shows that the buffer is cleared even when
    // there is no message and the result is FALSE.
    char text[32] = "unchanged";
    EXPECT_FALSE(silent.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "");
}

TEST(Messages, HandlersThatReportEveryExceptionStaySilentForUserExceptions)
{
    MessageBoxRecorder boxes;
    try {
        AfxThrowUserException();
    } catch (CException* e) {
        // Reports IDOK although no box is requested, so a general handler can treat this exception
        // like the others. The handler still has to call Delete on it.
        EXPECT_EQ(e->ReportError(), IDOK);
        e->Delete();
    }
    EXPECT_EQ(boxes.Count(), 0u);
}
