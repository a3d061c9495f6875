// Reading the target's current values back into a setup, against the viewer package
// stand-in whose registers and animation places the test presets: scroll offsets and
// reference points as positions, matrices as scale and rotation, the places of the shown
// animations, and replies that come too late or not at all.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewLink.h"
#include "preview/ViewerValueReader.h"
#include "support/ViewerStandins.h"

namespace {

class ViewerValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_package.IsComplete());
        ASSERT_TRUE(m_package.StartTarget());
        m_link.GetTiming().afterRun = 10;
        m_link.GetTiming().replyTries = 30;
        m_previousHook = SetMessageBoxHook([](const MessageBoxRequest&) { return IDOK; });
        // A small run starts the link's pipe thread, which carries the requests.
        CPreviewRunRecord record;
        ASSERT_TRUE(m_link.OpenViewerStream());
        ASSERT_TRUE(m_link.StartRun(&record));
        ASSERT_TRUE(m_package.WaitForRecords("in", 1 + 1 + 9 + 9 + 8 + 2, 10000));
    }
    void TearDown() override
    {
        m_link.CloseViewerStream(FALSE);
        SetMessageBoxHook(m_previousHook);
    }

    void Command(const std::string& line) { ASSERT_EQ(0u, m_package.Command(line).find("ok")) << line; }

    // A layer of the setup on BG n, shown, of the kind (State bits 2-3) and at a position.
    CPreviewScreenItem* Layer(int n, DWORD kind, int x, int y)
    {
        CPreviewScreenItem* layer = n == 0 ? m_setup.m_group.GetScreen(0) : m_setup.m_group.AddScreen();
        layer->SetState(CPreviewScreenItem::StateShown | kind);
        layer->m_bgSurface = n;
        layer->m_positionX = x;
        layer->m_positionY = y;
        return layer;
    }

    ViewerPackage m_package;
    CPreviewLink m_link;
    CViewerValueReader m_reader{m_link};
    CPreviewDetail m_setup;
    MessageBoxHook m_previousHook;
};

