// The grid palette control: model, properties, selection methods, automation table, events.
#include "GridoraCtrl.h"
#include "GridoraGuids.h"
#include "GridoraResource.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// The assertion below ties the flags to their combined value, so a changed flag stops the build
// until the number is changed too.
const DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                          OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
static_assert(kMiscStatus == 0x20191, "misc status of the grid palette control");

// Event DISPIDs of _DGridoraxEvents.
enum {
    // Values count up from 1, which makes eventPreMove 9. They are the numbers a container
    // receives, so a new event belongs at the end.
    eventCopied = 1,
    eventPasted,
    eventThumbMove,
    eventClickPalette,
    eventLineCopied,
    eventMoved,
    eventDblClickSelections,
    eventPrePaste,
    eventPreMove
};

// The cast is unchecked. It holds because this table is handed out by
// CGridoraCtrl::GetDispatchTable, so the control passed in is expected to be a CGridoraCtrl.
CGridoraCtrl& Self(COleControl& c) { return static_cast<CGridoraCtrl&>(c); }

#define GRID_PARAMS(...)                                                                                     \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }
// A short passed by reference, for members that hand values back through their parameters.
const VARTYPE PI2 = VT_BYREF | VT_I2;

// The automation table: an entry's position (from 1) is its DISPID; the stock members
// carry their own. Order and types must stay as the type library declares them.
const DispEntry kDispatch[] = {
    {"EnableInsertMode",
     0,
     true,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetEnableInsertMode()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetEnableInsertMode(k.Bool(0)); }},
    {"EnableShadowPalette",
     0,
     true,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetEnableShadowPalette()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetEnableShadowPalette(k.Bool(0)); }},
    {"style",
     0,
     true,
     VT_I4,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI4(Self(c).GetStyle()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetStyle(k.I4(0)); }},
    {"EnableLineDraw",
     0,
     true,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetEnableLineDraw()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetEnableLineDraw(k.Bool(0)); }},
    {"SelectMode",
     0,
     true,
     VT_I2,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetSelectMode()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetSelectMode(k.I2(0)); }},
    {"bRestoreSelections",
     0,
     true,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetRestoreSelections()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetRestoreSelections(k.Bool(0)); }},
    {"nKeepSelection",
     0,
     true,
     VT_I2,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetKeepSelection()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetKeepSelection(k.I2(0)); }},
    {"SetViewPort", 0, false, VT_EMPTY, GRID_PARAMS(VT_I2, VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) { Self(c).SetViewPort(k.I2(0), k.I2(1), k.I2(2)); }, nullptr},
    {"SetPaletteSize", 0, false, VT_BOOL, GRID_PARAMS(VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).SetPaletteSize(k.I2(0))); }, nullptr},
    {"GetPalette", 0, false, VT_I4, GRID_PARAMS(VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnI4(Self(c).GetPalette(k.I2(0))); }, nullptr},
    {"SetPalette", 0, false, VT_EMPTY, GRID_PARAMS(VT_I2, VT_I4),
     [](COleControl& c, CDispCall& k) { Self(c).SetPalette(k.I2(0), k.I4(1)); }, nullptr},
    {"SetDefault",
     0,
     false,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).SetDefault()); },
     nullptr},
    {"GetPaletteSize",
     0,
     false,
     VT_I2,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetPaletteSize()); },
     nullptr},
    {"GetViewPort", 0, false, VT_I2, GRID_PARAMS(PI2, PI2),
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetViewPort(k.PI2(0), k.PI2(1))); }, nullptr},
    {"SetSelection", 0, false, VT_BOOL, GRID_PARAMS(VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).SetSelection(k.I2(0), k.I2(1))); }, nullptr},
    {"GetSelection", 0, false, VT_I2, GRID_PARAMS(VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetSelection(k.I2(0))); }, nullptr},
    {"SetSelections", 0, false, VT_BOOL, GRID_PARAMS(VT_I2, VT_I2, VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) {
         k.ReturnBool(Self(c).SetSelections(k.I2(0), k.I2(1), k.I2(2), k.I2(3)));
     },
     nullptr},
    {"GetSelections", 0, false, VT_BOOL, GRID_PARAMS(PI2, PI2, PI2, PI2),
     [](COleControl& c, CDispCall& k) {
         k.ReturnBool(Self(c).GetSelections(k.PI2(0), k.PI2(1), k.PI2(2), k.PI2(3)));
     },
     nullptr},
    {"CopyToClipboard",
     0,
     false,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).CopyToClipboard()); },
     nullptr},
    {"CanPaste",
     0,
     false,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).CanPaste()); },
     nullptr},
    {"Paste", 0, false, VT_BOOL, GRID_PARAMS(VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).Paste(k.I2(0), k.I2(1))); }, nullptr},
    {"CreatePalette",
     0,
     false,
     VT_I4,
     {},
     [](COleControl& c, CDispCall& k) {
         // An OLE_HANDLE carries the 32 significant bits of the GDI handle.
         k.ReturnI4(static_cast<long>(reinterpret_cast<INT_PTR>(Self(c).CreatePalette())));
     },
     nullptr},
    {"HitTest", 0, false, VT_I2, GRID_PARAMS(VT_I4, VT_I4),
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).HitTest(k.I4(0), k.I4(1))); }, nullptr},
    {"RecalcLayout",
     0,
     false,
     VT_EMPTY,
     {},
     [](COleControl& c, CDispCall&) { Self(c).RecalcLayout(); },
     nullptr},
    {"GetFlag", 0, false, VT_I4, GRID_PARAMS(VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnI4(Self(c).GetFlag(k.I2(0))); }, nullptr},
    {"SetFlag", 0, false, VT_BOOL, GRID_PARAMS(VT_I2, VT_I4),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).SetFlag(k.I2(0), k.I4(1))); }, nullptr},
    {"InvertCheckSelections", 0, false, VT_EMPTY, GRID_PARAMS(VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) { Self(c).InvertCheckSelections(k.I2(0), k.I2(1)); }, nullptr},
    {"IsSelect", 0, false, VT_BOOL, GRID_PARAMS(VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).IsSelect(k.I2(0), k.I2(1))); }, nullptr},
    {"GetWindowsPalette", 0, false, VT_I4, GRID_PARAMS(VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnI4(static_cast<long>(Self(c).GetWindowsPalette(k.I2(0)))); },
     nullptr},
    {"SetWindowsPalette", 0, false, VT_EMPTY, GRID_PARAMS(VT_I2, VT_I4),
     [](COleControl& c, CDispCall& k) {
         Self(c).SetWindowsPalette(k.I2(0), static_cast<OLE_COLOR>(k.I4(1)));
     },
     nullptr},
    {"GetSelectLine", 0, false, VT_BOOL, GRID_PARAMS(PI2, PI2),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetSelectLine(k.PI2(0), k.PI2(1))); }, nullptr},
    {"SetSelectLine", 0, false, VT_BOOL, GRID_PARAMS(VT_I2, VT_I2),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).SetSelectLine(k.I2(0), k.I2(1))); }, nullptr},
    {"AboutBox", DISPID_ABOUTBOX, false, VT_EMPTY, {}, &COleControl::DispAboutBox, nullptr},
    {"Enabled",
     DISPID_ENABLED,
     true,
     VT_BOOL,
     {},
     &COleControl::DispGetEnabled,
     &COleControl::DispSetEnabled},
    {"BorderStyle",
     DISPID_BORDERSTYLE,
     true,
     VT_I2,
     {},
     &COleControl::DispGetBorderStyle,
     &COleControl::DispSetBorderStyle},
};

