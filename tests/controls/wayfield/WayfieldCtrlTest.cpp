// The path box control in a test container: relative display, typing and committing,
// the list, dropped files, browsing (answered by hooks) and refused over-long paths.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "controls/gridora/TestContainer.h"
#include "controls/wayfield/WayfieldCtrl.h"
#include "controls/wayfield/WayfieldResource.h"
#include "platform/CommonDialogs.h"
#include "support/MessagePump.h"

namespace {

// Dispatch ids of the two events, used to look up how often the container's sink received each
// one.
enum : DISPID { evUpdatePath = 1, evChangePath = 2 };

// Hosts a fresh control in a test container for each test. The tests drive it through window
// messages or direct calls, then compare three views of the result: the stored path from GetPath,
// the text in the box window and the event counts in the sink.
class WayfieldControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // OLE must be up before the control exists; TearDown closes it only after the container is
        // gone.
        OleInitialize(nullptr);
        control = new CWayfieldCtrl;
        container = std::make_unique<CTestContainer>(300, 120);
        ASSERT_EQ(S_OK, container->Attach(static_cast<IDispatch*>(control)));
        // Drops the reference from new, so the attached container keeps the control alive. The raw
        // pointer is therefore only borrowed and must not be used after container.reset().
        control->Release();
        // Lets messages queued during the attach run before the box and edit windows are looked
        // up.
        PumpMessages();
        ASSERT_NE(nullptr, control->GetBox());
        box = control->GetBox()->GetSafeHwnd();
        edit = control->GetBox()->GetEdit()->GetSafeHwnd();
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, folder);
        // Kept for TearDown, which checks after each test that no browse or path call moved the
        // process's current folder.
        startFolder = folder;
    }
    void TearDown() override
    {
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, folder);
        EXPECT_EQ(startFolder, folder) << "the process's current folder changed";
        // The hooks are lambdas that capture a test's locals by reference, and those locals are
        // gone once the test body ends.
        SetFileDialogHook(nullptr);
        // The control has to be released while OLE is still initialised, hence before
        // OleUninitialize.
        container.reset();
        PumpMessages();
        OleUninitialize();
    }
    std::string BoxText() const
    {
        char text[1024] = {};
        GetWindowTextA(box, text, sizeof text);
        return text;
    }
    std::string ListItem(int i) const
    {
        char text[1024] = {};
        // CB_GETLBTEXT takes no buffer size, so an item must fit in the 1024 bytes. A bad index
        // leaves the buffer zeroed and gives an empty string.
        SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        return text;
    }
    int Count(DISPID id) const { return container->Sink()->Count(id); }
    void Type(const char* text)
    {
        // SendMessage returns only after the key is handled, so the events of each character are
        // already counted. The BYTE cast keeps characters above 0x7F from being sign-extended into
        // the WPARAM.
        for (const char* p = text; *p; ++p)
            SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*p), 1);
    }

    CWayfieldCtrl* control = nullptr;
    std::unique_ptr<CTestContainer> container;
    HWND box = nullptr;
    HWND edit = nullptr;
    std::string startFolder;
};

TEST_F(WayfieldControl, ShowsPathsRelativeToTheBaseFolder)
{
    ASSERT_TRUE(control->SetDir("C:\\work"));
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"C:\\work\\a\\b.txt", "a\\b.txt"},
        {"C:\\other\\x.txt", "..\\other\\x.txt"},
        {"D:\\x.txt", "D:\\x.txt"},
    };
    // Each path goes through the box and into the list in the same pass, so the list ends up
    // holding the cases in their order.
    for (const Case& c : cases) {
        ASSERT_TRUE(control->SetPath(c.stored));
        EXPECT_EQ(c.shown, BoxText());
        EXPECT_STREQ(c.stored, control->GetPath());
        control->AddPathName(c.stored);
    }
    // Index i matches case i only because the list keeps insertion order; sorted, "..\other\x.txt"
    // would come before "a\b.txt".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cases[i].shown, ListItem(i));
    // Without the relative display the list and the box show the stored paths.
    control->SetRelative(FALSE);
    // The last case is still the stored path. It looks the same in both modes, so the next check,
    // where "..\other\x.txt" turns into its full form, is the one that shows the switch.
    EXPECT_EQ("D:\\x.txt", BoxText());
    EXPECT_EQ("C:\\other\\x.txt", ListItem(1));
    control->RemoveAllPathName();
    // Clearing has to empty both the visible list and the history behind it, since choosing an
    // item reads its path from the history.
    EXPECT_EQ(0, SendMessageA(box, CB_GETCOUNT, 0, 0));
    EXPECT_TRUE(control->GetHistory().empty());
}

