// A character bitmap told to show its display from its dots keeps no 24-bit copy of it, yet
// reads, draws, copies and writes what the copy of a bitmap that keeps one holds; its flood
// fill, which looks at the display, fills the same dots.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "graphics/ChrImage.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {
// The colour set-ups of the tables: a mode, the linked palette's entry count and whether the
// palette is linked at all.
struct ColourSetup {
    int mode;
    size_t colours;
    bool linked;
};
const ColourSetup kSetups[] = {{7, 4096, true}, {6, 4096, true}, {8, 4096, true}, {8, 256, true},
                               {7, 40, true},   {6, 256, true},  {7, 4096, false}};

std::string Name(const ColourSetup& s)
{
    char text[64];
    std::snprintf(text, sizeof text, "mode %d, %u colours%s", s.mode, static_cast<unsigned>(s.colours),
                  s.linked ? "" : ", no palette");
    return text;
}

// Two bitmaps of the same dots, the first keeping a display copy, the second showing its dots.
class TwoImages
{
public:
    TwoImages(const ColourSetup& setup, int width, int height) : m_palette(setup.colours)
    {
        // Entries that repeat, so that regions of one colour cross palette numbers.
        for (size_t i = 0; i < m_palette.colours.size(); ++i)
            m_palette.colours[i] = 0x00102030 + static_cast<DWORD>((i * 37) % 61) * 0x010203;
        m_links.current = setup.linked ? &m_palette : nullptr;
        fromDots.SetDisplayFromDots(true);
        EXPECT_TRUE(copy.Create(width, height, 0, setup.mode));
        EXPECT_TRUE(fromDots.Create(width, height, 0, setup.mode));
    }
    // The same tile in both.
    void SetTile(int index, const ChrTile& tile)
    {
        copy.SetTile(index, tile, true);
        fromDots.SetTile(index, tile, true);
    }
    // Random dots of the mode's range and palette numbers 0 to 3, some tiles without colours.
    void Scatter(unsigned seed, int highest)
    {
        for (int i = 0; i < copy.GetTileCount(); ++i) {
            ChrTile tile = {};
            seed = seed * 1103515245u + 12345u;
            tile.palette = static_cast<BYTE>((seed >> 16) % 9 == 8 ? 255 : (seed >> 16) % 4);
            for (BYTE& dot : tile.pixels) {
                seed = seed * 1103515245u + 12345u;
                dot = static_cast<BYTE>((seed >> 16) % 5 == 0 ? (seed >> 20) % (highest + 1) : 0);
            }
            SetTile(i, tile);
        }
    }
    // Every display pixel of both, side by side; false with a message at the first difference.
    ::testing::AssertionResult ShowTheSame()
    {
        for (int y = 0; y < copy.GetHeight(); ++y)
            for (int x = 0; x < copy.GetWidth(); ++x)
                if (copy.GetPixel(x, y) != fromDots.GetPixel(x, y))
                    return ::testing::AssertionFailure()
                           << "at (" << x << ", " << y << "): " << copy.GetPixel(x, y) << " against "
                           << fromDots.GetPixel(x, y);
        return ::testing::AssertionSuccess();
    }
    // The tile records (flags too) and the summaries of both equal.
    ::testing::AssertionResult HoldTheSameTiles()
    {
        for (int i = 0; i < copy.GetTileCount(); ++i) {
            const ChrTile a = copy.GetTile(i), b = fromDots.GetTile(i);
            if (std::memcmp(&a, &b, sizeof a) != 0)
                return ::testing::AssertionFailure() << "tile " << i << " differs";
        }
        if (copy.GetFlagSummary() != fromDots.GetFlagSummary())
            return ::testing::AssertionFailure()
                   << "summaries " << int(copy.GetFlagSummary()) << " and " << int(fromDots.GetFlagSummary());
        return ::testing::AssertionSuccess();
    }

    FakePalette m_palette;
    FakeLinkService m_links;
    CChrImage copy, fromDots;
};

// The pixels of a 32-bit DIB section after draw(dc).
template <typename Draw>
std::vector<DWORD> DrawnPixels(int width, int height, Draw draw)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    draw(dc);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits),
                              static_cast<const DWORD*>(bits) + width * height);
    for (DWORD& p : pixels)
        p &= 0x00FFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

std::vector<BYTE> FileBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<BYTE>(c));
        std::fclose(f);
    }
    return bytes;
}

std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}
}  // namespace

