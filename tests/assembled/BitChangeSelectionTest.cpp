// The bit change applied to a floating selection in the assembled program: the colours of
// the selection registered in the Bit Change window, one target stepped, and Apply Bit Change
// chosen from the Character menu show on the screen at once, while the selection still floats.
#include "support/AssembledProgram.h"

#include "character/BitChangeView.h"
#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "graphics/ChrImage.h"
#include "support/WindowShot.h"
#include "tests/assembled/CellTestFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Colour 1 in the dots the selection takes, colour 2 in dots beside them, both of palette 0.
const RECT kSelected{0, 0, 32, 32};
const RECT kBeside{40, 0, 56, 16};
const int kZoom = 4;

class BitChangeOnASelection : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        WriteDistinctPalette(m_palette, 53, 7);
        TestChrDoc chr;
        chr.m_bAutoDelete = FALSE;
        chr.m_choice.mode = 7;
        chr.m_choice.palettePath = m_palette.c_str();
        ASSERT_TRUE(chr.OnNewDocument());
        std::vector<DWORD> colours(256, 0);
        for (const auto& [area, colour] : {std::pair{kSelected, 1}, std::pair{kBeside, 2}})
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    ASSERT_TRUE(chr.GetImage()->SetPixelIndex(x, y, 0, colour, colours.data(), 256));
        ASSERT_TRUE(chr.OnSaveDocument(m_character.c_str()));
    }

    // The colour the screen shows at a client point of the view, which must be the window
    // there (no tool window over it).
    static DWORD ShownAt(CChrView* view, POINT client)
    {
        POINT screen = client;
        ::ClientToScreen(view->GetSafeHwnd(), &screen);
        EXPECT_EQ(view->GetSafeHwnd(), ::WindowFromPoint(screen));
        WindowPicture picture;
        EXPECT_TRUE(ReadWindowPicture(view->GetSafeHwnd(), picture));
        RECT window = {};
        ::GetWindowRect(view->GetSafeHwnd(), &window);
        const int x = screen.x - window.left, y = screen.y - window.top;
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return 0xFFFFFFFF;
        return picture.At(x, y);
    }
    // The client point in the middle of a dot.
    static POINT PointOfDot(CChrView* view, int x, int y)
    {
        const CPoint scroll = view->GetScrollPosition();
        return POINT{x * kZoom + kZoom / 2 - scroll.x, y * kZoom + kZoom / 2 - scroll.y};
    }

    std::string m_palette = m_folder.Path("colors.zcl");
    std::string m_character = m_folder.Path("tiles.zcg");
};

}  // namespace

TEST_F(BitChangeOnASelection, ApplyShowsTheNewColoursAtOnce)
{
    auto* chr = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_character));
    ASSERT_NE(chr, nullptr);
    ASSERT_TRUE(chr->HasLinkedPalette());
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ActivateFrame(SW_SHOWMAXIMIZED);
    view->SetZoom(kZoom);
    view->ScrollToPosition(CPoint(0, 0));
    Settle();

    // A selection over dots 2 to 25 of the colour-1 square.
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Select|選択"}));
    const POINT from = PointOfDot(view, 2, 2), to = PointOfDot(view, 25, 25);
    ASSERT_EQ(view->DotAt(from).x, 2);
    ASSERT_EQ(view->DotAt(to).y, 25);
    Drag(view->GetSafeHwnd(), from, to);
    ASSERT_TRUE(chr->HasFloatingSelection());

    ASSERT_TRUE(ChooseMenu({"Character|キャラクタ", "Register in Bit Change|ビットチェンジに登録"}));
    CBitChangeView* panel = CBitChangeView::GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetRowCount(), 1);
    int source = -1, target = -1;
    ASSERT_TRUE(panel->GetPair(0, source, target));
    ASSERT_EQ(source, 1);
    panel->StepUp(1, 0);
    ASSERT_TRUE(panel->GetPair(0, source, target));
    ASSERT_EQ(target, 2);
    // The Bit Change window shown may lie anywhere: the view is brought in front of it again.
    view->GetParentFrame()->ActivateFrame();
    Settle();

    const POINT inside = PointOfDot(view, 12, 12), beside = PointOfDot(view, 44, 4);
    const DWORD before = ShownAt(view, inside), colour2 = ShownAt(view, beside);
    ASSERT_NE(before, colour2);
    ASSERT_TRUE(ChooseMenu({"Character|キャラクタ", "Apply Bit Change|ビットチェンジを適用"}));
    Settle();
    ASSERT_TRUE(chr->HasFloatingSelection());
    EXPECT_EQ(ShownAt(view, inside), colour2);
    // Dropped by a click beside it, the selection keeps the new colours.
    Click(view->GetSafeHwnd(), PointOfDot(view, 60, 60));
    ASSERT_FALSE(chr->HasFloatingSelection());
    int palette = -1, colour = -1;
    chr->GetImage()->GetPixelIndex(12, 12, &palette, &colour);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(ShownAt(view, inside), colour2);
}
