// The main frame's rotation bar, preview re-run, dropped files and folders, help commands
// and remembered editor view, driven through the real frame and real messages.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "preview/PreviewLink.h"
#include "app/RotateDlgBar.h"
#include "app/TessarinApp.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Help.h"
#include "platform/View.h"
#include "res/FrameworkIds.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShellDrop.h"
#include "support/TempFiles.h"
#include "tests/app/MainFrameFixture.h"

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

// The application with the outside effects recorded: files opened, projects opened and
// the rotation of the character documents' selections.
class CFrameTestApp : public CTessarinApp
{
public:
    // A snapshot taken at the moment of each call. The batch fields are copied by value because
    // the batch goes on changing while later files of the same drop are opened.
    struct Opened {
        std::string path;
        BOOL batchActive;
        int storedAnswer;
    };
    std::vector<Opened> m_opened;
    std::vector<std::string> m_projects;
    std::vector<int> m_rotations;

    // Records first and changes the answer afterwards, so with a fresh batch the first entry holds
    // -1 and the second holds 1. The null result means that no document is created, so the files'
    // contents never matter to these tests.
    CDocument* OpenHandedFile(LPCTSTR path) override
    {
        m_opened.push_back({path, m_bmpBatch.active, m_bmpBatch.storedAnswer});
        // A file of the batch answers the indexed-BMP question once for the later ones.
        if (m_bmpBatch.active && m_bmpBatch.storedAnswer < 0)
            m_bmpBatch.storedAnswer = 1;
        return nullptr;
    }
    // Reports success without opening anything; only the folder name is kept and the flag is
    // ignored.
    BOOL OpenProjectFolder(LPCTSTR folder, BOOL) override
    {
        m_projects.push_back(folder);
        return TRUE;
    }
    // Keeps each call, not just the last, because one change of the edit may ask for more than one
    // rotation. Tests therefore check all entries or the last one, not their number.
    int RotateCharacterSelections(int angle) override
    {
        m_rotations.push_back(angle);
        return 0;
    }
};

class MainFrameMessagesTest : public testing::Test
{
protected:
    void SetUp() override { CreateFrame(); }
    // Shift is released here as well, so a test that stops at a failed ASSERT between press and
    // release does not leave the key down for the tests that follow in this thread.
    void TearDown() override
    {
        DestroyFrame();
        SetKeyHeld(VK_SHIFT, false);
    }
    // The created flag is set last, when the frame exists and the application points to it. While
    // it is FALSE, changes of the angle edit are ignored. If no frame could be opened, the ASSERT
    // returns before the application is told of one.
    void CreateFrame()
    {
        m_frame = OpenMainFrame(m_app);
        ASSERT_NE(nullptr, m_frame);
        m_app.m_pMainFrame = m_frame;
        m_app.m_frameCreated = TRUE;
    }
    // Undoes CreateFrame in reverse: the flag falls before the windows go, so edit notifications
    // sent during destruction find a frame that no longer counts as created.
    // KeepRotationAngleFollowsTheOptionBothWays also calls this in mid-test.
    void DestroyFrame()
    {
        m_app.m_frameCreated = FALSE;
        DestroyMainFrame(m_app, m_frame);
        m_frame = nullptr;
    }
    // Changes one entry of the calling thread's key table and writes the whole table back, so the
    // other keys keep their state. This works because the frame handles sent messages on the same
    // thread.
    static void SetKeyHeld(int key, bool held)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        // The high bit of an entry means that the key is down. The low toggle bit is cleared in
        // both cases.
        keys[key] = held ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // Looked up anew at each call, since a test may replace the frame and a stored handle would
    // then belong to a destroyed window.
    HWND AngleEdit() { return ::GetDlgItem(m_frame->GetRotateBar().m_hWnd, IDC_ROTATE_ANGLE); }
    // Puts text into the angle edit as a paste over all of it does.
    void PasteAngle(const char* text)
    {
        ::SendMessageA(AngleEdit(), EM_SETSEL, 0, -1);
        ::SendMessageA(AngleEdit(), EM_REPLACESEL, TRUE, (LPARAM)text);
    }

