// Where the save dialog of a file never saved starts when the editor gave it no folder: the
// folder of the file worked with last, else of a linked file that exists, else the user's
// documents folder.
#include <gtest/gtest.h>

#include "docbase/NewFileFolder.h"
#include "support/TempFiles.h"

#include <string>
#include <vector>

TEST(NewFileFolder, TheLastFilesFolderThenALinkedFilesFolderThenTheDocuments)
{
    TempFolder last, linked;
    const std::string lastFile = last.Write("worked.zcg", {'x'});
    const std::string linkedFile = linked.Write("palette.zcl", {'x'});
    const CString documents = "C:\\users\\someone\\Documents";
    const CString gone = CString(last.Path("gone\\worked.zcg").c_str());
    struct Case {
        const char* what;
        CString lastFile;
        std::vector<CString> linkedFiles;
        CString expected;
    } cases[] = {
        {"the last file's folder first", lastFile.c_str(), {linkedFile.c_str()}, last.Folder().c_str()},
        {"a file not saved yet is never the last one", "", {linkedFile.c_str()}, linked.Folder().c_str()},
        {"the last file's folder gone",
         gone,
         {"", "relative.zcl", linkedFile.c_str()},
         linked.Folder().c_str()},
        {"a linked file never saved", "", {linked.Path("unsaved.zcl").c_str()}, documents},
        {"nothing at all", "", {}, documents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.expected, ChooseNewFileFolder(c.lastFile, c.linkedFiles, documents));
    }
}

TEST(NewFileFolder, TheUsersDocumentsFolderExists)
{
    const CString documents = UserDocumentsFolder();
    ASSERT_FALSE(documents.IsEmpty());
    const DWORD attributes = ::GetFileAttributesA(documents);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    EXPECT_NE(0u, attributes & FILE_ATTRIBUTE_DIRECTORY);
}
