// CMultiCellData: placements with their clamps, the 256 limit, selection, groups, moves and
// the clipboard payloads.
#include "MultiCellData.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {
// The table is indexed by the label index itself, so slot 0 is only a filler: both readers test
// for 1..7 first. Values are 0x00BBGGRR, so 0x009999FF at index 1 is red 255, green 153, blue 153.
const COLORREF kFixedLabelColors[8] = {0,          0x009999FF, 0x0099CDFF, 0x0099FFFF,
                                       0x0099FF99, 0x00FFFF99, 0x00FFCD99, 0x00FFCDFF};

// Reads "%d" as the placement table does: optional blanks, a sign and digits; false when
// the text does not start with a number.
bool ReadDecimal(const char* text, int& value)
{
    if (!text)
        return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no digits, which tells "abc" or an empty text
    // apart from a real 0. Text after the digits is ignored, so "12abc" reads as 12.
    if (end == text)
        return false;
    // strtol saturates on overflow instead of wrapping; the bounds keep the cast to int exact
    // where long is wider than int.
    value = static_cast<int>(std::max<long>(std::min<long>(v, INT32_MAX), INT32_MIN));
    return true;
}
}  // namespace

// Nothing is clamped or checked here: group keeps its low 16 bits, and flag, reset and selected
// their low 8, so a reset of 256 would become 0.
CellPlacement MakePlacement(int x, int y, int animation, int group, int flag, int reset, int selected)
{
    CellPlacement p;
    p.x = x;
    p.y = y;
    p.animation = animation;
    p.group = static_cast<uint16_t>(group);
    p.Flag = static_cast<uint8_t>(flag);
    p.Reset = static_cast<uint8_t>(reset);
    p.selected = static_cast<uint8_t>(selected);
    return p;
}

CMultiCellData::CMultiCellData() : m_labelColor(GetSysColor(COLOR_ACTIVEBORDER)) {}

COLORREF CMultiCellData::FixedLabelColor(int index)
{
    return index >= 1 && index <= 7 ? kFixedLabelColors[index] : 0;
}

void CMultiCellData::SetLabel(int index, COLORREF color)
{
    if (index == -1) {
        m_labelIndex = -1;
        // The mask drops the high byte of the COLORREF, leaving the plain blue, green and red
        // bytes.
        m_labelColor = color & 0x00FFFFFF;
    } else if (index >= 1 && index <= 7) {
        m_labelIndex = index;
        m_labelColor = kFixedLabelColors[index];
    } else {
        // Index 0 shares this branch with out-of-range indices. The system colour is read once and
        // stored, so a later change of the desktop colours does not reach it.
        m_labelIndex = 0;
        m_labelColor = GetSysColor(COLOR_ACTIVEBORDER);
    }
}

// The explicit int32_t arguments let the enum bounds and the fields meet in one type. For example
// x 300 becomes 255 and y -200 becomes -128.
void CMultiCellData::ClampPosition(CellPlacement& record)
{
    record.x = std::max<int32_t>(MinX, std::min<int32_t>(MaxX, record.x));
    record.y = std::max<int32_t>(MinY, std::min<int32_t>(MaxY, record.y));
}

// ---------------------------------------------------------------------------------------
// placements

int CMultiCellData::AppendPlacement(const CellPlacement& record)
{
    if (GetCount() >= MaxPlacements)
        return -1;
    m_placements.push_back(record);
    return GetCount() - 1;
}

int CMultiCellData::InsertPlacement(int index, const CellPlacement& record)
{
    // An index equal to the count is accepted and places the record at the end.
    if (GetCount() >= MaxPlacements || index < 0 || index > GetCount())
        return 0;
    // The iterator returned by insert points to the stored copy, so the clamp changes that copy
    // and leaves the caller's record as it was. Placements from index onward move up by one, and
    // indices held elsewhere must follow.
    auto it = m_placements.insert(m_placements.begin() + index, record);
    ClampPosition(*it);
    return 1;
}

