// CListBoxEx: the base of the owner-drawn list boxes. It turns the reflected owner drawing
// into one DrawEntry call per entry (with its selected state) followed by the focus frame,
// keeps the window that owns it, subclasses a dialog's list box and can switch the box to
// the system's fixed font.
#pragma once

#include "platform/Controls.h"

class CListBoxEx : public CListBox
{
public:
    CListBoxEx() = default;

    // Draws the focus mark of an entry: a frame in the window colour and the system's
    // focus rectangle inside rect.
    virtual void DrawFocus(CDC* pDC, const RECT& rect);
    // Draws one entry (index, its item data) into rect; selected tells its state.
    virtual void DrawEntry(int index, DWORD_PTR itemData, CDC* pDC, const RECT& rect, BOOL selected) = 0;
    // Gives the box the system's fixed font.
    virtual void SetFixedFont();
    // Remembers owner and subclasses the list box with id nID of owner; FALSE when owner
    // is nullptr, has no such child or the child is already subclassed.
    virtual BOOL Attach(UINT nID, CWnd* owner);
    using CWnd::Attach;

    // The window given to Attach, or nullptr.
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }

    // The reflected owner drawing: the entry, then the focus mark where the system asks.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    CWnd* m_pOwnerWnd = nullptr;  // the window given to Attach
};
