// The whole program as it runs: the application object assembled by the program's own
// assembly (every editor's services and templates), started as the program starts, its main
// window shown; the tests reach it as a user does: real mouse clicks and keys through the
// system's input, commands chosen from the menu bar by their item text, and the saved files.
#pragma once

#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "app/main/ProgramAssembly.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace program_test {

const char kSettingsTree[] = "Software\\MORVANTA\\Tessarin";

// A menu item's text in both languages of the program (UTF-8), without the "&", the
// Japanese key mark "(&X)" and what follows a tab.
struct MenuText {
    const char* english;
    const char* japanese;
};

inline std::wstring Wide(const char* utf8)
{
    wchar_t text[256] = L"";
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, 256);
    return text;
}

// The label of a menu item without its "&", its "(&X)" key mark and what follows a tab.
inline std::wstring ItemLabel(HMENU menu, int position)
{
    wchar_t text[256] = L"";
    ::GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    std::wstring label;
    for (const wchar_t* c = text; *c != 0 && *c != L'\t'; ++c) {
        if (c[0] == L'(' && c[1] == L'&' && c[2] != 0 && c[3] == L')') {
            c += 3;
            continue;
        }
        if (*c != L'&')
            label += *c;
    }
    return label;
}

// The position of the item labelled text (in either language) in menu; -1 when none is.
inline int FindItem(HMENU menu, const MenuText& text)
{
    const std::wstring english = Wide(text.english), japanese = Wide(text.japanese);
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const std::wstring label = ItemLabel(menu, i);
        if (label == english || label == japanese)
            return i;
    }
    return -1;
}

// The application as the program makes it, without the keys held at start, and taking its
// services down at the end as the program does.
class CProgramApp : public CTessarinApp
{
public:
    BOOL IsKeyHeldAtStart(int) override { return FALSE; }
    int ExitInstance() override
    {
        const int code = CTessarinApp::ExitInstance();
        DisassembleProgram(*this);
        return code;
    }
};

class ProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, ::FindWindowA("Tessarin", nullptr));
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsTree);
        AssembleProgramOnStart();
        m_app = std::make_unique<CProgramApp>();
    }
    void TearDown() override
    {
        if (m_started) {
            // What remains open is given up without questions, then the program ends.
            std::vector<CDocument*> docs = OpenDocuments();
            for (CDocument* doc : docs)
                doc->SetModifiedFlag(FALSE);
            if (m_app->m_pDocManager != nullptr)
                m_app->m_pDocManager->CloseAllDocuments(FALSE);
            Pump();
            if (m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->m_hWnd != nullptr)
                m_app->m_pMainWnd->DestroyWindow();
            m_app->m_pMainWnd = nullptr;
            DropQuitMessages();
            m_app->ExitInstance();
        }
        m_app.reset();
        CTessarinApp::SetDocTemplateRegistrar(nullptr);
        CTessarinApp::SetPreviewServicesFactory(nullptr);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsTree);
    }

    // Starts the program with its main window shown and in front.
    void Start()
    {
        m_commandLine = "";
        m_app->SetStartupInfo(::GetModuleHandleA(nullptr), &m_commandLine[0], SW_SHOWNORMAL);
        m_started = m_app->InitInstance();
        ASSERT_TRUE(m_started);
        m_frame = m_app->m_pMainFrame;
        ASSERT_NE(nullptr, m_frame);
        m_frame->MoveWindow(0, 0, 1000, 720);
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        Settle();
    }

    // Runs the program's own loop over what is queued: each message through the
    // application's translation (accelerators included), then its idle work.
    void Pump()
    {
        for (int round = 0; round < 20; ++round) {
            MSG msg;
            int handled = 0;
            while (handled < 500 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                if (msg.message == WM_QUIT) {
                    ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
                    continue;
                }
                m_app->PumpMessage();
                ++handled;
            }
            m_app->RunIdle(0);
            if (handled == 0)
                break;
        }
    }
    // Pumps for a while, so that input sent through the system has arrived and been handled.
    void Settle(int milliseconds = 150)
    {
        const DWORD end = ::GetTickCount() + static_cast<DWORD>(milliseconds);
        do {
            Pump();
            ::Sleep(10);
        } while (static_cast<LONG>(end - ::GetTickCount()) > 0);
        Pump();
    }

    // Every document of every template.
    std::vector<CDocument*> OpenDocuments()
    {
        std::vector<CDocument*> docs;
        if (m_app->m_pDocManager == nullptr)
            return docs;
        POSITION tp = m_app->m_pDocManager->GetFirstDocTemplatePosition();
        while (tp != nullptr) {
            CDocTemplate* t = m_app->m_pDocManager->GetNextDocTemplate(tp);
            POSITION dp = t->GetFirstDocPosition();
            while (dp != nullptr)
                docs.push_back(t->GetNextDoc(dp));
        }
        return docs;
    }

    CDocument* Open(const std::string& path)
    {
        CDocument* doc = m_app->OpenDocumentFile(path.c_str());
        Settle();
        return doc;
    }

    // --- the menu bar ---------------------------------------------------------------------
    // The popup and position of the item at path (popups first); false when it is missing.
    bool FindMenuItem(std::initializer_list<MenuText> path, HMENU& popup, int& position)
    {
        HMENU menu = ::GetMenu(m_frame->GetSafeHwnd());
        // The menu is brought up to date as the system does when the user opens it.
        m_frame->SendMessage(WM_INITMENU, (WPARAM)menu, 0);
        const MenuText* texts = path.begin();
        for (size_t i = 0; i < path.size(); ++i) {
            const int at = FindItem(menu, texts[i]);
            if (at < 0)
                return false;
            if (i + 1 == path.size()) {
                popup = menu;
                position = at;
                return true;
            }
            HMENU sub = ::GetSubMenu(menu, at);
            if (sub == nullptr)
                return false;
            m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)sub, MAKELPARAM(at, FALSE));
            menu = sub;
        }
        return false;
    }
    bool HasMenuItem(std::initializer_list<MenuText> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        return FindMenuItem(path, popup, position);
    }
    // Whether the item at path is there and enabled, as the opened menu shows it.
    bool IsMenuItemEnabled(std::initializer_list<MenuText> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        if (!FindMenuItem(path, popup, position))
            return false;
        return (::GetMenuState(popup, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    bool IsMenuItemChecked(std::initializer_list<MenuText> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        return FindMenuItem(path, popup, position) &&
               (::GetMenuState(popup, position, MF_BYPOSITION) & MF_CHECKED) != 0;
    }
    // Chooses the item at path as the user does; false (and nothing happens) when it is
    // missing or disabled.
    bool Choose(std::initializer_list<MenuText> path)
    {
        HMENU popup = nullptr;
        int position = -1;
        if (!FindMenuItem(path, popup, position))
            return false;
        if ((::GetMenuState(popup, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0)
            return false;
        const UINT id = ::GetMenuItemID(popup, position);
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Settle();
        return true;
    }

    // --- input through the system ---------------------------------------------------------
    static void MoveMouseTo(POINT screen)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dx = ::MulDiv(screen.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
        in.mi.dy = ::MulDiv(screen.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &in, sizeof in);
    }
    static void Button(bool right, bool down)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                              : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        ::SendInput(1, &in, sizeof in);
    }
    // Chooses a document window from the Window menu's list of windows, by its title.
    bool ChooseWindow(CWnd* frame)
    {
        char title[256] = "";
        ::GetWindowTextA(frame->GetSafeHwnd(), title, sizeof title);
        HMENU bar = ::GetMenu(m_frame->GetSafeHwnd());
        m_frame->SendMessage(WM_INITMENU, (WPARAM)bar, 0);
        const int at = FindItem(bar, MenuText{"Window", "ウィンドウ"});
        HMENU popup = at >= 0 ? ::GetSubMenu(bar, at) : nullptr;
        if (popup == nullptr)
            return false;
        m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(at, FALSE));
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            char text[256] = "";
            ::GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
            const UINT id = ::GetMenuItemID(popup, i);
            if (id >= kFirstWindowItem && id < kFirstWindowItem + 10 && std::string(text) == title) {
                m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                Settle();
                return true;
            }
        }
        return false;
    }
    // The command of the Window menu's first listed window.
    static const UINT kFirstWindowItem = 53248;

    // A click at a client point of window (left, or right).
    void Click(HWND window, POINT client, bool right = false) { Drag(window, client, client, right); }
    // A press at from, a move to to and the release there (client points of window).
    void Drag(HWND window, POINT from, POINT to, bool right = false)
    {
        POINT a = from, b = to;
        ::ClientToScreen(window, &a);
        ::ClientToScreen(window, &b);
        MoveMouseTo(a);
        Settle(60);
        Button(right, true);
        Settle(60);
        if (a.x != b.x || a.y != b.y) {
            POINT mid = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            MoveMouseTo(mid);
            Settle(60);
            MoveMouseTo(b);
            Settle(60);
        }
        Button(right, false);
        Settle();
    }
    // Presses a key with Ctrl held (or alone).
    void Key(WORD key, bool ctrl = false)
    {
        INPUT in[4] = {};
        int n = 0;
        if (ctrl) {
            in[n].type = INPUT_KEYBOARD;
            in[n++].ki.wVk = VK_CONTROL;
        }
        in[n].type = INPUT_KEYBOARD;
        in[n++].ki.wVk = key;
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = key;
        in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
        if (ctrl) {
            in[n].type = INPUT_KEYBOARD;
            in[n].ki.wVk = VK_CONTROL;
            in[n++].ki.dwFlags = KEYEVENTF_KEYUP;
        }
        ::SendInput(n, in, sizeof in[0]);
        Settle();
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::unique_ptr<CProgramApp> m_app;
    CMainFrame* m_frame = nullptr;
    std::string m_commandLine;
    BOOL m_started = FALSE;
};

}  // namespace program_test
