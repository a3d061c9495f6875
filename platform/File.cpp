// CFile over a Win32 file handle. Errors carry the full path and the Win32 error code.
#include "File.h"
#include <algorithm>
#include <cstring>

// Wraps one Win32 file handle for reading, writing, positioning and status queries. Open fills
// m_hFile and m_strFileName; m_hFile is hFileNull while no file is open, and the stored full path
// goes into the exceptions thrown later. Open reports failure by its result and an optional error
// object, the constructor turns that into a throw, and the read, write and position calls throw
// directly. Close reports a failure, whereas Abort and the destructor drop the handle silently.
// The static functions work on a file name and need no open CFile.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {
CString FullPath(const char* name)
{
    char full[MAX_PATH];
    char* filePart = nullptr;
    const DWORD n = GetFullPathNameA(name, MAX_PATH, full, &filePart);
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small. In
    // both cases the name is kept as given.
    return (n > 0 && n < MAX_PATH) ? CString(full) : CString(name);
}

[[noreturn]] void ThrowLastError(const CString& fileName)
{
    CFileException::ThrowOsError((LONG)GetLastError(), fileName);
}

CTime TimeOf(const FILETIME& ft)
{
    // A zero FILETIME stands for a time that is not recorded, so it becomes an empty CTime instead
    // of being converted as a date.
    return (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0) ? CTime() : CTime(ft);
}
}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(const char* fileName, UINT openFlags) : m_hFile(hFileNull)
{
    CFileException error;
    // The local error dies with this scope and handlers free what they catch, so its values move
    // into a new heap object. The destructor does not run after this throw, but a failed Open
    // leaves no handle behind.
    if (!Open(fileName, openFlags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort and not Close, because Close can throw and an exception leaving a destructor ends the
    // program. Call Close explicitly to learn of a failure.
    if (m_hFile != hFileNull)
        Abort();
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    // Reopening drops the file held so far, even if the new open then fails.
    if (m_hFile != hFileNull)
        Abort();
    const CString path = fileName ? FullPath(fileName) : CString();
    if (error != nullptr) {
        error->m_cause = CFileException::none;
        error->m_lOsError = -1;
        error->m_strFileName = path;
    }
    DWORD access;
    // The access mode is a two-bit number and not a set of flags; the value that matches no case
    // is refused before any file is touched.
    switch (openFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default:
        if (error != nullptr)
            error->m_cause = CFileException::genericException;
        return FALSE;
    }
    DWORD share;
    // The sense is turned round: the flags name what is denied to others, Win32 wants what is
    // allowed. Denying write therefore gives FILE_SHARE_READ, and 0 shuts out every other open.
    switch (openFlags & 0x70) {
    case shareCompat:
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    }
    // Without modeCreate the file must exist. With it, CREATE_ALWAYS empties an existing file,
    // while modeNoTruncate selects OPEN_ALWAYS, which keeps the contents. modeNoTruncate alone has
    // no effect.
    DWORD creation = OPEN_EXISTING;
    if (openFlags & modeCreate)
        creation = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES security = {sizeof security, nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE handle = path.IsEmpty() ? INVALID_HANDLE_VALUE
                                   : CreateFileA(path, access, share, &security, creation,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // An empty path skips CreateFileA, so GetLastError would hold an unrelated code.
        // ERROR_INVALID_NAME is used instead and translates to badPath.
        const LONG osError = path.IsEmpty() ? (LONG)ERROR_INVALID_NAME : (LONG)GetLastError();
        if (error != nullptr) {
            error->m_lOsError = osError;
            error->m_cause = CFileException::OsErrorToException(osError);
        }
        return FALSE;
    }
    m_hFile = handle;
    m_strFileName = path;
    return TRUE;
}

// Reaching the end is not an error: with 10 bytes left, a read of 16 returns 10 and the next one
// returns 0.
UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, buffer, count, &read, nullptr))
        ThrowLastError(m_strFileName);
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
        ThrowLastError(m_strFileName);
    // WriteFile succeeded here but took fewer bytes, so there is no error code to pass on.
    if (written != count)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    const DWORD method = from == begin ? FILE_BEGIN : from == current ? FILE_CURRENT : FILE_END;
    // Such a value has been mapped to FILE_END above, but this throws before the method is used.
    if (from > end)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(m_hFile, distance, &position, method)) {
        const LONG osError = (LONG)GetLastError();
        AfxThrowFileException(osError == ERROR_INVALID_HANDLE ? CFileException::invalidFile
                                                              : CFileException::badSeek,
                              osError, m_strFileName);
    }
    return (ULONGLONG)position.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError(m_strFileName);
    return (ULONGLONG)size.QuadPart;
}

// SetEndOfFile cuts or extends the file at the current position, so the pointer is moved there and
// then put back. From position 80, SetLength(50) ends at 50, and SetLength(200) returns to 80.
void CFile::SetLength(ULONGLONG newLength)
{
    const ULONGLONG keep = GetPosition();
    Seek((LONGLONG)newLength, begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError(m_strFileName);
    Seek((LONGLONG)(keep < newLength ? keep : newLength), begin);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, position;
    zero.QuadPart = 0;
    // Moving by zero from the current position changes nothing and yields that position.
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError(m_strFileName);
    return (ULONGLONG)position.QuadPart;
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    HANDLE handle = m_hFile;
    // Cleared before CloseHandle, so that a throw below does not leave the destructor a handle to
    // close a second time.
    m_hFile = hFileNull;
    if (!CloseHandle(handle))
        ThrowLastError(m_strFileName);
}

// Ignores the result of CloseHandle, so it never throws. Bytes already written stay in the file.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
}

