// The status bar's panes of the assembled program after a document window closes: the
// values its view wrote there (the dot under the pointer, its character and palette) go
// with it, and the panes show their first texts again, whether File > Close All closed
// everything or File > Close closed the window while another stays open.
#include "support/AssembledProgram.h"

#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "support/SystemInput.h"
#include "tests/assembled/CellTestFiles.h"

#include <string>
#include <vector>

namespace {

class StatusBarPanes : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        WriteDistinctPalette(m_palette, 53, 7);
        for (const std::string& path : {m_first, m_second})
            WriteCharacterFile(path, m_palette, RECT{0, 0, 64, 64}, 4);
    }

    // The texts of panes 1 to 4.
    static std::vector<std::string> PaneTexts()
    {
        std::vector<std::string> texts;
        for (int pane = 1; pane <= 4; ++pane)
            texts.push_back(static_cast<LPCTSTR>(Frame().GetStatusBar().GetPaneText(pane)));
        return texts;
    }
    // The pointer moved over the view's dots, then off every document window onto the
    // status bar.
    static void PointOverAndAway(CChrView* view)
    {
        for (const POINT client : {POINT{20, 20}, POINT{26, 30}}) {
            POINT screen = client;
            ::ClientToScreen(view->GetSafeHwnd(), &screen);
            system_input::MoveMouseTo(screen);
            Settle(60);
        }
        CRect bar;
        Frame().GetStatusBar().GetWindowRect(&bar);
        system_input::MoveMouseTo(POINT{bar.left + 8, bar.CenterPoint().y});
        Settle();
    }

    std::string m_palette = m_folder.Path("colors.zcl");
    std::string m_first = m_folder.Path("first.zcg");
    std::string m_second = m_folder.Path("second.zcg");
};

}  // namespace

TEST_F(StatusBarPanes, AClosedWindowLeavesNoValuesBehind)
{
    const struct Way {
        const char* name;
        bool otherStaysOpen;
        const char* item;
    } ways[] = {
        {"Close All", false, "Close All|すべて閉じる"},
        {"Close of the only window", false, "Close|閉じる"},
        {"Close of one of two windows", true, "Close|閉じる"},
    };
    const std::vector<std::string> first = PaneTexts();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.otherStaysOpen) {
            ASSERT_NE(nullptr, OpenThroughMenu(m_second));
        }
        auto* chr = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_first));
        ASSERT_NE(nullptr, chr);
        CChrView* view = ViewOf<CChrView>(chr);
        ASSERT_NE(nullptr, view);
        view->GetParentFrame()->ActivateFrame();
        Settle();
        PointOverAndAway(view);
        ASSERT_NE(first, PaneTexts()) << "the view wrote no values";

        ASSERT_TRUE(ChooseMenu({"File|ファイル", way.item}));
        Settle();
        EXPECT_EQ(way.otherStaysOpen, Frame().MDIGetActive() != nullptr);
        EXPECT_EQ(first, PaneTexts());
        CloseEveryDocument();
    }
}
