// Document windows maximised in the assembled program stay so: a palette made by File > New
// or by a BMP import never becomes the maximised or active window (the window worked in stays
// maximised and active, the main title names it, the menu bar carries its caption buttons),
// and a multi-cell animation window opened from a maximised multi-cell window opens
// maximised.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellAnimeTestFiles.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"
#include "palette/PalDoc.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "res/resource.h"
#include "tests/assembled/ImportOptionsAnswer.h"
#include "tests/character/PictureImportFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

enum { TypePalette = 0, TypeCharacter = 2 };

std::string TitleOf(HWND window)
{
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

class MaximisedWindows : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_picture = m_folder.Write("picture.bmp",
                                   picture_import_test::MakeBmp(16, 16, 24, picture_import_test::RedBlue));
        m_files = WriteMultiCellAnimeFiles(m_folder, 4, 2);
    }

    // File > New of a type of the new-file dialog, its own dialog answered with Enter.
    void NewThroughMenu(int type)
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
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        Settle(300);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        EXPECT_EQ(dialogs.Unexpected(), 0);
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
            if (!::IsWindowVisible(child))
                EXPECT_FALSE(::IsZoomed(child)) << TitleOf(child);
        // The first item of the menu bar is the maximised window's own menu.
        HMENU bar = ::GetMenu(Frame().GetSafeHwnd());
        EXPECT_EQ(::GetSubMenu(bar, 0), ::GetSystemMenu(shown->GetSafeHwnd(), FALSE));
    }

    std::string m_picture;
    MultiCellFiles m_files;
};

}  // namespace

TEST_F(MaximisedWindows, ANewPaletteLeavesTheMaximisedWindowAsItWas)
{
    NewThroughMenu(TypeCharacter);
    CFrameWnd* chr = FrameOf(Last<CChrDoc>());
    ASSERT_NE(chr, nullptr);
    static_cast<CMDIChildWnd*>(chr)->MDIMaximize();
    Settle();
    ExpectMaximisedAndActive(chr);

    NewThroughMenu(TypePalette);
    ASSERT_NE(Last<CPalDoc>(), nullptr);
    ExpectMaximisedAndActive(chr);
}

TEST_F(MaximisedWindows, APaletteMadeByAnImportLeavesTheNewSheetMaximised)
{
    NewThroughMenu(TypeCharacter);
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

TEST_F(MaximisedWindows, TheMultiCellAnimationWindowOpensMaximisedFromAMaximisedMultiCellWindow)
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
