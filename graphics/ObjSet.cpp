/*
 * Keeps the OBJs of a cell as records, edits them field by field or whole, and converts them to
 * and from 28-byte records, hardware attribute words and expanded records. The base class owns the
 * record array, and its record edits report through OnModified, where CObjSet drops its cached
 * images. CObjSet adds the affine sets, the link to a character image and the trackers of selected
 * OBJs. The array may be longer than m_count, so an index can pass CheckIndex and still name no
 * OBJ. Sizes travel as one code, from which widths, tile counts and shape bits are derived.
 */
#include "ObjSet.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "ChrImage.h"
#include "platform/Exceptions.h"

// Four square sizes, four wide ones, four tall ones: the position is shape x 4 + size. The low
// digit of a code is the width exponent and the high digit the height exponent, so 0x12 is 8 << 2
// = 32 dots wide and 8 << 1 = 16 high. Stepping the size of an OBJ walks this list in order.
const BYTE SizeCodeList[12] = {0x00, 0x11, 0x22, 0x33, 0x01, 0x02, 0x12, 0x23, 0x10, 0x20, 0x21, 0x32};

namespace {
// Held but not owned: whoever installs a lookup must take it out again before destroying it.
ICharacterImageLookup* g_characterLookup = nullptr;

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

int WidthExponent(int code) { return code & 3; }
int HeightExponent(int code) { return (code >> 4) & 3; }
// The key height-exponent x 4 + width-exponent of a code.
int SizeKey(int code) { return ((code >> 2) & 0xC) | (code & 3); }
// Gives -1 for a code that is none of the twelve sizes, such as 0x03; the step methods then leave
// the size as it is.
int SizeListIndex(int code)
{
    for (int i = 0; i < 12; ++i)
        if (SizeCodeList[i] == (code & 0xFF))
            return i;
    return -1;
}
// Code 0x12 gives 4 x 2 = 8 tiles.
int TilesOf(int code) { return (1 << WidthExponent(code)) * (1 << HeightExponent(code)); }
// Character names count in steps of one 16-colour tile; a 256-colour tile (a mode other than 7)
// takes up two of them.
int UnitsPerTile(int mode) { return mode == 7 ? 1 : 2; }
}  // namespace

// Returns the lookup that was installed before, so that a caller can put it back when it is done.
ICharacterImageLookup* SetCharacterImageLookup(ICharacterImageLookup* lookup)
{
    ICharacterImageLookup* previous = g_characterLookup;
    g_characterLookup = lookup;
    return previous;
}

// Null stands for three cases alike: no path, no lookup installed, or a lookup that found nothing.
// Callers have to be ready for it.
CChrImage* FindCharacterImageFor(const char* path)
{
    if (!path || !path[0] || !g_characterLookup)
        return nullptr;
    return g_characterLookup->FindCharacterImage(path);
}

int ObjWidth(const ObjRecord& r) { return 8 << WidthExponent(r.sizeCode); }
int ObjHeight(const ObjRecord& r) { return 8 << HeightExponent(r.sizeCode); }

RECT ObjPlainBox(const ObjRecord& r)
{
    RECT box = {r.x, r.y, r.x + ObjWidth(r), r.y + ObjHeight(r)};
    return box;
}

RECT ObjDisplayedBox(const ObjRecord& r)
{
    // The box doubles when both flags are set; the double-size flag alone changes nothing. A 16 x
    // 8 OBJ then shows in 32 x 16 dots, with the same left top corner.
    bool doubled = (r.flags & (ObjFlagAffine | ObjFlagDoubleSize)) == (ObjFlagAffine | ObjFlagDoubleSize);
    int k = doubled ? 2 : 1;
    RECT box = {r.x, r.y, r.x + k * ObjWidth(r), r.y + k * ObjHeight(r)};
    return box;
}

// Writes the 28 bytes of a record to out, which must have room for them. Each field goes to a
// fixed place with its low byte first, so the layout does not depend on the compiler.
// ObjRecordFromBytes reads the same places: change both together.
void ObjRecordToBytes(const ObjRecord& r, BYTE* out)
{
    auto put16 = [&](int at, WORD v) {
        out[at] = BYTE(v);
        out[at + 1] = BYTE(v >> 8);
    };
    auto put32 = [&](int at, INT32 v) {
        // Shifting the unsigned value gives the two's complement bytes of a negative place: -2
        // becomes FE FF FF FF.
        DWORD u = static_cast<DWORD>(v);
        for (int i = 0; i < 4; ++i)
            out[at + i] = BYTE(u >> (8 * i));
    };
    put16(0, r.name);
    put16(2, r.mode);
    put32(4, r.x);
    put32(8, r.y);
    put16(12, r.priority);
    put16(14, r.group);
    put16(16, r.flags);
    put16(18, r.affineIndex);
    out[20] = r.palette;
    out[21] = r.sizeCode;
    out[22] = r.hflip;
    out[23] = r.vflip;
    out[24] = r.selected;
    std::memcpy(out + 25, r.padding, 3);
}

ObjRecord ObjRecordFromBytes(const BYTE* b)
{
    auto get16 = [&](int at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); };
    auto get32 = [&](int at) {
        DWORD u = 0;
        // Each byte is widened to an unsigned 32-bit value before the shift, so the top byte does
        // not run into a sign bit.
        for (int i = 0; i < 4; ++i)
            u |= static_cast<DWORD>(b[at + i]) << (8 * i);
        return static_cast<INT32>(u);
    };
    ObjRecord r = {};
    r.name = get16(0);
    r.mode = get16(2);
    r.x = get32(4);
    r.y = get32(8);
    r.priority = get16(12);
    r.group = get16(14);
    r.flags = get16(16);
    r.affineIndex = get16(18);
    r.palette = b[20];
    r.sizeCode = b[21];
    r.hflip = b[22];
    r.vflip = b[23];
    r.selected = b[24];
    std::memcpy(r.padding, b + 25, 3);
    return r;
}

