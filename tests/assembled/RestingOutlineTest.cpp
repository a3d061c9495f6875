// A screen window resting with a selection in the assembled program: the marching outline's
// steps repaint the outline, not the whole window (a maximised window was redrawn at every
// step while the user did nothing).
#include "tests/app/ProgramEditingFixture.h"

using namespace program_test;

namespace {

class RestingOutline : public ProgramEditing
{};

}  // namespace

TEST_F(RestingOutline, AnOutlineStepRepaintsOnlyTheOutline)
{
    CDocument* doc = OpenThroughMenu(m_files.screen);
    auto* screen = dynamic_cast<CScrDoc*>(doc);
    ASSERT_NE(screen, nullptr);
    CScrView* view = ViewOf<CScrView>(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    static_cast<CMDIChildWnd*>(view->GetParentFrame())->MDIMaximize();
    Settle(300);
    ASSERT_TRUE(ChooseMenu({kTool, "Select|選択"}));
    Drag(view->GetSafeHwnd(), CellPoint(view, 0, 0), CellPoint(view, 1, 1));
    ASSERT_TRUE(screen->HasSelection());
    Settle(300);

    // A mark painted over the view far from the outline stays while the outline marches.
    const HWND window = view->GetSafeHwnd();
    CRect client;
    view->GetClientRect(&client);
    const int side = 8 * static_cast<int>(view->m_nMag);
    const POINT mark{client.right - 6, client.bottom - 6};
    ASSERT_GT(mark.x, 3 * side);
    ASSERT_GT(mark.y, 3 * side);
    HDC dc = ::GetDC(window);
    const COLORREF shown = ::GetPixel(dc, mark.x, mark.y);
    const COLORREF marked = shown == RGB(255, 0, 255) ? RGB(0, 255, 0) : RGB(255, 0, 255);
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            ::SetPixel(dc, mark.x + x, mark.y + y, marked);
    ASSERT_EQ(::GetPixel(dc, mark.x, mark.y), marked);
    const int phase = view->GetOutlinePhase();
    const DWORD end = ::GetTickCount() + 10000;
    while (view->GetOutlinePhase() == phase && static_cast<LONG>(end - ::GetTickCount()) > 0)
        Settle(20);
    ASSERT_NE(view->GetOutlinePhase(), phase) << "the outline does not march";
    Pump();
    EXPECT_EQ(::GetPixel(dc, mark.x, mark.y), marked) << "the whole window was repainted";
    ::ReleaseDC(window, dc);
}
