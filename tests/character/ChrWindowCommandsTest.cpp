// The character window's commands driven with real messages: the Size command of a floating
// selection and the new size of the whole bitmap through their dialogs, rotation by any
// angle with the Image Rotate tool, the D key, the context menus, Jump to Reference and the
// lifting of one character by number.
#include "ChrViewFixture.h"

#include "app/DialogDriver.h"
#include "character/ChrResizeDlg.h"
#include "res/resource.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <string>
#include <vector>

using namespace chrdlg;

namespace {

class ChrWindowCommandsTest : public ChrViewTest
{
public:
    void SetUp() override
    {
        ChrViewTest::SetUp();
        // Dots (x, y) of the top-left 64 x 64 get colour (x + 3y) % 15 + 1, palette x / 8.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                m_doc->GetImage()->SetPixelIndexLinked(x, y, (x / 8) % 16, (x + 3 * y) % 15 + 1);
        m_doc->PushUndo(false);
        m_doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
        m_host.m_tool = ID_TOOL_SELECT;
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    // Palette and colour of the bitmap's dot (-1, -1 outside).
    std::pair<int, int> Dot(int x, int y)
    {
        int palette = -1, colour = -1;
        m_doc->GetImage()->GetPixelIndex(x, y, &palette, &colour);
        return {palette, colour};
    }
    static std::pair<int, int> Pattern(int x, int y) { return {(x / 8) % 16, (x + 3 * y) % 15 + 1}; }
    static bool SameRect(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    DialogDriver m_driver;
};

}  // namespace

TEST_F(ChrWindowCommandsTest, SizeCommandScalesTheSelectionWithAnUndoStepAndCancelLeavesIt)
{
    Drag(8, 8, 23, 15);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const RECT lifted = m_doc->GetSelectionRect();
    const int steps = m_doc->GetUndoPosition();

    std::string shownWidth, shownHeight;
    m_driver.Then([&](HWND d) {
        shownWidth = Text(d, IDC_RESIZE_WIDTH);
        shownHeight = Text(d, IDC_RESIZE_HEIGHT);
        Post(d, IDCANCEL);
    });
    Command(ID_CHR_SELECTION_SIZE);
    EXPECT_EQ("16", shownWidth);
    EXPECT_EQ("8", shownHeight);
    EXPECT_TRUE(SameRect(lifted, m_doc->GetSelectionRect()));
    EXPECT_EQ(steps, m_doc->GetUndoPosition());

    m_driver.Then([&](HWND d) {
        Type(d, IDC_RESIZE_WIDTH, "32");
        Type(d, IDC_RESIZE_HEIGHT, "16");
        Post(d, IDOK);
    });
    Command(ID_CHR_SELECTION_SIZE);
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(8, r.left);
    EXPECT_EQ(8, r.top);
    EXPECT_EQ(39, r.right);
    EXPECT_EQ(23, r.bottom);
    EXPECT_EQ(steps + 1, m_doc->GetUndoPosition());
    // Twice the size: the dot at (11, 11) shows the lifted dot (9, 9).
    EXPECT_EQ(Pattern(9, 9), Dot(11, 11));
    EXPECT_EQ(Pattern(23, 15), Dot(39, 23));
    ASSERT_TRUE(m_doc->Undo(true));
    EXPECT_TRUE(SameRect(lifted, m_doc->GetSelectionRect()));
    EXPECT_EQ(0, m_driver.Unexpected());
}

TEST_F(ChrWindowCommandsTest, ResizeDialogShowsTheSizeAndRefusesSizesOutsideItsRange)
{
    std::string width, height, caution, title;
    m_driver.Then([&](HWND d) {
        width = Text(d, IDC_CHR_RESIZE_WIDTH);
        height = Text(d, IDC_CHR_RESIZE_HEIGHT);
        caution = Text(d, IDC_CHR_RESIZE_CAUTION);
        char text[128] = {};
        GetWindowTextA(d, text, sizeof(text));
        title = text;
        Type(d, IDC_CHR_RESIZE_WIDTH, "0");
        Post(d, IDOK);
    });
    m_driver.Then([&](HWND d) {
        Type(d, IDC_CHR_RESIZE_WIDTH, "16");
        Type(d, IDC_CHR_RESIZE_HEIGHT, "2049");
        Post(d, IDOK);
    });
    m_driver.Press(IDCANCEL);
    Command(ID_CHR_RESIZE_EDIT_AREA);
    EXPECT_EQ("32", width);
    EXPECT_EQ("32", height);
    EXPECT_EQ("Resize Character", title);
    EXPECT_NE(std::string::npos, caution.find("This operation cannot be undone."));
    EXPECT_EQ(2u, m_boxes.Count());  // the range message, twice; the dialog stayed open
    EXPECT_EQ(32, m_doc->GetWidthInCharacters());
    EXPECT_EQ(32, m_doc->GetHeightInCharacters());

    // The screen form shows its own caution.
    CChrResizeDlg screen(nullptr, IDD_CHR_RESIZE_SCREEN);
    screen.m_width = 64;
    screen.m_height = 32;
    m_driver.Then([&](HWND d) {
        caution = Text(d, IDC_CHR_RESIZE_CAUTION);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, screen.DoModal());
    EXPECT_EQ("This operation cannot be undone. ", caution);
    EXPECT_EQ(64, screen.m_width);
    EXPECT_EQ(32, screen.m_height);
}

TEST_F(ChrWindowCommandsTest, ResizeEditAreaKeepsCharactersInPlaceAndRestartsTheHistory)
{
    Drag(8, 8, 15, 15);  // a floating selection is written before the resize
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const auto kept = Dot(12, 13), edge = Dot(63, 63);
    m_driver.Then([&](HWND d) {
        Type(d, IDC_CHR_RESIZE_WIDTH, "6");
        Type(d, IDC_CHR_RESIZE_HEIGHT, "40");
        Post(d, IDOK);
    });
    Command(ID_CHR_RESIZE_EDIT_AREA);
    EXPECT_EQ(0, m_driver.Unexpected());
    EXPECT_EQ(6, m_doc->GetWidthInCharacters());
    EXPECT_EQ(40, m_doc->GetHeightInCharacters());
    EXPECT_FALSE(m_doc->HasFloatingSelection());
    EXPECT_EQ(kept, Dot(12, 13));
    EXPECT_EQ(std::make_pair(0, 0), Dot(40, 300));  // a new character: blank, palette 0
    (void)edge;
    EXPECT_EQ(1, m_doc->GetUndoStepCount());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(CString("C:\\palettes\\colors.zcl"), m_doc->GetLinkedPalettePath());
    EXPECT_EQ(48, m_view->GetCanvasWidth());
    EXPECT_EQ(320, m_view->GetCanvasHeight());
    EXPECT_FALSE(m_doc->ResizeEditArea(6, 40));    // the same size changes nothing
    EXPECT_FALSE(m_doc->ResizeEditArea(0, 40));    // out of range
    EXPECT_FALSE(m_doc->ResizeEditArea(6, 2049));  // out of range
}

TEST(ChrResizeRenumbering, CharactersKeepTheirColumnAndRowAndThoseOutsideBecomeZero)
{
    struct Case {
        int oldWidth, oldHeight, width, height;
        std::vector<DWORD> pairs;  // new << 16 | old
    };
    const Case cases[] = {
        {2, 2, 3, 2, {0x30002, 0x40003}},  // wider: row 1 starts at 3
        {3, 1, 2, 2, {0x00002}},           // narrower: column 2 falls out
        {1, 3, 1, 2, {0x00002}},           // shorter: row 2 falls out
        {2, 2, 2, 2, {}},                  // the same size moves nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pairs, CChrDoc::ResizeRenumbering(c.oldWidth, c.oldHeight, c.width, c.height));
    // Numbers past 16 bits are left out; a new number past 16 bits becomes 0.
    const std::vector<DWORD> big = CChrDoc::ResizeRenumbering(2048, 2048, 2047, 2048);
    ASSERT_FALSE(big.empty());
    for (DWORD pair : big)
        EXPECT_LT(pair & 0xFFFF, 0xFFFFu);
    const std::vector<DWORD> wide = CChrDoc::ResizeRenumbering(1, 100, 2048, 100);
    EXPECT_EQ(0u, wide[31] >> 16);  // old 32 would be character 65536
    EXPECT_EQ(31u * 2048, wide[30] >> 16);
}

TEST_F(ChrWindowCommandsTest, RotationsStartFromTheLiftedDotsAndAddNoError)
{
    Drag(8, 8, 23, 23);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const std::vector<BYTE> lifted = m_doc->GetSelectionDots();
    const int steps = m_doc->GetUndoStepCount();
    m_doc->RotateSelection(60);
    const std::vector<BYTE> once = m_doc->GetSelectionDots();
    EXPECT_NE(lifted, once);
    m_doc->RotateSelection(30);
    m_doc->RotateSelection(60);
    EXPECT_EQ(once, m_doc->GetSelectionDots());
    EXPECT_FALSE(m_doc->IsSelectionUntouched());
    m_doc->RotateSelection(0);
    EXPECT_EQ(lifted, m_doc->GetSelectionDots());
    EXPECT_EQ(steps, m_doc->GetUndoStepCount());  // rotating records no step
    m_doc->RotateSelection(361);                  // out of range: nothing
    EXPECT_EQ(lifted, m_doc->GetSelectionDots());
    // A quarter turn of the square: the corners go round, dots turned in from outside
    // none, and the bitmap shows the turned dots.
    m_doc->RotateSelection(90);
    const std::vector<BYTE>& turned = m_doc->GetSelectionDots();
    int fromOutside = 0;
    for (size_t i = 1; i < turned.size(); i += 2)
        fromOutside += turned[i] == 255;
    EXPECT_EQ(0, fromOutside);
    m_doc->EndFloatingSelection(true);
    std::vector<std::pair<int, int>> corners = {Dot(8, 8), Dot(23, 8), Dot(23, 23), Dot(8, 23)};
    const std::vector<std::pair<int, int>> original = {Pattern(8, 8), Pattern(23, 8), Pattern(23, 23),
                                                       Pattern(8, 23)};
    int matchesTurn = 0;
    for (int shift : {1, 3})
        matchesTurn += corners[0] == original[shift % 4] && corners[1] == original[(1 + shift) % 4] &&
                       corners[2] == original[(2 + shift) % 4] && corners[3] == original[(3 + shift) % 4];
    EXPECT_EQ(1, matchesTurn);
}

TEST_F(ChrWindowCommandsTest, ImageRotateToolTurnsTheSelectionByTheMouseMotion)
{
    m_host.m_tool = ID_TOOL_ROTATE;
    m_host.m_angle = 45;
    Drag(8, 8, 23, 23);  // lifts a band; the angle starts again at 0
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_EQ(0, m_host.m_angle);
    EXPECT_TRUE(m_doc->IsSelectionUntouched());
    const std::vector<BYTE> lifted = m_doc->GetSelectionDots();
    const int steps = m_doc->GetUndoStepCount();

    // Above the middle row a motion to the right turns by minus the dots moved.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 14, 10);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 18, 10);
    EXPECT_EQ(-4, m_host.m_angle);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 24, 11);
    EXPECT_EQ(-10, m_host.m_angle);
    // Below the middle row a motion to the left turns by minus the dots moved.
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 10, 19);
    EXPECT_EQ(-24, m_host.m_angle);
    // Left of the middle column a motion down turns by plus the dots moved.
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 10, 26);
    EXPECT_EQ(-17, m_host.m_angle);
    Mouse(WM_LBUTTONUP, 0, 10, 26);
    EXPECT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_EQ(steps, m_doc->GetUndoStepCount());
    const std::vector<BYTE> byMouse = m_doc->GetSelectionDots();
    EXPECT_NE(lifted, byMouse);
    m_doc->RotateSelection(0);
    EXPECT_EQ(lifted, m_doc->GetSelectionDots());
    m_doc->RotateSelection(-17);
    EXPECT_EQ(byMouse, m_doc->GetSelectionDots());

