// The characters of a 1D cell document in 1D order: the new character image the writer
// builds (references in order, padding keeping the copied characters), the 1D character
// file written beside a saved cell file when Shift is held and the question is answered
// Yes (never over the linked character file), a cell file that cannot be created reported
// with its name, and Create New 1D Character failing with its message.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "graphics/ChrImage.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/character/ChrDocTestSupport.h"

#include <cstring>
#include <memory>

namespace {

// A cell document whose Shift state the test sets.
class ShiftObjDoc : public TestObjDoc
{
public:
    bool m_shift = false;

protected:
    bool IsShiftHeld() const override { return m_shift; }
};

bool SameTile(CChrImage& a, int ia, CChrImage& b, int ib)
{
    const ChrTile x = a.GetTile(ia), y = b.GetTile(ib);
    return std::memcmp(x.pixels, y.pixels, sizeof(x.pixels)) == 0 && x.palette == y.palette;
}

class ObjDocOneDimensionalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);  // 32 x 32 tiles of 16 colours
        m_characterPath = m_folder.Path("hero.zcg");
        m_chr.SetPathName(m_characterPath.c_str(), FALSE);
        // Every tile of the first two rows is told apart by its first byte.
        for (int t = 0; t < 64; ++t) {
            BYTE raw[32] = {};
            raw[0] = BYTE(t);
            m_chr.GetImage()->PutTileRaw(t % 32, t / 32, raw, t % 16);
        }
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile(m_characterPath.c_str());
        ASSERT_EQ(m_doc.AddCell(), 0);
        // A 16 x 16 OBJ of character 1 and an 8 x 8 OBJ of character 40; in 64K units of
        // two characters the first takes positions 0-3, the second 4 and one padding.
        m_doc.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.GetCell(0)->AddObjValues(0, 16, 0, 40, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.SetMappingMode(0);
        m_doc.SetBoundaryCode(1);
        m_doc.SetCompress(1);
    }
    // The 1D order: characters 1, 2, 33, 34 (the 16 x 16), 40, then the padding position,
    // which keeps the copied character 5; the rest of the row are copies.
    void ExpectOneDimensionalOrder(CChrImage& image)
    {
        CChrImage& linked = *m_chr.GetImage();
        EXPECT_EQ(image.GetMode(), 7);
        EXPECT_EQ(image.GetTileWidth(), 32);
        EXPECT_EQ(image.GetTileHeight(), 1);
        const int sources[] = {1, 2, 33, 34, 40, 5, 6, 31};
        const int positions[] = {0, 1, 2, 3, 4, 5, 6, 31};
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(SameTile(image, positions[i], linked, sources[i])) << "position " << positions[i];
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::string m_characterPath;
    TestChrDoc m_chr;
    ShiftObjDoc m_doc;
};

TEST_F(ObjDocOneDimensionalTest, WithoutAPathTheCharactersGoIntoANewImageIn1DOrder)
{
    CChrImage* made = nullptr;
    EXPECT_EQ(m_doc.WriteCellFile(nullptr, 0, 1, &made), 1);
    std::unique_ptr<CChrImage> image(made);
    ASSERT_NE(image, nullptr);
    ExpectOneDimensionalOrder(*image);
    EXPECT_STREQ(image->GetPathSlot(0), m_chr.GetImage()->GetPathSlot(0));
    EXPECT_EQ(m_boxes.Count(), 0u);

    // In 2D mapping there is nothing to build.
    m_doc.SetMappingMode(1);
    EXPECT_EQ(m_doc.WriteCellFile(nullptr, 0, 1, &made), 0);
    EXPECT_EQ(made, nullptr);
}

