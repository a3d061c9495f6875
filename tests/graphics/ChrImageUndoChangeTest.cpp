// The change of an undo step: what a character bitmap records of the tiles edited since its
// last step, and how it moves them back and forth across the step.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "graphics/ChrImage.h"
#include "graphics/ChrTileDelta.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// The palette number and dots of every tile.
std::vector<BYTE> Contents(CChrImage& image)
{
    std::vector<BYTE> out;
    for (int i = 0; i < image.GetTileCount(); ++i) {
        const ChrTile tile = image.GetTile(i);
        out.push_back(tile.palette);
        out.insert(out.end(), tile.pixels, tile.pixels + 64);
    }
    return out;
}

// Random dots up to highest in every tile, palette numbers 0 to 15.
void Scatter(CChrImage& image, unsigned seed, int highest)
{
    for (int i = 0; i < image.GetTileCount(); ++i) {
        ChrTile tile = {};
        seed = seed * 1103515245u + 12345u;
        tile.palette = static_cast<BYTE>((seed >> 16) % 16);
        for (BYTE& dot : tile.pixels) {
            seed = seed * 1103515245u + 12345u;
            dot = static_cast<BYTE>((seed >> 16) % (highest + 1));
        }
        image.SetTile(i, tile, false);
    }
}
}  // namespace

TEST(ChrImageUndoChange, MovesTheEditedTilesBackAndForth)
{
    FakePalette palette(4096);
    FakeLinkService links;
    links.current = &palette;
    for (int mode : {7, 6, 8}) {
        SCOPED_TRACE(mode);
        CChrImage image;
        ASSERT_TRUE(image.Create(6, 5, 0, mode));
        Scatter(image, 17u + mode, image.GetHighestIndex());
        image.SnapshotBackupTiles(0);
        image.ClearTileFlags();
        const std::vector<BYTE> before = Contents(image);

        // Edits of every kind, one tile written as it was, one with dots beyond 4 bits.
        image.DrawLine(0, 0, 47, 39, 3, 9, false);
        image.FloodFill(20, 3, 5, 1, true);
        image.SetTilePaletteInRect(0, 24, 20, 39, 7);
        image.SetTile(11, image.GetTile(11), true);
        ChrTile wide = image.GetTile(12);
        wide.pixels[5] = 200;
        image.SetTile(12, wide, true);
        const std::vector<BYTE> after = Contents(image);
        ASSERT_NE(before, after);

        const std::vector<BYTE> change = image.TakeChangeSinceBackup(CChrImage::FlagChanged);
        image.ClearTileFlags();
        EXPECT_EQ(Contents(image), after);
        // Undone: every tile as before, marked with the edit mark; redone: as after.
        ASSERT_TRUE(image.ApplyChange(change));
        EXPECT_EQ(Contents(image), before);
        EXPECT_EQ(image.GetTile(11).flags, image.GetEditMark());
        EXPECT_EQ(image.GetFlagSummary(), image.GetEditMark());
        EXPECT_EQ(image.GetBackupTile(12).pixels[5], before[12 * 65 + 1 + 5]);
        ASSERT_TRUE(image.ApplyChange(change));
        EXPECT_EQ(Contents(image), after);
        // An edit not yet recorded stays where the change names no tile; where it names one,
        // the tile takes its content before the step, as it was recorded.
        std::vector<bool> named(static_cast<size_t>(image.GetTileCount()), false);
        CChrTileDeltaReader reader(change.data(), change.size());
        int index = 0;
        BYTE xorPalette = 0, xorPixels[64];
        while (reader.Next(index, xorPalette, xorPixels))
            named[static_cast<size_t>(index)] = true;
        for (int t : {0, 5, 29}) {
            ChrTile blank = {};
            blank.palette = 9;
            image.SetTile(t, blank, true);
        }
        ASSERT_TRUE(image.ApplyChange(change));
        for (int t : {0, 5, 29}) {
            std::vector<BYTE> expected(before.begin() + t * 65, before.begin() + t * 65 + 65);
            if (!named[static_cast<size_t>(t)]) {
                std::fill(expected.begin(), expected.end(), 0);
                expected[0] = 9;
            }
            const std::vector<BYTE> now = Contents(image);
            EXPECT_EQ(std::vector<BYTE>(now.begin() + t * 65, now.begin() + t * 65 + 65), expected) << t;
        }
    }
}