// The entry count comes from the array itself, so it follows when an entry is added.
const COleDispatchTable kDispatchTable(kDispatch, sizeof kDispatch / sizeof kDispatch[0]);

// The index is held against the vector's own size as well as max, because the two can differ:
// FreeArrays sets m_max to 0 but leaves m_flags filled. Outside either limit the result is 0.
template <class T>
T ElementOrZero(const std::vector<T>& v, int i, int max)
{
    return (i >= 0 && i < max && i < static_cast<int>(v.size())) ? v[i] : T(0);
}

}  // namespace

CGridoraCtrl::CGridoraCtrl() = default;

CGridoraCtrl::~CGridoraCtrl()
{
    ReleaseClipboardSource();
    if (m_numberFont)
        DeleteObject(m_numberFont);
}

// When memory runs out, new gives null here instead of throwing, and the caller receives null.
IUnknown* CGridoraCtrl::CreateObject() { return static_cast<IDispatch*>(new (std::nothrow) CGridoraCtrl); }

// ---------------------------------------------------------------- model

void CGridoraCtrl::FreeArrays()
{
    // Swapping with an empty temporary gives the memory back, which clear() need not do. m_flags
    // is not freed here, but with m_max at 0 GetFlag returns 0 and SetFlag refuses.
    std::vector<uint32_t>().swap(m_colors);
    std::vector<COLORREF>().swap(m_winColors);
    std::vector<int32_t>().swap(m_mapping);
    m_max = 0;
}

