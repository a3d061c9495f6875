/*
 * Checks the mapping between radio buttons and palette kinds in both directions, and that a
 * remembered option turns into a kind a palette can be created with.
 */
#include <gtest/gtest.h>

#include "PaletteTestSupport.h"
#include "palette/NewPaletteChoice.h"

TEST(NewPaletteChoice, RadioButtonsGiveTheKindsInTheGroupsOrder)
{
    // The ids do not run in kind order: 1022 is kind 1 and 1021 is kind 2, so subtracting 1020
    // would swap them.
    const struct {
        int radio, kind;
    } cases[] = {{1020, 0}, {1022, 1}, {1021, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(CNewPaletteChoice::KindOfRadio(c.radio), c.kind);
        EXPECT_EQ(CNewPaletteChoice::RadioOfKind(c.kind), c.radio);
    }
    // Ids next to the group give -1, while an unknown kind gives 0 as its id.
    EXPECT_EQ(CNewPaletteChoice::KindOfRadio(1019), -1);
    EXPECT_EQ(CNewPaletteChoice::KindOfRadio(1023), -1);
    EXPECT_EQ(CNewPaletteChoice::RadioOfKind(3), 0);
    EXPECT_EQ(CNewPaletteChoice::RadioOfKind(-1), 0);
}

TEST(NewPaletteChoice, ARememberedOptionOutsideTheKindsPreselectsTheResetKind)
{
    const struct {
        int option, kind;
    } cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {0x7FFFFFFF, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CNewPaletteChoice::KindFromOption(c.option), c.kind) << c.option;
        // Whatever was stored, the new palette gets one of the three shapes.
        TestPalette palette;
        ASSERT_TRUE(palette.CreateShape(CNewPaletteChoice::KindFromOption(c.option))) << c.option;
        EXPECT_EQ(palette.GetPaletteType(), c.kind);
    }
    EXPECT_EQ(CNewPaletteChoice::ResetKind(), 0);
}
