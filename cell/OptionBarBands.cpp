// OptionBarBands: the rebar, tool bars and combo of the cell-style option bars.
#include "OptionBarBands.h"

#include "framework/ToolBarEx.h"
#include "platform/Gdi.h"
#include "res/resource.h"

#include <algorithm>

namespace {
// The bars' pictures are drawn with green as the transparent colour.
const COLORREF kBarMask = RGB(0, 0x80, 0);
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
}  // namespace

BOOL CreateOptionReBar(CReBar& rebar, CWnd* pParent)
{
    if (!rebar.Create(pParent, RBS_BANDBORDERS,
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP |
                          CBRS_BORDER_BOTTOM,
                      AFX_IDW_REBAR))
        return FALSE;
    // The user narrows and widens the window: bands that wrapped come back into one row
    // instead of the first row keeping the room the wrapped ones left.
    rebar.SetRejoinOnResize(true);
    return TRUE;
}

BOOL CreateOptionToolBar(CToolBar& bar, UINT nIDResource, CReBar& rebar, UINT barId, bool listStyle)
{
    const DWORD ctrlStyle = TBSTYLE_FLAT | (listStyle ? TBSTYLE_LIST : 0);
    return CreateMaskedToolBar(&bar, nIDResource, &rebar, ctrlStyle, kBarStyle, kBarMask, CRect(0, 0, 0, 0),
                               barId, FALSE);
}

BOOL CreateComboOverCommand(CToolBar& bar, CComboBox& combo, UINT id, int width, int dropHeight)
{
    const int index = bar.CommandToIndex(id);
    if (index < 0)
        return FALSE;
    bar.SetButtonInfo(index, id, TBBS_SEPARATOR, width);
    CRect rect;
    bar.GetItemRect(index, &rect);
    rect.left += 1;
    rect.right -= 1;
    rect.bottom += dropHeight;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL |
                          CBS_HASSTRINGS,
                      rect, &bar, id))
        return FALSE;
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return TRUE;
}

int ComboWidthFor(const std::vector<CString>& texts, int minimum)
{
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    int widest = 0;
    for (const CString& text : texts) {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // The combo is two pixels narrower than its place; its edges and the text's margins take
    // the rest beside the drop-down button.
    return std::max(minimum, widest + ::GetSystemMetrics(SM_CXVSCROLL) + 10);
}

BOOL ShowAnimationButtonText(CToolBar& bar)
{
    // The one wide button says in words, beside the picture, that it opens an animation window.
    CString text;
    text.LoadString(IDS_CELL_ANIMATION_BUTTON);
    return SetToolBarTextBeside(&bar, 0, text);
}

BOOL AddOptionBands(CReBar& rebar, CToolBar* const bars[], int count)
{
    for (int i = 0; i < count; ++i)
        if (!rebar.AddBar(bars[i], nullptr, nullptr, RBBS_NOGRIPPER))
            return FALSE;
    rebar.GetReBarCtrl().MaximizeBand(count - 1);
    return TRUE;
}

void ResetComboQuietly(CComboBox& combo)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    combo.SetRedraw(FALSE);
    combo.ResetContent();
    combo.SetRedraw(TRUE);
}

void AddComboItemQuietly(CComboBox& combo, LPCTSTR text)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    combo.SetRedraw(FALSE);
    combo.AddString(text);
    combo.SetRedraw(TRUE);
}
