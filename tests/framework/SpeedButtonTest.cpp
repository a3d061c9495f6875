// The windowless button inside a real owner window: creation rules, the press and release
// through the owner's relayed mouse messages, the check states of the kinds, the command
// posted to the owner's owner, and what the drawn button looks like.
#include <gtest/gtest.h>

#include "framework/SpeedButton.h"
#include "platform/WindowLayer.h"
#include "support/MessagePump.h"

#include <vector>

namespace {

const UINT kButtonId = 4321;

// Button styles by kind (the low four bits).
namespace SpeedButtonTestKinds {
const DWORD push = 0;
const DWORD check = 3;
const DWORD radio = 4;
const DWORD threeState = 6;
}  // namespace SpeedButtonTestKinds

// The owner's owner: records the commands that reach it.
class CCommandSink : public CWnd
{
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class SpeedButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(
            m_sink.CreateEx(0, className, "Sink", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(
            m_owner.Create(className, "Owner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_sink, 1));
        PumpMessages();
    }
    void TearDown() override { m_sink.DestroyWindow(); }

    void Send(CSpeedButton& button, UINT message, int x, int y)
    {
        EXPECT_TRUE(button.RelayEvent(message, 0, MAKELPARAM(x, y)));
    }
    void Click(CSpeedButton& button, int x, int y)
    {
        Send(button, WM_LBUTTONDOWN, x, y);
        Send(button, WM_LBUTTONUP, x, y);
        PumpMessages();
    }

    CCommandSink m_sink;
    CWnd m_owner;
};

TEST_F(SpeedButtonTest, CreateNeedsAnOwnerAndHappensOnce)
{
    CSpeedButton button;
    EXPECT_FALSE(button.Create("x", 0, CRect(0, 0, 10, 10), nullptr, kButtonId));
    ASSERT_TRUE(button.Create("Caption", 0, CRect(10, 20, 60, 40), &m_owner, kButtonId));
    EXPECT_FALSE(button.Create("again", 0, CRect(0, 0, 10, 10), &m_owner, kButtonId));
    EXPECT_STREQ(button.GetCaption(), "Caption");
    EXPECT_EQ(button.GetRect(), CRect(10, 20, 60, 40));
    CRect screen = button.GetRect();
    m_owner.ClientToScreen(&screen);
    EXPECT_EQ(button.GetScreenRect(), screen);
}

TEST_F(SpeedButtonTest, ClicksStepTheCheckStateOfEachKindAndPostTheCommand)
{
    struct Case {
        DWORD style;
        std::vector<int> states;  // after each of three clicks
    };
    const Case cases[] = {
        {SpeedButtonTestKinds::push, {0, 0, 0}},
        {SpeedButtonTestKinds::check, {1, 0, 1}},
        {SpeedButtonTestKinds::radio, {1, 1, 1}},
        {SpeedButtonTestKinds::threeState, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        CSpeedButton button;
        ASSERT_TRUE(button.Create("b", c.style, CRect(10, 10, 60, 30), &m_owner, kButtonId));
        m_sink.commands.clear();
        std::vector<int> states;
        for (int i = 0; i < 3; ++i) {
            Click(button, 20, 20);
            states.push_back(button.GetCheck());
        }
        EXPECT_EQ(states, c.states) << c.style;
        EXPECT_EQ(m_sink.commands, (std::vector<UINT>{kButtonId, kButtonId, kButtonId})) << c.style;
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(SpeedButtonTest, AReleaseOutsideChangesNothingAndSendsNoCommand)
{
    CSpeedButton button;
    ASSERT_TRUE(
        button.Create("b", SpeedButtonTestKinds::threeState, CRect(10, 10, 60, 30), &m_owner, kButtonId));
    Send(button, WM_LBUTTONDOWN, 20, 20);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(button.IsHot());
    EXPECT_EQ(::GetCapture(), m_owner.m_hWnd);

    Send(button, WM_MOUSEMOVE, 100, 100);
    EXPECT_FALSE(button.IsHot());
    Send(button, WM_MOUSEMOVE, 30, 15);
    EXPECT_TRUE(button.IsHot());
    Send(button, WM_MOUSEMOVE, 100, 100);
    Send(button, WM_LBUTTONUP, 100, 100);
    PumpMessages();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_NE(::GetCapture(), m_owner.m_hWnd);
    EXPECT_EQ(button.GetCheck(), 0);
    EXPECT_TRUE(m_sink.commands.empty());

    // A press outside the button, or on a disabled button or owner, is not a press.
    Send(button, WM_LBUTTONDOWN, 100, 100);
    EXPECT_FALSE(button.IsPressed());
    button.SetStyle(button.GetStyle() | CSpeedButton::styleDisabled);
    Send(button, WM_LBUTTONDOWN, 20, 20);
    EXPECT_FALSE(button.IsPressed());
    button.SetStyle(SpeedButtonTestKinds::threeState);
    m_owner.EnableWindow(FALSE);
    Send(button, WM_LBUTTONDOWN, 20, 20);
    EXPECT_FALSE(button.IsPressed());
    m_owner.EnableWindow(TRUE);

    // A double click presses like a single one.
    Send(button, WM_LBUTTONDBLCLK, 20, 20);
    EXPECT_TRUE(button.IsPressed());
    button.EndPress();
    EXPECT_FALSE(button.RelayEvent(WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20)));
}

// Draws the button into a picture filled with a light marker colour; counts pixels of a
// colour, or darker than a level. The caption's text is drawn transparently, and with a
// smoothed font its strokes are blends of the text colour and the marker, so the caption
// is judged by how dark it gets.
class ButtonPicture
{
public:
    static constexpr COLORREF kMarker = RGB(201, 202, 203);

    ButtonPicture(CWnd& owner, CSpeedButton& button)
    {
        CClientDC screen(&owner);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, 100, 60);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 100, 60, kMarker);
        button.Draw(&m_dc);
    }
    ~ButtonPicture() { m_dc.SelectObject(m_old); }
    int Count(COLORREF colour, const CRect& area)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += m_dc.GetPixel(x, y) == colour;
        return count;
    }
    // Pixels of area whose red, green and blue are all below level.
    int CountDarkerThan(int level, const CRect& area)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF pixel = m_dc.GetPixel(x, y);
                count += GetRValue(pixel) < level && GetGValue(pixel) < level && GetBValue(pixel) < level;
            }
        return count;
    }
    std::vector<COLORREF> Pixels(const CRect& area)
    {
        std::vector<COLORREF> pixels;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(m_dc.GetPixel(x, y));
        return pixels;
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

TEST_F(SpeedButtonTest, TheDrawingShowsTheCheckStateAndAGreyCaptionWhenDisabled)
{
    CSpeedButton box;
    ASSERT_TRUE(box.Create("Label", SpeedButtonTestKinds::check | CSpeedButton::styleFlat,
                           CRect(0, 0, 100, 20), &m_owner, kButtonId));
    const CRect boxArea(0, 3, 13, 16);
    std::vector<COLORREF> clear = ButtonPicture(m_owner, box).Pixels(boxArea);
    box.SetCheck(1);
    std::vector<COLORREF> checked = ButtonPicture(m_owner, box).Pixels(boxArea);
    EXPECT_NE(clear, checked);
    // The box is at most 13 pixels: nothing is drawn right of it before the caption.
    EXPECT_EQ(ButtonPicture(m_owner, box).Count(ButtonPicture::kMarker, CRect(13, 0, 17, 20)), 4 * 20);

    // Black text reaches below the middle between text and grey; grey text never does, but
    // still darkens the marker.
    const CRect caption(17, 0, 100, 20);
    const int text = GetRValue(GetSysColor(COLOR_BTNTEXT)), grey = GetRValue(GetSysColor(COLOR_GRAYTEXT));
    const int marker = GetRValue(ButtonPicture::kMarker);
    ASSERT_LT(text, grey);
    ASSERT_LT(grey, marker);
    EXPECT_GT(ButtonPicture(m_owner, box).CountDarkerThan((text + grey) / 2, caption), 0);
    box.SetStyle(box.GetStyle() | CSpeedButton::styleDisabled);
    ButtonPicture disabled(m_owner, box);
    EXPECT_EQ(disabled.CountDarkerThan((text + grey) / 2, caption), 0);
    EXPECT_GT(disabled.CountDarkerThan((grey + marker) / 2, caption), 0);
}

}  // namespace
