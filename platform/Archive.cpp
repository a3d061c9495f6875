// CArchive: a buffer between the caller and a CFile, in one direction.
#include "Archive.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Moves bytes between callers and a CFile through one buffer, in the direction fixed at
// construction. m_cur and m_end carry the state: when loading they bound the bytes read from the
// file but not yet taken, when storing they bound the free room. Read and both ReadString forms
// take bytes and refill through FillBuffer once the two pointers meet; Write fills the room and
// calls Flush when it is used up. Close settles the buffer with the file and detaches, after which
// CheckOpen makes reads and writes throw.
const char kArchiveName[] = "";
}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : m_file(file), m_loading((mode & load) != 0), m_noFlushOnDelete((mode & bNoFlushOnDelete) != 0),
      m_buffer(static_cast<BYTE*>(buffer)), m_ownsBuffer(buffer == nullptr),
      m_bufferSize(bufferSize < 16 ? 16u : (UINT)bufferSize)
{
    if (file == nullptr)
        AfxThrowInvalidArgException();
    // An allocated buffer is raised to at least 16 bytes, but a caller's buffer of 8 would then be
    // overrun, so it is refused. Both checks come before the allocation because a throwing
    // constructor runs no destructor to free it.
    if (buffer != nullptr && bufferSize < 16)
        AfxThrowInvalidArgException();
    if (m_ownsBuffer)
        m_buffer = new BYTE[m_bufferSize];
    m_cur = m_buffer;
    // The empty range when loading makes the first read go to the file; when storing, the whole
    // buffer is free.
    m_end = m_loading ? m_buffer : m_buffer + m_bufferSize;
}

CArchive::~CArchive()
{
    if (m_file != nullptr) {
        if (m_noFlushOnDelete)
            Abort();
        else {
            // An exception leaving a destructor would end the program, so a CException from the
            // last flush or seek is deleted here.
            try {
                Close();
            } catch (CException* e) {
                e->Delete();
                Abort();
            }
        }
    }
    if (m_ownsBuffer)
        delete[] m_buffer;
}

void CArchive::CheckOpen() const
{
    if (m_file == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, kArchiveName);
}

BOOL CArchive::FillBuffer()
{
    // Emptied before the read, so that old bytes are not handed out again if Read throws.
    m_cur = m_end = m_buffer;
    const UINT n = m_file->Read(m_buffer, m_bufferSize);
    m_end = m_buffer + n;
    return n > 0;
}

BOOL CArchive::ReadByte(BYTE& byte)
{
    if (m_cur == m_end && !FillBuffer())
        return FALSE;
    byte = *m_cur++;
    return TRUE;
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckOpen();
    if (!m_loading)
        AfxThrowArchiveException(CArchiveException::writeOnly, m_file->GetFilePath());
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_cur == m_end && !FillBuffer())
            break;
        // Copies what is buffered or what is still wanted, whichever is less: with 10 bytes
        // buffered and 25 wanted, 10 are copied and the loop refills for the other 15.
        const UINT n = std::min<UINT>((UINT)(m_end - m_cur), count - done);
        std::memcpy(out + done, m_cur, n);
        m_cur += n;
        done += n;
    }
    return done;
}

// On a short read the bytes found are already copied and consumed when the exception is thrown.
void CArchive::ReadExactly(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckOpen();
    if (m_loading)
        AfxThrowArchiveException(CArchiveException::readOnly, m_file->GetFilePath());
    const BYTE* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // A full buffer is flushed when more bytes arrive, not when it fills. With a 16-byte
        // buffer, 40 bytes go out as 16 and 16, and the last 8 wait for Flush or Close.
        if (m_cur == m_end)
            Flush();
        const UINT n = std::min<UINT>((UINT)(m_end - m_cur), count);
        std::memcpy(m_cur, in, n);
        m_cur += n;
        in += n;
        count -= n;
    }
}

