// Selection of OBJs and the editing commands on the selected (or all) OBJs.
#include "ObjSet.h"

#include <algorithm>

#include "ChrImage.h"

namespace {
// Rounds down to the exponent of a power of two, capped at 3: 1 tile gives 0, 2 or 3 give 1, 4 to
// 7 give 2, 8 or more give 3.
int Exponent(int tiles) { return tiles >= 8 ? 3 : (tiles >= 4 ? 2 : (tiles >= 2 ? 1 : 0)); }
// Rounds a run of tiles down to 1, 2, 4 or 8. A run of 0 still gives 1, so no OBJ gets an empty
// side.
int RunLength(int n) { return n >= 8 ? 8 : (n >= 4 ? 4 : (n >= 2 ? 2 : 1)); }
// The limits are those of a signed 9-bit x and a signed 8-bit y.
bool InRange(int x, int y) { return x >= -256 && x <= 255 && y >= -128 && y <= 127; }
}  // namespace

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
// negative.
bool CObjSet::IsShiftHeld() const { return GetKeyState(VK_SHIFT) < 0; }

// Returns a snapshot of indices in ascending order. Callers may therefore append OBJs while
// walking it without visiting the new ones.
std::vector<int> CObjSet::Affected(bool all) const
{
    std::vector<int> indices;
    for (int i = 0; i < m_count; ++i)
        if (all || m_records.GetAt(i).selected)
            indices.push_back(i);
    return indices;
}

// Keeps one tracker per selected OBJ: the early return stops a second call from adding another.
// Group selection relies on this, as it may select the same OBJ repeatedly.
void CObjSet::Select(int index)
{
    CheckIndex(index);
    if (Rec(index).selected)
        return;
    Rec(index).selected = 1;
    m_trackers.push_back(MakeObjTracker());
}

void CObjSet::Deselect(int index)
{
    CheckIndex(index);
    if (!Rec(index).selected)
        return;
    Rec(index).selected = 0;
    // Trackers are made without reference to an OBJ, so removing the last one is enough to keep
    // the count in step.
    if (!m_trackers.empty())
        m_trackers.pop_back();
}

bool CObjSet::DeselectAll()
{
    bool any = false;
    // Walks the whole record array rather than the first m_count entries.
    for (int i = 0; i < m_records.GetSize(); ++i)
        if (Rec(i).selected) {
            Rec(i).selected = 0;
            any = true;
        }
    m_trackers.clear();
    return any;
}

// Restores one tracker per selected OBJ from the selected flags alone, whatever the list held
// before.
void CObjSet::RebuildTrackers()
{
    m_trackers.clear();
    for (int i = 0; i < m_count; ++i)
        if (Rec(i).selected)
            m_trackers.push_back(MakeObjTracker());
}

// Lower indices lie in front, so the first box that contains the point wins. PtInRect leaves out
// the right and bottom edges.
int CObjSet::HitTest(int x, int y)
{
    POINT point = {x, y};
    for (int i = 0; i < m_count; ++i) {
        RECT box = ObjDisplayedBox(Rec(i));
        if (PtInRect(&box, point))
            return i;
    }
    return -1;
}

// A hit on a grouped OBJ selects its whole group, unless Shift is held or the group is 0, which
// means ungrouped. A miss returns 0, even if add kept earlier OBJs selected.
int CObjSet::SelectAtPoint(int x, int y, bool add)
{
    if (!add)
        DeselectAll();
    int hit = HitTest(x, y);
    if (hit < 0)
        return 0;
    WORD group = Rec(hit).group;
    if (group == 0 || IsShiftHeld())
        Select(hit);
    else
        for (int i = 0; i < m_count; ++i)
            if (Rec(i).group == group)
                Select(i);
    return GetSelectedCount();
}

