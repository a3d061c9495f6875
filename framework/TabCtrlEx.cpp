/*
 * Keeps a row of tabs as records in m_tabs, with the selection as an index, and handles its own
 * painting, mouse input and tool tip. A change to the text, font or tab count runs
 * RecalcTabLayout, which stores a rectangle and a cut flag in the tab records; painting, hit
 * testing and tips then read those instead of measuring again. Selection changes pass through
 * Notify, which sends them to the parent synchronously, so the parent's handler runs in the middle
 * of SetCurSel, InsertItem or DeleteItem. A left press selects a tab and captures the mouse, and
 * later moves either end at the button release or become a tear-off.
 */
#include "framework/TabCtrlEx.h"

#include <algorithm>
#include <cstdlib>
#include <mbstring.h>

IMPLEMENT_DYNAMIC(CTabCtrlEx, CWnd)

BEGIN_MESSAGE_MAP(CTabCtrlEx, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The text after a cut prefix: the trailing spaces are clipped first, so the points stay
// visible as long as possible.
const char kEllipsis[] = "...   ";

// Blends one colour channel: faceShare of total parts come from face, the rest from window. The
// two divisions round down separately, so with face 240, window 255, share 5 and total 20 the
// result is 60 + 191 = 251. total must not be zero; the loop in DrawTabBackground has no pass for
// heights below 2.
int MixChannel(int face, int window, int faceShare, int total)
{
    int value = faceShare * face / total + (total - faceShare) * window / total;
    return std::min(255, std::max(0, value));
}

}  // namespace

CTabCtrlEx::CTabCtrlEx() = default;

CTabCtrlEx::~CTabCtrlEx()
{
    // The window has to go while this object is still a CTabCtrlEx; once the base destructor runs,
    // messages sent during destruction no longer reach the overrides of this class.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CTabCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, "BW_TabControl", dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    // A tool tip that cannot be created does not fail the strip. The other uses of m_toolTip
    // therefore test its window first, or compare against it.
    if (m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        // One tool for the whole strip whose text is asked for when it shows; the strip
        // relays its own mouse messages, so the tip does not subclass it.
        TTTOOLINFOA info = {};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_IDISHWND;
        info.hwnd = m_hWnd;
        info.uId = (UINT_PTR)m_hWnd;
        // The callback value makes the control ask with TTN_GETDISPINFOA, which OnNotify answers
        // for the tab under the pointer at that moment.
        info.lpszText = LPSTR_TEXTCALLBACKA;
        m_toolTip.AddTool(&info);
        m_toolTip.SetMaxTipWidth(32767);
        m_toolTip.SetDelayTime(TTDT_AUTOPOP, 32767);
        m_toolTip.SetDelayTime(TTDT_INITIAL, 1);
        m_toolTip.SetDelayTime(TTDT_RESHOW, 1);
        m_toolTip.Activate(TRUE);
    }
    // May be null here; GetTextFont then falls back to a stock font.
    m_pFont = CWnd::GetFont();
    if (pParentWnd != nullptr)
        pParentWnd->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    return TRUE;
}

CImageList* CTabCtrlEx::SetImageList(CImageList* pImageList)
{
    // Swaps the pointer without a new layout: tabs measured before keep their widths until
    // RecalcTabLayout runs again.
    CImageList* previous = m_pImageList;
    m_pImageList = pImageList;
    return previous;
}

void CTabCtrlEx::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The pointer is kept, not the font, so the caller's CFont must outlive its use here or be
    // replaced by another call.
    m_pFont = pFont;
    RecalcTabLayout();
    if (bRedraw && m_hWnd != nullptr)
        Invalidate();
}

