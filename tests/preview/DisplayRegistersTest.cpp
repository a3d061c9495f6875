// Display register values of a preview setup: every builder against worked examples, the BG
// mode table, the affine encoding, the reference point maths and its inverse.
#include <gtest/gtest.h>

#include "preview/DisplayRegisters.h"

#include <cmath>

namespace {

// Each test fills a PreviewRegisterInputs with state words and compares the packed register word
// that a static CDisplayRegisters function builds from it. The expected constants are worked
// examples, so a bit that moves or leaks into a neighbouring field changes the whole value. This
// helper makes a layer that counts as present, with a state word and a size, and leaves position,
// rotation, scale and priority at their defaults. Several tests change one setup step by step, so
// the order of their assignments matters.
PreviewLayerValues Layer(DWORD state, int screenSizeX = 256, int screenSizeY = 256)
{
    PreviewLayerValues layer;
    layer.present = true;
    layer.state = state;
    layer.screenSizeX = screenSizeX;
    layer.screenSizeY = screenSizeY;
    return layer;
}

TEST(DisplayRegistersTest, NewSetupShowsOnlyTheGraphicsDisplayMode)
{
    PreviewRegisterInputs setup;
    // Only bit 16 is set, so an untouched setup has mode 0 and no layers, OBJ or windows.
    EXPECT_EQ(CDisplayRegisters::GetDisplayControl(setup), 0x10000u);
    // The loop runs one past both ends of the layers 0 to 3: an index out of range gives 0, just
    // like a layer that is not present.
    for (int n = -1; n <= 4; ++n)
        EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, n), 0) << n;
    DWORD words[3];
    CDisplayRegisters::GetBankControl(setup, words);
    // Seven bytes of 0x80, one for each default bank item, and a fixed 0x03 in the top byte of the
    // second word.
    EXPECT_EQ(words[0], 0x80808080u);
    EXPECT_EQ(words[1], 0x03808080u);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(CDisplayRegisters::GetAlphaBlending(setup), 0);
    EXPECT_EQ(CDisplayRegisters::GetInsideWindowControl(setup), 0);
    EXPECT_EQ(CDisplayRegisters::GetOutsideWindowControl(setup), 0);
    EXPECT_EQ(CDisplayRegisters::GetColorEffectControl(setup), 0);
    EXPECT_EQ(CDisplayRegisters::GetMosaicSize(setup), 0);
    EXPECT_EQ(CDisplayRegisters::GetMasterBrightness(setup), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 2, i), 0);
}

TEST(DisplayRegistersTest, BgModeFollowsTheLayersOnBg2AndBg3)
{
    // The marker for "no layer" cannot be 0, since 0 is the state of a plain text layer. It is
    // never stored in a setup: such a layer is simply left not present.
    const DWORD none = 0xFFFFFFFF, text = 0x0, affine = 0x4, extended = 0x6, textExtended = 0x2;
    // Order counts: affine on BG2 with extended on BG3 is mode 4, but the reverse has no mode and
    // gives -1. A text layer with extended palettes counts as text.
    const struct {
        DWORD bg2, bg3;
        int mode;
    } cases[] = {
        {none, none, 0},        {text, none, 0},     {textExtended, text, 0}, {none, affine, 1},
        {affine, affine, 2},    {text, extended, 3}, {affine, extended, 4},   {extended, extended, 5},
        {extended, affine, -1}, {affine, text, -1},  {extended, none, -1},    {0x8, none, -1},
        {none, 0xC, -1},
    };
    for (const auto& c : cases) {
        PreviewRegisterInputs setup;
        if (c.bg2 != none)
            setup.bg[2] = Layer(c.bg2);
        if (c.bg3 != none)
            setup.bg[3] = Layer(c.bg3);
        EXPECT_EQ(CDisplayRegisters::GetBgMode(setup), c.mode) << c.bg2 << " " << c.bg3;
        // The register has three bits for the mode, so -1 appears there as 7.
        EXPECT_EQ(CDisplayRegisters::GetDisplayControl(setup) & 7, (DWORD)c.mode & 7);
    }
}

