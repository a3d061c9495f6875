// The colour palette window after File > New palette in the assembled program: the new
// palette is the one worked on, so Ctrl+S and File > Save save it straight away, and the
// window that has the focus is drawn active.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "palette/ColorPaletteView.h"
#include "palette/PalDoc.h"
#include "res/resource.h"
#include "support/WindowShot.h"

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum { TypePalette = 0 };

class PaletteWindowFocus : public AssembledProgram
{
protected:
    // File > New palette: the new-file dialog's palette type, then the palette's own dialog
    // answered with Enter.
    CPalDoc* NewPalette() { return static_cast<CPalDoc*>(NewOfType(TypePalette)); }
    CDocument* NewOfType(int type)
    {
        DialogDriver dialogs;
        dialogs.Then([type](HWND d) {
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendDlgItemMessageA(d, IDC_NEW_FILE_TYPES, LVM_SETITEMSTATE, type,
                                  reinterpret_cast<LPARAM>(&item));
            ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        dialogs.Then([](HWND) { system_input::PressKey(VK_RETURN); });
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        Settle(300);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        CDocument* last = nullptr;
        for (CDocument* doc : OpenDocuments())
            if (type != TypePalette || dynamic_cast<CPalDoc*>(doc) != nullptr)
                last = doc;
        return last;
    }
    static CColorPaletteView* PaletteWindow()
    {
        return dynamic_cast<CColorPaletteView*>(Frame().GetDockingView(ID_VIEW_COLOR_PALETTE1));
    }
};

}  // namespace

TEST_F(PaletteWindowFocus, SaveReachesTheNewPaletteStraightAway)
{
    struct Case {
        const char* name;
        bool key;  // Ctrl+S, else File > Save
    } cases[] = {{"keyed.zcl", true}, {"chosen.zcl", false}};
    ASSERT_NE(NewOfType(2), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPalDoc* palette = NewPalette();
        ASSERT_NE(palette, nullptr);
        CColorPaletteView* window = PaletteWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetCurrentPaletteDoc(), palette);
        const std::string path = m_folder.Path(c.name);
        const int asked = FileDialogsAsked();
        AnswerFileDialogs({path});
        if (c.key)
            Key('S', true);
        else
            ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
        Settle();
        EXPECT_EQ(FileDialogsAsked(), asked + 1);
        EXPECT_EQ(palette->GetPathName().CompareNoCase(path.c_str()), 0)
            << palette->GetPathName().GetString();
        EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(PaletteWindowFocus, TheNewPalettesWindowHasTheFocusAndIsDrawnActive)
{
    ASSERT_NE(NewOfType(2), nullptr);  // a character window worked in before
    ASSERT_NE(NewPalette(), nullptr);
    CColorPaletteView* window = PaletteWindow();
    ASSERT_NE(window, nullptr);
    HWND view = window->GetSafeHwnd();
    HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == view || ::IsChild(view, focus));
    // Its caption (the floating window's, on the first start) in the active caption's colours:
    // the far end of its gradient, between the title and the close button.
    HWND holder = ::GetAncestor(view, GA_ROOT);
    ASSERT_NE(holder, Frame().GetSafeHwnd());
    RECT rect = {};
    ::GetWindowRect(holder, &rect);
    POINT caption = {0, 0};
    for (int y = rect.top; y < rect.bottom && caption.y == 0; ++y)
        if (::SendMessageA(holder, WM_NCHITTEST, 0, MAKELPARAM(rect.right - 40, y)) == HTCAPTION)
            caption = POINT{rect.right - 40 - rect.left, y + 3 - rect.top};
    ASSERT_NE(caption.y, 0);
    WindowPicture picture;
    ASSERT_TRUE(ReadWindowPicture(holder, picture));
    const DWORD shown = picture.At(caption.x, caption.y);
    auto distance = [shown](int index) {
        const COLORREF c = ::GetSysColor(index);
        return std::abs(static_cast<int>(GetRValue(c)) - static_cast<int>((shown >> 16) & 0xFF)) +
               std::abs(static_cast<int>(GetGValue(c)) - static_cast<int>((shown >> 8) & 0xFF)) +
               std::abs(static_cast<int>(GetBValue(c)) - static_cast<int>(shown & 0xFF));
    };
    EXPECT_LT(distance(COLOR_GRADIENTACTIVECAPTION), distance(COLOR_GRADIENTINACTIVECAPTION))
        << std::hex << shown;
}
