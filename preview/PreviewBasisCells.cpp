// The Basis page's cell rules, kind marks and information texts.
#include "preview/PreviewBasisCells.h"

#include "framework/TypedNumbers.h"
#include "preview/PreviewPageValues.h"
#include "res/CellDocIds.h"
#include "res/PreviewBasisPageIds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns the text of a list cell into the number behind it and back again, column by column, puts
// kind marks before names, and builds the two multi-line information texts. Reading goes from the
// column's case to a shared number reader and then to that column's own rule for zero, missing or
// oversized numbers. The range texts pass through the same formatter as the cells, so a width
// measured from them fits what a cell shows. The functions share no state. The information texts
// are put together with "\n" and converted to "\r\n" once, as the last step.
const char* const PreviewModifiedMark = "* ";
const char* const PreviewTextBgMark = "[T]";
const char* const PreviewAffineBgMark = "[A]";
const char* const PreviewCellAnimMark = "[C]";
const char* const PreviewMultiAnimMark = "[M]";

namespace {
// The decimal number of a cell's text by the one rule of typed numbers; false (value 0) when it
// holds none.
bool ReadDouble(const char* text, double& value)
{
    value = 0.0;
    return ReadTypedDecimalNumber(text, value);
}

CString FormatText(UINT id, int value)
{
    CString text;
    text.Format(CString::FromResource(id), value);
    return text;
}

// "\n" becomes "\r\n" for a multi-line edit box.
CString WithCrLf(const CString& text)
{
    // Pairs already present are first reduced to "\n"; without that step a "\r\n" in the text
    // would come out as "\r\r\n".
    CString result = text;
    result.Replace("\r\n", "\n");
    result.Replace("\n", "\r\n");
    return result;
}

// The turn brought into -360..360 as steps of 360 bring it (all at once, so that a turn too
// large for one step to change ends too): 725 gives 5, 720 gives 360 and -720 gives -360.
double WithinWholeTurn(double degrees)
{
    if (std::fabs(degrees) <= 360.0)
        return degrees;
    // fmod keeps the sign of the turn, so -725 gives -5. A remainder of zero means a whole
    // multiple of 360, and the sign of the turn then picks the end. The caller must keep
    // infinities and NaN out, since fmod would give NaN for them.
    const double rest = std::fmod(degrees, 360.0);
    return rest != 0.0 ? rest : (degrees > 0 ? 360.0 : -360.0);
}

// A single blank is the text the row defaults write into a name cell that has no name, so it is
// told apart from an empty text.
bool IsBlank(const char* text) { return text != nullptr && text[0] == ' ' && text[1] == '\0'; }

CString Marked(const char* mark, const char* text)
{
    // Null counts as an empty text, and an empty text is not a blank: it still gets the mark, so
    // "[T]" with null gives "[T]".
    const CString plain = text != nullptr ? text : "";
    return IsBlank(plain) ? plain : CString(mark) + plain;
}
}  // namespace

int ParseBgNumberText(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1;
    int number = -1;
    // The scan stops after the digits, so "BG2" and "BG2 x" both give 2, while "BG" alone converts
    // nothing and gives -1.
    return std::sscanf(text, "BG%d", &number) == 1 ? number : -1;
}

bool IsScaleTextRefused(const char* text)
{
    double value = 0.0;
    if (!ReadDouble(text, value) || value == 0.0)
        return false;
    // The test formats the number as the cell would and reads it back: 0.004 shows as "0.00" and
    // is refused, 0.006 shows as "0.01" and is accepted. A small negative scale shows as "-0.00",
    // which also compares equal to 0.
    CString shown;
    shown.Format("%.2lf", value);
    return std::atof(shown) == 0.0;
}

double ParseBgCellValue(int column, const char* text)
{
    switch (column) {
    case BgColumnScreen:
    case BgColumnCharacter:
    case BgColumnExtPalette:
    case BgColumnComment: return 0;
    case BgColumnBg: return ParseBgNumberText(text);
    case BgColumnPriority:
    case BgColumnX:
    case BgColumnY:
    case BgColumnStartX:
    case BgColumnStartY: return ReadPageWholeNumber(text);
    case BgColumnScaleX:
    case BgColumnScaleY: {
        double value = 0.0;
        // The scale is not held to PreviewBgScaleMax here; that limit is given to the cell when
        // its row is added.
        return ReadDouble(text, value) && value != 0.0 ? value : 1.0;
    }
    case BgColumnRotate: {
        double value = 0.0;
        // What is no finite number is no turn.
        if (!ReadDouble(text, value) || !std::isfinite(value))
            return 0.0;
        return WithinWholeTurn(value);
    }
    // The number and View columns end here. GetBgCell reads the check state of View itself before
    // it would call this.
    default: return -1;
    }
}