// =======================================================================================
// CObjSetBase

CObjSetBase::CObjSetBase(const char* path, int setFlag, int transparentBackground)
    : m_setFlag(setFlag), m_transparentBackground(transparentBackground)
{
    // lstrcpynA cuts a longer path to MAX_PATH - 1 characters and still ends it with a zero.
    if (path)
        lstrcpynA(m_path, path, MAX_PATH);
    m_colour = GetSysColor(COLOR_ACTIVEBORDER);
}

CObjSetBase::~CObjSetBase() = default;

void CObjSetBase::SetSetFlag(int flag) { m_setFlag = flag; }

// Tests against the length of the array, which can exceed m_count. Methods that need a real OBJ
// compare the index with m_count as well.
void CObjSetBase::CheckIndex(int index) const
{
    if (index < 0 || index >= m_records.GetSize())
        AfxThrowInvalidArgException();
}

// Making the array longer adds room but no OBJs: m_count stays until one is added.
void CObjSetBase::SetRecordCount(int n)
{
    m_records.SetSize(n);
    if (m_count > n)
        m_count = n;  // the count never names records that are gone
}

// Stores one field without side effects on the others. The flag kinds can set their bit here but
// not clear it, which suits building a new OBJ whose flags start at 0. SetObjField handles those
// kinds itself and passes on the rest. An unknown kind changes nothing.
void CObjSetBase::PutFieldPlain(ObjRecord& r, int kind, int value)
{
    switch (kind) {
    case ObjFieldGroup: r.group = WORD(value); break;
    case ObjFieldX: r.x = Clamp(value, -256, 255); break;
    case ObjFieldY: r.y = Clamp(value, -128, 127); break;
    case ObjFieldFlips:
        // Bit 0 of the value is the horizontal flip and bit 1 the vertical one, so 3 sets both.
        r.hflip = BYTE(value & 1);
        r.vflip = BYTE((value >> 1) & 1);
        break;
    case ObjFieldName: r.name = WORD(value); break;
    case ObjFieldPalette: r.palette = BYTE(value); break;
    case ObjFieldSizeCode: r.sizeCode = BYTE(value); break;
    // The value asks whether the OBJ has 256 colours: mode 6 if so, mode 7 if not.
    case ObjFieldMode: r.mode = value ? 6 : 7; break;
    case ObjFieldTranslucent:
        if (value)
            r.flags |= ObjFlagTranslucent;
        break;
    case ObjFieldWindow:
        if (value)
            r.flags |= ObjFlagWindow;
        break;
    case ObjFieldMosaic:
        if (value)
            r.flags |= ObjFlagMosaic;
        break;
    case ObjFieldAffine:
        if (value)
            r.flags |= ObjFlagAffine;
        break;
    case ObjFieldDoubleSize:
        if (value)
            r.flags |= ObjFlagDoubleSize;
        break;
    case ObjFieldAffineIndex: r.affineIndex = WORD(value); break;
    case ObjFieldPriority: r.priority = WORD(value); break;
    default: break;
    }
}

// Builds an OBJ step by step: ObjFieldNew opens a record at the end, and the calls that follow
// fill in the last OBJ. Gives the index of that OBJ, or -1 when the set is full or there is no OBJ
// to fill yet.
int CObjSetBase::AppendObjField(int kind, int value)
{
    if (kind == ObjFieldNew) {
        if (m_count >= MaxObjs)
            return -1;
        // The array may still have a spare record from SetRecordCount; it grows when there is
        // none.
        if (m_records.GetSize() <= m_count)
            m_records.SetSize(m_count + 1);
        ObjRecord& r = Rec(m_count);
        r.flags = 0;
        r.selected = 0;
        ++m_count;
        OnModified();
        return m_count - 1;
    }
    if (m_count == 0)
        return -1;
    PutFieldPlain(Rec(m_count - 1), kind, value);
    OnModified();
    return m_count - 1;
}

int CObjSetBase::AddObjValues(int group, int x, int y, int name, int palette, int sizeCode, int flips,
                              int colours256, int translucent, int window, int mosaic, int affine,
                              int doubleSize, int affineIndex, int priority)
{
    if (m_count >= MaxObjs)
        return -1;
    ObjRecord r = {};
    r.group = WORD(group);
    r.x = Clamp(x, -256, 255);
    r.y = Clamp(y, -128, 127);
    r.name = WORD(name);
    r.palette = BYTE(palette);
    r.sizeCode = BYTE(sizeCode);
    r.hflip = BYTE(flips & 1);
    r.vflip = BYTE((flips >> 1) & 1);
    r.mode = colours256 ? 6 : 7;
    // Translucent and window exclude each other; when both are asked for, translucent wins.
    if (translucent)
        r.flags |= ObjFlagTranslucent;
    else if (window)
        r.flags |= ObjFlagWindow;
    if (mosaic)
        r.flags |= ObjFlagMosaic;
    if (affine)
        r.flags |= ObjFlagAffine;
    if (doubleSize)
        r.flags |= ObjFlagDoubleSize;
    r.affineIndex = WORD(affineIndex);
    r.priority = WORD(priority);
    return AddObj(r);
}