CFont* CTabCtrlEx::GetTextFont() const
{
    if (m_pFont != nullptr && m_pFont->GetSafeHandle() != nullptr)
        return m_pFont;
    return CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

BOOL CTabCtrlEx::GetImageSize(int image, int& cx, int& cy) const
{
    // Zeroed before the checks, because RecalcTabLayout adds the width without looking at the
    // result: a tab with image -1 simply adds 0.
    cx = cy = 0;
    if (m_pImageList == nullptr || m_pImageList->GetSafeHandle() == nullptr)
        return FALSE;
    if (image < 0 || image >= m_pImageList->GetImageCount())
        return FALSE;
    return m_pImageList->GetIconSize(cx, cy);
}

BOOL CTabCtrlEx::GetItem(int nItem, TCITEMA* pItem) const
{
    if (!IsValidIndex(nItem) || pItem == nullptr)
        return FALSE;
    const TabRecord& tab = *m_tabs[nItem];
    // The text is cut to the caller's buffer and stays terminated. A null buffer or a zero size
    // skips the text but still lets the other mask bits be answered.
    if ((pItem->mask & TCIF_TEXT) && pItem->pszText != nullptr && pItem->cchTextMax > 0) {
        lstrcpynA(pItem->pszText, tab.text, pItem->cchTextMax);
    }
    if (pItem->mask & TCIF_PARAM)
        pItem->lParam = tab.data;
    if (pItem->mask & TCIF_IMAGE)
        pItem->iImage = tab.image;
    return TRUE;
}

void CTabCtrlEx::ApplyItem(TabRecord& tab, const TCITEMA* pItem)
{
    // Without an item the record keeps what it had, so InsertItem with a null pItem gives a tab
    // with empty text, no image and data 0.
    if (pItem == nullptr)
        return;
    if (pItem->mask & TCIF_TEXT)
        tab.text = pItem->pszText != nullptr ? pItem->pszText : "";
    if (pItem->mask & TCIF_PARAM)
        tab.data = pItem->lParam;
    if (pItem->mask & TCIF_IMAGE)
        tab.image = pItem->iImage;
}

BOOL CTabCtrlEx::SetItem(int nItem, TCITEMA* pItem)
{
    if (!IsValidIndex(nItem))
        return FALSE;
    ApplyItem(*m_tabs[nItem], pItem);
    RecalcTabLayout();
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

int CTabCtrlEx::InsertItem(int nItem, TCITEMA* pItem)
{
    // An index outside 0..count, such as -1, appends the tab.
    const int count = (int)m_tabs.size();
    if (nItem < 0 || nItem > count)
        nItem = count;
    auto tab = std::make_unique<TabRecord>();
    tab->owner = this;
    // The record is filled before it is inserted and selected, because the parent may read the
    // item data from inside the TCN_SELCHANGE that SetCurSel sends.
    ApplyItem(*tab, pItem);
    m_tabs.insert(m_tabs.begin() + nItem, std::move(tab));
    // A tab inserted before the selected one keeps the selection on the same tab; one
    // inserted at the selection's place becomes the selected tab (the tab view announces
    // that change itself).
    if (m_nCurSel >= 0 && nItem < m_nCurSel)
        ++m_nCurSel;
    // Moves the selection from -1 to 0. As there was no selection before, the parent gets
    // TCN_SELCHANGE without a TCN_SELCHANGING.
    if (m_tabs.size() == 1 && m_nCurSel != 0)
        SetCurSel(0);
    RecalcTabLayout();
    if (m_hWnd != nullptr)
        Invalidate();
    return nItem;
}

BOOL CTabCtrlEx::DeleteItem(int nItem)
{
    if (!IsValidIndex(nItem))
        return FALSE;
    const BOOL wasSelected = (nItem == m_nCurSel);
    // Sent while the record still exists, so the parent can find the page that is about to lose
    // the selection.
    if (wasSelected)
        Notify(TCN_SELCHANGING);
    m_tabs.erase(m_tabs.begin() + nItem);
    // A tab removed before the selected one keeps the selection on the same tab.
    if (m_nCurSel > nItem)
        --m_nCurSel;
    // Reached when the selected last tab went: with three tabs and selection 2, the selection
    // falls to 1. Removing the sole tab gives -1, and TCN_SELCHANGE is then left out.
    if (m_nCurSel >= (int)m_tabs.size())
        m_nCurSel = (int)m_tabs.size() - 1;
    if (wasSelected && m_nCurSel >= 0)
        Notify(TCN_SELCHANGE);
    RecalcTabLayout();
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CTabCtrlEx::DeleteAllItems()
{
    // Removes from the front, so the notifications of DeleteItem are sent along the way: once the
    // selected tab reaches the front, its neighbours become selected in turn until the strip is
    // empty.
    while (!m_tabs.empty())
        DeleteItem(0);
    return TRUE;
}

int CTabCtrlEx::SetCurSel(int nItem)
{
    const int previous = m_nCurSel;
    if (nItem == m_nCurSel)
        return previous;
    if (nItem < -1 || nItem >= (int)m_tabs.size())
        return -1;
    // The parent sees the old index during TCN_SELCHANGING and the new one during TCN_SELCHANGE;
    // CTabView relies on this to hide one page and show the other. Leaving or entering -1 drops
    // the matching message.
    if (m_nCurSel != -1)
        Notify(TCN_SELCHANGING);
    m_nCurSel = nItem;
    if (m_nCurSel != -1)
        Notify(TCN_SELCHANGE);
    if (m_hWnd != nullptr)
        Invalidate();
    return previous;
}

BOOL CTabCtrlEx::GetItemRect(int nItem, LPRECT lpRect) const
{
    if (!IsValidIndex(nItem) || lpRect == nullptr)
        return FALSE;
    *lpRect = m_tabs[nItem]->rect;
    return TRUE;
}

int CTabCtrlEx::HitTest(CPoint pt, UINT* pFlags) const
{
    if (pFlags != nullptr)
        *pFlags = 0;
    // PtInRect leaves out the right and bottom edges, so a point on the border between two
    // neighbours belongs to the right one alone.
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i]->rect.PtInRect(pt))
            return (int)i;
    return -1;
}

BOOL CTabCtrlEx::IsItemTruncated(int nItem) const { return IsValidIndex(nItem) && m_tabs[nItem]->truncated; }

CString CTabCtrlEx::GetTipText(CPoint pt) const
{
    const int hit = HitTest(pt);
    if (hit < 0 || !m_tabs[hit]->truncated)
        return CString();
    return m_tabs[hit]->text;
}

void CTabCtrlEx::Notify(int code)
{
    CWnd* parent = GetParent();
    if (m_hWnd == nullptr || parent == nullptr)
        return;
    // The header can live on the stack because SendMessage returns after the parent has handled
    // it. The parent's answer is ignored, so it cannot refuse a selection change.
    NMHDR header = {};
    header.hwndFrom = m_hWnd;
    header.idFrom = (UINT_PTR)GetDlgCtrlID();
    header.code = (UINT)code;
    parent->SendMessage(WM_NOTIFY, header.idFrom, (LPARAM)&header);
}

// Measures the tabs with the text font, then places them from left to right. If the natural widths
// do not fit, the available width is divided evenly and used as an upper limit; tabs that need
// less keep their own width, and the space they leave is not handed to the others. The empty check
// also protects the division by the tab count.
void CTabCtrlEx::RecalcTabLayout()
{
    if (m_hWnd == nullptr || m_tabs.empty())
        return;
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(GetTextFont());
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc.GetSafeHdc(), &metrics);
    // The row is as high as the font or the first image of the list, whichever is larger. One
    // height serves the whole row, so the bottom of tab 0 stands for the strip in DrawStrip and in
    // CTabView.
    int height = metrics.tmHeight;
    int imageWidth = 0, imageHeight = 0;
    if (GetImageSize(0, imageWidth, imageHeight) && imageHeight > height)
        height = imageHeight;

    std::vector<int> natural(m_tabs.size());
    int sum = 0;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        int cx = 0, cy = 0;
        GetImageSize(m_tabs[i]->image, cx, cy);
        // Beside the icon and the text, 9 pixels are reserved for the edges and the gaps around
        // them, matching the offsets in DrawTabText.
        natural[i] = dc.GetTextExtent(m_tabs[i]->text).cx + cx + 9;
        sum += natural[i];
    }
    dc.SelectObject(oldFont);

    CRect client;
    GetClientRect(&client);
    const int left = client.left + 1;
    const int available = (client.right - 2) - left;
    // With a client width of 203, available is 200. Tabs of 50, 120 and 90 need 260, so share is
    // 66 and the widths become 50, 66 and 66; the last two are marked as cut.
    const BOOL fits = sum < available;
    int share = 0;
    if (!fits) {
        share = available / (int)m_tabs.size();
        // With very many tabs the minimum of 2 pixels wins over the fit, and the row can then run
        // past the right edge.
        if (share < 2)
            share = 2;
    }
    int x = left;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        TabRecord& tab = *m_tabs[i];
        const int width = fits ? natural[i] : std::min(natural[i], share);
        tab.truncated = fits ? FALSE : (natural[i] >= share);
        tab.rect.SetRect(x, 0, x + width, fits ? height + 7 : height + 6);
        x += width;
    }
}

