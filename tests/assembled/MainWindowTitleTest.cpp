// The main window of the assembled program with document windows maximised and restored:
// its title names the active document only, never the invisible event window, and the MDI
// area is drawn again when the windows leave the maximised state.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "app/SceneDocManager.h"
#include "character/ChrDoc.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "res/resource.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string TitleOf(HWND window)
{
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

class MainWindowTitle : public AssembledProgram
{
protected:
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ::ShowWindow(Frame().GetSafeHwnd(), SW_RESTORE);
        ::SetWindowPos(Frame().GetSafeHwnd(), HWND_TOP, 20, 20, 800, 600, 0);
        Settle();
    }

    // A new character document (the third type of the new-file dialog) through File > New
    // with the dialog's own choice.
    CDocument* NewCharacter()
    {
        const std::vector<CDocument*> before = OpenDocuments();
        DialogDriver dialogs;
        dialogs.Then(new_file_dialog::ChooseType(new_file_dialog::TypeCharacter));
        dialogs.Press(IDOK);
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        for (CDocument* doc : OpenDocuments())
            if (std::find(before.begin(), before.end(), doc) == before.end())
                return doc;
        return nullptr;
    }

    HWND MDIClient() { return Frame().m_hWndMDIClient; }

    // The file name part of a document's path, as its window shows it.
    static std::string NameOf(CDocument* doc)
    {
        const std::string path = doc->GetPathName().GetString();
        const size_t slash = path.find_last_of("\\/");
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

}  // namespace

TEST_F(MainWindowTitle, NamesTheActiveDocumentOnlyAndNeverTheEventWindow)
{
    CDocument* first = NewCharacter();
    CDocument* second = NewCharacter();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::string firstName = NameOf(first), secondName = NameOf(second);
    ASSERT_NE(firstName, secondName);
    HWND frame = Frame().GetSafeHwnd();
    const std::string program = Frame().GetTitle().GetString();
    // While a window is maximised the caption is the program's title and, in brackets, that
    // window's caption: its document once, no other.
    auto expectTitleOf = [&](CDocument* shown, CDocument* other) {
        CMDIChildWnd* active = Frame().MDIGetActive();
        ASSERT_NE(active, nullptr);
        const std::string title = TitleOf(frame);
        EXPECT_EQ(title, program + " - [" + TitleOf(active->GetSafeHwnd()) + "]");
        EXPECT_NE(title.find(NameOf(shown)), std::string::npos) << title;
        EXPECT_EQ(title.find(NameOf(other)), std::string::npos) << title;
    };
    Frame().MDIGetActive()->MDIMaximize();
    Settle();
    expectTitleOf(second, first);

    // The other window made active, as Ctrl+F6 or a click does.
    POSITION position = first->GetFirstViewPosition();
    CView* view = first->GetNextView(position);
    ASSERT_NE(view, nullptr);
    HWND child = view->GetSafeHwnd();
    while (child != nullptr && ::GetParent(child) != MDIClient())
        child = ::GetParent(child);
    ASSERT_NE(child, nullptr);
    ::SendMessageA(MDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    ::SetFocus(view->GetSafeHwnd());
    Settle();
    expectTitleOf(first, second);

    // Closing every document while maximised leaves no name of a window that is not there.
    {
        MessageBoxRecorder answers;
        App().GetSceneDocManager()->ClearAllModifiedFlags();
        App().GetSceneDocManager()->CloseAllDocuments(FALSE);
        Settle();
    }
    const std::string title = TitleOf(frame);
    EXPECT_EQ(title.find("UnvisibleEventWnd"), std::string::npos) << title;
    EXPECT_EQ(title.find(firstName), std::string::npos) << title;
    EXPECT_EQ(title.find(secondName), std::string::npos) << title;
}

TEST_F(MainWindowTitle, RestoringMaximisedWindowsRepaintsTheWholeArea)
{
    CDocument* doc = NewCharacter();
    ASSERT_NE(doc, nullptr);
    BOOL maximized = FALSE;
    CMDIChildWnd* active = Frame().MDIGetActive(&maximized);
    ASSERT_NE(active, nullptr);
    active->MDIMaximize();
    Settle();
    active->MDIRestore();
    // Small and in a corner, so that most of the area is the bare background.
    ::SetWindowPos(active->GetSafeHwnd(), nullptr, 0, 0, 120, 90, SWP_NOZORDER);
    Settle();
    ::UpdateWindow(Frame().GetSafeHwnd());
    Settle();
    RECT client;
    ::GetClientRect(MDIClient(), &client);
    ASSERT_GT(client.right, 300);
    ASSERT_GT(client.bottom, 200);
    HDC screen = ::GetDC(nullptr);
    const COLORREF background = ::GetSysColor(COLOR_APPWORKSPACE);
    int wrong = 0, tried = 0;
    for (int y = 120; y < client.bottom - 4; y += 23)
        for (int x = 150; x < client.right - 4; x += 29) {
            POINT point{x, y};
            ::ClientToScreen(MDIClient(), &point);
            if (::WindowFromPoint(point) != MDIClient())
                continue;
            ++tried;
            if (::GetPixel(screen, point.x, point.y) != background)
                ++wrong;
        }
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(tried, 20);
    EXPECT_EQ(wrong, 0);
}
