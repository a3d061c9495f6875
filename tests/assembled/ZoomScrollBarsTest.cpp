// The magnification buttons of the assembled program's Zoom bar on every kind of canvas: after
// each zoom the canvas shows the scroll bars its magnified sheet needs, at the place the
// view scrolled to, and what reached the display is what a full repaint of the window
// shows (no bar left unpainted, no strip of the picture before the zoom).
#include "support/AssembledProgram.h"
#include "support/WindowShot.h"
#include "tests/assembled/MultiCellTestFiles.h"
#include "tests/character/ScrDocTestSupport.h"

#include "cell/ObjView.h"
#include "character/ChrView.h"
#include "character/ScrView.h"
#include "multicell/MultiCellView.h"

#include <string>

namespace {

// The sheets of the character and screen windows, in dots: small enough for a window that
// shows them whole at x 2, too large at x 4.
const int kSheetWidth = 192, kSheetHeight = 160;

enum class Canvas { Character, Screen, Cell, MultiCell };

// The canvases, each with the size of its canvas in dots.
struct CanvasCase {
    const char* name;
    Canvas canvas;
    int startMagnification;  // one at which the window is sized to show the whole canvas
    SIZE dots;
};

class ZoomScrollBars : public AssembledProgram, public testing::WithParamInterface<CanvasCase>
{
protected:
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0)});
        // The character file again, of the sheet's size, and a screen of it.
        WriteCharacterFile(m_files.character, m_files.palette, RECT{8, 0, 16, 8}, 3, kSheetWidth / 8,
                           kSheetHeight / 8);
        TestScrDoc screen;
        screen.m_bAutoDelete = FALSE;
        screen.m_available = {m_files.character};
        screen.m_choice.freeSize = true;
        screen.m_choice.freeWidth = kSheetWidth / 8;
        screen.m_choice.freeHeight = kSheetHeight / 8;
        screen.m_choice.characterPath = m_files.character.c_str();
        ASSERT_TRUE(screen.OnNewDocument());
        ASSERT_TRUE(screen.OnSaveDocument(m_screen.c_str()));
    }

    // Clicks the Zoom bar's button of magnification n.
    static void ClickZoomButton(int n)
    {
        CToolBar& bar = Frame().GetZoomBar();
        ASSERT_TRUE(bar.IsWindowVisible());
        const int index = bar.CommandToIndex(kZoomCommand1 + static_cast<UINT>(n) - 1);
        ASSERT_GE(index, 0);
        CRect button;
        bar.GetItemRect(index, &button);
        Click(bar.GetSafeHwnd(), button.CenterPoint());
    }

    // Sizes view's frame so that the view's client area is `wanted` when it shows no bars.
    static void SizeViewTo(CCadScrollView* view, SIZE wanted)
    {
        CFrameWnd* frame = view->GetParentFrame();
        for (int attempt = 0; attempt < 6; ++attempt) {
            // The room the view has: its client area, bars counted as room.
            CRect client;
            view->GetClientRect(&client);
            BOOL horz = FALSE, vert = FALSE;
            view->CheckScrollBars(horz, vert);
            const int width = client.Width() + (vert ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
            const int height = client.Height() + (horz ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
            if (width == wanted.cx && height == wanted.cy)
                return;
            CRect frameRect;
            frame->GetWindowRect(&frameRect);
            frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + wanted.cx - width,
                                frameRect.Height() + wanted.cy - height,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            Settle();
        }
        ADD_FAILURE() << "the view could not be sized to " << wanted.cx << " x " << wanted.cy;
    }

    // Checks what the display shows of the view after a zoom to n: bars where the canvas at n
    // exceeds the client area, their ranges the magnified canvas and their pages the client
    // area, their positions the view's; and the picture as a full repaint leaves it.
    static void ExpectBarsShown(CCadScrollView* view, SIZE dots, int n, const char* canvas)
    {
        SCOPED_TRACE(std::string(canvas) + " at x " + std::to_string(n));
        ASSERT_EQ(view->m_nMag, n);
        CRect client;
        view->GetClientRect(&client);
        BOOL horz = FALSE, vert = FALSE;
        view->CheckScrollBars(horz, vert);
        int mode = 0;
        SIZE total = {}, page = {}, line = {};
        view->GetDeviceScrollSizes(mode, total, page, line);
        EXPECT_GE(total.cx, dots.cx * n);
        EXPECT_EQ(horz != FALSE, total.cx > client.Width());
        EXPECT_EQ(vert != FALSE, total.cy > client.Height());
        const CPoint position = view->GetScrollPosition();
        const struct {
            int bar;
            BOOL shown;
            LONG extent, clientExtent, at;
        } bars[] = {{SB_HORZ, horz, total.cx, client.Width(), position.x},
                    {SB_VERT, vert, total.cy, client.Height(), position.y}};
        for (const auto& b : bars) {
            if (!b.shown)
                continue;
            SCROLLINFO info = {sizeof info, SIF_ALL};
            ASSERT_TRUE(::GetScrollInfo(view->GetSafeHwnd(), b.bar, &info));
            EXPECT_EQ(info.nMax - info.nMin + 1, b.extent) << b.bar;
            EXPECT_EQ(static_cast<LONG>(info.nPage), b.clientExtent) << b.bar;
            EXPECT_EQ(info.nPos, b.at) << b.bar;
        }
        WindowPicture shown, repainted;
        ASSERT_TRUE(ReadWindowPicture(view->GetSafeHwnd(), shown));
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        Settle();
        ASSERT_TRUE(ReadWindowPicture(view->GetSafeHwnd(), repainted));
        if (shown != repainted) {
            ADD_FAILURE() << "the display differs from a full repaint";
            SaveWindowShotInTemp(view->GetSafeHwnd(), std::string("zoom-") + canvas + ".bmp");
        }
    }

    // The canvas of the kind, its window opened through File > Open (the characters first,
    // and for the multi-cells their cells).
    CCadScrollView* OpenCanvas(Canvas canvas)
    {
        CDocument* characters = OpenThroughMenu(m_files.character);
        if (characters == nullptr)
            return nullptr;
        switch (canvas) {
        case Canvas::Character: return ViewOf<CChrView>(characters);
        case Canvas::Screen: return ViewOf<CScrView>(OpenThroughMenu(m_screen));
        case Canvas::Cell: return ViewOf<CObjView>(OpenThroughMenu(m_files.cell));
        case Canvas::MultiCell:
            if (OpenThroughMenu(m_files.cell) == nullptr)
                return nullptr;
            return ViewOf<CMultiCellView>(OpenThroughMenu(m_files.multiCell));
        }
        return nullptr;
    }

    static const UINT kZoomCommand1 = 32924;  // the Zoom bar's "x 1"
    MultiCellFiles m_files;
    std::string m_screen = m_folder.Path("stage.zsc");
};

TEST_P(ZoomScrollBars, EveryZoomShowsTheBarsTheMagnifiedCanvasNeeds)
{
    const CanvasCase& c = GetParam();
    CCadScrollView* view = OpenCanvas(c.canvas);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    const int m = c.startMagnification;
    ClickZoomButton(m);
    ASSERT_EQ(view->m_nMag, m);
    // The whole canvas in view with room to spare; twice as large it needs both bars.
    SizeViewTo(view, SIZE{c.dots.cx * m + 24, c.dots.cy * m + 24});
    BOOL horz = TRUE, vert = TRUE;
    view->CheckScrollBars(horz, vert);
    ASSERT_FALSE(horz || vert);
    // Bars appear, move and go again.
    for (const int n : {2 * m, 4 * m, m}) {
        ClickZoomButton(n);
        ExpectBarsShown(view, c.dots, n, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, ZoomScrollBars,
    testing::Values(CanvasCase{"character", Canvas::Character, 2, SIZE{kSheetWidth, kSheetHeight}},
                    CanvasCase{"screen", Canvas::Screen, 2, SIZE{kSheetWidth, kSheetHeight}},
                    CanvasCase{"cell", Canvas::Cell, 1, SIZE{512, 256}},
                    CanvasCase{"multicell", Canvas::MultiCell, 1, SIZE{512, 256}}),
    [](const testing::TestParamInfo<CanvasCase>& info) { return std::string(info.param.name); });

}  // namespace
