// PreviewLink.h - CPreviewLink, the connection to the viewer on the target: it loads the
// viewer package (CViewerPackage), opens and closes the viewer stream, owns the 1 MiB ring
// of outgoing messages and the list of kept replies, runs the transfer thread (one per run:
// it builds the whole run from data copied on the user-interface thread and queues it in
// one piece) and the pipe thread (across runs: it writes the queued messages to the stream
// one by one, reconnects after a broken write and keeps the replies), and keeps the error
// state the threads leave behind for the user-interface thread to show at idle.
//
// Threads never show anything and are never terminated: every wait they make looks at the
// stop flag, so a stop ends them by themselves. The error state is published after its
// message id and text; the reply list has its own lock; the ring's writers share writer 0's
// lock.
//
// The stream, run and error calls the preview session and the main frame make are virtual:
// a test installs a link of its own (derived from this one) that answers them.
#pragma once

#include "preview/DividedRingBuffer.h"
#include "preview/PreviewReplyList.h"
#include "preview/PreviewRunData.h"
#include "preview/PreviewRunRecord.h"
#include "preview/PreviewTransferRun.h"
#include "preview/ViewerPackage.h"

#include <atomic>
#include <memory>
#include <mutex>

class CDocument;
class CPreviewDetail;
class CPreviewSession;

class CPreviewLink : public CDividedRingBuffer
{
public:
    // Error kinds kept by a failed OpenViewerStream (ErrorBusy: the pipe thread is making the
    // stream anew after a broken write).
    enum { ErrorNone = 0, ErrorNoConnection = 1, ErrorNoEnvironment = 2, ErrorNoLibrary = 3, ErrorBusy = 4 };
    // Error states the worker threads leave.
    enum { StateNone = 0, StateRetryable = 1, StateFatal = 2 };
    // The ring's size.
    static const DWORD kRingSize = 0x100000;

    // The waits of the link (milliseconds); tests shorten them.
    struct Timing {
        DWORD replyPoll = 100;       // between two looks for a reply
        int replyTries = 80;         // looks for a reply before giving up
        DWORD reopenDelay = 1000;    // after a broken write before reopening
        DWORD retryPause = 100;      // between two tries of a broken write
        DWORD retryLimit = 3000;     // tries of a broken write
        DWORD displayPause = 100;    // before each display control write
        DWORD afterRun = 1000;       // the transfer thread's rest after queueing
        DWORD stopWait = 4000;       // per thread when stopping
        DWORD converterWait = 5000;  // the converter script
    };

    // A link using the package's libraries (package: nullptr) or the given package.
    explicit CPreviewLink(std::unique_ptr<CViewerPackage> package = nullptr);
    ~CPreviewLink() override;
    CPreviewLink(const CPreviewLink&) = delete;
    CPreviewLink& operator=(const CPreviewLink&) = delete;

    // The session that holds this link (told by the session), or nullptr.
    void SetSession(CPreviewSession* session) { m_session = session; }
    CPreviewSession* GetSession() const { return m_session; }

    // ---- the stream and the package ----

    // TRUE when the stream is open; else with connect the session's connect (which reports a
    // failure when report is set), or OpenViewerStream outside a session.
    virtual BOOL EnsureStream(BOOL connect, BOOL report);
    // Opens the stream (the libraries loaded first when needed, 16 tries) and registers the
    // preview setup view for the viewer's notices; TRUE when a valid stream is open. A
    // failure keeps its kind for GetErrorKind. While the pipe thread lives the stream is its
    // own: none is opened beside it, even while it makes a broken one anew (ErrorBusy).
    virtual BOOL OpenViewerStream();
    // Unregisters the notice window, stops the threads unless keepThreads (FALSE, stream left
    // open, when they do not end) and closes the stream.
    virtual BOOL CloseViewerStream(BOOL keepThreads);
    // The viewer's video-memory use mode (1 = share mode); FALSE without an open stream or
    // an answer.
    virtual BOOL GetVramUseMode(int& mode);
    // The error kind of the last failed OpenViewerStream (ErrorNone when none is pending).
    virtual int GetErrorKind() const;
    // The stream is open.
    BOOL IsStreamOpen() const;
    // Both libraries are loaded.
    BOOL AreViewerLibrariesLoaded() const;
    // The target went away while nothing was being sent (the pipe broke and the stream could
    // not be opened again): TRUE once per loss; the caller lets the stream go. Asked on the
    // user-interface thread at idle: the pipe thread, while it lives, watches the stream
    // itself; without it the stream is looked at here. FALSE while an error of the threads
    // waits to be shown: its question says what became of the connection.
    BOOL IsConnectionLost();
    // Reads which banks may be used: every bank when the viewer is not in share mode, else
    // the banks its map shows free (bit i for bank A + i).
    WORD ReadVramAvailability();
    // The package (for the setup view's bank display and tests).
    CViewerPackage& GetPackage() { return *m_package; }
    // The viewer's notices go to the program's main window while a run goes on: it refits
    // and restarts the run when another tool takes banks (the setup view, registered when
    // the stream opened, gives way). The application's share mode is read again. Nothing
    // without a main window or outside a session. Called by the run commands and after the
    // stream was reopened.
    void HandNoticesToRunWindow();