TEST(DisplayRegistersTest, DisplayControlCollectsLayersObjWindowsBanksAndPalettes)
{
    PreviewRegisterInputs setup;
    setup.bg[0] = Layer(0x2);  // text with extended palettes
    setup.bg[2] = Layer(0x4);
    setup.bg[3] = Layer(0x4);
    setup.bankState = 0x1;                             // BG0 shows 3D
    setup.objState = 0x4000 | 0x1 | 0x4 | (2u << 10);  // shown, extended palettes, 1D 64 KB
    setup.windowState = 0x8000 | 0x7;
    setup.characterBaseOffset = 5;
    setup.screenBaseOffset = 3;
    // From the bottom: mode 2, 3D in bit 3, one-dimensional OBJ in bit 4, BG0, BG2 and BG3 in bits
    // 8 to 11 (0xD), OBJ in bit 12, three windows in bits 13 to 15, and bit 16. Then size code 1
    // at bit 20, character offset 5 at bit 24, screen offset 3 at bit 27, and the two extended
    // palette flags in bits 30 and 31.
    EXPECT_EQ(CDisplayRegisters::GetDisplayControl(setup), 0xDD11FD1Au);
    EXPECT_TRUE(CDisplayRegisters::UsesExtendedPalette(setup));

    PreviewRegisterInputs mapping;
    mapping.objState = 3u << 10;  // one-dimensional 128 KB
    const DWORD value = CDisplayRegisters::GetDisplayControl(mapping);
    EXPECT_EQ((value >> 4) & 1, 1u);
    // The size code is one less than the two-bit field in the OBJ state: 3 gives 2 here, and 2
    // gave 1 above.
    EXPECT_EQ((value >> 20) & 7, 2u);
}

TEST(DisplayRegistersTest, BgControlOfShownLayers)
{
    PreviewRegisterInputs setup;
    setup.groupState = 0x13;
    setup.bg[1] = Layer(0x2000 | 0x40, 512, 256);  // 256 colours, mosaic flag, 64 x 32 cells
    setup.bg[1].priority = 2;
    setup.characterBaseBlock[1] = 3;
    setup.screenBaseBlock[1] = 30;
    setup.bankState = 0x20;          // BG1 uses extended palette slot 3
    setup.effectState = 0x8 | 0x10;  // mosaic on, BG mosaic on, layers' own flags
    // 0x7ECE is priority 2, character block 3 << 2 = 0x0C, mosaic 0x40, 256 colours 0x80, screen
    // block 30 << 8 = 0x1E00, palette slot 0x2000 and size code 1 << 14 = 0x4000.
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 1), 0x7ECE);

    // The per-BG form takes the mosaic from the effect item's bit 28 + n.
    setup.effectState = 0x8 | 0x10 | 0x80000;
    // Bit 19 (0x80000) selects the per-BG form. The layer still carries its own mosaic flag 0x40,
    // which no longer counts.
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 1), 0x7ECE & ~0x40);
    // Bit 29 is 28 + 1, the mosaic bit of BG1.
    setup.effectState |= 1u << 29;
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 1), 0x7ECE);

    // An extended affine layer of 256 colours has no 256-colour bit and a size code by its square.
    setup.bg[2] = Layer(0x2000 | 0x6, 1024, 1024);
    // Size code 3 in the top two bits and nothing else, although the state has the same 0x2000 as
    // the text layer above.
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 2), 0xC000);
    setup.bg[3] = Layer(0x2000 | 0x4, 128, 128);
    // A plain affine layer does keep the 256-colour bit. Its side of 128 is the smallest, code 0,
    // and each doubling adds one up to 1024 with code 3.
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 3), 0x0080);
    setup.bg[3] = Layer(0x8, 1024, 1024);  // kind 8: no size code
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 3), 0);
    // The width adds 1 and the height adds 2 when it is 512, so 256 x 512 and 512 x 256 must not
    // be mixed up.
    const struct {
        int sizeX, sizeY;
        WORD code;
    } textSizes[] = {{256, 256, 0}, {512, 256, 1}, {256, 512, 2}, {512, 512, 3}};
    for (const auto& s : textSizes) {
        setup.bg[0] = Layer(0x0, s.sizeX, s.sizeY);
        EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 0) >> 14, s.code) << s.sizeX << "x" << s.sizeY;
    }

    // BG layers off: nothing, except the 3D priority of BG0.
    setup.groupState = 0x12;
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 1), 0);
}

TEST(DisplayRegistersTest, Bg0ShowingThreeDGetsItsPriorityWithoutALayer)
{
    PreviewRegisterInputs setup;
    setup.groupState = 0x13;
    setup.bankState = 0x1;
    // Only the low two bits fit the priority field, so 6 comes out as 2.
    setup.priority3D = 6;
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 0), 2);
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 1), 0);
    // Without 3D, BG0 is an ordinary layer again, and as none is present its control word is 0.
    setup.bankState = 0;
    EXPECT_EQ(CDisplayRegisters::GetBgControl(setup, 0), 0);
}