int CMultiCellData::SetPlacement(int index, const CellPlacement& record)
{
    if (index < 0 || index >= GetCount())
        return 0;
    m_placements[static_cast<size_t>(index)] = record;
    ClampPosition(m_placements[static_cast<size_t>(index)]);
    return 1;
}

CellPlacement CMultiCellData::GetPlacement(int index) const
{
    // The default record looks like a real placement of animation 0 at the origin, so a caller
    // that must tell them apart has to check the index first.
    if (index < 0 || index >= GetCount())
        return MakePlacement(0, 0, 0, 0, 1, 0, 0);
    return m_placements[static_cast<size_t>(index)];
}

int CMultiCellData::SetPlacementValue(int kind, int index, int value)
{
    if (GetCount() >= MaxPlacements)
        return 0;
    // Handled before the bounds test below because an insertion may also use index == count;
    // InsertPlacement makes its own check.
    if (kind == KindAnimation)
        return InsertPlacement(index, MakePlacement(0, 0, value & 0xFFFF, 0, 1, 0, 0));
    if (index < 0 || index >= GetCount())
        return 0;
    CellPlacement& p = m_placements[static_cast<size_t>(index)];
    switch (kind) {
    case KindGroup: p.group = static_cast<uint16_t>(value); return 1;
    case KindReset: p.Reset = static_cast<uint8_t>(value); return 1;
    case KindFlag: p.Flag = static_cast<uint8_t>(value); return 1;
    default: return 0;
    }
}

int CMultiCellData::SetPlacementValueFromText(int kind, int index, const char* text)
{
    if (GetCount() >= MaxPlacements || (kind != KindX && kind != KindY) || index < 0 || index >= GetCount())
        return 0;
    int value = 0;
    // Reports success although nothing changes, so 0 stays reserved for a bad kind, a bad index or
    // a full multi-cell.
    if (!ReadDecimal(text, value))
        return 1;
    CellPlacement& p = m_placements[static_cast<size_t>(index)];
    if (kind == KindX)
        p.x = value;
    else
        p.y = value;
    ClampPosition(p);
    return 1;
}

void CMultiCellData::DeletePlacement(int index)
{
    if (index >= 0 && index < GetCount())
        m_placements.erase(m_placements.begin() + index);
}

void CMultiCellData::DeleteSelected()
{
    m_placements.erase(std::remove_if(m_placements.begin(), m_placements.end(),
                                      [](const CellPlacement& p) { return p.selected != 0; }),
                       m_placements.end());
}

// ---------------------------------------------------------------------------------------
// selection and groups