    // ---- runs ----

    // Starts a run of record (nullptr: the last run's record again, as a refit left it):
    // connects when needed, keeps a copy of a record given as the last run's (and clears the
    // cannot-show flags: a new run is sent whole), looks the open documents of its files up
    // again, copies the data the run sends from them, saves the converter's inputs and starts
    // the transfer thread (and the pipe thread when none runs). FALSE when not started (no
    // stream, message 321 for four BG layers in share mode, 259 while the last transfer
    // thread still runs, a word on the status bar while the target still takes the last run,
    // no thread).
    BOOL StartRun(const CPreviewRunRecord* record);
    // Starts a run of data already copied (record: the run record it came from, copied as the
    // last run's for a restart; nullptr keeps the last run's); as StartRun without the
    // copying. Also the way a test times a run.
    BOOL StartRunData(std::unique_ptr<CPreviewRunData> data, const CPreviewRunRecord* record);
    // Starts the last run again (the main frame's restart after a refit); FALSE when refused.
    virtual BOOL StartPreview(WPARAM wParam, LPARAM lParam);
    // Fills the link's run record from setup, finds its open documents and starts the run.
    BOOL StartPreview(const CPreviewDetail& setup);
    // The run command while no setup window takes it: connects (the session reports a
    // failure), sends the preview document's setup and, when started, marks the target
    // connected and registers the main window for the viewer's notices; message 315 when
    // the run could not start for want of the libraries. FALSE when not started.
    virtual BOOL RunPreviewDocument(CDocument* previewDoc);
    // The record of the last run started (the link's own copy).
    const CPreviewRunRecord& GetRunRecord() const { return m_runRecord; }
    // A worker thread exists and no stop is under way.
    virtual BOOL IsTransferActive();
    // Stops both threads (the stop flag, then up to stopWait each); FALSE when one did not end.
    BOOL StopThreads();
    // StopThreads when a run is under way, then the error handler rests.
    BOOL StopPreview();
    // Sets the ring up afresh and frees the kept replies (only while no thread runs).
    BOOL ResetRing();
    // Stops the worker threads and empties the ring; TRUE when done.
    virtual BOOL StopAndReset();
    // The refit of a viewer notice: FitToShareMode of the last run's record with the
    // remembered BG counts; TRUE when the preview can run.
    virtual BOOL FitToShareMode();
    // Re-plans record (nullptr: the record of the last run, which a restart sends) for the
    // banks the viewer leaves the editor: message 360 and FALSE when BG0 is needed in share
    // mode; message 361 (Yes/No) when layers or palettes must stay hidden, FALSE on No; else
    // TRUE. affineCount and extendedCount (the affine and extended affine BGs of the BG mode)
    // are remembered for later refits; -1 takes the remembered ones, or those the record
    // shows when none were given yet. The record's display, BG and bank control are
    // rewritten whenever BG0 is not the obstacle, and the cannot-show flags set.
    BOOL FitToShareMode(CPreviewRunRecord* record, int affineCount, int extendedCount);
    // The layer or palette (ShareModeFit::Bg0 .. ObjExtendedPalette) the last refit left out.
    BOOL IsCannotShow(int flag) const;
    // Clears the cannot-show flags (StartRun does, for every new run).
    void ClearCannotShow();
    // Queues messages (one run of bytes) into the ring in one piece; FALSE when they do not
    // all fit (nothing queued).
    BOOL QueueMessages(const BYTE* messages, size_t size);
    // A run has queued its messages since start-up.
    BOOL IsTransferCompleted() const { return m_transferCompleted.load(std::memory_order_acquire); }
    // The last run started is still being made ready: its data was copied from the documents,
    // but its messages are not queued yet (nor has it failed). What the user edits meanwhile
    // waits for it: sent now, it would go to the places of the run before and be overwritten
    // by the run's older copy.
    BOOL IsRunBeingPrepared() const
    {
        return m_runsPrepared.load(std::memory_order_acquire) !=
               m_runsStarted.load(std::memory_order_acquire);
    }
    // The last run started has not ended yet (neither sent whole nor failed).
    BOOL IsRunUnderWay() const
    {
        return m_runsEnded.load(std::memory_order_acquire) != m_runsStarted.load(std::memory_order_acquire);
    }
    // The lists of the last run once its thread handed them over (nullptr when nothing new
    // came since the last call); called on the user-interface thread.
    std::unique_ptr<PreviewSentLists> TakeSentLists();

