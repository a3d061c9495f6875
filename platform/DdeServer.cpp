// CDdeShellServer: conversations with the shell for its ddeexec "open" commands.
#include "DdeServer.h"

#include <dde.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {
// Answers DDE conversations through a hidden window and turns open commands into calls of the
// handler. Start creates the window and passes the object along, so that WindowProc can find it
// again. An initiate message goes to OnInitiate, which compares application and topic; an execute
// message goes to OnExecute, which gets the path from ParseOpenCommand, calls the handler and
// posts the acknowledgement. All of this runs on the thread that called Start, which therefore has
// to pump messages.
const char kWindowClass[] = "TessarinDdeServer";

// The text of a global atom (empty for atom 0 or an unknown one).
CString AtomText(ATOM atom)
{
    char text[256] = {};
    if (atom != 0)
        ::GlobalGetAtomNameA(atom, text, sizeof(text));
    return CString(text);
}

// A text shorter than the prefix fails at its terminator, so nothing beyond the end is read. The
// casts keep bytes above 127 from reaching tolower as negative values.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*prefix)))
            return false;
    return true;
}
}  // namespace

CDdeShellServer::~CDdeShellServer() { Stop(); }

BOOL CDdeShellServer::Start(LPCTSTR application, LPCTSTR topic, OpenHandler handler)
{
    if (m_hWnd != nullptr || application == nullptr || topic == nullptr)
        return FALSE;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    // Stop leaves the class registered, so a later Start finds it here and skips the registration.
    if (!::GetClassInfoA(instance, kWindowClass, &wc)) {
        wc.lpfnWndProc = &CDdeShellServer::WindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = kWindowClass;
        if (!::RegisterClassA(&wc))
            return FALSE;
    }
    m_application = application;
    m_topic = topic;
    m_handler = std::move(handler);
    // A hidden top-level window: broadcasts reach it, the user never sees it.
    m_hWnd = ::CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    return m_hWnd != nullptr;
}

void CDdeShellServer::Stop()
{
    if (m_hWnd == nullptr)
        return;
    HWND window = m_hWnd;
    // Cleared before the window goes, so GetWindow already returns nullptr while the destruction
    // messages run.
    m_hWnd = nullptr;
    ::DestroyWindow(window);
    m_handler = nullptr;
}

BOOL CDdeShellServer::ParseOpenCommand(const char* command, CString& path)
{
    path.Empty();
    if (command == nullptr)
        return FALSE;
    while (std::isspace(static_cast<unsigned char>(*command)))
        ++command;
    std::string text;
    if (StartsWithNoCase(command, "[open(")) {
        // [open("path")] : the text between the parentheses.
        const char* start = command + 6;
        // The last parenthesis closes the command, so a path may contain some itself:
        // [open("C:\a(1).txt")] yields "C:\a(1).txt" with its quotes, which are removed below.
        const char* end = std::strrchr(start, ')');
        if (end == nullptr)
            return FALSE;
        // The blank after the verb is required, so "opened x" is rejected. Index 4 is readable
        // because the four letters before it matched.
        text.assign(start, end);
    } else if (StartsWithNoCase(command, "open") && std::isspace(static_cast<unsigned char>(command[4]))) {
        text = command + 5;
    } else {
        return FALSE;
    }
    // Surrounding blanks and one pair of quotes go.
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return FALSE;
    text = text.substr(first, last - first + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    // A quote left inside means more than one quoted part: "a" "b" has become a" "b here and is
    // refused. An empty pair of quotes fails as well.
    if (text.empty() || text.find('"') != std::string::npos)
        return FALSE;
    path = text.c_str();
    return TRUE;
}

LRESULT CALLBACK CDdeShellServer::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object pointer given to CreateWindowExA is stored with the window; messages arriving
    // earlier find self null and get default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CDdeShellServer*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (message) {
    case WM_DDE_INITIATE:
        if (self != nullptr)
            return self->OnInitiate(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_DDE_EXECUTE:
        if (self != nullptr)
            self->OnExecute(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_DDE_TERMINATE:
        ::PostMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    // Detaches the object, so a message after this point cannot reach it through the window.
    case WM_NCDESTROY: ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0); break;
    default: break;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

LRESULT CDdeShellServer::OnInitiate(HWND client, LPARAM lParam)
{
    if (client == nullptr || client == m_hWnd)
        return 0;
    const CString application = AtomText(LOWORD(lParam));
    const CString topic = AtomText(HIWORD(lParam));
    // An atom of 0 gives an empty text, which matches whatever this server is called; a named
    // application or topic must match its counterpart.
    if ((!application.IsEmpty() && application.CompareNoCase(m_application) != 0) ||
        (!topic.IsEmpty() && topic.CompareNoCase(m_topic) != 0))
        return 0;
    // The client owns the atoms of the answer; they are deleted here only when it is gone.
    const ATOM applicationAtom = ::GlobalAddAtomA(m_application);
    const ATOM topicAtom = ::GlobalAddAtomA(m_topic);
    // A zero result alone does not prove that the client failed, hence the extra IsWindow test
    // before the atoms are deleted.
    if (!::SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd),
                        MAKELPARAM(applicationAtom, topicAtom)) &&
        !::IsWindow(client)) {
        ::GlobalDeleteAtom(applicationAtom);
        ::GlobalDeleteAtom(topicAtom);
    }
    return 0;
}

void CDdeShellServer::OnExecute(HWND client, LPARAM lParam)
{
    // The execute message carries the command block itself, not a packed pair.
    const auto commandHandle = static_cast<UINT_PTR>(lParam);
    auto commands = reinterpret_cast<HGLOBAL>(commandHandle);
    // Stays false when the block cannot be locked, the command does not parse or no handler is
    // set, so these cases are answered negatively too.
    bool done = false;
    CString path;
    // The command is read at most up to its block's size, so an unterminated one is safe.
    if (const char* text = commands != nullptr ? static_cast<const char*>(::GlobalLock(commands)) : nullptr) {
        const SIZE_T size = ::GlobalSize(commands);
        // Working on a copy lets the block be unlocked before the handler runs, however long that
        // takes.
        const std::string command(text, strnlen(text, size));
        ::GlobalUnlock(commands);
        if (ParseOpenCommand(command.c_str(), path) && m_handler)
            done = m_handler(path);
    }
    DDEACK ack = {};
    ack.fAck = done ? 1 : 0;
    WORD status = 0;
    // The bit field travels as a plain word: 0x8000 when the file was opened, 0 when not.
    std::memcpy(&status, &ack, sizeof(status));
    // The answer carries the command handle back to the client, which owns that block; it is not
    // freed here.
    const LPARAM answer = ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, status, commandHandle);
    // A posted answer belongs to the receiver; only when posting fails must the packed value be
    // released here.
    if (!::PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd), answer))
        ::FreeDDElParam(WM_DDE_ACK, answer);
}
