// The program started once for the test program, its menu bar driven by item texts, and
// its file dialogs answered.
#include "tests/assembled/AssembledProgram.h"

#include "app/SceneDocManager.h"
#include "platform/CommonDialogs.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "support/MessagePump.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs the application's startup and exit around a test suite and lets tests drive it through its
// real menu bar. ChooseMenu finds items by their text and sends the resulting command to the main
// frame, while file dialogs opened on the way are answered from the list given to
// AnswerFileDialogs. One running instance serves the tests of a suite: TearDown closes its
// documents, but other state carries over. Settle follows each of these steps so that posted
// messages and idle work are done before a test looks at the result.
const char kTree[] = "Software\\MORVANTA\\Tessarin";

BOOL g_started = FALSE;

// The first call measures with the terminator included, so the string is made one shorter. A
// failed conversion, size 0, gives an empty string.
std::string Utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    return out;
}

// An item's text as read: without the accelerator after a TAB, a Japanese "(&X)" mnemonic
// and the '&' marks.
std::string PlainItemText(HMENU menu, int position)
{
    wchar_t text[256] = L"";
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    std::string plain = Utf8(text);
    const size_t tab = plain.find('\t');
    if (tab != std::string::npos)
        plain.erase(tab);
    // For example, "開く(&O)...\tCtrl+O" has lost its tail at the TAB and here loses the four bytes
    // "(&O)", leaving "開く...".
    const size_t mnemonic = plain.find("(&");
    if (mnemonic != std::string::npos && mnemonic + 3 < plain.size() && plain[mnemonic + 3] == ')')
        plain.erase(mnemonic, 4);
    std::string out;
    for (char c : plain)
        if (c != '&')
            out += c;
    return out;
}

// Whether text is one of the '|'-separated alternatives of step.
bool Matches(const std::string& text, const char* step)
{
    // Alternatives are compared whole and byte for byte: "Open|開く" does not match an item
    // "Open...".
    std::string alternatives(step);
    size_t start = 0;
    for (;;) {
        const size_t bar = alternatives.find('|', start);
        if (alternatives.substr(start, bar == std::string::npos ? std::string::npos : bar - start) == text)
            return true;
        if (bar == std::string::npos)
            return false;
        start = bar + 1;
    }
}

}  // namespace

void AssembledProgram::SetUpTestSuite()
{
    if (g_started)
        return;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    static char commandLine[] = "";
    CTessarinApp& app = App();
    app.SetStartupInfo(::GetModuleHandleA(nullptr), commandLine, SW_SHOWNORMAL);
    g_started = app.InitInstance();
    // On failure g_started stays FALSE, so SetUp fails each test and TearDownTestSuite has nothing
    // to end.
    ASSERT_TRUE(g_started);
    Settle();
}

void AssembledProgram::TearDownTestSuite()
{
    if (!g_started)
        return;
    g_started = FALSE;
    CTessarinApp& app = App();
    if (app.m_pMainWnd != nullptr && app.m_pMainWnd->m_hWnd != nullptr)
        app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    // A WM_QUIT left from destroying the main window would otherwise reach a later message loop of
    // this process.
    DropQuitMessages();
    app.ExitInstance();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
}

void AssembledProgram::SetUp()
{
    ASSERT_TRUE(g_started);
    ASSERT_NE(App().m_pMainWnd, nullptr);
}

void AssembledProgram::TearDown()
{
    // The hook installed by AnswerFileDialogs captures this fixture, so it must go before the
    // fixture is destroyed.
    SetFileDialogHook(nullptr);
    // Lives to the end of the function, so it covers both the closing of documents and Settle.
    MessageBoxRecorder quiet;
    if (CSceneDocManager* manager = App().GetSceneDocManager()) {
        manager->ClearAllModifiedFlags();
        manager->CloseAllDocuments(FALSE);
    }
    Settle();
}

CTessarinApp& AssembledProgram::App() { return *GetTessarinApp(); }

CMainFrame& AssembledProgram::Frame() { return *static_cast<CMainFrame*>(App().m_pMainWnd); }

bool AssembledProgram::IsJapanese() { return PRIMARYLANGID(GetResourceLanguage()) == LANG_JAPANESE; }

