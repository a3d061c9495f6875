// Saving a file whole or not at all: the scratch file's name, the target replaced only by a
// complete file, the scratch file gone after every failure and after a killed save, and the
// messages naming the user's file with the cause.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/WholeFileSave.h"
#include "res/FrameworkIds.h"
#include "support/FullDiskFile.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <string>
#include <vector>

namespace {

std::vector<BYTE> BytesOf(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

WholeFileWriter Writing(const std::string& text)
{
    return [text](CFile& file) { file.Write(text.data(), static_cast<UINT>(text.size())); };
}

// Folders nested under a base so that a file name of a given length in the innermost one
// makes a path of a given length; removed with their files at the end.
class NestedFolders
{
public:
    ~NestedFolders()
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
            for (const std::string& name : FilesIn(*it))
                DeleteFileA((*it + "\\" + name).c_str());
            RemoveDirectoryA(it->c_str());
        }
    }
    std::string For(const std::string& base, size_t length, size_t nameLength)
    {
        std::string folder = base;
        // Each step adds a separator and a name of at most 100 characters.
        size_t need = length - nameLength - 1 - base.size();
        while (need >= 2) {
            const size_t step = need > 101 ? (need - 101 >= 2 ? 101 : 51) : need;
            folder += "\\" + std::string(step - 1, 'd');
            need -= step;
            if (CreateDirectoryA(folder.c_str(), nullptr))
                m_made.push_back(folder);
        }
        return folder;
    }

private:
    std::vector<std::string> m_made;
};

class WholeFileSaveTest : public testing::Test
{
protected:
    void TearDown() override { SetScratchFileOpener(nullptr); }
    std::string Target(const char* name = "logo.zcg") const { return m_folder.Path(name); }
    CString Text(UINT id, const std::string& path) const
    {
        CString text;
        AfxFormatString1(text, id, path.c_str());
        return text;
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    NestedFolders m_nested;
};

}  // namespace

TEST_F(WholeFileSaveTest, TheScratchFileIsATmpFileBesideTheTargetNamedAfterIt)
{
    const std::string target = Target();
    const CString scratch = ScratchPathFor(target.c_str());
    EXPECT_STREQ(scratch, (m_folder.Folder() + "\\~logo.zcg.tmp").c_str());
    // Near the limit the name is cut so that the scratch path is within it as the target is.
    const std::string nested = m_nested.For(m_folder.Folder(), MAX_PATH - 1, 12);
    const std::string longTarget = nested + "\\" + std::string(8, 'n') + ".zcg";
    ASSERT_EQ(longTarget.size(), size_t(MAX_PATH - 1));
    const CString cut = ScratchPathFor(longTarget.c_str());
    EXPECT_LE(cut.GetLength(), MAX_PATH - 1);
    EXPECT_EQ(cut.Left(static_cast<int>(nested.size()) + 2), CString((nested + "\\~").c_str()));
    EXPECT_EQ(cut.Right(4), ".tmp");
    EXPECT_STREQ(ScratchPathFor(longTarget.c_str()), cut);  // the same every time
    // A double-byte file name (under a code page that has them) is never cut inside a
    // character, nor taken apart at a second byte with a separator's value.
    if (IsDBCSLeadByte(0x95)) {
        const std::string wide = nested + "\\\x95\x5C\x95\x5C\x95\x5C\x95\x5C.zcg";
        EXPECT_STREQ(ScratchPathFor(wide.c_str()), (nested + "\\~\x95\x5C\x95\x5C\x95\x5C.tmp").c_str());
    }
    // A target beyond the limit has none.
    EXPECT_TRUE(ScratchPathFor((nested + "\\" + std::string(20, 'x') + ".zcg").c_str()).IsEmpty());
}

TEST_F(WholeFileSaveTest, ACompleteWriteReplacesTheTargetAndLeavesOnlyIt)
{
    const std::string target = m_folder.Write("logo.zcg", BytesOf("old"));
    EXPECT_TRUE(SaveFileWhole(target.c_str(), Writing("new contents")));
    EXPECT_EQ(ReadBytes(target), BytesOf("new contents"));
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"logo.zcg"});
    EXPECT_EQ(m_boxes.Count(), 0u);
    // A file that did not exist is created.
    EXPECT_TRUE(SaveFileWhole(Target("fresh.zcl").c_str(), Writing("made")));
    EXPECT_EQ(ReadBytes(Target("fresh.zcl")), BytesOf("made"));
}

