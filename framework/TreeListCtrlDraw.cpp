// CTreeListCtrl: drawing of the rows (off-screen, one row at a time) and of the area
// outside them.
#include "framework/TreeListCtrl.h"

#include "framework/TreeListEdit.h"

#include <algorithm>

namespace {

// The effective colours: text, background, line, selected text, selected background.
enum { EffText, EffBack, EffLine, EffSelText, EffSelBack };

// Fills by drawing an empty text with an opaque background, so no brush has to be created or
// freed. The right and bottom edges of the rectangle are left out, and the DC keeps the new
// background colour afterwards.
void FillRect(HDC dc, const RECT& rect, COLORREF color)
{
    ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// LineTo leaves out its end point, so callers pass one pixel beyond the last they want: x from 5
// to 10 paints the five pixels 5 to 9.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    // The old pen must go back before DeleteObject, since a pen still selected into a DC cannot be
    // deleted.
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

// A text cut to 1024 characters, drawn in rect with the cell's ellipsis.
void DrawCellText(HDC dc, const CTreeListCell& cell, RECT rect, COLORREF color, bool right)
{
    CString text = cell.GetShownText();
    if (text.GetLength() > 1024)
        text = text.Left(1024);
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, TRANSPARENT);
    rect.left += 2;
    rect.right -= 2;
    // DT_NOPREFIX shows an ampersand as typed instead of underlining the next letter. DT_VCENTER
    // takes effect only together with DT_SINGLELINE.
    UINT flags = DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_SINGLELINE;
    flags |= cell.m_pathEllipsis ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS;
    if (right)
        flags |= DT_RIGHT;
    ::DrawTextA(dc, text, text.GetLength(), &rect, flags);
}

}  // namespace

// A disabled list greys its text with the system's grey text colour: the border colours the
// cells are framed with may be as light as the window itself, which would hide the text.
void CTreeListCtrl::EffectiveColors(const CTreeListCell& cell, COLORREF colors[5]) const
{
    // In all three modes a disabled list gets the same background for selected and unselected
    // cells, and the same text colour, so its selection does not show.
    const bool enabled = IsWindowEnabled() != FALSE;
    const COLORREF* own = cell.m_colors;
    switch (cell.m_colorMode) {
    case 1:
        colors[EffText] = ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        // Line and selected background equal the normal background here, so cells in this mode
        // show neither a grid line of their own nor a highlight.
        colors[EffBack] = colors[EffLine] = colors[EffSelBack] = ::GetSysColor(COLOR_ACTIVEBORDER);
        colors[EffSelText] = ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        break;
    case 2:
        colors[EffText] = ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        colors[EffBack] = ::GetSysColor(COLOR_WINDOW);
        colors[EffLine] = ::GetSysColor(COLOR_ACTIVEBORDER);
        colors[EffSelText] = ::GetSysColor(enabled ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT);
        colors[EffSelBack] = ::GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        break;
    default:
        colors[EffText] = enabled ? own[CTreeListCell::ColorText] : own[CTreeListCell::ColorDisabledText];
        colors[EffBack] = enabled ? own[CTreeListCell::ColorBack] : own[CTreeListCell::ColorDisabledBack];
        colors[EffLine] = enabled ? own[CTreeListCell::ColorLine] : own[CTreeListCell::ColorDisabledLine];
        colors[EffSelText] =
            enabled ? own[CTreeListCell::ColorSelectedText] : own[CTreeListCell::ColorDisabledText];
        colors[EffSelBack] =
            enabled ? own[CTreeListCell::ColorSelectedBack] : own[CTreeListCell::ColorDisabledBack];
        break;
    }
}

void CTreeListCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (draw == nullptr || (int)draw->itemID < 0)
        return;
    const int row = (int)draw->itemID;
    CTreeListItem* item = (CTreeListItem*)draw->itemData;
    // The item data is a shortcut that holds only while the item's own row number agrees with the
    // list row. Otherwise the item is looked up by row. The pointer is read for this test, so the
    // item data must be null or a live item.
    if (item == nullptr || item->m_row != row)
        item = GetItemAtRow(row);
    // Sent even when no item was found, and matched by WM_TREELIST_DRAWN at the end. The item
    // pointer is already held here and used after the call, so the owner must not delete that item
    // while handling the message.
    Notify(WM_TREELIST_DRAWING, row, 0);
    if (item != nullptr) {
        const CRect rowRect(draw->rcItem);
        bool selected =
            (GetItemState(row, LVIS_SELECTED | LVIS_DROPHILITED) & (LVIS_SELECTED | LVIS_DROPHILITED)) != 0;
        if ((m_treeStyle & TreeStyleNoParentSelection) != 0 && item->m_firstChild != nullptr)
            selected = false;
        // The row is painted off-screen and copied once.
        HDC target = draw->hDC;
        HDC dc = ::CreateCompatibleDC(target);
        HBITMAP bitmap =
            ::CreateCompatibleBitmap(target, std::max(1, rowRect.Width()), std::max(1, rowRect.Height()));
        HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
        ::SetViewportOrgEx(dc, -rowRect.left, -rowRect.top, nullptr);
        FillRect(dc, rowRect, ::GetSysColor(COLOR_WINDOW));
        HFONT font = m_font.GetSafeHandle() != nullptr ? (HFONT)m_font.GetSafeHandle()
                                                       : (HFONT)SendMessage(WM_GETFONT);
        HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
        // The wrapper is a temporary MFC object that does not own the DC, so the DC is still
        // deleted by hand below.
        CDC* wrapper = CDC::FromHandle(dc);
        DrawRow(*wrapper, item, rowRect, selected);
        if (oldFont != nullptr)
            ::SelectObject(dc, oldFont);
        ::SetViewportOrgEx(dc, 0, 0, nullptr);
        ::BitBlt(target, rowRect.left, rowRect.top, rowRect.Width(), rowRect.Height(), dc, 0, 0, SRCCOPY);
        // The list may start its rows a little in from its left edge: that margin is the list's.
        if (rowRect.left > 0)
            FillRect(target, CRect(0, rowRect.top, rowRect.left, rowRect.bottom), m_backColor);
        ::SelectObject(dc, oldBitmap);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    Notify(WM_TREELIST_DRAWN, 0, 0);
}