int CObjSet::SelectInRect(RECT rect, bool add)
{
    if (!add)
        DeselectAll();
    // IntersectRect finds nothing in an empty rectangle, so a drag without width or height is
    // widened by one pixel and can still touch an OBJ.
    if (rect.right == rect.left)
        ++rect.right;
    if (rect.bottom == rect.top)
        ++rect.bottom;
    const bool single = IsShiftHeld();
    for (int i = 0; i < m_count; ++i) {
        RECT box = ObjDisplayedBox(Rec(i)), meet;
        if (!IntersectRect(&meet, &box, &rect))
            continue;
        Select(i);
        if (!single && Rec(i).group != 0)
            for (int k = 0; k < m_count; ++k)
                if (Rec(k).group == Rec(i).group)
                    Select(k);
    }
    return GetSelectedCount();
}

// A stable partition: selected OBJs move to the low indices and both halves keep their order. With
// B and D selected, A B C D becomes B D A C. The selected flags travel with the records, so the
// trackers need no change.
void CObjSet::BringSelectedToFront()
{
    std::vector<ObjRecord> front, back;
    for (int i = 0; i < m_count; ++i)
        (Rec(i).selected ? front : back).push_back(Rec(i));
    if (front.empty())
        return;
    int n = 0;
    for (const auto& r : front)
        Rec(n++) = r;
    for (const auto& r : back)
        Rec(n++) = r;
    OnModified();
}

void CObjSet::DeleteSelected()
{
    if (GetFirstSelected() < 0)
        return;
    // Runs from the highest index down, because a removal shifts only the records behind it and
    // the indices still to be visited stay valid.
    for (int i = m_count - 1; i >= 0; --i)
        if (Rec(i).selected)
            CObjSetBase::RemoveObj(i);
    m_trackers.clear();
    OnModified();
}

// Mirrors the targets (or copies of them, when duplicating) across a line: an OBJ at
// position p with size n lands at mirrorSum - p - n and its flip bit toggles. With no
// direction the copies are still made, unmirrored.
void CObjSet::MirrorObjs(const std::vector<int>& targets, MirrorDirection direction, int mirrorSum,
                         bool duplicate)
{
    for (int i : targets) {
        int at = i;
        if (duplicate) {
            // When no copy can be added, this target is skipped and its original stays as it was.
            at = AddObj(Rec(i));
            if (at < 0)
                continue;
        }
        ObjRecord& r = Rec(at);
        if (direction == mirrorHorizontal) {
            r.hflip ^= 1;
            // With mirrorSum 48 (a box from 8 to 40), an OBJ at x 8 of width 16 lands at 48 - 8 -
            // 16 = 24 and so ends at the box's right edge.
            r.x = mirrorSum - r.x - ObjWidth(r);
        } else if (direction == mirrorVertical) {
            r.vflip ^= 1;
            r.y = mirrorSum - r.y - ObjHeight(r);
        }
    }
    OnModified();
}

void CObjSet::FlipInBox(int axis, bool duplicate, bool all)
{
    std::vector<int> targets = Affected(all);
    if (targets.empty())
        return;
    // The box of the OBJs that flip: the selection's, or with all every OBJ's.
    RECT box = ObjPlainBox(Rec(targets[0]));
    for (int i : targets) {
        const RECT r = ObjPlainBox(Rec(i));
        box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                   std::max(box.bottom, r.bottom)};
    }
    // The sum of two opposite edges maps each edge onto the other, so the flipped OBJs fill the
    // same box. The box has to be complete before the first record changes.
    if (axis == 1)
        MirrorObjs(targets, mirrorHorizontal, box.left + box.right, duplicate);
    else if (axis == 2)
        MirrorObjs(targets, mirrorVertical, box.top + box.bottom, duplicate);
    else
        MirrorObjs(targets, mirrorNone, 0, duplicate);
}

// About the cell origin the axes are named the other way round: axis 1 mirrors vertically.
void CObjSet::FlipAboutOrigin(int axis, bool duplicate, bool all)
{
    std::vector<int> targets = Affected(all);
    if (targets.empty())
        return;
    // A sum of 0 mirrors about coordinate 0: an OBJ at 8 with size 16 moves to -24.
    MirrorObjs(targets, axis == 1 ? mirrorVertical : axis == 2 ? mirrorHorizontal : mirrorNone, 0, duplicate);
}