// The old palette goes before the new size is looked at, so a size below 1 or a failed allocation
// leaves the control with no entries. On success the values, display colours and flags are all 0.
BOOL CGridoraCtrl::SetPaletteSize(short max)
{
    FreeArrays();
    if (max < 1)
        return FALSE;
    try {
        m_colors.assign(max, 0);
        m_winColors.assign(max, 0);
    } catch (const std::bad_alloc&) {
        FreeArrays();
        return FALSE;
    }
    // m_max is set once both colour arrays exist. If the next two allocations fail, FreeArrays
    // takes it back to 0, so the size never outlives its arrays.
    m_max = max;
    try {
        m_flags.assign(max, 0);
        m_mapping.resize(max);
    } catch (const std::bad_alloc&) {
        FreeArrays();
        std::vector<int32_t>().swap(m_flags);
        return FALSE;
    }
    // Each entry starts mapped to itself.
    for (int i = 0; i < max; ++i)
        m_mapping[i] = i;
    return TRUE;
}

// An index outside the palette reads as 0, which a caller cannot tell from a stored 0.
long CGridoraCtrl::GetPalette(short i) const { return static_cast<long>(ElementOrZero(m_colors, i, m_max)); }

void CGridoraCtrl::SetPalette(short i, long value)
{
    // An index outside the palette is ignored without notice, unlike SetFlag, which reports it
    // with FALSE. Nothing is redrawn here.
    if (i >= 0 && i < m_max && i < static_cast<int>(m_colors.size()))
        m_colors[i] = static_cast<uint32_t>(value);
}

OLE_COLOR CGridoraCtrl::GetWindowsPalette(short i) const { return ElementOrZero(m_winColors, i, m_max); }

void CGridoraCtrl::SetWindowsPalette(short i, OLE_COLOR value)
{
    if (i >= 0 && i < m_max && i < static_cast<int>(m_winColors.size()))
        m_winColors[i] = value;
}

long CGridoraCtrl::GetFlag(short no) const { return ElementOrZero(m_flags, no, m_max); }

BOOL CGridoraCtrl::SetFlag(short no, long flag)
{
    if (no < 0 || no >= m_max || no >= static_cast<int>(m_flags.size()))
        return FALSE;
    m_flags[no] = flag;
    return TRUE;
}

long CGridoraCtrl::GetMapping(int i) const { return ElementOrZero(m_mapping, i, m_max); }

// The values are stored as given, even zero or negative ones. That is why the methods that divide
// by m_columns or m_rows test them first. The layout depends on all three, so it is worked out
// again at the end.
void CGridoraCtrl::SetViewPort(short columns, short rows, short offset)
{
    m_columns = columns;
    m_rows = rows;
    m_offset = offset;
    RecalcLayout();
}

// Either pointer may be null when that number is not wanted; the offset comes back as the result.
short CGridoraCtrl::GetViewPort(short* columns, short* rows) const
{
    if (columns)
        *columns = static_cast<short>(m_columns);
    if (rows)
        *rows = static_cast<short>(m_rows);
    return static_cast<short>(m_offset);
}

// Gives a 16 by 16 view of 256 random greys. The palette is made first, since SetPaletteSize can
// fail and the loop writes straight into its arrays.
BOOL CGridoraCtrl::SetDefault()
{
    if (!SetPaletteSize(256))
        return FALSE;
    m_columns = 16;
    m_rows = 16;
    m_offset = 0;
    RecalcLayout();
    for (int i = 0; i < 256; ++i) {
        uint32_t v = static_cast<uint32_t>(std::rand() % 256);
        // Multiplying by 0x010101 repeats the byte in the three colour places: 0x40 becomes
        // 0x404040, a grey.
        m_colors[i] = v * 0x010101u;
        m_winColors[i] = v * 0x010101u;
    }
    m_style = 255;
    SetModifiedFlag();
    // The layout is calculated a second time because the style has changed since the first, as
    // SetStyle does after a change.
    RecalcLayout();
    InvalidateControl();
    return TRUE;
}

