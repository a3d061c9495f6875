// The image import plug-ins: which libraries are kept, which one accepts a file, the filter
// text, and the pictures read through the test plug-in, checked before use.
#include <gtest/gtest.h>

#include "graphics/DibImage.h"
#include "graphics/PluginManager.h"
#include "support/PluginTestSupport.h"

#include <cstring>

namespace {

// When there is no separator, npos + 1 wraps to 0 and the whole text is returned.
std::string BaseName(const CString& path)
{
    const std::string text = path.GetString();
    return text.substr(text.find_last_of('\\') + 1);
}

// A 16 x 8 picture of four colours, index (x / 4).
std::vector<BYTE> FourColourPicture(int behaviour)
{
    // Four columns of four pixels: indexes 0 to 3 stand for black, red, green and blue, written as
    // 0xRRGGBB. The behaviour number travels in the picture and decides how the test plug-in
    // answers for it.
    return MakeTestPicture(behaviour, 16, 8, 8, [](int x, int) { return static_cast<DWORD>(x / 4); },
                           {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
}

}  // namespace

// "b.spi" is added before "a.spi", so the expected order can only come from the names. The other
// files each fail for a different reason: the wrong kind of plug-in, the wrong extension, or no
// loadable library.
TEST(PluginManager, KeepsOnlyImportPluginsThatLoadInNameOrder)
{
    PluginProgramFolder program;
    ASSERT_TRUE(program.AddTestPlugin("b.spi"));
    ASSERT_TRUE(program.AddTestPlugin("a.spi"));
    ASSERT_TRUE(program.AddTestPlugin("export.spi"));  // answers "00AM"
    ASSERT_TRUE(program.AddTestPlugin("blank.spi"));   // answers "00IN "
    ASSERT_TRUE(program.AddTestPlugin("c.dll"));       // not a ".spi"
    program.AddFile("junk.spi", {'M', 'Z', 0, 0, 1, 2, 3});

    CPluginManager manager(program.Folder().c_str());
    std::vector<std::string> kept;
    for (const CString& path : manager.GetPluginPaths())
        kept.push_back(BaseName(path));
    EXPECT_EQ(kept, (std::vector<std::string>{"a.spi", "b.spi"}));
    // The kept paths are full ones that begin with the program folder, not bare file names.
    for (const CString& path : manager.GetPluginPaths())
        EXPECT_EQ(path.Left(program.Folder().size()), CString(program.Folder().c_str()));
}

TEST(PluginManager, TheFirstKeptPluginThatAcceptsAFileReadsIt)
{
    PluginProgramFolder program;
    ASSERT_TRUE(program.AddTestPlugin("b.spi"));
    ASSERT_TRUE(program.AddTestPlugin("a.spi"));
    // The folder is given with a closing separator here and without one in the other tests; both
    // forms must work.
    CPluginManager manager((program.Folder() + "\\").c_str());
    const std::string picture = program.Write("p.tpic", FourColourPicture(0));
    const std::string other = program.Write("p.txt", {'T', 'E', 'X', 'T'});

    // Both plug-ins would accept the picture, so "a.spi" wins by its place in the name order.
    std::unique_ptr<CPluginImageLoader> loader = manager.FindPlugin(picture.c_str());
    ASSERT_TRUE(loader != nullptr);
    EXPECT_EQ(BaseName(loader->GetPath()), "a.spi");
    EXPECT_TRUE(manager.FindPlugin(other.c_str()) == nullptr);
    EXPECT_TRUE(manager.FindPlugin((program.Folder() + "\\missing.tpic").c_str()) == nullptr);

    PluginPictureInfo info;
    // The answer is 0 when a plug-in read the file and -1 when none accepts it.
    EXPECT_EQ(manager.GetPictureInfo(picture.c_str(), info), 0);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 8);
    EXPECT_EQ(info.colorDepth, 8);
    EXPECT_EQ(manager.GetPictureInfo(other.c_str(), info), -1);
    HLOCAL infoBlock = nullptr, bits = nullptr;
    EXPECT_EQ(manager.GetPicture(other.c_str(), infoBlock, bits), -1);
    // On success the caller owns both blocks and must release them with LocalFree.
    EXPECT_EQ(manager.GetPicture(picture.c_str(), infoBlock, bits), 0);
    ASSERT_TRUE(infoBlock != nullptr && bits != nullptr);
    LocalFree(infoBlock);
    LocalFree(bits);
}

// One manager looks at a real folder without plug-ins, the other at a folder that does not exist.
// Both must act as an empty list: every query reports nothing found instead of failing in another
// way.
TEST(PluginManager, WithoutPluginsNothingIsFound)
{
    PluginProgramFolder program;
    CPluginManager manager(program.Folder().c_str());
    CPluginManager nowhere("C:\\no such folder\\at all");
    const std::string picture = program.Write("p.tpic", FourColourPicture(0));
    for (CPluginManager* m : {&manager, &nowhere}) {
        EXPECT_TRUE(m->GetPluginPaths().empty());
        EXPECT_TRUE(m->FindPlugin(picture.c_str()) == nullptr);
        PluginPictureInfo info;
        EXPECT_EQ(m->GetPictureInfo(picture.c_str(), info), -1);
        HLOCAL a = nullptr, b = nullptr;
        EXPECT_EQ(m->GetPicture(picture.c_str(), a, b), -1);
        EXPECT_TRUE(m->BuildFilterString().IsEmpty());
        std::vector<BYTE> dib;
        EXPECT_FALSE(m->ReadPicture(picture.c_str(), dib));
    }
}

TEST(PluginManager, FilterTextNamesEveryFileTypeOfEveryKeptPlugin)
{
    PluginProgramFolder program;
    ASSERT_TRUE(program.AddTestPlugin("a.spi"));
    ASSERT_TRUE(program.AddTestPlugin("export.spi"));
    CPluginManager one(program.Folder().c_str());
    // Each file type adds "description|pattern|", closing bar included, so entries can be joined
    // directly. The export plug-in adds nothing because it was not kept.
    EXPECT_STREQ(one.BuildFilterString(), "Test picture files (*.tpic)|*.tpic|");
    ASSERT_TRUE(program.AddTestPlugin("b.spi"));
    // A new manager is made after "b.spi" is added. Its file type equals that of "a.spi" and is
    // still listed again: equal entries are not merged.
    CPluginManager two(program.Folder().c_str());
    EXPECT_STREQ(two.BuildFilterString(),
                 "Test picture files (*.tpic)|*.tpic|Test picture files (*.tpic)|*.tpic|");
}

// Behaviours 0 and 4 give a usable picture; for 1, 2, 3 and 5 the read must be refused. Each
// accepted result is then loaded by CDibImage, which proves the packed bytes as a whole, not just
// the return value.
TEST(PluginManager, PicturesAreReadAndCheckedBeforeUse)
{
    PluginProgramFolder program;
    ASSERT_TRUE(program.AddTestPlugin("a.spi"));
    CPluginManager manager(program.Folder().c_str());
    struct Case {
        int behaviour;
        bool read;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const std::string path = program.Write("p.tpic", FourColourPicture(c.behaviour));
        std::vector<BYTE> dib;
        ASSERT_EQ(manager.ReadPicture(path.c_str(), dib), c.read);
        if (!c.read) {
            // A refused picture leaves no partial data in the output.
            EXPECT_TRUE(dib.empty());
            continue;
        }
        CDibImage image;
        ASSERT_TRUE(image.LoadPackedDib(dib.data(), dib.size()));
        EXPECT_EQ(image.GetWidth(), 16);
        EXPECT_EQ(image.GetHeight(), 8);
        EXPECT_EQ(image.GetBitsPerPixel(), 8);
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(image.GetPixel(x, 0), x / 4) << x;
        // Column 4 has index 4 / 4 = 1, the second table entry 0xFF0000, so this checks the colour
        // table as well as the pixels.
        const RGBQUAD red = image.GetPixelColor(4, 3);
        EXPECT_EQ(red.rgbRed, 0xFF);
        EXPECT_EQ(red.rgbGreen, 0);
    }
    // A true-colour picture keeps its colours.
    const std::string path = program.Write(
        "q.tpic", MakeTestPicture(0, 9, 3, 24, [](int x, int) { return x < 5 ? 0x102030u : 0xA0B0C0u; }));
    std::vector<BYTE> dib;
    ASSERT_TRUE(manager.ReadPicture(path.c_str(), dib));
    CDibImage image;
    ASSERT_TRUE(image.LoadPackedDib(dib.data(), dib.size()));
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    // Nine pixels of three bytes make 27, padded to 28 per row. Reading rows other than the first
    // shows that the padding is respected.
    EXPECT_EQ(image.GetPixelColor(0, 2).rgbRed, 0x10);
    EXPECT_EQ(image.GetPixelColor(8, 0).rgbBlue, 0xC0);
}

// Starts from a valid header and spoils one thing per case. Eight pixels of three bytes make rows
// of 24 bytes, so two rows need 48, and the info block is the 40-byte header alone.
TEST(PluginManager, PackPictureRefusesBlocksThatDisagree)
{
    BITMAPINFOHEADER good = {};
    good.biSize = sizeof(good);
    good.biWidth = 8;
    good.biHeight = 2;
    good.biPlanes = 1;
    good.biBitCount = 24;
    good.biCompression = BI_RGB;
    // An 8-bit picture needs 256 x 4 = 1024 table bytes after the header and only 8 x 2 = 16 bytes
    // of rows. Two colours in a true-colour picture take 8 bytes, hence an info size of 48. The
    // huge width overflows 32 bits when multiplied by the bit count, and the lowest height has no
    // positive counterpart in an int.
    struct Case {
        const char* name;
        std::function<void(BITMAPINFOHEADER&)> change;
        size_t infoSize;
        size_t bitsSize;
        bool packed;
    } cases[] = {
        {"good", [](BITMAPINFOHEADER&) {}, 40, 48, true},
        {"rows short", [](BITMAPINFOHEADER&) {}, 40, 47, false},
        {"info short", [](BITMAPINFOHEADER&) {}, 39, 48, false},
        {"header beyond its block", [](BITMAPINFOHEADER& h) { h.biSize = 64; }, 40, 48, false},
        {"longer header in its block", [](BITMAPINFOHEADER& h) { h.biSize = 56; }, 56, 48, true},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, 40, 48, false},
        {"huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }, 40, 48, false},
        {"huge top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -0x7FFFFFFF - 1; }, 40, 48, false},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }, 40, 48, false},
        {"16 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }, 40, 48, false},
        {"table missing", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }, 40, 48, false},
        {"table given", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }, 40 + 1024, 16, true},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }, 40, 48, false},
        {"true colour counting 257 colours", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }, 40, 48, false},
        {"true colour with a table", [](BITMAPINFOHEADER& h) { h.biClrUsed = 2; }, 48, 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so the cases stay independent of their order.
        BITMAPINFOHEADER header = good;
        c.change(header);
        // The 64 spare bytes keep the header copy within the vector even when the stated size is
        // 39. They also mean that a refusal must come from the sizes passed in, as the memory
        // behind them is readable.
        std::vector<BYTE> info(c.infoSize + 64, 0), bits(c.bitsSize + 64, 0x55);
        std::memcpy(info.data(), &header, sizeof(header));
        std::vector<BYTE> dib;
        EXPECT_EQ(CPluginManager::PackPicture(info.data(), c.infoSize, bits.data(), c.bitsSize, dib),
                  c.packed);
        // Whatever is packed must also be accepted by the image loader.
        if (c.packed) {
            CDibImage image;
            EXPECT_TRUE(image.LoadPackedDib(dib.data(), dib.size()));
        }
    }
    std::vector<BYTE> dib;
    // The sizes are those of the good case, so only the null pointers can cause the refusal.
    EXPECT_FALSE(CPluginManager::PackPicture(nullptr, 40, nullptr, 48, dib));
}