TEST_F(WayfieldControl, TypingFiresChangePathPerKeyAndReturnCommits)
{
    control->SetDir("C:\\work");
    Type("a\\b.txt");
    EXPECT_STREQ("C:\\work\\a\\b.txt", control->GetPath());
    // "a\b.txt" has seven characters, and each one fires the event once.
    EXPECT_EQ(7, Count(evChangePath));
    // Typing the separator already made the text equal to the stored path ("a\" is stored
    // as C:\work\a): that keystroke committed once.
    EXPECT_EQ(1, Count(evUpdatePath));
    // Return commits even though the stored path has not changed since the last character, which
    // brings the count from 1 to 2.
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(2, Count(evUpdatePath));
    EXPECT_STREQ("C:\\work\\a\\b.txt", control->GetPath());

    // A stored form that is a bare drive keeps its root separator.
    SetWindowTextA(edit, "");
    Type("C:\\");
    EXPECT_STREQ("C:\\", control->GetPath());
}

TEST_F(WayfieldControl, WheelStepsThroughTheListAndDeleteDoesNothing)
{
    control->SetRelative(FALSE);
    for (const char* path : {"C:\\one", "C:\\two", "C:\\three"})
        control->AddPathName(path);
    SendMessageA(box, CB_SETCURSEL, 0, 0);
    // The wheel distance is the signed high word of the WPARAM. A negative one moves down the
    // list, from item 0 to 1, and the positive one below moves back.
    SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(1, SendMessageA(box, CB_GETCURSEL, 0, 0));
    SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
    EXPECT_EQ(0, SendMessageA(box, CB_GETCURSEL, 0, 0));
    const std::string text = BoxText();
    EXPECT_EQ(0, SendMessageA(box, WM_KEYDOWN, VK_DELETE, 1));
    EXPECT_EQ(text, BoxText());

    // Choosing an item stores its history path and commits it.
    const int before = Count(evUpdatePath);
    SendMessageA(box, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no notification to the parent, so the test sends the CBN_SELENDOK that a
    // user's choice would produce.
    SendMessageA(control->GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WAYFIELD_BOX, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(box));
    EXPECT_STREQ("C:\\three", control->GetPath());
    // Measured against the earlier count, so the check does not depend on what the wheel steps
    // fired.
    EXPECT_EQ(before + 1, Count(evUpdatePath));
}

TEST_F(WayfieldControl, SelectPathNameFindsItemsOrShowsTheStoredPath)
{
    control->SetDir("C:\\work");
    control->SetPath("C:\\work\\b.txt");
    control->AddPathName("C:\\work\\a.txt");
    control->AddPathName("C:\\work\\b.txt");
    EXPECT_EQ(1, control->SelectPathName("C:\\work\\b.txt"));
    // A count of exactly 1 also shows that SetPath and AddPathName fire no commit of their own.
    EXPECT_EQ(1, Count(evUpdatePath));  // the item is the stored path: committed
    SetWindowTextA(box, "typed");
    // A path that is not in the list gives -1 and is not stored. The box drops "typed" and shows
    // the stored path again, and that counts as a second commit.
    EXPECT_EQ(-1, control->SelectPathName("C:\\work\\none.txt"));
    EXPECT_EQ("b.txt", BoxText());
    EXPECT_EQ(2, Count(evUpdatePath));
}

// A drop of names as the shell hands it over (ANSI names, double NUL at the end).
HDROP MakeDrop(const std::vector<std::string>& names)
{
    // std::string keeps embedded NULs and counts them in size(), so the names "a" and "b" give the
    // five bytes a, NUL, b, NUL, NUL.
    std::string list;
    for (const std::string& n : names)
        list += n + '\0';
    list += '\0';
    // The header and the names share one block, as WM_DROPFILES requires. The test never frees it:
    // by the message's convention the receiver does so with DragFinish.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the start of the block to the first name, here directly behind the
    // header.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(WayfieldControl, DroppedFilesGiveTheFirstNameAndOverLongNamesAreRefused)
{
    control->SetDir("C:\\work");
    SendMessageA(control->GetHwnd(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({"C:\\work\\one.txt", "C:\\work\\two.txt"})), 0);
    EXPECT_STREQ("C:\\work\\one.txt", control->GetPath());
    EXPECT_EQ("one.txt", BoxText());
    // Two names were dropped, but only the first is taken, with a single commit.
    EXPECT_EQ(1, Count(evUpdatePath));

    // 3 + 260 + 4 = 267 characters, more than MAX_PATH (260) allows.
    const std::string tooLong = "C:\\" + std::string(MAX_PATH, 'x') + ".txt";
    SendMessageA(control->GetHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({tooLong})), 0);
    EXPECT_STREQ("C:\\work\\one.txt", control->GetPath());
    EXPECT_EQ(1, Count(evUpdatePath));
    // The setters refuse the name as the drop did, here with a false result, and the earlier path
    // stays.
    EXPECT_FALSE(control->SetPath(tooLong.c_str()));
    EXPECT_FALSE(control->SetDir(tooLong.c_str()));
    EXPECT_STREQ("C:\\work\\one.txt", control->GetPath());
}

TEST_F(WayfieldControl, FileBrowseStartsInTheBaseFolderAndKeepsTheCurrentFolder)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, so the name can be appended directly.
    const std::string folder = std::string(temp) + "wayfield-browse";
    CreateDirectoryA(folder.c_str(), nullptr);
    control->SetDir(temp);
    control->SetExt("txt");
    control->SetPath(folder.c_str());
    // The strings are copied inside the hook, because the dialog's own buffers need not outlive
    // the browse call.
    struct Seen {
        std::string initialDir, file, defExt;
        DWORD flags = 0;
        BOOL open = FALSE;
    } seen;
    // The hook stands in for showing the dialog: it records the setup, supplies a result path and
    // returns the button the user would have pressed.
    SetFileDialogHook([&](CFileDialog& d) -> INT_PTR {
        seen.initialDir = d.m_ofn.lpstrInitialDir ? d.m_ofn.lpstrInitialDir : "";
        seen.file = d.m_ofn.lpstrFile ? d.m_ofn.lpstrFile : "";
        seen.defExt = d.m_ofn.lpstrDefExt ? d.m_ofn.lpstrDefExt : "";
        seen.flags = d.m_ofn.Flags;
        seen.open = d.IsOpenDialog();
        d.SetResultPath("C:\\work\\picked.txt");
        return IDOK;
    });
    // The click is handled before SendMessage returns, so the hook has already filled seen when
    // the checks run.
    SendMessageA(control->GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WAYFIELD_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control->GetButton()));
    EXPECT_EQ(temp, seen.initialDir);
    EXPECT_EQ(folder + "\\.", seen.file);  // an existing folder opens inside it
    EXPECT_EQ("txt", seen.defExt);
    EXPECT_TRUE(seen.open);
    // The mask includes OFN_OVERWRITEPROMPT, so this also proves that an open dialog does not ask
    // about overwriting.
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST),
              seen.flags & (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT));
    EXPECT_STREQ("C:\\work\\picked.txt", control->GetPath());
    EXPECT_EQ(1, Count(evUpdatePath));

    // A save dialog; a cancel changes nothing and fires nothing.
    control->SetMode(1);
    SetFileDialogHook([&](CFileDialog& d) -> INT_PTR {
        seen.open = d.IsOpenDialog();
        seen.flags = d.m_ofn.Flags;
        return IDCANCEL;
    });
    control->Browse();
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              seen.flags & (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT));
    EXPECT_STREQ("C:\\work\\picked.txt", control->GetPath());
    EXPECT_EQ(1, Count(evUpdatePath));
    RemoveDirectoryA(folder.c_str());
}