TEST(DisplayRegistersTest, AffineValuesAreEncodedWithTheOnesComplementSign)
{
    // The word is the magnitude times 256 in 15 bits, and a negative value is its bitwise
    // complement: 0.5 gives 0x0080 and -0.5 gives 0xFF7F, where two's complement would give
    // 0xFF80. At 128.0 the product 0x8000 no longer fits in the 15 bits and leaves 0, and 1/512 is
    // half a unit and is lost.
    const struct {
        double v;
        WORD word;
    } values[] = {{0.5, 0x0080},   {-0.5, 0xFF7F},  {-1.0, 0xFEFF}, {1.0, 0x0100},      {2.25, 0x0240},
                  {127.5, 0x7F80}, {128.0, 0x0000}, {0.0, 0x0000},  {1.0 / 512, 0x0000}};
    for (const auto& v : values)
        EXPECT_EQ(CDisplayRegisters::EncodeAffineValue(v.v), v.word) << v.v;
    // NaN is checked apart from the table: it has no integer value, so it has to be caught before
    // the conversion.
    EXPECT_EQ(CDisplayRegisters::EncodeAffineValue(NAN), 0);
}

TEST(DisplayRegistersTest, AffineParametersOfRotatedAndScaledLayers)
{
    PreviewRegisterInputs setup;
    setup.bg[2] = Layer(0x4);
    setup.bg[2].rotate = 90;
    // The cosine of 90 degrees leaves a tiny remainder in floating point, which must encode as 0.
    // The sines are -1 for C (0xFEFF) and 1 for B (0x0100).
    const WORD rotated[4] = {0x0000, 0xFEFF, 0x0100, 0x0000};  // A, C, B, D
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 2, i), rotated[i]) << i;
    setup.bg[3] = Layer(0x4);
    setup.bg[3].scaleX = 2.0;
    setup.bg[3].scaleY = 0.5;
    // The parameters are the inverse of the scale: doubling the width gives 0.5 (0x0080), halving
    // the height gives 2.0 (0x0200).
    const WORD scaled[4] = {0x0080, 0x0000, 0x0000, 0x0200};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 3, i), scaled[i]) << i;
    // BG1 has no layer, and in the next line index 4 is past the four parameters. Both give 0.
    EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 1, 0), 0);
    EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 2, 4), 0);
    // A scale that shows as 0.00 counts as 1.0 instead of dividing by zero.
    setup.bg[3].scaleX = 0.004;
    setup.bg[3].scaleY = 0.0;
    EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 3, 0), 0x0100);
    EXPECT_EQ(CDisplayRegisters::GetAffineValue(setup, 3, 3), 0x0100);
}

TEST(DisplayRegistersTest, BankControlBytesByUseAndOffsetSlot)
{
    PreviewRegisterInputs setup;
    setup.vramStates = {
        0x38 | 0x200 | 1, 0x38 | 2, 0x18 | 0x600 | 3, 0x18 | 5, 0x78 | 4, 0xF8 | 6, 0xF8, 0x1};
    DWORD words[3];
    CDisplayRegisters::GetBankControl(setup, words);
    // The first item is the lowest byte. Bit 7 is set and bits 9 and 10 of the item move to bits 3
    // and 4: slot 1 with use 1 gives 0x80 | 8 | 1 = 0x89. The use is translated, not copied: the
    // third item, slot 3 with use 3, gives 0x80 | 0x18 | 4 = 0x9C.
    EXPECT_EQ(words[0], 0x839C8289u);
    // The item with use 6 gives a byte of 0, without even bit 7, while the one with use 0 gives
    // 0x80.
    EXPECT_EQ(words[1], 0x03800085u);  // the eighth item is ignored
    EXPECT_EQ(words[2], 0u);
    setup.vramStates.clear();
    CDisplayRegisters::GetBankControl(setup, words);
    // With no items the bank bytes are 0, and only the fixed 0x03 is left.
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 0x03000000u);
}