    // A click outside commits it with an undo step and starts a new band.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    Mouse(WM_LBUTTONUP, 0, 100, 100);
    EXPECT_FALSE(m_doc->HasFloatingSelection());
    EXPECT_EQ(steps + 1, m_doc->GetUndoStepCount());

    // With "Keep Rotation Angle" a new band is turned by the kept angle at once.
    m_host.m_keepAngle = true;
    m_host.m_angle = 90;
    Drag(32, 32, 47, 47);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_EQ(90, m_host.m_angle);
    const std::vector<BYTE> kept = m_doc->GetSelectionDots();
    m_doc->RotateSelection(0);
    EXPECT_NE(kept, m_doc->GetSelectionDots());
    m_doc->RotateSelection(90);
    EXPECT_EQ(kept, m_doc->GetSelectionDots());
}

TEST_F(ChrWindowCommandsTest, DKeyTogglesCharacterSelect)
{
    ASSERT_FALSE(m_host.m_options.characterSelect);
    Key('D');
    EXPECT_TRUE(m_host.m_options.characterSelect);
    Drag(9, 9, 20, 12);  // whole characters now
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(8, r.left);
    EXPECT_EQ(23, r.right);
    EXPECT_EQ(15, r.bottom);
    Key('D');
    EXPECT_FALSE(m_host.m_options.characterSelect);
}

TEST_F(ChrWindowCommandsTest, RightClickShowsTheSelectionMenuInsideASelectionElseTheWindowMenu)
{
    struct Case {
        bool selection;
        int x, y;
        int tool;
        UINT menu;
    };
    const Case cases[] = {
        {false, 12, 12, ID_TOOL_SELECT, IDR_CHR_VIEW_MENU},
        {true, 12, 12, ID_TOOL_SELECT, IDR_CHR_SELECTION_MENU},
        {true, 60, 60, ID_TOOL_SELECT, IDR_CHR_VIEW_MENU},
        {true, 12, 12, ID_TOOL_ROTATE, IDR_CHR_VIEW_MENU},
    };
    for (const Case& c : cases) {
        m_doc->EndFloatingSelection(false);
        m_host.m_tool = ID_TOOL_SELECT;
        if (c.selection)
            Drag(8, 8, 23, 23);
        m_host.m_tool = c.tool;
        ContextMenuCloser closer;
        const int shown = ContextMenuCloser::s_shown;
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, c.x, c.y);
        Mouse(WM_RBUTTONUP, 0, c.x, c.y);
        EXPECT_EQ(c.menu, m_view->GetLastContextMenu()) << c.x << "," << c.selection;
        EXPECT_EQ(shown + 1, ContextMenuCloser::s_shown);
    }
    // Both menus exist in both languages' scripts with the commands they offer.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_CHR_SELECTION_MENU));
    EXPECT_NE(static_cast<UINT>(-1), menu.GetMenuState(ID_CHR_SELECTION_SIZE, MF_BYCOMMAND));
    EXPECT_NE(static_cast<UINT>(-1), menu.GetMenuState(32904, MF_BYCOMMAND));
    CMenu other;
    ASSERT_TRUE(other.LoadMenu(IDR_CHR_VIEW_MENU));
    EXPECT_NE(static_cast<UINT>(-1), other.GetMenuState(ID_EDIT_PASTE, MF_BYCOMMAND));
    EXPECT_NE(static_cast<UINT>(-1), other.GetMenuState(ID_VIEW_PROPERTIES, MF_BYCOMMAND));
}

