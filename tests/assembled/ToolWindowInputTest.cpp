// Input while a tool window is the active one in the assembled program: the edit keys act on
// the colour palette window's edit box that has the focus, not on the palette's entries.
#include "tests/app/ProgramEditingFixture.h"

#include "palette/ColorCtrl.h"
#include "palette/ColorTextBox.h"
#include "palette/PalDoc.h"
#include "res/ColorPaletteIds.h"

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
