// Colour block transfer of the grid palette control: writing the selection as a block,
// the clipboard (copy, paste), the drag of the selection and the drop target, including
// the move of a run inside the control in insert mode.
#include "GridoraCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

// The data source this library last put on the clipboard (compared, never dereferenced).
IDataObject* g_clipboardSource = nullptr;

// Locks a global block for reading; unlocks and releases the medium when it goes.
class CLockedMedium
{
public:
    CLockedMedium() = default;
    // The lock goes before the medium, because releasing the medium can free the block. The two
    // are tracked apart since Take() can fail with a medium held but nothing locked.
    ~CLockedMedium()
    {
        if (m_data)
            GlobalUnlock(m_medium.hGlobal);
        if (m_held)
            ReleaseStgMedium(&m_medium);
    }
    // A copy would unlock and release the same medium a second time.
    CLockedMedium(const CLockedMedium&) = delete;
    CLockedMedium& operator=(const CLockedMedium&) = delete;
    // Fetches the colour block of a data object and locks it; false when not offered.
    bool Take(COleDataObject& data)
    {
        if (!data.GetData(CGridoraBlock::Format(), &m_medium))
            return false;
        // Set before the checks below, so that a medium of an unsuitable kind is still released.
        m_held = true;
        if (m_medium.tymed != TYMED_HGLOBAL || !m_medium.hGlobal)
            return false;
        m_data = GlobalLock(m_medium.hGlobal);
        return m_data != nullptr;
    }
    const void* Data() const { return m_data; }
    // GlobalSize() can report more than was asked for at allocation, so this is an upper bound and
    // not the exact length of the block.
    size_t Size() const { return m_data ? GlobalSize(m_medium.hGlobal) : 0; }

private:
    STGMEDIUM m_medium = {};
    bool m_held = false;
    void* m_data = nullptr;
};

}  // namespace

// Does nothing once other data has replaced ours on the clipboard; the remembered pointer is then
// no longer the current source.
void CGridoraCtrl::ReleaseClipboardSource()
{
    // The clipboard's data object lives in this library: render it into the clipboard so
    // that the data outlives the control and the library.
    if (g_clipboardSource && OleIsCurrentClipboard(g_clipboardSource) == S_OK)
        OleFlushClipboard();
}

// The low two bits are the selection mode, 0x80 marks insert mode and 0x40 the row limit: mode 1
// with both gives 0xC1. DragEnter() compares the whole word, so source and target must agree on
// all of it.
int CGridoraCtrl::ModeWord() const
{
    int word = m_selectMode;
    if (m_selectMode == 1 && m_enableInsertMode) {
        word |= 0x80;
        if (m_style & 0x200)
            word |= 0x40;
    }
    return word;
}

// Writes eight header words, n palette colours, n display colours and two zero words. For n = 6
// the colours fill words 8 to 13, the display colours 14 to 19, and the zeros are words 20 and 21.
// The caller gets the unlocked block and hands it to a data source; null means there is no usable
// selection or no memory.
HGLOBAL CGridoraCtrl::WriteBlock() const
{
    if (m_selAnchor < 0 || m_selEnd < 0 || m_selAnchor >= m_max || m_selEnd >= m_max || m_columns < 1)
        return nullptr;
    int width = 0, height = 0, left = 0, top = 0, start = 0;
    short a, b, c, d;
    if (m_selectMode == 0) {
        GetSelections(&a, &b, &c, &d);
        left = a;
        top = b;
        // Both corners are part of the selection: columns 1 to 3 give a width of 3.
        width = c - a + 1;
        height = d - b + 1;
    } else if (m_selectMode == 1 || m_selectMode == 2) {
        if (!GetSelectLine(&a, &b))
            return nullptr;
        start = a;
        width = b;
        height = 1;
    } else {
        return nullptr;  // no shape outside the three modes
    }
    if (width < 1 || height < 1)
        return nullptr;
    const int n = width * height;
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, CGridoraBlock::AllocationFor(n));
    if (!global)
        return nullptr;
    auto* block = static_cast<BYTE*>(GlobalLock(global));
    if (!block) {
        GlobalFree(global);
        return nullptr;
    }
    // The window handle is cut to 32 bits; DragEnter() cuts its own handle the same way before
    // comparing. Negative cells keep their bit pattern in the unsigned words. The drop cell goes
    // in as the block's origin, so callers have to set it beforehand.
    const uint32_t header[8] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetHwnd())),
                                static_cast<uint32_t>(ModeWord()),
                                static_cast<uint32_t>(m_dropColumn),
                                static_cast<uint32_t>(m_dropRow),
                                static_cast<uint32_t>(m_grabColumn),
                                static_cast<uint32_t>(m_grabRow),
                                static_cast<uint32_t>(width),
                                static_cast<uint32_t>(height)};
    for (size_t i = 0; i < 8; ++i)
        CGridoraBlock::PutWord(block, i, header[i]);
    const int g = m_columns * m_rows;
    for (int k = 0; k < n; ++k) {
        // A rectangle is read row by row: with 8 columns, left 2, top 1 and width 3, k = 4 is row
        // 2, column 3, entry 19. In mode 2 the start is turned into a column-major position, so
        // that adding k walks down the columns.
        int index;
        if (m_selectMode == 0)
            index = m_columns * (top + k / width) + left + k % width;
        else if (m_selectMode == 1)
            index = start + k;
        else
            index = ColumnToRowMajor(RowToColumnMajor(start) + k);
        if (m_selectMode != 0 && (index < 0 || index >= g))
            index = -1;
        // Cells without a palette entry are written as 0 and not skipped, which keeps the count
        // equal to width times height.
        const bool inside = index >= 0 && index < m_max;
        CGridoraBlock::PutWord(block, 8 + k, inside ? m_colors[index] : 0);
        CGridoraBlock::PutWord(block, 8 + n + k, inside ? m_winColors[index] : 0);
    }
    CGridoraBlock::PutWord(block, 8 + 2 * n, 0);
    CGridoraBlock::PutWord(block, 9 + 2 * n, 0);
    GlobalUnlock(global);
    return global;
}

