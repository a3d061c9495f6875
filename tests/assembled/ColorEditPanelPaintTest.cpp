// The colour edit panel of the palette window as a user opens it with its tool bar button:
// between the colour field and its frame lies only the form's own background, nothing left
// over from what the window showed before it grew (a piece of a scroll bar at the field's
// top left).
#include "tests/app/ProgramEditingFixture.h"

#include "palette/PalDoc.h"
#include "res/ColorPaletteIds.h"
#include "support/WindowShot.h"

#include <commctrl.h>

#include <sstream>

using namespace program_test;

namespace {

// The button of command in a tool bar inside window (itself or below): the bar and the
// button's client rectangle; a null bar when there is none.
struct BarButton {
    HWND bar = nullptr;
    RECT rect = {};
};

BarButton FindBarButton(HWND window, UINT command)
{
    BarButton found;
    std::pair<UINT, BarButton*> search(command, &found);
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* search = reinterpret_cast<std::pair<UINT, BarButton*>*>(param);
            char name[64] = {};
            ::GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, TOOLBARCLASSNAMEA) != 0 || !::IsWindowVisible(child))
                return TRUE;
            const LRESULT index = ::SendMessageA(child, TB_COMMANDTOINDEX, search->first, 0);
            if (index < 0)
                return TRUE;
            search->second->bar = child;
            ::SendMessageA(child, TB_GETITEMRECT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&search->second->rect));
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return found;
}

class ColorEditPanelPaint : public ProgramEditing
{};

}  // namespace

TEST_F(ColorEditPanelPaint, OnlyTheFormsBackgroundLiesBetweenTheColourFieldAndItsFrame)
{
    ASSERT_NE(Open(m_files.palette), nullptr);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(palette, nullptr);
    const HWND field = ::GetDlgItem(palette->GetSafeHwnd(), IDC_COLOR_FIELD);
    const HWND frame = ::GetDlgItem(palette->GetSafeHwnd(), IDC_COLOR_FIELD_FRAME);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(frame, nullptr);
    HWND window = palette->GetSafeHwnd();
    while ((::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(window) != nullptr)
        window = ::GetParent(window);
    // The panel opens with its button, from a window that does not show it yet.
    const BarButton button = FindBarButton(window, ID_COLOR_EDIT_PANEL);
    ASSERT_NE(button.bar, nullptr);
    const POINT centre = {(button.rect.left + button.rect.right) / 2,
                          (button.rect.top + button.rect.bottom) / 2};
    if (::IsWindowVisible(field)) {
        Click(button.bar, centre);
        Settle(300);
    }
    ASSERT_FALSE(::IsWindowVisible(field));
    Click(button.bar, centre);
    Settle(500);
    ASSERT_TRUE(::IsWindowVisible(field));

    WindowPicture picture;
    ASSERT_TRUE(ReadWindowPicture(window, picture));
    const HWND form = palette->GetSafeHwnd();
    auto clientRect = [form](HWND control) {
        CRect rect;
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const CRect frameRect = clientRect(frame);
    const CRect fieldRect = clientRect(field);
    // The form's background just below the frame, where no control lies.
    const COLORREF background =
        PictureColourAt(picture, window, form, POINT{fieldRect.CenterPoint().x, frameRect.bottom + 2});
    ASSERT_NE(background, CLR_INVALID);
    // Inside the frame's edges (its top edge runs through the middle of its title's line) and
    // around the field.
    TEXTMETRICA metrics = {};
    HDC dc = ::GetDC(frame);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(frame, WM_GETFONT, 0, 0)));
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(frame, dc);
    const CRect inside(frameRect.left + 3, frameRect.top + metrics.tmHeight / 2 + 3, frameRect.right - 3,
                       frameRect.bottom - 3);
    int others = 0;
    std::ostringstream first;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            if (fieldRect.PtInRect(CPoint(x, y)))
                continue;
            const COLORREF colour = PictureColourAt(picture, window, form, POINT{x, y});
            if (colour != background && others++ == 0)
                first << "(" << x << ", " << y << ") shows " << std::hex << colour << " for " << background;
        }
    EXPECT_EQ(others, 0) << first.str();
}