TEST(ChrImageDisplayFromDots, KeepsNoCopyAndShowsWhatTheCopyHolds)
{
    for (const ColourSetup& setup : kSetups) {
        SCOPED_TRACE(Name(setup));
        TwoImages images(setup, 5, 4);
        EXPECT_TRUE(images.copy.HoldsDisplayCopy());
        EXPECT_FALSE(images.fromDots.HoldsDisplayCopy());
        // Black until rendered.
        EXPECT_TRUE(images.ShowTheSame());
        EXPECT_EQ(images.fromDots.GetPixel(3, 3), 0);
        images.Scatter(11, images.copy.GetHighestIndex());
        images.copy.RefreshDisplay(true, nullptr);
        images.fromDots.RefreshDisplay(true, nullptr);
        EXPECT_FALSE(images.fromDots.HoldsDisplayCopy());
        EXPECT_TRUE(images.ShowTheSame());
        EXPECT_TRUE(images.HoldTheSameTiles());

        // Every kind of edit, each re-rendering what it changed.
        for (CChrImage* image : {&images.copy, &images.fromDots}) {
            image->DrawLine(1, 1, 37, 20, 2, 3, false);
            image->FillRect(20, 2, 30, 12, 1, 5, true);
            image->DrawEllipse(3, 3, 19, 25, 0, 7, false);
            image->SetTilePaletteInRect(9, 9, 17, 17, 3);
            image->ClearRect(33, 20, 39, 31);
            image->FloodFill(0, 30, 1, 2, false);
            image->FlipRegion(0, 0, 15, 15, 3);
            image->RefreshDisplay(false, nullptr);
        }
        EXPECT_FALSE(images.fromDots.HoldsDisplayCopy());
        EXPECT_TRUE(images.HoldTheSameTiles());
        EXPECT_TRUE(images.ShowTheSame());

        // Read as rows of colours, drawn, copied into another picture.
        std::vector<DWORD> a(40 * 32, 7), b(40 * 32, 7);
        images.copy.ReadDisplay(-3, 2, 50, 30, a.data(), 40);
        images.fromDots.ReadDisplay(-3, 2, 50, 30, b.data(), 40);
        EXPECT_EQ(a, b);
        EXPECT_EQ(static_cast<long long>(b[0]), images.copy.GetPixel(0, 2));
        const RECT to{0, 0, 30, 20}, from{4, 2, 34, 22};
        EXPECT_EQ(DrawnPixels(60, 40, [&](HDC dc) { images.copy.Draw(dc, to, from, SRCCOPY); }),
                  DrawnPixels(60, 40, [&](HDC dc) { images.fromDots.Draw(dc, to, from, SRCCOPY); }));
        CDibImage pictureA, pictureB;
        ASSERT_TRUE(pictureA.Create(24, 24, 1, 24, 0));
        ASSERT_TRUE(pictureB.Create(24, 24, 1, 24, 0));
        images.copy.CopyTo(pictureA, 30, 20);
        images.fromDots.CopyTo(pictureB, 30, 20);
        EXPECT_EQ(pictureA.CopyPackedImage(), pictureB.CopyPackedImage());
        EXPECT_FALSE(images.fromDots.HoldsDisplayCopy());

        // Written as a picture file: the copy is made for the write only.
        const std::string pathA = TempPath("display-copy.bmp"), pathB = TempPath("display-dots.bmp");
        ASSERT_TRUE(images.copy.WriteBmp(pathA.c_str()));
        ASSERT_TRUE(images.fromDots.WriteBmp(pathB.c_str()));
        EXPECT_EQ(FileBytes(pathA), FileBytes(pathB));
        EXPECT_FALSE(images.fromDots.HoldsDisplayCopy());
        DeleteFileA(pathA.c_str());
        DeleteFileA(pathB.c_str());

        // Handed out whole, the copy is made and kept until the next full refresh.
        const BYTE* bits = images.fromDots.GetBits();
        ASSERT_NE(bits, nullptr);
        EXPECT_TRUE(images.fromDots.HoldsDisplayCopy());
        EXPECT_EQ(0, std::memcmp(bits, images.copy.GetBits(),
                                 static_cast<size_t>(images.copy.GetStride()) * images.copy.GetHeight()));
        images.fromDots.DrawLine(0, 31, 39, 0, 1, 9, false);
        images.copy.DrawLine(0, 31, 39, 0, 1, 9, false);
        EXPECT_TRUE(images.ShowTheSame());
        images.fromDots.RefreshDisplay(true, nullptr);
        images.copy.RefreshDisplay(true, nullptr);
        EXPECT_FALSE(images.fromDots.HoldsDisplayCopy());
        EXPECT_TRUE(images.ShowTheSame());
    }
}

