// PreviewSession.h - CPreviewSession, the preview session of the running program: the link to
// the viewer on the target and the transfer map of the last run (both owned), whether the
// target counts as connected, whether edited data waits to be resent at idle, and the viewer's
// video-memory share mode as last asked. The program's shell owns one session for its whole
// life and installs it (SetPreviewSession), so that the preview's windows and the link find
// the running link and the session's state without knowing the shell.
//
// The session lives longer than any link it holds: a link can be replaced (tests install
// their own), and a program without a link still answers for the session (idle, nothing
// connected).
#pragma once

#include <windows.h>

#include <memory>

class CDocTemplate;
class CPreviewLink;
class CPreviewTransferMap;

class CPreviewSession
{
public:
    // The preview states.
    enum { StateIdle = 0, StateConnected = 2 };  // connected: edits are resent at idle

    CPreviewSession();
    ~CPreviewSession();
    CPreviewSession(const CPreviewSession&) = delete;
    CPreviewSession& operator=(const CPreviewSession&) = delete;

    // The link, or nullptr without one.
    CPreviewLink* GetLink() const { return m_link.get(); }
    // Replaces the link (the old one is deleted; nullptr leaves none); the link and the
    // transfer map are told of each other and of this session.
    void SetLink(std::unique_ptr<CPreviewLink> link);
    // The transfer map, or nullptr without one.
    CPreviewTransferMap* GetTransferMap() const { return m_transferMap.get(); }
    // Replaces the transfer map (the old one is deleted; nullptr leaves none); it resends
    // through this session's link.
    void SetTransferMap(std::unique_ptr<CPreviewTransferMap> map);

    // TRUE when there is a link and its stream is open.
    BOOL IsStreamOpen() const;
    // TRUE at once without a link, or when connected and the link's stream is open; else
    // opens the viewer stream: on failure, with report, string 466 (no environment), 467 (no
    // library) or 371 (anything else) by the link's error kind, and FALSE; on success the
    // connected mark and the connected state are set and the preview setup view (when made)
    // shows its bank usage again. A connection the user let go or that was lost is made
    // again only when asked for (report set: the Connect command, a run); a quiet connect
    // (report not set) then fails.
    BOOL Connect(BOOL report);
    // With a link that is connected (by the mark or its open stream): closes the stream
    // without keeping the threads and, when that succeeded, clears the mark and the state;
    // the setup view shows the banks unconnected.
    void Disconnect();
    // The target went away or the user gave the run up: as Disconnect, also when nothing
    // counts as connected any more.
    void LoseConnection();
    // Whether the commands that connect and disconnect are enabled: Connect while not
    // connected with an open stream, Disconnect only then.
    BOOL CanConnect() const { return !IsConnectedAndOpen(); }
    BOOL CanDisconnect() const { return IsConnectedAndOpen(); }
    // Has the transfer map resend the edited data, then allows the resend at idle.
    void ResendEdits();
    // A run reached the target: the target counts as connected.
    void MarkRunStarted() { m_connected = TRUE; }
    // Asks the link for the video-memory use mode and remembers whether it is the share mode
    // (1; a link without an answer counts as not). Nothing without a link.
    void UpdateVramShareMode();
    // The share mode as last asked.
    BOOL IsShareMode() const { return m_vramShareMode; }
    // Idle work: in the connected state, the resend (when allowed) and the link's pending
    // error.
    void OnIdle();
    // Allows or stops the resend at idle (the program allows it once it runs).
    void EnableResend(BOOL enable) { m_resendEnabled = enable; }
    // The end of the program: no more resends, the target let go, nothing connected.
    void End();
    // Sends the preview document opened last of previewTemplate through the link (the run
    // command while no preview setup view takes it); nothing without a link or a document.
    void RunLastPreviewDocument(CDocTemplate* previewTemplate);

    // The session's state (the shell's callers and tests read and set it directly).
    BOOL m_connected = FALSE;      // the target counts as connected
    int m_state = StateIdle;       // StateIdle or StateConnected
    BOOL m_resendEnabled = FALSE;  // edits may be resent at idle
    BOOL m_vramShareMode = FALSE;  // the viewer's share mode as last asked
    BOOL m_letGo = FALSE;          // disconnected or lost: no quiet connect until asked

private:
    BOOL IsConnectedAndOpen() const { return m_connected && IsStreamOpen(); }
    // Closes the stream and, when it closed, clears the mark and the state; the setup view
    // (when made) shows the banks as they are now and turns its Get Viewer Value commands off.
    void LetGo();

    // The map is let go before the link it resends through.
    std::unique_ptr<CPreviewLink> m_link;
    std::unique_ptr<CPreviewTransferMap> m_transferMap;
};

// The session of the running program (installed by the shell that owns it), or nullptr.
CPreviewSession* GetPreviewSession();
// Installs the session GetPreviewSession returns (nullptr: none).
void SetPreviewSession(CPreviewSession* session);
// The running program's link and transfer map, nullptr without a session or without one.
CPreviewLink* GetPreviewLink();
CPreviewTransferMap* GetPreviewTransferMap();
