// Builders of ".zmc" test files, written from the layout tables independently of the
// program's writer: a block is a tag and its data, a file a header and blocks.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ByteReader.h"

// Data of one block, appended field by field.
class BlockBytes
{
public:
    BlockBytes& U32(DWORD v)
    {
        m_writer.PutU32(v);
        return *this;
    }
    BlockBytes& U16(WORD v)
    {
        m_writer.PutU16(v);
        return *this;
    }
    BlockBytes& F32(float v)
    {
        DWORD bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    BlockBytes& Bytes(const void* data, size_t n)
    {
        m_writer.PutBytes(data, n);
        return *this;
    }
    // Text with its NUL, padded with zeros to a multiple of 4.
    BlockBytes& Text(const std::string& text)
    {
        m_writer.PutBytes(text.data(), text.size());
        m_writer.PutZeros(1);
        m_writer.PadTo(4);
        return *this;
    }
    // A comment entry: size s, then the text, NUL and padding (s bytes).
    BlockBytes& Entry(const std::string& text)
    {
        const size_t s = (text.size() + 1 + 3) & ~size_t(3);
        U32(static_cast<DWORD>(s));
        m_writer.PutBytes(text.data(), text.size());
        m_writer.PutZeros(s - text.size());
        return *this;
    }
    // A 64-byte label field.
    BlockBytes& Label(const std::string& text)
    {
        char field[64] = {};
        std::memcpy(field, text.data(), text.size() < 64 ? text.size() : 64);
        return Bytes(field, 64);
    }
    std::vector<BYTE> Data() const
    {
        return m_writer.Size() ? std::vector<BYTE>(m_writer.Data(), m_writer.Data() + m_writer.Size())
                               : std::vector<BYTE>();
    }

private:
    CByteWriter m_writer;
};

struct TestBlock {
    std::string tag;
    std::vector<BYTE> data;
    DWORD sizeOverride = 0;  // a size field other than the real one (damage)
};

// A whole file: header (magic, 0xFEFF, version, length, 16, block count) and the blocks,
// each padded to 4. blockCount -1 counts the blocks given.
inline std::vector<BYTE> MakeZmcFile(const char* magic, WORD version, const std::vector<TestBlock>& blocks,
                                     int blockCount = -1)
{
    CByteWriter body;
    for (const TestBlock& block : blocks) {
        std::vector<BYTE> data = block.data;
        while (data.size() % 4)
            data.push_back(0);
        body.PutBytes(block.tag.data(), 4);
        body.PutU32(block.sizeOverride ? block.sizeOverride : static_cast<DWORD>(8 + data.size()));
        body.PutBytes(data.data(), data.size());
    }
    CByteWriter file;
    file.PutBytes(magic, 4);
    file.PutU16(0xFEFF);
    file.PutU16(version);
    file.PutU32(static_cast<DWORD>(16 + body.Size()));
    file.PutU16(16);
    file.PutU16(static_cast<WORD>(blockCount < 0 ? blocks.size() : static_cast<size_t>(blockCount)));
    if (body.Size())
        file.PutBytes(body.Data(), body.Size());
    return std::vector<BYTE>(file.Data(), file.Data() + file.Size());
}