BOOL CGridoraCtrl::CopyToClipboard()
{
    auto* source = new COleDataSource;
    // WriteBlock() stores the drop cell as the origin, so it is set first: anchor 19 in 8 columns
    // is column 3, row 2.
    if (m_columns >= 1 && m_selAnchor >= 0) {
        m_dropColumn = m_selAnchor % m_columns;
        m_dropRow = m_selAnchor / m_columns;
    }
    HGLOBAL block = WriteBlock();
    if (!block) {
        delete source;
        return FALSE;
    }
    // From here the data source owns the block, and deleting the source frees both.
    source->CacheGlobalData(CGridoraBlock::Format(), block);
    if (!source->SetClipboard()) {
        delete source;
        return FALSE;
    }
    // After SetClipboard() the clipboard keeps the source alive, so it is not deleted here; the
    // pointer serves ReleaseClipboardSource() for its comparison.
    g_clipboardSource = source->GetDataObject();
    short a, b, c, d;
    if (m_selectMode == 0) {
        GetSelections(&a, &b, &c, &d);
        FireCopied(a, b, static_cast<short>(c - a + 1), static_cast<short>(d - b + 1));
    } else {
        GetSelectLine(&a, &b);
        // m_columns cannot be 0 here, because WriteBlock() would have returned null.
        FireCopied(static_cast<short>(m_selAnchor % m_columns), static_cast<short>(m_selAnchor / m_columns),
                   b, 1);
    }
    return TRUE;
}

// Tests the format alone. Paste() can still refuse, for a block that does not attach or a veto by
// the event.
BOOL CGridoraCtrl::CanPaste()
{
    COleDataObject data;
    return data.AttachClipboard() && data.IsDataAvailable(CGridoraBlock::Format());
}

BOOL CGridoraCtrl::Paste(short x, short y)
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return FALSE;
    // Declared before the block, so the memory is unlocked after the block object is gone.
    CLockedMedium medium;
    CGridoraBlock block;
    if (!medium.Take(data) || !block.Attach(medium.Data(), medium.Size(), m_max))
        return FALSE;
    int result = 1;
    // The handler gets the address of the block's own words. The last argument is 0 for the
    // clipboard and 1 for a drop; a result other than 1 cancels.
    FirePrePaste(&result, x, y, reinterpret_cast<int*>(const_cast<BYTE*>(block.Data())), 0);
    if (result != 1)
        return FALSE;
    WriteBlockAt(block, x, y, true);
    if (m_nKeepSelection == 2)
        m_selectors[0] = m_selAnchor;
    return TRUE;
}

// Positions outside the palette are ignored, so callers may pass grid cells that have no entry.
void CGridoraCtrl::PutEntry(int position, uint32_t colour, COLORREF display)
{
    if (position < 0 || position >= m_max || position >= static_cast<int>(m_colors.size()))
        return;
    m_colors[position] = colour;
    m_winColors[position] = display;
}