// Appends a copy, unselected and with its place clamped to x -256 .. 255 and y -128 .. 127. Gives
// the new index, or -1 when the set already holds MaxObjs.
int CObjSetBase::AddObj(const ObjRecord& record)
{
    if (m_count >= MaxObjs)
        return -1;
    // Copied first: the record may be one of ours, and growing the array moves it.
    ObjRecord r = record;
    if (m_records.GetSize() <= m_count)
        m_records.SetSize(m_count + 1);
    r.selected = 0;
    r.x = Clamp(r.x, -256, 255);
    r.y = Clamp(r.y, -128, 127);
    Rec(m_count) = r;
    ++m_count;
    OnModified();
    return m_count - 1;
}

// ObjFieldNew opens a record at index, where m_count means the end; other kinds write to a record
// already there. Gives 0 when the set is full. That test comes first, so a full set answers 0 for
// a wrong index too, where otherwise an exception is thrown.
int CObjSetBase::InsertObjField(int kind, int index, int value)
{
    if (kind == ObjFieldNew) {
        if (m_count >= MaxObjs)
            return 0;
        if (index < 0 || index > m_count)
            AfxThrowInvalidArgException();
        if (m_records.GetSize() <= m_count)
            m_records.SetSize(m_count + 1);
        // Moves from the end down, so each record is copied on before it is overwritten.
        for (int i = m_count; i > index; --i)
            Rec(i) = Rec(i - 1);
        ObjRecord& r = Rec(index);
        r.flags = 0;
        r.selected = 0;
        ++m_count;
        OnModified();
        return 1;
    }
    CheckIndex(index);
    PutFieldPlain(Rec(index), kind, value);
    OnModified();
    return 1;
}

int CObjSetBase::InsertObj(int index, const ObjRecord& record)
{
    if (m_count >= MaxObjs)
        return 0;
    if (index < 0 || index > m_count)
        AfxThrowInvalidArgException();
    ObjRecord r = record;  // before the array grows, as in AddObj
    if (m_records.GetSize() <= m_count)
        m_records.SetSize(m_count + 1);
    for (int i = m_count; i > index; --i)
        Rec(i) = Rec(i - 1);
    r.selected = 0;
    r.x = Clamp(r.x, -256, 255);
    r.y = Clamp(r.y, -128, 127);
    Rec(index) = r;
    ++m_count;
    OnModified();
    return 1;
}

// Switches double size so that the picture keeps its centre. A 32 x 16 OBJ at (40, 20) moves to
// (24, 12) as its box grows to 64 x 32: the centre is (56, 28) both times. Switching off moves it
// back. Near the limits the clamp at the end wins over the centre.
void CObjSetBase::SetDoubleSizeField(ObjRecord& r, bool on)
{
    const WORD both = ObjFlagAffine | ObjFlagDoubleSize;
    if (on && !(r.flags & ObjFlagDoubleSize)) {
        // Double size needs the affine flag to have an effect, so switching it on sets both.
        r.flags |= both;
        r.x -= ObjWidth(r) / 2;
        r.y -= ObjHeight(r) / 2;
    } else if (!on && (r.flags & both) == both) {
        r.flags &= ~ObjFlagDoubleSize;
        r.x += ObjWidth(r) / 2;
        r.y += ObjHeight(r) / 2;
    }
    r.x = Clamp(r.x, -256, 255);
    r.y = Clamp(r.y, -128, 127);
}

// Changes a field of an existing OBJ and keeps its flags consistent: translucent and window switch
// each other off, and double size ends with affine. An index beyond the array throws; one inside
// the array but past m_count is ignored.
void CObjSetBase::SetObjField(int kind, int index, int value)
{
    CheckIndex(index);
    if (index >= m_count)
        return;
    ObjRecord& r = Rec(index);
    auto setFlag = [&](WORD bit, bool on) {
        if (on)
            r.flags |= bit;
        else
            r.flags &= ~bit;
    };
    switch (kind) {
    case ObjFieldTranslucent:
        setFlag(ObjFlagTranslucent, value != 0);
        if (value)
            r.flags &= ~ObjFlagWindow;
        break;
    case ObjFieldWindow:
        setFlag(ObjFlagWindow, value != 0);
        if (value)
            r.flags &= ~ObjFlagTranslucent;
        break;
    case ObjFieldMosaic: setFlag(ObjFlagMosaic, value != 0); break;
    case ObjFieldAffine:
        // Double size goes first, while the affine bit is still set: SetDoubleSizeField moves the
        // OBJ back only when it finds both flags.
        if (!value && (r.flags & ObjFlagAffine))
            SetDoubleSizeField(r, false);
        setFlag(ObjFlagAffine, value != 0);
        break;
    case ObjFieldDoubleSize: SetDoubleSizeField(r, value != 0); break;
    default: PutFieldPlain(r, kind, value); break;
    }
    OnModified();
}