    // Declared before the application, so it is constructed first and destroyed last, and the
    // recorder is in place for the application's whole lifetime.
    MessageBoxRecorder m_boxes;
    CFrameTestApp m_app;
    CMainFrame* m_frame = nullptr;
};

}  // namespace

// --- Rotation bar -----------------------------------------------------------------------------

TEST_F(MainFrameMessagesTest, RotationBarIsAHiddenFloatingBarThatCannotDockWithItsCaptionAndRange)
{
    CRotateDlgBar& bar = m_frame->GetRotateBar();
    ASSERT_NE(nullptr, bar.m_hWnd);
    EXPECT_EQ(&bar, m_frame->GetControlBar(ID_VIEW_ROTATE_BAR));
    EXPECT_EQ("Rotation angle", WindowText(bar.m_hWnd));
    // Reads the bar's own style bit instead of asking IsWindowVisible, which would also say no if
    // merely a parent window were hidden.
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(0u, bar.m_dwDockStyle);
    // Its floating frame was placed at (300, 100).
    CRect frameRect;
    ::GetWindowRect(::GetParent(::GetParent(bar.m_hWnd)), &frameRect);
    EXPECT_EQ(CPoint(300, 100), frameRect.TopLeft());

    HWND spin = ::GetDlgItem(bar.m_hWnd, IDC_ROTATE_SPIN);
    ASSERT_NE(nullptr, spin);
    int low = 0, high = 0;
    ::SendMessageA(spin, UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&high);
    EXPECT_EQ(-360, low);
    EXPECT_EQ(360, high);
    // The buddy is the edit that the up-down control steps, so this ties the range checked above
    // to the angle edit.
    EXPECT_EQ(AngleEdit(), (HWND)::SendMessageA(spin, UDM_GETBUDDY, 0, 0));
}