// SizeCodeList holds three shapes of four sizes each. Kind 0 replaces the shape and keeps the
// size, kind 1 does the reverse, and kind 2 takes value as the table index. From entry 6 (shape 1,
// size 2), kind 0 with value 2 gives entry 10, and kind 1 with value 3 gives entry 7.
int CObjSet::SetSelectedSize(int kind, int value)
{
    std::vector<int> targets = Affected(false);
    if (targets.empty() || kind < 0 || kind > 2)
        return 0;
    for (int i : targets) {
        ObjRecord& r = Rec(i);
        // A size code that is not in the table counts as entry 0.
        int at = 0;
        for (int k = 0; k < 12; ++k)
            if (SizeCodeList[k] == r.sizeCode)
                at = k;
        int shape = at / 4, size = at % 4;
        int index = kind == 0 ? value * 4 + size : (kind == 1 ? shape * 4 + value : value);
        if (index >= 0 && index < 12)
            r.sizeCode = SizeCodeList[index];
    }
    OnModified();
    return 1;
}

void CObjSet::GroupSelected(bool group)
{
    std::vector<int> targets = Affected(false);
    if (targets.empty())
        return;
    // The search starts at 1 because 0 means ungrouped. It runs before the records change, so
    // numbers the selection still holds count as taken.
    WORD number = group ? WORD(FirstFreeGroup(1)) : 0;
    for (int i : targets)
        Rec(i).group = number;
    OnModified();
}

void CObjSet::SetMosaic(bool on, bool all)
{
    for (int i : Affected(all))
        SetObjField(ObjFieldMosaic, i, on);
}

void CObjSet::SetObjMode(int mode, bool all)
{
    for (int i : Affected(all)) {
        ObjRecord& r = Rec(i);
        // Both flags are cleared first because the modes exclude each other. A mode other than 1
        // or 2 leaves the OBJ with neither.
        r.flags &= ~(ObjFlagTranslucent | ObjFlagWindow);
        if (mode == 1)
            r.flags |= ObjFlagTranslucent;
        else if (mode == 2)
            r.flags |= ObjFlagWindow;
    }
    OnModified();
}

void CObjSet::SetDoubleSize(bool on, bool all)
{
    for (int i : Affected(all))
        SetObjField(ObjFieldDoubleSize, i, on);
}

void CObjSet::SetAffineIndex(int index)
{
    for (int i : Affected(false)) {
        // Index 0 switches affine off and passes on no index; any other value switches it on and
        // then sets the index.
        if (index != 0) {
            SetObjField(ObjFieldAffine, i, 1);
            SetObjField(ObjFieldAffineIndex, i, index);
        } else
            SetObjField(ObjFieldAffine, i, 0);
    }
}

void CObjSet::SetAffine(bool on, bool all)
{
    for (int i : Affected(all))
        SetObjField(ObjFieldAffine, i, on);
}

void CObjSet::SetPalette(int palette, bool all)
{
    for (int i : Affected(all))
        Rec(i).palette = BYTE(palette);
    OnModified();
}

void CObjSet::SetPriority(int priority, bool all)
{
    for (int i : Affected(all))
        Rec(i).priority = WORD(priority);
    OnModified();
}

// All or nothing: every target is checked before one moves, so the arrangement is never torn
// apart. With OBJs at x 250 and 10, a dx of 8 would give 258, so neither moves. No targets counts
// as success.
bool CObjSet::MoveObjs(int dx, int dy, bool all)
{
    std::vector<int> targets = Affected(all);
    for (int i : targets)
        if (!InRange(Rec(i).x + dx, Rec(i).y + dy))
            return false;
    for (int i : targets) {
        Rec(i).x += dx;
        Rec(i).y += dy;
    }
    if (!targets.empty())
        OnModified();
    return true;
}

