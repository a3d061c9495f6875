// The bank table A-G, use codes and offset slots, extended palette slots, screen areas and
// the data sizes of layers.
#include <gtest/gtest.h>

#include "preview/VideoBanks.h"

namespace {

// A bank's use sits in the low three bits of its state, and the fixed values such as 0x38 or 0xF8
// leave those bits clear. That is why GetUse on the bare fixed state must give BankUseNone. An
// index one past G or below zero gives a null pointer, so a caller must check before reading.
TEST(VideoBanksTest, BankTableGivesSizesAndFixedStateBits)
{
    const struct {
        char letter;
        DWORD maxSize, fixedState;
    } banks[7] = {{'A', 0x20000, 0x38}, {'B', 0x20000, 0x38}, {'C', 0x20000, 0x18}, {'D', 0x20000, 0x18},
                  {'E', 0x10000, 0x78}, {'F', 0x4000, 0xF8},  {'G', 0x4000, 0xF8}};
    for (int i = 0; i < 7; ++i) {
        const PreviewBankInfo* bank = CVideoBanks::GetBank(i);
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->letter, banks[i].letter);
        EXPECT_EQ(bank->maxSize, banks[i].maxSize) << banks[i].letter;
        EXPECT_EQ(bank->fixedState, banks[i].fixedState) << banks[i].letter;
        EXPECT_EQ(CVideoBanks::GetUse(bank->fixedState), BankUseNone);
    }
    EXPECT_EQ(CVideoBanks::GetBank(7), nullptr);
    EXPECT_EQ(CVideoBanks::GetBank(-1), nullptr);
}

TEST(VideoBanksTest, UseAndOffsetSlotLiveInTheirStateBits)
{
    // The use goes into bits 0-2 and the slot into bits 9-10: 0x178 with use 3 gives 0x17B, and
    // slot 3 shifted left by 9 adds 0x600. Setting both back to zero must restore 0x178, so the
    // call clears the old fields before filling them and keeps the other bits.
    const DWORD state = CVideoBanks::SetUseAndSlot(0x178, BankUseBgExtendedPalette, 3);
    EXPECT_EQ(state, 0x17Bu | 0x600u);
    EXPECT_EQ(CVideoBanks::GetUse(state), 3);
    EXPECT_EQ(CVideoBanks::GetOffsetSlot(state), 3);
    EXPECT_EQ(CVideoBanks::SetUseAndSlot(state, BankUseNone, 0), 0x178u);
    EXPECT_EQ(CVideoBanks::GetOffsetSlot(0x200), 1);
}