TEST_F(ChrWindowCommandsTest, JumpToReferencePicksTheColourAtTheSelectionAndShowsThePalette)
{
    Drag(17, 9, 30, 20);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    Command(ID_JUMP_TO_REFERENCE);
    EXPECT_EQ(Pattern(17, 9).first, m_colour.m_color.palette);
    EXPECT_EQ(Pattern(17, 9).second, m_colour.m_color.colour);
    EXPECT_EQ(1, m_host.m_paletteActivations);
    // Without the palette document open the command does nothing.
    m_links.m_open = false;
    Command(ID_JUMP_TO_REFERENCE);
    EXPECT_EQ(1, m_host.m_paletteActivations);
}

TEST_F(ChrWindowCommandsTest, SelectCharacterLiftsItScrollsToItAndIgnoresNumbersOutside)
{
    m_host.m_tool = ID_TOOL_PEN;
    m_view->SetZoom(16);
    const int steps = m_doc->GetUndoStepCount();
    m_view->SelectCharacter(20 * 32 + 10);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(80, r.left);
    EXPECT_EQ(160, r.top);
    EXPECT_EQ(87, r.right);
    EXPECT_EQ(167, r.bottom);
    EXPECT_EQ(ID_TOOL_SELECT, m_host.m_tool);
    EXPECT_EQ(steps + 1, m_doc->GetUndoStepCount());
    EXPECT_EQ(CPoint(80 * 16, 160 * 16), m_view->GetScrollPosition());
    m_view->SelectCharacter(32 * 32);
    m_view->SelectCharacter(-1);
    EXPECT_TRUE(SameRect(r, m_doc->GetSelectionRect()));
    EXPECT_EQ(steps + 1, m_doc->GetUndoStepCount());
}

TEST_F(ChrWindowCommandsTest, RightClickOffTheSelectionSwitchesCharacterSelectWhenTheOptionIsOn)
{
    m_host.m_options.rightClickSelectUnit = true;
    Drag(8, 8, 23, 23);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const int shown = ContextMenuCloser::s_shown;
    {
        ContextMenuCloser closer;
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 60, 60);
        Mouse(WM_RBUTTONUP, 0, 60, 60);
    }
    EXPECT_TRUE(m_host.m_options.characterSelect);
    EXPECT_EQ(shown, ContextMenuCloser::s_shown);  // no menu
    {
        ContextMenuCloser closer;
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 12, 12);
        Mouse(WM_RBUTTONUP, 0, 12, 12);
    }
    EXPECT_TRUE(m_host.m_options.characterSelect);
    EXPECT_EQ(IDR_CHR_SELECTION_MENU, m_view->GetLastContextMenu());
    EXPECT_EQ(shown + 1, ContextMenuCloser::s_shown);
}