    // ---- errors ----

    // Shows the error the threads left (Abort/Retry/Ignore for a broken stream, else the
    // message), stopping the threads before the ring is reset. After the pipe thread
    // reopened the stream, the closed stream's registration ends and the notices go where
    // a run's go (HandNoticesToRunWindow); the setup view shows the banks anew. Nothing
    // when no error is pending.
    virtual void HandlePreviewError();
    // The error state, message id and text the threads left.
    int GetErrorState() const { return m_state.load(std::memory_order_acquire); }
    // An error of the threads waits to be shown at idle.
    bool IsErrorPending() const { return GetErrorState() != StateNone && !m_errorIdle; }
    UINT GetErrorMessageId() const;
    CString GetErrorText() const;
    // Leaves an error for the user-interface thread: the text of id (with the system's text
    // of systemError when withSystemText and it is not 0), then the state.
    // script, when given, is named as the place the script was looked for.
    void SetError(int state, UINT id, BOOL withSystemText = FALSE, DWORD systemError = 0,
                  const CString& script = CString());
    // Leaves a converter error: the text of id followed by text when not empty.
    void SetConverterError(UINT id, const CString& text);

    // ---- tests ----
    CPreviewReplyList& GetReplies() { return m_replies; }
    Timing& GetTiming() { return m_timing; }
    // Runs the converter instead of the script (tests); nullptr: the script.
    void SetConverterFunction(PreviewConverterFunction convert) { m_convert = std::move(convert); }
    // The folder the converter runs in (the project folder by default).
    void SetWorkingFolder(const CString& folder) { m_workingFolder = folder; }
    // The folder preview.bat is taken from, with its trailing backslash (tests); empty: the
    // program's folder.
    void SetScriptFolder(const CString& folder) { m_scriptFolder = folder; }
    // Waits until the transfer thread ended (tests); FALSE after timeout.
    BOOL WaitForTransferThread(DWORD timeout);

private:
    static DWORD WINAPI TransferThreadMain(LPVOID self);
    static DWORD WINAPI PipeThreadMain(LPVOID self);
    // A new run may start: no transfer thread still works (else message 259) and the target
    // has taken the last run whole (else the status bar says it is still being sent).
    BOOL IsReadyForRun();
    // Creates the transfer thread and, when none lives, the pipe thread; FALSE when one could
    // not be started.
    BOOL StartRunThreads();
    DWORD RunTransferThread();
    DWORD RunPipeThread();
    // Sleeps ms in short steps; false when a stop came meanwhile.
    bool RestUnlessStopped(DWORD ms);
    bool IsStopRequested() const { return m_pipeStop.load(std::memory_order_acquire); }
    // Pipe thread parts.
    bool WriteWithReconnect(const BYTE* message, DWORD size);
    bool ReceiveReply(std::vector<BYTE>& buffer);
    // Copies the run's data from the open documents (user-interface thread).
    void TakeRunData(CPreviewRunRecord& record, CPreviewRunData& data);
    void RegisterNoticeWindow();
    // Sets the message id and text, then publishes the state.
    void PublishError(int state, UINT id, const CString& text);
    BOOL IsFourBgInShareMode(const CPreviewRunRecord& record);
    static bool IsThreadRunning(HANDLE thread);
    // The pipe's far end is gone (the stream can neither be written nor read any more).
    static bool IsStreamBroken(HANDLE stream);
    // The pipe thread, idle: when the target went away, the stream is opened again as after a
    // broken write; false when that failed (the connection is lost) or a stop came.
    bool ReopenBrokenIdleStream();
    // Closes the broken stream, waits the reopen delay and opens the stream again into
    // stream (a valid handle or not); false when a stop came during the wait.
    bool ReplaceBrokenStream(HANDLE& stream);
    // Has the user-interface thread run its idle work soon, where the error, the notice of a
    // sent run or a lost connection a worker thread left is shown.
    void WakeUserInterface() const;
    // Run counting. The transfer thread of run `run` ended its work: the run is queued, or
    // failed.
    void PreparedRun(unsigned run, bool failed);
    // The pipe thread read the start of a run, and took the last message of what was queued.
    void StartOfRunRead();
    void QueuedMessagesSent();
    // No run goes on any more: the threads were stopped.
    void EndAllRuns();
    // Shows the text of id (0: the idle text) on the main window's status bar.
    static void ShowRunStatus(UINT id);

