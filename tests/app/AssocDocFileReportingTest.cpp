// The file opening of the document readers and writers: an open file on success, and on
// failure one message: the path-not-found text (or the caller's format) for a missing file
// or folder, the failure's own report for anything else.
#include <gtest/gtest.h>

#include "docbase/FileReporting.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>
#include <string>

namespace {

TEST(FileReportingTest, AnExistingFileIsOpenedWithTheGivenFlags)
{
    MessageBoxRecorder boxes;
    TempFolder folder;
    const std::string path = folder.Write("a.bin", {1, 2, 3});
    std::unique_ptr<CFile> file(
        OpenFileReportingErrors(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetLength(), 3u);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(FileReportingTest, AMissingFileOrFolderShowsThePathNotFoundTextOrTheCallersFormat)
{
    TempFolder folder;
    const std::string missingFile = folder.Path("none.zcl");
    const std::string missingFolder = folder.Path("nowhere") + "\\none.zcl";
    const struct {
        std::string path;
        const char* format;
        std::string expected;
    } cases[] = {
        {missingFile, nullptr, missingFile + "\n\nPath does not exist."},
        {missingFolder, nullptr, missingFolder + "\n\nPath does not exist."},
        {missingFile, "Cannot read %s.", "Cannot read " + missingFile + "."},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        EXPECT_EQ(OpenFileReportingErrors(c.path.c_str(), CFile::modeRead, c.format), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(std::string(boxes.Last().text), c.expected);
        EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, (UINT)MB_OK);
    }
}

TEST(FileReportingTest, AnyOtherFailureShowsItsOwnReport)
{
    MessageBoxRecorder boxes;
    TempFolder folder;
    const std::string path = folder.Write("held.zcl", {1});
    HANDLE held =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenFileReportingErrors(path.c_str(), CFile::modeRead, "Cannot read %s."), nullptr);
    CloseHandle(held);
    ASSERT_EQ(boxes.Count(), 1u);
    // The sharing failure's own text, not the caller's format.
    CFileException sharing(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, path.c_str());
    EXPECT_STREQ(boxes.Last().text, sharing.GetErrorText());
    EXPECT_EQ(boxes.Last().text.Find("Cannot read"), -1);
}

}  // namespace
