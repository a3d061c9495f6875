// The character window gives the bit change panel its colour mode when it becomes active.
#include "ChrViewFixture.h"

#include "character/BitChangeDockFrame.h"
#include "character/BitChangeView.h"

namespace {

TEST_F(ChrViewTest, BecomingActiveGivesTheBitChangePanelTheColourMode)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CBitChangeView);
    auto* panelFrame = new CBitChangeDockFrame;
    ASSERT_TRUE(panelFrame->Create(nullptr, "Bit Change", WS_OVERLAPPEDWINDOW, CRect(620, 20, 860, 320),
                                   nullptr, nullptr, 0, &context));
    panelFrame->InitialUpdateFrame(nullptr, TRUE);
    CBitChangeView* panel = CBitChangeView::GetPanel();
    ASSERT_NE(panel, nullptr);
    for (int mode : {6, 8, 7}) {
        SCOPED_TRACE(mode);
        MakeNewDocument(*m_doc, mode);
        panel->SetColorMode(mode == 7 ? 8 : 7);
        m_view->OnActivateView(TRUE, m_view, nullptr);
        EXPECT_EQ(panel->GetColorMode(), mode);
        // Losing the activation leaves the panel as it is.
        panel->SetColorMode(mode == 7 ? 8 : 7);
        m_view->OnActivateView(FALSE, nullptr, m_view);
        EXPECT_NE(panel->GetColorMode(), mode);
    }
    panelFrame->DestroyWindow();
    PumpMessages();
}

}  // namespace