BOOL CTabCtrlEx::OnEraseBkgnd(CDC*)
{
    // The whole strip is painted in OnPaint (or covered by the page below two tabs).
    return TRUE;
}

void CTabCtrlEx::OnPaint()
{
    // Constructed before the early return, since it validates the update region; otherwise Windows
    // would keep sending WM_PAINT to a strip with fewer than two tabs.
    CPaintDC dc(this);
    if (m_tabs.size() < 2)
        return;
    CRect client;
    GetClientRect(&client);
    if (dc.GetDeviceCaps(RASTERCAPS) & RC_BITBLT) {
        // Drawn off screen first, so that the shaded tabs do not flicker.
        CDC memory;
        CBitmap bitmap;
        if (memory.CreateCompatibleDC(&dc) &&
            bitmap.CreateCompatibleBitmap(&dc, std::max(1, (int)client.Width()),
                                          std::max(1, (int)client.Height()))) {
            CBitmap* oldBitmap = memory.SelectObject(&bitmap);
            DrawStrip(&memory);
            CRect clip;
            dc.GetClipBox(&clip);
            dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top,
                      SRCCOPY);
            // The bitmap must leave the memory DC before its destructor runs, because GDI does not
            // delete a bitmap that is still selected.
            memory.SelectObject(oldBitmap);
            return;
        }
    }
    // Reached when the device cannot blit or the off-screen objects could not be made.
    DrawStrip(&dc);
}