// Builds a Windows palette from the display colours, not from the values in m_colors. The handle
// is not kept here, so freeing it falls to the caller. An empty palette gives null.
HPALETTE CGridoraCtrl::CreatePalette() const
{
    if (m_max <= 0 || m_winColors.empty())
        return nullptr;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is used.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_max);
    auto* pal = reinterpret_cast<LOGPALETTE*>(buffer.data());
    // Windows expects this version number in a logical palette.
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(m_max);
    for (int i = 0; i < m_max; ++i) {
        pal->palPalEntry[i].peRed = GetRValue(m_winColors[i]);
        pal->palPalEntry[i].peGreen = GetGValue(m_winColors[i]);
        pal->palPalEntry[i].peBlue = GetBValue(m_winColors[i]);
        pal->palPalEntry[i].peFlags = 0;
    }
    return ::CreatePalette(pal);
}

// ---------------------------------------------------------------- cells and entries

int CGridoraCtrl::CellToEntry(int c, int r) const
{
    // A cell outside the view gives -1. Inside, the offset is added: with 16 columns and offset
    // 32, cell (3, 2) is entry 16 * 2 + 32 + 3 = 67. The result is not compared with m_max, so a
    // view larger than the palette can yield an entry that does not exist.
    if (c < 0 || c >= m_columns || r < 0 || r >= m_rows)
        return -1;
    return m_columns * r + m_offset + c;
}

// The cell is first pulled into the view, then the entry into the palette. With a 16 by 16 view
// and offset 0, cell (20, -3) becomes (15, 0) and so entry 15. With an empty palette the result is
// 0 although no entry 0 exists.
int CGridoraCtrl::CellToEntryClamped(int c, int r) const
{
    c = std::max(0, std::min(c, m_columns - 1));
    r = std::max(0, std::min(r, m_rows - 1));
    return std::max(0, std::min(m_columns * r + m_offset + c, m_max - 1));
}

// The offset is not taken off: the cell is that of a grid beginning at entry 0, the same numbering
// SetSelections uses. With 16 columns index 35 is cell (3, 2).
POINT CGridoraCtrl::EntryToCell(int index) const
{
    if (m_columns < 1)
        return {-1, -1};
    return {index % m_columns, index / m_columns};
}

// Turns an index counted along the rows into one counted down the columns. In a grid of 4 columns
// and 3 rows, index 5 is column 1, row 1 and becomes 3 * 1 + 1 = 4.
int CGridoraCtrl::RowToColumnMajor(int i) const
{
    if (m_columns < 1 || m_rows < 1)
        return -1;
    return m_rows * (i % m_columns) + i / m_columns;
}

int CGridoraCtrl::ColumnToRowMajor(int j) const
{
    if (m_columns < 1 || m_rows < 1)
        return -1;
    // The way back: in the same 4 by 3 grid, 4 gives column 1, row 1 and so index 5. The check
    // below also catches -1, whose remainder is negative, and 12, which would be column 4.
    int column = j / m_rows, row = j % m_rows;
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return -1;
    return m_columns * row + column;
}

// ---------------------------------------------------------------- selection

void CGridoraCtrl::ApplyRowLimit()
{
    // Holds a selection to one row, but only in mode 1 with insert mode on, style bit 0x200 set
    // and both ends present; otherwise nothing changes.
    if (m_selectMode != 1 || !m_enableInsertMode || !(m_style & 0x200) || m_selAnchor == -1 ||
        m_selEnd == -1 || m_columns < 1)
        return;
    // The anchor's row wins and the end keeps its column. With 16 columns and offset 0, anchor 18
    // is row 1 and end 37 is row 2, column 5, so the end moves to 16 + 5 = 21.
    int r = m_selAnchor / m_columns;
    m_selAnchor = CellToEntry(m_selAnchor % m_columns, r);
    m_selEnd = CellToEntry(m_selEnd % m_columns, r);
}

// Four numbered selectors are kept, each accepting -2 up to the last entry. Selector 0 also
// replaces the selected range with that one entry, or with none when the number is negative.
BOOL CGridoraCtrl::SetSelection(short selector, short no)
{
    if (selector < 0 || selector > 3 || no < -2 || no >= m_max)
        return FALSE;
    m_selectors[selector] = no;
    if (selector == 0)
        m_selAnchor = m_selEnd = no;
    return TRUE;
}

