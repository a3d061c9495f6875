// CGridoraBlock: reading and checking colour blocks.
#include "GridoraBlock.h"

#include <cstring>

#include "platform/ByteReader.h"

// Registering the same name again gives the same number, in other programs too, so blocks can pass
// between them.
CLIPFORMAT CGridoraBlock::Format() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.Colors4")); }

// The index counts words, not bytes: index 8 is byte 32, the first colour value. Writing byte by
// byte fixes the order and needs no alignment.
void CGridoraBlock::PutWord(BYTE* block, size_t index, uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        block[index * 4 + b] = static_cast<BYTE>(value >> (8 * b));
}

bool CGridoraBlock::Attach(const void* data, size_t size, int entryLimit)
{
    // Emptied before any check, so a failed call does not leave an earlier block attached.
    m_data = nullptr;
    m_size = 0;
    m_count = 0;
    if (!data)
        return false;
    CByteReader reader(data, size);
    int header[8];
    for (int& word : header)
        if (!reader.ReadI32(word))
            return false;
    const int width = header[wordWidth], height = header[wordHeight];
    // Both at least 1 (two negative sizes would multiply to a positive count), and small
    // enough that the product cannot overflow before it is compared.
    if (width < 1 || height < 1 || width > maxEntries || height > maxEntries)
        return false;
    const int n = width * height;
    if (n > maxEntries || n > entryLimit)
        return false;
    // Eight bytes an entry: four for its value and four for its display colour.
    if (!CByteReader::CountFits(static_cast<size_t>(n), 8, reader.Remaining()))
        return false;
    std::memcpy(m_header, header, sizeof header);
    m_data = static_cast<const BYTE*>(data);
    // Later reads are bounded by what n entries need, not by the size passed in.
    m_size = NeededFor(n);
    m_count = n;
    return true;
}

int CGridoraBlock::Header(Word i) const { return m_data ? m_header[i] : 0; }

uint32_t CGridoraBlock::Word32(size_t offset) const
{
    CByteReader reader(m_data, m_size);
    DWORD value = 0;
    if (!reader.Seek(offset) || !reader.ReadU32(value))
        return 0;
    return value;
}

uint32_t CGridoraBlock::Colour(int k) const
{
    if (!m_data || k < 0 || k >= m_count)
        return 0;
    return Word32(headerSize + 4 * static_cast<size_t>(k));
}

COLORREF CGridoraBlock::Display(int k) const
{
    if (!m_data || k < 0 || k >= m_count)
        return 0;
    // The display colours follow all the values: with 16 entries the first is at 32 + 64 = 96.
    return Word32(headerSize + 4 * static_cast<size_t>(m_count) + 4 * static_cast<size_t>(k));
}