// A folder browser that records what it was asked and picks a folder (or cancels).
class CFakeBrowser : public CWayfieldFolderBrowser
{
public:
    // Empty means the user cancels; otherwise the folder to return.
    std::string pick;
    std::string title;
    UINT flags = 0;
    bool preselected = false;
    LPITEMIDLIST Browse(BROWSEINFOA& info) override
    {
        title = info.lpszTitle ? info.lpszTitle : "";
        flags = info.ulFlags;
        // A nonzero lParam shows that the control passed a starting selection along with the
        // request.
        preselected = info.lParam != 0;
        if (pick.empty())
            return nullptr;
        std::wstring wide(pick.begin(), pick.end());
        LPITEMIDLIST item = nullptr;
        // The shell allocates the item list, and it passes to the caller. If the path cannot be
        // parsed the result stays null, which reads as a cancel.
        SHParseDisplayName(wide.c_str(), nullptr, &item, 0, nullptr);
        return item;
    }
};

TEST_F(WayfieldControl, FolderBrowseTakesTheChosenFolder)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = temp;
    // The chosen folder comes back from the shell without a trailing separator, so the expected
    // text must have none either.
    folder.pop_back();  // no trailing separator
    CFakeBrowser browser;
    control->SetFolderBrowser(&browser);
    control->SetMode(2);
    control->SetRelative(FALSE);
    control->SetDir(temp);
    control->Browse();  // cancelled
    EXPECT_EQ(0, Count(evUpdatePath));
    EXPECT_TRUE(browser.preselected);  // the base folder is preselected
    EXPECT_EQ(static_cast<UINT>(BIF_RETURNONLYFSDIRS), browser.flags);
    EXPECT_FALSE(browser.title.empty());
    browser.pick = folder;
    control->Browse();
    // Compared without regard to case, since the shell may spell the folder differently from
    // GetTempPathA.
    EXPECT_EQ(0, lstrcmpiA(folder.c_str(), control->GetPath()));
    EXPECT_EQ(1, Count(evUpdatePath));
    // The browser is a local of this test and is destroyed before TearDown releases the control,
    // so the control must let go of it here.
    control->SetFolderBrowser(nullptr);
}

