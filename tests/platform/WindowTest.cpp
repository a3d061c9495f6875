// Windows: handle maps, dispatch through real window procedures, the exception barrier,
// reflection of child notifications, the PreTranslateMessage chain and menu update.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"
#include "support/MessageBoxRecorder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The tests drive real windows with SendMessage, which returns only after the window procedure has
// finished, so each result can be checked on the next line without a message loop. Handlers push a
// short text into a vector, and comparing the whole vector checks what ran, in which order, and
// that nothing else ran. In the reflection test the button writes into its parent's vector, which
// puts the order between child and parent in one place. Results that handlers return or store must
// come back out of SendMessage unchanged.
const UINT ID_HANDLED = 5001;
const UINT ID_UNHANDLED = 5002;
const UINT ID_DISABLED = 5003;
const UINT ID_THROWS_LAYER = 5004;
const UINT ID_THROWS_OTHER = 5005;
const UINT ID_BUTTON = 5010;

class CTestWnd : public CWnd
{
public:
    std::vector<std::string> log;
    // The answer PreTranslateMessage gives: false lets the walk go on to the parent, true ends it
    // as handled.
    bool translate = false;

    BOOL PreTranslateMessage(MSG*) override
    {
        log.push_back("pretranslate");
        return translate;
    }
    void OnHandled() { log.push_back("handled"); }
    // This text must not turn up in a log: it would mean that the command ran although its update
    // handler had disabled it.
    void OnDisabled() { log.push_back("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    // Thrown as a pointer to a heap object, while the next handler throws a std::runtime_error by
    // value. No single catch type matches both, so the barrier has to deal with each form.
    void OnThrowsLayer() { throw new CInvalidArgException; }
    void OnThrowsOther() { throw std::runtime_error("boom"); }
    void OnButtonClicked() { log.push_back("parent saw click"); }
    LRESULT OnUserMessage(WPARAM wParam, LPARAM)
    {
        log.push_back("user " + std::to_string(wParam));
        return 42;
    }
    void OnTabChange(NMHDR*, LRESULT* result)
    {
        // The entry shows that the notification got as far as the parent, and the 7 stored next
        // has to come back as the result of the WM_NOTIFY message.
        log.push_back("parent saw notify");
        *result = 7;
    }
    DECLARE_MESSAGE_MAP()
};

// ID_UNHANDLED has no entry on purpose. ID_BUTTON has two, since a click arrives as WM_COMMAND and
// a tab change as WM_NOTIFY.
BEGIN_MESSAGE_MAP(CTestWnd, CWnd)
    ON_COMMAND(ID_HANDLED, &CTestWnd::OnHandled)
    ON_COMMAND(ID_DISABLED, &CTestWnd::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, &CTestWnd::OnUpdateDisabled)
    ON_COMMAND(ID_THROWS_LAYER, &CTestWnd::OnThrowsLayer)
    ON_COMMAND(ID_THROWS_OTHER, &CTestWnd::OnThrowsOther)
    ON_BN_CLICKED(ID_BUTTON, &CTestWnd::OnButtonClicked)
    ON_MESSAGE(WM_APP + 5, &CTestWnd::OnUserMessage)
    ON_NOTIFY(TCN_SELCHANGE, ID_BUTTON, &CTestWnd::OnTabChange)
END_MESSAGE_MAP()

// A button that answers its own click (and lets notifications pass on to the parent).
class CReflectingButton : public CWnd
{
public:
    // Borrowed from the parent window, not owned. It must be set before the first reflected
    // notification, as both handlers use it without a null test.
    std::vector<std::string>* log = nullptr;
    void OnClickedHere() { log->push_back("button handled click"); }
    BOOL OnNotifyHere(NMHDR*, LRESULT*)
    {
        log->push_back("button saw notify");
        // FALSE means "not finished", so the parent is asked next. The click handler above returns
        // void and cannot decline, so a click ends at the button.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingButton::OnClickedHere)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, &CReflectingButton::OnNotifyHere)
END_MESSAGE_MAP()

// A top-level test window that is destroyed with the test.
struct TestWindow {
    CTestWnd wnd;
    TestWindow()
    {
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a
        // failure here is only recorded and the test body runs on.
        EXPECT_TRUE(wnd.CreateEx(0, nullptr, "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr));
    }
};

}  // namespace

TEST(WindowHandles, OurWindowIsPermanentAForeignOneTemporary)
{
    TestWindow top;
    HWND ours = top.wnd.m_hWnd;
    ASSERT_NE(nullptr, ours);
    EXPECT_EQ(&top.wnd, CWnd::FromHandlePermanent(ours));
    EXPECT_EQ(&top.wnd, CWnd::FromHandle(ours));

    // Made with the plain Win32 call, so no CWnd object is attached to it. As a child of our
    // window it is destroyed together with it.
    HWND foreign =
        ::CreateWindowExA(0, "STATIC", "x", WS_CHILD, 0, 0, 10, 10, ours, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, foreign);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    CWnd* wrapper = CWnd::FromHandle(foreign);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(foreign, wrapper->m_hWnd);
    EXPECT_EQ(wrapper, CWnd::FromHandle(foreign));  // one wrapper until idle time
    // The wrapper pointer is dead from here on, so the checks below use only the handle.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(foreign));  // freeing the wrapper leaves the window alone
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    // A null handle gives a null pointer and not a wrapper around nothing.
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
}

TEST(WindowHandles, DestroyingTheWindowLeavesTheMapAndTheObjectUsable)
{
    CTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    // DestroyWindow clears m_hWnd, so the old handle is kept to look it up in the map afterwards.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    // The same object can own a new window.
    EXPECT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
}

TEST(WindowDispatch, CommandsMessagesAndDisabledAccelerators)
{
    TestWindow top;
    CTestWnd& wnd = top.wnd;
    // The 3 travels as wParam and shows up as "user 3" in the log, while the handler's 42 comes
    // back as the result.
    EXPECT_EQ(42, wnd.SendMessage(WM_APP + 5, 3));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HANDLED, 0));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_UNHANDLED, 0));
    // A command whose update handler disables it does not run (as from an accelerator).
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 1));
    // Four messages leave two entries: the command without a handler and the disabled one add
    // nothing.
    EXPECT_EQ((std::vector<std::string>{"user 3", "handled"}), wnd.log);
}