// Records which old position now stands at a new one; the move events hand this table to the
// handler.
void CGridoraCtrl::PutMapping(int position, int value)
{
    if (position >= 0 && position < m_max && position < static_cast<int>(m_mapping.size()))
        m_mapping[position] = value;
}

// Cells outside the grid or palette are dropped one by one, and the rest is still written. The
// layout follows m_selectMode, not the block's header, which is why Drop() switches the mode
// around its call.
bool CGridoraCtrl::WriteBlockAt(const CGridoraBlock& block, int x, int y, bool select)
{
    const int g = m_columns * m_rows;
    const int n = block.Count();
    bool written = false;
    if (m_columns < 1 || m_rows < 1 || n < 1)
        return false;
    if (m_selectMode == 1 || m_selectMode == 2) {
        // Mode 1 counts along rows and mode 2 down columns: column 3, row 2 is 19 with 8 columns
        // in mode 1, and 14 with 4 rows in mode 2.
        const int start = m_selectMode == 1 ? m_columns * y + x : m_rows * x + y;
        for (int k = 0; k < n; ++k) {
            const int target = m_selectMode == 1 ? start + k : ColumnToRowMajor(start + k);
            if (target >= 0 && target < g && target < m_max) {
                PutEntry(target, block.Colour(k), block.Display(k));
                written = true;
            }
        }
        if (select) {
            int first = start, last = start + n - 1;
            // The selection moves if the run touches the grid at all, cut to its ends: a run of 5
            // from -2 covers -2 to 2 and selects 0 to 2.
            if (first < g && last >= 0) {
                first = std::max(0, std::min(first, g - 1));
                last = std::max(0, std::min(last, g - 1));
                // Converted after the clamping, because the run is contiguous in column-major
                // order and not in entry numbers.
                if (m_selectMode == 2) {
                    first = ColumnToRowMajor(first);
                    last = ColumnToRowMajor(last);
                }
                m_selAnchor = first;
                m_selEnd = last;
                ApplyRowLimit();
                InvalidateControl();
            }
        }
    } else {
        const int width = block.Header(CGridoraBlock::wordWidth);
        const int height = block.Header(CGridoraBlock::wordHeight);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                const int entry = CellToEntry(x + c, y + r);
                if (entry >= 0 && entry < g && entry < m_max) {
                    PutEntry(entry, block.Colour(width * r + c), block.Display(width * r + c));
                    written = true;
                }
            }
        // At least one cell must overlap: a width of 3 at x = -2 reaches column 0 and passes, at x
        // = -3 it does not.
        if (select && x < m_columns && x + width >= 1 && y < m_rows && y + height >= 1) {
            m_selAnchor = CellToEntryClamped(x, y);
            m_selEnd = CellToEntryClamped(x + width - 1, y + height - 1);
            ApplyRowLimit();
            InvalidateControl();
        }
    }
    if (written)
        FirePasted(static_cast<short>(x), static_cast<short>(y));
    return written;
}

// ---------------------------------------------------------------- drag source

void CGridoraCtrl::StartDrag()
{
    // Drops the data of an earlier drag before the new block is cached.
    m_dataSource.Empty();
    HGLOBAL block = WriteBlock();
    if (!block)
        return;  // the drag stays armed
    m_dataSource.CacheGlobalData(CGridoraBlock::Format(), block);
    ReleaseCapture();
    short left = 0, top = 0, right = 0, bottom = 0;
    // Remembered before the drag, because a drop on this same control changes the selection.
    GetSelections(&left, &top, &right, &bottom);
    // DoDragDrop() returns when the drag is over. While it runs, this control can itself be the
    // drop target, so DragEnter() to Drop() may change its members inside that call.
    m_dragOver = 1;
    // Move is offered as well so that a move inside the control can be dropped; the
    // source never deletes anything, whatever effect the drop reports.
    const DWORD effect = m_dataSource.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    m_dragOver = 0;
    if (effect == DROPEFFECT_NONE)
        m_dataSource.Empty();
    m_captureMode = 0;
    m_dragArmed = 0;
    // With 0 the selection collapses to the first selector, taken as a signed 16-bit value so that
    // -1 stays "none"; 1 brings back the corners saved above; 2 leaves what the drop selected.
    if (m_nKeepSelection == 0) {
        const short s0 = static_cast<short>(m_selectors[0] & 0xFFFF);
        if (s0 >= -2 && s0 <= m_max - 1)
            m_selAnchor = m_selEnd = m_selectors[0] = s0;
    } else if (m_nKeepSelection == 1) {
        SetSelections(left, top, right, bottom);
    }
    InvalidateControl();
}

