// CTreeCtrlEx: custom drawing of the labels, the caret change, the double-click notice and
// the multi-selection by mouse and keys.
#include "framework/TreeCtrlEx.h"

#include "framework/TreeItemPeer.h"

namespace {
// Handles mouse, keys and label painting for a tree control in which several items can be marked
// at once. Presses enter through WindowProc, where a handler's TRUE ends the message and FALSE
// passes it on to the base control. Notifications to the parent are looked at first in
// OnChildNotify, which paints the labels and follows the caret. Caret and marks are separate, but
// SelectItem changes both, so the handlers read marks before it and set them after it. m_anchor is
// the fixed end of a Shift range, nullptr while no range is under way.
constexpr UINT kOnItem = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
}

LRESULT CTreeCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // The cast to short keeps negative coordinates: a low word of 0xFFFF means -1, not 65535.
        if (OnLeftButtonDown(wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))))
            return 0;
        break;
    case WM_RBUTTONDOWN:
        if (OnRightButtonDown(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))))
            return 0;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown((UINT)wParam))
            return 0;
        break;
    case WM_LBUTTONDBLCLK: {
        UINT flags = 0;
        const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
        HTREEITEM item = HitTest(point, &flags);
        CWnd* parent = GetParent();
        // Only a hit on the icon, label or state icon counts; the indent and the expand button
        // send no notice.
        if (item != nullptr && (flags & kOnItem) != 0 && parent != nullptr) {
            NMTREEVIEWA notice = {};
            notice.hdr.hwndFrom = GetSafeHwnd();
            notice.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
            notice.hdr.code = TVN_EX_DBLCLK;
            notice.action = TVN_EX_DBLCLK;
            notice.itemNew.hItem = item;
            notice.itemNew.lParam = (LPARAM)GetItemData(item);
            notice.ptDrag = point;
            // A non-zero answer from the parent swallows the double-click, so the base control
            // does not go on to expand or collapse the item.
            if (::SendMessageA(parent->GetSafeHwnd(), WM_NOTIFY, notice.hdr.idFrom, (LPARAM)&notice) != 0)
                return 0;
        }
        break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The base goes first, then the marked rows are invalidated, because DrawLabel picks their
        // colours by whether this window has the focus.
        const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
        RepaintMarkedItems();
        return result;
    }
    case WM_DESTROY: DeleteAllItems(); break;
    default: break;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

BOOL CTreeCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == GetSafeHwnd()) {
            if (header->code == (UINT)NM_CUSTOMDRAW) {
                *pResult = OnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
                return TRUE;
            }
            // Either character set's code is accepted: both structures have the same layout and
            // only the item handles are read.
            if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW) {
                NMTREEVIEWA* change = reinterpret_cast<NMTREEVIEWA*>(lParam);
                OnCaretChanged(change->itemOld.hItem, change->itemNew.hItem);
                *pResult = 0;
                // The parent still hears of the change.
                return FALSE;
            }
        }
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CTreeCtrlEx::OnCaretChanged(HTREEITEM oldItem, HTREEITEM newItem)
{
    CTreeItemPeer* newPeer = GetPeer(newItem);
    if (newPeer != nullptr)
        newPeer->OnSelect();
    CTreeItemPeer* oldPeer = GetPeer(oldItem);
    const int oldKey = oldPeer != nullptr ? oldPeer->GetKey() : 0;
    const int newKey = newPeer != nullptr ? newPeer->GetKey() : 0;
    // Items with a key equal to the old or new caret's change their font. Moving from key 3 to key
    // 5 refreshes the shown items with either key; key 0 matches nothing, so two zeros leave
    // nothing to do.
    if (oldKey == 0 && newKey == 0)
        return;
    for (HTREEITEM item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        CTreeItemPeer* peer = GetPeer(item);
        const int key = peer != nullptr ? peer->GetKey() : 0;
        if (key != 0 && (key == oldKey || key == newKey)) {
            // Setting the text again lets the control lay the label out with its font.
            SetItemText(item, GetItemText(item));
            CRect rect;
            if (GetItemRect(item, &rect, FALSE))
                InvalidateRect(&rect);
        }
    }
}

LRESULT CTreeCtrlEx::OnCustomDraw(NMTVCUSTOMDRAW* draw)
{
    // The stages depend on each other: the answer to the first asks for a call per item, and the
    // answer to the item's pre-paint asks for the post-paint in which DrawLabel draws over the
    // control's own label.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        HTREEITEM item = (HTREEITEM)draw->nmcd.dwItemSpec;
        CTreeItemPeer* peer = GetPeer(item);
        CTreeItemPeer* caretPeer = GetPeer(GetSelectedItem());
        const int key = peer != nullptr ? peer->GetKey() : 0;
        const bool keyed = key != 0 && caretPeer != nullptr && key == caretPeer->GetKey();
        CFont& font = keyed ? m_keyFont : m_normalFont;
        if (font.GetSafeHandle() == nullptr)
            return CDRF_NOTIFYPOSTPAINT;
        ::SelectObject(draw->nmcd.hdc, font.GetSafeHandle());
        // CDRF_NEWFONT tells the control that the font in the device context was changed; without
        // it the selection above would go unnoticed.
        return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
    }
    case CDDS_ITEMPOSTPAINT:
        DrawLabel(draw->nmcd.hdc, (HTREEITEM)draw->nmcd.dwItemSpec);
        return CDRF_SKIPDEFAULT;
    default: return CDRF_DODEFAULT;
    }
}

