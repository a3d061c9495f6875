// The check of a BMP file before an import: every header field, the bits offset and the
// rows against the file's real length.
#include <gtest/gtest.h>

#include "graphics/BmpFileReader.h"
#include "graphics/DibImage.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

// An 8 x 4 BMP of the depth (an indexed one with four colours), with gap bytes between the
// colour table and the rows.
std::vector<BYTE> MakeFile(int bpp, size_t gap = 0)
{
    const int width = 8, height = 4;
    // Indexed depths get a table of only four colours, and 24 bits gets none.
    const DWORD entries = bpp <= 8 ? 4 : 0;
    // BMP rows are padded to a multiple of 4 bytes. For a width of 8 this gives 24 bytes at 24
    // bits, 8 at 8 bits and 4 at 4 bits.
    const int stride = ((width * bpp + 31) / 32) * 4;
    // File header, info header, colour table and gap come before the rows. With 8 bits and no gap
    // that is 14 + 40 + 16 = 70, and the four rows bring the file to 102 bytes.
    const DWORD offset = static_cast<DWORD>(14 + 40 + entries * 4 + gap);
    const DWORD size = offset + stride * height;
    std::vector<BYTE> bytes(size, 0);
    BITMAPFILEHEADER file = {0x4D42, size, 0, 0, offset};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, static_cast<WORD>(bpp), BI_RGB};
    // The count has to be stated: zero would mean a full table of 256 colours at 8 bits, and the
    // rows would then begin inside it.
    info.biClrUsed = entries;
    std::memcpy(bytes.data(), &file, 14);
    std::memcpy(bytes.data() + 14, &info, 40);
    for (DWORD i = 0; i < entries; ++i)
        bytes[54 + i * 4] = static_cast<BYTE>(0x40 * i);
    // At 8 bits the values repeat 0 to 3, so each index lies inside the four-colour table and each
    // 8-byte row starts with 0, 1, 2, 3. The pixel check in the test relies on this.
    for (size_t i = offset; i < size; ++i)
        bytes[i] = static_cast<BYTE>(bpp == 8 ? (i - offset) % 4 : i);
    return bytes;
}

// These two give references into the vector's own bytes, so a change through them changes the
// file. A resize can move the bytes, and the reference then has to be fetched again.
BITMAPFILEHEADER& FileHeader(std::vector<BYTE>& b) { return *reinterpret_cast<BITMAPFILEHEADER*>(b.data()); }
BITMAPINFOHEADER& InfoHeader(std::vector<BYTE>& b)
{
    return *reinterpret_cast<BITMAPINFOHEADER*>(b.data() + 14);
}

}  // namespace

TEST(BmpFileReader, EveryFieldIsCheckedAgainstTheFile)
{
    // Each case starts from a good file and spoils as little as possible. At 8 bits, moving the
    // offset from 70 to 66 puts the rows into the table, and moving it to 71 makes them end at 103
    // in a file of 102. At 24 bits, a height of 5 needs 54 + 120 = 174 bytes where 150 exist.
    struct Case {
        const char* name;
        int bpp;
        size_t gap;
        std::function<void(std::vector<BYTE>&)> spoil;
        BmpFileResult result;
    } cases[] = {
        {"24 bits", 24, 0, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"8 bits", 8, 0, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"rows after a gap", 8, 6, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"4 bits", 4, 0, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"not BM", 24, 0, [](std::vector<BYTE>& b) { b[1] = 'N'; }, BmpFileResult::Damaged},
        {"size field too large", 24, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfSize += 1; },
         BmpFileResult::Damaged},
        {"size field too small", 24, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfSize -= 1; },
         BmpFileResult::Damaged},
        {"offset inside the table", 8, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfOffBits -= 4; },
         BmpFileResult::Damaged},
        {"offset leaving a row out", 8, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfOffBits += 1; },
         BmpFileResult::Damaged},
        {"offset past the end", 24, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfOffBits = 0x7FFFFFFF; },
         BmpFileResult::Damaged},
        {"header size huge", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biSize = 0x10000; },
         BmpFileResult::Damaged},
        {"height beyond the rows", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biHeight = 5; },
         BmpFileResult::Damaged},
        {"width huge", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biWidth = 0x7FFFFFFF; },
         BmpFileResult::Damaged},
        {"table count huge", 8, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biClrUsed = 0x40000000; },
         BmpFileResult::Damaged},
        {"run-length 8 bits", 8, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biCompression = BI_RLE8; },
         BmpFileResult::Compressed},
        {"run-length 4 bits", 4, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biCompression = BI_RLE4; },
         BmpFileResult::Compressed},
        {"core header", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biSize = sizeof(BITMAPCOREHEADER); },
         BmpFileResult::UnsupportedHeader},
        {"top-down", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biHeight = -4; },
         BmpFileResult::TopDown},
        {"16 bits", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biBitCount = 16; },
         BmpFileResult::UnsupportedBits},
        {"1 bit", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biBitCount = 1; },
         BmpFileResult::UnsupportedBits},
        {"cut inside the header", 24, 0,
         [](std::vector<BYTE>& b) {
             // Thirty bytes keep the file header whole but cut the info header, which would end at
             // 54.
             b.resize(30);
             // The size field is set to the new length so that the file is not refused merely for
             // a wrong size. The header is fetched after the resize, as the bytes may have moved.
             FileHeader(b).bfSize = 30;
         },
         BmpFileResult::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is made anew for each case, so no damage carries over to the next one.
        std::vector<BYTE> file = MakeFile(c.bpp, c.gap);
        c.spoil(file);
        std::vector<BYTE> dib;
        int bits = 0;
        EXPECT_EQ(CheckBmpBytes(file, dib, &bits), c.result);
        if (c.result != BmpFileResult::Ok) {
            // A refusal must hand out no bytes, so a caller cannot go on with a half-checked
            // picture.
            EXPECT_TRUE(dib.empty());
            continue;
        }
        EXPECT_EQ(bits, c.bpp);
        CDibImage image;
        // A packed DIB has no file header and no offset field, so its rows follow the colour table
        // directly. In the case with a gap, the 6 bytes therefore have to be gone from the result,
        // or the pixels compared below would be shifted.
        ASSERT_TRUE(image.LoadPackedDib(dib.data(), dib.size()));
        EXPECT_EQ(image.GetWidth(), 8);
        EXPECT_EQ(image.GetHeight(), 4);
        if (c.bpp == 8) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(image.GetPixel(x, 3), x);  // the first row stored is the bottom one
        }
    }
}

