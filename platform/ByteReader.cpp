// Bounded little-endian reading and writing of outside bytes.
#include "ByteReader.h"
#include "File.h"
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <limits>

// Decodes and builds little-endian byte sequences in memory, with helpers for variable-length
// numbers and for loading a whole file. CByteReader tests the bytes left before it moves
// m_position, which keeps m_position at or below m_size; its number readers share one template
// over ReadBytes. A null data pointer counts as zero bytes, whatever size says. CByteWriter
// appends to a vector, and PatchU32 fills in a value whose place was written earlier.
CByteReader::CByteReader(const void* data, size_t size)
    : m_data(static_cast<const BYTE*>(data)), m_size(data != nullptr ? size : 0)
{}

bool CByteReader::Seek(size_t position)
{
    if (position > m_size)
        return false;
    m_position = position;
    return true;
}

bool CByteReader::Skip(size_t n)
{
    // Has compares n with the bytes left instead of adding it to the position, so a huge n cannot
    // wrap round.
    if (!Has(n))
        return false;
    m_position += n;
    return true;
}

bool CByteReader::ReadBytes(void* out, size_t n)
{
    if (!Has(n))
        return false;
    // An empty reader may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (n > 0)
        std::memcpy(out, m_data + m_position, n);
    m_position += n;
    return true;
}

namespace {
template <class T>
bool ReadLittleEndian(CByteReader& reader, T& out)
{
    BYTE bytes[sizeof(T)];
    if (!reader.ReadBytes(bytes, sizeof bytes))
        return false;
    using U = typename std::make_unsigned<T>::type;
    // Built from the highest byte down in the unsigned type, so no sign bit is shifted: 34 12
    // gives 0x12, then 0x1234. The cast back turns FF FF into -1 for a short.
    U value = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        value = (U)((value << 8) | bytes[i]);
    out = (T)value;
    return true;
}
}  // namespace

bool CByteReader::ReadU8(BYTE& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadU16(WORD& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadU32(DWORD& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadU32(UINT& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadI8(signed char& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadI16(short& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadI32(LONG& out) { return ReadLittleEndian(*this, out); }
bool CByteReader::ReadI32(int& out) { return ReadLittleEndian(*this, out); }

bool CByteReader::ReadString(CString& out, size_t maxBytes)
{
    // One byte more than maxBytes is searched, to admit the NUL: with maxBytes 3, "abc" is
    // accepted and "abcd" fails. The largest size_t is left alone because adding 1 would give 0.
    const size_t limit =
        std::min(Remaining(), maxBytes == std::numeric_limits<size_t>::max() ? maxBytes : maxBytes + 1);
    const void* nul = limit > 0 ? std::memchr(m_data + m_position, 0, limit) : nullptr;
    if (nul == nullptr)
        return false;
    const size_t length = (size_t)(static_cast<const BYTE*>(nul) - (m_data + m_position));
    out = CString(reinterpret_cast<const char*>(m_data + m_position), (int)length);
    m_position += length + 1;
    return true;
}

bool CByteReader::CountFits(size_t count, size_t elementSize, size_t available)
{
    if (elementSize == 0)
        return true;
    // Dividing avoids an overflow of count * elementSize. With 10 bytes and elements of 4, 10 / 4
    // is 2, so 2 fit and 3 do not.
    return count <= available / elementSize;
}

void CByteWriter::PutU8(BYTE v) { m_bytes.push_back(v); }

void CByteWriter::PutU16(WORD v)
{
    PutU8((BYTE)v);
    PutU8((BYTE)(v >> 8));
}

void CByteWriter::PutU32(DWORD v)
{
    PutU16((WORD)v);
    PutU16((WORD)(v >> 16));
}

// data must not point into this writer's own bytes, since the insert may move them.
void CByteWriter::PutBytes(const void* data, size_t n)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    if (n > 0)
        m_bytes.insert(m_bytes.end(), p, p + n);
}

void CByteWriter::PutZeros(size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }

void CByteWriter::PadTo(size_t multiple)
{
    // A size of 10 padded to 4 has remainder 2, so 2 zeros bring it to 12.
    if (multiple > 1 && m_bytes.size() % multiple != 0)
        PutZeros(multiple - m_bytes.size() % multiple);
}

void CByteWriter::PatchU32(size_t offset, DWORD v)
{
    // Testing offset first keeps the subtraction from wrapping.
    if (offset > m_bytes.size() || m_bytes.size() - offset < 4)
        AfxThrowInvalidArgException();
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + (size_t)i] = (BYTE)(v >> (8 * i));
}

BOOL ReadWholeFile(const char* path, CByteArray& out, CFileException* error)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, error))
        return FALSE;
    try {
        const ULONGLONG length = file.GetLength();
        // This limit also keeps the UINT casts below free of loss.
        if (length > 0x7FFFFFFFULL)
            AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
        out.SetSize((INT_PTR)length);
        UINT done = 0;
        while (done < (UINT)length) {
            const UINT n = file.Read(out.GetData() + done, (UINT)length - done);
            if (n == 0)
                break;
            done += n;
        }
        out.SetSize(done);  // the file may have shrunk meanwhile
        file.Close();
        return TRUE;
    } catch (CFileException* e) {
        // The cause is copied out before e is deleted. Exceptions of other types pass to the
        // caller.
        if (error != nullptr) {
            error->m_cause = e->m_cause;
            error->m_lOsError = e->m_lOsError;
            error->m_strFileName = e->m_strFileName;
        }
        e->Delete();
        out.RemoveAll();
        return FALSE;
    }
}

int WriteVarintBytes(DWORD value, BYTE* buffer)
{
    int count = 0;
    // The body runs at least once, so 0 takes one byte. 300 gives low bits 0x2C with 2 left over,
    // stored as AC 02.
    do {
        const BYTE low = value & 0x7F;
        value >>= 7;
        buffer[count++] = value ? BYTE(low | 0x80) : low;
    } while (value);
    return count;
}

bool ReadVarintValue(CByteReader& reader, DWORD& value)
{
    DWORD result = 0;
    // Shifts 0 to 28 allow five bytes; AC 02 gives 0x2C + (2 << 7) = 300. On failure value is
    // unchanged, but the reader stays past the bytes taken.
    for (int shift = 0; shift < 35; shift += 7) {
        BYTE byte = 0;
        if (!reader.ReadU8(byte))
            return false;
        result |= static_cast<DWORD>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) {
            value = result;
            return true;
        }
    }
    return false;
}