TEST_F(MainFrameMessagesTest, ShowRotateBarShowsAndHidesItsFloatingFrameOnlyWhenTheStateDiffers)
{
    CRotateDlgBar& bar = m_frame->GetRotateBar();
    // The floating frame is the bar's grandparent; one more window lies between them. Both have to
    // become visible, because a shown bar inside a hidden frame would still not be seen.
    HWND floating = ::GetParent(::GetParent(bar.m_hWnd));
    m_frame->ShowRotateBar(TRUE);
    PumpMessages();
    EXPECT_TRUE(::IsWindowVisible(bar.m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(floating));
    m_frame->ShowRotateBar(TRUE);  // already shown: stays
    PumpMessages();
    EXPECT_TRUE(::IsWindowVisible(bar.m_hWnd));
    m_frame->ShowRotateBar(FALSE);
    PumpMessages();
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    m_frame->ShowRotateBar(FALSE);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
}

TEST_F(MainFrameMessagesTest, TheAngleEditReadsDigitsAndALeadingMinusAsADecimalNumberInTheRange)
{
    // Three outcomes are covered. A number in the range is accepted: "-360" rotates by -360 and
    // becomes the last angle. A number outside it, such as "400", or one too long for an int stays
    // in the edit, rotates by 0 and leaves the last angle at 30. Other characters are removed with
    // a message: "3-5" becomes "35", as a minus counts only in front.
    struct AngleCase {
        const char* typed;
        bool message;          // message 33109 shown (once)
        const char* leftText;  // the edit afterwards
        int angle;             // what the selections are rotated to
        // Tells an accepted zero from a rejected text, since both rotate by 0: "-0" moves this
        // value from 30 to 0, while "-" and the empty text leave it at 30.
        int lastAccepted;      // the bar's last accepted angle (30 before)
    } cases[] = {
        {"4a5", true, "45", 45, 45},
        {"-0", false, "-0", 0, 0},
        {"400", false, "400", 0, 30},
        {"-360", false, "-360", -360, -360},
        {"360", false, "360", 360, 360},
        {"-361", false, "-361", 0, 30},
        {"010", false, "010", 10, 10},  // typed leading zeros are decimal
        {"0360", false, "0360", 360, 360},
        {"3-5", true, "35", 35, 35},
        {"-", false, "-", 0, 30},
        {"", false, "", 0, 30},
        {"99999999999999999999", false, "99999999999999999999", 0, 30},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Gives each case the same start, with 30 in both the edit and the last accepted angle.
        // The records are cleared only after this call, so a rotation by 30 that it causes is not
        // counted against the case.
        m_frame->SetRotateAngle(30);
        EXPECT_EQ("30", WindowText(AngleEdit()));
        m_boxes.Clear();
        m_app.m_rotations.clear();
        PasteAngle(c.typed);
        PumpMessages();
        ASSERT_EQ(c.message ? 1u : 0u, m_boxes.Count());
        if (c.message) {
            EXPECT_EQ((UINT)IDS_ROTATE_DIGITS_ONLY, m_boxes.Last().stringId);
        }
        EXPECT_EQ(c.leftText, WindowText(AngleEdit()));
        // Without this check the loop below would pass when no rotation was asked for at all. The
        // loop accepts repeated calls but no intermediate angle, such as one taken before the text
        // was cleaned.
        ASSERT_FALSE(m_app.m_rotations.empty());
        for (int angle : m_app.m_rotations)
            EXPECT_EQ(c.angle, angle);
        EXPECT_EQ(c.lastAccepted, m_frame->GetRotateBar().GetLastAngle());
    }
}

TEST_F(MainFrameMessagesTest, TheCleanedAngleIsSelectedAndTheMessageIsShownOnce)
{
    // Two wrong characters in a single paste still give one message, and the digits around them
    // are joined to 12.
    PasteAngle("1x2y");
    PumpMessages();
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_EQ("12", WindowText(AngleEdit()));
    DWORD start = 0, end = 0;
    ::SendMessageA(AngleEdit(), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(0u, start);
    // The selection from 0 to 2 spans both characters of "12", so the next typed character
    // replaces the cleaned number.
    EXPECT_EQ(2u, end);
    EXPECT_EQ(12, m_frame->GetRotateAngle());
}

TEST_F(MainFrameMessagesTest, BeforeTheFrameCountsAsCreatedAnAngleRotatesNothing)
{
    // The same text gives a message, "45" and a rotation once the flag is set. Here the edit keeps
    // "4a5" too, which shows that the cleaning is skipped along with the rotation.
    m_app.m_frameCreated = FALSE;
    PasteAngle("4a5");
    PumpMessages();
    EXPECT_TRUE(m_app.m_rotations.empty());
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_EQ("4a5", WindowText(AngleEdit()));
}

TEST_F(MainFrameMessagesTest, TheUpDownArrowsStepTheAngleAndStopAtTheRange)
{
    HWND spin = ::GetDlgItem(m_frame->GetRotateBar().m_hWnd, IDC_ROTATE_SPIN);
    // One step below the upper limit: the first arrow key reaches 360 and the second would lead to
    // 361, so it has to leave everything as it is.
    m_frame->SetRotateAngle(359);
    m_app.m_rotations.clear();
    // The arrow keys in the edit step the position as the arrows do.
    ::SendMessageA(AngleEdit(), WM_KEYDOWN, VK_UP, 0);
    ::SendMessageA(AngleEdit(), WM_KEYUP, VK_UP, 0);
    PumpMessages();
    EXPECT_EQ("360", WindowText(AngleEdit()));
    ::SendMessageA(AngleEdit(), WM_KEYDOWN, VK_UP, 0);
    ::SendMessageA(AngleEdit(), WM_KEYUP, VK_UP, 0);
    PumpMessages();
    EXPECT_EQ("360", WindowText(AngleEdit()));
    // The control's own position is checked besides the text, because a position that ran past the
    // limit would not show in the edit.
    EXPECT_EQ(360, (int)::SendMessageA(spin, UDM_GETPOS32, 0, 0));
    ASSERT_FALSE(m_app.m_rotations.empty());
    EXPECT_EQ(360, m_app.m_rotations.back());
}

TEST_F(MainFrameMessagesTest, KeepRotationAngleFollowsTheOptionBothWays)
{
    // The box is driven with BM_CLICK, which notifies the parent as a user's click does.
    // BM_SETCHECK would change only the mark and the option would never hear of it.
    HWND check = ::GetDlgItem(m_frame->GetRotateBar().m_hWnd, IDC_KEEP_ROTATE_ANGLE);
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(check, BM_GETCHECK, 0, 0));
    ::SendMessageA(check, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(1, m_app.m_keepRotateAngle);
    ::SendMessageA(check, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(0, m_app.m_keepRotateAngle);

    // A new frame's bar starts from the option.
    m_app.m_keepRotateAngle = 1;
    // The option was written straight into the application, so it is the creation of the next bar
    // that has to read it. Destroying the old frame first keeps the two from existing together.
    DestroyFrame();
    CreateFrame();
    check = ::GetDlgItem(m_frame->GetRotateBar().m_hWnd, IDC_KEEP_ROTATE_ANGLE);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(check, BM_GETCHECK, 0, 0));
    EXPECT_TRUE(m_frame->GetRotateBar().GetKeepAngle());
}

TEST_F(MainFrameMessagesTest, UpdateRotateBarShowsTheKeptAngle)
{
    // Clearing the edit does not lose -45, since an empty text is not accepted as an angle.
    // UpdateRotateBar can therefore write the kept value back.
    m_frame->SetRotateAngle(-45);
    ::SetWindowTextA(AngleEdit(), "");
    m_frame->UpdateRotateBar();
    EXPECT_EQ("-45", WindowText(AngleEdit()));
}

// --- Preview re-run -------------------------------------------------------------------------------

namespace {

// A preview link that answers from the test and records the calls in order.
class CFakePreviewLink : public CPreviewLink
{
public:
    // Refers to the test's own list, which RecordWait also writes to, so link calls and waits form
    // one sequence. The list must outlive the link.
    std::vector<std::string>& calls;
    // The answers that decide how far a re-run gets. The test changes them between cases through
    // its raw pointer; the other calls that return a result report success.
    BOOL active = TRUE, resetOk = TRUE, fitOk = TRUE;
    int mode = 1;
    explicit CFakePreviewLink(std::vector<std::string>& log) : calls(log) {}
    BOOL EnsureStream(BOOL, BOOL) override
    {
        calls.push_back("EnsureStream");
        return TRUE;
    }
    BOOL OpenViewerStream() override
    {
        calls.push_back("OpenViewerStream");
        return TRUE;
    }
    BOOL CloseViewerStream(BOOL) override
    {
        calls.push_back("CloseViewerStream");
        return TRUE;
    }
    // The mode goes back through the reference and the return value only tells that it could be
    // read. With mode 1 the test expects the session's share mode to turn from FALSE to nonzero.
    BOOL GetVramUseMode(int& m) override
    {
        calls.push_back("GetVramUseMode");
        m = mode;
        return TRUE;
    }
    void HandlePreviewError() override { calls.push_back("HandlePreviewError"); }
    BOOL IsTransferActive() override
    {
        calls.push_back("IsTransferActive");
        return active;
    }
    BOOL StopAndReset() override
    {
        calls.push_back("StopAndReset");
        return resetOk;
    }
    BOOL FitToShareMode() override
    {
        calls.push_back("FitToShareMode");
        return fitOk;
    }
    BOOL StartPreview(WPARAM w, LPARAM l) override
    {
        calls.push_back("StartPreview(" + std::to_string(w) + "," + std::to_string(l) + ")");
        return TRUE;
    }
};

// The wait hook is a plain function and cannot capture the test's list, so it finds it through
// this pointer. It must be set before the hook can run. RecordWait only notes the time, so the
// 2000 milliseconds are not really spent.
std::vector<std::string>* g_calls = nullptr;
void RecordWait(DWORD milliseconds) { g_calls->push_back("Wait(" + std::to_string(milliseconds) + ")"); }

}  // namespace

TEST_F(MainFrameMessagesTest, WmAppReRunsThePreviewOnlyWhileATransferIsActive)
{
    // Each case gets further than the one before: no transfer, a failed reset, a refused fit, a
    // complete run. Only the failed reset shows a message; a refused fit ends the run silently,
    // just before StartPreview.
    struct RerunCase {
        const char* name;
        BOOL active, resetOk, fitOk;
        std::vector<std::string> calls;
        bool failureMessage;
    } cases[] = {
        {"inactive", FALSE, TRUE, TRUE, {"IsTransferActive"}, false},
        {"reset fails", TRUE, FALSE, TRUE, {"IsTransferActive", "StopAndReset"}, true},
        {"fit refused",
         TRUE,
         TRUE,
         FALSE,
         {"IsTransferActive", "StopAndReset", "Wait(2000)", "GetVramUseMode", "FitToShareMode"},
         false},
        {"re-run",
         TRUE,
         TRUE,
         TRUE,
         {"IsTransferActive", "StopAndReset", "Wait(2000)", "GetVramUseMode", "FitToShareMode",
          "StartPreview(0,0)"},
         false},
    };
    std::vector<std::string> calls;
    g_calls = &calls;
    CMainFrame::SetPreviewRerunWait(&RecordWait);
    // Ownership moves to the session with SetLink. The raw pointer kept here only serves to change
    // the answers and is valid as long as the session holds the link.
    auto owned = std::make_unique<CFakePreviewLink>(calls);
    CFakePreviewLink* link = owned.get();
    m_app.GetPreviewSession().SetLink(std::move(owned));
    for (const RerunCase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        m_boxes.Clear();
        // Set back for each case, since a nonzero mode left by an earlier one would look as if the
        // link had been asked again.
        m_app.GetPreviewSession().m_vramShareMode = FALSE;
        link->active = c.active;
        link->resetOk = c.resetOk;
        link->fitOk = c.fitOk;
        // SendMessage returns only after the handler has finished, so the list is complete when it
        // is compared on the next line.
        EXPECT_EQ(0, m_frame->SendMessage(WM_APP, 0, 0));
        EXPECT_EQ(c.calls, calls);
        ASSERT_EQ(c.failureMessage ? 1u : 0u, m_boxes.Count());
        if (c.failureMessage) {
            EXPECT_EQ((UINT)IDS_PREVIEW_RERUN_FAILED, m_boxes.Last().stringId);
        }
        // The share mode is asked again exactly when the link was reset.
        EXPECT_EQ(c.active && c.resetOk, m_app.GetPreviewSession().m_vramShareMode != FALSE);
    }
    // The application lives on after this function but the list does not, so the hook and the link
    // that write to it are removed before the end.
    CMainFrame::SetPreviewRerunWait(nullptr);
    m_app.GetPreviewSession().SetLink(nullptr);
    g_calls = nullptr;
}

TEST_F(MainFrameMessagesTest, WmAppWithoutAPreviewLinkDoesNothing)
{
    m_app.GetPreviewSession().SetLink(nullptr);
    EXPECT_EQ(0, m_frame->SendMessage(WM_APP, 0, 0));
    EXPECT_EQ(0u, m_boxes.Count());
}

// --- Dropped files and folders ----------------------------------------------------------------

namespace {

// Uses real files and folders on disk, because the frame has to tell a file, a folder and a name
// that does not exist apart.
class DroppedFilesTest : public MainFrameMessagesTest
{
protected:
    void SetUp() override
    {
        MainFrameMessagesTest::SetUp();
        m_fileA = m_folder.Write("a.zcg", {1});
        m_fileB = m_folder.Write("b.bmp", {2});
        m_fileC = m_folder.Write("c.bmp", {3});
        m_folder1 = m_folder.Path("project1");
        m_folder2 = m_folder.Path("project2");
        ::CreateDirectoryA(m_folder1.c_str(), nullptr);
        ::CreateDirectoryA(m_folder2.c_str(), nullptr);
        // Only the path is formed; nothing is created there, which makes it the name that cannot
        // be found.
        m_missing = m_folder.Path("missing.zcg");
    }
    void TearDown() override
    {
        ::RemoveDirectoryA(m_folder1.c_str());
        ::RemoveDirectoryA(m_folder2.c_str());
        MainFrameMessagesTest::TearDown();
    }
    // Sends the drop as the shell would and then handles the waiting messages, so work that was
    // posted is also done before the caller checks the records.
    void Drop(const std::vector<std::string>& names)
    {
        m_frame->SendMessage(WM_DROPFILES, (WPARAM)MakeDrop(names), 0);
        PumpMessages();
    }
    std::vector<std::string> OpenedPaths() const
    {
        std::vector<std::string> paths;
        for (const CFrameTestApp::Opened& opened : m_app.m_opened)
            paths.push_back(opened.path);
        return paths;
    }

    TempFolder m_folder;
    std::string m_fileA, m_fileB, m_fileC, m_folder1, m_folder2, m_missing;
};

}  // namespace

TEST_F(DroppedFilesTest, FoldersOpenAsAProjectOnlyAloneAndNeverMixedWithFiles)
{
    // A missing name counts neither as file nor as folder, so the folder beside it is still alone
    // and opens. With a file and two folders both messages could apply, and the one about mixing
    // wins.
    struct DropCase {
        const char* name;
        std::vector<std::string> dropped;
        UINT message;  // 0: none
        bool project;  // folder 1 opened as the project
    } cases[] = {
        {"one folder", {m_folder1}, 0, true},
        {"one folder and a name that cannot be read", {m_missing, m_folder1}, 0, true},
        {"folder and file", {m_folder1, m_fileA}, IDS_DROP_FILES_AND_FOLDERS, false},
        {"file and two folders", {m_fileA, m_folder1, m_folder2}, IDS_DROP_FILES_AND_FOLDERS, false},
        {"two folders", {m_folder1, m_folder2}, IDS_DROP_SEVERAL_FOLDERS, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        m_app.m_projects.clear();
        m_app.m_opened.clear();
        Drop(c.dropped);
        // Holds for the mixed drops too: the file among the folders is not opened on its own.
        EXPECT_TRUE(m_app.m_opened.empty());
        if (c.message != 0) {
            ASSERT_EQ(1u, m_boxes.Count());
            EXPECT_EQ(c.message, m_boxes.Last().stringId);
            // The mask separates the icon from the button flags that share the same value.
            EXPECT_EQ((UINT)MB_ICONERROR, m_boxes.Last().type & MB_ICONMASK);
        } else {
            EXPECT_EQ(0u, m_boxes.Count());
        }
        if (c.project) {
            ASSERT_EQ(1u, m_app.m_projects.size());
            EXPECT_EQ(m_folder1, m_app.m_projects[0]);
        } else {
            EXPECT_TRUE(m_app.m_projects.empty());
        }
    }
}

TEST_F(DroppedFilesTest, FilesOpenInDropOrderAndNamesThatDoNotExistAreSkipped)
{
    // The order is deliberately not alphabetical, so sorting would show. The missing name stands
    // second, which proves that it is passed over without ending the loop.
    Drop({m_fileC, m_missing, m_fileA, m_fileB});
    EXPECT_EQ((std::vector<std::string>{m_fileC, m_fileA, m_fileB}), OpenedPaths());
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_TRUE(m_app.m_projects.empty());
    for (const CFrameTestApp::Opened& opened : m_app.m_opened)
        EXPECT_FALSE(opened.batchActive);  // without Shift every file asks for itself
    EXPECT_FALSE(m_app.m_bmpBatch.active);
}

TEST_F(DroppedFilesTest, WithShiftHeldTheBmpQuestionsAskOnceForAllFilesAndThenForEachAgain)
{
    // Values a fresh batch must not take over. If the 0 survived, the first file would see it
    // instead of -1, and the recorder, which answers only below 0, would never store 1.
    m_app.m_bmpBatch.storedAnswer = 0;  // left from an earlier batch
    m_app.m_bmpBatch.optionsAsked = TRUE;
    // Shift has to be down before the drop is sent, because the frame handles it during that call.
    // It is released once the batch is over.
    SetKeyHeld(VK_SHIFT, true);
    Drop({m_fileB, m_fileC});
    SetKeyHeld(VK_SHIFT, false);
    ASSERT_EQ(2u, m_app.m_opened.size());
    EXPECT_TRUE(m_app.m_opened[0].batchActive);
    EXPECT_EQ(-1, m_app.m_opened[0].storedAnswer);  // a new batch starts without an answer
    EXPECT_TRUE(m_app.m_opened[1].batchActive);
    EXPECT_EQ(1, m_app.m_opened[1].storedAnswer);  // the first file's answer is reused
    EXPECT_FALSE(m_app.m_bmpBatch.active);
}

// --- Help ---------------------------------------------------------------------------------------

TEST_F(MainFrameMessagesTest, TheHelpCommandsOpenTheApplicationsHelpFile)
{
    TempFolder folder;
    std::string help = folder.Write("Tessarin.chm", {1});
    // The application keeps a plain pointer, so the test gives it a heap copy, and frees it and
    // clears the pointer at the end.
    m_app.m_pszHelpFilePath = _strdup(help.c_str());
    std::vector<std::string> opened;
    SetHelpOpener([&](LPCTSTR path) {
        opened.push_back(path);
        return TRUE;
    });
    for (UINT command : {(UINT)ID_HELP_FINDER, (UINT)ID_HELP, (UINT)ID_CONTEXT_HELP, (UINT)ID_DEFAULT_HELP}) {
        SCOPED_TRACE(command);
        opened.clear();
        m_frame->SendMessage(WM_COMMAND, command, 0);
        ASSERT_EQ(1u, opened.size());
        EXPECT_EQ(help, opened[0]);
    }
    EXPECT_EQ(0u, m_boxes.Count());
    // The opener refers to the local list, so it is taken out before that list goes out of scope.
    SetHelpOpener(nullptr);
    free((void*)m_app.m_pszHelpFilePath);
    m_app.m_pszHelpFilePath = nullptr;
}

TEST_F(MainFrameMessagesTest, HelpThatCannotBeStartedSaysSo)
{
    // The first case has a path but an opener that refuses. In the other two the opener would
    // succeed, so the message can only come from the null or empty path.
    struct HelpCase {
        const char* name;
        const char* path;
        BOOL opens;
    } cases[] = {
        {"viewer refused", "C:\\Tessarin.chm", FALSE},
        {"no help path", nullptr, TRUE},
        {"empty help path", "", TRUE},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        // Points at a string literal or null here, so it must not be freed; it is simply cleared
        // after the loop.
        m_app.m_pszHelpFilePath = c.path;
        SetHelpOpener([&](LPCTSTR) { return c.opens; });
        m_frame->WinHelp(0, HELP_CONTEXT);
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ((UINT)IDS_FW_HELP_FAILED, m_boxes.Last().stringId);
    }
    SetHelpOpener(nullptr);
    m_app.m_pszHelpFilePath = nullptr;
}

// --- The remembered editor view -----------------------------------------------------------------

namespace {

// The least a view needs to be created: the drawing function has to be overridden, and the runtime
// class lets the document template name it.
class CPlainEditView : public CView
{
    DECLARE_DYNCREATE(CPlainEditView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainEditView, CView)

}  // namespace

TEST_F(MainFrameMessagesTest, TheLastEditViewIsGivenOnlyWhileItIsALiveViewOfAnOpenDocument)
{
    EXPECT_EQ(nullptr, m_frame->GetLastEditView());

    auto* tmpl = new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd),
                                       RUNTIME_CLASS(CPlainEditView));
    m_app.AddDocTemplate(tmpl);
    auto* doc = new CDocument;
    // Removing the last view would otherwise delete the document, and the test does that several
    // times. In return the test has to delete it itself at the end.
    doc->m_bAutoDelete = FALSE;  // the document outlives its views here
    tmpl->AddDocument(doc);
    // Makes real child windows of the frame. The views are never deleted here, because a view
    // object frees itself when its window is destroyed; that is why they come from the heap.
    auto makeView = [&]() {
        auto* view = new CPlainEditView;
        EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 20, 20), m_frame, 0xE900, nullptr));
        return view;
    };

    CPlainEditView* view = makeView();
    doc->AddView(view);
    m_frame->SetLastEditView(view);
    EXPECT_EQ(view, m_frame->GetLastEditView());

    // A view that left its document is not given.
    doc->RemoveView(view);
    EXPECT_EQ(nullptr, m_frame->GetLastEditView());
    // Adding the view again is enough to get it back without another SetLastEditView, so leaving
    // the document only hides the remembered view and does not forget it.
    doc->AddView(view);
    EXPECT_EQ(view, m_frame->GetLastEditView());

    // A document that is no longer open takes its views with it.
    tmpl->RemoveDocument(doc);
    EXPECT_EQ(nullptr, m_frame->GetLastEditView());
    tmpl->AddDocument(doc);

    // A view whose window is gone is not given (the view object is gone with it).
    view->DestroyWindow();
    // The view object has been freed by now, so the remembered address can only be compared with
    // live views, not followed.
    EXPECT_EQ(nullptr, m_frame->GetLastEditView());

    // Another live view of the document is given once remembered; null forgets it.
    CPlainEditView* second = makeView();
    doc->AddView(second);
    m_frame->SetLastEditView(second);
    EXPECT_EQ(second, m_frame->GetLastEditView());
    m_frame->SetLastEditView(nullptr);
    EXPECT_EQ(nullptr, m_frame->GetLastEditView());

    second->DestroyWindow();
    // The document leaves the template before it is deleted, so the template is not left with a
    // pointer to freed memory.
    tmpl->RemoveDocument(doc);
    delete doc;
}