TEST(DisplayRegistersTest, WindowBoundsAndControls)
{
    PreviewRegisterInputs setup;
    setup.windowRect[0] = {16, 8, 240, 160};
    // Bounds are cut to eight bits: 0x1FF becomes 0xFF and 0x100 becomes 0.
    setup.windowRect[1] = {0x1FF, 0, 0x100, 2};
    // The first bound goes into the high byte: 16 and 240 give 0x10F0, 8 and 160 give 0x08A0.
    EXPECT_EQ(CDisplayRegisters::GetWindowHorizontal(setup, 0), 0x10F0);
    EXPECT_EQ(CDisplayRegisters::GetWindowVertical(setup, 0), 0x08A0);
    EXPECT_EQ(CDisplayRegisters::GetWindowHorizontal(setup, 1), 0xFF00);
    EXPECT_EQ(CDisplayRegisters::GetWindowVertical(setup, 1), 0x0002);
    EXPECT_EQ(CDisplayRegisters::GetWindowHorizontal(setup, 2), 0);

    setup.windowState = 0x8000 | (0x5u << 20) | (0xAu << 24) | 0x20 | 0x40;
    setup.objState = 0x40 | 0x80;
    // Window 0 is the low byte and window 1 the high byte. Their BG bits are the nibbles 5 and 0xA
    // from bits 20 and 24, and the four single flags, two from each state word, fill bits 4 and 5
    // of both bytes.
    EXPECT_EQ(CDisplayRegisters::GetInsideWindowControl(setup), 0x3A35);

    setup.windowState = 0x8000 | 0x8 | 0x80 | 0x10 | (0xFu << 28) | (0x3u << 16);
    setup.objState = 0x100 | 0x20;
    // The low byte is the area outside, with the BG nibble 0xF from bit 28. The high byte is the
    // OBJ window, with the nibble 3 from bit 16.
    EXPECT_EQ(CDisplayRegisters::GetOutsideWindowControl(setup), 0x333F);
    setup.windowState &= ~0x8u;  // nothing is enabled outside the windows
    // Only the low byte goes to 0; the OBJ window does not depend on that flag.
    EXPECT_EQ(CDisplayRegisters::GetOutsideWindowControl(setup), 0x3300);
}

TEST(DisplayRegistersTest, WithoutThePerBgFormTheWindowBitsComeFromTheLayers)
{
    PreviewRegisterInputs setup;
    // The two nibbles of 0xF are bait: with bit 15 clear they must not reach the result.
    setup.windowState = 0x8 | (0xFu << 16) | (0xFu << 20);  // an older file: bit 15 clear
    setup.bg[0] = Layer(0x100 | 0x80);                      // window 0, OBJ window
    setup.bg[2] = Layer(0x200 | 0x400);                     // window 1, outside
    setup.bg[3].state = 0x780;                              // no layer: its flags do not count
    // BG0 is bit 0 of the low byte for window 0, and BG2 is bit 2 of the high byte for window 1.
    // BG3 would add 8 to each if its flags counted.
    EXPECT_EQ(CDisplayRegisters::GetInsideWindowControl(setup), 0x0401);
    EXPECT_EQ(CDisplayRegisters::GetOutsideWindowControl(setup), 0x0104);
}

TEST(DisplayRegistersTest, ColorEffectBlendingBrightnessAndMosaic)
{
    PreviewRegisterInputs setup;
    setup.effectState = 0x80000 | 0x1 | (3u << 1) | (0x3u << 20) | (0xCu << 24);
    setup.objState = 0x8 | 0x10;
    setup.groupState = 0x4 | 0x8;
    // Low byte 0xF3: first targets BG0 and BG1 (3), two further targets (0x30) and effect 3 in
    // bits 6 and 7. High byte 0x3C: second targets BG2 and BG3 (0xC) and again two further ones.
    EXPECT_EQ(CDisplayRegisters::GetColorEffectControl(setup), 0x3CF3);
    setup.effectState &= ~0x1u;
    // Switching the effect off clears only bits 6 and 7, and the targets stay.
    EXPECT_EQ(CDisplayRegisters::GetColorEffectControl(setup), 0x3C33);
    setup.effectState = 0x1 | (1u << 1);  // layers' own flags
    setup.objState = 0;
    setup.groupState = 0;
    setup.bg[1] = Layer(0x10);
    setup.bg[2] = Layer(0x20);
    // BG1 as first target is 0x02, effect 1 is 0x40, and BG2 as second target is 0x0400.
    EXPECT_EQ(CDisplayRegisters::GetColorEffectControl(setup), 0x0442);

    setup.alphaCoefficient0 = 16;
    setup.alphaCoefficient1 = 0x25;
    // Each coefficient has five bits: 16 stays 0x10 and 0x25 is cut to 5 in the high byte.
    EXPECT_EQ(CDisplayRegisters::GetAlphaBlending(setup), 0x0510);
    setup.brightCoefficient = 0x3F;
    EXPECT_EQ(CDisplayRegisters::GetBrightness(setup), 0x1F);
    setup.bgMosaicSizeX = 3;
    setup.bgMosaicSizeY = 4;
    setup.objMosaicSizeX = 5;
    setup.objMosaicSizeY = 0x16;
    // The BG sizes are reported even though the effect state has no mosaic flag at this point. The
    // OBJ sizes appear only after the next assignment, with 0x16 cut to 6.
    EXPECT_EQ(CDisplayRegisters::GetMosaicSize(setup), 0x43);
    setup.effectState = 0x8 | 0x20;
    EXPECT_EQ(CDisplayRegisters::GetMosaicSize(setup), 0x6543);
}