// ---------------------------------------------------------------- drop target

POINT CGridoraCtrl::UnclampedCell(POINT pt) const
{
    RECT client;
    GetClientRect(&client);
    const RECT g = GetGridRect(client);
    const int gw = g.right - g.left, gh = g.bottom - g.top;
    if (gw <= 0 || gh <= 0)
        return {-1, -1};
    // Rounds down, also below zero. One pixel left of a grid 100 wide gives a = -1 with one
    // column: plain division would return 0, a cell inside, and this returns -1.
    auto floorDiv = [](long long a, long long b) {
        return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
    };
    // In a grid 200 wide with 8 columns, pixel 60 is 480 / 200, column 2. The product is formed in
    // 64 bits so that it cannot overflow.
    return {floorDiv(static_cast<long long>(pt.x - g.left) * m_columns, gw),
            floorDiv(static_cast<long long>(pt.y - g.top) * m_rows, gh)};
}

DWORD CGridoraCtrl::DragEnter(COleDataObject* data, DWORD keyState, POINT point)
{
    if ((m_style & 0x100) || !data || m_columns < 1 || m_rows < 1)
        return DROPEFFECT_NONE;
    CLockedMedium medium;
    CGridoraBlock block;
    if (!medium.Take(*data) || !block.Attach(medium.Data(), medium.Size(), m_max))
        return DROPEFFECT_NONE;
    if (block.Header(CGridoraBlock::wordMode) != ModeWord())
        return DROPEFFECT_NONE;
    m_blockSelectMode = static_cast<short>(block.Header(CGridoraBlock::wordMode) & 3);
    m_blockWidth = block.Header(CGridoraBlock::wordWidth);
    m_blockHeight = block.Header(CGridoraBlock::wordHeight);
    // From here the grab and origin cells are those of the block, whichever control it came from.
    m_grabColumn = block.Header(CGridoraBlock::wordGrabColumn);
    m_grabRow = block.Header(CGridoraBlock::wordGrabRow);
    m_dropColumn = block.Header(CGridoraBlock::wordOriginColumn);
    m_dropRow = block.Header(CGridoraBlock::wordOriginRow);
    try {
        // The later drag calls work from this copy and not from the data object. A non-empty copy
        // also marks an accepted drag: DragOverStep() and Drop() refuse without one.
        m_blockCopy.assign(block.Data(), block.Data() + CGridoraBlock::NeededFor(block.Count()));
        m_moveSnapshot.clear();
        const uint32_t self = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetHwnd()));
        // Insert mode and a block from this very window make the drag a move. The snapshot keeps
        // the order at the start, from which every preview is built and to which RestoreSnapshot()
        // returns.
        if (m_enableInsertMode && m_selectMode == 1 &&
            static_cast<uint32_t>(block.Header(CGridoraBlock::wordSource)) == self) {
            const int g = m_columns * m_rows;
            m_moveSnapshot.resize(g);
            for (int i = 0; i < g; ++i)
                m_moveSnapshot[i] = {static_cast<uint32_t>(GetPalette(static_cast<short>(i))),
                                     GetWindowsPalette(static_cast<short>(i)), i};
        }
    } catch (const std::bad_alloc&) {
        // Both are emptied, so that the calls that follow see no accepted drag.
        m_blockCopy.clear();
        m_moveSnapshot.clear();
        return DROPEFFECT_NONE;
    }
    // Kind 1, with Ctrl held, copies; kind 2 moves when the block comes from this control.
    DragOverStep(point, (keyState & MK_CONTROL) ? 1 : 2);
    m_dragOver = 1;
    InvalidateControl();
    return DROPEFFECT_COPY;
}

DWORD CGridoraCtrl::DragOver(DWORD keyState, POINT point)
{
    return DragOverStep(point, (keyState & MK_CONTROL) ? 1 : 2);
}

// Position of the drop cell in the order of the run: along rows in mode 1, down columns otherwise.
int CGridoraCtrl::DropLinear() const
{
    return m_selectMode == 1 ? m_dropRow * m_columns + m_dropColumn : m_dropColumn * m_rows + m_dropRow;
}