TEST_F(WayfieldControl, AutomationReachesTheMembersAndTheStockEnabled)
{
    VARIANT text;
    VariantInit(&text);
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = SysAllocString(L"C:\\base");
    ASSERT_EQ(S_OK, container->Put(5, text));  // strDir
    // The caller still owns the argument after Put, so the string is freed here before the stored
    // value is checked.
    VariantClear(&text);
    EXPECT_STREQ("C:\\base", control->GetDir());
    VARIANT value;
    ASSERT_EQ(S_OK, container->Get(7, &value));  // strFilter
    EXPECT_STREQ(L"All Files (*.*)|*.*||", V_BSTR(&value));
    VariantClear(&value);
    ASSERT_EQ(S_OK, container->Get(1, &value));  // dwStyle
    EXPECT_EQ(0xC2, V_I4(&value));
    ASSERT_EQ(S_OK, container->Put(2, VI2(40)));  // nButtonWidth
    // The window itself is measured, to show that the new width is applied at once and not just
    // stored.
    RECT button;
    GetWindowRect(control->GetButton(), &button);
    EXPECT_EQ(40, button.right - button.left);
    // Disabling the control must reach both child windows, the box and the button.
    ASSERT_EQ(S_OK, container->Put(DISPID_ENABLED, VBool(false)));
    EXPECT_FALSE(IsWindowEnabled(box));
    EXPECT_FALSE(IsWindowEnabled(control->GetButton()));
    VARIANT name;
    VariantInit(&name);
    V_VT(&name) = VT_BSTR;
    V_BSTR(&name) = SysAllocString(L"C:\\base\\x");
    VARIANT result;
    // The control is still disabled here; adding a path by automation works all the same.
    ASSERT_EQ(S_OK, container->Call(11, {name}, &result));  // AddPathName
    VariantClear(&name);
    EXPECT_EQ(VARIANT_TRUE, V_BOOL(&result));
    EXPECT_EQ(1u, control->GetHistory().size());
}

}  // namespace