const char* AssembledProgram::Text(const char* english, const char* japanese)
{
    return IsJapanese() ? japanese : english;
}

bool AssembledProgram::ChooseMenu(std::initializer_list<const char*> path)
{
    HWND frame = Frame().GetSafeHwnd();
    HMENU menu = ::GetMenu(frame);
    UINT command = 0;
    size_t step = 0;
    for (const char* text : path) {
        ++step;
        if (menu == nullptr) {
            ADD_FAILURE() << "no menu before \"" << text << "\"";
            return false;
        }
        int found = -1;
        // The first matching item wins when several share a text.
        for (int i = 0; i < ::GetMenuItemCount(menu) && found < 0; ++i)
            if (Matches(PlainItemText(menu, i), text))
                found = i;
        if (found < 0) {
            std::string items;
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                items += " \"" + PlainItemText(menu, i) + "\"";
            ADD_FAILURE() << "no menu item \"" << text << "\" among" << items;
            return false;
        }
        // For an item with a popup the high byte holds its item count; the two flags tested lie in
        // the low byte, so the count cannot disturb them.
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(found), MF_BYPOSITION);
        if (state & (MF_GRAYED | MF_DISABLED)) {
            ADD_FAILURE() << "menu item \"" << text << "\" is disabled";
            return false;
        }
        HMENU popup = ::GetSubMenu(menu, found);
        // The last step must name a command and each earlier one a popup; anything else fails the
        // test and sends no command.
        if (step == path.size()) {
            if (popup != nullptr) {
                ADD_FAILURE() << "\"" << text << "\" opens a popup";
                return false;
            }
            command = ::GetMenuItemID(menu, found);
            break;
        }
        if (popup == nullptr) {
            ADD_FAILURE() << "\"" << text << "\" has no popup";
            return false;
        }
        // Opening the popup runs the enabling of its items, as on screen.
        ::SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(found, FALSE));
        // Set only after WM_INITMENUPOPUP was handled, so the next round reads the updated item
        // states.
        menu = popup;
    }
    ::SendMessageA(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    // SendMessage returns once the command's handler has finished, so file dialog answers must be
    // in place before ChooseMenu is called.
    Settle();
    return true;
}

// Replaces answers left from an earlier call. With {"a", ""} the first dialog gets "a", the second
// is cancelled by the empty path, and later ones are cancelled because the list is used up.
void AssembledProgram::AnswerFileDialogs(std::vector<std::string> paths)
{
    m_fileAnswers = std::move(paths);
    SetFileDialogHook([this](CFileDialog& dialog) -> INT_PTR {
        ++m_fileDialogsAsked;
        if (m_fileAnswers.empty())
            return IDCANCEL;
        // Copied, since erasing the front element would invalidate a reference to it.
        const std::string path = m_fileAnswers.front();
        m_fileAnswers.erase(m_fileAnswers.begin());
        if (path.empty() || !dialog.SetResultPath(path.c_str()))
            return IDCANCEL;
        return IDOK;
    });
}

CDocument* AssembledProgram::OpenThroughMenu(const std::string& path)
{
    // The new document is recognised by its absence from this list, so the result is null when the
    // command adds none.
    const std::vector<CDocument*> before = OpenDocuments();
    AnswerFileDialogs({path});
    if (!ChooseMenu({"File|ファイル", "Open...|開く..."}))
        return nullptr;
    for (CDocument* doc : OpenDocuments())
        if (std::find(before.begin(), before.end(), doc) == before.end())
            return doc;
    return nullptr;
}

std::vector<CDocument*> AssembledProgram::OpenDocuments()
{
    std::vector<CDocument*> documents;
    CSceneDocManager* manager = App().GetSceneDocManager();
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

void AssembledProgram::Settle()
{
    // Idle work may post messages and messages may create idle work, hence the repeats. The
    // limits, at most nine OnIdle calls, keep it from looping forever when OnIdle keeps asking for
    // more.
    for (int round = 0; round < 3; ++round) {
        PumpMessages();
        for (LONG count = 0; count < 3 && App().OnIdle(count); ++count) {
        }
    }
    DropQuitMessages();
}

POINT CentreOf(HWND window)
{
    // Screen coordinates; zeroed first, so a failed GetWindowRect yields (0, 0).
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