void CTreeListCtrl::DrawRow(CDC& cdc, CTreeListItem* item, const CRect& rowRect, bool selected)
{
    HDC dc = cdc.GetSafeHdc();
    const bool flat = (m_treeStyle & TreeStyleFlat) != 0;
    const bool band = (m_treeStyle & TreeStylePropertyLayout) != 0 && !flat;
    CTreeListCell* first = item->m_firstCell;
    // An item without cells gets no band and no grid either; its row stays in the window colour
    // DrawItem filled it with.
    if (first == nullptr)
        return;
    COLORREF firstColors[5];
    EffectiveColors(*first, firstColors);
    CRect clip;
    ::GetClipBox(dc, &clip);

    // Column 0.
    CRect area = rowRect;
    // For column 0 the list reports the bounds of the whole row, so its right edge is taken from
    // the left edge of column 1. With a single column the row's own right edge serves.
    if (m_lastColumn >= 1) {
        CRect next;
        if (GetSubItemRect(item->m_row, 1, LVIR_BOUNDS, next))
            area.right = next.left;
    }
    const int bandLeft = area.left;
    if (band)
        area.left += BandWidth;
    // The highlight fills the whole row first, but the later columns paint over it with their own
    // background unless TreeStyleSelectAllColumns is set, and the band is repainted too.
    if (selected)
        FillRect(dc, rowRect, firstColors[EffSelBack]);
    else
        FillRect(dc, area, firstColors[EffBack]);
    DrawCellText(dc, *first, area, selected ? firstColors[EffSelText] : firstColors[EffText], false);

    // Columns 1 onward.
    CTreeListCell* cell = first->m_next;
    for (int column = 1; column <= m_lastColumn; ++column) {
        CRect cellRect;
        if (!GetSubItemRect(item->m_row, column, LVIR_BOUNDS, cellRect))
            continue;
        // The cell chain is walked in step with the columns, and GetCell covers the places where
        // they differ. With cells 0, 1, 3 and 4, column 2 finds cell 3 waiting and GetCell gives
        // null; the walk moves on to cell 4, so column 3 is found through GetCell.
        CTreeListCell* shown = cell != nullptr && cell->m_column == column ? cell : item->GetCell(column);
        if (cell != nullptr)
            cell = cell->m_next;
        // This test comes after the walk has advanced, so a skipped column does not put the chain
        // out of step.
        if (cellRect.right < clip.left || cellRect.left > clip.right)
            continue;
        if (shown == nullptr) {
            FillRect(dc, cellRect, firstColors[EffBack]);
            continue;
        }
        COLORREF colors[5];
        EffectiveColors(*shown, colors);
        const bool cellSelected = selected && (m_treeStyle & TreeStyleSelectAllColumns) != 0;
        FillRect(dc, cellRect, cellSelected ? colors[EffSelBack] : colors[EffBack]);
        if (shown->m_editType == EditCheck) {
            // While this very cell is being edited, the editor's own button is drawn, so the row
            // shows the editor's state rather than the one stored in the cell.
            CSpeedButton* open = m_openEditor != nullptr && m_openEditor->GetItemId() == item->m_id &&
                                         m_openEditor->GetColumn() == column
                                     ? m_openEditor->GetCheckButton()
                                     : nullptr;
            if (open != nullptr) {
                open->Draw(&cdc);
            } else {
                CSpeedButton button;
                CRect buttonRect = cellRect;
                // Leaves the last pixel column free for the vertical grid line, which is drawn at
                // cellRect.right - 1.
                buttonRect.right -= 1;
                button.Create(shown->m_text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, buttonRect,
                              this, CTreeListEdit::CompanionId);
                button.SetCheck(shown->m_check);
                button.Draw(&cdc);
            }
        } else {
            LVCOLUMNA format = {};
            format.mask = LVCF_FMT;
            GetColumn(column, &format);
            // Only a right-aligned column changes the drawing; a centred one is drawn from the
            // left like the rest.
            DrawCellText(dc, *shown, cellRect, cellSelected ? colors[EffSelText] : colors[EffText],
                         (format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT);
        }
    }

    // The band with the expand box.
    // Column 0 is visible while its header item reaches into the client area.
    CRect zero;
    CHeaderCtrl* header = GetHeaderCtrl();
    // Header positions do not move with horizontal scrolling, but rowRect.left does. If column 0
    // ends at 100, a row starting at -40 gives 60 and the band is drawn; one starting at -120
    // gives -20 and it is skipped.
    const bool zeroVisible =
        header != nullptr && header->GetItemRect(0, &zero) && zero.right + rowRect.left > 0;
    if (band && zeroVisible) {
        const CRect bandRect(bandLeft, rowRect.top, bandLeft + BandWidth, rowRect.bottom);
        FillRect(dc, bandRect, firstColors[EffBack]);
        if (item->m_firstChild != nullptr) {
            const int middle = (rowRect.top + rowRect.bottom) / 2 - 1;
            const CRect box(bandLeft + 3, middle - 4, bandLeft + 12, middle + 5);
            HPEN pen = ::CreatePen(PS_SOLID, 1, firstColors[EffText]);
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
            ::SelectObject(dc, oldBrush);
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
            Line(dc, bandLeft + 5, middle, bandLeft + 10, middle, firstColors[EffText]);
            // The vertical stroke turns the minus into a plus, which marks an item whose children
            // are hidden.
            if (!item->m_expanded)
                Line(dc, bandLeft + 7, middle - 2, bandLeft + 7, middle + 3, firstColors[EffText]);
        }
    }

    // The grid.
    Line(dc, rowRect.left, rowRect.bottom - 1, rowRect.right, rowRect.bottom - 1, firstColors[EffLine]);
    // The grid comes last so that no cell background or overlong text covers it. Column 0 again
    // needs area.right, because its reported bounds span the row.
    for (int column = 0; column <= m_lastColumn; ++column) {
        CRect cellRect;
        if (GetSubItemRect(item->m_row, column, LVIR_BOUNDS, cellRect)) {
            const int right = column == 0 ? area.right - 1 : cellRect.right - 1;
            Line(dc, right, rowRect.top, right, rowRect.bottom, firstColors[EffLine]);
        }
    }
}

// Fills only the area around the rows. The rows cover themselves in DrawItem with one copy each,
// so erasing beneath them would only cause flicker.
void CTreeListCtrl::OnEraseBackground(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    const int count = GetItemCount();
    const int top = GetTopIndex();
    const int perPage = GetCountPerPage() + 1;
    CRect firstRow, lastRow;
    if (count == 0 || !GetItemRect(top, &firstRow, LVIR_BOUNDS)) {
        FillRect(dc, client, m_backColor);
        return;
    }
    // The extra row allows for one partly visible at the bottom. With top 10 and 8 full rows per
    // page, last is 19, or 11 if the list has 12 rows.
    const int last = std::min(count - 1, top + perPage);
    GetItemRect(last, &lastRow, LVIR_BOUNDS);
    FillRect(dc, CRect(client.left, client.top, client.right, firstRow.top), m_backColor);
    FillRect(dc, CRect(client.left, lastRow.bottom, client.right, client.bottom), m_backColor);
    // The list may start its rows a little in from its left edge: that margin is the list's.
    if (firstRow.left > client.left)
        FillRect(dc, CRect(client.left, firstRow.top, firstRow.left, lastRow.bottom), m_backColor);
    if (firstRow.right < client.right) {
        FillRect(dc, CRect(firstRow.right, firstRow.top, client.right, lastRow.bottom), m_backColor);
        // Carries each row's bottom line on to the right edge of the window, past the last column,
        // in the system border colour rather than the cells' own.
        for (int row = top; row <= last; ++row) {
            CRect rect;
            if (GetItemRect(row, &rect, LVIR_BOUNDS))
                Line(dc, rect.right, rect.bottom - 1, client.right, rect.bottom - 1,
                     ::GetSysColor(COLOR_ACTIVEBORDER));
        }
    }
}
