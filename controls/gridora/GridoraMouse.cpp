// The grid palette control's mouse: presses, drags and releases that select cells, toggle
// check marks, move selector 0 by its markers and number strips, and arm a drag of the
// selection (a press inside it, or a press held still for half a second).
#include "GridoraCtrl.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// Turns mouse messages into selections, check mark toggles, marker moves and block drags.
// OnLButtonDown decides what a press means and records it in m_captureMode: 1 for selecting or
// dragging cells, 2 for a Ctrl toggle, or the hit code of a marker. OnMouseMove and OnLButtonUp
// act on that mode until the release clears it. During mode 1, m_dragArmed separates extending the
// selection from dragging it, and the timer can switch from the first to the second.
const UINT_PTR kArmTimer = 1;
const UINT kArmDelay = 500;

POINT PointOf(LPARAM lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

}  // namespace

// Either output may be null. Off the cells they receive -1 values, so callers need not set them
// beforehand.
bool CGridoraCtrl::CellUnder(POINT pt, POINT* cell, int* entry) const
{
    int value = -1;
    POINT c = {-1, -1};
    const bool onCell = HitArea(pt, &value, &c) == hitCell;
    if (cell)
        *cell = onCell ? c : POINT{-1, -1};
    if (entry)
        *entry = onCell ? value : -1;
    return onCell;
}

// Unlike HitArea, this accepts points anywhere and clamps to the first or last line, so a marker
// keeps following the mouse after it leaves the strip.
int CGridoraCtrl::LineOfPoint(POINT pt, bool byRow) const
{
    RECT client;
    GetClientRect(&client);
    const RECT g = GetGridRect(client);
    const int extent = byRow ? g.bottom - g.top : g.right - g.left;
    const int count = byRow ? m_rows : m_columns;
    if (extent <= 0 || count <= 0)
        return 0;
    const int from = byRow ? pt.y - g.top : pt.x - g.left;
    const int line = static_cast<int>(static_cast<double>(from) / extent * count);
    return std::max(0, std::min(line, count - 1));
}

void CGridoraCtrl::MarkerMoveTo(int mode, int value)
{
    m_selectors[0] = value;
    // Anchor and end together make a selection of one cell that travels with the marker.
    m_selAnchor = m_selEnd = value;
    InvalidateControl();
    FireThumbMove(static_cast<short>(mode), static_cast<short>(value & 0xFFFF));
}