// --- Colour palette windows ---------------------------------------------------------------------

TEST_F(MainFrameMessagesTest, ColorPaletteViewsAreFoundByIdOnlyForTheTwoPaletteWindows)
{
    // The expected views come from the general lookup of docking windows, so the palette lookup is
    // checked against a separate path.
    CView* first = m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE1);
    CView* second = m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE2);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first, m_frame->GetColorPaletteView(ID_VIEW_COLOR_PALETTE1, FALSE));
    EXPECT_EQ(second, m_frame->GetColorPaletteView(ID_VIEW_COLOR_PALETTE2, FALSE));
    // The properties window exists as a docking window but is no palette, so its id gives null. Id
    // 0 asks for the current palette, and none is remembered yet.
    EXPECT_EQ(nullptr, m_frame->GetColorPaletteView(ID_VIEW_PROPERTIES, FALSE));
    EXPECT_EQ(nullptr, m_frame->GetColorPaletteView(0, FALSE));
    EXPECT_EQ(ID_VIEW_COLOR_PALETTE2, m_frame->GetColorPaletteWindowId(second));
    EXPECT_EQ(0, m_frame->GetColorPaletteWindowId(m_frame->GetDockingView(ID_VIEW_BRUSH)));
}

TEST_F(MainFrameMessagesTest, TheCurrentColorPaletteSwitchesToTheOtherWindowWhenItIsHidden)
{
    CView* first = m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE1);
    CView* second = m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE2);
    // None remembered: the first window, while it is visible.
    m_frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE1);
    // Id 0 stands for the current palette, and TRUE allows a switch. The call also stores its
    // result in the application, as the next line checks.
    EXPECT_EQ(first, m_frame->GetColorPaletteView(0, TRUE));
    EXPECT_EQ(first, m_app.m_pColorPaletteView);
    // Hidden: the other one becomes the current one.
    m_frame->ToggleDockingWindow(ID_VIEW_COLOR_PALETTE1);
    ASSERT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1));
    // The second window is returned although it is hidden as well: only the visibility of the
    // current one decides, and the other is not required to be shown.
    EXPECT_EQ(second, m_frame->GetColorPaletteView(0, TRUE));
    EXPECT_EQ(second, m_app.m_pColorPaletteView);
    // Without switching the remembered one stays, hidden or not (it was never shown).
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE2));
    EXPECT_EQ(second, m_app.GetCurrentColorPaletteView(FALSE));
    // A remembered pointer that is none of the two windows' views counts as none.
    CPlainEditView stale;  // never a window
    // The address of a real object that belongs to neither window. Without switching it gives
    // null; with switching the search starts again at the first window, which is still hidden, and
    // so ends at the second.
    m_app.m_pColorPaletteView = &stale;
    EXPECT_EQ(nullptr, m_app.GetCurrentColorPaletteView(FALSE));
    EXPECT_EQ(second, m_app.GetCurrentColorPaletteView(TRUE));  // 32802 hidden: the other
    // Cleared because the local view is destroyed on return while the application lives on until
    // the fixture is gone.
    m_app.m_pColorPaletteView = nullptr;
}

TEST_F(MainFrameMessagesTest, ShowingTheCurrentColorPaletteShowsTheRememberedWindow)
{
    // Remembers the second window, so that showing it cannot be confused with the choice of the
    // first when nothing is remembered.
    m_app.m_pColorPaletteView = m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE2);
    m_app.ShowCurrentColorPaletteWindow();
    PumpMessages();
    EXPECT_TRUE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE2));
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1));

    m_app.m_pColorPaletteView = nullptr;
    // With nothing remembered the first window is shown. This time the call goes through the
    // frame, whereas the one above went through the application.
    m_frame->ShowCurrentColorPaletteWindow();
    PumpMessages();
    EXPECT_TRUE(m_frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1));
}