namespace {
// The text of a string in the string table of the language.
std::wstring StringInLanguage(UINT id, WORD language)
{
    // The strings come from the running test program itself, so the resources have to be linked
    // into it.
    HMODULE module = ::GetModuleHandleW(nullptr);
    // String tables are stored in blocks of 16, numbered from 1. Id 100, for example, is in block
    // 100 / 16 + 1 = 7, at place 100 % 16 = 4. The language is passed explicitly so that the
    // result does not depend on the user's settings.
    HRSRC found = ::FindResourceExW(module, MAKEINTRESOURCEW(6) /* RT_STRING */,
                                    MAKEINTRESOURCEW(id / 16 + 1), language);
    HGLOBAL block = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const auto* entry = block != nullptr ? static_cast<const WCHAR*>(::LockResource(block)) : nullptr;
    // A missing block gives an empty text, which then fails the comparison in the test without a
    // null pointer being read.
    if (entry == nullptr)
        return std::wstring();
    // Each entry is a length word followed by that many characters, so skipping one means moving
    // by 1 + length. An unused id has length 0 and takes just the one word.
    for (UINT i = 0; i < id % 16; ++i)
        entry += 1 + *entry;
    // The stored text has no terminating NUL, so the length has to be passed to the constructor.
    return std::wstring(entry + 1, *entry);
}
}  // namespace

// A compressed file and a header of another kind are refused with words of their own, in
// both languages.
TEST(BmpFileReader, RefusalsNameTheRealReasonInBothLanguages)
{
    // The Japanese texts are written as escapes, so they do not depend on the encoding in which
    // the source is read.
    const struct {
        UINT id;
        const wchar_t* english;
        const wchar_t* japanese;
    } texts[] = {
        {IDS_BMP_COMPRESSED, L"Compressed bitmaps are not supported.",
         L"\u5727\u7E2E\u3055\u308C\u305F\u30D3\u30C3\u30C8\u30DE\u30C3\u30D7\u306F\u30B5\u30DD\u30FC"
         L"\u30C8\u3055\u308C\u3066\u3044\u307E\u305B\u3093\u3002"},
        {IDS_BMP_HEADER_UNSUPPORTED, L"This bitmap header is not supported.",
         L"\u3053\u306E\u30D3\u30C3\u30C8\u30DE\u30C3\u30D7\u30D8\u30C3\u30C0\u30FC\u306F\u30B5\u30DD"
         L"\u30FC\u30C8\u3055\u308C\u3066\u3044\u307E\u305B\u3093\u3002"},
    };
    EXPECT_EQ(static_cast<UINT>(IDS_BMP_COMPRESSED), BmpRefusalMessage(BmpFileResult::Compressed));
    EXPECT_EQ(static_cast<UINT>(IDS_BMP_HEADER_UNSUPPORTED),
              BmpRefusalMessage(BmpFileResult::UnsupportedHeader));
    EXPECT_EQ(static_cast<UINT>(IDS_DAMAGED_FILE), BmpRefusalMessage(BmpFileResult::Damaged));
    // Zero stands for no message, which is the answer for a file that passed the check.
    EXPECT_EQ(0u, BmpRefusalMessage(BmpFileResult::Ok));
    // Each text is looked up once per language, four lookups in all, so a translation missing from
    // one table is caught even if the other is complete.
    for (const auto& t : texts)
        for (const auto& [language, expected] :
             {std::make_pair(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), t.english),
              std::make_pair(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), t.japanese)}) {
            SCOPED_TRACE(testing::Message() << t.id << " in language " << language);
            EXPECT_EQ(std::wstring(expected), StringInLanguage(t.id, language));
        }
}
