// Frames: loading by resource id in the chosen language, MDI children and routing.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"
#include "WindowTestIds.h"

#include <string>
#include <vector>

namespace {

// GetMenuState gives -1 for an id it cannot find, and MF_BYCOMMAND makes it search submenus too. A
// null menu counts as not having the command.
bool MenuHasCommand(HMENU menu, UINT id)
{
    return menu != nullptr && ::GetMenuState(menu, id, MF_BYCOMMAND) != (UINT)-1;
}

// Restores the resource language a test changed.
struct LanguageScope {
    // Read when the object is made, so a scope must be declared before the test's first
    // SetResourceLanguage. The destructor also runs when a failed ASSERT leaves the test early.
    LANGID saved = GetResourceLanguage();
    ~LanguageScope() { SetResourceLanguage(saved); }
};

std::string WindowText(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return text.GetString();
}

}  // namespace

TEST(FrameLoad, MenuTitleAndAcceleratorsFollowTheChosenLanguage)
{
    LanguageScope scope;
    struct Case {
        LANGID language;
        UINT presentItem;
        UINT absentItem;
        const char* title;
    };
    const Case cases[] = {
        {0x0409, ID_WT_ENGLISH_ITEM, ID_WT_JAPANESE_ITEM, "English Frame"},
        {0x0411, ID_WT_JAPANESE_ITEM, ID_WT_ENGLISH_ITEM, "Japanese Frame"},
    };
    for (const Case& c : cases) {
        // Has to come before LoadFrame, which picks the menu and title by the language in force at
        // that moment.
        SetResourceLanguage(c.language);
        // Made with new and not deleted by the test: as with MFC frames, the object deletes itself
        // once its window is destroyed. The pointer must not be used after DestroyWindow.
        CFrameWnd* frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(IDR_WT_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        HMENU menu = ::GetMenu(frame->m_hWnd);
        EXPECT_TRUE(MenuHasCommand(menu, c.presentItem)) << c.language;
        // The other language's item must be absent, which shows that the menu was chosen and not
        // merely found.
        EXPECT_FALSE(MenuHasCommand(menu, c.absentItem)) << c.language;
        EXPECT_EQ(c.title, WindowText(frame));
        // The Japanese resources have no accelerators: the English table is used.
        EXPECT_NE(nullptr, frame->m_hAccelTable);
        frame->DestroyWindow();
    }
}

TEST(FrameLoad, AMissingResourceIdStillGivesAFrameWithoutMenu)
{
    CFrameWnd* frame = new CFrameWnd;
    // An id without resources is no failure: LoadFrame still succeeds, and the menu and
    // accelerator table stay null.
    ASSERT_TRUE(frame->LoadFrame(4999));
    EXPECT_EQ(nullptr, ::GetMenu(frame->m_hWnd));
    EXPECT_EQ(nullptr, frame->m_hAccelTable);
    frame->DestroyWindow();
}

namespace {

// Counts the commands that arrive through its message map, so the test can tell which of two
// children received one.
class CRoutedChild : public CMDIChildWnd
{
public:
    int commands = 0;
    void OnChildCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutedChild, CMDIChildWnd)
    ON_COMMAND(ID_WT_CHILD_ITEM, &CRoutedChild::OnChildCommand)
END_MESSAGE_MAP()

}  // namespace

TEST(MdiFrame, ChildrenActivateSwitchMenusAndTakeCommandsFirst)
{
    LanguageScope scope;
    SetResourceLanguage(0x0409);
    CMDIFrameWnd* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->LoadFrame(IDR_WT_FRAME));
    ASSERT_NE(nullptr, main->m_hWndMDIClient);
    main->ShowWindow(SW_SHOW);
    EXPECT_EQ(nullptr, main->MDIGetActive());
    // With no child open, the active frame is the main frame itself; once a child is active, the
    // same call returns that child.
    EXPECT_EQ(main, main->GetActiveFrame());

    CRoutedChild* first = new CRoutedChild;
    ASSERT_TRUE(first->LoadFrame(IDR_WT_CHILD, WS_CHILD | WS_OVERLAPPEDWINDOW, main));
    first->ActivateFrame();
    CRoutedChild* second = new CRoutedChild;
    ASSERT_TRUE(second->LoadFrame(IDR_WT_CHILD, WS_CHILD | WS_OVERLAPPEDWINDOW, main));
    second->ActivateFrame();

    // Starts as TRUE so that the FALSE checked below can only have been written by MDIGetActive.
    BOOL maximized = TRUE;
    EXPECT_EQ(second, main->MDIGetActive(&maximized));
    EXPECT_FALSE(maximized);
    EXPECT_EQ(main, second->GetMDIFrame());
    // The active child's shared menu replaces the frame's own.
    EXPECT_TRUE(MenuHasCommand(::GetMenu(main->m_hWnd), ID_WT_CHILD_ITEM));
    EXPECT_FALSE(MenuHasCommand(::GetMenu(main->m_hWnd), ID_WT_ENGLISH_ITEM));

    main->MDIActivate(first);
    EXPECT_EQ(first, main->MDIGetActive());
    EXPECT_EQ(first, main->GetActiveFrame());
    // Sent to the main frame, not to a child. The main frame passes it to the active child, so
    // only first counts it although second has the same handler.
    main->SendMessage(WM_COMMAND, ID_WT_CHILD_ITEM);
    EXPECT_EQ(1, first->commands);
    EXPECT_EQ(0, second->commands);

    // With just two children, the one after first is second.
    main->MDINext();
    EXPECT_EQ(second, main->MDIGetActive());

    // Closing the children brings back the frame's own menu.
    second->SendMessage(WM_CLOSE);
    // Closing the active child hands activation to the remaining one; only after the last child
    // closes is there no active child.
    EXPECT_EQ(first, main->MDIGetActive());
    first->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, main->MDIGetActive());
    EXPECT_TRUE(MenuHasCommand(::GetMenu(main->m_hWnd), ID_WT_ENGLISH_ITEM));
    main->DestroyWindow();
}

