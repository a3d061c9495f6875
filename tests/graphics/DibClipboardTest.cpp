// Tests of DIB transfer: the clipboard data source, copy and paste of image rectangles,
// damaged clipboard DIBs, and a DIB copied by one process and pasted by another.
#include <gtest/gtest.h>

#include "graphics/CadDataSource.h"
#include "graphics/DibImage.h"
#include "platform/OleDataObject.h"

#include <objidl.h>

#include <cstring>
#include <string>

namespace {
// A 4 x 3, 8 bpp image with a pattern and two palette colours.
void MakePattern(CDibImage& image)
{
    // Pixels hold 10 * y + x, so a value read back tells where it came from: 21 is x = 1, y = 2. A
    // failing ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(image.Create(4, 3, 1, 8, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetPixel(x, y, 10 * y + x);
    image.SetPaletteEntry(21, RGBQUAD{1, 2, 3, 0});
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    // Clipboard data must lie in moveable memory. A moveable block of size 0 would be created
    // discarded, with no memory behind it, so an empty input gets one byte, whose content is not
    // set.
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size() ? bytes.size() : 1);
    if (!bytes.empty())
        std::memcpy(GlobalLock(global), bytes.data(), bytes.size());
    GlobalUnlock(global);
    return global;
}

// Registering a name again returns the same number, in this process and in others, so the format
// can be looked up at each use.
CLIPFORMAT CadFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CAD")); }

class DibClipboard : public testing::Test
{
protected:
    // The OLE clipboard needs this on the calling thread. On a thread already initialised it
    // returns S_FALSE, which SUCCEEDED accepts, so later tests in the same process pass too.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
};
}  // namespace

TEST_F(DibClipboard, CacheRectOffersThePackedDibOfTheRegion)
{
    CDibImage image;
    MakePattern(image);
    CCadDataSource source;
    // Both corners belong to the rectangle: columns 1 to 2 and rows 1 to 2 make a 2 x 2 DIB. Its
    // first pixel is the source's (1, 1), value 11, and its last (2, 2), value 22.
    ASSERT_TRUE(image.CacheRectInDataSource(source, RECT{2, 2, 1, 1}));  // corners in any order
    EXPECT_EQ(1u, source.GetRememberedCount());
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    CDibImage pasted;
    ASSERT_TRUE(pasted.PasteFromDataObject(data));
    EXPECT_EQ(2, pasted.GetWidth());
    EXPECT_EQ(2, pasted.GetHeight());
    EXPECT_EQ(11, pasted.GetPixel(0, 0));
    EXPECT_EQ(22, pasted.GetPixel(1, 1));
    EXPECT_EQ(3, pasted.GetPaletteEntry(21).rgbRed);
}

TEST_F(DibClipboard, PasteNeedsTheRectangleRecordToReplaceTheImage)
{
    CDibImage image;
    MakePattern(image);
    ASSERT_TRUE(image.CopyRectToClipboard(RECT{0, 0, 1, 0}));

    CDibImage target;
    // Size and depth both differ from the copied DIB, so a replacement would show in the packed
    // bytes. The result of the paste alone does not tell: it is true even when the image was left
    // as it was.
    ASSERT_TRUE(target.Create(1, 1, 1, 24, 0));
    std::vector<BYTE> before = target.CopyPackedImage();
    EXPECT_TRUE(target.PasteFromClipboard());  // a DIB was there, but no "BW.CAD"
    EXPECT_EQ(before, target.CopyPackedImage());

    // Allocated with new and not deleted here, because the OLE clipboard goes on using the object
    // after SetClipboard; a local one would be destroyed while still in use.
    auto* source = new CCadDataSource;
    ASSERT_TRUE(image.CacheRectInDataSource(*source, RECT{0, 0, 1, 0}));
    // Sixteen zero bytes are enough: with the format present the paste replaces the target by the
    // 2 x 1 region.
    source->CacheGlobalData(CadFormat(), BlockOf(std::vector<BYTE>(16, 0)));
    ASSERT_TRUE(source->SetClipboard());
    EXPECT_TRUE(target.PasteFromClipboard());
    EXPECT_EQ(2, target.GetWidth());
    EXPECT_EQ(1, target.GetPixel(1, 0));
}