TEST(WindowDispatch, ExceptionsFromHandlersAreReportedAndTheProgramGoesOn)
{
    TestWindow top;
    // Declared before the first throwing command, so that its count covers both reports.
    MessageBoxRecorder boxes;
    top.wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_THROWS_LAYER, 0));
    // Fatal on failure, because Last() below needs at least one recorded box.
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_TRUE(boxes.Last().type & MB_ICONSTOP);
    top.wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_THROWS_OTHER, 0));
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_FALSE(boxes.Last().text.IsEmpty());
    // The window still works afterwards.
    top.wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HANDLED, 0));
    EXPECT_EQ((std::vector<std::string>{"handled"}), top.wnd.log);
}

namespace {

// A window whose creation is refused by its own WM_CREATE handler.
class CRefusingWnd : public CWnd
{
public:
    // Static, because the count has to be readable after the object itself is gone.
    static int destroyed;
    ~CRefusingWnd() override { ++destroyed; }
    // A result of -1 from WM_CREATE makes Windows destroy the half-made window and return a null
    // handle, so the object sees the destruction messages while CreateEx is still running.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    void PostNcDestroy() override { delete this; }  // as frames and views do
    DECLARE_MESSAGE_MAP()
};
int CRefusingWnd::destroyed = 0;

BEGIN_MESSAGE_MAP(CRefusingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

TEST(WindowCreation, AFailedCreationLeavesTheObjectToItsCaller)
{
    // A self-deleting window whose creation fails must not delete itself: the caller
    // deletes it after the failure, which would otherwise free it twice.
    CRefusingWnd::destroyed = 0;
    // On the heap, since PostNcDestroy would call delete on it.
    CRefusingWnd* wnd = new CRefusingWnd;
    EXPECT_FALSE(wnd->CreateEx(0, nullptr, "r", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    // Still 0: the failed creation did not end in PostNcDestroy, so the pointer is valid for the
    // next check and for the delete.
    EXPECT_EQ(0, CRefusingWnd::destroyed);
    EXPECT_EQ(nullptr, wnd->m_hWnd);
    delete wnd;
    EXPECT_EQ(1, CRefusingWnd::destroyed);
}

TEST(WindowReflection, ControlsAnswerTheirOwnNotificationsFirst)
{
    TestWindow top;
    // For a child window the menu parameter carries the control id. It is widened through UINT_PTR
    // to the size of a pointer before the cast to HMENU.
    HWND button = ::CreateWindowExA(0, "BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, 0, 0, 20, 20, top.wnd.m_hWnd,
                                    (HMENU)(UINT_PTR)ID_BUTTON, nullptr, nullptr);
    ASSERT_NE(nullptr, button);
    // Without a C++ object the parent handles the click.
    top.wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BUTTON, BN_CLICKED), (LPARAM)button);
    EXPECT_EQ((std::vector<std::string>{"parent saw click"}), top.wnd.log);
    top.wnd.log.clear();

    CReflectingButton reflecting;
    // Set before subclassing, so that the log is in place for the first message that reaches the
    // object.
    reflecting.log = &top.wnd.log;
    ASSERT_TRUE(reflecting.SubclassDlgItem(ID_BUTTON, &top.wnd));
    top.wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BUTTON, BN_CLICKED), (LPARAM)button);
    // A reflected notify handler that declines lets the parent handle it too.
    NMHDR header = {button, ID_BUTTON, (UINT)TCN_SELCHANGE};
    // The button's handler leaves the result alone and returns FALSE, so the 7 comes from the
    // parent's OnTabChange.
    EXPECT_EQ(7, top.wnd.SendMessage(WM_NOTIFY, ID_BUTTON, (LPARAM)&header));
    // "parent saw click" is missing here, though the same message produced it before the button
    // had its C++ object.
    EXPECT_EQ((std::vector<std::string>{"button handled click", "button saw notify", "parent saw notify"}),
              top.wnd.log);
    // The button outlives the C++ object, which goes out of scope before the top window, so it is
    // detached first. The handle comes back and leaves the permanent map.
    EXPECT_EQ(button, reflecting.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(button));
}

