// The rubber band drawn while the mouse selects on the cell and multi-cell canvases shows on
// any backdrop: its band holds black and white alike.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"
#include "support/SystemInput.h"

#include <functional>
#include <set>
#include <string>

namespace {

class RubberBand : public AssembledProgram
{
protected:
    // One placement of cell 0 at the origin.
    void BeforeStart() override { m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0)}); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        m_cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
        ASSERT_NE(m_cells, nullptr);
        m_multiCells = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_multiCells, nullptr);
        Settle();
    }
    // The canvas of a window made active, scrolled so that the dot (0, 0) is in view, with the
    // grid off (its lines are no part of the band).
    template <typename Canvas>
    Canvas* Prepare(Canvas* canvas)
    {
        if (canvas == nullptr)
            return nullptr;
        static_cast<CMDIChildWnd*>(canvas->GetParentFrame())->MDIActivate();
        Settle();
        canvas->SetFocus();
        const int m = static_cast<int>(canvas->m_nMag);
        CRect client;
        canvas->GetClientRect(&client);
        canvas->ScrollTo(std::max(0, 256 * m - client.Width() / 2),
                         std::max(0, 128 * m - client.Height() / 2));
        if (canvas->m_bGrid)
            ChooseMenu({"Tool|ツール", "Grid|グリッド"});
        Settle();
        return canvas->m_bGrid ? nullptr : canvas;
    }
    // The client point of a canvas at the middle of dot (x, y) from the origin.
    template <typename Canvas>
    static POINT ClientOf(Canvas* canvas, int x, int y)
    {
        const int m = static_cast<int>(canvas->m_nMag);
        const CPoint scroll = canvas->GetScrollPosition();
        return POINT{(x + 256) * m + m / 2 - scroll.x, (y + 128) * m + m / 2 - scroll.y};
    }
    // The colours of the row of client pixels from `from` to x `toX`, as the window shows them.
    static std::set<COLORREF> Row(HWND window, POINT from, int toX)
    {
        std::set<COLORREF> colours;
        HDC dc = ::GetDC(window);
        for (int x = from.x; x <= toX; ++x)
            colours.insert(::GetPixel(dc, x, from.y) & 0xFFFFFF);
        ::ReleaseDC(window, dc);
        return colours;
    }

    MultiCellFiles m_files;
    CObjDoc* m_cells = nullptr;
    CMultiCellDoc* m_multiCells = nullptr;
};

}  // namespace

TEST_F(RubberBand, TheBandShowsInBlackAndWhiteOnEitherCanvas)
{
    const struct {
        const char* canvas;
        std::function<CWnd*()> prepare;
        std::function<POINT(int, int)> client;
    } canvases[] = {
        {"the cell canvas", [this]() -> CWnd* { return Prepare(ViewOf<CObjView>(m_cells)); },
         [this](int x, int y) { return ClientOf(ViewOf<CObjView>(m_cells), x, y); }},
        {"the multi-cell canvas", [this]() -> CWnd* { return Prepare(ViewOf<CMultiCellView>(m_multiCells)); },
         [this](int x, int y) { return ClientOf(ViewOf<CMultiCellView>(m_multiCells), x, y); }},
    };
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    for (const auto& c : canvases) {
        CWnd* canvas = c.prepare();
        ASSERT_NE(canvas, nullptr) << c.canvas;
        const HWND window = canvas->GetSafeHwnd();
        // The band will run from (20, 20) to (40, 40), away from the cell: the row a few
        // pixels above its top edge lies in the band's hatching.
        const POINT from = c.client(20, 20), to = c.client(40, 40);
        const int m = c.client(20, 21).y - from.y;
        const POINT above = {from.x, from.y - m / 2 - 3};
        const std::set<COLORREF> before = Row(window, above, to.x);
        ASSERT_EQ(before.count(white), 0u) << c.canvas;

        POINT a = from, b = to;
        ::ClientToScreen(window, &a);
        ::ClientToScreen(window, &b);
        system_input::MoveMouseTo(a);
        Settle(60);
        system_input::Button(false, true);
        Settle(60);
        system_input::MoveMouseTo(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
        Settle(60);
        system_input::MoveMouseTo(b);
        Settle();
        const std::set<COLORREF> during = Row(window, above, to.x);
        system_input::Button(false, false);
        Settle();

        EXPECT_EQ(during.count(white), 1u) << c.canvas;
        EXPECT_EQ(during.count(black), 1u) << c.canvas;
        // Let go, the band is gone.
        EXPECT_EQ(Row(window, above, to.x), before) << c.canvas;
    }
}