TEST(ChrImageDisplayFromDots, FollowsThePaletteAtOnce)
{
    const ColourSetup setup{7, 4096, true};
    TwoImages images(setup, 2, 2);
    images.Scatter(5, 15);
    images.copy.RefreshDisplay(true, nullptr);
    images.fromDots.RefreshDisplay(true, nullptr);
    const long long before = images.copy.GetPixel(0, 0);
    int palette = 0, index = 0;
    images.copy.GetPixelIndex(0, 0, &palette, &index);
    images.m_palette.colours[static_cast<size_t>(palette * 16 + index)] = 0x00ABCDEF;
    // A copy shows the colours it was rendered with until it is rendered again; the dots show
    // the palette as it is.
    EXPECT_EQ(images.copy.GetPixel(0, 0), before);
    EXPECT_EQ(images.fromDots.GetPixel(0, 0), 0x00EFCDAB);
    images.copy.RefreshDisplay(true, nullptr);
    EXPECT_TRUE(images.ShowTheSame());
}

TEST(ChrImageDisplayFromDots, TurnedOffMakesTheCopy)
{
    const ColourSetup setup{6, 4096, true};
    TwoImages images(setup, 3, 3);
    images.Scatter(9, 255);
    images.copy.RefreshDisplay(true, nullptr);
    images.fromDots.RefreshDisplay(true, nullptr);
    images.fromDots.SetDisplayFromDots(false);
    EXPECT_TRUE(images.fromDots.HoldsDisplayCopy());
    EXPECT_TRUE(images.ShowTheSame());
    images.fromDots.RefreshDisplay(true, nullptr);
    EXPECT_TRUE(images.fromDots.HoldsDisplayCopy());
}

// The flood fill against the region worked out here from its definition: the 4-connected
// dots of the start's index whose display value is the start's, each dot filled once; a
// tile takes the palette number unless the palette is kept.
TEST(ChrImageDisplayFromDots, FloodFillFillsTheRegionOfItsDefinition)
{
    struct Fill {
        int x, y, palette, index;
        bool keep;
    };
    const Fill fills[] = {
        {0, 0, 2, 9, false}, {13, 21, 1, 0, false}, {20, 5, 0, 3, true}, {7, 30, 3, 0, true}};
    for (const ColourSetup& setup : kSetups) {
        if (!setup.linked)
            continue;
        for (const Fill& fill : fills) {
            SCOPED_TRACE(Name(setup) + ", fill at " + std::to_string(fill.x) + ", " + std::to_string(fill.y) +
                         (fill.keep ? " keeping palettes" : ""));
            TwoImages images(setup, 5, 4);
            images.Scatter(3 + fill.x, 3);
            images.copy.RefreshDisplay(true, nullptr);
            images.fromDots.RefreshDisplay(true, nullptr);
            const int width = 40, height = 32;
            int startPalette = 0, startIndex = 0;
            images.copy.GetPixelIndex(fill.x, fill.y, &startPalette, &startIndex);
            const long long target = images.copy.GetPixel(fill.x, fill.y);
            std::vector<BYTE> region(width * height, 0);
            std::deque<std::pair<int, int>> queue{{fill.x, fill.y}};
            while (!queue.empty()) {
                const auto [x, y] = queue.front();
                queue.pop_front();
                int p = 0, i = 0;
                if (x < 0 || y < 0 || x >= width || y >= height || region[y * width + x] ||
                    !images.copy.GetPixelIndex(x, y, &p, &i) || i != startIndex ||
                    images.copy.GetPixel(x, y) != target)
                    continue;
                region[y * width + x] = 1;
                queue.insert(queue.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
            }
            std::vector<ChrTile> expected;
            for (int t = 0; t < images.copy.GetTileCount(); ++t)
                expected.push_back(images.copy.GetTile(t));
            // Filling with the start's own palette number and index changes nothing.
            if (startPalette == fill.palette && startIndex == fill.index)
                region.assign(region.size(), 0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (region[y * width + x]) {
                        ChrTile& tile = expected[(y / 8) * 5 + x / 8];
                        tile.pixels[(y % 8) * 8 + x % 8] = static_cast<BYTE>(fill.index);
                        if (!fill.keep)
                            tile.palette = static_cast<BYTE>(fill.palette);
                    }

            const RECT a = images.copy.FloodFill(fill.x, fill.y, fill.palette, fill.index, fill.keep);
            const RECT b = images.fromDots.FloodFill(fill.x, fill.y, fill.palette, fill.index, fill.keep);
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
            EXPECT_TRUE(images.HoldTheSameTiles());
            EXPECT_TRUE(images.ShowTheSame());
            for (int t = 0; t < images.copy.GetTileCount(); ++t) {
                const ChrTile tile = images.fromDots.GetTile(t);
                EXPECT_EQ(tile.palette, expected[t].palette) << "tile " << t;
                EXPECT_EQ(0, std::memcmp(tile.pixels, expected[t].pixels, 64)) << "tile " << t;
            }
        }
    }
}