    CPreviewSession* m_session = nullptr;
    std::unique_ptr<CViewerPackage> m_package;
    Timing m_timing;
    std::atomic<HANDLE> m_stream{nullptr};
    int m_connectFailure = ErrorNone;
    CPreviewReplyList m_replies;

    HANDLE m_transferThread = nullptr;
    HANDLE m_pipeThread = nullptr;
    std::atomic<bool> m_pipeStop{false};
    std::atomic<bool> m_stopping{false};
    bool m_errorIdle = false;
    std::atomic<bool> m_reopened{false};
    std::atomic<bool> m_lost{false};  // the pipe thread found the target gone while idle
    // Runs are counted, so that one run's end never stands for another's. The number of the
    // last run started (on the user-interface thread); of the last whose transfer thread
    // queued it (after handing its lists over) or gave up; and of the last that ended, sent
    // whole or failed. A new run starts only once the last one ended; a target that goes
    // away before then broke it off.
    std::atomic<unsigned> m_runsStarted{0};
    std::atomic<unsigned> m_runsPrepared{0};
    std::atomic<unsigned> m_runsEnded{0};
    // The run the pipe thread sends now (its start read), 0 for none; its own.
    unsigned m_runSending = 0;
    // The number of the last run the target took whole.
    std::atomic<unsigned> m_runSent{0};
    DWORD m_userInterfaceThread = 0;  // the thread that made the link

    mutable std::mutex m_errorLock;
    std::atomic<int> m_state{StateNone};
    UINT m_messageId = 0;
    CString m_errorText;

    // The record of the last run, by value: a setup or a file it names may close while the
    // run goes on, and a restart (Retry, a refit) looks their documents up again.
    CPreviewRunRecord m_runRecord;
    std::unique_ptr<CPreviewRunData> m_runData;  // the transfer thread's data
    unsigned m_runNumber = 0;                    // the number of the run the transfer thread makes
    PreviewConverterFunction m_convert;
    CString m_workingFolder;
    CString m_scriptFolder;  // empty: the program's folder
    WORD m_usableBanks = 0x1FF;
    int m_refitAffineCount = -1;  // -1: taken from the record
    int m_refitExtendedCount = -1;
    bool m_cannotShow[7] = {};  // ShareModeFit's flags

    std::mutex m_sentLock;
    std::unique_ptr<PreviewSentLists> m_sentLists;
    std::atomic<bool> m_transferCompleted{false};
    // Set by the pipe thread once the target took the whole of a run (its last message
    // written); the user-interface thread's idle work then says so on the status bar, when
    // that run is the last one started.
    std::atomic<bool> m_sentNotice{false};
};

// Lets a link go: stops its threads and deletes it, unless a thread did not end, which still
// works on the link: such a link is left alive to it (with its stream, ring and libraries).
void ReleasePreviewLink(std::unique_ptr<CPreviewLink> link);
