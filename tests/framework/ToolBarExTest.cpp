// Tool bars made from the layer's tool-bar resource with a mask colour: which pixels of the
// button images are transparent, the 16-bit colour image list, the near tool bar joining
// its frame's bars, and the etched gripper of a docked bar.
#include <gtest/gtest.h>

#include "framework/NearToolBar.h"
#include "framework/ProjectToolBar.h"
#include "framework/ToolBarEx.h"
#include "framework/ToolBarExTestIds.h"
#include "platform/WindowLayer.h"

namespace {

// Builds tool bars from a test resource and judges them mainly by their pixels. Button images are
// drawn transparently over a marker colour, so a pixel that still shows the marker was masked out.
// The mask colour is tried at creation, in 16-bit colour and when images are replaced on a living
// bar. Other tests cover how a near tool bar joins its frame and how style and orientation decide
// the gripper. The bars live on the stack, so their windows are destroyed before they go out of
// scope and before the frame goes.
const COLORREF kMarker = RGB(1, 2, 3);
const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kGrey = RGB(192, 192, 192);
const COLORREF kRed = RGB(200, 0, 0);
const DWORD kBarStyle = 0x50002030;  // child, visible, top, tool tips, fly-by
const UINT kBarId = 256;

// Colours compared as 16-bit colour images keep them: each channel within 8.
testing::AssertionResult NearColour(COLORREF actual, COLORREF expected)
{
    // With five bits kept, a channel of 200 is stored as 25 and can come back as 206; that is 6
    // away and passes, while 8 away fails.
    auto close = [](int a, int b) { return a - b < 8 && b - a < 8; };
    if (close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
        close(GetBValue(actual), GetBValue(expected)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
}

// The first button image drawn transparently over the marker colour.
class ImagePicture
{
public:
    explicit ImagePicture(HIMAGELIST list, int image = 0)
    {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        // Made from the screen's DC, because a bitmap compatible with a fresh memory DC would be
        // monochrome.
        m_bitmap = CreateCompatibleBitmap(screen, 16, 15);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        HBRUSH brush = CreateSolidBrush(kMarker);
        RECT all = {0, 0, 16, 15};
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
        ImageList_Draw(list, image, m_dc, 0, 0, ILD_TRANSPARENT);
    }
    ~ImagePicture()
    {
        // The bitmap must be out of the DC before it is deleted, so the old one is selected back
        // first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

class CRefusingBar : public CNearToolBar
{
public:
    // Vetoes the bar after its creation, so that CreateBar has to report failure although the
    // resource is good.
    BOOL OnBarCreated() override { return FALSE; }
};

class ToolBarExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_frame.Create(nullptr, "Tool window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    void TearDown() override { m_frame.DestroyWindow(); }

    // A reference to a heap object: the fixture's destructor does not destroy the frame,
    // DestroyWindow in TearDown does.
    CFrameWnd& m_frame = *new CFrameWnd;  // deletes itself with its window
};

TEST_F(ToolBarExTest, TheMaskColourDecidesWhichPixelsAreTransparent)
{
    struct Case {
        COLORREF mask;
        BOOL hiColor;
        COLORREF atGreen, atGrey;
    };
    // The image is green at (1, 7) and grey at (6, 7). The default mask hides the grey and leaves
    // the green; a green mask does the reverse, in both colour depths.
    const Case cases[] = {
        {kToolBarDefaultMask, FALSE, kGreen, kMarker},  // the images as loaded
        {kGreen, FALSE, kMarker, kGrey},
        {kGreen, TRUE, kMarker, kGrey},
    };
    for (const Case& c : cases) {
        CToolBarEx bar;
        ASSERT_TRUE(CreateMaskedToolBar(&bar, IDR_TBX_TOOLBAR, &m_frame, TBSTYLE_FLAT, kBarStyle, c.mask,
                                        CRect(0, 0, 0, 0), kBarId, c.hiColor));
        HIMAGELIST list = bar.GetToolBarCtrl().GetImageList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(list), 2);
        ImagePicture picture(list);
        EXPECT_TRUE(NearColour(picture.At(1, 7), c.atGreen)) << c.mask << " " << c.hiColor;
        EXPECT_TRUE(NearColour(picture.At(6, 7), c.atGrey)) << c.mask << " " << c.hiColor;
        // Red is no mask in any case, so it has to stay visible in all of them.
        EXPECT_TRUE(NearColour(picture.At(9, 7), kRed));
        // Item positions are not image indexes: the list holds two images, yet there is an item at
        // position 2.
        EXPECT_EQ(bar.GetItemID(2), (UINT)ID_TBX_SECOND);
        if (c.hiColor) {
            // On this 24-bit screen the bar has its own 16 x 15 list in 16-bit colour.
            EXPECT_EQ(GetToolBarHiColorImages(&bar), list);
            int cx = 0, cy = 0;
            ImageList_GetIconSize(list, &cx, &cy);
            EXPECT_EQ(cx, 16);
            EXPECT_EQ(cy, 15);
        } else {
            // A separate list is kept only when 16-bit colour was asked for; otherwise the query
            // gives null.
            EXPECT_EQ(GetToolBarHiColorImages(&bar), nullptr);
        }
        // The next round uses the same id on the same frame, so this window has to go first.
        bar.DestroyWindow();
    }

    CToolBarEx missing;
    EXPECT_FALSE(CreateMaskedToolBar(&missing, IDR_TBX_MISSING, &m_frame, TBSTYLE_FLAT, kBarStyle, kGreen,
                                     CRect(0, 0, 0, 0), kBarId + 1, FALSE));
}

TEST_F(ToolBarExTest, ReplacingTheImagesAgainKeepsOneList)
{
    CToolBarEx bar;
    ASSERT_TRUE(CreateMaskedToolBar(&bar, IDR_TBX_TOOLBAR, &m_frame, TBSTYLE_FLAT, kBarStyle, kGreen,
                                    CRect(0, 0, 0, 0), kBarId, TRUE));
    // The mask changes from green to grey, so the green pixel that was transparent becomes visible
    // again.
    ASSERT_TRUE(ReplaceToolBarImagesHiColor(&bar, IDR_TBX_TOOLBAR, kGrey));
    HIMAGELIST list = GetToolBarHiColorImages(&bar);
    EXPECT_EQ(bar.GetToolBarCtrl().GetImageList(), list);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_TRUE(NearColour(ImagePicture(list).At(1, 7), kGreen));
    EXPECT_FALSE(ReplaceToolBarImagesHiColor(&bar, IDR_TBX_MISSING, kGrey));
    EXPECT_EQ(GetToolBarHiColorImages(&bar), list);  // a failed reload keeps the images

    // The plain loader refills the bar's list in place.
    ASSERT_TRUE(ReplaceToolBarImages(&bar, IDR_TBX_TOOLBAR, kGreen));
    EXPECT_EQ(bar.GetToolBarCtrl().GetImageList(), list);
    // A count of 2 shows that the old images were replaced; adding to them would have given 4.
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // Compared exactly, because the marker comes from the background and never passes through the
    // image list's colours.
    EXPECT_EQ(ImagePicture(list).At(1, 7), kMarker);
    bar.DestroyWindow();
}

TEST_F(ToolBarExTest, ANearToolBarJoinsItsFramesBars)
{
    CProjectToolBar bar;
    ASSERT_TRUE(
        bar.CreateBar(IDR_TBX_TOOLBAR, &m_frame, TBSTYLE_FLAT, kBarStyle, kGreen, CRect(0, 0, 0, 0), 257));
    // Joining shows in two ways: the bar knows the frame as its dock site, and the frame finds the
    // bar by its id.
    EXPECT_EQ(bar.m_pDockSite, &m_frame);
    EXPECT_EQ(m_frame.GetControlBar(257), &bar);
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CNearToolBar)));

    CRefusingBar refusing;
    EXPECT_FALSE(refusing.CreateBar(IDR_TBX_TOOLBAR, &m_frame, TBSTYLE_FLAT, kBarStyle, kGreen,
                                    CRect(0, 0, 0, 0), 258));
    CNearToolBar missing;
    EXPECT_FALSE(missing.CreateBar(IDR_TBX_MISSING, &m_frame, TBSTYLE_FLAT, kBarStyle, kGreen,
                                   CRect(0, 0, 0, 0), 259));
    // The bars whose creation failed are destroyed as well, while the frame still exists.
    refusing.DestroyWindow();
    missing.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(ToolBarExTest, OnlyADockedBarWithTheGripperStyleGetsTheEtchedStrip)
{
    CToolBarEx bar;
    ASSERT_TRUE(CreateMaskedToolBar(&bar, IDR_TBX_TOOLBAR, &m_frame, TBSTYLE_FLAT, kBarStyle, kGreen,
                                    CRect(0, 0, 0, 0), kBarId, FALSE));
    HDC screen = GetDC(nullptr);
    CDC dc;
    dc.Attach(CreateCompatibleDC(screen));
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), bitmap);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