TEST_F(DibClipboard, DamagedDibsAreRefused)
{
    CDibImage image;
    MakePattern(image);
    const std::vector<BYTE> dib = image.GetPackedDib();
    // Overwrites one 32-bit field in a copy of the DIB, which starts with its 40-byte
    // BITMAPINFOHEADER: offset 0 is the header size, 8 the height and 32 the number of colours
    // used.
    auto withU32 = [&](size_t at, DWORD v) {
        std::vector<BYTE> b = dib;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    // The whole DIB has 40 + 1024 + 12 bytes, so dropping 4 loses one row of the three, and 40 +
    // 100 leaves 25 of the 256 palette entries. 300 colours are more than 8 bits can index, and a
    // header of 0x10000 bytes would end far outside the block.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"rows cut short", std::vector<BYTE>(dib.begin(), dib.end() - 4)},
        {"palette cut short", std::vector<BYTE>(dib.begin(), dib.begin() + 40 + 100)},
        {"header only", std::vector<BYTE>(dib.begin(), dib.begin() + 20)},
        {"taller than the block", withU32(8, 1000)},
        {"more colours than the depth", withU32(32, 300)},
        {"header size beyond the block", withU32(0, 0x10000)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        CCadDataSource source;
        source.CacheGlobalData(CF_DIB, BlockOf(c.bytes));
        COleDataObject data;
        data.Attach(source.GetDataObject(), false);
        CDibImage target;
        // Filled anew for each case, so the comparison shows that a refused paste leaves pixels
        // and palette alone.
        MakePattern(target);
        std::vector<BYTE> before = target.CopyPackedImage();
        EXPECT_FALSE(target.PasteFromDataObject(data)) << c.name;
        EXPECT_EQ(before, target.CopyPackedImage()) << c.name;
    }
}

TEST_F(DibClipboard, FreeCachedGlobalsFreesOnlyRememberedBlocksOnce)
{
    CLIPFORMAT text = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Tessarin.TestText"));
    auto* source = new CCadDataSource;
    source->CacheGlobalData(text, BlockOf(std::vector<BYTE>(8, 1)));
    IStream* stream = nullptr;
    // TRUE makes the stream free its own memory at its last release. The source takes over the
    // only reference, so the test must not release the stream itself.
    ASSERT_TRUE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)));
    STGMEDIUM medium = {};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    source->CacheGlobalData(CF_DIB, &medium);
    // Two items were cached but only the one given as a memory block is remembered; the stream
    // medium is not counted.
    EXPECT_EQ(1u, source->GetRememberedCount());

    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE));
    source->FreeCachedGlobals();
    EXPECT_EQ(0u, source->GetRememberedCount());
    EXPECT_FALSE(source->HasFormat(text));   // the base no longer holds the freed block
    EXPECT_TRUE(source->HasFormat(CF_DIB));  // the stream is not touched
    delete source;                           // releases the stream, and nothing twice
}

// The child process of the test below: copies a DIB and flushes it to the clipboard so
// that it outlives the process. Run only when the parent starts it.
TEST_F(DibClipboard, DISABLED_CopyInAnotherProcess)
{
    CDibImage image;
    MakePattern(image);
    ASSERT_TRUE(image.CopyRectToClipboard(RECT{0, 0, 3, 2}));
    // Without the flush the clipboard would depend on a data object living in this process, and
    // the data would be lost at its exit.
    OleFlushClipboard();
}

TEST_F(DibClipboard, DibCopiedByAnotherProcessIsPasted)
{
    // Clears what earlier tests or other programs left, so that a DIB found later can only be the
    // child's copy.
    OleSetClipboard(nullptr);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The quotes keep a path with spaces in one argument. The filter names the child test in full,
    // so renaming that test means changing it here as well.
    std::string command = std::string("\"") + exe +
                          "\" --gtest_also_run_disabled_tests"
                          " --gtest_filter=DibClipboard.DISABLED_CopyInAnotherProcess";
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    // Starts as a failure, so that a GetExitCodeProcess that could not fill it in is not taken for
    // success.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(0u, code);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    ASSERT_TRUE(data.IsDataAvailable(CF_DIB));
    CDibImage pasted;
    ASSERT_TRUE(pasted.PasteFromDataObject(data));
    CDibImage expected;
    // Built again in this process, since the child shares no memory with the parent; only the
    // clipboard carries its pixels over.
    MakePattern(expected);
    ASSERT_EQ(4, pasted.GetWidth());
    ASSERT_EQ(3, pasted.GetHeight());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(expected.GetPixel(x, y), pasted.GetPixel(x, y));
    EXPECT_EQ(2, pasted.GetPaletteEntry(21).rgbGreen);
}