void CTreeCtrlEx::DrawLabel(HDC dc, HTREEITEM item)
{
    CRect label;
    CRect whole;
    if (!GetItemRect(item, &label, TRUE) || !GetItemRect(item, &whole, FALSE))
        return;
    const CString text = GetItemText(item);
    CTreeItemPeer* peer = GetPeer(item);
    const bool focus = ::GetFocus() == GetSafeHwnd();
    const bool selected = IsMarked(item) != FALSE;
    COLORREF textColour = ::GetSysColor(COLOR_WINDOWTEXT);
    COLORREF backColour = ::GetSysColor(COLOR_WINDOW);
    if (selected) {
        textColour = ::GetSysColor(focus ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        backColour = ::GetSysColor(focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    }
    if (peer != nullptr) {
        // A peer's non-zero colour wins even over the selection colours. Black is 0 as a COLORREF
        // and so counts as no colour.
        if (COLORREF colour = peer->GetTextColor())
            textColour = colour;
        if (COLORREF colour = peer->GetBackColor())
            backColour = colour;
    }

    CTreeItemPeer* caretPeer = GetPeer(GetSelectedItem());
    const int key = peer != nullptr ? peer->GetKey() : 0;
    const bool keyed = key != 0 && caretPeer != nullptr && key == caretPeer->GetKey();
    // The choice must match the one in OnCustomDraw, or the label would be measured and drawn in
    // another font than the control laid it out with.
    HGDIOBJ font = (keyed ? m_keyFont : m_normalFont).GetSafeHandle();
    HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;

    CRect measure(0, 0, 0, 0);
    ::DrawTextA(dc, text.GetString(), text.GetLength(), &measure,
                DT_CALCRECT | DT_NOPREFIX | DT_EXTERNALLEADING | DT_SINGLELINE);
    // The text can be wider than the control's label rectangle. With a text of 90 and a label of
    // 80 the excess is 10, so the label grows by 14 and the row by 15.
    const int excess = measure.Width() - label.Width();
    if (excess > 0) {
        label.right += excess + 4;
        whole.right += excess + 5;
    }

    const COLORREF oldText = ::SetTextColor(dc, textColour);
    const COLORREF oldBack = ::SetBkColor(dc, backColour);
    const int oldMode = ::SetBkMode(dc, OPAQUE);
    CRect right(label.right, whole.top, whole.right, whole.bottom);
    // The row right of the label is filled with the window colour, which wipes out anything the
    // control painted there.
    if (!right.IsRectEmpty()) {
        HBRUSH window = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
        ::FillRect(dc, &right, window);
        ::DeleteObject(window);
    }
    HBRUSH back = ::CreateSolidBrush(backColour);
    ::FillRect(dc, &label, back);
    ::DeleteObject(back);
    ::ExtTextOutA(dc, label.left + 2, label.top + label.Height() / 8, 0, nullptr, text.GetString(),
                  text.GetLength(), nullptr);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
    ::SetBkMode(dc, oldMode);
    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
    // Drawn last because DrawFocusRect inverts the pixels below it; of all marked items only the
    // caret item gets it.
    if (selected && focus && item == GetSelectedItem())
        ::DrawFocusRect(dc, &label);
}

// On the Ctrl and Shift paths the base handler is run from here, so TRUE keeps WindowProc from
// running it a second time.
BOOL CTreeCtrlEx::OnLeftButtonDown(WPARAM flags, CPoint point)
{
    if (!m_multiSelect)
        return FALSE;
    // FALSE means the edit is not cancelled: a label being edited keeps the typed text.
    SendMessage(TVM_ENDEDITLABELNOW, FALSE);
    UINT hitFlags = 0;
    HTREEITEM hit = HitTest(point, &hitFlags);
    const LPARAM position = MAKELPARAM(point.x, point.y);
    if ((flags & MK_CONTROL) != 0) {
        HTREEITEM oldCaret = GetSelectedItem();
        // Both marks are read before the base handler runs, since moving the caret changes them.
        const BOOL oldMark = IsMarked(oldCaret);
        const BOOL hitMark = IsMarked(hit);
        // With the caret dropped first, the base takes the click as a new selection and not as a
        // second click on the caret item, which can start label editing.
        if (hit != nullptr && hit == oldCaret)
            SelectItem(nullptr);
        CTreeCtrl::WindowProc(WM_LBUTTONDOWN, flags, position);
        if (hit != nullptr) {
            // If A is the marked caret and B is unmarked, the base moves the caret to B and
            // unmarks A; then B is marked and A gets its mark back. If B was marked, it becomes
            // the caret but loses its mark.
            SetMark(hit, !hitMark);
            if (oldCaret != nullptr && oldCaret != hit)
                SetMark(oldCaret, oldMark);
        }
        m_anchor = nullptr;
        return TRUE;
    }
    if ((flags & MK_SHIFT) != 0) {
        // The anchor outlives the click, so further Shift clicks stretch or shrink the range from
        // the same end.
        if (m_anchor == nullptr)
            m_anchor = GetSelectedItem();
        if (hit != nullptr && hit == GetSelectedItem())
            SelectItem(nullptr);
        CTreeCtrl::WindowProc(WM_LBUTTONDOWN, flags, position);
        if (m_anchor != nullptr && hit != nullptr)
            SelectRange(m_anchor, hit);
        return TRUE;
    }
    // A plain click on an item ends the range; the FALSE below lets the base move the caret.
    if (hit != nullptr && (hitFlags & kOnItem) != 0) {
        ClearSelectionExcept(hit);
        m_anchor = nullptr;
    }
    return FALSE;
}

void CTreeCtrlEx::SelectRange(HTREEITEM anchor, HTREEITEM clicked)
{
    // The caret moves before the walk, because SelectItem changes marks that the walk then sets
    // for good.
    if (GetSelectedItem() != clicked)
        SelectItem(clicked);
    int inside = 0;  // 0 before the range, 1 inside, 2 after
    // The end met first opens the range, so the direction does not matter. With A to E shown,
    // anchor D and a click on B, the walk unmarks A, marks B, C and D, and unmarks E. Items under
    // collapsed parents are not visited.
    for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        const bool end = item == anchor || item == clicked;
        if (inside == 0 && end) {
            inside = 1;
            SetMark(item, TRUE);
            // One item is both ends here; without the jump to 2 no second end would come and all
            // later items would be marked.
            if (anchor == clicked)
                inside = 2;
            continue;
        }
        if (inside == 1) {
            SetMark(item, TRUE);
            if (end)
                inside = 2;
            continue;
        }
        SetMark(item, FALSE);
    }
}

BOOL CTreeCtrlEx::OnRightButtonDown(CPoint point)
{
    if (!m_multiSelect)
        return FALSE;
    UINT hitFlags = 0;
    HTREEITEM hit = HitTest(point, &hitFlags);
    if (hit == nullptr || (hitFlags & kOnItem) == 0)
        return FALSE;
    HTREEITEM oldCaret = GetSelectedItem();
    // A press on a marked item keeps the group. SelectItem takes the mark off the old caret, so it
    // is set again.
    if (IsMarked(hit)) {
        if (hit != oldCaret) {
            SelectItem(hit);
            SetMark(oldCaret, TRUE);
        }
    } else {
        ClearSelectionExcept(nullptr);
        SelectItem(hit);
        m_anchor = nullptr;
    }
    // The marks are settled by now, and the base still handles the press.
    return FALSE;
}

BOOL CTreeCtrlEx::OnKeyDown(UINT key)
{
    // F2 is handled before the multi-select test, so it works in both modes.
    if (key == VK_F2) {
        if (HTREEITEM caret = GetSelectedItem()) {
            EditLabel(caret);
            return TRUE;
        }
        return FALSE;
    }
    if (!m_multiSelect)
        return FALSE;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (shift && (key == VK_UP || key == VK_DOWN)) {
        HTREEITEM caret = GetSelectedItem();
        if (caret == nullptr)
            return FALSE;
        if (m_anchor == nullptr) {
            m_anchor = caret;
            ClearSelectionExcept(nullptr);
        }
        HTREEITEM next = key == VK_UP ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret);
        // At the first or last shown item the key is used up without effect.
        if (next == nullptr)
            return TRUE;
        // Read before SelectItem marks the item. Going down from A to an unmarked B leaves A
        // marked; going back up from C to a marked B unmarks C, so the range shrinks.
        const BOOL wasMarked = IsMarked(next);
        SelectItem(next);
        SetMark(caret, !wasMarked);
        return TRUE;
    }
    // Shift, Ctrl and Alt have codes below 32, so pressing them alone keeps the marks and the
    // anchor; the arrows, space and letters drop both.
    if (key >= 32) {
        m_anchor = nullptr;
        ClearSelectionExcept(nullptr);
    }
    return FALSE;
}

void CTreeCtrlEx::RepaintMarkedItems()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (HTREEITEM item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        CRect rect;
        if (IsMarked(item) && GetItemRect(item, &rect, FALSE))
            InvalidateRect(&rect);
    }
}