// Pulls the end in first and the start second, so a run longer than its range begins at the low
// end. With 8 columns and 4 rows, 5 entries at 30 start at 27; with the 0x200 style and drop row 2
// the range is 16 to 23, and a start of 21 becomes 19.
int CGridoraCtrl::ClampRunStart(int linear, int n) const
{
    int lo = 0, hi = m_columns * m_rows - 1;
    if (m_style & 0x200) {
        lo = m_dropRow * m_columns;
        hi = lo + m_columns - 1;
    }
    if (linear + n - 1 > hi)
        linear = hi - n + 1;
    if (linear < lo)
        linear = lo;
    return linear;
}

void CGridoraCtrl::UpdateDropPosition(POINT point)
{
    const POINT cell = UnclampedCell(point);
    const int n = m_blockWidth * m_blockHeight;
    // Without a limit the cell may lie outside the grid, even below 0; the code that writes the
    // entries does the clipping.
    if (!(m_style & 0x400) && !(IsMoving() && (m_style & 0x200))) {
        m_dropColumn = cell.x - m_grabColumn;
        m_dropRow = cell.y - m_grabRow;
    } else if (m_selectMode == 1 || m_selectMode == 2) {
        m_dropColumn = cell.x - m_grabColumn;
        // Under the 0x200 style the row is left alone, so the run stays in the row it came with.
        if (!(m_style & 0x200))
            m_dropRow = cell.y - m_grabRow;
        int linear = ClampRunStart(DropLinear(), n);
        if (m_selectMode == 2)
            linear = ColumnToRowMajor(linear);
        m_dropColumn = linear % m_columns;
        m_dropRow = linear / m_columns;
    } else {
        // The outer max wins for a block wider than the grid, which then starts at column 0.
        m_dropColumn =
            std::max(0, std::min(static_cast<int>(cell.x) - m_grabColumn, m_columns - m_blockWidth));
        m_dropRow = std::max(0, std::min(static_cast<int>(cell.y) - m_grabRow, m_rows - m_blockHeight));
    }
}

DWORD CGridoraCtrl::DragOverStep(POINT point, int kind)
{
    if (m_blockCopy.empty() || (m_style & 0x100))
        return DROPEFFECT_NONE;
    UpdateDropPosition(point);
    DWORD effect = DROPEFFECT_COPY;
    if (IsMoving()) {
        CGridoraBlock block;
        block.Attach(m_blockCopy.data(), m_blockCopy.size(), CGridoraBlock::maxEntries);
        const int g = static_cast<int>(m_moveSnapshot.size());
        const int n = m_blockWidth * m_blockHeight;
        const int start = DropLinear();
        // A run of 5 at -2 leaves count = 3 and skip = 2: its last three entries land at 0 to 2.
        // The count turns negative when the run lies beyond either edge with a gap.
        const int count = start + n > g ? g - start : (start >= 0 ? n : start + n);
        const int skip = n - count;
        if (count < 0) {
            InvalidateControl();
            return DROPEFFECT_NONE;
        }
        // A block hanging over the front edge lands at position 0 with its front cut off.
        const int begin = std::max(start, 0);
        const int src =
            m_selectMode == 2
                ? ColumnToRowMajor(std::min(RowToColumnMajor(m_selAnchor), RowToColumnMajor(m_selEnd)))
                : std::min(m_selAnchor, m_selEnd);
        if (kind == 1) {
            // Each preview starts from the snapshot and not from the palette as shown, so earlier
            // previews leave no trace.
            for (int i = 0; i < g; ++i) {
                const int at = m_selectMode == 2 ? ColumnToRowMajor(i) : i;
                if (i >= begin && i < begin + count)
                    PutEntry(at, block.Colour(skip + i - begin), block.Display(skip + i - begin));
                else
                    PutEntry(at, m_moveSnapshot[i].colour, m_moveSnapshot[i].display);
            }
        } else if (m_selectMode == 1 && count < n) {
            // Part of the run would fall off the grid: taking it out and putting back less
            // would lose entries, so the palette shows its old order and nothing drops.
            RestoreSnapshot();
            InvalidateControl();
            return DROPEFFECT_NONE;
        } else if (m_selectMode == 1) {
            // Here i walks the new order and s the old one; s jumps over the run at its old place,
            // and the run goes in at begin. With six entries, the run 1, 2 and begin = 3 the order
            // becomes 0, 3, 4, 1, 2, 5.
            int s = 0;
            bool jumped = false;
            for (int i = 0; i < g;) {
                // The test for count keeps the loop from standing still, since with 0 entries i
                // would not advance.
                if (i == begin && count > 0) {
                    for (int k = 0; k < count; ++k) {
                        PutEntry(begin + k, block.Colour(skip + k), block.Display(skip + k));
                        PutMapping(begin + k, src + skip + k);
                    }
                    i += count;
                    continue;
                }
                if (!jumped && s == src) {
                    s += count;
                    jumped = true;
                }
                const MoveEntry& e = m_moveSnapshot[((s % g) + g) % g];
                PutEntry(i, e.colour, e.display);
                PutMapping(i, e.index);
                ++s;
                ++i;
            }
            effect = DROPEFFECT_MOVE;
        }
    }
    InvalidateControl();
    return effect;
}