void CArchive::Flush()
{
    CheckOpen();
    if (m_loading)
        return;
    const UINT n = (UINT)(m_cur - m_buffer);
    m_cur = m_buffer;  // a failed write does not leave the bytes to be written twice
    m_file->Write(m_buffer, n);
}

void CArchive::Close()
{
    if (m_file == nullptr)
        return;
    if (m_loading) {
        // Give unread bytes back, so that what follows can be read from the file.
        const LONGLONG unread = m_end - m_cur;
        // Reset before the seek: if Seek throws, the file stays attached, and a second Close finds
        // nothing unread and just detaches.
        m_cur = m_end = m_buffer;
        // With 4096 bytes buffered and 100 taken, the file moves back 3996.
        if (unread > 0)
            m_file->Seek(-unread, CFile::current);
    } else
        Flush();
    m_file = nullptr;
}

void CArchive::Abort()
{
    m_file = nullptr;
    m_cur = m_buffer;
    m_end = m_loading ? m_buffer : m_buffer + m_bufferSize;
}

BOOL CArchive::ReadString(CString& text)
{
    CheckOpen();
    if (!m_loading)
        AfxThrowArchiveException(CArchiveException::writeOnly, m_file->GetFilePath());
    std::string line;
    BYTE byte;
    bool any = false;
    while (ReadByte(byte)) {
        any = true;
        if (byte == '\n') {
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
            break;
        }
        line += (char)byte;
    }
    text = CString(line.data(), (int)line.size());
    // An empty line gives empty text and TRUE, since its LF was read; a last line without an LF
    // counts too.
    return any;
}

char* CArchive::ReadString(char* buffer, UINT maxLength)
{
    CheckOpen();
    if (!m_loading)
        AfxThrowArchiveException(CArchiveException::writeOnly, m_file->GetFilePath());
    if (buffer == nullptr || maxLength == 0)
        AfxThrowInvalidArgException();
    UINT n = 0;
    bool any = false;
    BYTE byte;
    // The room test comes first, so no byte is taken without a place for it. With maxLength 4,
    // "abcdef" and its LF come back as "abc", "def" and then an empty string.
    while (n + 1 < maxLength && ReadByte(byte)) {
        any = true;
        if (byte == '\n') {
            while (n > 0 && buffer[n - 1] == '\r')
                --n;
            break;
        }
        buffer[n++] = (char)byte;
    }
    buffer[n] = '\0';
    return any || maxLength == 1 ? buffer : nullptr;
}

void CArchive::WriteString(const char* text)
{
    if (text != nullptr)
        Write(text, (UINT)std::strlen(text));
}

// Values are stored with no type or length beside them, so each must be loaded with a type of the
// size it was stored with: 4 bytes for a DWORD, 8 for a double.
#define TESSARIN_ARCHIVE_VALUE(T)                                                                            \
    CArchive& CArchive::operator<<(T v)                                                                      \
    {                                                                                                        \
        Write(&v, sizeof v);                                                                                 \
        return *this;                                                                                        \
    }                                                                                                        \
    CArchive& CArchive::operator>>(T& v)                                                                     \
    {                                                                                                        \
        ReadExactly(&v, sizeof v);                                                                           \
        return *this;                                                                                        \
    }

// The program runs on little-endian x86-64 only, so values go out in memory order.
TESSARIN_ARCHIVE_VALUE(BYTE)
TESSARIN_ARCHIVE_VALUE(WORD)
TESSARIN_ARCHIVE_VALUE(DWORD)
TESSARIN_ARCHIVE_VALUE(LONG)
TESSARIN_ARCHIVE_VALUE(int)
TESSARIN_ARCHIVE_VALUE(UINT)
TESSARIN_ARCHIVE_VALUE(short)
TESSARIN_ARCHIVE_VALUE(char)
TESSARIN_ARCHIVE_VALUE(float)
TESSARIN_ARCHIVE_VALUE(double)
TESSARIN_ARCHIVE_VALUE(LONGLONG)
TESSARIN_ARCHIVE_VALUE(ULONGLONG)
