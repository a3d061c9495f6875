// The project window's file commands driven by real messages: Save and Close of marked
// open files, Close of the project root, Open of several marked files as one batch, New
// in a resource folder, Duplicate of a file that must be saved first, and Import of a file
// from outside the project (checked on disk).
#include "ProjectViewFixture.h"

#include <string>

namespace {

// Each test opens the project, marks tree items with Click, sends a command id to the view with
// Command, and then looks at the results: open documents, tree items, recorded message boxes and
// file text on disk. OpenFile goes round the tree and asks the document manager directly, so a
// test holds the document itself and can change its body before the command runs. The disk checks
// search for a "B=" line because that is where a document's body lands when it is saved.
class ProjectCommandsTest : public ProjectViewTest
{
protected:
    CLinkTestDoc* OpenFile(const std::string& path)
    {
        // The cast gives null both when nothing was opened and when the document is of another
        // class, so callers assert the result before using it.
        CLinkTestDoc* doc = dynamic_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(path.c_str()));
        PumpMessages();
        return doc;
    }
    std::string FileText(const std::string& path)
    {
        const std::vector<BYTE> bytes = ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ProjectCommandsTest, SaveWritesTheMarkedOpenFileAndCloseClosesIt)
{
    OpenProject(disk.Folder());
    const std::string hero = disk.Path("Character\\hero.zcg");
    CLinkTestDoc* doc = OpenFile(hero);
    ASSERT_NE(nullptr, doc);
    doc->m_body = "saved";
    doc->SetModifiedFlag(TRUE);
    Click(ItemOf(hero));
    Command(ID_PROJECT_SAVE);
    EXPECT_NE(std::string::npos, FileText(hero).find("B=saved"));
    EXPECT_FALSE(doc->IsModified());

    Click(ItemOf(hero));
    Command(ID_PROJECT_CLOSE_FILE);
    EXPECT_EQ(0, CountDocs(kindCharacter));
    // Covers both commands: the save left the document unmodified, so the close had nothing to
    // ask.
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(ProjectCommandsTest, ClosingTheMarkedRootClosesTheProject)
{
    OpenProject(disk.Folder());
    ASSERT_NE(nullptr, OpenFile(disk.Path("ColorPalette\\a.zcl")));
    Click(Tree().GetRootItem());
    Command(ID_PROJECT_CLOSE_FILE);
    EXPECT_TRUE(m_app->GetProject().GetFolder().IsEmpty());
    EXPECT_EQ(0, CountDocs(kindPalette));
    CString none;
    none.LoadString(IDS_NO_PROJECT);
    // A closed project still leaves one item, the "no project" text, so the root item read next
    // exists.
    ASSERT_EQ(1u, Tree().GetCount());
    EXPECT_EQ(none, Tree().GetItemText(Tree().GetRootItem()));
}

TEST_F(ProjectCommandsTest, SeveralMarkedFilesOpenAsOneBatch)
{
    OpenProject(disk.Folder());
    Click(ItemOf(disk.Path("Character\\hero.zcg")));
    // Control adds to the marks; a plain click here would drop the hero.
    Click(ItemOf(disk.Path("ColorPalette\\a.zcl")), MK_CONTROL);
    Click(ItemOf(disk.Path("work\\boss.zce")), MK_CONTROL);
    Command(ID_PROJECT_OPEN);
    EXPECT_EQ(1, CountDocs(kindCharacter));
    EXPECT_EQ(1, CountDocs(kindPalette));
    EXPECT_EQ(1, CountDocs(kindCell));
    // The batch must have ended by the time the command returns, not just have opened its files.
    EXPECT_FALSE(m_app->GetOpenDocuments().IsBatchOpen());
    // The items show the files open.
    int image = 0, selected = 0;
    Tree().GetItemImage(ItemOf(disk.Path("Character\\hero.zcg")), image, selected);
    // Eight base images come first and each kind has eight of its own, so the character images
    // start at 8 + 8 = 16. Image 16 is the plain icon of an open file; 17 would be the darkened,
    // closed one.
    EXPECT_EQ(15 + 1, image);
}

TEST_F(ProjectCommandsTest, NewMakesADocumentOfTheResourceFoldersKind)
{
    OpenProject(disk.Folder());
    // A file is marked, not its folder, and it stays closed, so the one character document counted
    // below is the new one.
    Click(ItemOf(disk.Path("Character\\taken.zcg")));
    Command(ID_PROJECT_NEW);
    EXPECT_EQ(1, CountDocs(kindCharacter));
    EXPECT_EQ(0, CountDocs(kindPalette));
}

TEST_F(ProjectCommandsTest, DuplicatingAFileThatIsNotOnDiskSavesItFirst)
{
    OpenProject(disk.Folder());
    const std::string hero = disk.Path("Character\\hero.zcg");
    CLinkTestDoc* doc = OpenFile(hero);
    ASSERT_NE(nullptr, doc);
    doc->m_body = "kept in memory";
    // With the file gone, the changed body exists in memory alone, and a plain file copy would
    // have nothing to read.
    ASSERT_TRUE(::DeleteFileA(hero.c_str()));
    Click(ItemOf(hero));
    Command(ID_PROJECT_DUPLICATE);
    ASSERT_GE(m_boxes.Count(), 1u);
    EXPECT_EQ((UINT)IDS_SAVE_BEFORE_DUPLICATE, m_boxes.Requests()[0].stringId);
    EXPECT_NE(std::string::npos, FileText(hero).find("B=kept in memory"));
    EXPECT_EQ(FileText(hero), FileText(disk.Path("Character\\hero(0).zcg")));
}

TEST_F(ProjectCommandsTest, ImportSavesAnOutsideFileIntoTheProjectsFolderForItsKind)
{
    OpenProject(disk.Folder());
    const std::string outside = WriteDoc("far.zcl", "outside");
    CLinkTestDoc* doc = OpenFile(outside);
    ASSERT_NE(nullptr, doc);
    Click(ItemOf(outside));

    // The answer is queued before the command is sent, because the box is answered while the
    // command is still running.
    m_boxes.Answer(IDNO);  // not imported
    Command(ID_PROJECT_IMPORT);
    EXPECT_EQ((UINT)IDS_IMPORT_QUESTION, m_boxes.Last().stringId);
    EXPECT_EQ(0, doc->GetPathName().CompareNoCase(outside.c_str()));

    m_boxes.Answer(IDYES);
    Click(ItemOf(outside));
    Command(ID_PROJECT_IMPORT);
    // The extension picks the folder: a .zcl file goes to ColorPalette under its old name, and the
    // open document then takes the new path.
    const std::string imported = disk.Path("ColorPalette\\far.zcl");
    EXPECT_NE(std::string::npos, FileText(imported).find("B=outside"));
    EXPECT_EQ(0, doc->GetPathName().CompareNoCase(imported.c_str()));
    EXPECT_NE(nullptr, ItemOf(imported));
}

}  // namespace
