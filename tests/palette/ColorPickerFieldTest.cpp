// The two-dimensional colour field on a real list box: what it renders for each axis mode
// and in relative mode, the marker's scales, and the value reports of a mouse press, drag
// and release.
#include <gtest/gtest.h>

#include "palette/ColorConversions.h"
#include "palette/ColorNotify.h"
#include "palette/ColorPickerField.h"
#include "palette/ColorStrip.h"
#include "platform/WindowLayer.h"
#include "tests/support/MessagePump.h"

#include <vector>

namespace {

const int kFieldId = 1652;
const int kWidth = 192;
const int kHeight = 96;

struct FieldReport {
    UINT code;
    int detail, x, y;
};

// A window that records the field's reports.
class CFieldHost : public CWnd
{
public:
    std::vector<FieldReport> reports;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (HIWORD((DWORD)nCode) == WM_NOTIFY && pExtra != nullptr && nID == kFieldId) {
            const NMHDR* header = static_cast<AFX_NOTIFY*>(pExtra)->pNMHDR;
            const auto* record = reinterpret_cast<const NMCOLORCTRL*>(header);
            reports.push_back({header->code, record->detail, record->value, record->extra});
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class ColorPickerFieldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(
            m_host.CreateEx(0, className, "Field", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        HWND box = CreateWindowExA(
            0, "LISTBOX", "",
            WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 10, 10,
            kWidth, kHeight, m_host.m_hWnd, (HMENU)(UINT_PTR)kFieldId, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(m_field.Attach(kFieldId, &m_host));
        m_field.AddString("DUMMY");
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        PumpMessages();
    }
    // The rendered colour (0x00BBGGRR) at a point of the field's image.
    COLORREF ImageColour(int x, int y) const
    {
        const RGBQUAD q = m_field.GetImage()->GetPixelColor(x, y);
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }

    CFieldHost m_host;
    CColorPickerField m_field;
};

TEST_F(ColorPickerFieldTest, EachAxisModeRendersItsComponents)
{
    m_field.SetModel(1);
    // Hue fixed at red: saturation grows to the right, brightness downwards.
    m_field.SetAxisMode(CColorPickerField::AxisHue);
    m_field.SetFixedValue(0);
    ASSERT_NE(m_field.GetImage(), nullptr);
    EXPECT_LT(GetRValue(ImageColour(1, 1)), 12);  // brightness near 0 at the top
    const COLORREF bottomRight = ImageColour(kWidth - 2, kHeight - 2);
    EXPECT_GT(GetRValue(bottomRight), 240);
    EXPECT_LT(GetGValue(bottomRight), 16);
    const COLORREF bottomLeft = ImageColour(1, kHeight - 2);
    EXPECT_NEAR(GetRValue(bottomLeft), GetBValue(bottomLeft), 8);  // no saturation: grey
    // Brightness fixed: the hue runs along x; the middle is cyan at full saturation.
    m_field.SetAxisMode(CColorPickerField::AxisBrightness);
    m_field.SetFixedValue(255);
    const COLORREF middle = ImageColour(kWidth / 2, kHeight - 2);
    EXPECT_LT(GetRValue(middle), 40);
    EXPECT_GT(GetGValue(middle), 200);
    EXPECT_GT(GetBValue(middle), 200);
}

TEST_F(ColorPickerFieldTest, TheRelativeFieldShowsNoChangeAtTheCentreAndTheLargestAtTheEdges)
{
    m_field.SetModel(1);
    m_field.SetAxisMode(CColorPickerField::AxisBrightness);
    m_field.SetRelative(true);
    m_field.SetFixedValue(255);
    // A hue near 0 (red) in the centre, the end of the ramp (hue 1535, red again) at both edges,
    // and the middle of the ramp (cyan) half way out on either side.
    const int y = kHeight - 2;
    EXPECT_GT(GetRValue(ImageColour(kWidth / 2, y)), 200);
    EXPECT_LT(GetGValue(ImageColour(kWidth / 2, y)), 60);
    for (int x : {kWidth / 4, 3 * kWidth / 4}) {
        EXPECT_LT(GetRValue(ImageColour(x, y)), 60) << x;
        EXPECT_GT(GetBValue(ImageColour(x, y)), 200) << x;
    }
    EXPECT_GT(GetRValue(ImageColour(1, y)), 200);
    EXPECT_GT(GetRValue(ImageColour(kWidth - 2, y)), 200);
    // The same value again renders nothing new: the image is left as it is.
    const COLORREF kept = ImageColour(5, 5);
    m_field.SetFixedValue(255);
    EXPECT_EQ(ImageColour(5, 5), kept);
}

TEST_F(ColorPickerFieldTest, MarkerScalesRoundTrip)
{
    m_field.SetMarkerHueScale(768, 128);
    EXPECT_EQ(m_field.GetMarker(), CPoint(kWidth / 2, kHeight / 2));
    EXPECT_EQ(m_field.GetMarkerHueScale(), CPoint(768, 128));
    m_field.SetMarkerByteScale(64, 192);
    EXPECT_EQ(m_field.GetMarker(), CPoint(kWidth / 4, 3 * kHeight / 4));
    EXPECT_EQ(m_field.GetMarkerByteScale(), CPoint(64, 192));
    // The far edge is limited to the top of the scale.
    m_field.SetMarker(kWidth + 40, kHeight + 40);
    EXPECT_EQ(m_field.GetMarkerHueScale(), CPoint(1535, 255));
    m_field.SetRelative(true);
    EXPECT_EQ(m_field.GetMarkerHueScale(), CPoint(1536, 256));
}

TEST_F(ColorPickerFieldTest, PressDragAndReleaseReportTheMarker)
{
    HWND field = m_field.GetSafeHwnd();
    ::SendMessage(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(m_field.IsTracking());
    ::SendMessage(field, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(kWidth / 4, kHeight / 4));
    ::SendMessage(field, WM_MOUSEMOVE, MK_LBUTTON,
                  MAKELPARAM(kWidth / 4, kHeight / 4));  // no move: no report
    ::SendMessage(field, WM_LBUTTONUP, 0, MAKELPARAM(kWidth / 4, kHeight / 4));
    EXPECT_FALSE(m_field.IsTracking());
    ASSERT_EQ(m_host.reports.size(), 3u);
    const FieldReport expected[3] = {
        {ColorNotifyValue, 0, 768, 128}, {ColorNotifyValue, 0, 384, 64}, {ColorNotifyValue, 1, 384, 64}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_host.reports[i].code, expected[i].code) << i;
        EXPECT_EQ(m_host.reports[i].detail, expected[i].detail) << i;
        EXPECT_EQ(m_host.reports[i].x, expected[i].x) << i;
        EXPECT_EQ(m_host.reports[i].y, expected[i].y) << i;
    }
    // The cursor is free again.
    RECT clip = {};
    ::GetClipCursor(&clip);
    EXPECT_GT(clip.right - clip.left, kWidth);
}

}  // namespace
