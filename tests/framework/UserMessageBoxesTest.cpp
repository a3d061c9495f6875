// The program's user messages: each one is the request the data library used to make of
// the one message-box function, and the chosen button comes back.
#include <gtest/gtest.h>

#include "framework/UserMessageBoxes.h"
#include "platform/Exceptions.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"

TEST(UserMessageBoxes, ShowTheSameRequestsAsTheMessageBoxFunctionAndReturnTheAnswer)
{
    CUserMessageBoxes messages;
    CFileException missing(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\missing.zcg");
    MessageBoxRecorder expected;
    AfxMessageBox("C:\\broken.zcg\n\ndamaged", MB_OK | MB_ICONERROR);
    AfxMessageBox(IDS_NEWER_VERSION, MB_YESNO | MB_ICONERROR);
    missing.ReportError();

    MessageBoxRecorder shown;
    shown.Answer(IDOK);
    shown.Answer(IDYES);
    EXPECT_EQ(IDOK, messages.ShowText("C:\\broken.zcg\n\ndamaged", MB_OK | MB_ICONERROR));
    EXPECT_EQ(IDYES, messages.ShowString(IDS_NEWER_VERSION, MB_YESNO | MB_ICONERROR));
    messages.ReportException(missing);

    ASSERT_EQ(expected.Count(), shown.Count());
    for (size_t i = 0; i < shown.Count(); ++i) {
        EXPECT_STREQ(expected.Requests()[i].text, shown.Requests()[i].text) << i;
        EXPECT_EQ(expected.Requests()[i].type, shown.Requests()[i].type) << i;
        EXPECT_EQ(expected.Requests()[i].stringId, shown.Requests()[i].stringId) << i;
    }
    EXPECT_FALSE(shown.Requests()[1].text.IsEmpty());  // the string came from the resources
}
