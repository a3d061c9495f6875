// What the display shows of the assembled program, read as a user looking at the virtual
// display reads it, with the project's screenshot script: the dropped-down list of the floating
// Color Palette window at its default place, lying wholly over the main window, shows as the
// program drew it (the screen dump it was once read with showed a black box there).
#include "tests/app/ProgramEditingFixture.h"

#include "support/DisplayPicture.h"
#include "support/WindowShot.h"

#include <string>

using namespace program_test;

namespace {

class DisplayPicture : public ProgramEditing
{
protected:
    // The number of pixels in which two pictures of one size differ (all of them when the
    // sizes differ).
    static size_t DifferingPixels(const WindowPicture& a, const WindowPicture& b)
    {
        if (a.width != b.width || a.height != b.height)
            return (size_t)a.width * a.height + (size_t)b.width * b.height;
        size_t count = 0;
        for (size_t n = 0; n < a.pixels.size(); ++n)
            count += a.pixels[n] != b.pixels[n] ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(DisplayPicture, ShowsTheDroppedDownListOfTheFloatingPaletteWindowOverTheMainWindow)
{
    ASSERT_NE(OpenThroughMenu(m_files.palette), nullptr);
    CColorPaletteView* view = PaletteWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(::GetAncestor(view->GetSafeHwnd(), GA_ROOT), Frame().GetSafeHwnd()) << "not floating";
    CComboBox* combo = view->GetPaletteDocCombo();
    ASSERT_NE(combo, nullptr);
    COMBOBOXINFO box = {sizeof box};
    ASSERT_TRUE(::GetComboBoxInfo(combo->GetSafeHwnd(), &box));
    // The first click into the floating window may only bring it forward; the user clicks again.
    const CPoint button((box.rcButton.left + box.rcButton.right) / 2,
                        (box.rcButton.top + box.rcButton.bottom) / 2);
    for (int attempt = 0; attempt < 2 && !combo->GetDroppedState(); ++attempt)
        Click(combo->GetSafeHwnd(), button);
    ASSERT_TRUE(combo->GetDroppedState());
    RECT list, main, both;
    ::GetWindowRect(box.hwndList, &list);
    ::GetWindowRect(Frame().GetSafeHwnd(), &main);
    ASSERT_TRUE(::IntersectRect(&both, &list, &main) && ::EqualRect(&both, &list))
        << "not over the main window";

    WindowPicture screen;
    std::string failure;
    ASSERT_TRUE(TakeDisplayPicture(m_folder.Path("display.bmp"), screen, failure)) << failure;
    WindowPicture drawn;
    ASSERT_TRUE(ReadWindowPicture(box.hwndList, drawn));
    const WindowPicture shown = PicturePart(screen, list);
    EXPECT_GT(drawn.ColourCount(), 2u) << "the list drew no entries";
    EXPECT_EQ(DifferingPixels(shown, drawn), 0u)
        << "the screenshot shows " << shown.ColourCount() << " colour(s) where the list is";
    Key(VK_ESCAPE);
}
