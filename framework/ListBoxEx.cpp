/*
 * Draws a list box entry by entry: each valid one goes to the derived class's DrawEntry, then the
 * focus mark is laid over it, all inside one saved device context state.
 */
#include "framework/ListBoxEx.h"

void CListBoxEx::DrawFocus(CDC* pDC, const RECT& rect)
{
    // DrawFocusRect inverts pixels by XOR, so the frame in the window colour goes first to give it
    // a known ground.
    CBrush frame(::GetSysColor(COLOR_WINDOW));
    ::FrameRect(pDC->GetSafeHdc(), &rect, (HBRUSH)frame.GetSafeHandle());
    pDC->DrawFocusRect(&rect);
}

void CListBoxEx::SetFixedFont() { SetFont(CFont::FromHandle((HFONT)::GetStockObject(SYSTEM_FIXED_FONT))); }

BOOL CListBoxEx::Attach(UINT nID, CWnd* owner)
{
    if (owner == nullptr)
        return FALSE;
    m_pOwnerWnd = owner;
    return SubclassDlgItem(nID, owner);
}

void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    // DrawEntry may select its own fonts and colours; the RestoreDC at the end puts the former
    // ones back.
    const int saved = pDC->SaveDC();
    const UINT action = lpDrawItemStruct->itemAction;
    const int index = (int)lpDrawItemStruct->itemID;
    const RECT rect = lpDrawItemStruct->rcItem;
    // An empty box is asked to draw item -1 just for its focus mark.
    if ((action & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) != 0 && index >= 0 && index < GetCount())
        DrawEntry(index, lpDrawItemStruct->itemData, pDC, rect,
                  (lpDrawItemStruct->itemState & ODS_SELECTED) != 0);
    if ((action & (ODA_DRAWENTIRE | ODA_FOCUS)) != 0 && (lpDrawItemStruct->itemState & ODS_FOCUS) != 0)
        DrawFocus(pDC, rect);
    pDC->RestoreDC(saved);
}