// Steps a number up by one and stops at its limit; flags are toggled instead. A value already past
// the limit stays as it is.
void CObjSetBase::IncrementObjField(int kind, int index)
{
    CheckIndex(index);
    if (index >= m_count)
        return;
    ObjRecord& r = Rec(index);
    switch (kind) {
    // x stops at 127 although 255 can be set: stepping keeps the OBJ where a cell is usually
    // drawn.
    case ObjFieldX:
        if (r.x < 127)
            ++r.x;
        break;
    case ObjFieldY:
        if (r.y < 127)
            ++r.y;
        break;
    // The name has no limit here: as a 16-bit value it wraps from 65535 to 0, and from 0 to 65535
    // when stepped down.
    case ObjFieldName: ++r.name; break;
    case ObjFieldPalette:
        if (r.palette < 15)
            ++r.palette;
        break;
    case ObjFieldSizeCode: {
        // A size steps through SizeCodeList, so 0x33, the last square, is followed by 0x01, the
        // first wide size. Both ends of the list hold.
        int i = SizeListIndex(r.sizeCode);
        if (i >= 0 && i < 11)
            r.sizeCode = SizeCodeList[i + 1];
        break;
    }
    // The toggles go through SetObjField, which keeps the flags that depend on each other right
    // and calls OnModified itself; hence the return.
    case ObjFieldTranslucent: SetObjField(kind, index, !(r.flags & ObjFlagTranslucent)); return;
    case ObjFieldWindow: SetObjField(kind, index, !(r.flags & ObjFlagWindow)); return;
    case ObjFieldMosaic: SetObjField(kind, index, !(r.flags & ObjFlagMosaic)); return;
    case ObjFieldAffine: SetObjField(kind, index, !(r.flags & ObjFlagAffine)); return;
    case ObjFieldDoubleSize: SetObjField(kind, index, !(r.flags & ObjFlagDoubleSize)); return;
    case ObjFieldAffineIndex:
        if (r.affineIndex < 31)
            ++r.affineIndex;
        break;
    case ObjFieldPriority:
        if (r.priority < 3)
            ++r.priority;
        break;
    default: return;
    }
    OnModified();
}

void CObjSetBase::DecrementObjField(int kind, int index)
{
    CheckIndex(index);
    if (index >= m_count)
        return;
    ObjRecord& r = Rec(index);
    switch (kind) {
    case ObjFieldX:
        // Stepping down stops at -127 for x and y alike, although SetObjField accepts lower
        // places.
        if (r.x > -127)
            --r.x;
        break;
    case ObjFieldY:
        if (r.y > -127)
            --r.y;
        break;
    case ObjFieldName: --r.name; break;
    case ObjFieldPalette:
        if (r.palette > 0)
            --r.palette;
        break;
    case ObjFieldSizeCode: {
        int i = SizeListIndex(r.sizeCode);
        if (i > 0)
            r.sizeCode = SizeCodeList[i - 1];
        break;
    }
    case ObjFieldTranslucent:
    case ObjFieldWindow:
    case ObjFieldMosaic:
    case ObjFieldAffine:
    case ObjFieldDoubleSize: IncrementObjField(kind, index); return;  // toggles
    case ObjFieldAffineIndex:
        if (r.affineIndex > 0)
            --r.affineIndex;
        break;
    case ObjFieldPriority:
        if (r.priority > 0)
            --r.priority;
        break;
    default: return;
    }
    OnModified();
}

void CObjSetBase::RemoveObj(int index)
{
    CheckIndex(index);
    // A spare record past m_count passes CheckIndex but is no OBJ, so it is refused here, before
    // m_count is touched.
    if (index >= m_count)
        AfxThrowInvalidArgException();
    for (int i = index; i + 1 < m_count; ++i)
        Rec(i) = Rec(i + 1);
    std::memset(&Rec(m_count - 1), 0, sizeof(ObjRecord));
    --m_count;
    // Shrinks the array to the OBJs left, so spare records from SetRecordCount go as well.
    m_records.SetSize(m_count);
    OnModified();
}

// Gives the lowest index in the group of the OBJ, which may be the OBJ itself. Group 0 means that
// it belongs to none: the answer is then -1.
int CObjSetBase::FindFirstInGroup(int index)
{
    CheckIndex(index);
    WORD g = Rec(index).group;
    if (g == 0)
        return -1;
    for (int i = 0; i < m_count; ++i)
        if (Rec(i).group == g)
            return i;
    return -1;
}

// Continues the walk that FindFirstInGroup starts: pass the last index found as after, until -1
// comes back.
int CObjSetBase::FindNextInGroup(int index, int after)
{
    CheckIndex(index);
    WORD g = Rec(index).group;
    if (g == 0)
        return -1;
    for (int i = std::max(after + 1, 0); i < m_count; ++i)
        if (Rec(i).group == g)
            return i;
    return -1;
}

void CObjSetBase::SetPaletteInRect(RECT rect, int palette)
{
    // An empty rectangle, such as a single click, is widened to one dot, since IntersectRect finds
    // no overlap with an empty one.
    if (rect.right == rect.left)
        ++rect.right;
    if (rect.bottom == rect.top)
        ++rect.bottom;
    bool changed = false;
    for (int i = 0; i < m_count; ++i) {
        ObjRecord& r = Rec(i);
        RECT box = ObjDisplayedBox(r), meet;
        // Selected OBJs are not hit themselves, but one still takes the new palette when an
        // unselected member of its group is hit.
        if (r.selected || !IntersectRect(&meet, &box, &rect))
            continue;
        r.palette = BYTE(palette);
        changed = true;
        if (r.group != 0)
            for (int k = 0; k < m_count; ++k)
                if (Rec(k).group == r.group)
                    Rec(k).palette = BYTE(palette);
    }
    if (changed)
        OnModified();
}

int CObjSetBase::GetFirstSelected() { return GetNextSelected(-1); }

// To visit the selected OBJs, start at -1 and pass each result back in until -1 is returned.
int CObjSetBase::GetNextSelected(int after)
{
    for (int i = std::max(after + 1, 0); i < m_count; ++i)
        if (Rec(i).selected)
            return i;
    return -1;
}

