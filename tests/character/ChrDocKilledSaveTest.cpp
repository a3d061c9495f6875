// A character document saved by another process that is killed at many points of its
// saves: the user's file name always holds the old file or the new one, and the next save
// leaves no scratch file behind.
#include "ChrDocTestSupport.h"

#include "platform/WholeFileSave.h"
#include "support/ChildProcess.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kTargetVariable[] = "TESSARIN_KILLED_SAVE_TARGET";
const char kReadyVariable[] = "TESSARIN_KILLED_SAVE_READY";

// A large document (8 MB of characters) whose dots follow a pattern of its own.
void MakeLargeDocument(TestChrDoc& doc, int pattern)
{
    MakeNewDocument(doc, 8, 256, 512);
    CChrImage* image = doc.GetImage();
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < image->GetTileCount(); ++i) {
        ChrTile tile = image->GetTile(i);
        for (int dot = 0; dot < 64; ++dot)
            tile.pixels[dot] = static_cast<BYTE>(pattern * 7 + i + dot);
        image->SetTile(i, tile, false);
    }
}

std::string Variable(const char* name)
{
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, MAX_PATH);
    return value;
}

}  // namespace

// The other process of the test below: saves two documents in turn under the same name
// until it is killed. Run only when the test starts it.
TEST(ChrDocKilledSave, DISABLED_SavesUntilKilled)
{
    OnePaletteLinks links;
    const std::string target = Variable(kTargetVariable);
    ASSERT_FALSE(target.empty());
    TestChrDoc first, second;
    MakeLargeDocument(first, 1);
    MakeLargeDocument(second, 2);
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, Variable(kReadyVariable).c_str());
    ASSERT_NE(ready, nullptr);
    SetEvent(ready);
    CloseHandle(ready);
    for (;;) {
        ASSERT_TRUE(second.OnSaveDocument(target.c_str()));
        ASSERT_TRUE(first.OnSaveDocument(target.c_str()));
    }
}

TEST(ChrDocKilledSave, EveryKillLeavesTheOldOrTheNewFileAndTheNextSaveNoScratchFile)
{
    OnePaletteLinks links;
    MessageBoxRecorder boxes;
    TempFolder folder;
    const std::string target = folder.Path("large.zcg");
    TestChrDoc first, second;
    MakeLargeDocument(first, 1);
    MakeLargeDocument(second, 2);
    ASSERT_TRUE(second.OnSaveDocument(target.c_str()));
    const std::vector<BYTE> secondBytes = ReadBytes(target);
    ASSERT_TRUE(first.OnSaveDocument(target.c_str()));
    const std::vector<BYTE> firstBytes = ReadBytes(target);
    ASSERT_GT(firstBytes.size(), 8u << 20);
    ASSERT_NE(firstBytes, secondBytes);

    const std::string readyName = "TessarinKilledSave-" + std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    ASSERT_NE(ready, nullptr);
    SetEnvironmentVariableA(kTargetVariable, target.c_str());
    SetEnvironmentVariableA(kReadyVariable, readyName.c_str());
    const std::string scratch = ScratchPathFor(target.c_str()).GetString();
    int leftBehind = 0;
    const int kills = 16;
    for (int kill = 0; kill < kills; ++kill) {
        ResetEvent(ready);
        ChildProcess child;
        ASSERT_TRUE(child.Start(DisabledTestCommand("ChrDocKilledSave.DISABLED_SavesUntilKilled")));
        ASSERT_EQ(WaitForSingleObject(ready, 60000), WAIT_OBJECT_0) << kill;
        // Points spread over a few whole saves: building, backup, writing, flushing, replacing.
        Sleep(static_cast<DWORD>(kill * 97 % 1500));
        child.Kill();
        const std::vector<BYTE> bytes = ReadBytes(target);
        EXPECT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "kill " << kill << ": " << bytes.size() << " bytes under the file's name";
        leftBehind += FileExists(scratch) ? 1 : 0;
    }
    CloseHandle(ready);
    SetEnvironmentVariableA(kTargetVariable, nullptr);
    SetEnvironmentVariableA(kReadyVariable, nullptr);
    std::printf("%d of %d kills left a scratch file behind\n", leftBehind, kills);

    // The next save takes away whatever a killed save left, and leaves nothing of its own.
    ASSERT_TRUE(second.OnSaveDocument(target.c_str()));
    EXPECT_EQ(ReadBytes(target), secondBytes);
    EXPECT_EQ(FilesIn(folder.Folder(), "~*"), std::vector<std::string>());
    EXPECT_EQ(boxes.Count(), 0u);
}
