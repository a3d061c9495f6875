// The single-instance hand-over: the shared block, its sender and its reader.
#include "app/HandOver.h"

#include <cstring>
#include <vector>

const char* const kSingleInstanceMutexName = "Bramweld ZERTA CharacterEditor";
const char* const kHandOverMappingName = "Local\\Tessarin-File-Open-Message";
const char* const kHandOverMessageName = "Tessarin File Open Message";
const char* const kMainWindowClassName = "Tessarin";

UINT GetHandOverMessage()
{
    static const UINT message = ::RegisterWindowMessageA(kHandOverMessageName);
    return message;
}

namespace {

// A security descriptor whose only entry grants the current user full access. Without it
// the block would take the default access of the process token, which may let other
// accounts of the machine open it.
class CCurrentUserOnly
{
public:
    CCurrentUserOnly()
    {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        m_user.resize(size);
        BOOL gotUser = size != 0 && ::GetTokenInformation(token, TokenUser, m_user.data(), size, &size);
        ::CloseHandle(token);
        if (!gotUser)
            return;
        PSID sid = reinterpret_cast<TOKEN_USER*>(m_user.data())->User.Sid;
        DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid);
        m_acl.resize(aclSize);
        PACL acl = reinterpret_cast<PACL>(m_acl.data());
        if (!::InitializeAcl(acl, aclSize, ACL_REVISION) ||
            !::AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, sid) ||
            !::InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !::SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE))
            return;
        m_attributes.nLength = sizeof m_attributes;
        m_attributes.lpSecurityDescriptor = &m_descriptor;
        m_attributes.bInheritHandle = FALSE;
        m_ready = true;
    }

    // The attributes, or nullptr when the descriptor could not be built.
    SECURITY_ATTRIBUTES* Get() { return m_ready ? &m_attributes : nullptr; }

private:
    std::vector<BYTE> m_user;
    std::vector<BYTE> m_acl;
    SECURITY_DESCRIPTOR m_descriptor = {};
    SECURITY_ATTRIBUTES m_attributes = {};
    bool m_ready = false;
};

void SleepFor(DWORD ms) { ::Sleep(ms); }

HandOverPollWait g_pollWait = &SleepFor;

}  // namespace

CHandOverBlock::CHandOverBlock() = default;

CHandOverBlock::~CHandOverBlock() { Close(); }

BOOL CHandOverBlock::Create(LPCTSTR name)
{
    Close();
    CCurrentUserOnly security;
    if (security.Get() == nullptr)
        return FALSE;  // never fall back to the default access
    m_mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, security.Get(), PAGE_READWRITE, 0,
                                     HandOverBlockSize, name);
    if (m_mapping == nullptr)
        return FALSE;
    m_view = static_cast<char*>(::MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, HandOverBlockSize));
    if (m_view == nullptr) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CHandOverBlock::Open(LPCTSTR name)
{
    Close();
    m_mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (m_mapping == nullptr)
        return FALSE;
    m_view = static_cast<char*>(::MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 0));
    if (m_view == nullptr) {
        Close();
        return FALSE;
    }
    // A block made by someone else may be smaller than ours; never read past its end.
    MEMORY_BASIC_INFORMATION info = {};
    if (::VirtualQuery(m_view, &info, sizeof info) == 0 || info.RegionSize < HandOverBlockSize) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CHandOverBlock::Write(LPCTSTR text)
{
    if (m_view == nullptr || text == nullptr || *text == '\0')
        return FALSE;
    size_t length = std::strlen(text);
    if (length + 1 >= HandOverBlockSize)
        return FALSE;
    std::memcpy(m_view, text, length + 1);
    return TRUE;
}

CString CHandOverBlock::Read() const
{
    if (m_view == nullptr)
        return CString();
    // Whatever the block holds, take at most one byte less than its size and end it.
    char text[HandOverBlockSize];
    std::memcpy(text, m_view, HandOverBlockSize - 1);
    text[HandOverBlockSize - 1] = '\0';
    return CString(text);
}

void CHandOverBlock::Close()
{
    if (m_view != nullptr)
        ::UnmapViewOfFile(m_view);
    m_view = nullptr;
    if (m_mapping != nullptr)
        ::CloseHandle(m_mapping);
    m_mapping = nullptr;
}

void SetHandOverPollWait(HandOverPollWait wait) { g_pollWait = wait != nullptr ? wait : &SleepFor; }

HandOverResult HandFileToRunningCopy(LPCTSTR path, DWORD waitMs, DWORD pollMs, LPCTSTR windowClass,
                                     LPCTSTR mappingName)
{
    if (path == nullptr || *path == '\0')
        return HandOverNothing;
    if (std::strlen(path) + 1 >= HandOverBlockSize)
        return HandOverTooLong;
    CHandOverBlock block;
    if (!block.Create(mappingName) || !block.Write(path))
        return HandOverNoBlock;

    // The first copy owns the mutex from its first moment but makes its window only later:
    // keep looking for a while so that a quick second start does not lose its file.
    // The wait is the sum of the pauses, so the sender looks the same number of times
    // however busy the machine is.
    HWND window = ::FindWindowA(windowClass, nullptr);
    const DWORD pause = pollMs > 0 ? pollMs : 1;
    for (DWORD waited = 0; window == nullptr && waited < waitMs; waited += pause) {
        g_pollWait(pause);
        window = ::FindWindowA(windowClass, nullptr);
    }
    if (window == nullptr)
        return HandOverNoWindow;

    // Sent, not posted: the block must stay open while the receiver reads it.
    if (::SendMessageA(window, GetHandOverMessage(), 0, 0) == 0)
        return HandOverRefused;
    if (::IsIconic(window))
        ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(::GetLastActivePopup(window));
    return HandOverSent;
}

CString ReceiveHandedOverFile(LPCTSTR mappingName)
{
    CHandOverBlock block;
    if (!block.Open(mappingName))
        return CString();
    return block.Read();
}

CSingleInstanceGuard::CSingleInstanceGuard() = default;

CSingleInstanceGuard::~CSingleInstanceGuard()
{
    // Closing the handle alone would leave the mutex owned while another copy holds a
    // handle to it: that copy would wait until this thread ends.
    if (m_mutex != nullptr) {
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}

BOOL CSingleInstanceGuard::Acquire(LPCTSTR name)
{
    HANDLE mutex = ::CreateMutexA(nullptr, TRUE, name);
    DWORD error = ::GetLastError();
    if (mutex != nullptr && error == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return FALSE;
    }
    if (m_mutex != nullptr)
        ::CloseHandle(m_mutex);
    m_mutex = mutex;
    return TRUE;
}

BOOL CSingleInstanceGuard::WaitToAcquire(DWORD ms, LPCTSTR name)
{
    HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name);
    if (mutex == nullptr)
        return FALSE;
    // An ended copy leaves the mutex abandoned: it is then ours as well.
    const DWORD waited = ::WaitForSingleObject(mutex, ms);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        ::CloseHandle(mutex);
        return FALSE;
    }
    if (m_mutex != nullptr) {
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
    m_mutex = mutex;
    return TRUE;
}
