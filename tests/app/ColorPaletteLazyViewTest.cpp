// The colour palette windows with the palette editing installed make their views only when
// first shown or needed: a hidden window has none until a palette document needs it, and
// then lists every open palette as a window made at once would.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "framework/DockWindowInfo.h"
#include "palette/ColorPaletteView.h"
#include "palette/PalDoc.h"
#include "res/resource.h"
#include "tests/app/ColorPaletteWindowFixture.h"

using namespace palette_window_test;

namespace {

TEST_F(ColorPaletteWindowTest, AHiddenPaletteWindowGetsItsViewWhenAPaletteFirstNeedsIt)
{
    // The fixture showed the first window; the second one is hidden and not made.
    EXPECT_TRUE(CMainFrame::IsToolViewDeferred(ID_VIEW_COLOR_PALETTE2));
    ASSERT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE2));
    EXPECT_EQ(nullptr, m_frame->GetMadeDockingView(ID_VIEW_COLOR_PALETTE2));
    CDockWindowInfo* window = m_frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE2);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsViewPending());

    // Opening a palette makes it, and both windows list the palette.
    CPalDoc* doc = OpenPalette("lazy.zcl", 3);
    ASSERT_NE(nullptr, doc);
    auto* second = dynamic_cast<CColorPaletteView*>(m_frame->GetMadeDockingView(ID_VIEW_COLOR_PALETTE2));
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE2));
    EXPECT_TRUE(m_view->HasPaletteDoc(doc));
    EXPECT_TRUE(second->HasPaletteDoc(doc));
    // Shown later, it is the same view with the palette in its list.
    ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE2));
    DrainMessages();
    EXPECT_EQ(second, m_frame->GetMadeDockingView(ID_VIEW_COLOR_PALETTE2));
    ASSERT_NE(nullptr, second->GetPaletteDocCombo());
    EXPECT_EQ(1, second->GetPaletteDocCombo()->GetCount());
}

}  // namespace
