// Pixels of the rendered grid where the geometry is exact (never text pixels).
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "TestContainer.h"
#include "controls/gridora/GridoraCtrl.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A 16 x 16 grid in a 340 x 340 host with style 60: the grid rectangle is
// (16, 16)-(320, 320) with 19 x 19 cells; every entry red unless a test changes it.
class GridoraDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        container.reset(new CTestContainer(340, 340));
        control = new CGridoraCtrl;
        ASSERT_EQ(S_OK, container->Attach(static_cast<IDispatch*>(control)));
        control->Release();
        ASSERT_TRUE(control->SetPaletteSize(256));
        control->SetViewPort(16, 16, 0);
        for (short i = 0; i < 256; ++i)
            control->SetWindowsPalette(i, RGB(255, 0, 0));
    }
    void TearDown() override
    {
        container.reset();
        OleUninitialize();
    }
    COLORREF Px(int x, int y) const { return container->Pixel(x, y); }
    std::unique_ptr<CTestContainer> container;
    CGridoraCtrl* control = nullptr;
};

TEST_F(GridoraDraw, FrameRingsAroundTheGrid)
{
    ASSERT_TRUE(container->Render());
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_3DLIGHT);
    struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {15, 100, kBlack}, {320, 100, kBlack}, {100, 15, kBlack}, {100, 320, kBlack}, {14, 100, shadow},
        {100, 14, shadow}, {321, 100, light},  {100, 321, light}, {16, 16, kBlack},  // the one-pixel black
                                                                                     // border of the first
                                                                                     // cell
    };
    for (const auto& p : pixels)
        EXPECT_EQ(p.colour, Px(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(control->WasDeepColor());
}

TEST_F(GridoraDraw, RaisedCellsAtDeepColourFlatOtherwise)
{
    // Cell (0, 0) is (16, 16)-(35, 35); its bevel ring is one pixel inside.
    const COLORREF red = RGB(255, 0, 0), light = RGB(255, 85, 85), dark = RGB(127, 0, 0);
    ASSERT_TRUE(container->Render(32));
    EXPECT_EQ(light, Px(25, 17));
    EXPECT_EQ(light, Px(17, 25));
    EXPECT_EQ(dark, Px(33, 25));
    EXPECT_EQ(dark, Px(25, 33));
    EXPECT_EQ(red, Px(25, 25));
    EXPECT_EQ(kBlack, Px(16, 25));
    EXPECT_EQ(kBlack, Px(34, 25));

    control->SetEnableShadowPalette(FALSE);
    ASSERT_TRUE(container->Render(32));
    EXPECT_EQ(red, Px(25, 17));
    EXPECT_EQ(red, Px(33, 25));
    EXPECT_EQ(kBlack, Px(16, 25));

    control->SetEnableShadowPalette(TRUE);
    ASSERT_TRUE(container->Render(8));
    EXPECT_FALSE(control->WasDeepColor());
    EXPECT_EQ(red, Px(25, 17));
    EXPECT_EQ(red, Px(17, 25));
    EXPECT_EQ(kBlack, Px(16, 25));
}

TEST_F(GridoraDraw, CheckMarkIsAWhiteCrossWithABlackOutline)
{
    control->SetEnableShadowPalette(FALSE);
    control->SetFlag(18, 1);  // cell (2, 1): (54, 35)-(73, 54)
    control->SetFlag(19, 2);  // bit 0 clear: no mark
    ASSERT_TRUE(container->Render());
    EXPECT_EQ(kWhite, Px(57, 38));
    EXPECT_EQ(kBlack, Px(58, 38));
    EXPECT_EQ(kBlack, Px(57, 39));
    EXPECT_EQ(kWhite, Px(70, 38));
    EXPECT_EQ(RGB(255, 0, 0), Px(62, 38));
    EXPECT_EQ(RGB(255, 0, 0), Px(76, 38));  // cell (3, 1) keeps its colour
}

TEST_F(GridoraDraw, SelectorFramesSitAtTheirOwnInsets)
{
    control->SetEnableShadowPalette(FALSE);
    ASSERT_TRUE(control->SetSelection(1, 17));  // cell (1, 1): (35, 35)-(54, 54), on its edge
    ASSERT_TRUE(control->SetSelection(2, 20));  // cell (4, 1): (92, 35)-(111, 54), 2 inside
    ASSERT_TRUE(control->SetSelection(3, -2));  // not in use: never drawn
    ASSERT_TRUE(container->Render());
    const COLORREF ring[4] = {kBlack, kWhite, kWhite, kBlack};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ring[k], Px(44, 35 + k)) << k;
        EXPECT_EQ(ring[k], Px(101, 37 + k)) << k;
    }
    EXPECT_EQ(RGB(255, 0, 0), Px(101, 36));
}