void CMultiCellData::SelectPlacement(int index)
{
    // The high bit of GetKeyState means the key is down, as of the input message this thread last
    // took from its queue.
    SelectPlacement(index, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

void CMultiCellData::SelectPlacement(int index, bool shiftHeld)
{
    if (index < 0 || index >= GetCount())
        return;
    CellPlacement& chosen = m_placements[static_cast<size_t>(index)];
    chosen.selected = 1;
    // Group 0 means ungrouped, so it must stop here; the loop below would otherwise mark every
    // ungrouped placement. Marks are only added, and earlier selections stay until ClearSelection.
    if (chosen.group == 0 || shiftHeld)
        return;
    const uint16_t group = chosen.group;
    for (CellPlacement& p : m_placements)
        if (p.group == group)
            p.selected = 1;
}

int CMultiCellData::ClearSelection()
{
    int any = 0;
    for (CellPlacement& p : m_placements) {
        if (p.selected)
            any = 1;
        p.selected = 0;
    }
    return any;
}

int CMultiCellData::GetSelectedCount() const
{
    return static_cast<int>(std::count_if(m_placements.begin(), m_placements.end(),
                                          [](const CellPlacement& p) { return p.selected != 0; }));
}

int CMultiCellData::GetFirstSelected() const { return GetNextSelected(-1); }

int CMultiCellData::GetNextSelected(int start) const
{
    // A start of -1 begins at index 0, and lower values are raised to 0 too. Passing the last
    // result back in as start walks the whole selection in ascending order until -1.
    for (int i = std::max(0, start + 1); i < GetCount(); ++i)
        if (m_placements[static_cast<size_t>(i)].selected)
            return i;
    return -1;
}

// With groups 1, 2 and 4 in use, start 1 gives 3 and start 4 gives 5. The number is not reserved:
// it counts as used only once a placement carries it.
int CMultiCellData::GetFreeGroupNumber(int start) const
{
    int number = std::max(1, start);
    // With at most 256 placements the search ends within 257 steps.
    for (;;) {
        bool used = false;
        for (const CellPlacement& p : m_placements)
            if (p.group == number) {
                used = true;
                break;
            }
        if (!used)
            return number;
        ++number;
    }
}

void CMultiCellData::GroupSelected(bool makeGroup)
{
    if (GetSelectedCount() == 0)
        return;
    // Picked once before the loop so that the whole selection gets the same number. The
    // selection's present groups still count as used, so regrouping a selection that holds group 1
    // moves it to another number.
    const int group = makeGroup ? GetFreeGroupNumber(1) : 0;
    for (CellPlacement& p : m_placements)
        if (p.selected)
            p.group = static_cast<uint16_t>(group);
}

int CMultiCellData::IsSelectionGrouped() const
{
    for (const CellPlacement& p : m_placements)
        if (p.selected && p.group != 0)
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------
// moves

void CMultiCellData::FlipSelected(int kind)
{
    // Mirrors positions about the origin, each axis on its own; order, group and marks stay.
    for (CellPlacement& p : m_placements) {
        if (!p.selected)
            continue;
        if (kind == FlipVertical)
            p.y = -p.y;
        else if (kind == FlipHorizontal)
            p.x = -p.x;
    }
}

int CMultiCellData::MovePlacements(int dx, int dy, bool all)
{
    bool any = false;
    // The first pass only checks and the second moves, so a selection keeps its shape instead of
    // being squashed at an edge. With x at 250 and 100 and dx 8, the first would reach 258, so
    // neither moves.
    for (const CellPlacement& p : m_placements) {
        if (!all && !p.selected)
            continue;
        any = true;
        // Positions are checked in 64 bits: a flipped placement may already sit at 256.
        const long long x = static_cast<long long>(p.x) + dx;
        const long long y = static_cast<long long>(p.y) + dy;
        if (x < MinX || x > MaxX || y < MinY || y > MaxY)
            return 0;
    }
    if (!any)
        return 0;
    for (CellPlacement& p : m_placements) {
        if (!all && !p.selected)
            continue;
        p.x += dx;
        p.y += dy;
        ClampPosition(p);
    }
    return 1;
}

int CMultiCellData::MoveSelectedByKey(UINT key, bool large)
{
    const int s = large ? 8 : 1;
    // y grows downwards, so up is the negative step. The result is 0 for other keys, an empty
    // selection or a move blocked by the canvas edge.
    switch (key) {
    case VK_LEFT: return MovePlacements(-s, 0, false);
    case VK_UP: return MovePlacements(0, -s, false);
    case VK_RIGHT: return MovePlacements(s, 0, false);
    case VK_DOWN: return MovePlacements(0, s, false);
    default: return 0;
    }
}

void CMultiCellData::BringSelectedToFront()
{
    // A stable partition is needed because the order is the drawing order: A, b, C, d with b and d
    // selected becomes b, d, A, C. Marks travel with their records, but indices held before the
    // call no longer fit.
    std::stable_partition(m_placements.begin(), m_placements.end(),
                          [](const CellPlacement& p) { return p.selected != 0; });
}

// ---------------------------------------------------------------------------------------
// animation indices

void CMultiCellData::SwapAnimationIndex(int a, int b)
{
    for (CellPlacement& p : m_placements) {
        if (p.animation == a)
            p.animation = b;
        else if (p.animation == b)
            p.animation = a;
    }
}

void CMultiCellData::RemoveAnimationReferences(int animation)
{
    // Higher animation indices are not lowered to close the gap; only placements of this one
    // animation go.
    m_placements.erase(
        std::remove_if(m_placements.begin(), m_placements.end(),
                       [animation](const CellPlacement& p) { return p.animation == animation; }),
        m_placements.end());
}

void CMultiCellData::ApplyRemapEntry(DWORD entry)
{
    // The entry 0x00050002 exchanges animations 2 and 5, while 0xFFFF0003 deletes the placements
    // of animation 3. Since it is an exchange, applying the reverse entry as well would undo the
    // first.
    const int newIndex = static_cast<int>(entry >> 16);
    const int oldIndex = static_cast<int>(entry & 0xFFFF);
    if (newIndex == 0xFFFF)
        RemoveAnimationReferences(oldIndex);
    else
        SwapAnimationIndex(oldIndex, newIndex);
}

// ---------------------------------------------------------------------------------------
// copies and clipboard

void CMultiCellData::CopyTo(CMultiCellData& other) const
{
    if (&other == this)
        return;
    other.m_placements = m_placements;
    other.m_labelColor = m_labelColor;
    other.m_labelIndex = m_labelIndex;
    other.m_comment = m_comment;
}

std::vector<BYTE> CMultiCellData::BuildClipboardBlock() const
{
    // The block starts zeroed, so unused comment bytes and the tail are zero. Two placements give
    // 1004 + 17 + 34 = 1055 bytes: the count at 0, the comment at 4, the records from 1004.
    std::vector<BYTE> block(
        MultiCellBlockHead + MultiCellBlockTail + sizeof(CellPlacement) * m_placements.size(), 0);
    const DWORD count = static_cast<DWORD>(m_placements.size());
    std::memcpy(block.data(), &count, 4);
    // Cutting at 999 leaves at least one zero byte after the comment in its field.
    const size_t length = std::min<size_t>(static_cast<size_t>(m_comment.GetLength()), CommentField - 1);
    std::memcpy(block.data() + 4, m_comment.GetString(), length);
    if (!m_placements.empty())
        std::memcpy(block.data() + MultiCellBlockHead, m_placements.data(),
                    sizeof(CellPlacement) * m_placements.size());
    return block;
}

// On success the caller owns the returned handle, already unlocked, and must free it or pass it
// on, for instance to the clipboard.
HGLOBAL CMultiCellData::CreateClipboardBlock() const
{
    const std::vector<BYTE> bytes = BuildClipboardBlock();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes.size());
    if (!memory)
        return nullptr;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

bool CMultiCellData::AppendFromClipboardBlock(const BYTE* block, size_t size)
{
    if (!block)
        return false;
    CByteReader reader(block, size);
    DWORD count = 0;
    // The skip over the comment field brings the reader from 4 to 1004, where the records begin.
    // The comment is not taken over, so this multi-cell keeps its own comment and label.
    if (!reader.ReadU32(count) || !reader.Skip(CommentField) ||
        !CByteReader::CountFits(count, sizeof(CellPlacement), reader.Remaining()))
        return false;
    // Tested before the selection is cleared, so a full multi-cell keeps its marks.
    if (GetCount() >= MaxPlacements)
        return true;
    ClearSelection();
    for (DWORD i = 0; i < count; ++i) {
        CellPlacement record;
        std::memcpy(&record, reader.Current() + sizeof(CellPlacement) * i, sizeof(record));
        // A pasted placement stays on the canvas, as a typed or inserted one does: the block
        // may come from another program with any position.
        ClampPosition(record);
        // The append fails only at the limit, where no later record could fit either.
        if (AppendPlacement(record) < 0)
            break;
    }
    return true;
}

std::vector<BYTE> CMultiCellData::BuildPlacementBlock(int x0, int y0) const
{
    std::vector<CellPlacement> chosen;
    // The loop variable is a copy, so making it relative leaves the stored placement alone. A
    // placement at x 40 with x0 30 is written as 10, and pasting it at x0 100 puts it at 110.
    for (CellPlacement p : m_placements)
        if (p.selected) {
            p.x -= x0;
            p.y -= y0;
            chosen.push_back(p);
        }
    std::vector<BYTE> block(PlacementBlockHead + PlacementBlockTail + sizeof(CellPlacement) * chosen.size(),
                            0);
    const DWORD count = static_cast<DWORD>(chosen.size());
    std::memcpy(block.data(), &count, 4);
    if (!chosen.empty())
        std::memcpy(block.data() + PlacementBlockHead, chosen.data(), sizeof(CellPlacement) * chosen.size());
    return block;
}

bool CMultiCellData::ReadPlacementBlock(const BYTE* block, size_t size, std::vector<CellPlacement>& out)
{
    if (!block)
        return false;
    CByteReader reader(block, size);
    DWORD count = 0;
    // Unlike PastePlacements, which takes what fits, this refuses a count above 256 outright, and
    // does so before the vector is sized from it.
    if (!reader.ReadU32(count) || count > MaxPlacements || !reader.Skip(PlacementBlockHead - 4) ||
        !CByteReader::CountFits(count, sizeof(CellPlacement), reader.Remaining()))
        return false;
    std::vector<CellPlacement> records(count);
    if (count > 0)
        std::memcpy(records.data(), reader.Current(), sizeof(CellPlacement) * count);
    // out is assigned only after every check has passed.
    out = std::move(records);
    return true;
}

bool CMultiCellData::PastePlacements(const BYTE* block, size_t size, int x0, int y0, bool atFront)
{
    if (!block)
        return false;
    CByteReader reader(block, size);
    DWORD count = 0;
    if (!reader.ReadU32(count) || !reader.Skip(PlacementBlockHead - 4) ||
        !CByteReader::CountFits(count, sizeof(CellPlacement), reader.Remaining()))
        return false;
    if (GetCount() >= MaxPlacements)
        return true;
    ClearSelection();
    // Every 16-bit group number has its entry, so no number can index past the table.
    std::map<int, int> renumbered;
    int front = 0;
    for (DWORD i = 0; i < count && GetCount() < MaxPlacements; ++i) {
        CellPlacement record;
        std::memcpy(&record, reader.Current() + sizeof(CellPlacement) * i, sizeof(record));
        if (record.group != 0) {
            // The map keeps records of one source group together: the first one pasted occupies
            // the new number, so a fresh search for the second would pick another. With group 3 in
            // use here, pasted groups 3 and 4 become 4 and 5.
            auto it = renumbered.find(record.group);
            if (it == renumbered.end()) {
                int number = GetFreeGroupNumber(record.group);
                // The search may run past the 16-bit field when it starts near the top, and the
                // cast below would turn 65536 into 0, meaning no group. Restarting from 1 finds a
                // low free number.
                if (number > 0xFFFF)
                    number = GetFreeGroupNumber(1);
                it = renumbered.emplace(record.group, number).first;
            }
            record.group = static_cast<uint16_t>(it->second);
        }
        // Added in 64 bits and kept on the canvas, whichever end the placement goes to.
        record.x = static_cast<int32_t>(
            std::max<long long>(MinX, std::min<long long>(MaxX, static_cast<long long>(x0) + record.x)));
        record.y = static_cast<int32_t>(
            std::max<long long>(MinY, std::min<long long>(MaxY, static_cast<long long>(y0) + record.y)));
        // Counting front upwards keeps the block's own order, with its first record at index 0;
        // inserting each at 0 would reverse it. The loop condition has already ensured there is
        // room for the record.
        if (atFront)
            InsertPlacement(front++, record);
        else
            AppendPlacement(record);
    }
    return true;
}