short CGridoraCtrl::GetSelection(short selector) const
{
    if (selector < 0 || selector > 3)
        return -1;
    return static_cast<short>(m_selectors[selector] & 0xFFFF);
}

// Takes two opposite corners as cells, which must all lie in the view, or the old selection stays.
// The selectors read by GetSelection are not touched.
BOOL CGridoraCtrl::SetSelections(short left, short top, short right, short bottom)
{
    if (left < 0 || left >= m_columns || right < 0 || right >= m_columns || top < 0 || top >= m_rows ||
        bottom < 0 || bottom >= m_rows)
        return FALSE;
    m_selAnchor = m_columns * top + left;
    m_selEnd = m_columns * bottom + right;
    ApplyRowLimit();
    return TRUE;
}

BOOL CGridoraCtrl::GetSelections(short* left, short* top, short* right, short* bottom) const
{
    if (m_columns < 1)
        return FALSE;
    // Anchor and end can lie either way round, so the smaller and larger coordinates are sorted
    // out: anchor (5, 1) and end (2, 3) give left 2, top 1, right 5, bottom 3. Without a selection
    // the outputs are still written, and the result is FALSE.
    POINT a = EntryToCell(m_selAnchor), e = EntryToCell(m_selEnd);
    // Division truncates towards zero: an index of -1 gives column -1, row 0.
    int l = std::min(a.x, e.x), t = std::min(a.y, e.y);
    if (left)
        *left = static_cast<short>(l);
    if (top)
        *top = static_cast<short>(t);
    if (right)
        *right = static_cast<short>(std::max(a.x, e.x));
    if (bottom)
        *bottom = static_cast<short>(std::max(a.y, e.y));
    return l >= 0 && t >= 0;
}

// Selects len entries from start on, along the rows or, in mode 2, down the columns.
BOOL CGridoraCtrl::SetSelectLine(short start, short len)
{
    if (start < 0 || len < 1)
        return FALSE;
    m_selAnchor = start;
    // In mode 2 the end is found in column order. In a grid of 4 columns and 3 rows, start 5 and
    // length 3 go from position 4 to 6, which is entry 2; in the other modes the end is entry 7. A
    // run past the grid in mode 2 gives an end of -1, which GetSelectLine reports as no selection.
    m_selEnd = m_selectMode == 2 ? ColumnToRowMajor(RowToColumnMajor(start) + len - 1) : start + len - 1;
    ApplyRowLimit();
    return TRUE;
}

BOOL CGridoraCtrl::GetSelectLine(short* start, short* len) const
{
    if (m_selAnchor < 0 || m_selEnd < 0)
        return FALSE;
    int s, n;
    if (m_selectMode == 2) {
        // Start and length are measured in column order, whichever end was set first. In the 4 by
        // 3 grid, anchor 2 and end 5 are positions 6 and 4, so the start is entry 5 and the length
        // 3.
        int ta = RowToColumnMajor(m_selAnchor), te = RowToColumnMajor(m_selEnd);
        s = ColumnToRowMajor(std::min(ta, te));
        n = std::abs(ta - te) + 1;
    } else {
        s = std::min(m_selAnchor, m_selEnd);
        n = std::abs(m_selAnchor - m_selEnd) + 1;
    }
    if (start)
        *start = static_cast<short>(s);
    if (len)
        *len = static_cast<short>(n);
    return TRUE;
}

// Tells whether the cell at column x, row y is selected: mode 0 compares cells with a rectangle,
// mode 1 entries with a run, mode 2 positions in column order. Any other mode selects nothing.
BOOL CGridoraCtrl::IsSelect(short x, short y) const
{
    short a, b, c, d;
    switch (m_selectMode) {
    case 0: return GetSelections(&a, &b, &c, &d) && a <= x && x <= c && b <= y && y <= d;
    case 1: {
        if (!GetSelectLine(&a, &b))
            return FALSE;
        // No separate test for a cell outside the view is needed: its -1 lies below the start,
        // which is not negative once GetSelectLine has succeeded.
        int e = CellToEntry(x, y);
        return e >= a && e <= a + b - 1;
    }
    case 2: {
        if (!GetSelectLine(&a, &b))
            return FALSE;
        int e = CellToEntry(x, y);
        if (e < 0)
            return FALSE;
        // The entries of such a run are not consecutive: 5, 9 and 2 in a 4 by 3 grid. Their column
        // positions 4, 5 and 6 are, so those are compared.
        int t = RowToColumnMajor(e), ts = RowToColumnMajor(a);
        return t >= ts && t <= ts + b - 1;
    }
    default: return FALSE;
    }
}

