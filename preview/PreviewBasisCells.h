// The texts of the Basis page of the preview setup window, apart from its windows: the columns
// of its BG list and animation list, how a cell's text is read as a value and a value written
// as text, the kind marks put in front of names, and the two information texts (the BG
// details and the OBJ summary).
#pragma once

#include "platform/String.h"

#include <vector>

// The columns of the BG list.
enum PreviewBgColumn {
    BgColumnNumber = 0,
    BgColumnView,
    BgColumnScreen,
    BgColumnCharacter,
    BgColumnExtPalette,
    BgColumnBg,
    BgColumnPriority,
    BgColumnX,
    BgColumnY,
    BgColumnStartX,
    BgColumnStartY,
    BgColumnScaleX,
    BgColumnScaleY,
    BgColumnRotate,
    BgColumnComment,
    BgColumnCount
};

// The columns of the animation list.
enum PreviewAnimationColumn {
    AnimationColumnNumber = 0,
    AnimationColumnView,
    AnimationColumnLabel,
    AnimationColumnX,
    AnimationColumnY,
    AnimationColumnComment,
    AnimationColumnCount
};

// At most this many BG rows: one per hardware BG.
enum { MaxBgRows = 4 };

// The numbers the lists take typed (any other text is refused with the range): a BG's X and Y
// in dots as far as the target's BG reference point reaches; its start position in characters
// up to the widest screen; an animation's X and Y as the 16-bit numbers they travel to the
// target as; a BG's scales as far as the target's affine parameters carry them (the inverse
// of a larger one would be less than 1/256). A rotation takes any finite number.
enum {
    PreviewBgPositionMin = -524288,
    PreviewBgPositionMax = 524287,
    PreviewBgStartMax = 65535,
    PreviewAnimationPositionMin = -32768,
    PreviewAnimationPositionMax = 32767,
    PreviewBgScaleMax = 256
};

// The value of a BG cell's text by column: the check state of View is not a text and reads
// -1 here as every column outside 2-14 does; the file and comment columns read 0 (their text
// is the value). "BG" reads the number of "BG%d", -1 for an empty or other text; Priority to
// Start position Y read whole numbers (0 when not a number); ScaleX and ScaleY read a number
// where 0 (or no number) gives 1.0; Rotate reads a number (0 when none) brought into
// -360..360 by steps of 360. Numbers are read by the one rule of typed numbers.
double ParseBgCellValue(int column, const char* text);
// The text of a BG cell for a value: "BG%d" (empty for a negative number), "%.2lf" for the
// scales, "%.0lf" for Rotate, "%d" for the integer columns; empty for other columns.
CString FormatBgCellValue(int column, double value);
// The BG number of a "BG" cell; -1 for an empty text or one that is not "BG%d".
int ParseBgNumberText(const char* text);
// A scale typed as a number that is not 0 but shows as 0.00 at two decimals: such a scale
// would be saved as 0 and is refused (a scale of 0 itself means 1.0).
bool IsScaleTextRefused(const char* text);
// The value of an animation cell's text: X and Y read whole numbers; other columns -1.
int ParseAnimationCellValue(int column, const char* text);
// The texts a cell of the column shows for the two ends of its values (the whole numbers it
// takes typed, the scales and turns it keeps, the BG numbers and priorities): its column is
// made wide enough for them. None for the columns of names, comments and check boxes.
std::vector<CString> BgCellRangeTexts(int column);
std::vector<CString> AnimationCellRangeTexts(int column);

// The kind marks.
extern const char* const PreviewModifiedMark;   // "* "
extern const char* const PreviewTextBgMark;     // "[T]"
extern const char* const PreviewAffineBgMark;   // "[A]"
extern const char* const PreviewCellAnimMark;   // "[C]"
extern const char* const PreviewMultiAnimMark;  // "[M]"

// "* " in front when modified; a text that is exactly one blank stays as it is.
CString AddModifiedMark(const char* text, bool modified);
// "[A]" in front for an affine BG, else "[T]"; one blank stays.
CString AddBgKindMark(const char* text, bool affine);
// "[M]" in front for a multi-cell animation, else "[C]"; one blank stays.
CString AddAnimationKindMark(const char* text, bool multiCell);
// The text with every "* ", "[T]", "[A]", "[C]" and "[M]" removed.
CString StripMarks(const char* text);
// True when the text begins with "[M]".
bool HasMultiCellMark(const char* text);

// What the OBJ summary tells.
struct PreviewObjSummaryFacts {
    bool cannotAllocate = false;  // the OBJ layer is shown and its data cannot be allocated
    int multiCellSize = 0;        // bytes
    int mapping = 0;              // 0 two-dimensional, 1-4 one-dimensional 32K-256K
    bool compression = false;
    int cellSize = 0;
    bool colors256 = false;
    bool extendedPalette = false;
    int characterSize = 0;
};
// The OBJ summary (three lines, sizes in KB rounded up), with "\r\n" line ends.
CString BuildObjSummaryText(const PreviewObjSummaryFacts& facts);

// One layer whose details the BG information lists.
struct PreviewBgDetailFacts {
    int number = 0;  // counted from 1
    int kind = 0;    // 0 text, 1 affine, other nothing
    bool extended = false;
    bool colors256 = false;
    int screenWidth = 0;
    int screenHeight = 0;
    int screenSize = 0;     // bytes
    int characterSize = 0;  // bytes
};
// The warnings the BG information starts with.
struct PreviewBgWarnings {
    bool tooManyAffine = false;   // three or more affine BGs
    bool cannotAllocate = false;  // BG data cannot be allocated
    bool fourInSharedMode = false;
};
// The BG information: the warnings, then two lines per layer, with "\r\n" line ends.
CString BuildBgInformationText(const PreviewBgWarnings& warnings, const PreviewBgDetailFacts* layers,
                               int count);
// A KB count of bytes rounded up.
int BytesToKb(int bytes);