void CTabCtrlEx::DrawStrip(CDC* pDC)
{
    if (m_tabs.size() < 2)
        return;
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* oldPen = pDC->SelectObject(&highlight);
    // The base line goes in first, on the last pixel row of the tabs. The selected tab's shading
    // later paints over it, which opens that tab towards the page.
    const int lineY = m_tabs[0]->rect.bottom - 1;
    pDC->MoveTo(client.left, lineY);
    pDC->LineTo(client.right, lineY);
    pDC->SelectObject(oldPen);

    CFont* oldFont = pDC->SelectObject(GetTextFont());
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if ((int)i != m_nCurSel)
            DrawTab(pDC, *m_tabs[i], FALSE);
    // The selected tab is drawn last because DrawTab widens it over its neighbours.
    if (IsValidIndex(m_nCurSel))
        DrawTab(pDC, *m_tabs[m_nCurSel], TRUE);
    pDC->SelectObject(oldFont);
}

void CTabCtrlEx::DrawTab(CDC* pDC, const TabRecord& tab, BOOL selected)
{
    CRect rc = tab.rect;
    if (selected) {
        rc.left -= 2;
        rc.right += 1;
    } else {
        rc.top += 1;
    }
    DrawTabBackground(pDC, rc, selected);
    DrawTabEdges(pDC, rc, selected);

    int imageWidth = 0, imageHeight = 0;
    // An icon as wide as the tab or wider is left out. Its width still goes to DrawTabText, where
    // the text area then turns out empty, so such a tab shows neither icon nor text.
    if (GetImageSize(tab.image, imageWidth, imageHeight) && imageWidth < rc.Width())
        m_pImageList->Draw(pDC->GetSafeHdc(), tab.image, CPoint(rc.left + 3, rc.top + 4), ILD_TRANSPARENT);
    DrawTabText(pDC, tab, rc, imageWidth);
}

