// The decoding of the register values the target reports back: scroll offsets as positions,
// reference points, and affine matrices as scale and rotation (written by the program's own
// encoding and read back), with a matrix of zeros leaving the values as they were.
#include <gtest/gtest.h>

#include "preview/DisplayRegisters.h"
#include "preview/ViewerValueReader.h"

#include <algorithm>
#include <cmath>

namespace {

// The four matrix words the program writes for a layer of these values.
void Encode(double scaleX, double scaleY, double rotate, WORD& pa, WORD& pc, WORD& pb, WORD& pd)
{
    PreviewRegisterInputs inputs;
    inputs.bg[2].present = true;
    inputs.bg[2].scaleX = scaleX;
    inputs.bg[2].scaleY = scaleY;
    inputs.bg[2].rotate = rotate;
    pa = CDisplayRegisters::GetAffineValue(inputs, 2, 0);
    pc = CDisplayRegisters::GetAffineValue(inputs, 2, 1);
    pb = CDisplayRegisters::GetAffineValue(inputs, 2, 2);
    pd = CDisplayRegisters::GetAffineValue(inputs, 2, 3);
}

TEST(ViewerValueDecoding, ScrollOffsetsReadBackAsNegatedPositions)
{
    const struct {
        DWORD value;
        int x, y;
    } cases[] = {
        {0x000001F8, 8, 0},    // scrolled 8 dots to the right
        {0x000301FF, 1, -3},   // x = -1, y = 3
        {0x01F80008, -8, 8},   // both halves
        {0xFE000100, 256, 0},  // only 9 bits of each half count
        {0x00000000, 0, 0},
    };
    for (const auto& c : cases) {
        const POINT position = CViewerValueReader::PositionFromScrollOffset(c.value);
        EXPECT_EQ(c.x, position.x) << std::hex << c.value;
        EXPECT_EQ(c.y, position.y) << std::hex << c.value;
    }
}

TEST(ViewerValueDecoding, ReferencePointsAreNegatedFixedPointNumbers)
{
    EXPECT_DOUBLE_EQ(1.5, CViewerValueReader::NegatedReferencePoint(0x0FFFFE80));  // -1.5
    EXPECT_DOUBLE_EQ(-128.25, CViewerValueReader::NegatedReferencePoint(0x00008040));
    EXPECT_DOUBLE_EQ(0.0, CViewerValueReader::NegatedReferencePoint(0));
    // Bits above the 28 of the number do not count.
    EXPECT_DOUBLE_EQ(1.5, CViewerValueReader::NegatedReferencePoint(0xFFFFFE80));
}

TEST(ViewerValueDecoding, AMatrixReadsBackAsTheAngleAndScalesItWasWrittenWith)
{
    const struct {
        double scaleX, scaleY, rotate;
    } cases[] = {
        {1, 1, 0}, {1, 1, 90}, {1, 1, 180}, {1, 1, 270}, {2, 0.5, 45}, {1.5, 1, 300}, {0.75, 2, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotate);
        WORD pa, pc, pb, pd;
        Encode(c.scaleX, c.scaleY, c.rotate, pa, pc, pb, pd);
        CPreviewAffineParam param;
        ASSERT_TRUE(CViewerValueReader::AffineParamsFromMatrix(pa, pc, pb, pd, param));
        EXPECT_NEAR(c.rotate, param.rotate, 0.6);
        EXPECT_NEAR(c.scaleX, param.scaleX, 0.02);
        EXPECT_NEAR(c.scaleY, param.scaleY, 0.02);
    }
    // The 90-degree matrix exactly: A = 0, B = 1, C = -1, D = 0.
    CPreviewAffineParam param;
    ASSERT_TRUE(CViewerValueReader::AffineParamsFromMatrix(0x0000, 0xFEFF, 0x0100, 0x0000, param));
    EXPECT_DOUBLE_EQ(90.0, param.rotate);
    EXPECT_DOUBLE_EQ(1.0, param.scaleX);
    EXPECT_DOUBLE_EQ(1.0, param.scaleY);
}

TEST(ViewerValueDecoding, EveryAngleGivesAFiniteValue)
{
    for (int degrees = 0; degrees < 360; ++degrees) {
        WORD pa, pc, pb, pd;
        Encode(1, 1, degrees, pa, pc, pb, pd);
        CPreviewAffineParam param;
        ASSERT_TRUE(CViewerValueReader::AffineParamsFromMatrix(pa, pc, pb, pd, param));
        ASSERT_TRUE(std::isfinite(param.rotate)) << degrees;
        ASSERT_TRUE(std::isfinite(param.scaleX) && std::isfinite(param.scaleY)) << degrees;
        // Within a degree or two around the circle (the angles are told apart by rounding).
        const double off = std::fabs(degrees - param.rotate);
        EXPECT_LE(std::min(off, 360 - off), 2.0) << degrees;
    }
}

TEST(ViewerValueDecoding, AMatrixWithAZeroRowLeavesTheValuesAsTheyWere)
{
    const WORD matrices[][4] = {{0, 0, 0, 0}, {0, 0x0100, 0, 0x0100}, {0x0100, 0, 0, 0}};
    for (const auto& m : matrices) {
        CPreviewAffineParam param;
        param.scaleX = 1.25;
        param.scaleY = 0.5;
        param.rotate = 33;
        EXPECT_FALSE(CViewerValueReader::AffineParamsFromMatrix(m[0], m[1], m[2], m[3], param));
        EXPECT_EQ(1.25, param.scaleX);
        EXPECT_EQ(0.5, param.scaleY);
        EXPECT_EQ(33, param.rotate);
    }
}

}  // namespace
