// CGridoractrl: calls into the grid palette control by DISPID.
#include "palette/Gridoractrl.h"

#include "platform/OleControlSite.h"

IMPLEMENT_DYNCREATE(CGridoractrl, CWnd)

namespace {
// The members of the control's automation interface the editor uses.
enum : DISPID {
    // These numbers are the contract with the control and must match its interface, since calls
    // are made by number alone. The first five are used as properties, those from kSetViewPort on
    // as methods.
    kEnableInsertMode = 1,
    kStyle = 3,
    kEnableLineDraw = 4,
    kSelectMode = 5,
    kKeepSelection = 7,
    kSetViewPort = 8,
    kSetPaletteSize = 9,
    kGetPalette = 10,
    kSetPalette = 11,
    kGetViewPort = 14,
    kSetSelection = 15,
    kGetSelection = 16,
    kSetSelections = 17,
    kGetSelections = 18,
    kCopyToClipboard = 19,
    kCanPaste = 20,
    kPaste = 21,
    kHitTest = 23,
    kGetFlag = 25,
    kInvertCheckSelections = 27,
    kSetWindowsPalette = 30,
    kGetSelectLine = 31,
};
}  // namespace

CGridoractrl::CGridoractrl() = default;

void CGridoractrl::SetViewPort(short columns, short rows, short first)
{
    // The VTS string tells InvokeHelper how to read the variable arguments, so its entries must
    // match them in number, order and type; the compiler does not check this.
    InvokeHelper(kSetViewPort, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2 VTS_I2 VTS_I2, columns, rows,
                 first);
}

BOOL CGridoractrl::SetPaletteSize(short count)
{
    // VT_BOOL results are stored through a BOOL pointer, so the variable must be a full BOOL and
    // not a VARIANT_BOOL. A failed call can surface as a COleException, as the handler in
    // CColorPaletteView::OnMaskSelection expects.
    BOOL result = FALSE;
    InvokeHelper(kSetPaletteSize, DISPATCH_METHOD, VT_BOOL, &result, VTS_I2, count);
    return result;
}

long CGridoractrl::GetPalette(short entry)
{
    long result = 0;
    // VT_I4 has to agree with the type of result, because the value is written through an untyped
    // pointer.
    InvokeHelper(kGetPalette, DISPATCH_METHOD, VT_I4, &result, VTS_I2, entry);
    return result;
}

void CGridoractrl::SetPalette(short entry, long colour)
{
    InvokeHelper(kSetPalette, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2 VTS_I4, entry, colour);
}

short CGridoractrl::GetViewPort(short* columns, short* rows)
{
    short result = 0;
    // VTS_PI2 passes the addresses themselves: the control writes into the caller's variables,
    // which must stay valid during the call. The method's own result comes back separately.
    InvokeHelper(kGetViewPort, DISPATCH_METHOD, VT_I2, &result, VTS_PI2 VTS_PI2, columns, rows);
    return result;
}

BOOL CGridoractrl::SetSelection(short selector, short entry)
{
    BOOL result = FALSE;
    InvokeHelper(kSetSelection, DISPATCH_METHOD, VT_BOOL, &result, VTS_I2 VTS_I2, selector, entry);
    return result;
}

short CGridoractrl::GetSelection(short selector)
{
    short result = 0;
    // OnMaskSelection asks with selector 0 and goes on only when the entry is not negative.
    InvokeHelper(kGetSelection, DISPATCH_METHOD, VT_I2, &result, VTS_I2, selector);
    return result;
}

BOOL CGridoractrl::SetSelections(short left, short top, short right, short bottom)
{
    BOOL result = FALSE;
    InvokeHelper(kSetSelections, DISPATCH_METHOD, VT_BOOL, &result, VTS_I2 VTS_I2 VTS_I2 VTS_I2, left, top,
                 right, bottom);
    return result;
}

BOOL CGridoractrl::GetSelections(short* left, short* top, short* right, short* bottom)
{
    BOOL result = FALSE;
    // All four corners come back through the pointers; the BOOL is separate from them.
    InvokeHelper(kGetSelections, DISPATCH_METHOD, VT_BOOL, &result, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2, left,
                 top, right, bottom);
    return result;
}

BOOL CGridoractrl::CopyToClipboard()
{
    BOOL result = FALSE;
    InvokeHelper(kCopyToClipboard, DISPATCH_METHOD, VT_BOOL, &result, VTS_NONE);
    return result;
}

BOOL CGridoractrl::CanPaste()
{
    BOOL result = FALSE;
    InvokeHelper(kCanPaste, DISPATCH_METHOD, VT_BOOL, &result, VTS_NONE);
    return result;
}

BOOL CGridoractrl::Paste(short column, short row)
{
    BOOL result = FALSE;
    InvokeHelper(kPaste, DISPATCH_METHOD, VT_BOOL, &result, VTS_I2 VTS_I2, column, row);
    return result;
}

short CGridoractrl::HitTest(long x, long y)
{
    // Starts at -1 because 0 is a usable entry number; a result left unset must not read as entry
    // 0.
    short result = -1;
    InvokeHelper(kHitTest, DISPATCH_METHOD, VT_I2, &result, VTS_I4 VTS_I4, x, y);
    return result;
}

long CGridoractrl::GetFlag(short entry)
{
    long result = 0;
    InvokeHelper(kGetFlag, DISPATCH_METHOD, VT_I4, &result, VTS_I2, entry);
    return result;
}

void CGridoractrl::InvertCheckSelections(short column, short row)
{
    // Takes a cell, not an entry number. OnMaskSelection converts with 16 columns to a row, so
    // entry 37 becomes column 5, row 2.
    InvokeHelper(kInvertCheckSelections, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2 VTS_I2, column, row);
}

void CGridoractrl::SetWindowsPalette(short entry, unsigned long colour)
{
    // The colour is unsigned here, hence VTS_UI4, whereas SetPalette passes a signed long as
    // VTS_I4.
    InvokeHelper(kSetWindowsPalette, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2 VTS_UI4, entry, colour);
}

BOOL CGridoractrl::GetSelectLine(short* start, short* length)
{
    BOOL result = FALSE;
    InvokeHelper(kGetSelectLine, DISPATCH_METHOD, VT_BOOL, &result, VTS_PI2 VTS_PI2, start, length);
    return result;
}

// Properties go through SetProperty with a single type tag instead of a VTS string; the tag must
// likewise match the argument.
void CGridoractrl::SetEnableInsertMode(BOOL on) { SetProperty(kEnableInsertMode, VT_BOOL, on); }

long CGridoractrl::Getstyle()
{
    long result = 0;
    // GetProperty writes through an untyped pointer, so VT_I4 requires a long.
    GetProperty(kStyle, VT_I4, &result);
    return result;
}

void CGridoractrl::Setstyle(long style) { SetProperty(kStyle, VT_I4, style); }

void CGridoractrl::SetEnableLineDraw(BOOL on) { SetProperty(kEnableLineDraw, VT_BOOL, on); }

// A short is widened to int when passed as a variable argument; VT_I2 has it read back and handed
// over as 16 bits.
void CGridoractrl::SetSelectMode(short mode) { SetProperty(kSelectMode, VT_I2, mode); }

void CGridoractrl::SetnKeepSelection(short keep) { SetProperty(kKeepSelection, VT_I2, keep); }
