// The Basis page's texts: how cells read and write their values, the kind marks, the shared
// number rule of the pages and the two information texts.
#include <gtest/gtest.h>

#include "preview/PreviewBasisCells.h"
#include "preview/PreviewPageValues.h"

#include <cmath>

namespace {

// Pins down the text rules of the Basis page without opening a window: reading and writing list
// cells, marking names, reading page boxes and building the two information texts. Most checks are
// tables of a text and its expected result, so a new edge case is one more row. Reading and
// writing mirror each other: BG2 stands for 2 and an empty BG cell for -1. Text that is no number
// falls back to a neutral value, which is 1.0 for a scale and 0 for a rotation or position.
TEST(PreviewBasisCells, BgCellsReadByTheirColumnRules)
{
    // Rotations lose whole turns only while they lie beyond 360 either way, so both ends stay as
    // typed: 725 gives 5, but 720 stops at 360 rather than 0. A plain remainder would break these
    // rows. A scale of 0 reads as 1.0, the BG name is matched by case, and a position beyond the
    // int range stops at the nearest int. The number column and an index past the last column give
    // -1.
    const struct {
        int column;
        const char* text;
        double value;
    } cases[] = {
        {BgColumnRotate, "725", 5},
        {BgColumnRotate, "-725", -5},
        {BgColumnRotate, "360", 360},
        {BgColumnRotate, "-360", -360},
        {BgColumnRotate, "-400", -40},
        {BgColumnRotate, "abc", 0},
        {BgColumnRotate, "720", 360},
        {BgColumnRotate, "-1080", -360},
        // No finite number: no turn.
        {BgColumnRotate, "inf", 0},
        {BgColumnRotate, "-inf", 0},
        {BgColumnScaleX, "0", 1.0},
        {BgColumnScaleY, "", 1.0},
        {BgColumnScaleX, "2.5", 2.5},
        {BgColumnScaleY, "-0.50", -0.5},
        {BgColumnBg, "BG3", 3},
        {BgColumnBg, "", -1},
        {BgColumnBg, "bg3", -1},
        {BgColumnPriority, "2", 2},
        {BgColumnX, "-17", -17},
        // Read by the rule by which typed numbers are taken: what it takes reads as typed.
        {BgColumnY, "12abc", 0},
        {BgColumnY, "\v5", 0},
        {BgColumnX, "0x10", 16},
        {BgColumnScaleX, "12abc", 1.0},
        {BgColumnRotate, "12abc", 0},
        {BgColumnRotate, "1e999", 0},
        {BgColumnStartX, "x", 0},
        {BgColumnStartY, " 40", 40},
        {BgColumnX, "99999999999", 2147483647.0},
        {BgColumnComment, "text", 0},
        {BgColumnNumber, "1", -1},
        {BgColumnCount, "1", -1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseBgCellValue(c.column, c.text), c.value) << c.column << " '" << c.text << "'";
}

// A turn too large for steps of 360 to bring down one by one is brought within a whole turn
// all the same, at once.
TEST(PreviewBasisCells, AHugeRotateIsBroughtWithinAWholeTurn)
{
    // At 1e300 a double cannot show a difference of 360, so subtracting step by step would never
    // end. Only the bound is checked, because the digits left over from such a number carry no
    // meaning.
    for (const char* text : {"1e300", "-1e300", "123456789012345678901234567890"}) {
        const double turn = ParseBgCellValue(BgColumnRotate, text);
        EXPECT_LE(std::fabs(turn), 360.0) << text;
    }
}

TEST(PreviewBasisCells, BgCellsWriteByTheirColumnFormats)
{
    // Scales are written with two decimals, so 0.126 becomes 0.13, and rotations with none, so
    // 45.4 becomes 45. The comment and view columns have no number to write and give an empty
    // text.
    const struct {
        int column;
        double value;
        const char* text;
    } cases[] = {
        {BgColumnBg, 2, "BG2"},          {BgColumnBg, -1, ""},         {BgColumnScaleX, 1.0, "1.00"},
        {BgColumnScaleY, 0.126, "0.13"}, {BgColumnRotate, 45.4, "45"}, {BgColumnPriority, 3, "3"},
        {BgColumnStartX, 7, "7"},        {BgColumnComment, 5, ""},     {BgColumnView, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBgCellValue(c.column, c.value), c.text) << c.column;
}

TEST(PreviewBasisCells, ScalesThatShowAsZeroAreRefused)
{
    // 0.004 would be shown as 0.00 although it is not zero, so it is refused, while 0.005 is
    // accepted. A typed zero passes because the cell reader turns it into 1.0, as it does with
    // text that is no number.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"0.004", true},  {"-0.004", true}, {"0", false},   {"0.00", false},
                 {"0.005", false}, {"0.01", false},  {"abc", false}, {"3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsScaleTextRefused(c.text), c.refused) << c.text;
}

TEST(PreviewBasisCells, AnimationCellsReadIntegersOnly)
{
    // A trailing letter spoils the whole number, so 5x reads as 0 and not as 5; hexadecimal is
    // accepted. The label and comment columns hold no number and give -1.
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnX, "128"), 128);
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnY, "-3"), -3);
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnY, "no"), 0);
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnY, "5x"), 0);
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnX, "0x1F"), 31);
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnLabel, "5"), -1);
    EXPECT_EQ(ParseAnimationCellValue(AnimationColumnComment, "5"), -1);
}

