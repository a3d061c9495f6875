// Input while a tool window is the active one in the assembled program: the edit keys act on
// the colour palette window's edit box that has the focus, not on the palette's entries; a
// tool chosen on the Draw bar after a colour was picked in the palette window is the one the
// next stroke in the character window draws with.
#include "tests/app/ProgramEditingFixture.h"

#include "palette/ColorCtrl.h"
#include "palette/ColorTextBox.h"
#include "palette/PalDoc.h"
#include "res/ColorPaletteIds.h"
#include "res/ToolIds.h"

#include <string>
#include <vector>

using namespace program_test;

namespace {

class ToolWindowInput : public ProgramEditing
{
protected:
    // The colours of the palette document, entry by entry.
    static std::vector<DWORD> Colours(CPalDoc* doc)
    {
        int count = 0;
        const DWORD* colours = doc->GetColorArray(count);
        return std::vector<DWORD>(colours, colours + count);
    }
    // The text of a window.
    static std::string TextOf(HWND window)
    {
        char text[64] = "";
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // Clicks the Draw bar's button of the tool.
    static void ClickDrawBarButton(UINT tool)
    {
        CToolBar& bar = Frame().GetDrawBar();
        CRect rect;
        bar.GetItemRect(bar.CommandToIndex(tool), &rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        Click(bar.GetSafeHwnd(), rect.CenterPoint());
    }
};

}  // namespace

TEST_F(ToolWindowInput, EditKeysActOnTheFocusedEditBoxOfThePaletteWindow)
{
    auto* pal = dynamic_cast<CPalDoc*>(Open(m_files.palette));
    ASSERT_NE(nullptr, pal);
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    ClickEntry(palette, 0x12);
    ASSERT_EQ(0x12, palette->GetGrid().GetSelection(0));
    CColorTextBox* red = palette->GetPanelRow(CColorPaletteView::RowRed).GetEdit();
    ASSERT_NE(nullptr, red);
    if (!red->IsWindowVisible()) {
        palette->SendMessage(WM_COMMAND, ID_COLOR_EDIT_PANEL, 0);
        Settle();
    }
    ASSERT_TRUE(red->IsWindowVisible());
    CRect box;
    red->GetClientRect(&box);
    Click(red->GetSafeHwnd(), box.CenterPoint());
    ASSERT_EQ(red->GetSafeHwnd(), ::GetFocus());
    const std::vector<DWORD> before = Colours(pal);
    const std::string shown = TextOf(red->GetSafeHwnd());
    ASSERT_FALSE(shown.empty());

    // Ctrl+A selects the box's text; the grid keeps its one entry.
    Key('A', true);
    DWORD start = 1, end = 0;
    red->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(shown.size(), end);
    EXPECT_EQ(1u, palette->GetSelectedEntries().size());
    EXPECT_EQ(before, Colours(pal));

    // Ctrl+Z undoes the typing in the box, not the palette's last change.
    Key('7');
    EXPECT_EQ("7", TextOf(red->GetSafeHwnd()));
    Key('Z', true);
    EXPECT_EQ(shown, TextOf(red->GetSafeHwnd()));
    EXPECT_EQ(before, Colours(pal));

    // The number typed next changes the picked colour's red only.
    const WORD typed = shown == "9" ? '3' : '9';
    Key('A', true);
    Key(typed);
    EXPECT_EQ(std::string(1, static_cast<char>(typed)), TextOf(red->GetSafeHwnd()));
    Key(VK_RETURN);
    const std::vector<DWORD> after = Colours(pal);
    ASSERT_EQ(before.size(), after.size());
    for (size_t entry = 0; entry < after.size(); ++entry) {
        if (entry == 0x12)
            continue;
        EXPECT_EQ(before[entry], after[entry]) << "entry " << entry;
    }
    EXPECT_NE(GetRValue(before[0x12]), GetRValue(after[0x12]));
    EXPECT_EQ(GetGValue(before[0x12]), GetGValue(after[0x12]));
    EXPECT_EQ(GetBValue(before[0x12]), GetBValue(after[0x12]));
}

TEST_F(ToolWindowInput, TheDrawBarChoosesAToolAfterAColourIsPickedInThePaletteWindow)
{
    auto* chr = dynamic_cast<CChrDoc*>(Open(m_files.character));
    ASSERT_NE(nullptr, chr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(ChooseMenu({kTool, "Pen|ペン"}));
    CColorPaletteView* palette = PaletteWindow();
    ASSERT_NE(nullptr, palette);
    ClickEntry(palette, 3);
    ASSERT_EQ(3, palette->GetGrid().GetSelection(0));
    // The palette window is the active window now, and the character the one drawn in.
    ASSERT_NE(static_cast<CDocument*>(chr), App().GetActiveDocument());

    struct Case {
        UINT tool;
        const char* item;
    } cases[] = {{ID_TOOL_LINE, "Line|直線"}, {ID_TOOL_PEN, "Pen|ペン"}, {ID_TOOL_BOX, "Box|矩形"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ClickEntry(palette, 3);
        ClickDrawBarButton(c.tool);
        EXPECT_EQ(static_cast<int>(c.tool), App().m_tool);
        EXPECT_TRUE(Frame().GetDrawBar().GetToolBarCtrl().IsButtonChecked(static_cast<int>(c.tool)));
        EXPECT_TRUE(IsMenuItemEnabled({kTool, c.item}));
    }

    // The box chosen last draws a box: its corner away from the drag's path is coloured,
    // its inside is not.
    ASSERT_EQ(ID_TOOL_BOX, App().m_tool);
    Drag(view->GetSafeHwnd(), DotPoint(view, 1, 1), DotPoint(view, 5, 5));
    Key('S', true);
    EXPECT_EQ(std::make_pair(0, 3), SavedDot(m_files.character, 1, 1));
    EXPECT_EQ(std::make_pair(0, 3), SavedDot(m_files.character, 5, 1));
    EXPECT_EQ(std::make_pair(0, 3), SavedDot(m_files.character, 1, 5));
    EXPECT_NE(std::make_pair(0, 3), SavedDot(m_files.character, 3, 3));
}