// Replaces the records, path, colour and comment of the other set. Its set flag and transparent
// background stay its own.
void CObjSetBase::CopyTo(CObjSetBase& other)
{
    other.m_records.Copy(m_records);
    other.m_count = m_count;
    std::memcpy(other.m_path, m_path, sizeof(m_path));
    other.m_colour = m_colour;
    other.m_colourIndex = m_colourIndex;
    other.m_comment = m_comment;
    other.OnModified();
}

// Says how many character numbers an OBJ takes when one number covers 1 << boundary tile units,
// rounded up. With w 2, h 1 and 256 colours there are 4 x 2 x 2 = 16 units: 16 numbers at boundary
// 0, 8 at boundary 1. A single 16-colour tile at boundary 3 still takes (1 + 7) / 8 = 1.
int CObjSetBase::GetNameUnits(int w, int h, int mode, int boundary)
{
    boundary = Clamp(boundary, 0, 3);
    int tiles = (1 << w) * (1 << h) * UnitsPerTile(mode);
    int unit = 1 << boundary;
    return (tiles + unit - 1) / unit;
}

int CObjSetBase::SizeCodeFromAttr(int shape, int size)
{
    // The hardware does not use shape 3; it is read as a square of that size so that a
    // stray value still gives a drawable OBJ.
    shape &= 3;
    if (shape == 3)
        shape = 0;
    return SizeCodeList[shape * 4 + (size & 3)];
}

// The inverse of SizeCodeFromAttr together with SizeBitsFromSizeCode. Code 0x12 has the key 1 x 4
// + 2 = 6, which gives 0x4000 here (shape 1) and 0x8000 there (size 2); SizeCodeList[1 x 4 + 2] is
// 0x12 again. The four keys that are no OBJ size (3, 7, 12 and 13) give 0 in both tables.
WORD CObjSetBase::ShapeBitsFromSizeCode(int code)
{
    static const WORD table[16] = {0,      0x4000, 0x4000, 0,      0x8000, 0, 0x4000, 0,
                                   0x8000, 0x8000, 0,      0x4000, 0,      0, 0x8000, 0};
    return table[SizeKey(code)];
}

WORD CObjSetBase::SizeBitsFromSizeCode(int code)
{
    static const WORD table[16] = {0x0000, 0x0000, 0x4000, 0,      0x0000, 0x4000, 0x8000, 0,
                                   0x4000, 0x8000, 0x8000, 0xC000, 0,      0,      0xC000, 0xC000};
    return table[SizeKey(code)];
}

// Replaces character numbers by new ones; a new number of -1 leaves the OBJ alone. Numbers count
// tiles while names count units, so both sides are multiplied: in 256 colours, number 5 is name
// 10.
bool CObjSetBase::RenumberCharacters(const int* oldNumbers, const int* newNumbers, int count)
{
    if (!oldNumbers || !newNumbers || count <= 0)
        return false;
    bool changed = false;
    for (int i = 0; i < m_count; ++i) {
        ObjRecord& r = Rec(i);
        int m = UnitsPerTile(r.mode);
        for (int k = 0; k < count; ++k)
            if (newNumbers[k] != -1 && r.name == oldNumbers[k] * m) {
                r.name = WORD(newNumbers[k] * m);
                changed = true;
                // Each OBJ is renamed at most once. Without the stop, swapping 1 and 2 would turn
                // a 1 into a 2 and a later pair could turn it back.
                break;
            }
    }
    if (changed)
        OnModified();
    return changed;
}

// =======================================================================================
// CObjSet: life, links, affine sets, word forms

CObjSet::CObjSet(const char* path, int setFlag, int transparentBackground)
    : CObjSetBase(path, setFlag, transparentBackground)
{
    for (int i = 0; i < AffineSetCount; ++i) {
        // No rotation, and 256 is a scale of 1.0 in 8.8 fixed point: every set starts out leaving
        // the picture as it is.
        m_rotation[i] = 0;
        m_scaleX[i] = 256;
        m_scaleY[i] = 256;
    }
}

CObjSet::~CObjSet() = default;

// Compares whole records byte by byte, so a different selection makes two sets differ. Spare
// records, trackers and cached images do not count.
bool CObjSet::HasSameContent(const CObjSet& other) const
{
    if (m_count != other.m_count || std::strcmp(m_path, other.m_path) != 0 || m_setFlag != other.m_setFlag ||
        m_transparentBackground != other.m_transparentBackground || m_colour != other.m_colour ||
        m_colourIndex != other.m_colourIndex || m_comment != other.m_comment)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (std::memcmp(&m_records[i], &other.m_records[i], sizeof(ObjRecord)) != 0)
            return false;
    return std::equal(std::begin(m_rotation), std::end(m_rotation), std::begin(other.m_rotation)) &&
           std::equal(std::begin(m_scaleX), std::end(m_scaleX), std::begin(other.m_scaleX)) &&
           std::equal(std::begin(m_scaleY), std::end(m_scaleY), std::begin(other.m_scaleY));
}

void CObjSet::RemoveObj(int index)
{
    CheckIndex(index);
    // Read before the removal, as afterwards the next OBJ may sit at this index.
    bool wasSelected = index < m_count && Rec(index).selected;
    CObjSetBase::RemoveObj(index);
    if (wasSelected)
        RebuildTrackers();
}

void CObjSet::OnModified() { DropCachedImages(); }

void CObjSet::DropCachedImages()
{
    m_cached.reset();
    m_cachedTransformed.reset();
}

