// The four tool bars of a colour palette window in their three rebars: the buttons of each
// bar in order with an image for every button, their tool tips in both languages, their
// enabled and checked states as the view's command updates decide, and clicks on the
// buttons reaching the view.
#include "palette/ColorPaletteDockFrame.h"
#include "platform/Resources.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <commctrl.h>

#include <vector>

using namespace palette_window_test;

namespace {

// One table describes the bars and a fixture drives them by window messages, so the tests read the
// same button states and tip texts that the controls hold. Button states are stored in the bars
// and change only when an update message reaches them, so a test refreshes the bars after changing
// the view and before reading a state; the click helper does this itself, the selection helper
// does not. Clicks travel from the bar to the view, whose layout flags and document colours are
// then compared with what the buttons show. The bars and the view come from the fixture's window,
// so steps within a test build on each other and their order matters.
struct BarCase {
    const char* name;
    CToolBar& (CColorPaletteDockFrame::*bar)();
    int rebar;                // the rebar holding the bar
    std::vector<UINT> items;  // button ids; 0 is a separator
};

// Both texts belong to one command; the Japanese one is kept wide and converted to the ANSI code
// page before it is compared with the narrow tip text.
struct TipCase {
    UINT id;
    const char* english;
    const wchar_t* japanese;
};

class ColorPaletteToolBarsTest : public ColorPaletteWindowTest
{
protected:
    CColorPaletteDockFrame* Frame() { return CColorPaletteDockFrame::FromView(m_view); }
    CToolBar& EditBar() { return Frame()->GetEditToolBar(); }
    CToolBar& FlipBar() { return Frame()->GetFlipToolBar(); }
    // The bars update their buttons as the program does when it is idle.
    void UpdateBars()
    {
        // SendMessage returns only after the bar has handled the update, so the states can be read
        // straight afterwards. The TRUE asks for buttons without a command handler to be disabled.
        for (CToolBar* bar : {&Frame()->GetDocToolBar(), &EditBar(), &FlipBar(), &Frame()->GetPanelToolBar()})
            bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    // TB_ISBUTTONENABLED takes the command id, not the button's index, and reports the state
    // stored at the last update. Call UpdateBars first if the view has changed since.
    bool Enabled(CToolBar& bar, UINT id) { return bar.SendMessage(TB_ISBUTTONENABLED, id, 0) != 0; }
    bool Checked(CToolBar& bar, UINT id) { return bar.SendMessage(TB_ISBUTTONCHECKED, id, 0) != 0; }
    // A click with the mouse on the button of command id.
    void Click(CToolBar& bar, UINT id)
    {
        // Refreshed before the click because a tool bar ignores the mouse on a button still stored
        // as disabled, for example one left over from the time before a document was opened.
        UpdateBars();
        const int index = bar.CommandToIndex(id);
        // A fatal assertion leaves only this helper: for an id missing from the bar no click is
        // sent, the test is marked failed and the caller carries on.
        ASSERT_GE(index, 0) << id;
        CRect rect;
        bar.GetItemRect(index, &rect);
        // The item rectangle is in the bar's client coordinates, which is what the mouse messages
        // expect, so no mapping to the screen is needed.
        const LPARAM point = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        bar.SendMessage(WM_MOUSEMOVE, 0, point);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
        bar.SendMessage(WM_LBUTTONUP, 0, point);
        PumpMessages();
        // The command may have changed the view's mode, so the bars are refreshed again and
        // callers can read Checked and Enabled right after a click.
        UpdateBars();
    }
    // The tool tip the bar gives for command id.
    std::string Tip(CToolBar& bar, UINT id)
    {
        // Zeroed so that the text pointer is null when no handler fills it in; the result is then
        // an empty string.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = nullptr;
        info.hdr.idFrom = id;
        info.hdr.code = TTN_GETDISPINFOA;
        bar.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        // Copied into a string before returning, because the text pointer may refer to the buffer
        // inside the local info structure.
        return info.lpszText != nullptr ? std::string(info.lpszText) : std::string();
    }
    // All four bounds are inclusive cell positions. Select(1, 1, 3, 2) starts at colour 16 * 1 + 1
    // = 17 and covers columns 1 to 3 of rows 1 and 2, six colours.
    void Select(int left, int top, int right, int bottom)
    {
        m_view->GetGrid().SetSelection(0, (short)(16 * top + left));
        m_view->GetGrid().SetSelections((short)left, (short)top, (short)right, (short)bottom);
        m_view->OnGridSelectionChanged(TRUE);
        PumpMessages();
    }
};

// Expected layout of the bars, built on the first call and shared afterwards. The position of an
// id in its list is also the button index it must have, so inserting a button means inserting it
// here at the same place.
const std::vector<BarCase>& BarCases()
{
    static const std::vector<BarCase> cases = {
        {"document",
         &CColorPaletteDockFrame::GetDocToolBar,
         0,
         {IDC_PALETTE_DOC_COMBO, ID_PALETTE_PREVIOUS, ID_PALETTE_NEXT, 0, ID_FILE_SAVE, ID_FILE_CLOSE}},
        {"edit",
         &CColorPaletteDockFrame::GetEditToolBar,
         1,
         {ID_PALETTE_COPY_MODE, ID_PALETTE_SELECT_LINE, 0, ID_PALETTE_COMBINE_MODE, ID_PALETTE_REPLACE_MODE,
          ID_PALETTE_ARRANGE_MODE, ID_PALETTE_ARRANGE_PALETTES, ID_PALETTE_DOTS, 0, ID_PALETTE_GRADATION_HORZ,
          ID_PALETTE_GRADATION_VERT, ID_PALETTE_GRADATION_ROW, ID_PALETTE_GRADATION_COLUMN, 0,
          ID_PALETTE_VERIFY_COLORS}},
        {"flip",
         &CColorPaletteDockFrame::GetFlipToolBar,
         2,
         {ID_PALETTE_MASK_SELECTION, 0, ID_PALETTE_INVERT_COLUMN, ID_PALETTE_INVERT_LINE}},
        {"panel",
         &CColorPaletteDockFrame::GetPanelToolBar,
         2,
         {ID_COLOR_EDIT_PANEL, ID_PALETTE_OTHER_WINDOW}},
    };
    return cases;
}

TEST_F(ColorPaletteToolBarsTest, ThreeRebarsCarryTheFourBarsInOrder)
{
    CColorPaletteDockFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    // Counts the bars found in each rebar; with the table as it stands this ends as 1, 1 and 2,
    // and is compared with the real band counts below.
    int bands[3] = {0, 0, 0};
    for (const BarCase& c : BarCases()) {
        CToolBar& bar = (frame->*c.bar)();
        ASSERT_NE(bar.GetSafeHwnd(), nullptr) << c.name;
        EXPECT_EQ(::GetParent(bar.GetSafeHwnd()), frame->GetReBar(c.rebar).GetSafeHwnd()) << c.name;
        ++bands[c.rebar];
        ASSERT_EQ(bar.GetToolBarCtrl().GetButtonCount(), (int)c.items.size()) << c.name;
        int images = 0;
        for (size_t i = 0; i < c.items.size(); ++i) {
            const bool separator = (bar.GetButtonStyle((int)i) & TBBS_SEPARATOR) != 0;
            // The list's place is a separator too.
            EXPECT_EQ(separator, c.items[i] == 0 || c.items[i] == IDC_PALETTE_DOC_COMBO)
                << c.name << " " << i;
            // Separators are skipped here since they share the id 0: the edit bar has three, at
            // indexes 2, 8 and 13, and a lookup by id could not tell them apart.
            if (c.items[i] != 0) {
                EXPECT_EQ(bar.CommandToIndex(c.items[i]), (int)i) << c.name << " " << i;
            }
            if (!separator)
                ++images;
        }
        // Every button has an image of its own.
        EXPECT_GE(::ImageList_GetImageCount(bar.GetToolBarCtrl().GetImageList()), images) << c.name;
    }
    int height = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((int)frame->GetReBar(i).GetReBarCtrl().GetBandCount(), bands[i]) << i;
        CRect rect;
        frame->GetReBar(i).GetWindowRect(&rect);
        EXPECT_GT(rect.Height(), 0) << i;
        height += rect.Height();
    }
    // The extent must be the plain sum of the three window heights, with no gaps added.
    EXPECT_EQ(frame->GetBarsExtent().cy, height);
    // Top to bottom, and the view below them.
    CRect first, second, third, view;
    frame->GetReBar(0).GetWindowRect(&first);
    frame->GetReBar(1).GetWindowRect(&second);
    frame->GetReBar(2).GetWindowRect(&third);
    m_view->GetWindowRect(&view);
    // These are screen coordinates, so windows of different parents compare directly. Equal edges
    // pass, since a rectangle's bottom lies just outside it.
    EXPECT_LE(first.bottom, second.top);
    EXPECT_LE(second.bottom, third.top);
    EXPECT_LE(third.bottom, view.top);
}

TEST_F(ColorPaletteToolBarsTest, TheButtonsShowTheirToolTipsInBothLanguages)
{
    const std::vector<TipCase> cases = {
        {ID_PALETTE_COPY_MODE, "Color Copy Mode", L"\u30AB\u30E9\u30FC\u30B3\u30D4\u30FC\u30E2\u30FC\u30C9"},
        {ID_PALETTE_SELECT_LINE, "Select Line Mode", L"\u30E9\u30A4\u30F3\u9078\u629E\u30E2\u30FC\u30C9"},
        {ID_PALETTE_COMBINE_MODE, "Color combine mode", L"\u30AB\u30E9\u30FC\u7D50\u5408\u30E2\u30FC\u30C9"},
        {ID_PALETTE_REPLACE_MODE, "Color Replace Mode", L"\u30AB\u30E9\u30FC\u7F6E\u63DB\u30E2\u30FC\u30C9"},
        {ID_PALETTE_ARRANGE_MODE, "Arrange Colors", L"\u30AB\u30E9\u30FC\u4E26\u3079\u66FF\u3048"},
        {ID_PALETTE_ARRANGE_PALETTES, "Arrange Color Palette",
         L"\u30AB\u30E9\u30FC\u30D1\u30EC\u30C3\u30C8\u306E\u4E26\u3079\u66FF\u3048"},
        {ID_PALETTE_DOTS, "Arrange Character Dots",
         L"\u30AD\u30E3\u30E9\u30AF\u30BF\u306E\u30C9\u30C3\u30C8\u306E\u4E26\u3079\u66FF\u3048"},
        {ID_PALETTE_GRADATION_HORZ, "Horizontal Gradation",
         L"\u6C34\u5E73\u30B0\u30E9\u30C7\u30FC\u30B7\u30E7\u30F3"},
        {ID_PALETTE_GRADATION_VERT, "Vertical Gradation",
         L"\u5782\u76F4\u30B0\u30E9\u30C7\u30FC\u30B7\u30E7\u30F3"},
        {ID_PALETTE_GRADATION_ROW, "Gradation by Row",
         L"\u884C\u3054\u3068\u306E\u30B0\u30E9\u30C7\u30FC\u30B7\u30E7\u30F3"},
        {ID_PALETTE_GRADATION_COLUMN, "Gradation by Column",
         L"\u5217\u3054\u3068\u306E\u30B0\u30E9\u30C7\u30FC\u30B7\u30E7\u30F3"},
        {ID_PALETTE_VERIFY_COLORS, "Verify Selected Colors",
         L"\u9078\u629E\u30AB\u30E9\u30FC\u306E\u78BA\u8A8D"},
        {ID_PALETTE_MASK_SELECTION, "Mask selection ON/OFF",
         L"\u9078\u629E\u7BC4\u56F2\u306E\u30DE\u30B9\u30AF ON/OFF"},
        {ID_PALETTE_INVERT_COLUMN, "Flip Columns in Selected Area",
         L"\u9078\u629E\u7BC4\u56F2\u306E\u5217\u3092\u53CD\u8EE2"},
        {ID_PALETTE_INVERT_LINE, "Flip Lines in Selected Area",
         L"\u9078\u629E\u7BC4\u56F2\u306E\u884C\u3092\u53CD\u8EE2"},
    };
    // An id the edit bar lacks gives a negative index and is taken to be on the flip bar, so this
    // table can hold ids of these two bars only.
    auto barOf = [&](UINT id) -> CToolBar& {
        return EditBar().CommandToIndex(id) >= 0 ? EditBar() : FlipBar();
    };
    for (const TipCase& c : cases)
        EXPECT_EQ(Tip(barOf(c.id), c.id), c.english) << c.id;
    // In Japanese (only a code page that holds the texts can compare them).
    if (::GetACP() != 932)
        return;
    const LANGID language = GetResourceLanguage();
    SetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    std::vector<std::string> tips;
    for (const TipCase& c : cases)
        tips.push_back(Tip(barOf(c.id), c.id));
    // The texts are collected first and compared afterwards, so the language is back to its former
    // value before any comparison is made.
    SetResourceLanguage(language);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(tips[i], Ansi(cases[i].japanese)) << cases[i].id;
}

TEST_F(ColorPaletteToolBarsTest, TheButtonsFollowTheViewsUpdatesAndClicksReachTheView)
{
    // Without a document every button of the edit and flip bars is disabled.
    UpdateBars();
    for (CToolBar* bar : {&EditBar(), &FlipBar()})
        for (int i = 0; i < bar->GetToolBarCtrl().GetButtonCount(); ++i)
            if (const UINT id = bar->GetItemID(i)) {
                EXPECT_FALSE(Enabled(*bar, id)) << id;
            }
    OpenPalette("bars.zcl", 2);
    UpdateBars();
    for (UINT id : {ID_PALETTE_COPY_MODE, ID_PALETTE_SELECT_LINE, ID_PALETTE_COMBINE_MODE,
                    ID_PALETTE_REPLACE_MODE, ID_PALETTE_ARRANGE_MODE, ID_PALETTE_DOTS})
        EXPECT_TRUE(Enabled(EditBar(), id)) << id;
    // Copying is the mode a newly opened palette starts in here, which makes the first click in
    // the loop below a real change of mode.
    EXPECT_TRUE(Checked(EditBar(), ID_PALETTE_COPY_MODE));
    EXPECT_FALSE(Checked(EditBar(), ID_PALETTE_REPLACE_MODE));
    // One colour selected: the gradations and flips have nothing to work on.
    for (UINT id : {ID_PALETTE_GRADATION_HORZ, ID_PALETTE_GRADATION_VERT, ID_PALETTE_GRADATION_ROW,
                    ID_PALETTE_GRADATION_COLUMN})
        EXPECT_FALSE(Enabled(EditBar(), id)) << id;
    EXPECT_FALSE(Enabled(FlipBar(), ID_PALETTE_INVERT_COLUMN));

    // The mode buttons are a group of checks following the view's mode.
    const struct {
        UINT id;
        int mode;
    } modes[] = {{ID_PALETTE_REPLACE_MODE, 1}, {ID_PALETTE_COMBINE_MODE, 3}, {ID_PALETTE_COPY_MODE, 0}};
    // Each click selects a mode other than the current one, and the last returns to copying, so
    // the steps after the loop start from mode 0. Checking the whole table after each click proves
    // the group exclusive: after combining is clicked, only the entry with mode 3 may be checked.
    for (const auto& m : modes) {
        Click(EditBar(), m.id);
        EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagEditMode), m.mode) << m.id;
        for (const auto& other : modes)
            EXPECT_EQ(Checked(EditBar(), other.id), other.mode == m.mode) << m.id << " " << other.id;
    }
    // Select-line mode: checked while on; arranging checks it and disables it.
    Click(EditBar(), ID_PALETTE_SELECT_LINE);
    EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagSelectLine), 1);
    EXPECT_TRUE(Checked(EditBar(), ID_PALETTE_SELECT_LINE));
    Click(EditBar(), ID_PALETTE_SELECT_LINE);
    EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagSelectLine), 0);
    EXPECT_FALSE(Checked(EditBar(), ID_PALETTE_SELECT_LINE));
    Click(EditBar(), ID_PALETTE_ARRANGE_MODE);
    EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagEditMode), 2);
    EXPECT_TRUE(Checked(EditBar(), ID_PALETTE_ARRANGE_MODE));
    // Select-line mode was switched off just above, so this check mark comes from arranging and
    // not from an earlier click on the button.
    EXPECT_TRUE(Checked(EditBar(), ID_PALETTE_SELECT_LINE));
    EXPECT_FALSE(Enabled(EditBar(), ID_PALETTE_SELECT_LINE));
    // Several colours while arranging: only the horizontal gradation and the plain reversals
    // work on a line.
    Select(1, 1, 3, 2);
    // Select informs the view but leaves the bars alone; without this refresh the states would
    // still be those for a single colour.
    UpdateBars();
    EXPECT_TRUE(Enabled(EditBar(), ID_PALETTE_GRADATION_HORZ));
    EXPECT_FALSE(Enabled(EditBar(), ID_PALETTE_GRADATION_VERT));
    EXPECT_FALSE(Enabled(FlipBar(), ID_PALETTE_INVERT_COLUMN));
    // The same area is selected again outside arrange mode, which shows that the mode, not the
    // selection, kept the vertical gradation and the column flip disabled.
    Click(EditBar(), ID_PALETTE_COPY_MODE);
    Select(1, 1, 3, 2);
    UpdateBars();
    for (UINT id : {ID_PALETTE_GRADATION_HORZ, ID_PALETTE_GRADATION_VERT, ID_PALETTE_GRADATION_ROW,
                    ID_PALETTE_GRADATION_COLUMN})
        EXPECT_TRUE(Enabled(EditBar(), id)) << id;
    EXPECT_TRUE(Enabled(FlipBar(), ID_PALETTE_INVERT_COLUMN));
    EXPECT_TRUE(Enabled(FlipBar(), ID_PALETTE_INVERT_LINE));
    // Character-dot arrangement: checked while on.
    EXPECT_TRUE(Checked(EditBar(), ID_PALETTE_DOTS));
    Click(EditBar(), ID_PALETTE_DOTS);
    // The flag has the opposite sense to the button: 1 means off, so the button is unchecked while
    // the flag is set.
    EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagDotsOff), 1);
    EXPECT_FALSE(Checked(EditBar(), ID_PALETTE_DOTS));
    // Arranging works on a palette sixteen palettes high; verifying and the mask work on
    // any shown palette.
    for (UINT id : {ID_PALETTE_ARRANGE_PALETTES, ID_PALETTE_VERIFY_COLORS})
        EXPECT_TRUE(Enabled(EditBar(), id)) << id;
    EXPECT_TRUE(Enabled(FlipBar(), ID_PALETTE_MASK_SELECTION));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ColorPaletteToolBarsTest, TheFlipButtonsReverseTheSelectedArea)
{
    CPalDoc* doc = OpenPalette("flips.zcl", 5);
    // Character dots left alone, so nothing is asked before the reversal.
    Click(EditBar(), ID_PALETTE_DOTS);
    // Reads the six colours of the area row by row: row 1 gives indexes 0 to 2 and row 2 gives 3
    // to 5.
    auto read = [&]() {
        std::vector<DWORD> colours;
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column)
                colours.push_back(doc->GetColor(column, row));
        return colours;
    };
    const std::vector<DWORD> before = read();
    Select(1, 1, 3, 2);
    Click(FlipBar(), ID_PALETTE_INVERT_COLUMN);
    const std::vector<DWORD> columns = read();
    // Reversing the columns turns each one upside down, so with two rows the rows change places:
    // old indexes 3, 4, 5 come first, then 0, 1, 2.
    EXPECT_EQ(columns,
              (std::vector<DWORD>{before[3], before[4], before[5], before[0], before[1], before[2]}));
    Select(1, 1, 3, 2);
    Click(FlipBar(), ID_PALETTE_INVERT_LINE);
    // Compared with the result of the first flip, since the two add up. Each row is now mirrored
    // left to right, which leaves the original six colours in the order 5, 4, 3, 2, 1, 0.
    EXPECT_EQ(read(),
              (std::vector<DWORD>{columns[2], columns[1], columns[0], columns[5], columns[4], columns[3]}));
    EXPECT_EQ(m_boxes.Count(), 0u);
    SaveScreenIfAsked("palette-tool-bars");
}

}  // namespace
