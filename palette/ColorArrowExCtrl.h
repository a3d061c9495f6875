// CColorArrowExCtrl: the gradient bar of a colour edit panel row, a static of the form that
// shows a gradient strip with an arrow under the current cell, or, in number mode, a row of
// numbered cells. Clicking and dragging reports the cell under the mouse to the parent with
// code 1 (detail 0 while held, 1 on release); the bar does not move its arrow itself.
#pragma once

#include "graphics/DibImage.h"
#include "palette/ColorStrip.h"
#include "platform/Controls.h"

#include <memory>

class CColorArrowExCtrl : public CStatic
{
    DECLARE_DYNAMIC(CColorArrowExCtrl)
public:
    // Style bits.
    enum {
        StyleThinFrame = 0x01,    // one-pixel frame in the button-text colour
        StyleSunken = 0x02,       // sunken border
        StyleFaceArrow = 0x04,    // arrow filled with the button face
        StyleRaisedArrow = 0x08,  // arrow filled with the button face inside a raised edge
        StyleArrowBelow = 0x10,   // strip in the upper three quarters, arrow below
        StyleVertical = 0x20,
    };
    CColorArrowExCtrl() = default;
    ~CColorArrowExCtrl() override = default;

    // The strip's colours and flags; call Render after changing them.
    CColorStrip& Strip() { return m_strip; }
    const CColorStrip& Strip() const { return m_strip; }
    // The cell the arrow points at (not limited; drawn where it falls).
    void SetCurrent(int cell) { m_current = cell; }
    int GetCurrent() const { return m_current; }
    void SetStyleFlags(int flags) { m_style = flags; }
    int GetStyleFlags() const { return m_style; }
    // Number mode: numbered cells instead of the strip and arrow.
    void SetNumberMode(bool on) { m_numberMode = on; }
    bool IsNumberMode() const { return m_numberMode; }
    // 0 all cells disabled, 1 only cell 0 enabled, 2 all enabled (number mode).
    void SetNumberEnable(int state) { m_numberEnable = state; }
    int GetNumberEnable() const { return m_numberEnable; }
    bool IsDragging() const { return m_dragging; }

    // The cell under a client point, limited to 0..count-1 (0 for an empty strip).
    int IndexFromPoint(int x, int y) const;
    // Rebuilds the cached strip image at the client size and repaints; without a window
    // or when the image cannot be made, nothing is cached (painting shows the background).
    void Render();
    // The quantised gradient colour of a cell (count -1: the bar's own cell count).
    COLORREF GradientColor(int index, int count) const { return m_strip.GradientColor(index, count); }
    // The rectangle of the strip inside the client area.
    RECT StripRect() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Paints the cached strip, the number cells, the centre line and the arrow into dc.
    void Draw(HDC dc, const RECT& client);
    void DrawArrow(HDC dc, const RECT& client);
    void DrawNumbers(HDC dc, const RECT& client);
    void Notify(int detail, int index);
    bool AcceptsMouse() const { return !m_numberMode || m_numberEnable == 2; }

    CColorStrip m_strip;
    int m_current = 0;
    bool m_dragging = false;
    bool m_numberMode = false;
    int m_numberEnable = 2;
    int m_style = 0;
    std::unique_ptr<CDibImage> m_image;
};
