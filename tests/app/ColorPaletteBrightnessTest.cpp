// The brightness mode of the colour edit panel through the real view: "L" reads brightness
// as the lightness of the HLS model, "B" as the brightness of the HSB model; the rows, the
// colour field, the row's label and the brightness sort key follow the mode.
#include "palette/ColorConversions.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <vector>

using namespace palette_window_test;

namespace {

DWORD Colour5(int red, int green, int blue) { return WordToColor((WORD)(red | (green << 5) | (blue << 10))); }

class ColorPaletteBrightnessTest : public ColorPaletteWindowTest
{
protected:
    void SetUp() override
    {
        ColorPaletteWindowTest::SetUp();
        m_doc = OpenPalette("brightness.zcl", 6);
        m_view->SendMessage(WM_COMMAND, ID_COLOR_EDIT_PANEL, 0);  // the panel is shown
        PumpMessages();
    }
    void SelectEntries(int first, int last)
    {
        m_view->GetGrid().SetSelection(0, (short)first);
        m_view->GetGrid().SetSelections((short)(first % 16), (short)(first / 16), (short)(last % 16),
                                        (short)(last / 16));
        m_view->OnGridSelectionChanged(TRUE);
    }
    int Row(CColorPaletteView::PanelRow row) { return m_view->GetPanelRow(row).GetValue(); }
    std::string Label()
    {
        char text[16] = "";
        ::GetDlgItemTextA(m_view->GetSafeHwnd(), IDC_COLOR_LABEL_V, text, sizeof text);
        return text;
    }

    CPalDoc* m_doc = nullptr;
};

}  // namespace

TEST_F(ColorPaletteBrightnessTest, TheRowsShowTheColourInTheModelOfTheMode)
{
    const DWORD red = Colour5(31, 0, 0);
    m_doc->SetColorAt(5, 2, red);
    m_doc->EndColorUpdate();
    m_view->ReloadGrid();
    SelectEntries(0x25, 0x25);
    ASSERT_TRUE(m_view->IsSingleColor());

    // The start: "L", the middle of the scale at 128; a full red has lightness 127.
    EXPECT_EQ(m_view->GetBrightnessMode(), 0);
    EXPECT_EQ(m_view->GetBrightnessReference(), 128);
    EXPECT_EQ(Label(), "L");
    EXPECT_EQ(m_view->GetColorField().GetModel(), 0);
    EXPECT_EQ(Row(CColorPaletteView::RowBrightness), 127);

    m_view->SetBrightnessMode(1);
    EXPECT_EQ(m_view->GetBrightnessMode(), 1);
    EXPECT_EQ(m_view->GetBrightnessReference(), 255);
    EXPECT_EQ(Label(), "B");
    EXPECT_EQ(m_view->GetColorField().GetModel(), 1);
    int h = 0, s = 0, v = 0;
    ColorToHsb(red, 1, h, s, v);
    EXPECT_EQ(v, 255);
    EXPECT_EQ(Row(CColorPaletteView::RowHue), h);
    EXPECT_EQ(Row(CColorPaletteView::RowSaturation), s);
    EXPECT_EQ(Row(CColorPaletteView::RowBrightness), 255);
    // The red, green and blue rows do not depend on the mode.
    EXPECT_EQ(Row(CColorPaletteView::RowRed), 31);

    // A brightness typed in "B" makes the HSB colour: half brightness of full red.
    m_view->GetPanelRow(CColorPaletteView::RowBrightness).SetValue(128, 1, TRUE);
    PumpMessages();
    const DWORD made = m_doc->GetColor(5, 2);
    EXPECT_EQ(GetGValue(made), 0);
    EXPECT_EQ(GetBValue(made), 0);
    EXPECT_NEAR(GetRValue(made), 128, 8);

    m_view->SetBrightnessMode(0);
    EXPECT_EQ(Label(), "L");
    EXPECT_EQ(m_view->GetColorField().GetModel(), 0);
}

TEST_F(ColorPaletteBrightnessTest, TheBrightnessSortFollowsTheMode)
{
    // A full red is darker than a light grey as lightness, brighter as HSB brightness.
    const DWORD red = Colour5(31, 0, 0), grey = Colour5(25, 25, 25);
    struct Case {
        int mode;
        DWORD first, second;
    };
    for (const Case& c : {Case{0, grey, red}, Case{1, red, grey}}) {
        SCOPED_TRACE(c.mode);
        m_doc->SetColorAt(1, 0, red);
        m_doc->SetColorAt(2, 0, grey);
        m_doc->EndColorUpdate();
        m_view->ReloadGrid();
        m_view->SetBrightnessMode(c.mode);
        SelectEntries(1, 2);
        m_view->SendMessage(WM_COMMAND, ID_PALETTE_SORT_BRIGHTNESS, 0);
        PumpMessages();
        EXPECT_EQ(m_boxes.Count(), 0u);
        EXPECT_EQ(m_doc->GetColor(1, 0), c.first);
        EXPECT_EQ(m_doc->GetColor(2, 0), c.second);
    }
}