CChrImage* CObjSet::GetCharacterDocument() { return FindCharacterImageFor(m_path); }

// Links the set to a character file; null unlinks it. When the lookup finds the image, every OBJ
// takes over its colour mode, as both must agree on how many units a tile has. Otherwise the modes
// stay.
void CObjSet::SetCharacterPath(const char* path)
{
    lstrcpynA(m_path, path ? path : "", MAX_PATH);
    if (CChrImage* characters = GetCharacterDocument()) {
        WORD mode = characters->GetMode() == 7 ? 7 : 6;
        for (int i = 0; i < m_count; ++i)
            Rec(i).mode = mode;
    }
    OnModified();
}

int CObjSet::GetAffineValue(int which, int set) const
{
    if (set < 0 || set >= AffineSetCount || which < 0 || which > 2)
        AfxThrowInvalidArgException();
    return which == 0 ? m_rotation[set] : (which == 1 ? m_scaleX[set] : m_scaleY[set]);
}

void CObjSet::IncrementAffineValue(int which, int set)
{
    if (set >= 0 && set < AffineSetCount && which >= 0 && which <= 2)
        ++(which == 0 ? m_rotation[set] : (which == 1 ? m_scaleX[set] : m_scaleY[set]));
    OnModified();
}

void CObjSet::DecrementAffineValue(int which, int set)
{
    if (set >= 0 && set < AffineSetCount && which >= 0 && which <= 2)
        --(which == 0 ? m_rotation[set] : (which == 1 ? m_scaleX[set] : m_scaleY[set]));
    OnModified();
}

// Three words per set: rotation, horizontal scale, vertical scale. The count given back is the
// number of sets, a third of the number of words.
std::vector<WORD> CObjSet::GetAffineWords(int& count)
{
    std::vector<WORD> words;
    for (int i = 0; i < AffineSetCount; ++i) {
        words.push_back(WORD(m_rotation[i]));
        words.push_back(WORD(m_scaleX[i]));
        words.push_back(WORD(m_scaleY[i]));
    }
    count = AffineSetCount;
    return words;
}

void CObjSet::SetAffineFromWords(const WORD* words, int count)
{
    if (!words)
        return;
    // Sets beyond the count keep their values.
    count = Clamp(count, 0, AffineSetCount);
    // The words are signed 16-bit values (8.8 scales may be negative to mirror, and a
    // stepped-down rotation may pass below 0): widening keeps the sign.
    for (int i = 0; i < count; ++i) {
        m_rotation[i] = static_cast<short>(words[i * 3]);
        m_scaleX[i] = static_cast<short>(words[i * 3 + 1]);
        m_scaleY[i] = static_cast<short>(words[i * 3 + 2]);
    }
    OnModified();
}

// Writes the count as a word, then three attribute words (6 bytes) per OBJ, low byte first. With
// repack, the names are dealt out anew without gaps: 16-colour OBJs with name 5 (16 x 16), name 9
// (8 x 8) and name 5 (16 x 16) get 0, 4 and 0, as the first takes four tiles and the third shares
// them.
std::vector<BYTE> CObjSet::GetAttributeWords(bool repack)
{
    std::vector<BYTE> block;
    auto put = [&](WORD v) {
        block.push_back(BYTE(v));
        block.push_back(BYTE(v >> 8));
    };
    put(WORD(m_count));
    std::vector<WORD> given(m_count);
    int counter = 0;
    for (int i = 0; i < m_count; ++i) {
        const ObjRecord& r = Rec(i);
        // The word has ten bits for the name, so matches below are looked for in these bits as
        // well.
        WORD name = r.name & 0x3FF;
        if (repack) {
            int match = -1;
            for (int k = 0; k < i && match < 0; ++k)
                if ((Rec(k).name & 0x3FF) == (r.name & 0x3FF) && Rec(k).sizeCode == r.sizeCode)
                    match = k;
            if (match >= 0)
                name = given[match];
            else {
                name = WORD(counter & 0x3FF);
                counter += TilesOf(r.sizeCode) * UnitsPerTile(r.mode);
            }
        }
        given[i] = name;
        // Places are stored as the low bits of two's complement: y -16 becomes 0xF0, x -16 becomes
        // 0x1F0.
        WORD a0 = WORD(r.y & 0xFF);
        if (r.flags & ObjFlagAffine)
            a0 |= 0x0100;
        if (r.flags & ObjFlagDoubleSize)
            a0 |= 0x0200;
        if (r.flags & ObjFlagTranslucent)
            a0 |= 0x0400;
        if (r.flags & ObjFlagWindow)
            a0 |= 0x0800;
        if (r.flags & ObjFlagMosaic)
            a0 |= 0x1000;
        if (r.mode != 7)
            a0 |= 0x2000;
        a0 |= ShapeBitsFromSizeCode(r.sizeCode);
        WORD a1 = WORD(r.x & 0x1FF);
        // The affine index takes bits 9 to 13, the same bits that hold the flips (12 and 13) of a
        // plain OBJ, so one or the other is written.
        if (r.flags & ObjFlagAffine)
            a1 |= WORD((r.affineIndex & 0x1F) << 9);
        else
            a1 |= WORD((r.hflip ? 0x1000 : 0) | (r.vflip ? 0x2000 : 0));
        a1 |= SizeBitsFromSizeCode(r.sizeCode);
        WORD a2 = WORD(name | ((r.priority & 3) << 10) | ((r.palette & 15) << 12));
        put(a0);
        put(a1);
        put(a2);
    }
    return block;
}