TEST_F(GridoraDraw, SelectorZeroFrameOnlyWithoutASelectionRange)
{
    control->SetEnableShadowPalette(FALSE);
    ASSERT_TRUE(control->SetSelection(0, 17));  // also anchor and end: a one-cell range
    control->SetSelectionRange(-1, -1);
    ASSERT_TRUE(container->Render());
    // Two pixels outside cell (1, 1).
    EXPECT_EQ(kBlack, Px(44, 33));
    EXPECT_EQ(kWhite, Px(44, 34));
}

TEST_F(GridoraDraw, OneCellLineSelectionIsARectangularOutline)
{
    control->SetSelectMode(1);
    ASSERT_TRUE(control->SetSelectLine(34, 1));  // cell (2, 2) at (54, 54)
    ASSERT_TRUE(container->Render());
    const COLORREF ring[4] = {kBlack, kWhite, kWhite, kBlack};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ring[k], Px(60, 52 + k)) << k;  // top side from y1 - 2
        EXPECT_EQ(ring[k], Px(52 + k, 60)) << k;  // left side from x1 - 2
        EXPECT_EQ(ring[k], Px(60, 74 - k)) << k;  // bottom side ends at y1 + 19 + 2
    }
}

TEST_F(GridoraDraw, WrappingLineSelectionIsAnEightPointOutline)
{
    control->SetSelectMode(1);
    ASSERT_TRUE(control->SetSelectLine(14, 4));  // (14, 0) .. (1, 1)
    ASSERT_TRUE(container->Render());
    const COLORREF ring[4] = {kBlack, kWhite, kWhite, kBlack};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ring[k], Px(300, 14 + k)) << k;  // top edge of the first row's run
        EXPECT_EQ(ring[k], Px(30, 55 - k)) << k;   // bottom edge of the second row's run
    }
    // The middle of row 0 left of the run is not outlined.
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), Px(150, 14));
}

TEST_F(GridoraDraw, MarkersPointAtSelectorZeroAndTheLineBandFramesItsRow)
{
    control->SetEnableLineDraw(TRUE);
    ASSERT_TRUE(control->SetSelection(0, 17));  // column 1, row 1
    ASSERT_TRUE(container->Render());
    // Right marker (style 60): (328, 40), (328, 48), (320, 44); bottom marker likewise.
    EXPECT_EQ(kBlack, Px(325, 44));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Px(325, 37));
    EXPECT_EQ(kBlack, Px(44, 325));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Px(37, 325));
    // The band: a light-grey frame over row 1 across the grid.
    EXPECT_EQ(RGB(192, 192, 192), Px(200, 35));
    EXPECT_EQ(RGB(192, 192, 192), Px(200, 53));
    EXPECT_EQ(RGB(192, 192, 192), Px(319, 44));
}

TEST_F(GridoraDraw, PlaceholderWithoutEntriesOrWhenDisabled)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto expectPlaceholder = [&](const char* why) {
        ASSERT_TRUE(container->Render());
        EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), Px(0, 0)) << why;
        EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), Px(0, 100)) << why;
        EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), Px(339, 339)) << why;
        EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), Px(339, 100)) << why;
        EXPECT_EQ(face, Px(15, 300)) << why;  // no frame ring, no cells
        EXPECT_EQ(face, Px(300, 300)) << why;
    };
    control->SetEnabled(FALSE);
    expectPlaceholder("disabled");
    control->SetEnabled(TRUE);
    control->SetPaletteSize(0);
    expectPlaceholder("no entries");
    control->SetPaletteSize(4);
    control->SetViewPort(0, 0, 0);
    expectPlaceholder("no grid");
    // A negative grid size from the host is no grid either (and painting must end).
    control->SetViewPort(-4, 4, 0);
    expectPlaceholder("negative columns");
    control->SetViewPort(4, -1, 0);
    expectPlaceholder("negative rows");
}

}  // namespace
