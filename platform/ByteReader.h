// CByteReader and CByteWriter: the one way the program reads and writes bytes that come
// from outside (files, the clipboard, the registry, other processes). The reader checks
// every size and count against the bytes really there; a read that does not fit fails
// and leaves the position where it was. Numbers are little-endian.
#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>
#include "Collections.h"
#include "Exceptions.h"
#include "String.h"

class CByteReader
{
public:
    // A reader over size bytes at data (not copied; they must outlive the reader).
    CByteReader(const void* data, size_t size);

    // Total number of bytes.
    size_t Size() const { return m_size; }
    // Current offset from the start.
    size_t Position() const { return m_position; }
    // Bytes left after the position.
    size_t Remaining() const { return m_size - m_position; }
    // TRUE when at least n bytes are left.
    bool Has(size_t n) const { return n <= Remaining(); }
    // Moves to an absolute offset; false (position unchanged) when beyond the end.
    bool Seek(size_t position);
    // Skips n bytes; false (position unchanged) when fewer are left.
    bool Skip(size_t n);

    // Each reads one little-endian number; false (out and position unchanged) when too few bytes are left.
    bool ReadU8(BYTE& out);
    bool ReadU16(WORD& out);
    bool ReadU32(DWORD& out);
    bool ReadU32(UINT& out);
    bool ReadI8(signed char& out);
    bool ReadI16(short& out);
    bool ReadI32(LONG& out);
    bool ReadI32(int& out);
    // Copies n bytes; false (nothing copied) when fewer are left.
    bool ReadBytes(void* out, size_t n);
    // Reads a NUL-terminated text of at most maxBytes bytes before its NUL, all inside the
    // data; moves past the NUL. False (position unchanged) when no NUL is found in range.
    bool ReadString(CString& out, size_t maxBytes);
    // Pointer to the byte at the position (valid while the data lives).
    const BYTE* Current() const { return m_data + m_position; }

    // TRUE when count elements of elementSize bytes fit in available bytes (no overflow).
    static bool CountFits(size_t count, size_t elementSize, size_t available);

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_position = 0;
};

class CByteWriter
{
public:
    // Each appends one little-endian number.
    void PutU8(BYTE v);
    void PutU16(WORD v);
    void PutU32(DWORD v);
    // Appends n bytes.
    void PutBytes(const void* data, size_t n);
    // Appends n zero bytes.
    void PutZeros(size_t n);
    // Appends zero bytes until the size is a multiple of multiple (0 or 1: nothing).
    void PadTo(size_t multiple);
    // Makes room for n bytes in all, so that appending up to that size allocates nothing more.
    void Reserve(size_t n) { m_bytes.reserve(n); }
    // Empties the writer; the room already allocated stays for the next content.
    void Clear() { m_bytes.clear(); }
    // Overwrites 4 bytes at offset (for sizes known only later); throws CInvalidArgException beyond the end.
    void PatchU32(size_t offset, DWORD v);
    // The bytes written so far (nullptr when none).
    const BYTE* Data() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    // Number of bytes written.
    size_t Size() const { return m_bytes.size(); }

private:
    std::vector<BYTE> m_bytes;
};

// Writes value as a variable-length number (seven bits a byte, low bits first, the top bit
// marking that more follow) into buffer (at least 5 bytes); returns the bytes written.
int WriteVarintBytes(DWORD value, BYTE* buffer);
// Reads a variable-length number written by WriteVarintBytes; false when the bytes end
// first or the number runs past 5 bytes.
bool ReadVarintValue(CByteReader& reader, DWORD& value);

// Reads a whole file into out; FALSE on failure, with the cause in error when given
// (files above 2 GB are refused as invalidFile).
BOOL ReadWholeFile(const char* path, CByteArray& out, CFileException* error = nullptr);