TEST_F(WholeFileSaveTest, AScratchFileLeftBehindIsRemovedByTheNextSaveOfThatFile)
{
    const std::string target = m_folder.Write("logo.zcg", BytesOf("old"));
    const std::string leftover = ScratchPathFor(target.c_str()).GetString();
    for (DWORD attributes :
         {DWORD(FILE_ATTRIBUTE_NORMAL), DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)}) {
        WriteBytes(leftover, BytesOf("half a file"));
        SetFileAttributesA(leftover.c_str(), attributes);
        EXPECT_TRUE(SaveFileWhole(target.c_str(), Writing("new")));
        EXPECT_FALSE(FileExists(leftover)) << attributes;
        EXPECT_EQ(ReadBytes(target), BytesOf("new"));
    }
}

TEST_F(WholeFileSaveTest, EveryFailureKeepsTheTargetRemovesTheScratchFileAndNamesTheTarget)
{
    const std::string target = Target();
    const std::string missing = Target("no such folder\\logo.zcg");
    const std::string longPath =
        m_nested.For(m_folder.Folder(), MAX_PATH + 20, 12) + "\\" + std::string(8, 'n') + ".zcg";
    const struct Case {
        const char* name;
        std::string path;
        WholeFileWriter write;
        UINT budget;  // bytes the disk takes; 0: no full disk
        CString message;
        const char* format;
    } cases[] = {
        {"full disk", target, Writing(std::string(4096, 'x')), 100,
         ("Disk full while accessing " + target + ".").c_str(), nullptr},
        {"writer's file error about the scratch file", target,
         [&](CFile& file) { CFileException::ThrowOsError(ERROR_ACCESS_DENIED, file.GetFilePath()); }, 0,
         ("Access to " + target + " was denied.").c_str(), nullptr},
        {"missing folder, the caller's text", missing, Writing("new"), 0,
         ("[" + missing + "] is not created.\n").c_str(), "[%s] is not created.\n"},
        {"missing folder, the platform's text", missing, Writing("new"), 0,
         (missing + " contains an invalid path.").c_str(), nullptr},
        {"path too long", longPath, Writing("new"), 0, Text(IDS_FW_PATH_TOO_LONG, longPath), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(target, BytesOf("old"));
        CSmallDiskFile::Budget() = c.budget;
        SetScratchFileOpener(c.budget != 0 ? &CSmallDiskFile::OpenScratch : nullptr);
        m_boxes.Clear();
        EXPECT_FALSE(SaveFileWhole(c.path.c_str(), c.write, c.format));
        SetScratchFileOpener(nullptr);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_STREQ(m_boxes.Last().text, c.message);
        EXPECT_EQ(ReadBytes(target), BytesOf("old"));
        EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"logo.zcg"});
    }
}

TEST_F(WholeFileSaveTest, AReadOnlyOrDeniedTargetIsToldAndKept)
{
    // A read-only file is not replaced.
    const std::string target = m_folder.Write("logo.zcg", BytesOf("old"));
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(SaveFileWhole(target.c_str(), Writing("new")));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text, Text(IDS_FW_READ_ONLY_TARGET, target));
    EXPECT_EQ(ReadBytes(target), BytesOf("old"));
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"logo.zcg"});
    // A folder under the file's name cannot be replaced by a file.
    const std::string folder = Target("taken.zcg");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    m_boxes.Clear();
    EXPECT_FALSE(SaveFileWhole(folder.c_str(), Writing("new")));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text, ("Access to " + folder + " was denied.").c_str());
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"logo.zcg"});
    RemoveDirectoryA(folder.c_str());
}

TEST_F(WholeFileSaveTest, AFileAtTheLimitIsSavedInPlace)
{
    const std::string nested = m_nested.For(m_folder.Folder(), MAX_PATH - 1, 12);
    const std::string target = nested + "\\" + std::string(8, 'n') + ".zcg";
    ASSERT_EQ(target.size(), size_t(MAX_PATH - 1));
    WriteBytes(target, BytesOf("old"));
    ASSERT_EQ(ReadBytes(target), BytesOf("old"));
    EXPECT_TRUE(SaveFileWhole(target.c_str(), Writing("new")));
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(ReadBytes(target), BytesOf("new"));
    EXPECT_EQ(FilesIn(nested), std::vector<std::string>{std::string(8, 'n') + ".zcg"});
    DeleteFileA(target.c_str());
}
