// Verify Selected Colors and the mask marks through the real colour palette view: the
// selected entries blink against their contrast colours while timers still run, a key
// press ends the blinking with the palette's own colours, the key is taken and every other
// message stays queued; the mask command toggles the check mark of the caret's cell.
#include "palette/PaletteSorter.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <vector>

using namespace palette_window_test;

namespace {

CColorPaletteView* g_view = nullptr;
std::vector<DWORD> g_seenWhileBlinking;
int g_ticks = 0;

// Runs inside the blinking: notes what the grid shows, then presses a key.
void CALLBACK PressKeyLater(HWND, UINT, UINT_PTR id, DWORD)
{
    ++g_ticks;
    if (g_ticks < 2)
        return;
    ::KillTimer(nullptr, id);
    g_seenWhileBlinking.push_back((DWORD)g_view->GetGrid().GetPalette(0x21));
    g_seenWhileBlinking.push_back((DWORD)g_view->GetGrid().GetPalette(0x22));
    g_view->PostMessage(WM_KEYDOWN, VK_SPACE, 0);
}

class ColorPaletteVerifyTest : public ColorPaletteWindowTest
{
protected:
    void SetUp() override
    {
        ColorPaletteWindowTest::SetUp();
        m_doc = OpenPalette("verify.zcl", 7);
        g_view = m_view;
        g_seenWhileBlinking.clear();
        g_ticks = 0;
    }
    void TearDown() override
    {
        g_view = nullptr;
        ColorPaletteWindowTest::TearDown();
    }
    CPalDoc* m_doc = nullptr;
};

TEST_F(ColorPaletteVerifyTest, AKeyEndsTheBlinkingWithTheOwnColoursAndOtherMessagesWait)
{
    m_doc->SetColorAt(1, 2, RGB(0, 0, 0));
    m_doc->SetColorAt(2, 2, RGB(255, 255, 255));
    m_doc->EndColorUpdate();
    PumpMessages();
    m_view->GetGrid().SetSelection(0, 0x21);
    m_view->GetGrid().SetSelections(1, 2, 2, 2);
    m_view->OnGridSelectionChanged(TRUE);
    std::vector<DWORD> before(256);
    for (int i = 0; i < 256; ++i)
        before[i] = m_doc->GetColorAt(i);
    const UINT other = WM_APP + 55;
    m_view->PostMessage(other, 0, 0);
    ::SetTimer(nullptr, 0, 20, &PressKeyLater);
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_VERIFY_COLORS, 0);
    // The timer ran while the entries showed their contrast colours.
    ASSERT_EQ(g_seenWhileBlinking.size(), 2u);
    EXPECT_EQ(g_seenWhileBlinking[0], ContrastColor(0));
    EXPECT_EQ(g_seenWhileBlinking[1], ContrastColor(RGB(255, 255, 255)));
    EXPECT_GE(m_view->GetVerifyCycles(), 1);
    // The palette's own colours are back, in the document and in the grid.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(m_doc->GetColorAt(i), before[i]) << i;
        EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette((short)i), before[i]) << i;
    }
    EXPECT_FALSE(m_doc->IsLiveView());
    EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagRealTime), 0);
    EXPECT_NE(::GetCapture(), m_view->GetSafeHwnd());
    // The key that ended it was taken; the other message is still queued.
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, m_view->GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_TRUE(::PeekMessageA(&msg, m_view->GetSafeHwnd(), other, other, PM_REMOVE));
}

TEST_F(ColorPaletteVerifyTest, TheMaskCommandTogglesTheCaretsCheckMark)
{
    m_view->GetGrid().SetSelection(0, 0x23);
    m_view->OnGridSelectionChanged(TRUE);
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_MASK_SELECTION, 0);
    EXPECT_EQ(m_view->GetGrid().GetFlag(0x23) & 1, 1);
    EXPECT_EQ(m_view->GetGrid().GetFlag(0x24) & 1, 0);
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_MASK_SELECTION, 0);
    EXPECT_EQ(m_view->GetGrid().GetFlag(0x23) & 1, 0);
}

}  // namespace
