// The character document's import of a previous-generation ".kcg" file into a new document.
#include "ChrDocTestSupport.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <cstring>

namespace {

void PutText(std::vector<BYTE>& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

void PutU32(std::vector<BYTE>& b, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A version 1, 16-colour ".kcg": tiles, attributes, a link, a comment, the trailer.
std::vector<BYTE> MakeKcg()
{
    std::vector<BYTE> bytes(0x8000, 0x21);
    bytes.insert(bytes.end(), 1024, 0x03);
    // A link right behind the attributes tells this version that no 256-byte block follows.
    PutText(bytes, "LINK");
    PutU32(bytes, 9);
    bytes.push_back(1);
    bytes.push_back(7);
    PutText(bytes, "pal.kcl");
    PutText(bytes, "CMNT");
    PutU32(bytes, 6);
    bytes.push_back(1);
    bytes.push_back(4);
    PutText(bytes, "note");
    PutText(bytes, "VER ");
    PutU32(bytes, 8);
    PutText(bytes, "BW-KCG01");
    PutText(bytes, "END ");
    PutU32(bytes, 0);
    return bytes;
}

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
    EXPECT_FALSE(doc.IsModified());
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
