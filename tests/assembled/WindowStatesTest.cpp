// Which window is worked in after a palette or a window is made in the assembled program.
// Document windows maximised stay so: a palette made by File > New or by a BMP import, or the
// window of a new character, screen, cell or multi-cell while its dialog asks or after its
// Cancel, never becomes the maximised or active window (the window worked in stays maximised
// and active, the main title names it, the menu bar carries its caption buttons); a new
// document's window and a multi-cell animation window opened from a maximised multi-cell
// window open maximised; afterwards a click on a caption still activates its window and
// Close All leaves the main title naming no window. After File >
// New palette the palette's window has the focus and is drawn active, and Ctrl+S or File >
// Save saves the new palette.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellAnimeTestFiles.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"
#include "palette/ColorPaletteView.h"
#include "palette/PalDoc.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "res/DocumentsIds.h"
#include "res/resource.h"
#include "support/CaptionPoint.h"
#include "support/WindowShot.h"
#include "tests/assembled/ImportOptionsAnswer.h"
#include "app/NewFileDialogSteps.h"
#include "tests/character/PictureImportFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string TitleOf(HWND window)
{
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

class WindowStates : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_picture = m_folder.Write("picture.bmp",
                                   picture_import_test::MakeBmp(16, 16, 24, picture_import_test::RedBlue));
        m_files = WriteMultiCellAnimeFiles(m_folder, 4, 2);
    }

    // File > New of a type of the new-file dialog, its own dialog answered with Enter; the
    // document it made.
    CDocument* NewThroughMenu(int type)
    {
        const std::vector<CDocument*> before = OpenDocuments();
        DialogDriver dialogs;
        dialogs.Then([type](HWND d) { new_file_dialog::ChooseType(type)(d); });
        dialogs.Then([](HWND) { system_input::PressKey(VK_RETURN); });
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        Settle(300);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        EXPECT_EQ(dialogs.Unexpected(), 0);
        for (CDocument* doc : OpenDocuments())
            if (std::find(before.begin(), before.end(), doc) == before.end())
                return doc;
        return nullptr;
    }
    static CColorPaletteView* PaletteWindow()
    {
        return dynamic_cast<CColorPaletteView*>(Frame().GetDockingView(ID_VIEW_COLOR_PALETTE1));
    }
    // The frame of a document's first view.
    static CFrameWnd* FrameOf(CDocument* doc)
    {
        CView* view = ViewOf<CView>(doc);
        return view != nullptr ? view->GetParentFrame() : nullptr;
    }
    template <class Doc>
    static Doc* Last()
    {
        Doc* last = nullptr;
        for (CDocument* doc : OpenDocuments())
            if (Doc* d = dynamic_cast<Doc*>(doc))
                last = d;
        return last;
    }
    // The window worked in is the active child, maximised, named in the main title and owner
    // of the menu bar's caption buttons; no hidden window is maximised.
    void ExpectMaximisedAndActive(CWnd* shown)
    {
        BOOL maximised = FALSE;
        CMDIChildWnd* active = Frame().MDIGetActive(&maximised);
        EXPECT_EQ(active, shown);
        EXPECT_TRUE(maximised);
        EXPECT_TRUE(::IsZoomed(shown->GetSafeHwnd()));
        EXPECT_TRUE(::IsWindowVisible(shown->GetSafeHwnd()));
        const std::string program = Frame().GetTitle().GetString();
        EXPECT_EQ(TitleOf(Frame().GetSafeHwnd()), program + " - [" + TitleOf(shown->GetSafeHwnd()) + "]");
        for (HWND child = ::GetWindow(Frame().m_hWndMDIClient, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            if (!::IsWindowVisible(child)) {
                EXPECT_FALSE(::IsZoomed(child)) << TitleOf(child);
            }
        // The first item of the menu bar is the maximised window's own menu.
        HMENU bar = ::GetMenu(Frame().GetSafeHwnd());
        EXPECT_EQ(::GetSubMenu(bar, 0), ::GetSystemMenu(shown->GetSafeHwnd(), FALSE));
    }

    std::string m_picture;
    MultiCellFiles m_files;
};

}  // namespace

TEST_F(WindowStates, ANewPaletteLeavesTheMaximisedWindowAsItWas)
{
    NewThroughMenu(new_file_dialog::TypeCharacter);
    CFrameWnd* chr = FrameOf(Last<CChrDoc>());
    ASSERT_NE(chr, nullptr);
    static_cast<CMDIChildWnd*>(chr)->MDIMaximize();
    Settle();
    ExpectMaximisedAndActive(chr);

    NewThroughMenu(new_file_dialog::TypePalette);
    ASSERT_NE(Last<CPalDoc>(), nullptr);
    ExpectMaximisedAndActive(chr);
}