// Puts back colours and display colours and makes the mapping the identity again. Must run before
// EndDragOver(), which throws the snapshot away.
void CGridoraCtrl::RestoreSnapshot()
{
    for (const MoveEntry& e : m_moveSnapshot) {
        PutEntry(e.index, e.colour, e.display);
        PutMapping(e.index, e.index);
    }
}

void CGridoraCtrl::EndDragOver()
{
    m_dragOver = 0;
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::vector<BYTE>().swap(m_blockCopy);
    std::vector<MoveEntry>().swap(m_moveSnapshot);
    InvalidateControl();
}

void CGridoraCtrl::DragLeave()
{
    if (IsMoving()) {
        RestoreSnapshot();
        m_dropColumn = m_max;  // outside the grid: the armed outline disappears
    }
    EndDragOver();
}

// A refused drop is handled as a leave, so that a move preview is undone. TRUE also comes back
// when the event handler vetoed the drop.
BOOL CGridoraCtrl::Drop(POINT point)
{
    if ((m_style & 0x100) || m_blockCopy.empty()) {
        DragLeave();
        return FALSE;
    }
    UpdateDropPosition(point);
    if (IsMoving()) {
        int result = 1;
        // The palette already shows the new order, written by DragOverStep(); what remains is the
        // veto, the selection and the event. In the mapping, element i is the old position of the
        // entry now at i.
        FirePreMove(&result, reinterpret_cast<long*>(m_mapping.data()));
        if (result == 1) {
            const int n = m_blockWidth * m_blockHeight;
            int start = ClampRunStart(DropLinear(), n);
            int end = start + n - 1;
            // The end was computed in run order, so both ends are converted separately.
            if (m_selectMode == 2) {
                start = ColumnToRowMajor(start);
                end = ColumnToRowMajor(end);
            }
            m_selAnchor = start;
            m_selEnd = end;
            if (m_nKeepSelection == 2)
                m_selectors[0] = start;
            InvalidateControl();
            FireMoved(reinterpret_cast<long*>(m_mapping.data()));
        } else {
            // A vetoed move leaves the palette in the order it had when the drag began.
            RestoreSnapshot();
        }
    } else {
        CGridoraBlock block;
        if (block.Attach(m_blockCopy.data(), m_blockCopy.size(), CGridoraBlock::maxEntries)) {
            int result = 1;
            FirePrePaste(&result, static_cast<short>(m_dropColumn), static_cast<short>(m_dropRow),
                         reinterpret_cast<int*>(m_blockCopy.data()), 1);
            if (result == 1) {
                // WriteBlockAt() goes by m_selectMode, so the block's own mode is set for the call
                // and the control's mode put back after it.
                const short mode = m_selectMode;
                m_selectMode = m_blockSelectMode;
                WriteBlockAt(block, m_dropColumn, m_dropRow, true);
                m_selectMode = mode;
                if (m_nKeepSelection == 2)
                    m_selectors[0] = m_selAnchor;
            }
        }
    }
    EndDragOver();
    return TRUE;
}

// ---------------------------------------------------------------- CGridoraDropTarget

DWORD CGridoraDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_owner->DragEnter(data, keyState, {point.x, point.y});
}

DWORD CGridoraDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD keyState, CPoint point)
{
    return m_owner->DragOver(keyState, {point.x, point.y});
}

void CGridoraDropTarget::OnDragLeave(CWnd*) { m_owner->DragLeave(); }

BOOL CGridoraDropTarget::OnDrop(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    return m_owner->Drop({point.x, point.y});
}

// Returning -1 makes MFC go on to OnDrop(). A drop with no effect ends as a leave instead, which
// restores the order before the drag.
DWORD CGridoraDropTarget::OnDropEx(CWnd*, COleDataObject*, DWORD effect, DWORD, CPoint)
{
    if (effect == DROPEFFECT_NONE) {
        m_owner->DragLeave();
        return DROPEFFECT_NONE;
    }
    return static_cast<DWORD>(-1);
}