LRESULT CGridoraCtrl::OnLButtonDown(WPARAM wp, LPARAM lp)
{
    // -2 in selector 0 switches left-button handling off; the base class does not see the press
    // either.
    if (m_selectors[0] == -2)
        return 0;
    const POINT pt = PointOf(lp);
    int value = -1;
    POINT cell = {-1, -1};
    const int area = HitArea(pt, &value, &cell);
    m_ctrlToggled = false;
    const int columns = std::max(m_columns, 1);
    // A reference, so the assignments to s0 below move selector 0 itself.
    int& s0 = m_selectors[0];

    if ((wp & MK_CONTROL) && area == hitCell) {
        // The check marks flip at once on the press. m_ctrlToggled remembers this so that
        // FinishToggle can take it back or apply it again while the mouse moves.
        m_ctrlToggled = true;
        m_ctrlCell = cell;
        InvertCheckSelections(static_cast<short>(cell.x), static_cast<short>(cell.y));
        InvalidateControl();
        m_captureMode = 2;
        SetCapture(GetHwnd());
        return COleControl::WindowProc(WM_LBUTTONDOWN, wp, lp);
    }

    switch (area) {
    case hitCell:
        // A press inside the selection arms a drag at once and leaves the range as it is.
        if (IsSelect(static_cast<short>(cell.x), static_cast<short>(cell.y))) {
            short a, b, c, d;
            if (m_selectMode == 0) {
                GetSelections(&a, &b, &c, &d);
                m_dropColumn = a;
                m_dropRow = b;
                // Both corners belong to the block, hence the + 1: from (2, 1) to (4, 2) it is 3
                // wide and 2 high.
                m_blockWidth = c - a + 1;
                m_blockHeight = d - b + 1;
            } else {
                GetSelectLine(&a, &b);
                m_dropColumn = a % columns;
                m_dropRow = a / columns;
                // A line selection is kept as a run, with its cell count as the width and a height
                // of 1, so width times height is still the number of cells.
                m_blockWidth = b;
                m_blockHeight = 1;
            }
            // Where the block was grabbed, relative to its first cell. Pressing (3, 2) in a block
            // that starts at (2, 1) gives 1, 1.
            m_grabColumn = cell.x - m_dropColumn;
            m_grabRow = cell.y - m_dropRow;
            m_dragArmed = 1;
            s0 = value;
        } else {
            s0 = m_selAnchor = value;
            // No end yet, so DrawSelectors shows selector 0's frame instead of a range.
            m_selEnd = -1;
            m_dragArmed = 0;
            InvalidateControl();
            FireClickPalette(static_cast<short>(value));
            // Holding still until this fires arms a drag of the one cell.
            m_timer->Start(GetHwnd(), kArmTimer, kArmDelay);
        }
        m_captureMode = 1;
        // Keeps the mode the block was taken with, which the drop outline uses.
        m_blockSelectMode = m_selectMode;
        InvalidateControl();
        SetCapture(GetHwnd());
        break;
    case hitLeftMarker:
    case hitRightMarker:
        m_captureMode = area;
        MarkerMoveTo(area, m_columns * value + (s0 % columns) + m_offset);
        SetCapture(GetHwnd());
        break;
    case hitTopMarker:
    case hitBottomMarker:
        m_captureMode = area;
        MarkerMoveTo(area, (s0 / columns) * m_columns + (value % columns) + m_offset);
        SetCapture(GetHwnd());
        break;
    case hitLeftNumbers:
    case hitRightNumbers:
        // Without a current selector there is no position to move from, so the click does nothing.
        if (s0 >= 0)
            MarkerMoveTo(area, m_offset + m_columns * value + (s0 % columns));
        break;
    case hitTopNumbers:
    case hitBottomNumbers:
        if (s0 >= 0)
            MarkerMoveTo(area, m_offset + (s0 / columns) * m_columns + (value % columns));
        break;
    default: break;
    }
    return COleControl::WindowProc(WM_LBUTTONDOWN, wp, lp);
}

void CGridoraCtrl::OnArmTimer()
{
    // Windows timers repeat; killing it makes this a single shot.
    m_timer->Kill(GetHwnd(), kArmTimer);
    // The mouse has already stretched the selection over other cells, so this press is a selection
    // and not a drag.
    if (m_selEnd != -1 && m_selEnd != m_selAnchor)
        return;
    if (m_selAnchor < 0 || m_columns < 1)
        return;
    m_grabColumn = m_grabRow = 0;
    m_blockWidth = m_blockHeight = 1;
    m_dropColumn = m_selAnchor % m_columns;
    m_dropRow = m_selAnchor / m_columns;
    m_dragArmed = 1;
    // Makes the pressed cell a complete one-cell range, which is then outlined as selected.
    m_selEnd = m_selAnchor;
    InvalidateControl();
}

// Keeps the toggle in force while the mouse is over a cell with the same selected state as the
// pressed one. Moving to a cell with the other state undoes it, and moving back applies it again.
void CGridoraCtrl::FinishToggle(POINT under)
{
    const bool s = IsSelect(static_cast<short>(under.x), static_cast<short>(under.y)) != FALSE;
    const bool s0 = IsSelect(static_cast<short>(m_ctrlCell.x), static_cast<short>(m_ctrlCell.y)) != FALSE;
    if (s == s0 && !m_ctrlToggled) {
        InvertCheckSelections(static_cast<short>(m_ctrlCell.x), static_cast<short>(m_ctrlCell.y));
        m_ctrlToggled = true;
        InvalidateControl();
    } else if (s != s0 && m_ctrlToggled) {
        InvertCheckSelections(static_cast<short>(m_ctrlCell.x), static_cast<short>(m_ctrlCell.y));
        m_ctrlToggled = false;
        InvalidateControl();
    }
}

