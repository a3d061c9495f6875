// CColorPickerField: the two-dimensional colour field of the colour edit panel, an owner-drawn
// list box of the form. One colour component is fixed (brightness, hue or saturation, by the
// axis mode) and the other two run along the axes; a marker shows the current colour. The
// field is rendered once into a cached image per fixed value and only copied on paint.
// Pressing and dragging the mouse moves the marker and reports the marker on the hue scale
// to the owner with code 5 (detail 0 while held, 1 on release); the cursor stays confined
// to the field meanwhile.
#pragma once

#include "framework/ListBoxEx.h"
#include "graphics/DibImage.h"

#include <memory>

class CColorPickerField : public CListBoxEx
{
public:
    // Axis modes: the component that is fixed.
    enum { AxisBrightness = 0, AxisHue = 1, AxisSaturation = 2 };

    // Records the cursor clip in force.
    CColorPickerField();
    // Frees any cursor clip the field set.
    ~CColorPickerField() override;

    // Subclasses list box nID of owner and remembers the owner; FALSE as the base's.
    BOOL Attach(UINT nID, CWnd* owner) override;
    using CWnd::Attach;

    // Renders the field for the fixed component a (brought into its range) and repaints it,
    // making the image first when the field has a size; nothing without an image, or when
    // the field is clean and a is the last value rendered.
    void SetFixedValue(int a);
    // The marker from parameters on the hue scale: x = width a / 1536, y = height b / 256
    // (3071 and 511 in relative mode).
    void SetMarkerHueScale(int a, int b);
    // The marker from byte parameters: x = width a / 256, y = height b / 256 (511 relative).
    void SetMarkerByteScale(int a, int b);
    // The marker on the hue scale (x limited to 1535, y to 255; 3070 and 510 relative).
    CPoint GetMarkerHueScale() const;
    // The marker on the byte scale (each limited to 255; 510 relative).
    CPoint GetMarkerByteScale() const;
    // Moves the marker to client (x, y) and repaints the old and new places at once.
    void SetMarker(int x, int y);
    CPoint GetMarker() const { return CPoint(m_markerX, m_markerY); }

    // Relative display (the centre means no change); a change marks the field dirty.
    void SetRelative(bool on);
    bool IsRelative() const { return m_relative; }
    // Axis mode (0, 1 or 2); a change marks the field dirty.
    void SetAxisMode(int mode);
    int GetAxisMode() const { return m_axisMode; }
    // Colour model (1 HSB, 0 HLS); a change marks the field dirty.
    void SetModel(int model);
    int GetModel() const { return m_model; }
    bool IsTracking() const { return m_tracking; }
    // The cached field image (nullptr before the first paint).
    const CDibImage* GetImage() const { return m_image.get(); }

    void DrawFocus(CDC*, const RECT&) override {}
    // Copies the field, the relative cross and the marker.
    void DrawEntry(int index, DWORD_PTR itemData, CDC* pDC, const RECT& rect, BOOL selected) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Paints the whole client area (image, cross, marker) into dc.
    void Paint(HDC dc);
    // Creates a blank image of the client size when there is none.
    void EnsureImage();
    void Report(int detail);
    void FreeCursor();
    int Width() const;
    int Height() const;

    RECT m_savedClip = {};
    bool m_clipped = false;
    std::unique_ptr<CDibImage> m_image;
    int m_lastFixed = 255;
    bool m_relative = false;
    bool m_dirty = false;
    int m_axisMode = AxisHue;
    int m_model = 0;
    bool m_tracking = false;
    int m_markerX = 0;
    int m_markerY = 0;
};
