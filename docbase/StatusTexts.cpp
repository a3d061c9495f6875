// CStatusTexts: the status fields in the pane form and the one-line form.
#include "docbase/StatusTexts.h"

#include "res/resource.h"

// Turns a cursor's numbers into text fields, with stars for the ones not known, and joins the
// fields either into four pane strings or into one line laid out by a resource string.
CString CStatusTexts::ValueOr(int value, const char* format, const char* unknown)
{
    if (value == -1)
        return unknown;
    CString text;
    text.Format(format, value);
    return text;
}

namespace {
CString PositionText(int value)
{
    // -1 is a real coordinate here, so only NoPosition gives the stars.
    if (value == CStatusTexts::NoPosition)
        return "***";
    CString text;
    // The space flag keeps room for a sign: 5 gives "  5", -1 gives " -1" and 123 gives " 123".
    text.Format("% 3d", value);
    return text;
}
}  // namespace

CStatusTexts CStatusTexts::AtDot(int x, int y, int character, int palette)
{
    CStatusTexts t;
    t.kind = "dot";
    t.x = PositionText(x);
    t.y = PositionText(y);
    t.character = ValueOr(character, "%03X", "***");
    t.palette = ValueOr(palette, "%X", "*");
    return t;
}

void CStatusTexts::FormatPanes(CString texts[4]) const
{
    texts[0].Format("POS(%s):%sx%s", kind.GetString(), x.GetString(), y.GetString());
    texts[1].Format("CHR:%s", character.GetString());
    texts[2].Format("PAL:%sx%s", palette.GetString(), palette2.GetString());
    texts[3] = last;
}

CString CStatusTexts::FormatLine() const
{
    CString format, line;
    format.LoadString(IDS_STATUS_TEXT);
    // The resource string must take seven strings in just this order.
    line.Format(format.GetString(), kind.GetString(), x.GetString(), y.GetString(), character.GetString(),
                palette.GetString(), palette2.GetString(), last.GetString());
    return line;
}
