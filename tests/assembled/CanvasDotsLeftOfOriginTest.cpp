// The cell and multi-cell canvases of the assembled program at x 4, left of and above the
// origin: the pointer is on the dot whose pixels it is over (every dot four pixels wide,
// also dot 0 and dot -1), the status bar reads that dot (-1 as -1), and an OBJ or a
// placement dragged with the real mouse moves exactly as far as the pointer moved, grabbed
// in the column x = -1 or dragged across the origin.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kMagnification = 4;
// The OBJ of the cell window and the placement of the multi-cell window both cover the dots
// -8 to -1 across and -9 to -2 down: they end at the origin's column.
const POINT kCorner = {-8, -9};

// A pixel of the canvas: the dot from the origin and the pixel within it (0 to 3 each).
struct DotPixel {
    int x, y, px, py;
};

// A drag: the OBJ or placement selected by a rubber band first (or pressed unselected, which
// selects it and drags at once), pressed at a pixel, moved a few pixels on first, then on and
// let go at another pixel.
struct PointerDrag {
    const char* what;
    bool selectedFirst;
    DotPixel from, through, to;
};
const PointerDrag kDrags[] = {
    {"grabbed in the column x = -1, 24 dots right", false, {-1, -5, 2, 2}, {0, -5, 2, 2}, {23, -5, 2, 2}},
    {"selected, grabbed in the column x = -1, 24 dots right",
     true,
     {-1, -5, 2, 2},
     {0, -5, 2, 2},
     {23, -5, 2, 2}},
    {"across the origin from the last pixels of dot (-1, -3)",
     true,
     {-1, -3, 3, 3},
     {0, -2, 1, 1},
     {4, 2, 0, 0}},
    {"unselected, across the origin", false, {-2, -3, 3, 3}, {0, -2, 0, 0}, {3, 1, 0, 0}},
};

// What a drag test sees of the one OBJ or placement of a canvas: its place (none when it is
// not the only one) and whether it is selected.
struct Dragged {
    std::function<bool(POINT&)> place;
    std::function<int()> selected;
};