CString FormatBgCellValue(int column, double value)
{
    CString text;
    switch (column) {
    case BgColumnBg:
        // A negative number leaves the text empty, and ParseBgNumberText reads an empty text as
        // -1, so "no BG" survives being written and read again.
        if (value >= 0)
            text.Format("BG%d", (int)value);
        break;
    case BgColumnScaleX:
    // The text is what is read back later, so the rounding stays: a scale of 1.256 becomes "1.26",
    // and a turn of 44.6 becomes "45" below.
    case BgColumnScaleY: text.Format("%.2lf", value); break;
    case BgColumnRotate: text.Format("%.0lf", value); break;
    case BgColumnPriority:
    case BgColumnX:
    case BgColumnY:
    case BgColumnStartX:
    case BgColumnStartY: text.Format("%d", (int)value); break;
    default: break;
    }
    return text;
}

int ParseAnimationCellValue(int column, const char* text)
{
    if (column == AnimationColumnX || column == AnimationColumnY)
        return ReadPageWholeNumber(text);
    return -1;
}

std::vector<CString> BgCellRangeTexts(int column)
{
    // Columns that set just the upper end keep 0 as their lower one.
    double low = 0, high = 0;
    switch (column) {
    // BGs count from 0, so four rows end at 3 and the texts are "BG0" and "BG3".
    case BgColumnBg: high = MaxBgRows - 1; break;
    case BgColumnPriority: high = MaxBgRows - 1; break;
    case BgColumnX:
    case BgColumnY:
        low = PreviewBgPositionMin;
        high = PreviewBgPositionMax;
        break;
    case BgColumnStartX:
    case BgColumnStartY: high = PreviewBgStartMax; break;
    case BgColumnScaleX:
    case BgColumnScaleY:
        low = -PreviewBgScaleMax;
        high = PreviewBgScaleMax;
        break;
    case BgColumnRotate:
        low = -360;
        high = 360;
        break;
    default: return {};
    }
    // Using the cell's own formatter brings in signs and decimals: the scale columns give
    // "-256.00" and "256.00", X and Y give "-524288" and "524287".
    return {FormatBgCellValue(column, low), FormatBgCellValue(column, high)};
}

std::vector<CString> AnimationCellRangeTexts(int column)
{
    if (column != AnimationColumnX && column != AnimationColumnY)
        return {};
    CString low, high;
    low.Format("%d", (int)PreviewAnimationPositionMin);
    high.Format("%d", (int)PreviewAnimationPositionMax);
    return {low, high};
}

CString AddModifiedMark(const char* text, bool modified)
{
    return modified ? Marked(PreviewModifiedMark, text) : CString(text != nullptr ? text : "");
}

CString AddBgKindMark(const char* text, bool affine)
{
    return Marked(affine ? PreviewAffineBgMark : PreviewTextBgMark, text);
}

CString AddAnimationKindMark(const char* text, bool multiCell)
{
    return Marked(multiCell ? PreviewMultiAnimMark : PreviewCellAnimMark, text);
}

CString StripMarks(const char* text)
{
    CString result = text != nullptr ? text : "";
    // Marks are taken out wherever they stand, so a name carrying two of them, such as "* [T]a",
    // comes back as "a".
    for (const char* mark : {PreviewModifiedMark, PreviewTextBgMark, PreviewAffineBgMark, PreviewCellAnimMark,
                             PreviewMultiAnimMark})
        result.Replace(mark, "");
    return result;
}

// The mark must be the very first thing in the text: "* [M]a" gives false because the modified
// mark stands before it.
bool HasMultiCellMark(const char* text) { return text != nullptr && std::strncmp(text, "[M]", 3) == 0; }

// The sum is made in 64 bits because adding 1023 to a count near the top of int would overflow. 0
// gives 0, 1 and 1024 give 1, and 1025 gives 2.
int BytesToKb(int bytes) { return (int)(((long long)bytes + 1023) / 1024); }