void CTabCtrlEx::DrawTabBackground(CDC* pDC, const CRect& rc, BOOL selected)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const int total = rc.Height();
    // Paints one pixel row at a time, with share as the part of the face colour. At height 20, row
    // 10 gets 100 / 20 = 5 parts of 20 on the selected tab, but 20 - 100 / 20 = 15 on the others.
    // Row 0 is left to the edge lines.
    for (int i = 1; i < total; ++i) {
        // The selected tab is light at the top and darkens quickly; the others reach the
        // face colour early.
        const int share = selected ? i * i / total : total - (total - i) * (total - i) / total;
        const COLORREF mixed = RGB(MixChannel(GetRValue(face), GetRValue(window), share, total),
                                   MixChannel(GetGValue(face), GetGValue(window), share, total),
                                   MixChannel(GetBValue(face), GetBValue(window), share, total));
        pDC->FillSolidRect(rc.left + 2, rc.top + i, rc.Width() - 4, 1, mixed);
    }
}

// Outlines the tab with a cut top left corner. LineTo leaves out its end point, so the following
// line starts on that pixel. The black line lies at r, one column outside the rectangle; an
// unselected right neighbour starts drawing at its own l + 1 and leaves that column alone.
void CTabCtrlEx::DrawTabEdges(CDC* pDC, const CRect& rc, BOOL selected)
{
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_3DLIGHT));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));

    CPen* oldPen = pDC->SelectObject(&highlight);
    pDC->MoveTo(l + 1, b - 1);
    pDC->LineTo(l + 1, t + 2);
    pDC->LineTo(l + 3, t);
    pDC->LineTo(r - 1, t);

    pDC->SelectObject(&light);
    pDC->MoveTo(l + 2, b - 1);
    pDC->LineTo(l + 2, t + 2);
    pDC->LineTo(l + 3, t + 1);
    pDC->LineTo(r - 1, t + 1);

    pDC->SelectObject(&black);
    pDC->MoveTo(r - 1, t + 1);
    pDC->LineTo(r, t + 2);
    pDC->LineTo(r, b - 1);

    pDC->SelectObject(&shadow);
    pDC->MoveTo(r - 1, t + 1);
    pDC->LineTo(r - 1, b - 1);

    // Restores the base line that the shading covered; the selected tab goes without it.
    if (!selected) {
        pDC->SelectObject(&highlight);
        pDC->MoveTo(r, b - 1);
        pDC->LineTo(l, b - 1);
    }
    pDC->SelectObject(oldPen);
}

void CTabCtrlEx::DrawTabText(CDC* pDC, const TabRecord& tab, const CRect& rc, int imageWidth)
{
    // The icon starts 3 pixels from the left, so an offset of 6 leaves 3 more between icon and
    // text.
    CRect clip(rc.left + imageWidth + 6, rc.top + 5, rc.right - 1, rc.bottom - 1);
    if (clip.IsRectEmpty())
        return;
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);

    const CString shown = FitTabText(pDC, tab.text, clip.Width());
    pDC->DrawText(shown, &clip, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// Lengthens the prefix until it and the points exceed width. With 8 pixel characters, 24 pixels
// for the points and spaces, and width 60, four characters give 56 and five give 64, so five are
// returned; clipping then cuts 4 pixels off the spaces. The text font must already be selected
// into pDC.
CString CTabCtrlEx::FitTabText(CDC* pDC, const CString& text, int width)
{
    if (pDC->GetTextExtent(text).cx <= width)
        return text;
    // Read as unsigned, since bytes above 127 would otherwise reach _ismbblead as negative values.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>((LPCTSTR)text);
    const int length = text.GetLength();
    int end = 0;
    while (end < length) {
        // A lead byte takes its trail byte along, so a character is not split. A lead byte at the
        // very end counts as one, which keeps end within length.
        end += (_ismbblead(bytes[end]) && end + 1 < length) ? 2 : 1;
        CString candidate = text.Left(end) + kEllipsis;
        if (pDC->GetTextExtent(candidate).cx > width)
            return candidate;
    }
    return text;
}

void CTabCtrlEx::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcTabLayout();
    Invalidate();
}