TEST_F(ObjDocOneDimensionalTest, SavingWithShiftAsksForTheSeparate1DCharacterFile)
{
    struct Case {
        bool shift;
        int answer;
        int quiet;
        size_t questions;
        bool written;
    } cases[] = {
        {false, IDYES, 0, 0, false},  // no Shift: no question
        {true, IDNO, 0, 1, false},
        {true, IDYES, 0, 1, true},
        {true, IDNO, 1, 0, true},  // quiet counts as Yes
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string cellPath = m_folder.Path("walk" + std::to_string(n++) + ".zce");
        const std::string zcgPath = cellPath.substr(0, cellPath.size() - 4) + ".zcg";
        m_boxes.Clear();
        if (c.questions)
            m_boxes.Answer(c.answer);
        m_doc.m_shift = c.shift;
        EXPECT_EQ(m_doc.WriteCellFile(cellPath.c_str(), c.quiet), 1);
        EXPECT_TRUE(FileExists(cellPath));
        ASSERT_EQ(m_boxes.Count(), c.questions) << cellPath;
        if (c.questions) {
            EXPECT_EQ(
                m_boxes.Last().text,
                CString(
                    ("Output the 1D Character as a separate file at the same time?\n\n" + zcgPath).c_str()));
            EXPECT_EQ(m_boxes.Last().type & MB_TYPEMASK, UINT(MB_YESNO));
        }
        EXPECT_EQ(FileExists(zcgPath), c.written) << zcgPath;
        if (c.written) {
            CChrImage read;
            ASSERT_NE(read.Load(zcgPath.c_str()), 0)
                << (m_boxes.Count() ? m_boxes.Last().text.GetString() : "") << " size "
                << ReadBytes(zcgPath).size();
            ExpectOneDimensionalOrder(read);
        }
    }
}

TEST_F(ObjDocOneDimensionalTest, The1DCharacterFileNeverReplacesTheLinkedCharacterFile)
{
    const std::vector<BYTE> original = {1, 2, 3, 4};
    m_folder.Write("hero.zcg", original);
    m_doc.m_shift = true;
    m_boxes.Answer(IDYES);
    EXPECT_EQ(m_doc.WriteCellFile(m_folder.Path("hero.zce").c_str(), 0), 1);
    ASSERT_EQ(m_boxes.Count(), 2u);
    EXPECT_EQ(
        m_boxes.Requests()[1].text,
        CString(
            (m_characterPath +
             "\n\nThis is the linked character file itself. The 1D character file is not written over it.")
                .c_str()));
    EXPECT_EQ(ReadBytes(m_characterPath), original);
    EXPECT_TRUE(FileExists(m_folder.Path("hero.zce")));
}

TEST_F(ObjDocOneDimensionalTest, ACellFileThatCannotBeCreatedIsReportedWithItsName)
{
    for (int mapping : {0, 1}) {
        m_doc.SetMappingMode(mapping);
        const std::string path = m_folder.Path("missing\\walk.zce");
        m_boxes.Clear();
        EXPECT_EQ(m_doc.WriteCellFile(path.c_str(), 0), 0);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Last().text, CString(("[" + path + "] is not created.\n").c_str()));
        EXPECT_FALSE(FileExists(path));
        // The save reports the same and leaves the document modified.
        m_doc.SetModifiedFlag(TRUE);
        m_boxes.Clear();
        EXPECT_FALSE(m_doc.OnSaveDocument(path.c_str()));
        ASSERT_GE(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Last().text, CString(("[" + path + "] is not created.\n").c_str()));
        EXPECT_TRUE(m_doc.IsModified());
    }
}

TEST_F(ObjDocOneDimensionalTest, CreateNew1DCharacterWithoutTheLinkedCharactersShowsItsMessage)
{
    m_doc.m_linked = nullptr;
    EXPECT_TRUE(m_doc.OnCmdMsg(ID_CELL_NEW_1D_CHARACTER, CN_COMMAND, nullptr, nullptr));
    ASSERT_GE(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_CELL_1D_CHARACTER_FAILED));
    EXPECT_EQ(m_boxes.Last().type & MB_ICONMASK, UINT(MB_ICONERROR));
}

}  // namespace
