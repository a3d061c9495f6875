// The cell document's numbered BMP export: one file per cell, all of one size symmetric
// about the cell origin, on the palette's background colour, named in decimal or
// hexadecimal, asked once before existing files are overwritten; and the square of all
// cells' bounds it and the thumbnails share.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "app/TessarinApp.h"
#include "platform/CommonDialogs.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/character/ChrDocTestSupport.h"

#include <memory>

namespace {

const char* const kCharacterPath = "C:\\cells\\hero.zcg";

// A 24-bit BMP file read back: its size and the colour (0x00BBGGRR) of a dot.
struct BmpFile {
    // A file that is missing, shorter than the 54 bytes of the two headers or without the BM mark
    // leaves all fields at 0, so a test fails on the size and no header byte is read out of range.
    explicit BmpFile(const std::string& path) : bytes(ReadBytes(path))
    {
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
            return;
        offset = Dword(10);
        width = static_cast<int>(Dword(18));
        height = static_cast<int>(Dword(22));
        bits = bytes[28] | (bytes[29] << 8);
    }
    // BMP numbers are stored with the lowest byte first. The top byte is widened to DWORD before
    // the shift, so that it cannot run into the sign bit of an int.
    DWORD Dword(size_t at) const
    {
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
               (static_cast<DWORD>(bytes[at + 3]) << 24);
    }
    // Rows are padded to a multiple of 4 bytes: 17 dots need 51 bytes and take 52. They are stored
    // from the bottom up, hence height - 1 - y, and each dot is blue, green, red.
    DWORD Colour(int x, int y) const
    {
        const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
        const size_t at = offset + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
        if (at + 2 >= bytes.size())
            return 0xFFFFFFFF;
        return RGB(bytes[at + 2], bytes[at + 1], bytes[at]);
    }
    std::vector<BYTE> bytes;
    DWORD offset = 0;
    int width = 0;
    int height = 0;
    int bits = 0;
};

// The cells are exported through a linked character document and palette as in use, into a
// temporary folder, with message boxes answered by the recorder.
class ObjDocExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        // Character 1 (dots 8..15 of the first row of tiles): colour 3 at its top-left dot.
        ASSERT_TRUE(m_chr.GetImage()->SetPixelIndexLinked(8, 0, 0, 3));
        m_doc.SetPathName("C:\\cells\\hero.zce", FALSE);
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile(kCharacterPath);
    }
    // A cell with one 8 x 8 OBJ of character 1 at (x, y).
    void AddCellWithObjAt(int x, int y)
    {
        const int index = m_doc.AddCell();
        ASSERT_GE(index, 0);
        m_doc.GetCell(index)->AddObjValues(0, x, y, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // The base name without number or extension; the export appends both, as in walk000.bmp.
    std::string Base() const { return m_folder.Path("walk"); }
    // The expected colour is looked up in the linked palette itself, so the tests do not depend on
    // particular colour values.
    DWORD Colour(int index) const { return m_palettes.m_palette.GetColorFor(index, 0, 7); }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    ChrDocLookup m_lookup{m_chr};
    TestObjDoc m_doc;
    TempFolder m_folder;
    MessageBoxRecorder m_boxes;
};

TEST_F(ObjDocExportTest, EveryCellIsWrittenOnTheBackgroundAtOneSymmetricSize)
{
    AddCellWithObjAt(0, 0);
    AddCellWithObjAt(-16, -8);
    // Union (-16, -8)-(8, 8) made square (-16, -12)-(8, 12), then symmetric: 32 x 24 dots
    // whose dot (16, 12) is the cell origin.
    ASSERT_EQ(m_doc.ExportCellsAsBmp(Base().c_str()), 1);
    // The folder is empty, so there is nothing to ask about.
    EXPECT_EQ(m_boxes.Count(), 0u);
    const BmpFile first(Base() + "000.bmp");
    const BmpFile second(Base() + "001.bmp");
    EXPECT_FALSE(FileExists(Base() + "002.bmp"));
    for (const BmpFile* file : {&first, &second}) {
        EXPECT_EQ(file->width, 32);
        EXPECT_EQ(file->height, 24);
        EXPECT_EQ(file->bits, 24);
    }
    // The OBJ of the first cell lies at the origin, so its coloured dot falls on (16, 12). In the
    // second cell it is at (-16 + 16, -8 + 12) = (0, 4).
    EXPECT_EQ(first.Colour(16, 12), Colour(3));
    EXPECT_EQ(first.Colour(17, 12), Colour(0));  // colour 0 of the OBJ shows the background
    EXPECT_EQ(first.Colour(0, 4), Colour(0));
    EXPECT_EQ(second.Colour(0, 4), Colour(3));
    // The place where the other cell has its dot shows the background, so each file holds its own
    // cell only.
    EXPECT_EQ(second.Colour(16, 12), Colour(0));
}

TEST_F(ObjDocExportTest, ExistingFilesAreAskedAboutOnceBeforeAnythingIsWritten)
{
    for (int i = 0; i < 3; ++i)
        AddCellWithObjAt(0, 0);
    const std::vector<BYTE> old = {1, 2, 3};
    // Only the second and third names are taken. The question must then name walk001.bmp, the
    // first one that exists.
    WriteBytes(Base() + "001.bmp", old);
    WriteBytes(Base() + "002.bmp", old);

    m_boxes.Answer(IDNO);
    EXPECT_EQ(m_doc.ExportCellsAsBmp(Base().c_str()), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_GE(m_boxes.Last().text.Find("walk001.bmp"), 0) << m_boxes.Last().text.GetString();
    // The first name was free, yet it must not be written either: the answer is awaited before any
    // file is touched.
    EXPECT_FALSE(FileExists(Base() + "000.bmp"));
    EXPECT_EQ(ReadBytes(Base() + "001.bmp"), old);

    m_boxes.Answer(IDYES);
    EXPECT_EQ(m_doc.ExportCellsAsBmp(Base().c_str()), 1);
    // The recorder keeps counting, so 2 is the refused question plus a single new one, although
    // two files are overwritten.
    EXPECT_EQ(m_boxes.Count(), 2u);  // one more question for all the files
    for (const char* name : {"000.bmp", "001.bmp", "002.bmp"})
        EXPECT_EQ(BmpFile(Base() + name).width, 16) << name;
}

TEST_F(ObjDocExportTest, OnlyANameEndingInBmpExports)
{
    AddCellWithObjAt(0, 0);
    const std::string folder = m_folder.Folder() + "\\";
    EXPECT_EQ(m_doc.ExportCellsToChosenName((folder + "walk.png").c_str()), 0);
    EXPECT_EQ(m_doc.ExportCellsToChosenName((folder + "walk").c_str()), 0);
    EXPECT_FALSE(FileExists(folder + "walk000.bmp"));
    // The extension is compared without regard to case and is taken off before the number is
    // added.
    EXPECT_EQ(m_doc.ExportCellsToChosenName((folder + "run.BMP").c_str()), 1);
    EXPECT_TRUE(FileExists(folder + "run000.bmp"));
}

TEST_F(ObjDocExportTest, NothingIsWrittenWithoutTheLinkedPalette)
{
    AddCellWithObjAt(0, 0);
    m_palettes.m_open = false;
    EXPECT_EQ(m_doc.ExportCellsAsBmp(Base().c_str()), 0);
    // The palette is opened again before the character document is taken away, so each refusal has
    // one cause.
    m_palettes.m_open = true;
    m_doc.m_linked = nullptr;
    EXPECT_EQ(m_doc.ExportCellsAsBmp(Base().c_str()), 0);
    EXPECT_FALSE(FileExists(Base() + "000.bmp"));
}

// Both cells would fail, but one box appears, and it names the first file.
TEST_F(ObjDocExportTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    AddCellWithObjAt(0, 0);
    AddCellWithObjAt(0, 0);
    const std::string base = m_folder.Path("missing\\walk");  // no such folder
    EXPECT_EQ(m_doc.ExportCellsAsBmp(base.c_str()), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_GE(m_boxes.Last().text.Find("walk000.bmp"), 0) << m_boxes.Last().text.GetString();
    EXPECT_EQ(m_boxes.Last().type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(ObjDocExportTest, TheCommandAsksForTheNameAndExports)
{
    AddCellWithObjAt(0, 0);
    const std::string chosen = m_folder.Path("jump.bmp");
    CString filter;
    // The hook stands in for the user: it notes the filter, chooses a path and answers OK. It
    // refers to local variables, so the previous hook must be put back before they go out of
    // scope.
    FileDialogHook previous = SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        filter = dialog.GetFilterText();
        EXPECT_FALSE(dialog.IsOpenDialog());
        dialog.SetResultPath(chosen.c_str());
        return IDOK;
    });
    // Routes the command as a menu would; the result is true when the document has a handler for
    // it.
    EXPECT_TRUE(m_doc.OnCmdMsg(ID_CELL_NUMBER_AND_SAVE, CN_COMMAND, nullptr, nullptr));
    SetFileDialogHook(previous);
    EXPECT_EQ(filter, "BMP files (*.bmp)|*.bmp||");
    EXPECT_TRUE(FileExists(m_folder.Path("jump000.bmp")));
}

// Names and bounds under the application's options.
class ObjDocExportOptionsTest : public ::testing::Test
{
protected:
    // The options live in the application object, so each test gets a fresh one and no setting
    // carries over to the next.
    void SetUp() override { m_app = std::make_unique<CTessarinApp>(); }
    void TearDown() override { m_app.reset(); }
    std::unique_ptr<CTessarinApp> m_app;
    TestObjDoc m_doc;
};

// Numbers have at least three digits and grow when needed: 4095 is fff in hexadecimal but takes
// four digits in decimal.
TEST_F(ObjDocExportOptionsTest, FilesAreNumberedInDecimalOrHexadecimal)
{
    struct Case {
        int hex;
        int index;
        const char* name;
    };
    const Case cases[] = {{0, 0, "C:\\out\\a000.bmp"},
                          {0, 10, "C:\\out\\a010.bmp"},
                          {1, 10, "C:\\out\\a00a.bmp"},
                          {1, 4095, "C:\\out\\afff.bmp"},
                          {0, 4095, "C:\\out\\a4095.bmp"}};
    for (const Case& c : cases) {
        m_app->m_objOption[CSettings::ObjHexBmpNumbers] = c.hex;
        EXPECT_EQ(m_doc.NumberedBmpPath("C:\\out\\a", c.index), c.name);
    }
}

TEST_F(ObjDocExportOptionsTest, BoundsAreTheSquaredUnionOrTheFixedThumbnailSquare)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m_doc.AddCell(), i);
    m_doc.GetCell(0)->AddObjValues(0, -8, 0, 1, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // 16 x 8
    m_doc.GetCell(2)->AddObjValues(0, 0, 8, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);   // 8 x 8
    RECT r;
    m_app->m_animationOption[CSettings::AnimAutoZoom] = 1;
    m_doc.GetAllCellsBounds(&r, FALSE);  // union (-8, 0)-(8, 16), already square
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{-8, 0, 8, 16}));
    // With the third cell empty the union is 16 x 8. The missing 8 dots of height are split
    // evenly, which moves the top from 0 to -4 and the bottom from 8 to 12.
    m_doc.GetCell(2)->RemoveObj(0);
    m_doc.GetAllCellsBounds(&r, FALSE);  // (-8, 0)-(8, 8) widened in height
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{-8, -4, 8, 12}));

    m_app->m_animationOption[CSettings::AnimAutoZoom] = 0;
    m_app->m_animationOption[CSettings::AnimThumbnailSize] = 64;
    m_app->m_animationOption[CSettings::AnimFixedZoom] = 2;
    // A thumbnail of 64 at zoom 2 shows 64 / 2 = 32 dots, centred on the origin as -16..16
    // whatever the cells contain.
    m_doc.GetAllCellsBounds(&r, FALSE);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{-16, -16, 16, 16}));
    m_doc.GetAllCellsBounds(&r, TRUE);  // forced: the union again
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{-8, -4, 8, 12}));
}

}  // namespace
