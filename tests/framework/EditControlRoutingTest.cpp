// The Edit commands carried out and updated by a real edit control: each command's effect on
// the text, the clipboard and the undo step, the update rules with and without a selection,
// and the controls the routing leaves alone.
#include <gtest/gtest.h>

#include "framework/EditControlRouting.h"
#include "platform/CmdTarget.h"
#include "platform/Controls.h"
#include "platform/WindowLayer.h"
#include "tests/support/MessagePump.h"

#include <cstring>
#include <string>

namespace {

// What an update did: -1 where it did not call.
struct UpdateRecorder : CCmdUI {
    // Starts at -1 so that a handler which never calls Enable can be told from one that disables
    // the command.
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

// Puts a real edit control in a popup window, because the routing acts on the control's own text,
// selection and undo step. Both windows are visible, since a hidden control is left alone by the
// routing.
class EditControlRoutingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(
            m_host.CreateEx(0, className, "Edit", WS_POPUP | WS_VISIBLE, 0, 0, 300, 80, nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 290, 34),
                                  &m_host, 100));
        m_edit.SetWindowText("alpha beta");
        // Makes sure that no undo step is left over from the setup, so Undo starts out disabled.
        m_edit.EmptyUndoBuffer();
    }
    void TearDown() override
    {
        // Destroying the host takes its child, the edit control, with it. The messages this leaves
        // are handled before the next test begins.
        m_host.DestroyWindow();
        PumpMessages();
    }
    std::string Text() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return (const char*)text;
    }
    static void PutTextOnClipboard(const char* text)
    {
        // A failed assertion here returns from this helper only; the test that called it carries
        // on with the failure recorded.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // The terminating zero is included because clipboard text of this format ends at it.
        const size_t size = std::strlen(text) + 1;
        // The clipboard requires a movable block and owns it once it has been set, so the block is
        // not freed here.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(::GlobalLock(block), text, size);
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_TEXT, block);
        ::CloseClipboard();
    }
    static void EmptyTheClipboard()
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    static std::string ClipboardText()
    {
        std::string text;
        // A clipboard that cannot be opened gives an empty string, which the callers' comparison
        // with "beta" reports as a failure.
        if (!::OpenClipboard(nullptr))
            return text;
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
            // The memory belongs to the clipboard, so the text is copied out before the clipboard
            // is closed.
            text = static_cast<const char*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return text;
    }
    // 1 enabled, 0 disabled, -1 not handled.
    int UpdateOf(UINT id)
    {
        UpdateRecorder ui;
        ui.m_nID = id;
        // A command that was handled without any call to Enable also ends up as -1, through the
        // recorder's starting value.
        if (!RouteEditControlCommand(&m_edit, id, CN_UPDATE_COMMAND_UI, &ui))
            return -1;
        return ui.enabled;
    }

    CWnd m_host;
    CEdit m_edit;
};

}  // namespace

