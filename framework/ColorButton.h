// ColorButton.h - CColorButton, an owner-drawn push button showing a colour swatch with its
// caption on it. The option pages show and pick grid and background colours with it: they
// create or subclass the buttons and set the colours whenever an option changes.
#pragma once

#include "platform/Controls.h"

class CColorButton : public CButton
{
    DECLARE_DYNAMIC(CColorButton)
public:
    // Text in the system's button-text colour on the button-face colour.
    CColorButton();

    // Creates the button as child nID of pParentWnd, owner-drawn whatever dwStyle says;
    // FALSE on failure.
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Stores both colours (0x00BBGGRR) and repaints at once, even while the page is hidden.
    void SetColors(COLORREF text, COLORREF fill);

    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetFillColor() const { return m_fillColor; }

    // A subclassed plain push button (none of the style bits 0x1, 0x2, 0x8) becomes owner-drawn.
    void PreSubclassWindow() override;
    // The push-button frame, then on an enabled button the swatch (shifted one pixel right
    // and down while pushed), the caption centred on it and the focus rectangle.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    COLORREF m_textColor;
    COLORREF m_fillColor;
};
