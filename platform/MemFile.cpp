// CMemFile: bytes in memory behind the CFile interface.
#include "MemFile.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes == 0 ? 1024 : growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) { Attach(buffer, size, growBytes); }

CMemFile::~CMemFile() { FreeOwned(); }

// Leaves the state of a new, empty file. Ownership goes back to true with a null buffer, so that
// the next GrowTo can call realloc, which allocates afresh for a null pointer.
void CMemFile::FreeOwned()
{
    if (m_ownsBuffer)
        std::free(m_buffer);
    m_buffer = nullptr;
    m_capacity = m_length = m_position = 0;
    m_ownsBuffer = true;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    FreeOwned();
    m_buffer = buffer;
    // A null buffer counts as empty, whatever size says.
    m_capacity = m_length = buffer ? size : 0;
    m_position = 0;
    m_growBytes = growBytes;
    m_ownsBuffer = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_buffer;
    m_buffer = nullptr;
    m_capacity = m_length = m_position = 0;
    m_ownsBuffer = true;
    // A fixed attachment had step 0; restoring a step lets the emptied file grow again.
    if (m_growBytes == 0)
        m_growBytes = 1024;
    return buffer;
}

void CMemFile::GrowTo(size_t newSize)
{
    if (newSize <= m_capacity)
        return;
    if (m_growBytes == 0)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
    // Rounds up to a multiple of the step. With step 1024, 1500 leaves remainder 476, so 548 is
    // added and the capacity is 2048; 2048 leaves remainder 0, and the outer modulo turns 1024
    // into 0, so it stays 2048.
    size_t capacity = newSize + (m_growBytes - newSize % m_growBytes) % m_growBytes;
    // A sum that wrapped around is smaller than newSize.
    if (capacity < newSize)
        AfxThrowMemoryException();
    BYTE* grown;
    if (m_ownsBuffer)
        grown = static_cast<BYTE*>(std::realloc(m_buffer, capacity));
    else {
        // The caller's bytes are never reallocated: continue in a copy of our own.
        grown = static_cast<BYTE*>(std::malloc(capacity));
        if (grown != nullptr && m_length > 0)
            std::memcpy(grown, m_buffer, m_length);
    }
    // The members still describe the old block here, so a failed allocation loses no contents.
    if (grown == nullptr)
        AfxThrowMemoryException();
    m_buffer = grown;
    m_capacity = capacity;
    m_ownsBuffer = true;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may have put the position past the end; this test also keeps the unsigned subtraction
    // below from wrapping.
    if (m_position >= m_length || count == 0)
        return 0;
    const size_t n = std::min<size_t>(count, m_length - m_position);
    std::memcpy(buffer, m_buffer + m_position, n);
    m_position += n;
    return (UINT)n;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const size_t end = m_position + count;
    // Growing comes first: if it throws, length and position are unchanged.
    GrowTo(end);
    if (m_position > m_length)  // a seek past the end leaves a gap of zero bytes
        std::memset(m_buffer + m_length, 0, m_position - m_length);
    std::memmove(m_buffer + m_position, buffer, count);
    m_position = end;
    if (end > m_length)
        m_length = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base;
    switch (from) {
    case begin: base = 0; break;
    case current: base = (LONGLONG)m_position; break;
    case end: base = (LONGLONG)m_length; break;
    default: AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    }
    // Both tests guard the addition. With length 10, Seek(-4, end) gives 6, while Seek(-11, end)
    // would give -1 and throws. Positions past the end are allowed.
    if ((offset < 0 && base + offset < 0) ||
        (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset))
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_position = (size_t)(base + offset);
    return m_position;
}

ULONGLONG CMemFile::GetLength() const { return m_length; }

void CMemFile::SetLength(ULONGLONG newLength)
{
    // Checked before the cast, which could cut off high bits where size_t has 32 bits.
    if (newLength > std::numeric_limits<size_t>::max() / 2)
        AfxThrowMemoryException();
    const size_t length = (size_t)newLength;
    GrowTo(length);
    // Shrinking keeps the block and its old bytes, so growing again has to clear them.
    if (length > m_length)
        std::memset(m_buffer + m_length, 0, length - m_length);
    m_length = length;
    if (m_position > m_length)
        m_position = m_length;
}

ULONGLONG CMemFile::GetPosition() const { return m_position; }

void CMemFile::Close()
{
    FreeOwned();
    if (m_growBytes == 0)
        m_growBytes = 1024;
}

void CMemFile::Abort() { Close(); }

BOOL CMemFile::Open(const char*, UINT, CFileException*) { AfxThrowNotSupportedException(); }
