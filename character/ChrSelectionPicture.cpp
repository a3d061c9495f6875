// The CF_DIB picture of a floating selection's dots.
#include "ChrSelectionPicture.h"

#include "graphics/ChrImage.h"

#include <algorithm>
#include <cstring>

namespace {
// Turns selection dots into a packed DIB in two steps. The constructor gives each possible key a
// colour, marks the keys the dots use and tries to fit their colours into a table of 256. Whether
// that table is empty then decides the pixel size for Stride, GetSize and Write alike, so a caller
// can allocate GetSize bytes and have Write fill them.
const int kKeys = 4097;
}  // namespace

// Keeps a reference to dots, not a copy: the vector must outlive the picture and stay unchanged,
// because Write reads it again with the keys found here.
CChrSelectionPicture::CChrSelectionPicture(const std::vector<BYTE>& dots, int width, int height, int mode,
                                           const DWORD* colours, int count)
    : m_dots(dots), m_width(width), m_height(height), m_colourOfKey(kKeys, 0), m_entryOfKey(kKeys, -1)
{
    if (GetSize() == 0)
        return;
    // Key 4096 is left out and keeps its initial 0, black.
    for (int key = 0; key < 4096; ++key)
        m_colourOfKey[static_cast<size_t>(key)] =
            CChrImage::ColourOf(mode, key / 256, key % 256, colours, count);
    std::vector<bool> used(kKeys, false);
    const size_t end = static_cast<size_t>(width) * height * 2;
    for (size_t i = 0; i < end; i += 2)
        used[static_cast<size_t>(KeyOf(&dots[i]))] = true;
    // The table holds each colour once; more than 256 colours take 24 bits a dot.
    std::vector<DWORD> table;
    for (int key = 0; key < kKeys; ++key) {
        if (!used[static_cast<size_t>(key)])
            continue;
        const DWORD colour = m_colourOfKey[static_cast<size_t>(key)];
        auto at = std::find(table.begin(), table.end(), colour);
        if (at == table.end()) {
            // A 257th colour leaves m_table empty, which selects 24 bits; the entries filled so
            // far are then not read.
            if (table.size() == 256)
                return;
            at = table.insert(table.end(), colour);
        }
        m_entryOfKey[static_cast<size_t>(key)] = static_cast<int>(at - table.begin());
    }
    m_table = std::move(table);
}

size_t CChrSelectionPicture::Stride() const
{
    const size_t bits = static_cast<size_t>(m_width) * (m_table.empty() ? 24 : 8);
    // Rows are padded to whole 4-byte units: 5 dots take 8 bytes at 8 bits and 16 at 24 bits.
    return (bits + 31) / 32 * 4;
}

size_t CChrSelectionPicture::GetSize() const
{
    if (m_width <= 0 || m_height <= 0 || m_dots.size() < static_cast<size_t>(m_width) * m_height * 2)
        return 0;
    return sizeof(BITMAPINFOHEADER) + m_table.size() * 4 + Stride() * static_cast<size_t>(m_height);
}

void CChrSelectionPicture::Write(BYTE* out) const
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = m_width;
    header.biHeight = m_height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(m_table.empty() ? 24 : 8);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(Stride() * static_cast<size_t>(m_height));
    header.biClrUsed = static_cast<DWORD>(m_table.size());
    std::memcpy(out, &header, sizeof(header));
    BYTE* at = out + sizeof(header);
    for (DWORD colour : m_table) {
        const RGBQUAD quad = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
        std::memcpy(at, &quad, 4);
        at += 4;
    }
    const size_t stride = Stride();
    for (int y = 0; y < m_height; ++y) {
        // Row 0 of the dots is the top one and goes last, as a positive biHeight requires.
        BYTE* row = at + static_cast<size_t>(m_height - 1 - y) * stride;
        const BYTE* dot = m_dots.data() + static_cast<size_t>(y) * m_width * 2;
        BYTE* pixel = row;
        for (int x = 0; x < m_width; ++x, dot += 2) {
            const int key = KeyOf(dot);
            if (!m_table.empty()) {
                *pixel++ = static_cast<BYTE>(m_entryOfKey[static_cast<size_t>(key)]);
                continue;
            }
            const DWORD colour = m_colourOfKey[static_cast<size_t>(key)];
            *pixel++ = GetBValue(colour);
            *pixel++ = GetGValue(colour);
            *pixel++ = GetRValue(colour);
        }
        // Clears the padding, as out may hold old bytes.
        std::memset(pixel, 0, stride - static_cast<size_t>(pixel - row));
    }
}