// Measures the unbroken run of set tiles along the top row and down the left column, then rounds
// each down. A run of 5 across and 3 down gives 4 x 2; 8 across and 1 down ends as 4 x 1.
SIZE CObjSet::FitObjSize(const BYTE mask[8][8])
{
    int across = 0, down = 0;
    while (across < 8 && mask[0][across])
        ++across;
    while (down < 8 && mask[down][0])
        ++down;
    SIZE size = {RunLength(across), RunLength(down)};
    // 8 x 1, 8 x 2, 1 x 8 and 2 x 8 tiles are no OBJ shape: halve the long side.
    if (size.cx < 4 && size.cy == 8)
        size.cy = 4;
    else if (size.cy < 4 && size.cx == 8)
        size.cx = 4;
    return size;
}

// Scans the region row by row; each tile not yet covered starts an OBJ, which then covers the
// tiles beneath it. Returns 1 if at least one OBJ was added, else 0. The new OBJs end up as the
// selection.
int CObjSet::AddObjsFromRegion(const ObjRegion& region, int x, int y, bool snap, bool insertAtFront,
                               const ObjRegionOptions& options)
{
    const int w = region.width, h = region.height;
    if (m_count >= MaxObjs || w <= 0 || h <= 0 || region.tiles.size() < size_t(w) * size_t(h))
        return 0;
    CChrImage* characters = FindCharacterImageFor(region.path);
    if (!characters)
        return 0;
    const int mode = characters->GetMode();
    const int m = mode == 7 ? 1 : 2;
    const int rowTiles = characters->GetTileWidth();
    auto tileAt = [&](int r, int c) -> const ObjRegionTile& { return region.tiles[size_t(r) * w + c]; };

    // Comes after the checks, so a rejected region leaves the selection alone.
    DeselectAll();
    std::vector<BYTE> covered(size_t(w) * h, 0);
    int result = 0, frontIndex = 0;
    bool haveSnap = false;
    int gx = 0, gy = 0;
    for (int r0 = 0; r0 < h; ++r0)
        for (int c0 = 0; c0 < w; ++c0) {
            if (covered[size_t(r0) * w + c0])
                continue;
            const ObjRegionTile& tile = tileAt(r0, c0);
            SIZE tiles = {1, 1};
            if (options.fixedSize)
                tiles = {options.fixedWidth, options.fixedHeight};
            else if (options.fitSizes) {
                // A tile fits if its character follows the first one in the character image, one
                // per column and rowTiles per row. With 32 tiles a row and first character 5, the
                // tile diagonally below must be 38.
                BYTE mask[8][8] = {};
                for (int r = 0; r < 8; ++r)
                    for (int c = 0; c < 8; ++c)
                        mask[r][c] = (r0 + r < h && c0 + c < w &&
                                      tileAt(r0 + r, c0 + c).character == tile.character + c + r * rowTiles)
                                         ? 1
                                         : 0;
                mask[0][0] = 1;
                tiles = FitObjSize(mask);
            }
            ObjRecord record = {};
            // Names count in steps of m: character 5 becomes name 5 in mode 7 and 10 in other
            // modes.
            record.name = WORD(tile.character * m);
            record.mode = WORD(mode);
            record.x = x + 8 * c0;
            record.y = y + 8 * r0;
            record.palette = BYTE(tile.palette);
            record.hflip = BYTE(tile.flips & 1);
            record.vflip = BYTE((tile.flips >> 1) & 1);
            // The height exponent goes in the high nibble, the width exponent in the low one: 4
            // tiles wide by 2 high gives 0x12.
            record.sizeCode = BYTE((Exponent(tiles.cy) << 4) | Exponent(tiles.cx));
            if (snap) {
                // The offset from the 8-pixel grid is taken once, from the first OBJ, and
                // subtracted from all, which keeps their spacing. A first x of 13 gives offset 5
                // and lands at 8; a neighbour at 21 lands at 16.
                if (!haveSnap) {
                    gx = record.x & 7;
                    gy = record.y & 7;
                    haveSnap = true;
                }
                record.x -= gx;
                record.y -= gy;
            }
            for (int r = r0; r < h && r < r0 + tiles.cy; ++r)
                for (int c = c0; c < w && c < c0 + tiles.cx; ++c)
                    covered[size_t(r) * w + c] = 1;
            int at;
            // Advancing frontIndex keeps the new OBJs in scan order ahead of the old ones.
            if (insertAtFront)
                at = InsertObj(frontIndex, record) ? frontIndex++ : -1;
            else
                at = AddObj(record);
            // OBJs added before the failure stay in the set and selected.
            if (at < 0)
                return result;
            Select(at);
            result = 1;
        }
    return result;
}

