// CStatusTexts: the seven fields every document's status text is made of, and the two forms
// they are shown in: the four panes of the status bar and the one line of string 410. A
// document fills the fields from its status record; both forms come from the same fields,
// so the panes and the line always agree.
#pragma once

#include "platform/String.h"

#include <climits>

struct CStatusTexts {
    // The x or y of a status record that has no position. Every other value is one: a cell's
    // dots run below 0, so -1 is a place like any other.
    static const int NoPosition = INT_MIN;

    // The kind of position ("dot", or "---" where there is none), the x and y of the cursor,
    // the character number, the palette field, the second palette field and the document's
    // own last field. Defaults: no position, no character, "-" palettes, "---------".
    CString kind = "---";
    CString x = "---";
    CString y = "---";
    CString character = "---";
    CString palette = "-";
    CString palette2 = "-";
    CString last = "---------";

    // value in format; unknown (the stars of a value not known) when value is -1.
    static CString ValueOr(int value, const char* format, const char* unknown);
    // The fields of a cursor on a dot: kind "dot", the position, the character number in
    // three hexadecimal digits and the palette in one; stars for a position not known
    // (NoPosition) and for a character or palette not known (-1).
    static CStatusTexts AtDot(int x, int y, int character, int palette);
    // The pane texts: "POS(kind):xxy", "CHR:character", "PAL:palettexpalette2" and last.
    void FormatPanes(CString texts[4]) const;
    // The one-line text: string 410 (IDS_STATUS_TEXT) filled with the seven fields.
    CString FormatLine() const;
};
