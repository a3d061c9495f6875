// The BMP import of the assembled program and the memory: a picture whose conversion runs out
// of memory says so and leaves no sheet and no palette behind, and the next import works; a
// file the memory cannot hold while it is read says so with its name; a file too long for the
// BMP it describes is refused with a message; and a finished import keeps no more memory than
// its sheet needs.
#include "support/DocumentCount.h"
#include "support/LoadedString.h"
#include "tests/assembled/PictureImportProgram.h"

#include "palette/PalDoc.h"
#include "res/CharacterImportIds.h"
#include "tests/assembled/MemoryShortage.h"
#include "tests/character/PictureImportFixture.h"

#include <string>
#include <vector>

namespace {

// A side of the picture, in dots: a megapixel, 3 MB as a 24-bit file.
const int kSide = 1024;

class BmpImportMemory : public PictureImportProgram
{
protected:
    void BeforeStart() override
    {
        m_picture =
            m_folder.Write("large.bmp", picture_import_test::MakeBmp(kSide, kSide, 24, [](int x, int y) {
                               return static_cast<DWORD>((x / 4) << 16 | (y / 4) << 8 | ((x + y) / 8));
                           }));
    }
    template <class Doc>
    static size_t Count()
    {
        return CountOfKind<Doc>(OpenDocuments());
    }
    static ImportChoice TwoPalettes()
    {
        ImportChoice choice;
        choice.palettes = 2;
        return choice;
    }
    // Imports the picture with two palettes; the sheet is more than the hardware defines, which
    // the user wants all the same.
    CChrDoc* ImportPicture()
    {
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        return ImportThroughMenu(m_picture, TwoPalettes());
    }
    // The messages other than the size question.
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& request : m_boxes.Requests())
            if (request.stringId != IDS_IMPORT_BEYOND_HARDWARE)
                texts.push_back(request.text);
        return texts;
    }

    std::string m_picture;
};

}  // namespace

TEST_F(BmpImportMemory, AConversionThatRunsOutOfMemorySaysSoAndLeavesNothing)
{
    {
        // The file and a copy of it fit (3 bytes a dot), the picture's colours (4 bytes a
        // dot) do not.
        memory_shortage::Shortage shortage(kSide * kSide * 7 / 2);
        EXPECT_EQ(ImportPicture(), nullptr);
    }
    const std::vector<CString> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find(Loaded(IDS_IMPORT_NO_MEMORY)), -1) << messages[0].GetString();
    EXPECT_EQ(Count<CChrDoc>(), 0u);
    EXPECT_EQ(Count<CPalDoc>(), 0u);

    // With the memory back, the same import makes its sheet.
    EXPECT_NE(ImportPicture(), nullptr);
    EXPECT_EQ(Messages().size(), 0u);
    EXPECT_EQ(Count<CChrDoc>(), 1u);
}

TEST_F(BmpImportMemory, AFileTheMemoryCannotHoldIsRefusedWithItsName)
{
    AnswerFileDialogs({m_picture});
    {
        memory_shortage::Shortage shortage(kSide * kSide);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
        Settle();
    }
    ASSERT_EQ(m_boxes.Count(), 1u);
    const CString text = m_boxes.Last().text;
    EXPECT_NE(text.Find(Loaded(IDS_IMPORT_NO_MEMORY)), -1) << text.GetString();
    EXPECT_NE(text.Find("large.bmp"), -1) << text.GetString();
    EXPECT_EQ(Count<CChrDoc>(), 0u);
}

TEST_F(BmpImportMemory, AFileLongerThanABmpCanDescribeIsRefusedWithAMessage)
{
    // A BMP header, then a hole up to 5 GB: the file header counts a file's bytes in 32 bits.
    const std::string path = m_folder.Path("huge.bmp");
    const std::vector<BYTE> start = picture_import_test::MakeBmp(8, 8, 24, [](int, int) { return 0u; });
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr));
    LARGE_INTEGER end;
    end.QuadPart = 5ll << 30;
    ASSERT_TRUE(::SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file));
    ::CloseHandle(file);

    AnswerFileDialogs({path});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
    Settle();
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.Last().text.Find("huge.bmp"), -1) << m_boxes.Last().text.GetString();
    EXPECT_EQ(Count<CChrDoc>(), 0u);
    ::DeleteFileA(path.c_str());
}

TEST_F(BmpImportMemory, AFinishedImportKeepsNoMoreThanItsSheet)
{
    const long long before = memory_shortage::HeldBytes();
    ASSERT_NE(ImportPicture(), nullptr);
    Settle();
    // The sheet holds a byte a dot and a palette number a character; the picture's colours
    // (4 bytes a dot) and the other working stores of the import are given back.
    const long long kept = memory_shortage::HeldBytes() - before;
    EXPECT_LT(kept, 3ll * kSide * kSide) << kept << " bytes kept";
}