    struct Case {
        DWORD style;
        POINT light, dark;  // where the strip's highlight and shadow edges are
        bool strip;
    };
    // The strip lies across the bar's length: its edges are at x 2 and 4 on a horizontal bar and
    // at y 2 and 4 on a vertical one. The last case samples the same points as the first, where
    // only the face colour may appear.
    const Case cases[] = {
        {CBRS_ALIGN_TOP | CBRS_GRIPPER, {2, 5}, {4, 25}, true},    // horizontal: a vertical strip
        {CBRS_ALIGN_LEFT | CBRS_GRIPPER, {10, 2}, {30, 4}, true},  // vertical: a horizontal strip
        {CBRS_ALIGN_TOP, {2, 5}, {4, 25}, false},                  // no gripper style
    };
    for (const Case& c : cases) {
        // Filled afresh each round, so a face-coloured pixel proves that DrawGripper painted the
        // background, even without a gripper.
        dc.FillSolidRect(0, 0, 40, 30, kMarker);
        // The style is set directly on the bar, so each orientation can be drawn without docking
        // the bar there.
        bar.m_dwStyle = c.style;
        bar.DrawGripper(&dc, CRect(0, 0, 40, 30));
        EXPECT_EQ(dc.GetPixel(c.light.x, c.light.y), c.strip ? highlight : face) << c.style;
        EXPECT_EQ(dc.GetPixel(c.dark.x, c.dark.y), c.strip ? shadow : face) << c.style;
        // The centre lies outside the strip in every case and must be plain background.
        EXPECT_EQ(dc.GetPixel(20, 15), face) << c.style;
    }
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(bitmap);
    // Detached first, so the CDC's destructor does not delete the same handle again.
    DeleteDC(dc.Detach());
    bar.DestroyWindow();
}

}  // namespace
