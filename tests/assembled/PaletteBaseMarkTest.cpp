// The colour palette window that provides the editors' palette shows its base mark in its
// caption in the assembled program, from the start, the other window none.
#include "tests/app/ProgramEditingFixture.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"

#include <string>

using namespace program_test;

namespace {

class PaletteBaseMark : public ProgramEditing
{
protected:
    // The caption the window of docking id shows: its bar's while docked, its floating
    // frame's while floating; empty while it has neither.
    static std::string Caption(int id)
    {
        CDockWindowInfo* window = Frame().FindDockingWindow(id);
        CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
        if (context == nullptr)
            return std::string();
        CWnd* shown = context->GetFloatingFrame();
        if (shown == nullptr || shown == &Frame())
            shown = context->GetControlBar();
        if (shown == nullptr || shown->GetSafeHwnd() == nullptr)
            return std::string();
        char text[256] = "";
        ::GetWindowTextA(shown->GetSafeHwnd(), text, sizeof text);
        return text;
    }
    static void Show(int id, const char* item)
    {
        if (!Frame().IsDockingWindowVisible(id))
            ASSERT_TRUE(ChooseMenu({kView, item}));
        Settle();
    }
};

TEST_F(PaletteBaseMark, TheProvidingPaletteWindowShowsItsBaseMark)
{
    const char* first = "Color Palette 1|カラーパレット 1";
    const char* second = "Color Palette 2|カラーパレット 2";
    ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    Show(ID_VIEW_COLOR_PALETTE1, first);
    Show(ID_VIEW_COLOR_PALETTE2, second);
    EXPECT_EQ(Caption(ID_VIEW_COLOR_PALETTE1), Text("Color Palette 1 ( Base )", "カラーパレット1（規定）"));
    EXPECT_EQ(Caption(ID_VIEW_COLOR_PALETTE2), Text("Color Palette 2", "カラーパレット2"));
}

}  // namespace
