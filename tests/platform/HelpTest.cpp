// Opening the application's help file, and the frame's help commands.
#include <gtest/gtest.h>

#include "platform/Frame.h"
#include "platform/Help.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <string>
#include <vector>

TEST(Help, NothingIsStartedForAnEmptyPathAMissingFileOrAFolder)
{
    TempFolder folder;
    EXPECT_FALSE(OpenHelpFile(nullptr));
    EXPECT_FALSE(OpenHelpFile(""));
    EXPECT_FALSE(OpenHelpFile(folder.Path("missing.chm").c_str()));
    // The folder does exist, so being present on disk is not enough to be opened.
    EXPECT_FALSE(OpenHelpFile(folder.Folder().c_str()));
}

TEST(Help, TheFramesHelpCommandsOpenTheApplicationsHelpFileOrSayItCannotBeStarted)
{
    MessageBoxRecorder boxes;
    CWinApp app;
    app.m_pszHelpFilePath = "C:\\Program\\Tessarin.chm";
    std::vector<std::string> opened;
    BOOL answer = TRUE;
    // Stands in for the real opener and records each path. It holds opened and answer by
    // reference, so it must be removed before they go out of scope.
    SetHelpOpener([&](LPCTSTR path) {
        opened.push_back(path);
        return answer;
    });
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Help test"));
    // Four different commands, one opener call each, which gives the count of 4.
    frame->OnHelpFinder();
    frame->OnHelp();
    frame->OnContextHelp();
    frame->OnHelpIndex();
    EXPECT_EQ(4u, opened.size());
    EXPECT_EQ("C:\\Program\\Tessarin.chm", opened.back());
    EXPECT_EQ(0u, boxes.Count());

    // The installed opener sees this change at once, so the next request fails and one message
    // appears.
    answer = FALSE;
    frame->WinHelp(0, HELP_FINDER);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ((UINT)IDS_FW_HELP_FAILED, boxes.Last().stringId);

    app.m_pszHelpFilePath = nullptr;
    opened.clear();
    // Without a help path the opener is not called at all, yet the user is still told: the box
    // count goes from 1 to 2.
    EXPECT_FALSE(OpenApplicationHelp());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(2u, boxes.Count());

    SetHelpOpener(nullptr);
    frame->DestroyWindow();
}
