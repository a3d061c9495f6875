// CColorGradientBox: a gradient strip in an owner-drawn list box of the form (its single
// entry draws the whole strip). Clicking and dragging reports the cell under the mouse and
// its gradient colour to the parent with code 1 while the cursor stays confined to the box.
// The palette view keeps one hidden as the colour interpolator of its gradations.
#pragma once

#include "framework/ListBoxEx.h"
#include "graphics/DibImage.h"
#include "palette/ColorStrip.h"

#include <memory>

class CColorGradientBox : public CListBoxEx
{
public:
    CColorGradientBox() = default;
    ~CColorGradientBox() override;

    // The strip's colours and flags; call Render after changing them.
    CColorStrip& Strip() { return m_strip; }
    const CColorStrip& Strip() const { return m_strip; }
    bool IsDragging() const { return m_dragging; }
    // Rebuilds the cached strip at the client size and repaints (nothing without a window).
    void Render();
    // The quantised gradient colour of a cell (count -1: the box's own cell count).
    COLORREF GradientColor(int index, int count) const { return m_strip.GradientColor(index, count); }
    // The cell under client x (x below 0 counts as 0), limited to the last cell.
    int IndexFromPoint(int x) const;

    void DrawFocus(CDC*, const RECT&) override {}
    // Draws the whole strip (the box's single entry).
    void DrawEntry(int index, DWORD_PTR itemData, CDC* pDC, const RECT& rect, BOOL selected) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Notify(int detail, int index);
    void FreeCursor();

    CColorStrip m_strip;
    std::unique_ptr<CDibImage> m_image;
    bool m_dragging = false;
    bool m_clipped = false;
    RECT m_savedClip = {};
};

// Confines the cursor to a window's client area (its window rectangle shrunk by half the
// border, extended by one pixel at the right and bottom); returns the clip it replaced.
RECT ConfineCursorToClient(HWND window);