TEST_F(ViewerValues, PositionsAndMatricesOfTheShownBgsComeBack)
{
    CPreviewScreenItem* bg0 = Layer(0, CPreviewScreenItem::StateKindText, 5, 5);
    CPreviewScreenItem* bg1 = Layer(1, CPreviewScreenItem::StateKindText, 7, 7);
    CPreviewScreenItem* bg2 = Layer(2, CPreviewScreenItem::StateKindAffine, 0, 0);
    CPreviewScreenItem* bg3 = Layer(3, CPreviewScreenItem::StateKindAffine, 4, 4);
    bg3->m_affine.scaleX = 1.25;
    bg3->m_affine.rotate = 33;
    // Mode 2; BG0, BG2 and BG3 shown, BG1 switched off on the target.
    Command("register 0x04000000 0x00000D02");
    Command("register 0x04000010 0x000001F8");  // scrolled 8 dots to the right
    Command("register 0x04000014 0x00030003");
    Command("register 0x04000028 0x0FFFFE80");  // reference point x -1.5
    Command("register 0x0400002C 0x00000200");  // y 2.0
    Command("register 0x04000038 0x00000000");
    Command("register 0x0400003C 0x00000000");
    // BG2 turned by 90 degrees; BG3's matrix stays zero (the run wrote zeros).
    Command("register 0x04000020 0x0000");
    Command("register 0x04000022 0x0100");
    Command("register 0x04000024 0xFEFF");
    Command("register 0x04000026 0x0000");

    bool changed = false;
    EXPECT_EQ(1, m_reader.ReadBgPositions(m_setup, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(8, bg0->m_positionX);
    EXPECT_EQ(0, bg0->m_positionY);
    EXPECT_EQ(7, bg1->m_positionX);  // switched off: kept
    EXPECT_EQ(1, bg2->m_positionX);  // a negative reference point gives a positive position
    EXPECT_EQ(-2, bg2->m_positionY);
    // BG3's reference point (0, 0) through the layer's own scale and rotation.
    const POINT expected = bg3->PositionFromReferencePoint(CPreviewPosition());
    EXPECT_EQ(expected.x, bg3->m_positionX);
    EXPECT_EQ(expected.y, bg3->m_positionY);

    EXPECT_EQ(1, m_reader.ReadAffineParams(m_setup, changed));
    EXPECT_TRUE(changed);
    EXPECT_DOUBLE_EQ(90.0, bg2->m_affine.rotate);
    EXPECT_DOUBLE_EQ(1.0, bg2->m_affine.scaleX);
    EXPECT_DOUBLE_EQ(1.0, bg2->m_affine.scaleY);
    EXPECT_EQ(1.25, bg3->m_affine.scaleX);  // a zero matrix changes nothing
    EXPECT_EQ(33, bg3->m_affine.rotate);

    // Mode 0 shows no affine BG.
    Command("register 0x04000000 0x00000F00");
    EXPECT_EQ(0, m_reader.ReadAffineParams(m_setup, changed));
    EXPECT_FALSE(changed);
}

TEST_F(ViewerValues, TheShownAnimationsTakeThePlacesTheTargetReports)
{
    const struct {
        DWORD state;
        int x, y;
    } entries[] = {
        {CPreviewAnimationItem::StateShown, 10, -20},  // index 0
        {0, 1, 1},                                     // hidden: no index
        {CPreviewAnimationItem::StateShown | CPreviewAnimationItem::StateLabelNotFound, 2, 2},  // not sent
        {CPreviewAnimationItem::StateShown, 30, 40},                                            // index 1
        {CPreviewAnimationItem::StateShown, 3, 3},  // index 2: the target knows none
    };
    m_setup.m_cell.RemoveAllAnimations();
    for (const auto& entry : entries) {
        CPreviewAnimationItem* item = m_setup.m_cell.AddAnimation();
        item->SetState(entry.state);
        item->m_positionX = 3;
        item->m_positionY = 3;
    }
    Command("register 0x04000000 0x00001000");
    Command("position 0 10 -20");
    Command("position 1 30 40");
    bool changed = false;
    EXPECT_EQ(1, m_reader.ReadAnimationPositions(m_setup, changed));
    EXPECT_TRUE(changed);
    for (int i = 0; i < 5; ++i) {
        const CPreviewAnimationItem* item = m_setup.m_cell.GetAnimation(i);
        const bool placed = i == 0 || i == 3;
        EXPECT_EQ(placed ? entries[i].x : 3, item->m_positionX) << i;
        EXPECT_EQ(placed ? entries[i].y : 3, item->m_positionY) << i;
    }

    // The OBJ layer switched off on the target: nothing is read.
    Command("register 0x04000000 0x00000000");
    m_setup.m_cell.GetAnimation(0)->m_positionX = 0;
    EXPECT_EQ(0, m_reader.ReadAnimationPositions(m_setup, changed));
    EXPECT_EQ(0, m_setup.m_cell.GetAnimation(0)->m_positionX);
}

TEST_F(ViewerValues, AReplyThatCameTooLateIsNeverTakenForTheNextRead)
{
    Command("register 0x04000014 0x00000011");
    Command("delay 1500");
    EXPECT_EQ(-1, m_reader.ReadRegister(0x04000014, 4));
    Command("register 0x04000014 0x00000022");
    EXPECT_EQ(0x22, m_reader.ReadRegister(0x04000014, 4));
    EXPECT_EQ(0x22, m_reader.ReadRegister(0x04000014, 4));
    EXPECT_EQ(0u, m_link.GetReplies().GetCount());
}

TEST_F(ViewerValues, NoAnswerLeavesTheValuesAsTheyWere)
{
    CPreviewScreenItem* bg0 = Layer(0, CPreviewScreenItem::StateKindText, 5, 6);
    Command("drop");
    bool changed = true;
    EXPECT_EQ(0, m_reader.ReadBgPositions(m_setup, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(5, bg0->m_positionX);
    EXPECT_EQ(6, bg0->m_positionY);
}

TEST(ViewerValuesWithoutStream, NothingIsReadWithoutAViewer)
{
    ViewerPackage package;  // no target runs
    package.SetSwitch("vksmcs", "WaitMs", 1);
    CPreviewLink link;
    CViewerValueReader reader(link);
    CPreviewDetail setup;
    setup.m_group.GetScreen(0)->SetState(CPreviewScreenItem::StateShown);
    setup.m_group.GetScreen(0)->m_bgSurface = 0;
    setup.m_group.GetScreen(0)->m_positionX = 9;
    bool changed = true;
    EXPECT_EQ(-1, reader.ReadRegister(0x04000000, 4));
    EXPECT_EQ(0, reader.ReadBgPositions(setup, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(9, setup.m_group.GetScreen(0)->m_positionX);
}

}  // namespace