namespace {
CString SizeText(int bytes)
{
    return CString::FromResource(IDS_PREVIEW_SIZE_LABEL) + FormatText(IDS_PREVIEW_SIZE_KB, BytesToKb(bytes));
}

CString BitModeText(bool colors256, bool extended)
{
    // The extended palette makes a difference with 256 colors alone; without them the flag is
    // ignored.
    if (!colors256)
        return CString::FromResource(IDS_PREVIEW_BITS_16X16);
    return CString::FromResource(extended ? IDS_PREVIEW_BITS_256X16 : IDS_PREVIEW_BITS_256X1);
}

UINT MappingTextId(int mapping)
{
    switch (mapping) {
    case 1: return IDS_MAPPING_1D_32K;
    case 2: return IDS_MAPPING_1D_64K;
    case 3: return IDS_MAPPING_1D_128K;
    case 4: return IDS_MAPPING_1D_256K;
    // Takes 0 as well as numbers outside 1 to 4.
    default: return IDS_MAPPING_2D;
    }
}
}  // namespace

CString BuildObjSummaryText(const PreviewObjSummaryFacts& facts)
{
    CString text;
    // No line break is added after the warning, so the resource text has to bring its own if the
    // summary is to start on a new line.
    if (facts.cannotAllocate)
        text += CString::FromResource(IDS_PREVIEW_OBJ_NOT_ALLOCATED);
    text += CString::FromResource(IDS_PREVIEW_SUMMARY_MULTICELL) + SizeText(facts.multiCellSize) + "\n";
    text += CString::FromResource(IDS_PREVIEW_SUMMARY_CELL) +
            CString::FromResource(IDS_PREVIEW_MAPPING_LABEL) +
            CString::FromResource(MappingTextId(facts.mapping));
    // Compression is told for the one-dimensional mappings; with mapping 0 the flag is left out of
    // the text.
    if (facts.mapping != 0)
        text += CString::FromResource(IDS_PREVIEW_COMPRESSION_LABEL) +
                CString::FromResource(facts.compression ? IDS_PREVIEW_ON : IDS_PREVIEW_OFF);
    text += SizeText(facts.cellSize) + "\n";
    text += CString::FromResource(IDS_PREVIEW_SUMMARY_CHARACTER) +
            CString::FromResource(IDS_PREVIEW_BIT_MODE_LABEL) +
            BitModeText(facts.colors256, facts.extendedPalette) + SizeText(facts.characterSize) + "\n";
    return WithCrLf(text);
}

CString BuildBgInformationText(const PreviewBgWarnings& warnings, const PreviewBgDetailFacts* layers,
                               int count)
{
    CString text;
    if (warnings.tooManyAffine)
        text += CString::FromResource(IDS_PREVIEW_THREE_AFFINE_BGS);
    if (warnings.cannotAllocate)
        text += CString::FromResource(IDS_PREVIEW_BG_NOT_ALLOCATED);
    if (warnings.fourInSharedMode)
        text += CString::FromResource(IDS_PREVIEW_FOUR_BGS_SHARED);
    // With null layers the text holds just the warnings, whatever count says.
    for (int i = 0; i < count && layers != nullptr; ++i) {
        const PreviewBgDetailFacts& layer = layers[i];
        text += FormatText(IDS_PREVIEW_DETAIL_SCREEN, layer.number) +
                CString::FromResource(IDS_PREVIEW_SCREEN_MODE_LABEL);
        // A kind other than 0 or 1 adds no mode name, but the layer's sizes and its character line
        // still follow.
        if (layer.kind == 0)
            text += CString::FromResource(IDS_PREVIEW_TEXT_BG);
        else if (layer.kind == 1)
            text += CString::FromResource(layer.extended ? IDS_PREVIEW_AFFINE_EXT_BG : IDS_PREVIEW_AFFINE_BG);
        CString dots;
        dots.Format(CString::FromResource(IDS_PREVIEW_DOTS_FORMAT), layer.screenWidth, layer.screenHeight);
        text += CString::FromResource(IDS_PREVIEW_DOT_SIZE_LABEL) + dots + SizeText(layer.screenSize) + "\n";
        text += FormatText(IDS_PREVIEW_DETAIL_CHARACTER, layer.number) +
                CString::FromResource(IDS_PREVIEW_BIT_MODE_LABEL) +
                BitModeText(layer.colors256, layer.extended) + SizeText(layer.characterSize) + "\n";
    }
    // Converting at the end also covers line breaks that came in with the resource texts.
    return WithCrLf(text);
}
