// The cell animation window's canvas zoomed with the Zoom tool bar keeps the shown cell in
// view: from x 1, where the window shows the whole canvas height and more, to x 4.
#include "support/AssembledProgram.h"
#include "support/WindowShot.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjAnime.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjDoc.h"
#include "graphics/ChrImage.h"
#include "graphics/ObjSet.h"
#include "graphics/PaletteLinkService.h"
#include "res/MainFrameIds.h"

#include <algorithm>
#include <string>

namespace {

class AnimationCanvasZoom : public AssembledProgram
{
protected:
    // A cell file whose first animation shows cell 0: an 8 x 8 OBJ of colour 3 at the origin.
    void BeforeStart() override { m_files = WriteMultiCellFiles(m_folder, {}); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        CDocument* doc = OpenThroughMenu(m_files.cell);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
        POSITION position = doc->GetFirstViewPosition();
        while (position != nullptr && m_frame == nullptr)
            if (CView* view = doc->GetNextView(position))
                m_frame = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        Settle();
    }
    // Clicks the Zoom tool bar's button of command id.
    static void ClickZoomButton(UINT id)
    {
        CToolBar& bar = Frame().GetZoomBar();
        const int index = bar.CommandToIndex(id);
        ASSERT_GE(index, 0);
        CRect rect;
        bar.GetItemRect(index, &rect);
        Click(bar.GetSafeHwnd(), rect.CenterPoint());
        Settle();
    }
    // The canvas pixels showing the cell's colour.
    int CellColourPixels()
    {
        CChrImage* image = FindCharacterImageFor(m_files.character.c_str());
        IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
        EXPECT_NE(colours, nullptr);
        if (colours == nullptr)
            return 0;
        const COLORREF colour = colours->GetColorFor(3, 0, 7) & 0xFFFFFF;
        const DWORD rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        CObjAnime* canvas = m_frame->GetAnimeCanvas();
        canvas->Invalidate();
        canvas->UpdateWindow();
        WindowPicture picture;
        EXPECT_TRUE(ReadWindowPicture(canvas->GetSafeHwnd(), picture));
        int count = 0;
        for (DWORD pixel : picture.pixels)
            count += (pixel & 0xFFFFFF) == rgb ? 1 : 0;
        return count;
    }

    MultiCellFiles m_files;
    CObjAnimeChildFrm* m_frame = nullptr;
};

TEST_F(AnimationCanvasZoom, FromX1ToX4TheShownCellStaysInView)
{
    CObjAnime* canvas = m_frame->GetAnimeCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->GetCurrentCell(), 0);
    ClickZoomButton(ID_VIEW_ZOOM1);
    ASSERT_EQ(canvas->m_nMag, 1);
    // The canvas taller than the 256 dots of the cell canvas, the window not maximised.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CRect client, window;
        canvas->GetClientRect(&client);
        m_frame->GetWindowRect(&window);
        ::MapWindowPoints(nullptr, Frame().m_hWndMDIClient, reinterpret_cast<POINT*>(&window), 2);
        m_frame->MoveWindow(window.left, 0, std::max<int>(window.Width(), 600),
                            window.Height() + 420 - client.Height());
        Settle();
    }
    CRect client;
    canvas->GetClientRect(&client);
    ASSERT_EQ(client.Height(), 420);
    // The cell (at dots 256 to 264 across) in the middle across, the canvas's top at the top.
    canvas->ScrollTo(std::max(0, 260 - client.Width() / 2), 0);
    Settle();
    // The cell shows (crossed by the grid's lines).
    const int atX1 = CellColourPixels();
    ASSERT_GT(atX1, 0);

    ClickZoomButton(ID_VIEW_ZOOM1 + 3);
    ASSERT_EQ(canvas->m_nMag, 4);
    SaveWindowShotInTemp(canvas->GetSafeHwnd(), "animation-canvas-x4.bmp");
    EXPECT_GT(CellColourPixels(), 8 * atX1);
}

}  // namespace
