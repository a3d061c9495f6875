// The shell's DDE server: a client window holds a real conversation with it (initiate,
// execute, terminate) as the shell does for a ddeexec "open" command.
#include <gtest/gtest.h>

#include "platform/DdeServer.h"
#include "support/MessagePump.h"

#include <dde.h>

#include <string>
#include <vector>

namespace {

// The client side of the conversation: a hidden window that records the answers.
class DdeClient
{
public:
    // Stores the object in the window's user data so that the static Proc can find it. Messages
    // sent while the window is being created arrive before that, find a null pointer and get the
    // default handling.
    DdeClient()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &DdeClient::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "DdeServerTestClient";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~DdeClient() { ::DestroyWindow(m_hWnd); }

    // Sends the initiate message for application and topic to server; the server that
    // answered, or nullptr.
    HWND Initiate(HWND server, const char* application, const char* topic)
    {
        // Proc takes an acknowledgement as the answer to an initiate message only while m_server
        // is null, so the reset must come before the send, also when an earlier call has found a
        // server.
        m_server = nullptr;
        // A null name gives atom 0, which in DDE stands for any application or any topic. Real
        // atoms are counted, so each one added here is deleted once after the send.
        const ATOM a = application ? ::GlobalAddAtomA(application) : 0;
        const ATOM t = topic ? ::GlobalAddAtomA(topic) : 0;
        ::SendMessageA(server, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(a, t));
        if (a)
            ::GlobalDeleteAtom(a);
        if (t)
            ::GlobalDeleteAtom(t);
        // No pumping is needed: a server sends its answer while SendMessage is still running, so
        // Proc has already set m_server if there was one.
        return m_server;
    }
    // Posts an execute message with command; the answer's fAck after pumping (-1: none).
    int Execute(HWND server, const std::string& command)
    {
        m_ack = -1;
        // DDE passes the handle of a movable block, and the client keeps ownership of it for an
        // execute message, so it is freed below after the wait. The extra byte holds the closing
        // null: "open" takes 5 bytes.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
        char* text = static_cast<char*>(::GlobalLock(block));
        memcpy(text, command.c_str(), command.size() + 1);
        ::GlobalUnlock(block);
        ::PostMessageA(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(m_hWnd),
                       reinterpret_cast<LPARAM>(block));
        // The answer is posted, so it reaches Proc only when this thread pumps. The loop ends as
        // soon as m_ack is 0 or 1, and gives up after 20 rounds of 5 ms sleeps, roughly 100 ms.
        for (int i = 0; i < 20 && m_ack < 0; ++i) {
            PumpMessages();
            ::Sleep(5);
        }
        ::GlobalFree(block);
        return m_ack;
    }
    // Ending a conversation takes a terminate message from both sides: this posts the client's and
    // waits, as Execute does, for the server's. False means none came in time.
    bool Terminate(HWND server)
    {
        m_terminated = false;
        ::PostMessageA(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
        for (int i = 0; i < 20 && !m_terminated; ++i) {
            PumpMessages();
            ::Sleep(5);
        }
        return m_terminated;
    }
    // Names from the latest initiate answer. An unanswered Initiate leaves the old ones in place.
    std::string m_application, m_topic;

private:
    // WM_DDE_ACK has two layouts. In answer to an initiate message lParam holds two atoms
    // directly; in answer to an execute message it is a packed value that must be unpacked and
    // freed.
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<DdeClient*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (self != nullptr && message == WM_DDE_ACK) {
            if (self->m_server == nullptr) {
                // The answer to the initiate message: the atoms are ours to delete.
                char text[256] = {};
                ::GlobalGetAtomNameA(LOWORD(lParam), text, sizeof(text));
                self->m_application = text;
                ::GlobalGetAtomNameA(HIWORD(lParam), text, sizeof(text));
                self->m_topic = text;
                ::GlobalDeleteAtom(LOWORD(lParam));
                ::GlobalDeleteAtom(HIWORD(lParam));
                // From here on a further acknowledgement is read as the answer to an execute
                // message.
                self->m_server = reinterpret_cast<HWND>(wParam);
            } else {
                // The parts must be taken out before the packed value is freed. The returned
                // handle is the command block, which Execute frees through its own variable.
                UINT_PTR status = 0, handle = 0;
                ::UnpackDDElParam(WM_DDE_ACK, lParam, &status, &handle);
                ::FreeDDElParam(WM_DDE_ACK, lParam);
                // The top bit of the status, 0x8000, is the fAck flag: set means accepted, clear
                // means refused.
                self->m_ack = (status & 0x8000) != 0 ? 1 : 0;
            }
            return 0;
        }
        if (self != nullptr && message == WM_DDE_TERMINATE) {
            // No reply is posted, because this message is already the server's reply to the one
            // from Terminate.
            self->m_terminated = true;
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    HWND m_hWnd = nullptr;
    HWND m_server = nullptr;
    // -1 while no answer has come, 0 for refused, 1 for accepted.
    int m_ack = -1;
    bool m_terminated = false;
};

}  // namespace

TEST(DdeShellServer, OpenCommandsAreParsed)
{
    // The verb ignores case but must stand alone, so "opened" fails. An unquoted path may contain
    // spaces and loses only the outer ones: "  open   C:\\x y.kob  " gives "C:\\x y.kob". A quote
    // left inside a quoted path fails the command.
    const struct {
        const char* command;
        bool ok;
        const char* path;
    } cases[] = {
        {"open C:\\art\\hero.kcg", true, "C:\\art\\hero.kcg"},
        {"OPEN \"C:\\my art\\hero.kcg\"", true, "C:\\my art\\hero.kcg"},
        {"[open(\"C:\\my art\\a.ksc\")]", true, "C:\\my art\\a.ksc"},
        {"  open   C:\\x y.kob  ", true, "C:\\x y.kob"},
        {"open", false, ""},
        {"open ", false, ""},
        {"opened C:\\x", false, ""},
        {"print C:\\x.kcg", false, ""},
        {"open \"C:\\a\"b\"", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // Each case gets a new string, so a refused command must leave it empty to match the
        // table.
        CString path;
        EXPECT_EQ(c.ok, CDdeShellServer::ParseOpenCommand(c.command, path) != FALSE) << c.command;
        EXPECT_STREQ(c.path, path) << c.command;
    }
    CString path;
    EXPECT_FALSE(CDdeShellServer::ParseOpenCommand(nullptr, path));
}

TEST(DdeShellServer, AConversationOpensTheNamedFile)
{
    // Declared before the server so that it outlives it: the callback writes to this vector by
    // reference.
    std::vector<std::string> opened;
    CDdeShellServer server;
    ASSERT_TRUE(server.Start("Tessarin", "system", [&](const CString& path) {
        // The path is recorded before the verdict, so a refused file also shows up in the list
        // checked below.
        opened.push_back(path.GetString());
        return path.Right(4) != ".bad";
    }));
    // The null callback passed here must not replace the first one, which the execute commands
    // below still rely on.
    EXPECT_FALSE(server.Start("Tessarin", "system", nullptr));  // running already
    // Kept in a local because GetWindow returns null after Stop, and the last checks still need
    // the old handle.
    HWND window = server.GetWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(::IsWindowVisible(window));

    DdeClient client;
    // Application and topic must both match; each of these two calls gets one of them wrong.
    EXPECT_EQ(nullptr, client.Initiate(window, "Other", "system"));
    EXPECT_EQ(nullptr, client.Initiate(window, "Tessarin", "other"));
    EXPECT_EQ(window, client.Initiate(window, "TESSARIN", "System"));
    // Global atoms ignore case: the answer names the client's own atoms.
    EXPECT_EQ(0, ::lstrcmpiA("Tessarin", client.m_application.c_str()));
    EXPECT_EQ(0, ::lstrcmpiA("system", client.m_topic.c_str()));
    EXPECT_EQ(window, client.Initiate(window, nullptr, nullptr));  // any server of any topic

    EXPECT_EQ(1, client.Execute(window, "open C:\\art\\hero.kcg"));
    EXPECT_EQ(1, client.Execute(window, "[open(\"C:\\my art\\map.ksc\")]"));
    // Refused for its verb, so the callback is not called. The next command is well formed and
    // reaches the callback, which returns false for ".bad". Both give 0, but only the second adds
    // a path, making three in all.
    EXPECT_EQ(0, client.Execute(window, "print C:\\art\\hero.kcg"));
    EXPECT_EQ(0, client.Execute(window, "open C:\\art\\file.bad"));
    EXPECT_EQ((std::vector<std::string>{"C:\\art\\hero.kcg", "C:\\my art\\map.ksc", "C:\\art\\file.bad"}),
              opened);
    EXPECT_TRUE(client.Terminate(window));

    server.Stop();
    EXPECT_EQ(nullptr, server.GetWindow());
    EXPECT_FALSE(::IsWindow(window));
    server.Stop();  // twice is harmless
}