class CanvasDotsLeftOfOrigin : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(kCorner.x, kCorner.y, 0)});
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_files.character.c_str());
        ASSERT_EQ(cells.AddCell(), 0);
        cells.GetCell(0)->AddObjValues(0, kCorner.x, kCorner.y, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_EQ(cells.WriteCellFile(m_lone.c_str(), 1), 1);
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    }

    // The canvas of the window of the file, made active at x 4 with the origin in view.
    template <typename Canvas>
    Canvas* OpenCanvas(const std::string& path)
    {
        Canvas* canvas = ViewOf<Canvas>(OpenThroughMenu(path));
        if (canvas == nullptr || !ChooseWindow(canvas->GetParentFrame()) ||
            !ChooseMenu({"View|表示", "Magnification|表示倍率", "x 4"}) || canvas->m_nMag != kMagnification)
            return nullptr;
        CRect client;
        canvas->GetClientRect(&client);
        canvas->ScrollTo(256 * kMagnification - client.Width() / 2,
                         128 * kMagnification - client.Height() / 2);
        Settle();
        return canvas;
    }
    // The multi-cell canvas, its cells opened first.
    CMultiCellView* OpenMultiCellCanvas()
    {
        if (OpenThroughMenu(m_files.cell) == nullptr)
            return nullptr;
        return OpenCanvas<CMultiCellView>(m_files.multiCell);
    }
    // A click on the empty canvas far from the origin, which leaves nothing selected.
    static void ClickAway(CCadScrollView* canvas) { Click(canvas->GetSafeHwnd(), MiddleOf(canvas, 20, 12)); }
    // The client point of a canvas at a pixel.
    static POINT PixelOf(CCadScrollView* canvas, DotPixel at)
    {
        const CPoint scroll = canvas->GetScrollPosition();
        return POINT{(at.x + 256) * kMagnification + at.px - scroll.x,
                     (at.y + 128) * kMagnification + at.py - scroll.y};
    }
    static POINT MiddleOf(CCadScrollView* canvas, int x, int y)
    {
        return PixelOf(canvas, DotPixel{x, y, 2, 2});
    }
    // The text of the status bar's position pane with the pointer at a client point of window.
    static std::string PositionShownAt(HWND window, POINT client)
    {
        ::ClientToScreen(window, &client);
        system_input::MoveMouseTo(client);
        Settle();
        return Frame().GetStatusBar().GetPaneText(1).GetString();
    }
    // A press at the first client point of window, moves to the others in turn, each taken by
    // the program before the next, and the release at the last; the program may run a drag
    // loop meanwhile.
    static void DragAlong(HWND window, std::vector<POINT> path)
    {
        for (POINT& p : path)
            ::ClientToScreen(window, &p);
        system_input::MoveMouseTo(path.front());
        // A press soon after a click at the same spot would be a double click.
        Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
        const DWORD uiThread = ::GetCurrentThreadId();
        std::atomic<bool> released{false};
        std::thread hand([&path, window, uiThread, &released]() {
            const auto within = [](const std::function<bool()>& done) {
                for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 5000; ::Sleep(10))
                    if (done())
                        return;
            };
            // First the press is taken (the canvas holds the mouse).
            within([uiThread]() {
                GUITHREADINFO info = {};
                info.cbSize = sizeof info;
                return ::GetGUIThreadInfo(uiThread, &info) && info.hwndCapture != nullptr;
            });
            for (size_t i = 1; i < path.size(); ++i) {
                const POINT to = path[i];
                system_input::MoveMouseTo(to);
                within([to]() {
                    POINT at = {};
                    return ::GetCursorPos(&at) && at.x == to.x && at.y == to.y;
                });
                // Two round trips through the window's loop: the move queued before the first
                // has been handled before the second.
                DWORD_PTR result = 0;
                for (int round = 0; round < 2; ++round)
                    ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
                ::Sleep(100);
            }
            system_input::Button(false, false);
            released = true;
        });
        system_input::Button(false, true);
        while (!released.load())
            Settle(50);
        hand.join();
        Settle();
    }

    // Each drag of kDrags on canvas, from nothing selected, moves the one thing on it exactly as
    // far as the pointer moved, and Edit > Undo takes it back to its corner.
    static void ExpectDragsMoveExactly(CCadScrollView* canvas, const Dragged& dragged)
    {
        const HWND window = canvas->GetSafeHwnd();
        for (const PointerDrag& d : kDrags) {
            SCOPED_TRACE(d.what);
            ClickAway(canvas);
            ASSERT_EQ(dragged.selected(), 0);
            POINT start = {}, end = {};
            ASSERT_TRUE(dragged.place(start));
            const POINT pressed = PixelOf(canvas, d.from);
            if (d.selectedFirst) {
                // A band around it (a click would start the multi-cell canvas's drag at once).
                Drag(window, MiddleOf(canvas, -12, -12), MiddleOf(canvas, 2, 2));
                ASSERT_EQ(dragged.selected(), 1);
            }
            DragAlong(window, {pressed, PixelOf(canvas, d.through),
                               MiddleOf(canvas, (d.through.x + d.to.x) / 2, (d.through.y + d.to.y) / 2),
                               PixelOf(canvas, d.to)});
            ASSERT_TRUE(dragged.place(end));
            EXPECT_EQ(end.x - start.x, d.to.x - d.from.x);
            EXPECT_EQ(end.y - start.y, d.to.y - d.from.y);
            ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
            ASSERT_TRUE(dragged.place(end));
            ASSERT_EQ(end.x, kCorner.x);
            ASSERT_EQ(end.y, kCorner.y);
        }
    }

    MultiCellFiles m_files;
    std::string m_lone = m_folder.Path("lone.zce");
};

// Pixels of the pointer around the origin and the dot they belong to.
struct PixelDot {
    int dot;    // the dot (also the one the pointer is expected on)
    int pixel;  // 0 to 3 within it
};
const PixelDot kPixels[] = {{-2, 3}, {-1, 0}, {-1, 3}, {0, 0}, {0, 3}, {1, 0}};