TEST(VideoBanksTest, ExtendedPaletteSlotOfEachBg)
{
    // BG 0 moves from slot 0 to slot 2 on bit 0x10 alone, and BG 1 from slot 1 to slot 3 on bit
    // 0x20 alone; the rows with the other BG's bit prove they are not mixed up. BG 2 and BG 3 stay
    // in the slot of their own number.
    const struct {
        int bg;
        DWORD bankState;
        int slot;
    } cases[] = {{0, 0, 0},    {0, 0x10, 2}, {0, 0x20, 0}, {1, 0, 1},
                 {1, 0x20, 3}, {1, 0x10, 1}, {2, 0x30, 2}, {3, 0x30, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CVideoBanks::GetExtendedPaletteSlot(c.bg, c.bankState), c.slot)
            << c.bg << " " << c.bankState;
}

TEST(VideoBanksTest, ScreenAreasAndTheirVideoMemory)
{
    // Text sides round up to 256 or 512 separately and stop at 512, while affine areas are square
    // and take the larger side: 136 x 64 becomes 256 x 256. The start is subtracted first, so 1024
    // from 512 leaves 512. Memory is one entry per 8 x 8 cell, one byte for plain affine and two
    // otherwise: 128 x 128 has 256 cells, hence 256 or 512 bytes.
    const struct {
        DWORD state;
        int sizeX, sizeY, startX, startY;
        LONG cx, cy;
        DWORD vram;
    } cases[] = {
        {0x0, 256, 256, 0, 0, 256, 256, 2048},  // text 32 x 32 cells
        {0x0, 256, 256, 8, 0, 256, 256, 2048},  // 248 dots used, still 256
        {0x0, 264, 256, 0, 0, 512, 256, 4096},  // 33 x 32 cells
        {0x0, 256, 520, 0, 0, 256, 512, 4096},
        {0x0, 600, 600, 0, 0, 512, 512, 8192},
        {0x4, 128, 128, 0, 0, 128, 128, 256},  // affine 16 x 16 cells
        {0x6, 128, 128, 0, 0, 128, 128, 512},  // extended affine
        {0x4, 136, 64, 0, 0, 256, 256, 1024},
        {0x4, 1024, 1024, 0, 0, 1024, 1024, 16384},
        {0x4, 1024, 1024, 512, 512, 512, 512, 4096},
        {0x8, 200, 100, 0, 0, 256, 256, 2048},  // kinds 8 and 0xC size like affine layers
    };
    for (const auto& c : cases) {
        SIZE area = CVideoBanks::GetScreenAreaSize(c.state, c.sizeX, c.sizeY, c.startX, c.startY);
        EXPECT_EQ(area.cx, c.cx) << c.state << " " << c.sizeX << "x" << c.sizeY;
        EXPECT_EQ(area.cy, c.cy) << c.state << " " << c.sizeX << "x" << c.sizeY;
        EXPECT_EQ(CVideoBanks::GetScreenVramSize(c.state, area), c.vram) << c.state << " " << c.sizeX;
    }
}

TEST(VideoBanksTest, DataSizesOfPaletteScreenAndCharacterFiles)
{
    // Data sizes are exact and not rounded up to a screen area: 33 x 32 text cells take 33 * 32 *
    // 2 = 2112 bytes. A colour takes two bytes, a dot one byte or half of one, and a negative
    // width gives 0 instead of a huge unsigned size.
    EXPECT_EQ(CVideoBanks::GetPaletteDataSize(256, 16), 8192u);
    EXPECT_EQ(CVideoBanks::GetPaletteDataSize(16, 16), 512u);
    EXPECT_EQ(CVideoBanks::GetPaletteDataSize(256, 1), 512u);
    EXPECT_EQ(CVideoBanks::GetScreenDataSize(0x4, 16, 16), 256u);
    EXPECT_EQ(CVideoBanks::GetScreenDataSize(0x6, 16, 16), 512u);
    EXPECT_EQ(CVideoBanks::GetScreenDataSize(0x0, 33, 32), 2112u);
    EXPECT_EQ(CVideoBanks::GetCharacterDataSize(256, 64, true), 16384u);
    EXPECT_EQ(CVideoBanks::GetCharacterDataSize(256, 64, false), 8192u);
    EXPECT_EQ(CVideoBanks::GetCharacterDataSize(-8, 64, true), 0u);
    EXPECT_TRUE(CVideoBanks::IsPlainAffine(0x4));
    EXPECT_FALSE(CVideoBanks::IsPlainAffine(0x6));
    EXPECT_FALSE(CVideoBanks::IsPlainAffine(0x2));
}

}  // namespace

namespace {

TEST(VideoBanksTest, SizeLimitsOfTheLayers)
{
    const struct {
        DWORD state;
        DWORD character, screen;
    } bgCases[] = {
        {0x0, 0x8000, 0x2000},      // text, 16 colours
        {0x2000, 0x10000, 0x2000},  // text, 256 colours
        {0x4, 0x2000, 0x4000},      // plain affine
        {0x2004, 0x4000, 0x4000},   // plain affine, 256 colours
        {0x2006, 0x10000, 0x8000},  // extended affine
        {0x8, 0x8000, 0x8000},      // a kind no refresh sets
    };
    for (const auto& c : bgCases) {
        EXPECT_EQ(CVideoBanks::GetBgCharacterLimit(c.state), c.character) << c.state;
        EXPECT_EQ(CVideoBanks::GetBgScreenLimit(c.state), c.screen) << c.state;
    }
    // The mapping is read from bits 10-12. The extra 0x4001 sets bits outside that field, which
    // must not change the result, and mappings 5 to 7 have a limit of 0.
    const DWORD objLimits[8] = {0x8000, 0x8000, 0x10000, 0x20000, 0x40000, 0, 0, 0};
    for (DWORD mapping = 0; mapping < 8; ++mapping)
        EXPECT_EQ(CVideoBanks::GetObjCharacterLimit((mapping << 10) | 0x4001), objLimits[mapping]) << mapping;
}

}  // namespace