LRESULT CGridoraCtrl::OnMouseMove(WPARAM wp, LPARAM lp)
{
    const POINT pt = PointOf(lp);
    POINT cell;
    int entry;
    const bool onCell = CellUnder(pt, &cell, &entry);
    const int columns = std::max(m_columns, 1);
    switch (m_captureMode) {
    case 1:
        if (m_dragArmed) {
            // Still on the cell where the block was grabbed, so small movements of the hand do not
            // start a drag.
            if (onCell && cell.x == m_dropColumn + m_grabColumn && cell.y == m_dropRow + m_grabRow)
                return 0;
            // Crossing entries without a change is filtered below, but an armed block leaves for
            // StartDrag as soon as the pointer quits the grabbed cell, even off the grid.
            StartDrag();
        } else if (onCell && m_selEnd != entry) {
            m_selEnd = entry;
            ApplyRowLimit();
            InvalidateControl();
        }
        break;
    case 2: FinishToggle(cell); break;
    case hitLeftMarker:
    case hitRightMarker: {
        const int now = m_columns * LineOfPoint(pt, true) + (m_selectors[0] % columns) + m_offset;
        // Reports a move when the entry changes, not for each mouse message.
        if (now != m_selectors[0])
            MarkerMoveTo(m_captureMode, now);
        break;
    }
    case hitTopMarker:
    case hitBottomMarker: {
        const int now =
            (m_selectors[0] / columns) * m_columns + (LineOfPoint(pt, false) % columns) + m_offset;
        if (now != m_selectors[0])
            MarkerMoveTo(m_captureMode, now);
        break;
    }
    default: break;
    }
    return COleControl::WindowProc(WM_MOUSEMOVE, wp, lp);
}

LRESULT CGridoraCtrl::OnLButtonUp(WPARAM wp, LPARAM lp)
{
    // The mode is saved and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED before it
    // returns; a handler then already finds the press finished.
    const int previous = m_captureMode;
    if (previous) {
        m_captureMode = 0;
        ReleaseCapture();
        // Without this, a quick click would still arm a drag half a second later.
        m_timer->Kill(GetHwnd(), kArmTimer);
    }
    POINT cell;
    int entry;
    const bool onCell = CellUnder(PointOf(lp), &cell, &entry);
    switch (previous) {
    case 1:
        // The armed block was released without being dragged, so it is merely disarmed and the
        // selection stays.
        if (m_dragArmed) {
            m_dragArmed = 0;
            InvalidateControl();
        } else if (onCell && m_selEnd != entry) {
            m_selEnd = entry;
            ApplyRowLimit();
            InvalidateControl();
        }
        break;
    case 2:
        if (onCell)
            FinishToggle(cell);
        break;
    case 3:
    case 4:
    case 5:
    // Repaints so that the released marker loses its red colour.
    case 6: InvalidateControl(); break;
    default: break;
    }
    return COleControl::WindowProc(WM_LBUTTONUP, wp, lp);
}

LRESULT CGridoraCtrl::OnLButtonDblClk(WPARAM wp, LPARAM lp)
{
    if (m_selectors[0] == -2)
        return 0;
    POINT cell;
    // The event is sent just for a double click on a selected cell.
    if (CellUnder(PointOf(lp), &cell, nullptr) &&
        IsSelect(static_cast<short>(cell.x), static_cast<short>(cell.y)))
        FireDblClickSelections();
    return COleControl::WindowProc(WM_LBUTTONDBLCLK, wp, lp);
}

LRESULT CGridoraCtrl::OnOtherButtonDown(UINT msg, WPARAM wp, LPARAM lp)
{
    // The right button sets selector 1 and other buttons selector 2. A selector at -2 is switched
    // off and stays so; a press outside the cells leaves the old position.
    int& selector = m_selectors[msg == WM_RBUTTONDOWN ? 1 : 2];
    int entry;
    if (selector != -2 && CellUnder(PointOf(lp), nullptr, &entry)) {
        selector = entry;
        InvalidateControl();
    }
    return COleControl::WindowProc(msg, wp, lp);
}