BOOL CFile::GetStatus(CFileStatus& status) const
{
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    status.m_ctime = TimeOf(info.ftCreationTime);
    status.m_mtime = TimeOf(info.ftLastWriteTime);
    status.m_atime = TimeOf(info.ftLastAccessTime);
    // The cast must come before the shift, since a 32-bit value cannot be shifted by 32. A high
    // part of 1 and a low part of 0 give 4294967296.
    status.m_size = ((ULONGLONG)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    status.m_attribute = (BYTE)(info.dwFileAttributes & 0x3F);
    lstrcpynA(status.m_szFullName, m_strFileName, MAX_PATH);
    return TRUE;
}

BOOL CFile::GetStatus(const char* fileName, CFileStatus& status)
{
    if (fileName == nullptr || *fileName == '\0')
        return FALSE;
    const CString path = FullPath(fileName);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return FALSE;
    status.m_ctime = TimeOf(data.ftCreationTime);
    status.m_mtime = TimeOf(data.ftLastWriteTime);
    status.m_atime = TimeOf(data.ftLastAccessTime);
    status.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    status.m_attribute = (BYTE)(data.dwFileAttributes & 0x3F);
    lstrcpynA(status.m_szFullName, path, MAX_PATH);
    return TRUE;
}

// Applies times and attributes to a file by name. A time of 0 leaves that time unchanged. If
// setting the times fails, a read-only flag removed for the purpose is put back before the throw.
void CFile::SetStatus(const char* fileName, const CFileStatus& status)
{
    const CString path = FullPath(fileName ? fileName : "");
    const DWORD current = GetFileAttributesA(path);
    if (current == INVALID_FILE_ATTRIBUTES)
        ThrowLastError(path);
    // A read-only file refuses new times: set the times first, then the attributes.
    const bool wasReadOnly = (current & FILE_ATTRIBUTE_READONLY) != 0;
    if (wasReadOnly)
        SetFileAttributesA(path, current & ~FILE_ATTRIBUTE_READONLY);
    const bool anyTime =
        status.m_mtime.GetTime() != 0 || status.m_atime.GetTime() != 0 || status.m_ctime.GetTime() != 0;
    if (anyTime) {
        // FILE_FLAG_BACKUP_SEMANTICS lets the call open a directory too.
        HANDLE handle = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const LONG osError = (LONG)GetLastError();
            if (wasReadOnly)
                SetFileAttributesA(path, current);
            CFileException::ThrowOsError(osError, path);
        }
        FILETIME c = status.m_ctime.GetAsFileTime(), a = status.m_atime.GetAsFileTime(),
                 m = status.m_mtime.GetAsFileTime();
        const BOOL ok =
            SetFileTime(handle, status.m_ctime.GetTime() ? &c : nullptr,
                        status.m_atime.GetTime() ? &a : nullptr, status.m_mtime.GetTime() ? &m : nullptr);
        // Read before CloseHandle and SetFileAttributesA, which may replace the code.
        const LONG osError = (LONG)GetLastError();
        CloseHandle(handle);
        if (!ok) {
            if (wasReadOnly)
                SetFileAttributesA(path, current);
            CFileException::ThrowOsError(osError, path);
        }
    }
    // Only the bits in 0x27 come from status, the others stay. A current value of 0x2021 with
    // m_attribute 0x02 gives 0x2000 | 0x02 = 0x2002.
    DWORD attributes = (current & ~0x27u) | (status.m_attribute & 0x27u);
    // Win32 expresses "no attributes" as FILE_ATTRIBUTE_NORMAL, not as 0.
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileAttributesA(path, attributes))
        ThrowLastError(path);
}

void CFile::Rename(const char* oldName, const char* newName)
{
    // MoveFileA does not replace an existing file: the rename fails when newName is taken.
    if (!MoveFileA(oldName, newName))
        ThrowLastError(FullPath(oldName ? oldName : ""));
}

void CFile::Remove(const char* fileName)
{
    if (!DeleteFileA(fileName))
        ThrowLastError(FullPath(fileName ? fileName : ""));
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const
{
    // Without a separator both searches give -1, and Mid(0) returns the whole name.
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty title.
    return dot < 0 ? name : name.Left(dot);
}

// Changes just the stored name used in errors and status; the file on disk is not renamed.
void CFile::SetFilePath(const char* newName) { m_strFileName = newName; }

CString ExpandFullPath(LPCTSTR path)
{
    char buffer[MAX_PATH * 2];
    DWORD length = GetFullPathNameA(path, sizeof(buffer), buffer, nullptr);
    // A length of at least the buffer size is the size needed, not a result, so the path is
    // returned as given, as it is on failure.
    if (length == 0 || length >= sizeof(buffer))
        return CString(path);
    return CString(buffer, (int)length);
}
