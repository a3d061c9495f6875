// CDdeShellServer: the small DDE server the shell talks to when a file type's "open" verb
// carries a ddeexec command. It owns a hidden top-level window (DDE conversations start
// with a broadcast to top-level windows), accepts conversations for one application and
// topic, and hands the path of each "open" command to a handler.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <functional>

class CDdeShellServer
{
public:
    // Opens one file; false when it could not (the command is then answered negatively).
    using OpenHandler = std::function<bool(const CString& path)>;

    CDdeShellServer() = default;
    ~CDdeShellServer();
    CDdeShellServer(const CDdeShellServer&) = delete;
    CDdeShellServer& operator=(const CDdeShellServer&) = delete;

    // Creates the server's window, answering conversations for application and topic
    // (compared without case; a client that names none of them is answered too). FALSE
    // when the window cannot be made or the server runs already.
    BOOL Start(LPCTSTR application, LPCTSTR topic, OpenHandler handler);
    // Ends the conversations and destroys the window; nothing when not started.
    void Stop();
    // The server's window (nullptr when not started).
    HWND GetWindow() const { return m_hWnd; }

    // The path of an open command: "open <path>" or "[open("<path>")]" (the verb without
    // case, the path with or without quotes). FALSE for any other command or no path.
    static BOOL ParseOpenCommand(const char* command, CString& path);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnInitiate(HWND client, LPARAM lParam);
    void OnExecute(HWND client, LPARAM lParam);

    HWND m_hWnd = nullptr;
    CString m_application;
    CString m_topic;
    OpenHandler m_handler;
};
