// CPaletteData: shape, colours, live flags and the snapshot undo history.
#include "PaletteData.h"

#include "res/resource.h"

#include <algorithm>
#include <iterator>
#include <new>

// The end iterator stands for "no snapshot". m_undo is declared before both positions, so it
// already exists here, and a list's end() stays valid through later insertions and erasures.
CPaletteData::CPaletteData() : m_current(m_undo.end()), m_saved(m_undo.end()) {}

CPaletteData::~CPaletteData() = default;

// ---------------------------------------------------------------------------------------
// shape

void CPaletteData::SetLogicalSize(int width, int height)
{
    m_logicalWidth = width;
    m_logicalHeight = height;
}

bool CPaletteData::Resize(int width, int height)
{
    // Each side is bounded before the product is formed, so width * height is at most 4096 * 4096
    // and cannot overflow an int.
    if (width <= 0 || height <= 0 || width > MaxEntries || height > MaxEntries || width * height > MaxEntries)
        return false;
    // Both arrays are allocated as locals first, so running out of memory leaves the palette and
    // its history as they were; the swaps further down cannot fail.
    std::vector<DWORD> colors, altColors;
    try {
        colors.resize(static_cast<size_t>(width) * height);
        altColors.resize(colors.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    FreeUndo();
    // A recognisable placeholder until real colours arrive (a wide palette fills with 0).
    const DWORD stepX = 256 / width, stepY = 256 / height;
    // For 16 x 16 both steps are 16, so column 15 of row 15 gets 16 * 16 * 15 * 15 = 57600
    // (0xE100); row 0 and column 0 are always 0.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            colors[static_cast<size_t>(row) * width + column] = stepX * stepY * column * row;
    altColors = colors;
    m_colors.swap(colors);
    m_altColors.swap(altColors);
    m_width = width;
    m_height = height;
    if (m_logicalWidth == 0 || m_logicalHeight == 0)
        SetLogicalSize(width, height);
    return true;
}

bool CPaletteData::CreateShape(int kind)
{
    int width = 0, height = 0;
    switch (kind) {
    case Kind16x16:
        width = 16;
        height = 16;
        break;
    case Kind256x1:
        width = 256;
        height = 1;
        break;
    case Kind256x16:
        width = 256;
        height = 16;
        break;
    default: return false;
    }
    const int oldWidth = m_logicalWidth, oldHeight = m_logicalHeight;
    // Resize only fills in a logical size that is unset, so the wanted shape goes in first and the
    // old one is put back if Resize refuses.
    SetLogicalSize(width, height);
    if (Resize(width, height))
        return true;
    SetLogicalSize(oldWidth, oldHeight);
    return false;
}

int CPaletteData::GetPaletteType() const
{
    if (m_width == 256 && m_height == 16)
        return 2;
    if (m_width == 256 && m_height == 1)
        return 1;
    if (m_width == 16 && m_height == 16)
        return m_logicalWidth == 256 ? 1 : 0;
    return -1;
}

bool CPaletteData::GetPaletteTypeText(CString& text) const
{
    CString kind;
    switch (GetColorCount()) {
    case 256:
        kind.LoadString(IDS_STANDARD_PALETTE);
        kind += (m_logicalWidth == 256 || m_width == 256) ? " (256x1)" : " (16x16)";
        break;
    case 4096: kind.LoadString(IDS_EXTENDED_PALETTE); break;
    default: return false;
    }
    text = kind;
    return true;
}

bool CPaletteData::IsPaletteShape(DWORD width, DWORD height)
{
    return (width == 16 && height == 16) || (width == 256 && height == 1) || (width == 256 && height == 16);
}

// ---------------------------------------------------------------------------------------
// colours

const DWORD* CPaletteData::GetColorArray() const
{
    const std::vector<DWORD>& shown = (m_liveEdit || m_liveView) ? m_altColors : m_colors;
    return shown.empty() ? nullptr : shown.data();
}

DWORD CPaletteData::GetColorAt(int index) const
{
    // An empty palette has a count of 0, so this test also keeps the null pointer of GetColorArray
    // from being indexed.
    if (index < 0 || index >= GetColorCount())
        return 0;
    return GetColorArray()[index];
}

DWORD CPaletteData::GetColor(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_width || row >= m_height)
        return 0;
    return GetColorArray()[row * m_width + column];
}

DWORD CPaletteData::GetColorByMode(int index, int palette, int mode) const
{
    switch (mode) {
    // With palette 3 and index 5, mode 7 reads entry 53 and mode 8 reads entry 773; mode 6 ignores
    // palette.
    case 6: return GetColorAt(index);
    case 7: return GetColorAt(palette * 16 + index);
    case 8: return GetColorAt(palette * 256 + index);
    default: return 0;
    }
}

void CPaletteData::SetColor(int column, int row, DWORD color)
{
    if (column < 0 || row < 0 || column >= m_width || row >= m_height)
        return;
    // Only the plain array changes: while a live flag is set, GetColor keeps returning the
    // alternate entry until the colours are copied across.
    m_colors[static_cast<size_t>(row) * m_width + column] = color;
}

void CPaletteData::CopyColorsToAlternate() { m_altColors = m_colors; }

void CPaletteData::TakeLiveGridColors(const DWORD* gridColors, int extendedPalette)
{
    // Starting from a fresh copy drops what an earlier live grid left behind, so extended palettes
    // outside the grid show their stored colours. With extendedPalette 2 the grid lands on entries
    // 512 to 767.
    CopyColorsToAlternate();
    if (!gridColors)
        return;
    const size_t kGridEntries = 256;
    switch (GetPaletteType()) {
    case 0:
    case 1: std::copy(gridColors, gridColors + kGridEntries, m_altColors.begin()); break;
    case 2:
        if (extendedPalette >= 0 && extendedPalette < 16)
            std::copy(gridColors, gridColors + kGridEntries,
                      m_altColors.begin() + extendedPalette * kGridEntries);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------
// undo

void CPaletteData::SetUndoLevels(int levels)
{
    // Nothing is freed here; a lower limit takes effect at the next trim. The minimum of 1 is what
    // lets TrimUndo keep the current snapshot.
    m_undoLevels = std::clamp(levels, 1, static_cast<int>(MaxUndoLevels));
}

// A snapshot holds the colours from before an edit, so the result of the latest edit exists only
// in m_colors until another PushUndo, Undo or MarkSaved stores it.
bool CPaletteData::PushUndo(int id)
{
    if (!HasCurrent()) {
        try {
            m_undo.clear();
            m_undo.push_back(CPaletteSnapshot{m_colors, id, false});
        } catch (const std::bad_alloc&) {
            m_undo.clear();
            m_current = m_saved = m_undo.end();
            return false;
        }
        m_current = m_undo.begin();
        // An unmodified palette matches its file: its first snapshot is the saved state.
        if (!IsPaletteModified())
            m_saved = m_current;
        // This has to follow the test above: with the flag raised first, the snapshot that matches
        // the file would not be recorded as saved.
        SetPaletteModified(true);
        return true;
    }

    // A new edit cuts off the redo branch.
    const bool discarded = HasNewer(m_current);
    // Erasing a node invalidates positions that point at it, so the saved mark is moved to end()
    // before its snapshot goes.
    while (HasNewer(m_current)) {
        SnapshotPos newest = std::prev(m_undo.end());
        if (m_saved == newest)
            m_saved = m_undo.end();
        m_undo.erase(newest);
    }
    // The oldest snapshot already holds the state being edited.
    if (!HasOlder(m_current) && discarded) {
        SetPaletteModified(true);
        return true;
    }

    // The snapshot is built in a list of its own, so the allocation that may fail comes before the
    // insertion. Splicing then moves the node without allocating and keeps iterators to it valid.
    SnapshotList node;
    try {
        node.push_back(CPaletteSnapshot{m_colors, id, false});
    } catch (const std::bad_alloc&) {
        // Out of memory: the oldest snapshot makes room, unless it is the current one.
        if (m_undo.begin() == m_current) {
            SetPaletteModified(true);
            return true;
        }
        if (m_saved == m_undo.begin())
            m_saved = m_undo.end();
        // The oldest node is reused: its vector already has the size of m_colors, so the
        // assignment needs no new memory.
        node.splice(node.begin(), m_undo, m_undo.begin());
        node.front().m_colors.assign(m_colors.begin(), m_colors.end());
        node.front().m_id = id;
        node.front().m_closing = false;
    }

    SnapshotPos added = node.begin();
    // A closing snapshot is current here only as the newest one. The replacement takes over its
    // saved mark as well, otherwise undoing back to the state on disk would still report a
    // modified palette.
    if (m_current->m_closing) {
        // The closing snapshot only held this same newest state: the new one replaces it.
        m_undo.splice(m_current, node);
        if (m_saved == m_current)
            m_saved = added;
        m_undo.erase(m_current);
    } else {
        m_undo.splice(m_undo.end(), node);
    }
    m_current = added;
    TrimUndo();
    SetPaletteModified(true);
    return true;
}

void CPaletteData::TrimUndo()
{
    if (!HasCurrent())
        return;
    // Counts from the oldest snapshot up to and including the current one; newer ones are left
    // out. With the current one fifth and a limit of 3, kept is 5 and the two oldest are freed.
    int kept = static_cast<int>(std::distance(m_undo.begin(), m_current)) + 1;
    while (kept > m_undoLevels) {
        if (m_saved == m_undo.begin())
            m_saved = m_undo.end();
        m_undo.pop_front();
        --kept;
    }
}

void CPaletteData::RestoreSnapshot(const CPaletteSnapshot& snapshot)
{
    // A snapshot always has the size of the arrays: Resize frees the whole history.
    std::copy(snapshot.m_colors.begin(), snapshot.m_colors.end(), m_colors.begin());
    std::copy(snapshot.m_colors.begin(), snapshot.m_colors.end(), m_altColors.begin());
}

// After one edit from colours A to B the history holds only A. Undo adds B as a closing snapshot,
// steps back to A and restores it; Redo then moves forward to B.
int CPaletteData::Undo()
{
    if (!HasCurrent())
        return -1;
    const int id = m_current->m_id;
    // The newest state becomes a snapshot first, so that Redo can come back to it.
    if (!HasNewer(m_current) && !m_current->m_closing) {
        // PushUndo can return without adding a snapshot when memory is short. Comparing positions
        // keeps an ordinary snapshot from being marked as closing.
        SnapshotPos before = m_current;
        PushUndo(id);
        if (m_current != before)
            m_current->m_closing = true;
    }
    if (HasOlder(m_current))
        --m_current;
    // Set after the step, because PushUndo above raises the flag. It clears only at the saved
    // snapshot, and for a new palette only if that is also the oldest one.
    SetPaletteModified(m_current != m_saved || (IsNewPalette() && HasOlder(m_current)));
    RestoreSnapshot(*m_current);
    return id;
}

int CPaletteData::Redo()
{
    if (!HasCurrent() || !HasNewer(m_current))
        return -1;
    // Read before moving on, since the caller gets the id of the snapshot being left, not of the
    // one restored.
    const int id = m_current->m_id;
    ++m_current;
    SetPaletteModified(m_current != m_saved);
    RestoreSnapshot(*m_current);
    return id;
}

bool CPaletteData::CanUndo() const
{
    if (m_liveEdit)
        return true;
    if (!HasCurrent())
        return false;
    SnapshotPos current = m_current;
    // Being at the newest snapshot is enough even with none older, because m_colors may hold edits
    // made since it. Once Undo has reached the oldest one, a newer one exists and the answer
    // becomes false.
    return HasOlder(current) || !HasNewer(current);
}

bool CPaletteData::CanRedo() const
{
    if (m_liveEdit || !HasCurrent())
        return false;
    return HasNewer(m_current);
}

int CPaletteData::GetUndoId() const { return HasCurrent() ? m_current->m_id : -1; }

void CPaletteData::FreeUndo()
{
    m_undo.clear();
    // Clearing the list invalidates both positions, so they must be reset together with it.
    m_current = m_saved = m_undo.end();
}

void CPaletteData::MarkSaved()
{
    // Edits made since the newest snapshot: the saved state becomes a snapshot of its own.
    if (HasCurrent() && !HasNewer(m_current) && !m_current->m_closing) {
        // The closing mark tells a following Undo that the newest state is already stored, so it
        // is not pushed twice.
        SnapshotPos before = m_current;
        PushUndo(m_current->m_id);
        if (m_current != before)
            m_current->m_closing = true;
    }
    // Without a history this is end(); the flag cleared below then lets the next PushUndo take its
    // first snapshot as the saved one.
    m_saved = m_current;
    SetPaletteModified(false);
    m_new = false;
}

bool CPaletteData::StartOver(const char* path)
{
    if (!path || !path[0] || IsNewPalette()) {
        // Storage is rebuilt from the logical shape, which may differ from the present one: 16 x
        // 16 storage with a logical 256 x 1 becomes 256 x 1. An unset logical shape makes Resize
        // fail.
        if (!Resize(m_logicalWidth, m_logicalHeight))
            return false;
        LoadDefaultPalette();
    } else if (!ReadPalette(path)) {
        return false;
    }
    // Reached only once the colours have been replaced, so a failed start keeps the history and
    // both flags.
    FreeUndo();
    m_liveEdit = false;
    SetPaletteModified(false);
    return true;
}