TEST_F(EditControlRoutingTest, EachCommandActsOnTheControlsText)
{
    // With "beta" selected, Delete, Clear and Cut leave "alpha " with its space, and Paste puts
    // "pasted" in its place. Redo is accepted but changes nothing, so the text stays whole.
    struct Case {
        const char* name;
        UINT id;
        std::string expected;
    } cases[] = {
        {"Delete", EditCommandDelete, "alpha "},  {"Clear", ID_EDIT_CLEAR, "alpha "},
        {"Cut", ID_EDIT_CUT, "alpha "},           {"Copy", ID_EDIT_COPY, "alpha beta"},
        {"Paste", ID_EDIT_PASTE, "alpha pasted"}, {"Redo", ID_EDIT_REDO, "alpha beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text, clipboard and selection are all set again for each case, because the previous
        // command may have changed any of them.
        m_edit.SetWindowText("alpha beta");
        PutTextOnClipboard("pasted");
        m_edit.SetSel(6, 10);
        EXPECT_TRUE(RouteEditControlCommand(&m_edit, c.id, CN_COMMAND, nullptr));
        EXPECT_EQ(c.expected, Text());
        // Before the command the clipboard held "pasted", so finding "beta" proves that the
        // command itself put it there.
        if (c.id == ID_EDIT_COPY || c.id == ID_EDIT_CUT) {
            EXPECT_EQ("beta", ClipboardText());
        }
    }
}

TEST_F(EditControlRoutingTest, SelectAllAndUndoWorkOnTheWholeText)
{
    // Starts with a bare caret, so the range 0 to 10, the length of "alpha beta", can only come
    // from the command.
    m_edit.SetSel(2, 2);
    ASSERT_TRUE(RouteEditControlCommand(&m_edit, EditCommandSelectAll, CN_COMMAND, nullptr));
    int start = -1, end = -1;
    m_edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(10, end);

    // TRUE makes the replacement undoable. It covers the whole text because everything is still
    // selected.
    m_edit.ReplaceSel("typed", TRUE);
    EXPECT_EQ("typed", Text());
    ASSERT_TRUE(RouteEditControlCommand(&m_edit, ID_EDIT_UNDO, CN_COMMAND, nullptr));
    EXPECT_EQ("alpha beta", Text());
}

TEST_F(EditControlRoutingTest, UpdatesFollowTheSelectionTheClipboardAndTheUndoStep)
{
    EmptyTheClipboard();
    // Equal start and end mean a caret without a selection. Commands that remove text are then
    // disabled, while Copy and Select All stay enabled.
    m_edit.SetSel(3, 3);
    EXPECT_EQ(0, UpdateOf(EditCommandDelete));
    EXPECT_EQ(0, UpdateOf(ID_EDIT_CLEAR));
    EXPECT_EQ(0, UpdateOf(ID_EDIT_CUT));
    EXPECT_EQ(1, UpdateOf(ID_EDIT_COPY));
    EXPECT_EQ(1, UpdateOf(EditCommandSelectAll));
    EXPECT_EQ(0, UpdateOf(ID_EDIT_PASTE));
    EXPECT_EQ(0, UpdateOf(ID_EDIT_UNDO));
    EXPECT_EQ(0, UpdateOf(ID_EDIT_REDO));

    // Selects "alpha" and fills the clipboard, the two conditions that the disabled commands above
    // were lacking.
    m_edit.SetSel(0, 5);
    PutTextOnClipboard("x");
    EXPECT_EQ(1, UpdateOf(EditCommandDelete));
    EXPECT_EQ(1, UpdateOf(ID_EDIT_CLEAR));
    EXPECT_EQ(1, UpdateOf(ID_EDIT_CUT));
    EXPECT_EQ(1, UpdateOf(ID_EDIT_PASTE));
    m_edit.ReplaceSel("gamma", TRUE);
    // The undoable replacement is what enables Undo. Redo stays disabled even now.
    EXPECT_EQ(1, UpdateOf(ID_EDIT_UNDO));
    EXPECT_EQ(0, UpdateOf(ID_EDIT_REDO));

    // Commands that are not the Edit menu's are left to the window.
    EXPECT_EQ(-1, UpdateOf(ID_FILE_SAVE));
    EXPECT_FALSE(RouteEditControlCommand(&m_edit, ID_FILE_SAVE, CN_COMMAND, nullptr));
}

TEST_F(EditControlRoutingTest, MissingDisabledOrHiddenControlsAreNotHandled)
{
    EXPECT_FALSE(RouteEditControlCommand(nullptr, ID_EDIT_COPY, CN_COMMAND, nullptr));
    // An object whose window was never created, as opposed to no object at all.
    CEdit unmade;
    EXPECT_FALSE(RouteEditControlCommand(&unmade, ID_EDIT_COPY, CN_COMMAND, nullptr));

    // Selects the whole text, so a Delete that got through in spite of the control's state would
    // empty it and fail the last check.
    m_edit.SetSel(0, -1);
    m_edit.EnableWindow(FALSE);
    EXPECT_FALSE(RouteEditControlCommand(&m_edit, EditCommandDelete, CN_COMMAND, nullptr));
    EXPECT_EQ(-1, UpdateOf(ID_EDIT_COPY));
    // Enabled again before it is hidden, so the second refusal is due to the hiding alone.
    m_edit.EnableWindow(TRUE);
    m_edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(RouteEditControlCommand(&m_edit, EditCommandDelete, CN_COMMAND, nullptr));
    EXPECT_EQ(-1, UpdateOf(ID_EDIT_COPY));
    EXPECT_EQ("alpha beta", Text());
}