TEST(PreviewBasisCells, MarksGoInFrontExceptOnTheBlankName)
{
    EXPECT_EQ(AddBgKindMark("a.zsc", true), "[A]a.zsc");
    EXPECT_EQ(AddBgKindMark("a.zsc", false), "[T]a.zsc");
    // A single space is the blank name that stands for no file or label. It must stay unmarked, or
    // an empty cell would show a mark and no longer compare equal to the blank name.
    EXPECT_EQ(AddBgKindMark(" ", true), " ");
    EXPECT_EQ(AddAnimationKindMark("Walk", true), "[M]Walk");
    EXPECT_EQ(AddAnimationKindMark("Walk", false), "[C]Walk");
    EXPECT_EQ(AddAnimationKindMark(" ", false), " ");
    EXPECT_EQ(AddModifiedMark("p.zpv", true), "* p.zpv");
    EXPECT_EQ(AddModifiedMark("p.zpv", false), "p.zpv");
    EXPECT_EQ(AddModifiedMark(" ", true), " ");
    // Marks are removed wherever they stand in the text, not just at its start.
    EXPECT_EQ(StripMarks("* [T]a[A]b[C]c[M]d"), "abcd");
    EXPECT_TRUE(HasMultiCellMark("[M]Walk"));
    // Only a mark at the very front counts, so the [C] before it hides the [M].
    EXPECT_FALSE(HasMultiCellMark("[C][M]Walk"));
}

// A page's box reads by the one rule of typed numbers: an empty box, or one that holds no
// number, reads as 0; a number beyond the int range as the nearest int.
TEST(PreviewPageValues, PageTextsReadAsTypedNumbersAre)
{
    // Blanks around a number are allowed, but a vertical tab is not, and an exponent makes the
    // text no whole number: 1e3 reads as 0. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"300", 300},
        {" 007 ", 7},
        {"0x1F", 31},
        {"-4", -4},
        {"", 0},
        {"abc", 0},
        {"16x", 0},
        {"1e3", 0},
        {"\v5", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPageWholeNumber(c.text), c.value) << c.text;
}

TEST(PreviewBasisCells, ObjSummaryNamesMappingCompressionAndSizes)
{
    PreviewObjSummaryFacts facts;
    // Sizes are rounded up to whole kilobytes: 1025 bytes show as 2KB, 2048 also as 2KB, and 0
    // stays 0KB.
    facts.multiCellSize = 1025;
    facts.cellSize = 0;
    facts.characterSize = 2048;
    EXPECT_EQ(BuildObjSummaryText(facts),
              "[Multicell    ] Size: 2KB\r\n[Cell         ] Mapping Mode: 2D Mode Size: 0KB\r\n"
              "[Character    ] Character Bit Mode: 16x16 Size: 2KB\r\n");
    // The same facts are changed step by step, so the sizes set above still apply. Mapping 3
    // selects the 128K text, and the compression part appears only for the 1D mappings, as the 2D
    // text above has none.
    facts.cannotAllocate = true;
    facts.mapping = 3;
    facts.compression = true;
    facts.colors256 = true;
    facts.extendedPalette = true;
    EXPECT_EQ(BuildObjSummaryText(facts),
              "Warning: OBJ cannot be allocated to VRAM.\r\n\r\n[Multicell    ] Size: 2KB\r\n"
              "[Cell         ] Mapping Mode: 1D mode (128K) Compression: On Size: 0KB\r\n"
              "[Character    ] Character Bit Mode: 256x16 Size: 2KB\r\n");
    // 256 colors without extended palettes give 256x1 instead of 256x16.
    facts.extendedPalette = false;
    facts.compression = false;
    facts.mapping = 1;
    const CString text = BuildObjSummaryText(facts);
    EXPECT_NE(text.Find("1D Mode (32K) Compression: Off"), -1) << text;
    EXPECT_NE(text.Find("256x1 Size"), -1) << text;
}

TEST(PreviewBasisCells, BgInformationListsWarningsThenTheMarkedLayers)
{
    PreviewBgWarnings warnings;
    warnings.tooManyAffine = true;
    warnings.fourInSharedMode = true;
    PreviewBgDetailFacts layers[2];
    // The heading uses the layer's own number and not its place in the array, so the second entry
    // shows as No.3. Its other fields keep their defaults, which read as a text BG with sizes of
    // zero.
    layers[0].number = 1;
    layers[0].kind = 1;
    layers[0].extended = true;
    layers[0].colors256 = true;
    layers[0].screenWidth = 256;
    layers[0].screenHeight = 192;
    layers[0].screenSize = 1536;
    layers[0].characterSize = 64;
    layers[1].number = 3;
    // Warnings come before the layers, each followed by a blank line. 1536 bytes round up to 2KB
    // and 64 bytes to 1KB.
    const CString text = BuildBgInformationText(warnings, layers, 2);
    EXPECT_EQ(text, "Warning: Three or more affine BGs cannot be shown.\r\n\r\n"
                    "Warning: Four BGs cannot be shown in Shared Mode. \r\n\r\n"
                    "[No.1 Screen       ] Screen Mode: Affine Extended BG Size(dot): 256x192 Size: 2KB\r\n"
                    "[No.1 Character    ] Character Bit Mode: 256x16 Size: 1KB\r\n"
                    "[No.3 Screen       ] Screen Mode: Text BG Size(dot): 0x0 Size: 0KB\r\n"
                    "[No.3 Character    ] Character Bit Mode: 16x16 Size: 0KB\r\n");
    // With a count of 0 there is no layer to read, so a null array is accepted.
    EXPECT_EQ(BuildBgInformationText(PreviewBgWarnings(), nullptr, 0), "");
}

}  // namespace