void CGridoraCtrl::ToggleEntry(int index)
{
    // Only entries that exist are touched, whatever the grid covers.
    if (index < 0 || index >= m_columns * m_rows || index >= m_max ||
        index >= static_cast<int>(m_flags.size()))
        return;
    // The whole flag value is replaced, not just bit 0: 5 becomes 0 and 4 becomes 1.
    m_flags[index] = (m_flags[index] & 1) ? 0 : 1;
}

void CGridoraCtrl::InvertCheckSelections(short x, short y)
{
    // A cell outside the selection is switched alone; a cell inside it switches the whole
    // selection. Each entry is inverted by itself, so a mixed selection stays mixed.
    if (!IsSelect(x, y)) {
        ToggleEntry(CellToEntry(x, y));
        return;
    }
    short a, b, c, d;
    if (m_selectMode == 0) {
        // The result need not be tested here or in the mode 1 branch, since IsSelect has just
        // succeeded through the same call.
        GetSelections(&a, &b, &c, &d);
        for (int r = b; r <= d; ++r)
            for (int col = a; col <= c; ++col)
                ToggleEntry(CellToEntry(col, r));
    } else if (m_selectMode == 1) {
        GetSelectLine(&a, &b);
        for (int i = a; i < a + b; ++i)
            ToggleEntry(i);
    } else {
        // Just mode 2 gets here, as IsSelect is FALSE for unknown modes. Its entries are not
        // consecutive, so every cell of the view is asked.
        for (int r = 0; r < m_rows; ++r)
            for (int col = 0; col < m_columns; ++col)
                if (IsSelect(static_cast<short>(col), static_cast<short>(r)))
                    ToggleEntry(CellToEntry(col, r));
    }
}

short CGridoraCtrl::HitTest(long x, long y) const
{
    int value = -1;
    POINT cell;
    // Any area other than a cell gives -1, even if HitArea has set a value.
    if (HitArea({x, y}, &value, &cell) != hitCell)
        return -1;
    return static_cast<short>(value);
}

// ---------------------------------------------------------------- properties

void CGridoraCtrl::SetStyle(long style)
{
    // The style goes in first because the layout and the redraw work from it.
    m_style = style;
    SetModifiedFlag();
    RecalcLayout();
    InvalidateControl();
}

void CGridoraCtrl::SetSelectMode(short mode)
{
    m_selectMode = mode;
    InvalidateControl();
    SetModifiedFlag();
}

void CGridoraCtrl::SetEnableLineDraw(BOOL v)
{
    m_enableLineDraw = v;
    InvalidateControl();
    SetModifiedFlag();
}

void CGridoraCtrl::SetRestoreSelections(BOOL v)
{
    m_bRestoreSelections = v;
    // This switch also overwrites the other property: TRUE sets m_nKeepSelection to 2 and FALSE
    // sets it to 0. SetKeepSelection does not change the switch in return, so when both are set,
    // the later call decides m_nKeepSelection.
    m_nKeepSelection = v ? 2 : 0;
    SetModifiedFlag();
}

void CGridoraCtrl::SetKeepSelection(short v)
{
    m_nKeepSelection = v;
    SetModifiedFlag();
}

// ---------------------------------------------------------------- events

void CGridoraCtrl::FireCopied(short x, short y, short width, short height)
{
    // The order and types of the arguments are what a handler receives, and the count passed to
    // FireEvent must match the array.
    CEventArg args[] = {CEventArg::I2(x), CEventArg::I2(y), CEventArg::I2(width), CEventArg::I2(height)};
    FireEvent(eventCopied, args, 4);
}

void CGridoraCtrl::FirePasted(short x, short y)
{
    CEventArg args[] = {CEventArg::I2(x), CEventArg::I2(y)};
    FireEvent(eventPasted, args, 2);
}

void CGridoraCtrl::FireThumbMove(short idThumb, short no)
{
    CEventArg args[] = {CEventArg::I2(idThumb), CEventArg::I2(no)};
    FireEvent(eventThumbMove, args, 2);
}

void CGridoraCtrl::FireClickPalette(short no)
{
    CEventArg args[] = {CEventArg::I2(no)};
    FireEvent(eventClickPalette, args, 1);
}

