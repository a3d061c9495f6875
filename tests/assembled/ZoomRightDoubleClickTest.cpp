// The Zoom tool of the assembled program's character and screen windows with the option that
// right clicks zoom out: a right double click is two clicks, so it zooms out two steps.
#include "tests/app/ProgramEditingFixture.h"

#include "docbase/Settings.h"

#include <functional>
#include <string>

using namespace program_test;

namespace {

class ZoomRightDoubleClick : public ProgramEditing
{
protected:
    // Two right clicks in a row at a client point of window, quick enough for a double click.
    static void RightDoubleClick(HWND window, POINT client)
    {
        POINT at = client;
        ::ClientToScreen(window, &at);
        system_input::MoveMouseTo(at);
        Settle(60);
        for (int click = 0; click < 2; ++click) {
            system_input::Button(true, true);
            system_input::Button(true, false);
        }
        Settle(300);
    }
};

TEST_F(ZoomRightDoubleClick, ARightDoubleClickZoomsOutTwoSteps)
{
    App().m_rButtonOption[CSettings::RButtonZoomOut] = 1;
    struct Case {
        const char* window;
        std::string path;
        std::function<CCadScrollView*(CDocument*)> view;
    };
    const Case cases[] = {
        {"character", m_files.character, [](CDocument* doc) { return ViewOf<CChrView>(doc); }},
        {"screen", m_files.screen, [](CDocument* doc) { return ViewOf<CScrView>(doc); }},
    };
    for (const Case& c : cases) {
        CDocument* doc = OpenThroughMenu(c.path);
        ASSERT_NE(doc, nullptr) << c.window;
        CCadScrollView* view = c.view(doc);
        ASSERT_NE(view, nullptr) << c.window;
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame())) << c.window;
        ASSERT_TRUE(ChooseMenu({kTool, "Zoom|ズーム"})) << c.window;
        ASSERT_TRUE(ChooseMenu({kView, "Magnification|表示倍率", "x 8"})) << c.window;
        ASSERT_EQ(view->m_nMag, 8) << c.window;
        RightDoubleClick(view->GetSafeHwnd(), POINT{20, 20});
        EXPECT_EQ(view->m_nMag, 6) << c.window;
        // A single right click is one step.
        Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
        Click(view->GetSafeHwnd(), POINT{20, 20}, true);
        EXPECT_EQ(view->m_nMag, 5) << c.window;
    }
}

}  // namespace
