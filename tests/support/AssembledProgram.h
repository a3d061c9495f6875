// The program as a user meets it: an application object of the program's own class, with
// the document templates, services, main frame, menus and tool windows its assembly
// installs, made and started for every test as on a new machine (its settings tree removed)
// with its main window shown and in front, and ended after it. The tests reach it as a user does: commands
// chosen from the menu bar by their item texts ("English|Japanese"), file dialogs answered with a path, real
// mouse clicks and keys through the system's input, and the files saved. A test program using it links every
// source of app/main but the one that makes the program's own object.
#pragma once

#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "app/main/ProgramAssembly.h"
#include "platform/CommonDialogs.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "support/ChildProcess.h"
#include "support/MenuPath.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/SystemInput.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <initializer_list>
#include <deque>
#include <string>
#include <thread>
#include <vector>

class AssembledProgram : public testing::Test
{
    // The program's application, blind to the keys the tests' input may leave held at
    // start.
    class CTestedApp : public CTessarinProgramApp
    {
    public:
        BOOL IsKeyHeldAtStart(int) override { return FALSE; }
    };

protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, ::FindWindowA("Tessarin", nullptr));
        if (!m_restarting)
            ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsTree);
        AssembleProgramOnStart();
        if (!m_skipBeforeStart)
            BeforeStart();
        m_app = std::make_unique<CTestedApp>();
        m_commandLine = StartupCommandLine();
        App().SetStartupInfo(::GetModuleHandleA(nullptr), &m_commandLine[0], SW_SHOWNORMAL);
        m_started = App().InitInstance();
        if (m_started)
            AfterInitInstance();
        ASSERT_TRUE(m_started);
        ASSERT_NE(nullptr, App().m_pMainWnd);
        Frame().MoveWindow(0, 0, 1000, 720);
        ::SetForegroundWindow(Frame().GetSafeHwnd());
        Settle();
    }
    // Called as soon as the application's start returned, before its message loop ran: what
    // the start left for later has not happened yet.
    virtual void AfterInitInstance() {}
    // Gives up what remains open without questions, then ends the program as its message
    // loop would.
    void TearDown() override
    {
        SetFileDialogHook(nullptr);
        if (m_started) {
            m_started = FALSE;
            CloseEveryDocument();
            CWinApp& app = App();
            if (app.m_pMainWnd != nullptr && app.m_pMainWnd->m_hWnd != nullptr)
                app.m_pMainWnd->DestroyWindow();
            app.m_pMainWnd = nullptr;
            DropQuitMessages();
            app.ExitInstance();
        }
        m_app.reset();
        if (!m_restarting)
            ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsTree);
    }
    // The next start: the program ended (its layouts stored as at the close of its main
    // window, its documents closed, its settings written by the application's exit), then a
    // new application object of the program's class started on the settings the first one
    // left, with the files as the test left them (BeforeStart is not run again). The
    // derived fixture's own set-up (files it opens) is not run again either.
    void RestartProgram()
    {
        Frame().StoreLayouts();
        m_restarting = true;
        AssembledProgram::TearDown();
        m_skipBeforeStart = true;
        AssembledProgram::SetUp();
        m_skipBeforeStart = false;
        m_restarting = false;
    }
    // What a test does before the program starts (writing the files it opens, while no
    // window of the program can take notice).
    virtual void BeforeStart() {}
    // The program's command line (after its own name), as the shell gives it: a file the
    // user opened by a double click, say. Empty by default.
    virtual std::string StartupCommandLine() { return ""; }

    static CTessarinApp& App() { return *GetTessarinApp(); }
    static CMainFrame& Frame() { return *static_cast<CMainFrame*>(App().m_pMainWnd); }

    // True when the program shows its Japanese resources.
    static bool IsJapanese() { return PRIMARYLANGID(GetResourceLanguage()) == LANG_JAPANESE; }
    // The English or the Japanese text (written here in UTF-8), in the program's own code page,
    // as its windows hold it.
    static const char* Text(const char* english, const char* japanese)
    {
        if (!IsJapanese())
            return english;
        static std::deque<std::string> kept;  // the texts handed out stay valid
        wchar_t wide[512] = L"";
        char local[1024] = "";
        ::MultiByteToWideChar(CP_UTF8, 0, japanese, -1, wide, 512);
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, local, sizeof local, nullptr, nullptr);
        kept.push_back(local);
        return kept.back().c_str();
    }

    // --- the message loop -----------------------------------------------------------------
    // Runs the program's own loop over what is queued: each message through the
    // application's translation (accelerators included), then its idle work.
    static void Pump()
    {
        CWinApp& app = App();
        for (int round = 0; round < 20; ++round) {
            MSG msg;
            int handled = 0;
            while (handled < 500 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                if (msg.message == WM_QUIT) {
                    ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
                    continue;
                }
                app.PumpMessage();
                ++handled;
            }
            app.RunIdle(0);
            if (handled == 0)
                break;
        }
    }
    // Pumps for a while, so that input sent through the system has arrived and been handled.
    static void Settle(int milliseconds = 150)
    {
        const DWORD end = ::GetTickCount() + static_cast<DWORD>(milliseconds);
        do {
            Pump();
            ::Sleep(10);
        } while (static_cast<LONG>(end - ::GetTickCount()) > 0);
        Pump();
    }

    // --- documents ------------------------------------------------------------------------
    // The open documents of every template.
    static std::vector<CDocument*> OpenDocuments()
    {
        std::vector<CDocument*> documents;
        CDocManager* manager = App().m_pDocManager;
        if (manager == nullptr)
            return documents;
        POSITION position = manager->GetFirstDocTemplatePosition();
        while (position != nullptr) {
            CDocTemplate* tmpl = manager->GetNextDocTemplate(position);
            POSITION doc = tmpl->GetFirstDocPosition();
            while (doc != nullptr)
                documents.push_back(tmpl->GetNextDoc(doc));
        }
        return documents;
    }
    // The first view of doc of the class T.
    template <typename T>
    static T* ViewOf(CDocument* doc)
    {
        POSITION pos = doc != nullptr ? doc->GetFirstViewPosition() : nullptr;
        while (pos != nullptr)
            if (T* view = dynamic_cast<T*>(doc->GetNextView(pos)))
                return view;
        return nullptr;
    }
    // Opens path as the program opens a file it is given.
    static CDocument* Open(const std::string& path)
    {
        CDocument* doc = App().OpenDocumentFile(path.c_str());
        Settle();
        return doc;
    }
    // Opens path through File > Open; returns the document it opened (nullptr when none): the
    // one of path, not the files it brought along (a character file's palette).
    CDocument* OpenThroughMenu(const std::string& path)
    {
        const std::vector<CDocument*> before = OpenDocuments();
        AnswerFileDialogs({path});
        if (!ChooseMenu({"File|ファイル", "Open...|開く..."}))
            return nullptr;
        CDocument* opened = nullptr;
        for (CDocument* doc : OpenDocuments()) {
            if (std::find(before.begin(), before.end(), doc) != before.end())
                continue;
            if (doc->GetPathName().CompareNoCase(path.c_str()) == 0)
                return doc;
            if (opened == nullptr)
                opened = doc;
        }
        return opened;
    }
    // Closes every document without asking and pumps the queue.
    static void CloseEveryDocument()
    {
        MessageBoxRecorder quiet;
        for (CDocument* doc : OpenDocuments())
            doc->SetModifiedFlag(FALSE);
        if (CSceneDocManager* manager = App().GetSceneDocManager())
            manager->ClearAllModifiedFlags();
        if (App().m_pDocManager != nullptr)
            App().m_pDocManager->CloseAllDocuments(FALSE);
        Settle();
    }

    // The next file dialogs (open or save) are answered, in order, with these paths; an
    // empty path cancels. Dialogs beyond the list are cancelled.
    void AnswerFileDialogs(std::vector<std::string> paths)
    {
        m_fileAnswers = std::move(paths);
        SetFileDialogHook([this](CFileDialog& dialog) -> INT_PTR {
            ++m_fileDialogsAsked;
            if (m_fileAnswers.empty())
                return IDCANCEL;
            const std::string path = m_fileAnswers.front();
            m_fileAnswers.erase(m_fileAnswers.begin());
            if (path.empty() || !dialog.SetResultPath(path.c_str()))
                return IDCANCEL;
            return IDOK;
        });
    }
    // The number of file dialogs asked so far.
    int FileDialogsAsked() const { return m_fileDialogsAsked; }

    // --- the menu bar ---------------------------------------------------------------------
    // The popup holding the item at path and its position there, each popup on the way
    // opened (so its items are enabled as they would be on screen); false when an item is
    // missing. Each step names an item "English|Japanese".
    static bool FindMenuItem(std::initializer_list<const char*> path, HMENU& popup, int& position,
                             std::string* why = nullptr)
    {
        HWND frame = Frame().GetSafeHwnd();
        HMENU menu = ::GetMenu(frame);
        // The menu is brought up to date as the system does when the user opens it.
        ::SendMessageA(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        size_t step = 0;
        for (const char* text : path) {
            ++step;
            const int at = menu != nullptr ? menu_path::FindItem(menu, text) : -1;
            if (at < 0) {
                if (why != nullptr)
                    *why = "no menu item \"" + std::string(text) + "\" among" +
                           (menu != nullptr ? menu_path::ListItems(menu) : std::string(" nothing"));
                return false;
            }
            if (step == path.size()) {
                popup = menu;
                position = at;
                return true;
            }
            HMENU sub = ::GetSubMenu(menu, at);
            if (sub == nullptr) {
                if (why != nullptr)
                    *why = "\"" + std::string(text) + "\" has no popup";
                return false;
            }
            ::SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(at, FALSE));
            menu = sub;
        }
        return false;
    }
    static bool HasMenuItem(std::initializer_list<const char*> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        return FindMenuItem(path, popup, position);
    }
    // Whether the item at path is there and enabled, as the opened menu shows it.
    static bool IsMenuItemEnabled(std::initializer_list<const char*> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        return FindMenuItem(path, popup, position) &&
               (::GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION) &
                (MF_GRAYED | MF_DISABLED)) == 0;
    }
    static bool IsMenuItemChecked(std::initializer_list<const char*> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        return FindMenuItem(path, popup, position) &&
               (::GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED) != 0;
    }
    // Chooses a command from the menu bar as a user does: the item at path must be there,
    // enabled and no popup; its command goes through the program's loop. False, after a
    // test failure, when it is not.
    static bool ChooseMenu(std::initializer_list<const char*> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        std::string why;
        if (!FindMenuItem(path, popup, position, &why)) {
            ADD_FAILURE() << why;
            return false;
        }
        const std::string label = menu_path::ItemLabel(popup, position);
        if (::GetSubMenu(popup, position) != nullptr) {
            ADD_FAILURE() << "\"" << label << "\" opens a popup";
            return false;
        }
        if (::GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) {
            ADD_FAILURE() << "menu item \"" << label << "\" is disabled";
            return false;
        }
        const UINT id = ::GetMenuItemID(popup, position);
        Frame().PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Settle();
        return true;
    }
    // The command of the Window menu's first listed window.
    static const UINT kFirstWindowItem = 53248;
    // Chooses a document window from the Window menu's list of windows, by its title.
    static bool ChooseWindow(CWnd* frame)
    {
        char title[256] = "";
        ::GetWindowTextA(frame->GetSafeHwnd(), title, sizeof title);
        HMENU bar = nullptr;
        int at = -1;
        if (!FindMenuItem({"Window|ウィンドウ"}, bar, at))
            return false;
        HMENU popup = ::GetSubMenu(bar, at);
        if (popup == nullptr)
            return false;
        ::SendMessageA(Frame().GetSafeHwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                       MAKELPARAM(at, FALSE));
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            char text[256] = "";
            ::GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const UINT id = ::GetMenuItemID(popup, i);
            if (id >= kFirstWindowItem && id < kFirstWindowItem + 10 && std::string(text) == title) {
                Frame().PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                Settle();
                return true;
            }
        }
        return false;
    }

    // --- input through the system ---------------------------------------------------------
    // A click at a client point of window (left, or right).
    static void Click(HWND window, POINT client, bool right = false) { Drag(window, client, client, right); }
    // A press at from, a move to to and the release there (client points of window).
    static void Drag(HWND window, POINT from, POINT to, bool right = false)
    {
        POINT a = from, b = to;
        ::ClientToScreen(window, &a);
        ::ClientToScreen(window, &b);
        system_input::MoveMouseTo(a);
        Settle(60);
        system_input::Button(right, true);
        Settle(60);
        if (a.x != b.x || a.y != b.y) {
            system_input::MoveMouseTo(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
            Settle(60);
            system_input::MoveMouseTo(b);
            Settle(60);
        }
        system_input::Button(right, false);
        Settle();
    }
    // Presses a key with Ctrl held (or alone).
    static void Key(WORD key, bool ctrl = false)
    {
        system_input::PressKey(key, ctrl);
        Settle();
    }
    // Extends the focused list's selection by rows with Shift held and Down pressed: under
    // Wine a Shift+click selects one row only (the mouse message misses the Shift that
    // SendInput holds), the keys see it.
    static void ShiftDown(int rows)
    {
        system_input::KeyState(VK_SHIFT, true);
        Settle(60);
        for (int row = 0; row < rows; ++row)
            Key(VK_DOWN);
        system_input::KeyState(VK_SHIFT, false);
        Settle();
    }
    // A left press at a client point of window that starts a drag loop of the program (an
    // outgoing drag waits in the system's loop until the button is let go): the moves to a
    // client point of target and the release there come from another thread meanwhile. With
    // held, that key is down from before the press until after the release.
    static void DragInLoop(HWND window, POINT from, HWND target, POINT to, WORD held = 0)
    {
        POINT a = from, b = to;
        ::ClientToScreen(window, &a);
        ::ClientToScreen(target, &b);
        system_input::MoveMouseTo(a);
        // A press soon after a click at the same spot (one selecting what is dragged) would
        // be a double click, which starts no drag.
        Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
        if (held != 0)
            system_input::KeyState(held, true);
        std::thread rest([a, b]() {
            ::Sleep(400);
            // Past the system's drag threshold first, then on in steps the target sees.
            system_input::MoveMouseTo(POINT{a.x + (b.x > a.x ? 8 : -8), a.y + (b.y > a.y ? 8 : -8)});
            for (int step = 1; step <= 4; ++step) {
                ::Sleep(150);
                system_input::MoveMouseTo(POINT{a.x + (b.x - a.x) * step / 4, a.y + (b.y - a.y) * step / 4});
            }
            ::Sleep(300);
            system_input::Button(false, false);
        });
        system_input::Button(false, true);
        Settle(1800);
        rest.join();
        Settle();
        if (held != 0)
            system_input::KeyState(held, false);
        Settle();
    }
    // A right click at a client point of window that opens a context menu, and the item at
    // path (each step "English|Japanese", submenus on the way) chosen in it with the mouse;
    // false, after a test failure, when an item was not found in the opened menus or the last
    // one left the menu open (a disabled item: the menu is then closed with Escape).
    static bool ChooseFromContextMenu(HWND window, POINT client, std::initializer_list<const char*> path,
                                      bool ctrl = false)
    {
        std::vector<std::string> steps(path.begin(), path.end());
        std::string missing;
        std::thread chooser([&steps, &missing]() {
            for (const std::string& step : steps) {
                HWND menuWindow = nullptr;
                HMENU menu = nullptr;
                int at = -1;
                for (int wait = 0; wait < 60 && at < 0; ++wait) {
                    ::Sleep(100);
                    menuWindow = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr);
                    for (; menuWindow != nullptr && at < 0;
                         menuWindow = ::FindWindowExA(nullptr, menuWindow, "#32768", nullptr)) {
                        if (!::IsWindowVisible(menuWindow))
                            continue;
                        menu = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
                        at = menu != nullptr ? menu_path::FindItem(menu, step.c_str()) : -1;
                        if (at >= 0)
                            break;
                    }
                }
                RECT item = {};
                if (at < 0 || !::GetMenuItemRect(menuWindow, menu, static_cast<UINT>(at), &item)) {
                    missing = step;
                    ::EndMenu();
                    return;
                }
                system_input::MoveMouseTo(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
                ::Sleep(300);
                system_input::Button(false, true);
                ::Sleep(100);
                system_input::Button(false, false);
                ::Sleep(300);
            }
            // A disabled item's click leaves the menu open, and its loop would never end.
            bool open = false;
            for (int wait = 0; wait < 5; ++wait) {
                open = false;
                for (HWND menu = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu != nullptr;
                     menu = ::FindWindowExA(nullptr, menu, "#32768", nullptr))
                    open = open || ::IsWindowVisible(menu);
                if (!open)
                    break;
                ::Sleep(100);
            }
            if (open) {
                missing = steps.back() + " (the menu stayed open: a disabled item?)";
                for (int i = 0; i < 3; ++i) {
                    system_input::PressKey(VK_ESCAPE);
                    ::Sleep(100);
                }
            }
        });
        POINT screen = client;
        ::ClientToScreen(window, &screen);
        system_input::MoveMouseTo(screen);
        Settle(60);
        if (ctrl)
            system_input::KeyState(VK_CONTROL, true);
        system_input::Button(true, true);
        Settle(60);
        system_input::Button(true, false);
        // The menu's own loop runs inside the release until the item is chosen.
        Settle(300);
        if (ctrl)
            system_input::KeyState(VK_CONTROL, false);
        chooser.join();
        Settle();
        if (!missing.empty()) {
            ADD_FAILURE() << "no context menu item \"" << missing << "\"";
            return false;
        }
        return true;
    }

    // --- another process ---------------------------------------------------------------------
    // Runs a disabled test of this test program in another process, the stand-in for a second
    // copy of the program (which runs only once), with the environment variable `name` set to
    // value; the program answers the other process's requests (for its clipboard data, say)
    // meanwhile. Its exit code; -1 when it did not start or did not end within 20 seconds.
    static long RunStandIn(const std::string& test, const char* name, const std::string& value)
    {
        ::SetEnvironmentVariableA(name, value.c_str());
        ChildProcess other;
        if (!other.Start(DisabledTestCommand(test)))
            return -1;
        for (int i = 0; i < 400 && !other.WaitEnd(0); ++i)
            Settle(50);
        return other.WaitEnd(0) ? static_cast<long>(other.ExitCode()) : -1;
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;

private:
    static constexpr const char* kSettingsTree = "Software\\MORVANTA\\Tessarin";

    std::unique_ptr<CTestedApp> m_app;
    bool m_restarting = false;       // the settings stay for the next start
    bool m_skipBeforeStart = false;  // the files of the first start stay as they are
    std::string m_commandLine;
    BOOL m_started = FALSE;
    std::vector<std::string> m_fileAnswers;
    int m_fileDialogsAsked = 0;
};

// The window rectangle's centre.
inline POINT CentreOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