TEST(DisplayRegistersTest, ReferencePointOfScrolledRotatedAndScaledLayers)
{
    PreviewLayerValues layer = Layer(0x4);
    layer.positionX = 10;
    layer.positionY = 20;
    PreviewPointD reference = CDisplayRegisters::GetReferencePoint(layer);
    EXPECT_DOUBLE_EQ(reference.x, -10);
    EXPECT_DOUBLE_EQ(reference.y, -20);
    layer.rotate = 90;
    reference = CDisplayRegisters::GetReferencePoint(layer);
    // The values fit a turn about (128, 96), not about the middle (128, 128) of the layer. From
    // there the origin lies at (-10 - 128, -20 - 96) = (-138, -116), and the 90 degree turn gives
    // x = -116 + 128 = 12 and y = 138 + 96 = 234.
    EXPECT_NEAR(reference.x, 12, 1e-9);
    EXPECT_NEAR(reference.y, 234, 1e-9);
    layer.scaleX = 2;
    reference = CDisplayRegisters::GetReferencePoint(layer);
    // Only the x distance is halved: -116 / 2 + 128 = 70.
    EXPECT_NEAR(reference.x, 70, 1e-9);
    EXPECT_NEAR(reference.y, 234, 1e-9);
}

TEST(DisplayRegistersTest, PositionFromMinusTheReferencePointGivesThePositionBack)
{
    const struct {
        int x, y;
        double rotate, scaleX, scaleY;
    } cases[] = {{0, 0, 0, 1, 1},           {10, 20, 0, 1, 1},          {-7, 33, 90, 1, 1},
                 {100, -50, 45, 1.5, 0.75}, {3, 4, 180, 2, 2},          {-128, -96, 270, 1, 1},
                 {17, 9, 33.3, 0.5, 3},     {255, 191, 359, 1.25, 1.25}};
    for (const auto& c : cases) {
        PreviewLayerValues layer = Layer(0x4);
        layer.positionX = c.x;
        layer.positionY = c.y;
        layer.rotate = c.rotate;
        layer.scaleX = c.scaleX;
        layer.scaleY = c.scaleY;
        PreviewPointD reference = CDisplayRegisters::GetReferencePoint(layer);
        // The function takes the reference point with its sign reversed, so an unrotated, unscaled
        // layer gets its position back directly.
        POINT p = CDisplayRegisters::PositionFromReferencePoint(layer, {-reference.x, -reference.y});
        // Compared exactly, although the input went through sines and divisions. The inverse has
        // to absorb that noise before it truncates, or a 16.9999999 would end as 16.
        EXPECT_EQ(p.x, c.x) << c.rotate;
        EXPECT_EQ(p.y, c.y) << c.rotate;
    }
    // A value between positions is truncated toward zero.
    PreviewLayerValues plain = Layer(0x4);
    POINT p = CDisplayRegisters::PositionFromReferencePoint(plain, {7.75, -3.5});
    EXPECT_EQ(p.x, 7);
    // Rounding down would give -4 here.
    EXPECT_EQ(p.y, -3);
}

TEST(DisplayRegistersTest, RotatePointAboutACentre)
{
    PreviewPointD same = CDisplayRegisters::RotatePoint({5, 5}, {5, 5}, 30);
    EXPECT_DOUBLE_EQ(same.x, 5);
    // The point is one step to the right of the centre, and a quarter turn moves it one step along
    // positive y, from (2, 1) to (1, 2).
    PreviewPointD quarter = CDisplayRegisters::RotatePoint({2, 1}, {1, 1}, 90);
    EXPECT_NEAR(quarter.x, 1, 1e-12);
    EXPECT_NEAR(quarter.y, 2, 1e-12);
}

}  // namespace