// Takes the block GetAttributeWords writes. The count and size are checked before the set is
// touched, so false leaves it as it was. Groups are not part of the words and are cleared.
bool CObjSet::SetFromAttributeWords(const BYTE* block, size_t size)
{
    if (!block || size < 2)
        return false;
    const int count = block[0] | (block[1] << 8);
    if (count > MaxObjs || size < 2 + 6 * static_cast<size_t>(count))
        return false;
    if (m_records.GetSize() < count)
        m_records.SetSize(count);
    for (int i = 0; i < count; ++i) {
        const BYTE* p = block + 2 + 6 * i;
        WORD a0 = WORD(p[0] | (p[1] << 8)), a1 = WORD(p[2] | (p[3] << 8)), a2 = WORD(p[4] | (p[5] << 8));
        ObjRecord& r = Rec(i);
        DecodeObjAttributeWords(a0, a1, a2, false, r);
        r.sizeCode = BYTE(SizeCodeFromAttr(a0 >> 14, a1 >> 14));
        r.selected = 0;
        r.group = 0;
    }
    m_count = count;
    // No OBJ is selected any more, so the trackers go too.
    m_trackers.clear();
    OnModified();
    return true;
}

// Writes a 32-bit count, then ObjExpandedBytes per OBJ with one field per byte or pair of bytes.
// Without repack names stay as they are. With repack each distinct pair of name and size gets the
// next free number; a shared list carries the numbering on from one call to the next, so that
// several sets can use the same characters.
std::vector<BYTE> CObjSet::GetExpandedRecords(bool repack, std::vector<SharedName>* shared, int boundary)
{
    std::vector<BYTE> block(4 + ObjExpandedBytes * static_cast<size_t>(m_count), 0);
    for (int i = 0; i < 4; ++i)
        block[i] = BYTE(static_cast<DWORD>(m_count) >> (8 * i));
    auto units = [&](const ObjRecord& r) {
        // At boundary 2 a 16 x 16 OBJ in 16 colours moves the counter on by 1, at boundary 0 by 4.
        return GetNameUnits(WidthExponent(r.sizeCode), HeightExponent(r.sizeCode), r.mode, boundary);
    };
    std::vector<WORD> given(m_count);
    int counter = 0;
    // Numbering goes on behind the last entry: given as 8 with 4 units, the next is 12. This holds
    // because entries are appended with rising numbers, so the list must be passed on in its
    // order.
    if (repack && shared && !shared->empty())
        counter = int(shared->back().given) + units(shared->back().record);
    for (int i = 0; i < m_count; ++i) {
        const ObjRecord& r = Rec(i);
        WORD name = r.name;
        if (repack && !shared) {
            int match = -1;
            for (int k = 0; k < i && match < 0; ++k)
                if (Rec(k).name == r.name && Rec(k).sizeCode == r.sizeCode)
                    match = k;
            if (match >= 0)
                name = given[match];
            else {
                name = WORD(counter);
                counter += units(r);
            }
        } else if (repack) {
            auto found = std::find_if(shared->begin(), shared->end(), [&](const SharedName& e) {
                return e.record.name == r.name && e.record.sizeCode == r.sizeCode;
            });
            if (found != shared->end())
                name = WORD(found->given);
            else {
                name = WORD(counter);
                shared->push_back({DWORD(counter), r});
                counter += units(r);
            }
        }
        given[i] = name;
        BYTE* p = block.data() + 4 + ObjExpandedBytes * i;
        p[0] = BYTE(r.x);
        p[1] = BYTE(r.x >> 8);
        p[2] = BYTE(r.y);
        p[3] = BYTE(r.y >> 8);
        p[4] = (r.flags & ObjFlagAffine) ? 1 : 0;
        p[6] = r.hflip ? 1 : 0;
        p[7] = r.vflip ? 1 : 0;
        p[8] = (r.flags & ObjFlagDoubleSize) ? 1 : 0;
        p[9] = BYTE(((r.flags & ObjFlagTranslucent) ? 1 : 0) | ((r.flags & ObjFlagWindow) ? 2 : 0));
        p[10] = (r.flags & ObjFlagMosaic) ? 1 : 0;
        p[11] = r.mode != 7 ? 1 : 0;
        p[12] = BYTE(ShapeBitsFromSizeCode(r.sizeCode) >> 14);
        p[13] = BYTE(SizeBitsFromSizeCode(r.sizeCode) >> 14);
        p[14] = BYTE(r.priority);
        p[15] = r.palette;
        p[16] = BYTE(name);
        p[17] = BYTE(name >> 8);
    }
    return block;
}