LRESULT CTabCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // Relayed before the normal handling, from a MSG rebuilt out of the parameters and the
        // time and position of the current message.
        if (m_toolTip.m_hWnd != nullptr) {
            MSG msg = {};
            msg.hwnd = m_hWnd;
            msg.message = message;
            msg.wParam = wParam;
            msg.lParam = lParam;
            msg.time = ::GetMessageTime();
            const DWORD pos = ::GetMessagePos();
            // The casts through short keep the sign, as screen coordinates are negative on
            // monitors left of or above the primary one.
            msg.pt.x = (short)LOWORD(pos);
            msg.pt.y = (short)HIWORD(pos);
            m_toolTip.RelayEvent(&msg);
        }
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CTabCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_toolTip.m_hWnd && header->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // The control receives a pointer, so the text has to sit in a member; a local string would
        // be gone before the tip is drawn. Over a tab that is not cut the text is empty and no tip
        // appears.
        m_tipBuffer = GetTipText(point);
        info->lpszText = const_cast<LPSTR>((LPCTSTR)m_tipBuffer);
        info->szText[0] = '\0';
        info->hinst = nullptr;
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CTabCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    // The owner hears of the press first, so its work happens while the old tab is still selected.
    if (ITabStripOwner* owner = dynamic_cast<ITabStripOwner*>(GetParent()))
        owner->OnTabStripPressed(this);
    const int hit = HitTest(point);
    if (hit >= 0 && hit != m_nCurSel)
        SetCurSel(hit);
    // Set even when the press missed the tabs; a drag from there tears off the page that is
    // selected already. The capture keeps the moves coming outside the strip and lets OnLButtonUp
    // recognise the end of the press.
    m_bDragPending = TRUE;
    m_ptDragStart = point;
    SetCapture();
}

void CTabCtrlEx::OnMouseMove(UINT nFlags, CPoint point)
{
    const int hover = HitTest(point);
    if (hover != m_nTipTab && m_toolTip.m_hWnd != nullptr) {
        // Another tab (or none) under the pointer: the tip asks for its text again.
        m_nTipTab = hover;
        m_toolTip.Pop();
        TTTOOLINFOA info = {};
        info.cbSize = sizeof(info);
        info.hwnd = m_hWnd;
        info.uId = (UINT_PTR)m_hWnd;
        info.lpszText = LPSTR_TEXTCALLBACKA;
        m_toolTip.SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&info);
    }
    // A move of exactly 16 pixels still counts as a click; 17 on either axis starts the tear-off.
    if (m_bDragPending && (std::abs(point.x - m_ptDragStart.x) > tearOffDistance ||
                           std::abs(point.y - m_ptDragStart.y) > tearOffDistance)) {
        // The pending state and the capture end first, since the docking drag takes over the mouse
        // inside TearOff. The strip may be gone when that call returns, hence the return without
        // touching it again.
        m_bDragPending = FALSE;
        ReleaseCapture();
        TearOff(point);
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CTabCtrlEx::TearOff(CPoint point)
{
    ITabStripOwner* owner = dynamic_cast<ITabStripOwner*>(GetParent());
    if (owner == nullptr)
        return;
    ClientToScreen(&point);
    owner->OnTabStripTearOff(this, point);
}

void CTabCtrlEx::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Holding the capture marks the release as the end of a press on the strip; other releases go
    // to the base class.
    if (GetCapture() == this) {
        m_bDragPending = FALSE;
        ReleaseCapture();
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CTabCtrlEx::OnRButtonDown(UINT nFlags, CPoint point)
{
    // Selects before the base handling, so the tab under the pointer is current by then. No drag
    // is started.
    const int hit = HitTest(point);
    if (hit >= 0 && hit != m_nCurSel)
        SetCurSel(hit);
    CWnd::OnRButtonDown(nFlags, point);
}

void CTabCtrlEx::OnDestroy()
{
    // The tip goes while the strip's window still exists.
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.DestroyWindow();
    CWnd::OnDestroy();
}