bool CObjSet::AnySelectedGrouped()
{
    for (int i : Affected(false))
        if (Rec(i).group != 0)
            return true;
    return false;
}

// Ends because the OBJs can occupy at most m_count numbers. From 1, with groups 1, 2 and 4 in use,
// it returns 3.
int CObjSet::FirstFreeGroup(int start)
{
    for (int n = std::max(start, 0);; ++n) {
        bool used = false;
        for (int i = 0; i < m_count && !used; ++i)
            used = Rec(i).group == n;
        if (!used)
            return n;
    }
}

// Compares the exponent of the longer side: code 0x12 has exponents 2 and 1, so it matches 2.
bool CObjSet::AnySelectedWithSideClass(int value)
{
    for (int i : Affected(false)) {
        int code = Rec(i).sizeCode;
        if (std::max(code & 3, (code >> 4) & 3) == value)
            return true;
    }
    return false;
}

namespace {
// False for an empty list, so the queries built on it answer false when nothing is selected.
template <class Test>
bool AnyOf(const std::vector<int>& indices, Test test)
{
    return std::any_of(indices.begin(), indices.end(), test);
}
}  // namespace

bool CObjSet::AnySelectedWithSizeCode(int code)
{
    return AnyOf(Affected(false), [&](int i) { return Rec(i).sizeCode == code; });
}

bool CObjSet::AnySelectedWithShape(int shape)
{
    return AnyOf(Affected(false), [&](int i) {
        int w = ObjWidth(Rec(i)), h = ObjHeight(Rec(i));
        return shape == 0 ? w == h : (shape == 1 ? w > h : (shape == 2 && w < h));
    });
}

// A zero flag asks for an OBJ without mosaic, so a mixed selection answers true to both questions.
bool CObjSet::AnyMosaic(int flag, bool all)
{
    return AnyOf(Affected(all), [&](int i) { return ((Rec(i).flags & ObjFlagMosaic) != 0) == (flag != 0); });
}

bool CObjSet::AnyObjMode(int mode, bool all)
{
    return AnyOf(Affected(all), [&](int i) {
        WORD f = Rec(i).flags;
        // Translucent wins if both flags are set.
        int m = (f & ObjFlagTranslucent) ? 1 : ((f & ObjFlagWindow) ? 2 : 0);
        return m == mode;
    });
}

bool CObjSet::AnyDoubleSize(int flag, bool all)
{
    return AnyOf(Affected(all),
                 [&](int i) { return ((Rec(i).flags & ObjFlagDoubleSize) != 0) == (flag != 0); });
}

bool CObjSet::AnySelectedWithAffineIndex(int index)
{
    return AnyOf(Affected(false), [&](int i) { return Rec(i).affineIndex == index; });
}

bool CObjSet::AnyAffine(int flag, bool all)
{
    return AnyOf(Affected(all), [&](int i) { return ((Rec(i).flags & ObjFlagAffine) != 0) == (flag != 0); });
}

bool CObjSet::AnyPalette(int palette, bool all)
{
    // Only the low four bits count, so 18 matches palette 2.
    return AnyOf(Affected(all), [&](int i) { return (Rec(i).palette & 15) == (palette & 15); });
}

bool CObjSet::AnyPriority(int priority, bool all)
{
    return AnyOf(Affected(all), [&](int i) { return (Rec(i).priority & 3) == (priority & 3); });
}
