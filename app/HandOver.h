// HandOver.h - the single-instance hand-over between two running copies of the program.
//
// The first copy owns the mutex "Bramweld ZERTA CharacterEditor". A second copy started
// with a file name writes the name into a 4096-byte shared block and sends the registered
// message "Tessarin File Open Message" to the first copy's main window (class "Tessarin");
// the window copies the name out of the block while the sender waits and opens it only
// after the sender has been answered, so a second copy never waits on what the opening
// shows. A first copy that is closing takes no more files; the second copy then waits for
// it to end and starts as the first copy itself.
//
// The block lives in the session's own namespace ("Local\") and only the current user may
// open it, so that no other account can read or plant a file name. The reader copies at
// most 4095 bytes and always ends the text, whatever the block holds.
#pragma once

#include "app/ShellFloor.h"

#include "platform/String.h"

#include <windows.h>

// Names shared by every copy of the program.
extern const char* const kSingleInstanceMutexName;  // "Bramweld ZERTA CharacterEditor"
extern const char* const kHandOverMappingName;      // "Local\Tessarin-File-Open-Message"
extern const char* const kHandOverMessageName;      // "Tessarin File Open Message"
extern const char* const kMainWindowClassName;      // "Tessarin"

enum { HandOverBlockSize = 4096 };

// The number of the registered hand-over message (the same in every copy); 0 when the
// system refused to register it.
UINT GetHandOverMessage();

// Owns one shared block (the mapping handle and its view); not copyable.
class CHandOverBlock
{
public:
    CHandOverBlock();
    // Unmaps the view and closes the mapping.
    ~CHandOverBlock();
    CHandOverBlock(const CHandOverBlock&) = delete;
    CHandOverBlock& operator=(const CHandOverBlock&) = delete;

    // Creates the page-file-backed block of HandOverBlockSize bytes named name (or opens it
    // when it exists), readable and writable by the current user only, and maps it.
    // FALSE (nothing held) when the system refused.
    BOOL Create(LPCTSTR name = kHandOverMappingName);
    // Opens an existing block for reading and maps it; FALSE when there is none.
    BOOL Open(LPCTSTR name = kHandOverMappingName);
    // Writes text with its terminating zero; FALSE (block untouched) when no block is
    // mapped, the text is empty or it does not fit (length + 1 >= HandOverBlockSize).
    BOOL Write(LPCTSTR text);
    // The text in the block: at most HandOverBlockSize - 1 bytes up to the first zero;
    // empty when no block is mapped.
    CString Read() const;
    // Unmaps and closes (also done by the destructor).
    void Close();

    // The mapping handle, nullptr when none is held.
    HANDLE GetHandle() const { return m_mapping; }

private:
    HANDLE m_mapping = nullptr;
    char* m_view = nullptr;
};

// How handing a file to the running copy ended.
enum HandOverResult {
    HandOverNothing,   // no file name: nothing to hand over
    HandOverTooLong,   // the name does not fit into the block
    HandOverNoBlock,   // the shared block could not be made
    HandOverNoWindow,  // no window of the class appeared within the wait
    HandOverRefused,   // the running copy's window did not take the file (it is closing)
    HandOverSent       // the running copy's window took the file
};

// The sending side: writes path into the block and sends the hand-over message to the
// top-level window of windowClass (an answer of 0 means refused), looking for it every pollMs for up to
// waitMs (the running copy may not have created its window yet). A found window is restored when minimised
// and its last active pop-up is brought to the front.
HandOverResult HandFileToRunningCopy(LPCTSTR path, DWORD waitMs = 5000, DWORD pollMs = 100,
                                     LPCTSTR windowClass = kMainWindowClassName,
                                     LPCTSTR mappingName = kHandOverMappingName);

// What the sender does between two looks for the window: ::Sleep(ms) unless another
// function is installed (tests count the pauses instead of sleeping); nullptr puts
// ::Sleep back.
typedef void (*HandOverPollWait)(DWORD ms);
void SetHandOverPollWait(HandOverPollWait wait);

// The receiving side: the file name in the block, empty when there is no block.
CString ReceiveHandedOverFile(LPCTSTR mappingName = kHandOverMappingName);

// Owns the single-instance mutex for as long as the program runs; not copyable.
class CSingleInstanceGuard
{
public:
    CSingleInstanceGuard();
    // Lets the mutex go and closes its handle.
    ~CSingleInstanceGuard();
    CSingleInstanceGuard(const CSingleInstanceGuard&) = delete;
    CSingleInstanceGuard& operator=(const CSingleInstanceGuard&) = delete;

    // Creates the named mutex with initial ownership. FALSE when another copy already
    // holds it (the handle is then closed at once). TRUE also when the system refused to
    // create it, so that the program still starts.
    BOOL Acquire(LPCTSTR name = kSingleInstanceMutexName);
    // Waits up to ms for the copy that holds the mutex to let it go (or to end) and takes
    // it; FALSE when it is still held after the wait.
    BOOL WaitToAcquire(DWORD ms, LPCTSTR name = kSingleInstanceMutexName);

private:
    HANDLE m_mutex = nullptr;
};
