// Times the cell list of a file of 4,096 cells in the assembled program while its thumbnails
// are made at idle: from a key press (Down, sent through the system's input) to the list's
// cursor on the next row, with the program running its own message loop, once right after a
// page of rows whose thumbnails are not made yet came into view and once with every shown
// thumbnail made (the baseline). Not a test: run it by hand and read the figures.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjList.h"
#include "graphics/ObjSet.h"
#include "support/SystemInput.h"
#include "tests/bench/BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Handles messages, sleeping while none comes, until done() or ms passed; the milliseconds
// it took.
template <typename Done>
double LoopUntil(Done done, int ms)
{
    CWinApp* app = AfxGetApp();
    const double start = Now();
    while (!done() && (Now() - start) * 1000.0 < ms) {
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // The idle work of the program's loop (command states), then wait for input.
            LONG idle = 0;
            while (app->OnIdle(idle++) && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            }
            ::MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            continue;
        }
        app->PumpMessage();
    }
    return (Now() - start) * 1000.0;
}

class CellListKeyBench : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_palette = m_folder.Path("colors.zcl");
        m_character = m_folder.Path("tiles.zcg");
        m_cells = m_folder.Path("many.zce");
        WriteDistinctPalette(m_palette, 53, 7);
        WriteCharacterFile(m_character, m_palette, RECT{0, 0, 256, 256}, 4);
        // 4,096 cells of 16 OBJs of mixed sizes each.
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_character.c_str());
        for (int c = 0; c < 4096; ++c) {
            EXPECT_EQ(cells.AddCell(), c);
            for (int i = 0; i < 16; ++i)
                cells.GetCell(c)->AddObjValues(0, (i % 4) * 24 - 48, (i / 4) * 24 - 48, (c + i) % 64, 0,
                                               SizeCodeList[(c + i) % 12], 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        EXPECT_EQ(cells.WriteCellFile(m_cells.c_str(), 1), 1);
    }
    std::string m_palette, m_character, m_cells;
};

}  // namespace

TEST_F(CellListKeyBench, KeyPressWhileThumbnailsAreMade)
{
    ASSERT_NE(OpenThroughMenu(m_character), nullptr);
    auto* doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_cells));
    ASSERT_NE(doc, nullptr);
    CObjList* list = ViewOf<CObjList>(doc);
    ASSERT_NE(list, nullptr);
    auto* frame = dynamic_cast<CObjChildFrm*>(list->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    frame->MDIActivate();
    Settle();
    list->SetFocus();
    Settle(1000);

    // One key press: the milliseconds until the cursor stands one row further.
    auto pressDown = [&]() {
        const int before = list->GetCursorItem();
        system_input::PressKey(VK_DOWN);
        return LoopUntil([&]() { return list->GetCursorItem() == before + 1; }, 5000);
    };
    std::vector<double> building, built;
    for (int round = 0; round < 8; ++round) {
        // A page of new rows comes into view: their thumbnails are to be made.
        system_input::PressKey(VK_NEXT);
        LoopUntil([]() { return false; }, 30);
        building.push_back(pressDown());
        // Every shown thumbnail made: the same key press again.
        Settle(1500);
        built.push_back(pressDown());
    }
    std::sort(building.begin(), building.end());
    std::sort(built.begin(), built.end());
    std::printf("key press to the cursor's move, median (worst) of %d: while thumbnails are made %.1f ms "
                "(%.1f ms); with every shown thumbnail made %.1f ms (%.1f ms)\n",
                (int)building.size(), building[building.size() / 2], building.back(), built[built.size() / 2],
                built.back());
}