std::string PositionText(int x, int y)
{
    char text[40];
    std::snprintf(text, sizeof text, "POS(dot):% 3dx% 3d", x, y);
    return text;
}

TEST_F(CanvasDotsLeftOfOrigin, TheCellCanvasStatusBarReadsTheDotUnderThePointer)
{
    CObjView* canvas = OpenCanvas<CObjView>(m_lone);
    ASSERT_NE(canvas, nullptr);
    for (const PixelDot& p : kPixels) {
        const POINT at = PixelOf(canvas, DotPixel{p.dot, p.dot, p.pixel, p.pixel});
        EXPECT_EQ(PositionShownAt(canvas->GetSafeHwnd(), at), PositionText(p.dot, p.dot))
            << "pixel " << p.pixel << " of dot " << p.dot;
    }
    // On the OBJ's last column and row: its character.
    PositionShownAt(canvas->GetSafeHwnd(), PixelOf(canvas, DotPixel{-1, -2, 3, 3}));
    EXPECT_EQ(std::string(Frame().GetStatusBar().GetPaneText(1).GetString()), PositionText(-1, -2));
    EXPECT_EQ(std::string(Frame().GetStatusBar().GetPaneText(2).GetString()), "CHR:001");
}

TEST_F(CanvasDotsLeftOfOrigin, TheMultiCellStatusBarShowsThePlacementUnderThePointer)
{
    CMultiCellView* canvas = OpenMultiCellCanvas();
    ASSERT_NE(canvas, nullptr);
    // The placement's last column and row, at their last pixels, and just beyond them.
    EXPECT_EQ(PositionShownAt(canvas->GetSafeHwnd(), PixelOf(canvas, DotPixel{-1, -2, 3, 3})),
              PositionText(kCorner.x, kCorner.y));
    EXPECT_EQ(PositionShownAt(canvas->GetSafeHwnd(), PixelOf(canvas, DotPixel{0, -2, 0, 3})),
              PositionText(0, 0));
    EXPECT_EQ(PositionShownAt(canvas->GetSafeHwnd(), PixelOf(canvas, DotPixel{-1, -2, 0, 0})),
              PositionText(kCorner.x, kCorner.y));
}

TEST_F(CanvasDotsLeftOfOrigin, AnObjMovesExactlyAsFarAsThePointer)
{
    CObjView* canvas = OpenCanvas<CObjView>(m_lone);
    ASSERT_NE(canvas, nullptr);
    CObjDoc* doc = dynamic_cast<CObjDoc*>(canvas->GetDocument());
    ASSERT_NE(doc, nullptr);
    ExpectDragsMoveExactly(canvas, Dragged{[doc](POINT& at) {
                                               CObjSet* cell = doc->GetCell(0);
                                               if (cell == nullptr || cell->GetObjCount() != 1)
                                                   return false;
                                               at = POINT{cell->GetObj(0).x, cell->GetObj(0).y};
                                               return true;
                                           },
                                           [doc]() { return doc->GetCell(0)->GetSelectedCount(); }});
}

TEST_F(CanvasDotsLeftOfOrigin, APlacementMovesExactlyAsFarAsThePointer)
{
    CMultiCellView* canvas = OpenMultiCellCanvas();
    ASSERT_NE(canvas, nullptr);
    CMultiCellDoc* doc = canvas->GetMultiCellDocument();
    ASSERT_NE(doc, nullptr);
    ExpectDragsMoveExactly(canvas,
                           Dragged{[doc](POINT& at) {
                                       CMultiCellData* data = doc->GetMultiCell(0);
                                       if (data == nullptr || data->GetCount() != 1)
                                           return false;
                                       at = POINT{data->GetPlacements()[0].x, data->GetPlacements()[0].y};
                                       return true;
                                   },
                                   [doc]() { return doc->GetMultiCell(0)->GetSelectedCount(); }});
}

}  // namespace