TEST(ChrImageUndoChange, HoldsNoMoreThanTheDotsItChanged)
{
    FakePalette palette(4096);
    FakeLinkService links;
    links.current = &palette;
    // A whole sheet of random 16-colour dots filled with one colour: the change is the dots,
    // packed two to a byte as the file stores them, and a few bytes of frame.
    CChrImage image;
    ASSERT_TRUE(image.Create(32, 32, 0, 7));
    Scatter(image, 5, 15);
    for (int i = 0; i < image.GetTileCount(); ++i) {
        ChrTile tile = image.GetTile(i);
        tile.palette = 0;
        image.SetTile(i, tile, false);
    }
    image.SnapshotBackupTiles(0);
    image.ClearTileFlags();
    image.FillRect(0, 0, 255, 255, 0, 6, false);
    std::vector<BYTE> change = image.TakeChangeSinceBackup(CChrImage::FlagChanged);
    EXPECT_LE(change.size(), static_cast<size_t>(image.GetTileCount()) * 32 + 64);

    // A fill of a sheet of one colour with dots here and there: the dots it changed, a byte
    // each as the file stores them, and much less, the fill being the same everywhere.
    CChrImage sparse;
    ASSERT_TRUE(sparse.Create(64, 64, 0, 6));
    for (int y = 0; y < 512; y += 3)
        for (int x = 0; x < 512; x += 5)
            sparse.SetPixelIndexLinked(x, y, 0, 1 + (x + y) % 200);
    sparse.SnapshotBackupTiles(0);
    sparse.ClearTileFlags();
    const std::vector<BYTE> before = Contents(sparse);
    sparse.FloodFill(1, 1, 0, 222, false);
    sparse.FillRect(0, 0, 511, 511, 0, 222, false);
    const std::vector<BYTE> after = Contents(sparse);
    size_t changedDots = 0;
    for (size_t i = 0; i < after.size(); ++i)
        changedDots += after[i] != before[i];
    change = sparse.TakeChangeSinceBackup(CChrImage::FlagChanged);
    EXPECT_LE(change.size(), changedDots / 2);
}

TEST(ChrImageUndoChange, RefusesADamagedChange)
{
    FakePalette palette(256);
    FakeLinkService links;
    links.current = &palette;
    CChrImage image;
    ASSERT_TRUE(image.Create(4, 4, 0, 6));
    image.FillRect(0, 0, 31, 31, 0, 3, false);
    const std::vector<BYTE> change = image.TakeChangeSinceBackup(CChrImage::FlagChanged);
    ASSERT_GT(change.size(), 8u);
    EXPECT_TRUE(image.ApplyChange({}));
    for (size_t cut : {size_t{3}, size_t{9}, change.size() - 1}) {
        std::vector<BYTE> shorter(change.begin(), change.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(image.ApplyChange(shorter)) << cut;
    }
    // A change naming a tile beyond the grid is refused.
    CChrImage larger;
    ASSERT_TRUE(larger.Create(8, 8, 0, 6));
    larger.SetTile(60, ChrTile{}, true);
    larger.SetPixelIndexLinked(60, 60, 0, 4);
    EXPECT_FALSE(image.ApplyChange(larger.TakeChangeSinceBackup(CChrImage::FlagChanged)));
}

TEST(ChrImageUndoChange, CodesRepeatsAndLiteralsOfAnyLength)
{
    // Tiles whose dots make long and short repeats and long literals, in each kind of run.
    for (int mode : {7, 6}) {
        CChrTileDeltaWriter writer(mode, 16);
        std::vector<std::pair<int, std::vector<BYTE>>> expected;
        unsigned seed = 1;
        for (int index : {0, 1, 2, 3, 9, 10, 400, 401, 402}) {
            ChrTile before = {}, after = {};
            for (int i = 0; i < 64; ++i) {
                seed = seed * 1103515245u + 12345u;
                before.pixels[i] = static_cast<BYTE>(index % 3 == 0 ? (seed >> 16) % 16 : i / 20);
                after.pixels[i] = static_cast<BYTE>(index == 401 ? 17 : 0);
            }
            after.palette = static_cast<BYTE>(index % 5);
            writer.Add(index, before, after);
            std::vector<BYTE> x(65);
            x[0] = static_cast<BYTE>(before.palette ^ after.palette);
            for (int i = 0; i < 64; ++i)
                x[1 + i] = static_cast<BYTE>(before.pixels[i] ^ after.pixels[i]);
            expected.emplace_back(index, x);
        }
        const std::vector<BYTE> change = writer.Finish();
        CChrTileDeltaReader reader(change.data(), change.size());
        int index = 0;
        BYTE palette = 0, pixels[64];
        size_t n = 0;
        while (reader.Next(index, palette, pixels)) {
            ASSERT_LT(n, expected.size());
            EXPECT_EQ(index, expected[n].first);
            EXPECT_EQ(palette, expected[n].second[0]);
            EXPECT_EQ(0, std::memcmp(pixels, expected[n].second.data() + 1, 64)) << index;
            ++n;
        }
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(n, expected.size());
    }
}
