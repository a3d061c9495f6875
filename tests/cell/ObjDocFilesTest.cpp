// Opening and saving the cell document: the format follows the extension, a save makes
// the document clean under its new path, and a refused file leaves the document as it was.
#include "CellFileFixtures.h"

#include "cell/ObjFileVob.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

namespace {

class ObjDocFilesTest : public ::testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
};

TEST_F(ObjDocFilesTest, TheExtensionChoosesTheFormatOfOpenAndSave)
{
    struct Case {
        const char* name;
        const char* start;  // the first bytes of the file written
    } cases[] = {{"a.zce", "ZCOB"}, {"b.VOB", "KVA "}};
    for (const Case& c : cases) {
        TestObjDoc doc;
        FillSampleDocument(doc);
        doc.PushUndoState(0, 0);
        doc.SetModifiedFlag(TRUE);
        const std::string path = m_folder.Path(c.name);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str())) << c.name;
        EXPECT_FALSE(doc.IsModified()) << c.name;
        EXPECT_STREQ(doc.GetPathName(), path.c_str());
        const std::vector<BYTE> bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), c.start) << c.name;

        TestObjDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(path.c_str())) << c.name;
        EXPECT_EQ(reread.GetCellCount(), 2) << c.name;
        EXPECT_EQ(reread.GetCell(0)->GetObjCount(), 4) << c.name;
        EXPECT_STREQ(reread.GetAnimation(1)->GetLabel(), "Jump");
        EXPECT_EQ(reread.GetSnapshotCount(), 1) << c.name;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ObjDocFilesTest, AOneDimensionalDocumentIsNotSavedWithoutItsCharacters)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    doc.SetMappingMode(0);
    // The file that was there stays as it was.
    const std::string path = m_folder.Write("oned.zce", {1, 2, 3, 4});
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_CELL_1D_NEEDS_CHARACTERS));
    EXPECT_EQ(ReadBytes(path), (std::vector<BYTE>{1, 2, 3, 4}));
}

TEST_F(ObjDocFilesTest, AnInHouseFileThatAskedForTheCharacterBlockKeepsAskingForIt)
{
    // The "CCAM" byte 2 sets the force flag: the document then saves its characters in
    // 1D order even in 2D mapping, which needs the linked character file open.
    TestObjDoc doc;
    FillSampleDocument(doc);
    const std::string path = m_folder.Path("forced.vob");
    WriteBytes(path, CObjFileVob::Build(doc, "chars\\hero.vcg", false, 2));
    TestObjDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reread.GetForceCharOutput(), 1);
    EXPECT_EQ(reread.Is2DMapping(), 1);
    // The in-house character link is taken under the native extension.
    EXPECT_STREQ(reread.GetLinkedPath(), (m_folder.Folder() + "\\chars\\hero.zcg").c_str());
    EXPECT_FALSE(reread.OnSaveDocument(m_folder.Path("forced.zce").c_str()));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_CELL_1D_NEEDS_CHARACTERS));
}

}  // namespace
