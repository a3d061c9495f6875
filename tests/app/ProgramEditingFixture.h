// The whole program with the test files written and the program started, and what the
// editing tests reach through its windows: Color Palette 1's grid entries, a character
// view's dots and a screen view's cells.
#pragma once

#include "support/PropertiesPaneProgram.h"
#include "tests/app/ProgramFiles.h"

#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "palette/ColorPaletteView.h"

#include <algorithm>
#include <climits>

namespace program_test {

const char kTool[] = "Tool|ツール";
const char kView[] = "View|表示";

class ProgramEditing : public PropertiesPaneProgram
{
protected:
    void BeforeStart() override { m_files = WriteProgramFiles(m_folder.Path(".")); }

    // Color Palette 1 shown and its view.
    CColorPaletteView* PaletteWindow()
    {
        if (!Frame().IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1)) {
            EXPECT_TRUE(ChooseMenu({kView, "Color Palette 1|カラーパレット 1"}));
        }
        Settle();
        return dynamic_cast<CColorPaletteView*>(Frame().GetDockingView(ID_VIEW_COLOR_PALETTE1));
    }
    // The client point of the grid at the centre of entry's cell, as the control hit-tests.
    static CPoint EntryPoint(CColorPaletteView* view, int entry)
    {
        CRect client;
        view->GetGrid().GetClientRect(&client);
        CRect cell(INT_MAX, INT_MAX, -1, -1);
        for (int y = 0; y < client.Height(); y += 2)
            for (int x = 0; x < client.Width(); x += 2)
                if (view->GetGrid().HitTest(x, y) == entry) {
                    cell.left = std::min<int>(cell.left, x), cell.top = std::min<int>(cell.top, y);
                    cell.right = std::max<int>(cell.right, x), cell.bottom = std::max<int>(cell.bottom, y);
                }
        return CPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    // A click on an entry of the grid. The first click into the window of another frame
    // may only bring that window forward; the user then clicks again.
    void ClickEntry(CColorPaletteView* view, int entry)
    {
        for (int attempt = 0; attempt < 2 && view->GetGrid().GetSelection(0) != entry; ++attempt)
            Click(view->GetGrid().GetSafeHwnd(), EntryPoint(view, entry));
    }
    // Draws one dot with the pen into the character window of chr, in the colour of entry
    // picked in Color Palette 1 while that window is active (so the palette window shows the
    // characters' palette).
    void DrawDotWithThePen(CChrDoc* chr, int x, int y, int entry)
    {
        CChrView* view = ViewOf<CChrView>(chr);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(palette, nullptr);
        ClickEntry(palette, entry);
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
        ASSERT_TRUE(ChooseMenu({kTool, "Pen|ペン"}));
        Click(view->GetSafeHwnd(), DotPoint(view, x, y));
    }
    // The client point at the centre of a dot of a character view.
    static CPoint DotPoint(CChrView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        return CPoint(x * m + m / 2 - scroll.x, y * m + m / 2 - scroll.y);
    }
    // The client point at the centre of a cell of a screen view.
    static CPoint CellPoint(CScrView* view, int x, int y)
    {
        const int side = 8 * static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        return CPoint(x * side + side / 2 - scroll.x, y * side + side / 2 - scroll.y);
    }

    ProgramFiles m_files;
};

}  // namespace program_test
