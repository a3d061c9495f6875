// The character document's import of a previous-generation ".kcg" file into a new document.
#include "ChrDocTestSupport.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <cstring>

namespace {

TEST(ChrDocImport, PreviousGenerationFileBecomesANewNativeDocument)
{
    OnePaletteLinks links;
    TempFolder folder;
    const std::string path = folder.Write("old.kcg", MakeKcg());
    TestChrDoc doc;
    ASSERT_TRUE(doc.ImportPreviousGeneration(path.c_str()));
    ASSERT_NE(doc.GetImage(), nullptr);
    EXPECT_EQ(doc.GetColorMode(), 7);
    EXPECT_EQ(doc.GetWidthInCharacters(), 32);
    EXPECT_FALSE(doc.IsFreeSize());
    EXPECT_EQ(DotAt(doc, 0, 0), std::make_pair(3, 1));
    EXPECT_EQ(DotAt(doc, 1, 0), std::make_pair(3, 2));
    EXPECT_STREQ(doc.GetImage()->GetComment(), "note");
    EXPECT_EQ(doc.GetLinkedPalettePath().Right(7), "pal.zcl");
    EXPECT_EQ(doc.GetPathName().Right(4), ".zcg");
    // Not on disk as a native file yet: modified from the start.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoStepCount(), 1);
}

TEST(ChrDocImport, DamagedPreviousGenerationFileIsRefused)
{
    OnePaletteLinks links;
    TempFolder folder;
    std::vector<BYTE> bytes = MakeKcg();
    bytes.resize(bytes.size() - 30);  // the trailer is cut
    const std::string path = folder.Write("cut.kcg", bytes);
    TestChrDoc doc;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(doc.ImportPreviousGeneration(path.c_str()));
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(doc.GetImage(), nullptr);
}

}  // namespace