TEST_F(WindowStates, ANewDocumentsDialogLeavesTheMaximisedWindowAsItWas)
{
    using namespace new_file_dialog;
    const struct {
        const char* name;
        int type;
    } kinds[] = {{"character", TypeCharacter},
                 {"screen", TypeScreen},
                 {"cell", TypeCell},
                 {"multi-cell", TypeMultiCell}};
    NewThroughMenu(TypeCharacter);
    CFrameWnd* worked = FrameOf(Last<CChrDoc>());
    ASSERT_NE(worked, nullptr);
    static_cast<CMDIChildWnd*>(worked)->MDIMaximize();
    Settle();
    std::vector<CFrameWnd*> windows = {worked};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The dialog asks while the window worked in stays as it was, and Cancel leaves it so.
        const size_t open = OpenDocuments().size();
        int asked = 0;
        {
            DialogDriver dialogs;
            dialogs.Then(ChooseType(kind.type));
            dialogs.Then([&](HWND dialog) {
                ++asked;
                ExpectMaximisedAndActive(worked);
                ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            });
            ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
            Settle(300);
            EXPECT_EQ(dialogs.Unexpected(), 0);
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(OpenDocuments().size(), open);
        ExpectMaximisedAndActive(worked);

        // Made, its window opens maximised and is the one worked in.
        CDocument* made = NewThroughMenu(kind.type);
        ASSERT_NE(made, nullptr);
        worked = FrameOf(made);
        ASSERT_NE(worked, nullptr);
        ExpectMaximisedAndActive(worked);
        windows.push_back(worked);
    }

    // Tiled, a click on another window's caption makes it the active one.
    ASSERT_TRUE(ChooseMenu({"Window|ウィンドウ", "Tile|並べて表示"}));
    CFrameWnd* other = windows.front();
    ASSERT_NE(Frame().MDIGetActive(), other);
    ASSERT_FALSE(::IsZoomed(other->GetSafeHwnd()));
    POINT caption = CaptionPointOf(other->GetSafeHwnd());
    ASSERT_NE(caption.y, 0);
    ::ScreenToClient(Frame().m_hWndMDIClient, &caption);
    // The press starts the window's move loop: taken there and let go where it was taken.
    DragInLoop(Frame().m_hWndMDIClient, caption, Frame().m_hWndMDIClient, caption);
    EXPECT_EQ(Frame().MDIGetActive(), other);

    // Maximised again and every document closed, the main title names no window.
    static_cast<CMDIChildWnd*>(other)->MDIMaximize();
    Settle();
    {
        DialogDriver dialogs;  // each new document's question answered No
        for (size_t i = 0; i < 2 * windows.size(); ++i)
            dialogs.Press(IDC_ASK_SAVE_NO);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close All|すべて閉じる"}));
        Settle();
        EXPECT_EQ(dialogs.Unexpected(), 0);
    }
    EXPECT_TRUE(OpenDocuments().empty());
    EXPECT_EQ(TitleOf(Frame().GetSafeHwnd()), Frame().GetTitle().GetString());
}

TEST_F(WindowStates, APaletteMadeByAnImportLeavesTheNewSheetMaximised)
{
    NewThroughMenu(new_file_dialog::TypeCharacter);
    CFrameWnd* first = FrameOf(Last<CChrDoc>());
    ASSERT_NE(first, nullptr);
    static_cast<CMDIChildWnd*>(first)->MDIMaximize();
    Settle();

    DialogDriver dialogs;
    int asked = 0;
    ImportOptionsAnswer::Queue(dialogs, &asked);
    AnswerFileDialogs({m_picture});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
    Settle(500);
    EXPECT_EQ(asked, 1);
    CChrDoc* imported = Last<CChrDoc>();
    ASSERT_NE(imported, nullptr);
    ASSERT_NE(FrameOf(imported), first);
    ASSERT_NE(Last<CPalDoc>(), nullptr);
    ExpectMaximisedAndActive(FrameOf(imported));
}

TEST_F(WindowStates, TheMultiCellAnimationWindowOpensMaximisedFromAMaximisedMultiCellWindow)
{
    ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
    auto* doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
    ASSERT_NE(doc, nullptr);
    CFrameWnd* cells = FrameOf(doc);
    ASSERT_NE(cells, nullptr);
    ASSERT_TRUE(ChooseWindow(cells));
    static_cast<CMDIChildWnd*>(cells)->MDIMaximize();
    Settle();
    ExpectMaximisedAndActive(cells);

    ASSERT_TRUE(ChooseMenu(
        {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
    CMultiCellAnime* canvas = ViewOf<CMultiCellAnime>(doc);
    ASSERT_NE(canvas, nullptr);
    ExpectMaximisedAndActive(canvas->GetParentFrame());
}

TEST_F(WindowStates, SaveReachesTheNewPaletteStraightAway)
{
    struct Case {
        const char* name;
        bool key;  // Ctrl+S, else File > Save
    } cases[] = {{"keyed.zcl", true}, {"chosen.zcl", false}};
    ASSERT_NE(NewThroughMenu(new_file_dialog::TypeCharacter), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* palette = dynamic_cast<CPalDoc*>(NewThroughMenu(new_file_dialog::TypePalette));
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

TEST_F(WindowStates, TheNewPalettesWindowHasTheFocusAndIsDrawnActive)
{
    ASSERT_NE(NewThroughMenu(new_file_dialog::TypeCharacter),
              nullptr);  // a character window worked in before
    ASSERT_NE(dynamic_cast<CPalDoc*>(NewThroughMenu(new_file_dialog::TypePalette)), nullptr);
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