void CGridoraCtrl::FireMoved(long* mapping)
{
    // The mapping goes out by reference, so the handler sees the caller's own array, which has to
    // stay valid during the call.
    CEventArg args[] = {CEventArg::PI4(mapping)};
    FireEvent(eventMoved, args, 1);
}

void CGridoraCtrl::FireDblClickSelections() { FireEvent(eventDblClickSelections, nullptr, 0); }

void CGridoraCtrl::FirePrePaste(int* result, short x, short y, int* ole, long bDrop)
{
    // The result and ole go out by reference, which lets a handler write its answer into the
    // caller's variables; the caller should give them a value beforehand in case no handler does.
    CEventArg args[] = {CEventArg::PI4(result), CEventArg::I2(x), CEventArg::I2(y), CEventArg::PI4(ole),
                        CEventArg::I4(bDrop)};
    FireEvent(eventPrePaste, args, 5);
}

void CGridoraCtrl::FirePreMove(int* result, long* mapping)
{
    CEventArg args[] = {CEventArg::PI4(result), CEventArg::PI4(mapping)};
    FireEvent(eventPreMove, args, 2);
}

// ---------------------------------------------------------------- COleControl

const COleDispatchTable& CGridoraCtrl::GetDispatchTable() const { return kDispatchTable; }
REFIID CGridoraCtrl::GetDispatchIID() const { return DIID__DGridorax; }
REFIID CGridoraCtrl::GetEventIID() const { return DIID__DGridoraxEvents; }

void CGridoraCtrl::GetTypeLibID(GUID* libId, WORD* major, WORD* minor, LCID* lcid) const
{
    *lcid = kGridoraLibLocale;
    *libId = LIBID_GRIDORALib;
    *major = kGridoraLibMajor;
    *minor = kGridoraLibMinor;
}

STDMETHODIMP CGridoraCtrl::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_Gridorax;
    return S_OK;
}

UINT CGridoraCtrl::GetUserTypeNameID() const { return IDS_GRIDORA_TYPENAME; }
DWORD CGridoraCtrl::GetMiscStatus() const { return kMiscStatus; }

int CGridoraCtrl::GetPropPageIDs(CLSID* pages, int max) const
{
    // The caller's array has room for max identifiers; the return value is the number written.
    if (max < 1)
        return 0;
    pages[0] = CLSID_GridoraxPropPage;
    return 1;
}

void CGridoraCtrl::AboutBox() { DoModalAboutBox(IDD_ABOUTBOX_GRIDORA); }

// Mouse buttons, mouse movement and timer 1 are answered here; size, creation, destruction and
// dialog-key messages add a step to the base class's handling, and the rest goes straight to it.
LRESULT CGridoraCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE: {
        // The base class goes first, and its result is what is returned after the layout and the
        // redraw.
        LRESULT r = COleControl::WindowProc(msg, wp, lp);
        RecalcLayout();
        InvalidateControl();
        return r;
    }
    // Inside a dialog this makes keys such as Tab, Enter and the arrows reach the control instead
    // of moving the focus or pressing a button.
    case WM_GETDLGCODE: return COleControl::WindowProc(msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_CREATE:
        // Drops are registered against the window, so this waits until the base class has accepted
        // the creation. Returning -1 makes Windows abandon the window.
        if (COleControl::WindowProc(msg, wp, lp) == -1 || !m_dropTarget.RegisterWindow(GetHwnd()))
            return -1;
        return 0;
    // The drop registration is withdrawn while the window still exists, before the base class
    // handles its end.
    case WM_DESTROY: m_dropTarget.Revoke(); return COleControl::WindowProc(msg, wp, lp);
    case WM_LBUTTONDOWN: return OnLButtonDown(wp, lp);
    case WM_MOUSEMOVE: return OnMouseMove(wp, lp);
    case WM_LBUTTONUP: return OnLButtonUp(wp, lp);
    case WM_LBUTTONDBLCLK: return OnLButtonDblClk(wp, lp);
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return OnOtherButtonDown(msg, wp, lp);
    case WM_TIMER:
        // Timer 1 belongs to this class; other timers are left to the base class.
        if (wp == 1) {
            OnArmTimer();
            return 0;
        }
        return COleControl::WindowProc(msg, wp, lp);
    default: return COleControl::WindowProc(msg, wp, lp);
    }
}
