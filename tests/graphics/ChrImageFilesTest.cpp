// Tests of the character files: ".zcg" and ".vcg" round trips, ".kcg" imports, and damaged
// or cut-off files of each format refused with a message and no change to the image.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "GraphicsTestSupport.h"
#include "graphics/ChrImage.h"
#include "platform/ByteReader.h"
#include "platform/Exceptions.h"
#include "res/resource.h"
#include "support/ByteBuilding.h"

#include <cstring>
#include <string>

namespace {
// Appends the characters without their terminating zero, as the tags and counted texts need.
void PutText(std::vector<BYTE>& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

DWORD GetU32(const std::vector<BYTE>& b, size_t at)
{
    // Least significant byte first: AC 02 00 00 reads as 300. The top byte is cast before its
    // shift because a byte of 0x80 or more moved up by 24 does not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<DWORD>(b[at + 3]) << 24);
}

// Overwrites four bytes in place, lowest first, so the length stays as it was and at + 4 must not
// pass the end. 0x7FFFFFF0 is stored as F0 FF FF 7F.
void SetU32(std::vector<BYTE>& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// An image with every pixel and palette number set from a pattern.
void Fill(CChrImage& image, int width, int height, int mode)
{
    ASSERT_TRUE(image.Create(width, height, 0, mode));
    // Mode 7 has four bits for a pixel, so larger values could not survive a round trip; modes 6
    // and 8 use the full byte. Tile 1, pixel 1 is 31 + 7 = 38, kept as 38 there and cut to 6 in
    // mode 7.
    int mask = mode == 7 ? 0x0F : 0xFF;
    for (int t = 0; t < width * height; ++t) {
        ChrTile tile = image.GetTile(t);
        // Neighbouring tiles get different palettes (1, 6, 11, 0, 5, 10 for the first six), so
        // attributes stored in the wrong order would show.
        tile.palette = static_cast<BYTE>((t * 5 + 1) % 16);
        for (int p = 0; p < 64; ++p)
            tile.pixels[p] = static_cast<BYTE>((t * 31 + p * 7) & mask);
        image.SetTile(t, tile, false);
    }
}

// Everything a failed read must leave as it was.
struct ImageState {
    int mode, width, height;
    std::string comment, link;
    std::vector<BYTE> display;
    std::vector<BYTE> tiles;

    explicit ImageState(CChrImage& image)
        : mode(image.GetMode()), width(image.GetTileWidth()), height(image.GetTileHeight()),
          comment(image.GetComment()), link(image.GetPathSlot(0)), display(image.CopyPackedImage())
    {
        for (int t = 0; t < image.GetTileCount(); ++t) {
            ChrTile tile = image.GetTile(t);
            // Takes the record as raw bytes, so its flags are compared along with pixels and
            // palette.
            const BYTE* b = reinterpret_cast<const BYTE*>(&tile);
            tiles.insert(tiles.end(), b, b + sizeof(tile));
        }
    }
    bool operator==(const ImageState& o) const
    {
        return mode == o.mode && width == o.width && height == o.height && comment == o.comment &&
               link == o.link && display == o.display && tiles == o.tiles;
    }
};

// A ".kcg" trailer: "VER " with the version text, then "END ".
void PutKcgTrailer(std::vector<BYTE>& b, const char* version)
{
    // The trailer is 24 bytes: 4 + 4 + 8 for the version record and 4 + 4 for the end record. The
    // version text must have exactly eight characters to agree with the length written here; the
    // damaged cases find the version tag by counting 24 back from the end.
    PutText(b, "VER ");
    PutU32(b, 8);
    PutText(b, version);
    PutText(b, "END ");
    PutU32(b, 0);
}

// A ".kcg" text record: tag, length, a skipped byte, one length byte, the characters.
void PutKcgText(std::vector<BYTE>& b, const char* tag, const char* text)
{
    PutText(b, tag);
    // The length counts the two bytes before the characters as well: "note" is stored with 6.
    PutU32(b, static_cast<DWORD>(std::strlen(text) + 2));
    b.push_back(1);
    b.push_back(static_cast<BYTE>(std::strlen(text)));
    PutText(b, text);
}

// Gives each test its own folder and link service. The service notes which palettes a load asks it
// to open and for which file, so its lists start empty in each test.
class CharacterFiles : public testing::Test
{
protected:
    // Reads path into a prepared image; checks that a refusal changed nothing.
    int ReadRefused(const std::string& path, MessageRecorder& messages)
    {
        CChrImage image;
        // Mode 8 differs from the mode 6 and 7 content of the files being refused, so a read that
        // had already taken over the mode would show, as would a changed size, comment or link.
        Fill(image, 1, 1, 8);
        image.SetComment("kept");
        image.SetPathSlot("C:\\kept.zcl", 0);
        // Taken after the last setter and compared with a second snapshot after the load.
        ImageState before(image);
        int result = image.Load(path.c_str());
        EXPECT_EQ(0, result) << path;
        EXPECT_TRUE(before == ImageState(image)) << path;
        // The messages recorded so far are returned as a count. Callers create a new recorder for
        // each file and expect 1, which also makes it valid for them to look at the first message.
        return static_cast<int>(messages.Texts().size());
    }

    TempFolder folder;
    FakeLinkService service;
};
}  // namespace

// ------------------------------------------------------------------------------------
// ".zcg"

TEST_F(CharacterFiles, ZcgWriteThenReadIsExact)
{
    // Mode 7 stores half a byte for each pixel and the other two a whole one, so the modes take
    // different paths through writer and reader.
    for (int mode : {7, 6, 8}) {
        CChrImage image;
        Fill(image, 3, 2, mode);
        image.SetComment("abc");
        std::string palette = folder.Path("colours.zcl");
        image.SetPathSlot(palette.c_str(), 0);
        std::string path = folder.Path("a.zcg");
        ASSERT_EQ(1, image.Save(path.c_str()));
        std::vector<BYTE> bytes = ReadBytes(path);

        ASSERT_GE(bytes.size(), 16u);
        EXPECT_EQ(0, std::memcmp(bytes.data(), "ZCCG", 4));
        // The header is 16 bytes: the tag, a byte order mark stored as FF FE, the version 0x0100,
        // the size of the whole file at 8 and the number of blocks at 14.
        EXPECT_EQ(0xFEFF, bytes[4] | (bytes[5] << 8));
        EXPECT_EQ(0x0100, bytes[6] | (bytes[7] << 8));
        EXPECT_EQ(bytes.size(), GetU32(bytes, 8));
        EXPECT_EQ(4, bytes[14]);
        // The last block is the comment: three characters make a block of 12 bytes.
        EXPECT_EQ(0, std::memcmp(bytes.data() + bytes.size() - 12, "CMNT", 4));
        // A block's length includes its own tag and length field, so it is 4 + 4 plus the padded
        // text.
        EXPECT_EQ(12u, GetU32(bytes, bytes.size() - 8));

        CChrImage back;
        MessageRecorder messages;
        ASSERT_EQ(mode, back.Load(path.c_str()));
        EXPECT_TRUE(messages.Texts().empty());
        for (int t = 0; t < 6; ++t) {
            ChrTile a = image.GetTile(t), b = back.GetTile(t);
            EXPECT_EQ(a.palette, b.palette);
            EXPECT_EQ(0, std::memcmp(a.pixels, b.pixels, 64));
            ChrTile backup = back.GetBackupTile(t);
            // The loaded tiles also become the backup. The last byte of the record is left out of
            // the comparison.
            EXPECT_EQ(0, std::memcmp(&b, &backup, sizeof(ChrTile) - 1));
        }
        EXPECT_STREQ("abc", back.GetComment());
        EXPECT_EQ(palette, back.GetPathSlot(0));
        // Guards the two calls of back() below, which are undefined on an empty vector.
        ASSERT_FALSE(service.opened.empty());
        EXPECT_EQ(palette, service.opened.back());
        // Loading opens the linked palette in the name of the loaded file, given without its
        // folder.
        EXPECT_EQ("a.zcg", service.referrers.back());

        // Saving the loaded image again must give the same bytes, which also covers what the
        // checks above do not look at one by one.
        std::string again = folder.Path("b.zcg");
        ASSERT_EQ(1, back.Save(again.c_str()));
        EXPECT_EQ(bytes, ReadBytes(again));
    }
}

TEST_F(CharacterFiles, ZcgTakesTheLowNibbleOfTheAttribute)
{
    CChrImage image;
    Fill(image, 1, 1, 7);
    std::string path = folder.Path("n.zcg");
    ASSERT_EQ(1, image.Save(path.c_str()));
    std::vector<BYTE> bytes = ReadBytes(path);
    // The CHAR block starts at 16 and has its length at 20, so 16 plus that length is the start of
    // the ATTR block. The attribute bytes follow a head of 16 bytes.
    size_t attr = 16 + GetU32(bytes, 20);  // behind the CHAR block
    ASSERT_EQ(0, std::memcmp(bytes.data() + attr, "ATTR", 4));
    // The high nibble 3 must be dropped and the low nibble 5 become the palette number.
    bytes[attr + 16] = 0x35;
    WriteBytes(path, bytes);
    CChrImage back;
    ASSERT_EQ(7, back.Load(path.c_str()));
    EXPECT_EQ(5, back.GetTile(0).palette);
}

TEST_F(CharacterFiles, DamagedZcgFilesAreRefused)
{
    CChrImage image;
    Fill(image, 2, 2, 7);
    image.SetComment("hello");
    std::string good = folder.Path("good.zcg");
    ASSERT_EQ(1, image.Save(good.c_str()));
    const std::vector<BYTE> valid = ReadBytes(good);
    // Offsets used by the cases: the tile block's length is at 20, its width at 24, its height at
    // 28 and its format number at 32. The attribute block follows directly after the tile block.
    const size_t charSize = GetU32(valid, 20);
    const size_t attrAt = 16 + charSize;

    // Works on a copy, so each case differs from the valid file in one field and the damage does
    // not add up.
    auto patched = [&](size_t at, DWORD v) {
        std::vector<BYTE> b = valid;
        SetU32(b, at, v);
        return b;
    };
    auto cut = [&](size_t length) { return std::vector<BYTE>(valid.begin(), valid.begin() + length); };
    // The grid is 2 x 2, so a width of 3 asks for six tiles where four are stored. A width of
    // 0x80000000 times 2 is 0 in 32 bits, so a size check on the wrapped product would let it
    // through. The attribute case takes four bytes off the block's length, one for each tile of
    // the grid.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"version 0x0101",
         [&] {
             // Both version bytes become 1, giving 0x0101, one above the version that the writer
             // stores.
             auto b = valid;
             b[6] = 0x01;
             b[7] = 0x01;
             return b;
         }()},
        {"other magic", patched(0, 0x47434358)},
        {"short header", cut(10)},
        {"no blocks after the header", cut(16)},
        {"cut in a block head", cut(20)},
        {"cut in the tile data", cut(16 + 40)},
        {"cut in the attributes", cut(attrAt + 17)},
        {"cut before the comment", cut(valid.size() - 12)},
        {"tile block larger than the file", patched(20, 0x7FFFFFF0)},
        {"block size below the head", patched(20, 4)},
        {"width beyond the tile data", patched(24, 3)},
        {"height beyond the tile data", patched(28, 40000)},
        {"width times height wraps", patched(24, 0x80000000)},
        {"unknown format number", patched(32, 5)},
        {"attributes short of the grid", patched(attrAt + 4, GetU32(valid, attrAt + 4) - 4)},
        {"unknown block", patched(attrAt, 0x58585858)},
        {"only a comment block",
         [&] {
             // Keeps the header, sets the block count to 1 and adds a comment block that is itself
             // well formed: tag, length, "hi" and two zeros make the 12 bytes it states. What the
             // file lacks is tile data.
             std::vector<BYTE> b(valid.begin(), valid.begin() + 16);
             b[14] = 1;
             b[15] = 0;
             const BYTE comment[] = {'C', 'M', 'N', 'T', 12, 0, 0, 0, 'h', 'i', 0, 0};
             b.insert(b.end(), comment, comment + sizeof comment);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        std::string path = folder.Path("bad.zcg");
        WriteBytes(path, c.bytes);
        MessageRecorder messages;
        // Must be an ASSERT, since the next checks read the first message and there has to be one.
        // The message names the file as well as the reason.
        ASSERT_EQ(1, ReadRefused(path, messages)) << c.name;
        EXPECT_NE(std::string::npos, messages.Texts()[0].find("Unknown format or damaged file.")) << c.name;
        EXPECT_NE(std::string::npos, messages.Texts()[0].find(path)) << c.name;
    }
}

TEST_F(CharacterFiles, ZcgThatCannotBeCreatedIsReported)
{
    CChrImage image;
    Fill(image, 1, 1, 7);
    MessageRecorder messages;
    // The folder does not exist and saving does not create it, so the writer fails before any data
    // is stored.
    std::string path = folder.Path("missing\\a.zcg");
    EXPECT_EQ(0, image.Save(path.c_str()));
    ASSERT_EQ(1u, messages.Texts().size());
    EXPECT_EQ("[" + path + "] is not created.\n", messages.Texts()[0]);
}

// ------------------------------------------------------------------------------------
// ".vcg"

TEST_F(CharacterFiles, VcgWriteThenReadIsExact)
{
    for (int mode : {7, 6, 8}) {
        CChrImage image;
        Fill(image, 2, 3, mode);
        image.SetComment("a comment");
        std::string palette = folder.Path("p.zcl");
        image.SetPathSlot(palette.c_str(), 0);
        std::string path = folder.Path("a.vcg");
        ASSERT_EQ(1, image.Save(path.c_str()));
        std::vector<BYTE> bytes = ReadBytes(path);
        // Two pixels share a byte in mode 7, so a tile takes 32 bytes instead of 64. The six tiles
        // make 192 bytes and the whole file 280; in the other modes it is 384 and 472.
        size_t tileBytes = 6 * (mode == 7 ? 32 : 64);
        // tiles, attributes, LINK (8 + 2 + "p.zcl"), CMNT (8 + 2 + 9), then the last 48 bytes.
        ASSERT_EQ(tileBytes + 6 + 15 + 19 + 48, bytes.size());
        // The tail has a fixed size: MODE and SIZE with 12 bytes each, VER with 16 and END with 8.
        // A reader can therefore find it from the end of the file.
        const BYTE* tail = bytes.data() + bytes.size() - 48;
        EXPECT_EQ(0, std::memcmp(tail, "MODE", 4));
        EXPECT_EQ(static_cast<BYTE>(mode), tail[8]);
        EXPECT_EQ(0, std::memcmp(tail + 12, "SIZE", 4));
        // The compared bytes contain zeros, so this needs memcmp with an explicit length; a string
        // comparison would stop at the first one.
        EXPECT_EQ(0, std::memcmp(tail + 24, "VER \x08\0\0\0BW-VCG01END \0\0\0\0", 24));

        CChrImage back;
        MessageRecorder messages;
        ASSERT_EQ(mode, back.Load(path.c_str()));
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_STREQ("a comment", back.GetComment());
        // The file holds just "p.zcl", as its size showed, and the loaded image has the full path
        // again: the name is completed with the folder of the file.
        EXPECT_EQ(palette, back.GetPathSlot(0));
        EXPECT_EQ(palette, service.opened.back());
        for (int t = 0; t < 6; ++t) {
            ChrTile a = image.GetTile(t), b = back.GetTile(t);
            EXPECT_EQ(a.palette, b.palette);
            EXPECT_EQ(0, std::memcmp(a.pixels, b.pixels, 64));
        }
        std::string again = folder.Path("b.vcg");
        ASSERT_EQ(1, back.Save(again.c_str()));
        EXPECT_EQ(bytes, ReadBytes(again));
    }
}

TEST_F(CharacterFiles, VcgTextsLongerThanTheirLengthByteAreCut)
{
    CChrImage image;
    Fill(image, 1, 1, 7);
    // The length is stored in one byte, where 300 would wrap to 44 and leave 256 characters to be
    // read as further records. The text is therefore cut to 255, the most that the byte can hold.
    std::string longComment(300, 'x');
    image.SetComment(longComment.c_str());
    std::string path = folder.Path("long.vcg");
    ASSERT_EQ(1, image.Save(path.c_str()));
    CChrImage back;
    MessageRecorder messages;
    ASSERT_EQ(7, back.Load(path.c_str()));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(std::string(255, 'x'), std::string(back.GetComment()));
    // tiles, attribute, an empty LINK record, the CMNT record with 255 characters, trailer
    EXPECT_EQ(32u + 1 + 10 + 10 + 255 + 48, ReadBytes(path).size());
}

TEST_F(CharacterFiles, VcgTrailerDecidesTheMessage)
{
    CChrImage image;
    Fill(image, 1, 2, 7);
    std::string good = folder.Path("good.vcg");
    ASSERT_EQ(1, image.Save(good.c_str()));
    const std::vector<BYTE> valid = ReadBytes(good);
    // The last 16 bytes are the version text (8) and the end record (8). Counting back from the
    // text, the record's length is 4 bytes before it and its tag 8 bytes before it.
    const size_t versionText = valid.size() - 16;

    auto withVersion = [&](char digit) {
        auto b = valid;
        // Changes the last character of "BW-VCG01", so '2' makes it a file of a later version.
        b[versionText + 7] = static_cast<BYTE>(digit);
        return b;
    };
    // A file whose version record can be read but is too new gets a message of its own. When the
    // record is missing, cut off or has an impossible length, the format counts as unknown.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        UINT id;
    } cases[] = {
        {"cut off", std::vector<BYTE>(valid.begin(), valid.end() - 8), IDS_UNKNOWN_FORMAT},
        {"no version record",
         [&] {
             auto b = valid;
             b[versionText - 8] = 'X';
             return b;
         }(),
         IDS_UNKNOWN_FORMAT},
        {"version 2", withVersion('2'), IDS_NEWER_VERSION},
        {"version length beyond the file",
         [&] {
             auto b = valid;
             SetU32(b, versionText - 4, 200);
             return b;
         }(),
         IDS_UNKNOWN_FORMAT},
    };
    for (const auto& c : cases) {
        std::string path = folder.Path("bad.vcg");
        WriteBytes(path, c.bytes);
        MessageRecorder messages;
        ASSERT_EQ(1, ReadRefused(path, messages)) << c.name;
        // Compares the message number, not the text, since the point here is which of the messages
        // was chosen.
        EXPECT_EQ(c.id, messages.Ids()[0]) << c.name;
    }
}

TEST_F(CharacterFiles, DamagedVcgFilesAreRefused)
{
    CChrImage image;
    Fill(image, 1, 2, 7);
    image.SetComment("c");
    std::string good = folder.Path("good.vcg");
    ASSERT_EQ(1, image.Save(good.c_str()));
    const std::vector<BYTE> valid = ReadBytes(good);
    // From the start of the 48-byte tail, 12 skips the MODE record and 8 the tag and length of
    // SIZE.
    const size_t size = valid.size() - 48 + 12 + 8;  // the SIZE record's width

    // The width is a 16-bit value, low byte first. A width of 50 with the height of 2 asks for 100
    // tiles where the file has two.
    auto withWidth = [&](WORD width) {
        auto b = valid;
        b[size] = static_cast<BYTE>(width);
        b[size + 1] = static_cast<BYTE>(width >> 8);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"shorter than the trailer", std::vector<BYTE>(valid.begin(), valid.begin() + 40)},
        {"size beyond the tile data", withWidth(50)},
        {"text length beyond the file",
         [&] {
             auto b = valid;
             // Behind 64 tile bytes and 2 attributes comes the LINK record: 8 bytes of head, one
             // skipped byte, then the length byte at offset 75. A length of 250 runs past the end
             // of this small file.
             b[64 + 2 + 8 + 1] = 250;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        std::string path = folder.Path("bad.vcg");
        WriteBytes(path, c.bytes);
        MessageRecorder messages;
        ASSERT_EQ(1, ReadRefused(path, messages)) << c.name;
        EXPECT_NE(std::string::npos, messages.Texts()[0].find("Unknown format or damaged file.")) << c.name;
    }
}

TEST_F(CharacterFiles, VcgPaletteLinkOfTheOlderKindBecomesZcl)
{
    CChrImage image;
    Fill(image, 1, 1, 7);
    // The extension is in capitals, so the check for the older kind must ignore case.
    image.SetPathSlot(folder.Path("pal\\A.VCL").c_str(), 0);
    std::string path = folder.Path("l.vcg");
    ASSERT_EQ(1, image.Save(path.c_str()));
    CChrImage back;
    ASSERT_EQ(7, back.Load(path.c_str()));
    // The image keeps the new name, while the service was asked for the name that stands in the
    // file. The two checks below hold these apart.
    EXPECT_EQ(folder.Path("pal\\A.zcl"), back.GetPathSlot(0));
    ASSERT_EQ(1u, service.opened.size());
    EXPECT_EQ(folder.Path("pal\\A.VCL"), service.opened[0]);
    EXPECT_EQ("l.vcg", service.referrers[0]);

    service.open.push_back(folder.Path("pal\\A.zcl"));  // open under the new name: not again
    ASSERT_EQ(7, back.Load(path.c_str()));
    EXPECT_EQ(1u, service.opened.size());
}

// ------------------------------------------------------------------------------------
// ".kcg"

TEST_F(CharacterFiles, KcgVersionOneImportsBothModes)
{
    // Mode 7: 0x8000 tile bytes and 1024 attributes, the records right behind them.
    std::vector<BYTE> seven(0x8000, 0x21);
    seven.insert(seven.end(), 1024, 0x37);
    PutKcgText(seven, "LINK", "pal\\old.kcl");
    PutKcgText(seven, "CMNT", "note");
    PutKcgTrailer(seven, "BW-KCG01");
    std::string path7 = folder.Path("seven.kcg");
    WriteBytes(path7, seven);
    CChrImage image;
    MessageRecorder messages;
    ASSERT_EQ(7, image.Load(path7.c_str()));
    EXPECT_EQ(32, image.GetTileWidth());
    EXPECT_EQ(32, image.GetTileHeight());
    EXPECT_EQ(7, image.GetTile(1023).palette);
    EXPECT_EQ(1, image.GetTile(0).pixels[0]);
    EXPECT_EQ(2, image.GetTile(0).pixels[1]);
    // The extension changes to the current kind, but the path stays relative as stored.
    EXPECT_STREQ("pal\\old.zcl", image.GetPathSlot(0));
    EXPECT_STREQ("note", image.GetComment());
    EXPECT_TRUE(service.opened.empty());  // the palette is not opened

    // Mode 6: 0x10000 tile bytes, the 256-byte block, 1024 attributes.
    std::vector<BYTE> six(0x10000, 0x05);
    // These bytes belong to neither tiles nor attributes. A reader that did not skip them would
    // take 0xEE as the first attribute and get palette 14 instead of 2.
    six.insert(six.end(), 256, 0xEE);
    six.insert(six.end(), 1024, 0x02);
    PutKcgTrailer(six, "BW-KCG01");
    std::string path6 = folder.Path("six.kcg");
    WriteBytes(path6, six);
    CChrImage wide;
    ASSERT_EQ(6, wide.Load(path6.c_str()));
    EXPECT_EQ(32, wide.GetTileWidth());
    EXPECT_EQ(1, wide.GetPaletteCount());
    EXPECT_EQ(5, wide.GetTile(0).pixels[63]);
    EXPECT_EQ(2, wide.GetTile(0).palette);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CharacterFiles, KcgVersionThreeLayouts)
{
    // Explicit layout: flags bit 0, bit 1 for mode 6; 2 x 3 tiles.
    std::vector<BYTE> explicitFile(6 * 64, 0x09);
    explicitFile.insert(explicitFile.end(), 6, 0x14);
    PutText(explicitFile, "MODE");
    PutU32(explicitFile, 4);
    // 3 sets both flag bits: the layout is explicit and the pixels take a whole byte.
    PutU32(explicitFile, 3);
    PutText(explicitFile, "SIZE");
    PutU32(explicitFile, 4);
    PutU16(explicitFile, 2);
    PutU16(explicitFile, 3);
    PutKcgTrailer(explicitFile, "BW-KCG03");
    std::string path = folder.Path("v3.kcg");
    WriteBytes(path, explicitFile);
    CChrImage image;
    ASSERT_EQ(6, image.Load(path.c_str()));
    EXPECT_EQ(2, image.GetTileWidth());
    EXPECT_EQ(3, image.GetTileHeight());
    EXPECT_EQ(4, image.GetTile(5).palette);
    EXPECT_EQ(9, image.GetTile(5).pixels[10]);

    // Fixed block: high nibble 3 of the first attribute gives mode 6 at half width.
    std::vector<BYTE> fixed(0x8000, 0x07);
    fixed.insert(fixed.end(), 1024, 0x31);
    PutText(fixed, "MODE");
    PutU32(fixed, 4);
    PutU32(fixed, 0);
    PutText(fixed, "SIZE");
    // Two 16-bit writes, 4 and 0, give the same bytes as the 32-bit length 4 in the file above.
    PutU16(fixed, 4);
    PutU16(fixed, 0);
    PutU16(fixed, 32);
    PutU16(fixed, 32);
    PutKcgTrailer(fixed, "BW-KCG03");
    WriteBytes(path, fixed);
    CChrImage half;
    ASSERT_EQ(6, half.Load(path.c_str()));
    EXPECT_EQ(16, half.GetTileWidth());
    EXPECT_EQ(32, half.GetTileHeight());
    EXPECT_EQ(1, half.GetTile(0).palette);
}

TEST_F(CharacterFiles, DamagedKcgFilesAreRefused)
{
    // A file with the full tile block, the 1024 attributes and a trailer, and no other records.
    // With version 1 this is a complete file, so the cases built on it fail because of the one
    // thing they change.
    auto base = [](const char* version) {
        std::vector<BYTE> b(0x8000, 0);
        b.insert(b.end(), 1024, 0);
        PutKcgTrailer(b, version);
        return b;
    };
    // The trailer is judged first: without a readable version the format is unknown, and a later
    // version has its own message. Version 3 also needs a MODE record, which the base lacks.
    // Faults found behind a valid trailer, and a file of 20 bytes that is too short for the
    // 24-byte trailer, count as damaged.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        UINT id;
    } cases[] = {
        {"version 4", base("BW-KCG04"), IDS_NEWER_VERSION},
        {"no version record",
         [&] {
             auto b = base("BW-KCG01");
             // Overwrites the first character of the version tag, which starts the 24-byte
             // trailer.
             b[b.size() - 24] = 'Q';
             return b;
         }(),
         IDS_UNKNOWN_FORMAT},
        {"cut off",
         [&] {
             auto b = base("BW-KCG01");
             // Drops the end record, so the file now ends with the version text.
             b.resize(b.size() - 8);
             return b;
         }(),
         IDS_UNKNOWN_FORMAT},
        {"version 3 without MODE", base("BW-KCG03"), IDS_UNKNOWN_FORMAT},
        {"shorter than the trailer", std::vector<BYTE>(20, 0), IDS_DAMAGED_FILE},
        {"link longer than the file",
         [&] {
             std::vector<BYTE> b(0x8000, 0);
             b.insert(b.end(), 1024, 0);
             PutText(b, "LINK");
             PutU32(b, 100);
             b.push_back(1);
             // Claims 200 characters, although nothing but the 24-byte trailer follows.
             b.push_back(200);
             PutKcgTrailer(b, "BW-KCG02");
             return b;
         }(),
         IDS_DAMAGED_FILE},
        {"explicit size beyond the file",
         [&] {
             // The 64 tile bytes hold one or two tiles, depending on the mode, while SIZE below
             // asks for 100 x 100 = 10000.
             std::vector<BYTE> b(64, 0);
             PutText(b, "MODE");
             PutU32(b, 4);
             PutU32(b, 1);
             PutText(b, "SIZE");
             PutU32(b, 4);
             PutU16(b, 100);
             PutU16(b, 100);
             PutKcgTrailer(b, "BW-KCG03");
             return b;
         }(),
         IDS_DAMAGED_FILE},
    };
    for (const auto& c : cases) {
        std::string path = folder.Path("bad.kcg");
        WriteBytes(path, c.bytes);
        MessageRecorder messages;
        ASSERT_EQ(1, ReadRefused(path, messages)) << c.name;
        // The damaged-file refusal is recognised by its text, the other two by their message
        // number.
        if (c.id == IDS_DAMAGED_FILE)
            EXPECT_NE(std::string::npos, messages.Texts()[0].find("Unknown format or damaged file."))
                << c.name;
        else
            EXPECT_EQ(c.id, messages.Ids()[0]) << c.name;
    }

    // A version-2 file of the wrong length is refused as damaged.
    std::vector<BYTE> odd(0x7000, 0);
    PutKcgTrailer(odd, "BW-KCG02");
    std::string path = folder.Path("odd.kcg");
    WriteBytes(path, odd);
    MessageRecorder messages;
    ASSERT_EQ(1, ReadRefused(path, messages));
    EXPECT_NE(std::string::npos, messages.Texts()[0].find("Unknown format or damaged file."));
}

TEST_F(CharacterFiles, EveryCutOfAFileIsRefused)
{
    CChrImage image;
    Fill(image, 2, 1, 7);
    image.SetComment("abcdef");
    image.SetPathSlot(folder.Path("p.zcl").c_str(), 0);
    for (const char* name : {"cut.zcg", "cut.vcg"}) {
        std::string path = folder.Path(name);
        ASSERT_EQ(1, image.Save(path.c_str()));
        // The complete file has to be read before the loop, which writes each shortened version
        // over the same path.
        std::vector<BYTE> whole = ReadBytes(path);
        // Starts with an empty file and stays below the full length, so the complete and valid
        // file is never among those that must be refused. The step of 3 lands at changing places
        // within the four-byte fields.
        for (size_t length = 0; length < whole.size(); length += 3) {
            WriteBytes(path, std::vector<BYTE>(whole.begin(), whole.begin() + length));
            MessageRecorder messages;
            // An EXPECT lets the loop go on after a failure, so one run lists each length that was
            // wrongly accepted.
            EXPECT_EQ(1, ReadRefused(path, messages)) << name << " cut at " << length;
        }
    }
}

TEST_F(CharacterFiles, ExtensionChoosesTheFormat)
{
    CChrImage image;
    Fill(image, 1, 1, 7);
    std::string kcg = folder.Path("x.kcg"), other = folder.Path("x.bmp"), none = folder.Path("x");
    // The older format can be loaded but not saved. Besides the result 0 there must be no file
    // left behind.
    EXPECT_EQ(0, image.Save(kcg.c_str()));
    EXPECT_FALSE(FileExists(kcg));
    EXPECT_EQ(0, image.Save(other.c_str()));
    // A name without an extension selects no format, so the load fails whatever the file holds.
    EXPECT_EQ(0, image.Load(none.c_str()));
    // The in-house writer saves whole or not at all, as the native one does, and reports a
    // missing folder itself.
    std::string nowhere = folder.Path("missing\\x.vcg");
    {
        // The inner block ends the recorder's life before the saves that follow, so it holds the
        // one message of this save.
        MessageRecorder messages;
        EXPECT_EQ(0, image.Save(nowhere.c_str()));
        ASSERT_EQ(1u, messages.Texts().size());
        EXPECT_EQ("[" + nowhere + "] is not created.\n", messages.Texts()[0]);
    }
    std::string upper = folder.Path("X.ZCG");
    // The extension is compared without regard to case, both here and in the load below.
    EXPECT_EQ(1, image.Save(upper.c_str()));
    CChrImage back;
    EXPECT_EQ(7, back.Load(upper.c_str()));
}

TEST(CharacterVarint, WriteThenRead)
{
    // Seven bits go into each byte, lowest group first, and the high bit says that another byte
    // follows. 300 is 2 x 128 + 44, stored as 44 + 0x80 = 0xAC and then 2. The values 127 and 128
    // mark the step from one byte to two, and 32 bits need five, the last holding the remaining
    // four bits.
    struct Case {
        DWORD value;
        std::vector<BYTE> bytes;
    } cases[] = {
        {0, {0x00}},         {1, {0x01}},         {127, {0x7F}},
        {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    CChrImage image;
    for (const auto& c : cases) {
        // Five bytes are the longest encoding of a 32-bit value, so the buffer needs no more.
        BYTE buffer[5];
        int n = image.WriteVarint(c.value, buffer);
        EXPECT_EQ(c.bytes, std::vector<BYTE>(buffer, buffer + n)) << c.value;
        // The reader sees exactly the bytes written, so reading one too many would fail instead of
        // finding leftovers in the buffer.
        CByteReader reader(buffer, n);
        DWORD back = 0;
        EXPECT_TRUE(image.ReadVarint(reader, back));
        EXPECT_EQ(c.value, back);
    }
    // Both bytes announce a successor, so the data ends inside the number and the read must report
    // failure.
    BYTE unfinished[2] = {0x80, 0x80};
    CByteReader reader(unfinished, 2);
    DWORD value = 0;
    EXPECT_FALSE(image.ReadVarint(reader, value));
}
