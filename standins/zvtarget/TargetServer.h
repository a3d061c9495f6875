// TargetServer.h - CTargetServer, the pipe end of the target simulator: it serves the
// message-mode duplex pipe one client at a time, hands every message to the machine, writes
// the log and sends the replies, bent by the fault switches a harness sets meanwhile.
#pragma once

#include <windows.h>

#include <string>

#include "standins/TargetMachine.h"

// Faults of the stream, set by the control commands; each "next" fault serves one reply.
struct TargetFaults {
    DWORD delayNextReplyMs = 0;
    bool dropNextReply = false;
    bool loneShortReply = false;    // send a lone 5-byte reply instead of the next reply
    bool shortBeforeReply = false;  // send a 5-byte message before the next reply
    int breakAfterMessages = 0;     // break the pipe after that many more messages (0: never)
    int reconnectAfterMs = 0;       // after a break accept again after that long (-1: not until told)
    int refuseConnections = 0;      // connections to close at once
    int refuseAfterMs = 0;          // ... or after that long, in which nothing is read
};

class CTargetServer
{
public:
    CTargetServer(const std::string& logPath, DWORD bufferSize);
    ~CTargetServer();
    CTargetServer(const CTargetServer&) = delete;
    CTargetServer& operator=(const CTargetServer&) = delete;

    // Serves clients until Quit; FALSE when the pipe cannot be created (another simulator
    // serves it).
    BOOL Serve();
    // Creates the first pipe instance; FALSE when another simulator serves the pipe.
    BOOL Listen();
    // Makes Serve return.
    void Quit() { SetEvent(m_quit); }
    // Lets a server that broke the pipe for good accept clients again.
    void Accept() { SetEvent(m_accept); }
    // Stops taking messages from the pipe (the editor's writes then wait, as behind a target
    // that hangs) or takes them again.
    void Hold(bool hold)
    {
        if (hold)
            ResetEvent(m_reading);
        else
            SetEvent(m_reading);
    }

    // The machine and the faults, used under the lock.
    void Lock() { EnterCriticalSection(&m_lock); }
    void Unlock() { LeaveCriticalSection(&m_lock); }
    CTargetMachine& Machine() { return m_machine; }
    TargetFaults& Faults() { return m_faults; }
    int GetMessageCount() const { return m_messages; }
    int GetConnectionCount() const { return m_connections; }
    // After each completed run, the four BG layers are written as bg0.bmp to bg3.bmp there, and
    // the composed screen as display.bmp.
    void SetPictureFolder(const std::string& folder) { m_pictureFolder = folder; }
    // Appends a line of the given direction ("in", "out", "event") to the log.
    void Log(const char* direction, const std::string& fields, const std::string& violation = std::string());

private:
    enum Wait { Done, Quitting, Failed };

    BOOL CreateInstance();
    void CloseInstance();
    Wait WaitIo(OVERLAPPED& overlapped, DWORD& transferred);
    Wait Connect();
    // Serves one client until it leaves, the pipe breaks or the simulator quits.
    Wait ServeClient();
    Wait ReadMessage(std::vector<BYTE>& message);
    // Waits while the server holds; Quitting when it quits meanwhile.
    Wait WaitWhileHeld();
    Wait SendReply(const std::vector<BYTE>& reply);
    Wait Write(const BYTE* bytes, size_t size);
    // Waits ms (forever for -1) or until Accept or Quit; FALSE on Quit.
    bool WaitToAccept(int ms);

    void WritePictures();

    std::string m_logPath;
    std::string m_pictureFolder;
    DWORD m_bufferSize;
    CRITICAL_SECTION m_lock;
    HANDLE m_quit;
    HANDLE m_accept;
    HANDLE m_reading;  // set while messages are taken from the pipe
    HANDLE m_io;
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    CTargetMachine m_machine;
    TargetFaults m_faults;
    DWORD m_start;
    int m_sequence = 0;
    int m_messages = 0;
    int m_connections = 0;
    bool m_broken = false;  // the last client's pipe was broken on purpose
};
