// Byte lists of test files built with the program's own byte writer, so that the tests
// and the program agree on the byte order by construction.
#pragma once
#include <windows.h>

#include <vector>

#include "platform/ByteReader.h"

// Appends what the writer holds to out.
inline void AppendWritten(std::vector<BYTE>& out, const CByteWriter& writer)
{
    if (writer.Size() > 0)
        out.insert(out.end(), writer.Data(), writer.Data() + writer.Size());
}

// Appends one little-endian number to out.
inline void PutU16(std::vector<BYTE>& out, WORD v)
{
    CByteWriter writer;
    writer.PutU16(v);
    AppendWritten(out, writer);
}
inline void PutU32(std::vector<BYTE>& out, DWORD v)
{
    CByteWriter writer;
    writer.PutU32(v);
    AppendWritten(out, writer);
}
