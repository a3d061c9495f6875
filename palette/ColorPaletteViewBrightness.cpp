// CColorPaletteView: the brightness mode of the colour edit panel. "L" (the start) reads
// brightness as the lightness of the HLS model, with 128 as its middle; "B" reads it as the
// brightness of the HSB model, with 255 for a full colour. The hue, saturation and
// brightness rows, the colour field, the work buffer of several colours and the sorter's
// hue, saturation and brightness keys all use the mode.
#include "palette/ColorPaletteView.h"

#include "res/resource.h"

void CColorPaletteView::SetBrightnessMode(int mode)
{
    const int wanted = mode != 0 ? 1 : 0;
    if (wanted == m_brightnessMode)
        return;
    EndLiveEdit();
    m_brightnessMode = wanted;
    for (int i = RowHue; i <= RowBrightness; ++i)
        m_rows[i].SetColorModel(PanelModel());
    m_field.SetModel(PanelModel());
    if (CWnd* label = GetDlgItem(IDC_COLOR_LABEL_V))
        label->SetWindowText(wanted != 0 ? "B" : "L");
    if (!m_singleColor)
        m_workBuffer.ComputeHsb(PanelModel());
    RefreshPanelValues();
}