namespace {
// With an owner, Windows keeps the pop-up above that window and destroys it along with it, so the
// tests need not destroy such pop-ups themselves.
HWND MakePopup(HWND owner, const char* title, bool visible)
{
    return ::CreateWindowExA(WS_EX_TOOLWINDOW, "Static", title, WS_POPUP | (visible ? WS_VISIBLE : 0), 10, 10,
                             50, 50, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

// The windows of list in the order they have from the top, each 0-based.
std::vector<int> WindowOrder(const std::vector<HWND>& list)
{
    // Walks the top-level windows from the top down and notes the list index of each one it
    // recognises. If the stack is other, C, B, A and the list is A, B, C, other, the result is 3,
    // 2, 1, 0.
    std::vector<int> order;
    for (HWND wnd = ::GetTopWindow(nullptr); wnd != nullptr; wnd = ::GetWindow(wnd, GW_HWNDNEXT))
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == wnd)
                order.push_back((int)i);
    return order;
}
}  // namespace

TEST(FrameOwnedPopups, AreRaisedInTheirOrderOnlyWhileTheFrameIsInUse)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    const HWND popups[] = {MakePopup(frame->m_hWnd, "A", true), MakePopup(frame->m_hWnd, "B", true),
                           MakePopup(frame->m_hWnd, "C", true)};
    const HWND hidden = MakePopup(frame->m_hWnd, "Hidden", false);
    // Another program's window, over the pop-ups but not in use.
    const HWND other = ::CreateWindowExA(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr,
                                         nullptr, ::GetModuleHandleA(nullptr), nullptr);
    // The position in this list is the number WindowOrder reports: 0 to 2 are the pop-ups and 3 is
    // the other window. The hidden pop-up is left out and checked separately.
    const std::vector<HWND> all = {popups[0], popups[1], popups[2], other};
    ::SetForegroundWindow(frame->m_hWnd);
    ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The pop-ups' own order is read instead of assumed. If before is 3, 2, 1, 0, the expected
    // order after raising is 2, 1, 0, 3.
    std::vector<int> before = WindowOrder(all);
    ASSERT_EQ(4u, before.size());
    ASSERT_EQ(3, before[0]);  // the other window on top
    frame->RaiseOwnedPopups();
    // Over the other window now, in the order they had among themselves.
    std::vector<int> expected(before.begin() + 1, before.end());
    expected.push_back(3);
    EXPECT_EQ(expected, WindowOrder(all));
    // Raising must change only the stacking, not take the foreground from the frame or show the
    // hidden pop-up.
    EXPECT_EQ(frame->m_hWnd, ::GetForegroundWindow());
    EXPECT_FALSE(::IsWindowVisible(hidden));

    // In use elsewhere: the other program's window stays on top.
    ::SetForegroundWindow(other);
    ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Windows may refuse a change of foreground window, so this half runs only if the change
    // really happened.
    if (::GetForegroundWindow() == other) {
        ASSERT_EQ(3, WindowOrder(all)[0]);
        frame->RaiseOwnedPopups();
        EXPECT_EQ(3, WindowOrder(all)[0]);
    }
    ::DestroyWindow(other);
    // Takes the owned pop-ups with it, including the hidden one.
    frame->DestroyWindow();
}