// Reads the block GetExpandedRecords writes and gives the number of OBJs, or -1 with the set
// unchanged when the block is too short or claims more than MaxObjs.
int CObjSet::SetFromExpandedRecords(const BYTE* block, size_t size)
{
    if (!block || size < 4)
        return -1;
    // The top byte is widened to unsigned before the shift, as it could otherwise reach the sign
    // bit of an int.
    DWORD count = block[0] | (block[1] << 8) | (block[2] << 16) | (DWORD(block[3]) << 24);
    if (count > MaxObjs || size < 4 + ObjExpandedBytes * size_t(count))
        return -1;
    m_records.SetSize(count);
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* p = block + 4 + ObjExpandedBytes * i;
        ObjRecord r = {};
        WORD x = WORD(p[0] | (p[1] << 8)), y = WORD(p[2] | (p[3] << 8));
        // Bit 8 is the sign of a nine-bit value: the bytes F0 FF give 0x1F0 = 496, and 496 - 512
        // is -16.
        r.x = (x & 0x100) ? int(x & 0x1FF) - 512 : int(x & 0x1FF);
        r.y = (y & 0x100) ? int(y & 0x1FF) - 512 : int(y & 0x1FF);
        if (p[4])
            r.flags |= ObjFlagAffine;
        if (p[8])
            r.flags |= ObjFlagDoubleSize;
        if (p[9] & 1)
            r.flags |= ObjFlagTranslucent;
        if (p[9] & 2)
            r.flags |= ObjFlagWindow;
        if (p[10])
            r.flags |= ObjFlagMosaic;
        r.mode = p[11] ? 6 : 7;
        r.name = WORD(p[16] | (p[17] << 8));
        r.sizeCode = BYTE(SizeCodeFromAttr(p[12], p[13]));
        r.hflip = p[6] ? 1 : 0;
        r.vflip = p[7] ? 1 : 0;
        r.priority = p[14];
        r.palette = p[15];
        Rec(int(i)) = r;
    }
    m_count = int(count);
    m_trackers.clear();
    OnModified();
    return int(count);
}

bool CObjSet::RemapPalettes(const int* table)
{
    if (!table)
        return false;
    bool changed = false;
    for (int i = 0; i < m_count; ++i) {
        ObjRecord& r = Rec(i);
        // Palette p is looked up at table[1 + p], past the first entry, so the table must have 17
        // entries.
        int wanted = table[1 + (r.palette & 15)];
        if (r.palette != wanted) {
            r.palette = BYTE(wanted);
            changed = true;
        }
    }
    return changed;
}

void CObjSet::RenumberCharactersByPairs(const int* pairs)
{
    if (!pairs)
        return;
    std::vector<int> oldNumbers, newNumbers;
    // The list ends at an old number of -1; without one, 65536 pairs are read.
    for (int k = 0; k < 65536 && pairs[2 * k] != -1; ++k) {
        oldNumbers.push_back(pairs[2 * k]);
        newNumbers.push_back(pairs[2 * k + 1]);
    }
    RenumberCharacters(oldNumbers.data(), newNumbers.data(), int(oldNumbers.size()));
}

// Tells whether an OBJ shows one of the given characters, taking the image as a sheet in which the
// next tile row lies a full image row further on. In a 16-colour image 32 tiles wide, a 16 x 16
// OBJ with name 5 covers 5 and 6, then 37 and 38. Without a linked image the answer is false.
bool CObjSet::UsesCharacters(const int* numbers, int count)
{
    CChrImage* characters = GetCharacterDocument();
    if (!characters || m_count == 0 || !numbers)
        return false;
    const int m = characters->GetMode() == 7 ? 1 : 2;
    const int rowTiles = characters->GetTileWidth();
    for (int i = 0; i < m_count; ++i) {
        const ObjRecord& r = Rec(i);
        int w = 1 << WidthExponent(r.sizeCode), h = 1 << HeightExponent(r.sizeCode);
        for (int row = 0; row < h; ++row) {
            int first = r.name + row * rowTiles * m, end = first + w * m;
            for (int k = 0; k < count; ++k)
                if (numbers[k] * m >= first && numbers[k] * m < end)
                    return true;
        }
    }
    return false;
}

void CObjSet::SetColour(int index, COLORREF custom)
{
    static const COLORREF table[8] = {0,        0x9999FF, 0x99CDFF, 0x99FFFF,
                                      0x99FF99, 0xFFFF99, 0xFFCD99, 0xFFCDFF};
    // -1 takes the custom colour, 0 the system's border colour and 1 to 7 the table; another index
    // changes nothing.
    if (index < -1 || index > 7)
        return;
    m_colourIndex = index;
    m_colour = index == -1 ? custom : (index == 0 ? GetSysColor(COLOR_ACTIVEBORDER) : table[index]);
}

// Decodes three attribute words into r. The size code, group and selection are left to the caller.
// With swappedFlips, bit 12 is read as the vertical flip and bit 13 as the horizontal one.
void DecodeObjAttributeWords(WORD a0, WORD a1, WORD a2, bool swappedFlips, ObjRecord& r)
{
    r.flags = 0;
    if (a0 & 0x0100)
        r.flags |= ObjFlagAffine;
    if (a0 & 0x0200)
        r.flags |= ObjFlagDoubleSize;
    if (a0 & 0x0400)
        r.flags |= ObjFlagTranslucent;
    if (a0 & 0x0800)
        r.flags |= ObjFlagWindow;
    if (a0 & 0x1000)
        r.flags |= ObjFlagMosaic;
    r.mode = (a0 & 0x2000) ? 6 : 7;
    r.name = a2 & 0x3FF;
    r.priority = (a2 >> 10) & 3;
    r.palette = BYTE(a2 >> 12);
    r.x = (a1 & 0x100) ? int(a1 & 0x1FF) - 512 : int(a1 & 0x1FF);
    // y has eight bits with the sign in bit 7: 0xF0 is 240 - 256 = -16.
    r.y = (a0 & 0x80) ? int(a0 & 0xFF) - 256 : int(a0 & 0xFF);
    if (a0 & 0x0100) {
        r.affineIndex = (a1 >> 9) & 0x1F;
    } else {
        const BYTE bit12 = (a1 & 0x1000) ? 1 : 0;
        const BYTE bit13 = (a1 & 0x2000) ? 1 : 0;
        r.hflip = swappedFlips ? bit13 : bit12;
        r.vflip = swappedFlips ? bit12 : bit13;
    }
}