TEST(WindowPreTranslate, TheChainRunsFromTheTargetUpToItsParents)
{
    TestWindow top;
    CTestWnd child;
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD, CRect(0, 0, 10, 10), &top.wnd, 1));
    // Filled in by hand and passed straight to the walk, so nothing is posted or dispatched.
    MSG msg = {};
    msg.hwnd = child.m_hWnd;
    msg.message = WM_KEYDOWN;
    // Both windows decline, so the walk goes through child and parent and returns FALSE. The stop
    // window is asked too, as its one log entry shows.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.wnd.m_hWnd, &msg));
    EXPECT_EQ(1u, child.log.size());
    EXPECT_EQ(1u, top.wnd.log.size());
    top.wnd.translate = true;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.wnd.m_hWnd, &msg));
    // Stopping at the child itself leaves the parent out.
    top.wnd.log.clear();
    // The parent would still answer TRUE, so the FALSE here also shows that it was not asked.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(child.m_hWnd, &msg));
    EXPECT_TRUE(top.wnd.log.empty());
}

namespace {

class CMenuFrame : public CFrameWnd
{
public:
    // Empty, but its ON_COMMAND entry is needed: it marks the item as one that has a handler.
    void OnHandled() {}
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_HANDLED, &CMenuFrame::OnHandled)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, &CMenuFrame::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_HANDLED, &CMenuFrame::OnUpdateChecked)
END_MESSAGE_MAP()

}  // namespace

TEST(MenuUpdate, ItemsWithoutAHandlerAreDisabledWhenThePopupOpens)
{
    // On the heap, because destroying the window at the end deletes the frame.
    CMenuFrame* frame = new CMenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, "menu frame"));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_HANDLED, "handled");
    // A separator has no command of its own, so the update pass has to step over it and still
    // reach the two items below.
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_UNHANDLED, "unhandled");
    popup.AppendMenu(MF_STRING, ID_DISABLED, "disabled by its handler");
    // The popup is not attached to the frame. The message carries its handle, and lParam 0 means
    // position 0 and not the system menu.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);

    struct Case {
        UINT id;
        bool grayed;
        bool checked;
    };
    // The first item has a command handler and is checked by its update handler. The second has
    // neither and is grayed automatically. The third has only an update handler, which grays it
    // itself.
    const Case cases[] = {
        {ID_HANDLED, false, true},
        {ID_UNHANDLED, true, false},
        {ID_DISABLED, true, false},
    };
    for (const Case& c : cases) {
        UINT state = popup.GetMenuState(c.id, MF_BYCOMMAND);
        EXPECT_EQ(c.grayed, (state & MF_GRAYED) != 0) << c.id;
        EXPECT_EQ(c.checked, (state & MF_CHECKED) != 0) << c.id;
    }
    // Without automatic disabling the unhandled item keeps its state.
    popup.EnableMenuItem(ID_UNHANDLED, MF_BYCOMMAND | MF_ENABLED);
    // The first pass grayed this item, so it was enabled by hand just above. With the flag off,
    // the second pass has to leave it that way.
    frame->m_bAutoMenuEnable = FALSE;
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);
    EXPECT_EQ(0u, popup.GetMenuState(ID_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
    frame->DestroyWindow();  // deletes the frame
}
