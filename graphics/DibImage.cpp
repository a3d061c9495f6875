// CDibImage: buffer layout, pixels, pen, lines, shapes, flood fill, flips, copies,
// stretch, rotation and the outline tracer.
#include "DibImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// One pixel of a pen shape: its offset from the plotted point and its weight in percent. A weight
// of 100 overwrites the pixel, a smaller one mixes the pen with what is there. PenExtent states
// the reach of these shapes separately, so a change to a table has to be repeated there or the
// reported dirty rectangles become too small.
struct PenPoint {
    int dx, dy, weight;
};

// Plot sets the centre itself, so the tables leave out (0, 0) and a hard pen of size 1 needs no
// table. Even sizes have no middle pixel and lean up and left: size 2 covers offsets -1 to 0, size
// 4 covers -2 to 1.
const PenPoint kHard2[] = {{-1, -1, 100}, {0, -1, 100}, {-1, 0, 100}};
const PenPoint kHard3[] = {{0, -1, 100}, {-1, 0, 100}, {1, 0, 100}, {0, 1, 100}};
const PenPoint kHard4[] = {{-1, -2, 100}, {0, -2, 100}, {-2, -1, 100}, {-1, -1, 100},
                           {0, -1, 100},  {1, -1, 100}, {-2, 0, 100},  {-1, 0, 100},
                           {1, 0, 100},   {-1, 1, 100}, {0, 1, 100}};

const PenPoint kSoft1[] = {{0, -1, 50}, {-1, 0, 50}, {1, 0, 50}, {0, 1, 50}};
// Covers the same offsets as kHard4, but the pixels outside the 2 x 2 core get half weight.
const PenPoint kSoft2[] = {{-1, -1, 100}, {0, -1, 100}, {-1, 0, 100}, {-1, -2, 50}, {0, -2, 50}, {-2, -1, 50},
                           {1, -1, 50},   {-2, 0, 50},  {1, 0, 50},   {-1, 1, 50},  {0, 1, 50}};
const PenPoint kSoft3[] = {{0, -1, 100}, {0, 1, 100}, {-1, -1, 60}, {1, -1, 60}, {-1, 0, 60}, {1, 0, 60},
                           {-1, 1, 60},  {1, 1, 60},  {0, -2, 30},  {-2, 0, 30}, {2, 0, 30},  {0, 2, 30}};
const PenPoint kSoft4[] = {{-1, -1, 100}, {0, -1, 100}, {1, -1, 100}, {-1, 0, 100}, {1, 0, 100},
                           {-1, 1, 100},  {0, 1, 100},  {1, 1, 100},  {-1, -2, 50}, {0, -2, 50},
                           {1, -2, 50},   {-2, -1, 50}, {2, -1, 50},  {-2, 0, 50},  {2, 0, 50},
                           {-2, 1, 50},   {2, 1, 50},   {-1, 2, 50},  {0, 2, 50},   {1, 2, 50}};

// The 5 x 5 square without its corners, optionally with the outer ring of the soft pen.
std::vector<PenPoint> Size5Shape(bool withRing)
{
    std::vector<PenPoint> points;
    // Of the 25 offsets, the four with both distances equal to 2 are dropped, which leaves 21. The
    // centre is among them; Plot has already written it, and writing the same value again changes
    // nothing.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (std::abs(dx) != 2 || std::abs(dy) != 2)
                points.push_back({dx, dy, 100});
    // The ring shares no offset with the square, so one plot never blends the same pixel twice.
    if (withRing) {
        const PenPoint ring[] = {{-1, -3, 50}, {0, -3, 50},  {1, -3, 50}, {-2, -2, 50},
                                 {2, -2, 50},  {-3, -1, 50}, {3, -1, 50}, {-3, 0, 50},
                                 {3, 0, 50},   {-3, 1, 50},  {3, 1, 50},  {-2, 2, 50},
                                 {2, 2, 50},   {-1, 3, 50},  {0, 3, 50},  {1, 3, 50}};
        points.insert(points.end(), std::begin(ring), std::end(ring));
    }
    return points;
}

RECT MakeRect(int left, int top, int right, int bottom)
{
    RECT r = {left, top, right, bottom};
    return r;
}

// The largest raw value a pixel of this depth can hold, e.g. 0xF for 4 bits. 32 bits need their
// own case because shifting a 32-bit 1 by 32 places is undefined.
DWORD DepthMask(int bpp) { return bpp >= 32 ? 0xFFFFFFFFu : bpp == 24 ? 0xFFFFFFu : ((1u << bpp) - 1u); }
}  // namespace

// Grows a in place until it also covers b. The first rectangle must be a real one: starting from a
// zeroed RECT would stretch the result to the origin.
void UnionDirty(RECT& a, const RECT& b)
{
    a.left = std::min(a.left, b.left);
    a.top = std::min(a.top, b.top);
    a.right = std::max(a.right, b.right);
    a.bottom = std::max(a.bottom, b.bottom);
}

// ---------------------------------------------------------------------------------------
// CFillPointStack

CFillPointStack::CFillPointStack() : m_values(2) {}

// Coordinates are kept as 16-bit values, so only 0 to 65535 come back unchanged from Pop.
void CFillPointStack::Push(int x, int y)
{
    // Room is made before the two values are written. With the initial size of 2 the very first
    // push already grows the array, to 1282 values.
    if (m_top + 2 >= m_values.size())
        m_values.resize(m_values.size() + 1280);
    m_values[m_top++] = static_cast<uint16_t>(x);
    m_values[m_top++] = static_cast<uint16_t>(y);
}

bool CFillPointStack::Pop(int& x, int& y)
{
    if (m_top < 2)
        return false;
    // Push stores x before y, so y has to come off first.
    y = m_values[--m_top];
    x = m_values[--m_top];
    return true;
}

// ---------------------------------------------------------------------------------------
// CHeapPairArray

CHeapPairArray::CHeapPairArray()
{
    // A maximum size of 0 makes the private heap growable, so the array is not held to a fixed
    // limit.
    m_heap = HeapCreate(0, sizeof(POINT), 0);
    if (!m_heap)
        throw std::bad_alloc();
}

CHeapPairArray::~CHeapPairArray()
{
    // Destroying the heap also releases the pair block, which is why there is no separate
    // HeapFree.
    if (m_heap)
        HeapDestroy(m_heap);
}

// Appends a pair and returns its index, or -1 when memory runs out. The capacity starts at 16 and
// doubles, so the 17th pair moves the array to 32 places.
int CHeapPairArray::Push(int first, int second)
{
    if (m_count == m_capacity) {
        int capacity = m_capacity ? m_capacity * 2 : 16;
        void* grown = m_pairs ? HeapReAlloc(m_heap, 0, m_pairs, capacity * sizeof(POINT))
                              : HeapAlloc(m_heap, 0, capacity * sizeof(POINT));
        // A failed HeapReAlloc leaves the old block valid. The members are updated only after this
        // test, so the pairs stored so far survive the failure.
        if (!grown)
            return -1;
        m_pairs = static_cast<POINT*>(grown);
        m_capacity = capacity;
    }
    m_pairs[m_count].x = first;
    m_pairs[m_count].y = second;
    return m_count++;
}

// A bad index answers {-1, -1}, which looks the same as a stored pair of -1 and -1; callers that
// store such pairs must check the index themselves.
POINT CHeapPairArray::Get(int index) const
{
    if (index < 0 || index >= m_count)
        return POINT{-1, -1};
    return m_pairs[index];
}

bool CHeapPairArray::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return false;
    // Closes the gap, so each later pair's index drops by one. For the last pair the length is 0
    // and nothing moves. The capacity is kept for later pushes.
    std::memmove(m_pairs + index, m_pairs + index + 1, (m_count - index - 1) * sizeof(POINT));
    --m_count;
    return true;
}

bool CHeapPairArray::Set(int index, int first, int second)
{
    if (index < 0 || index >= m_count)
        return false;
    m_pairs[index].x = first;
    m_pairs[index].y = second;
    return true;
}

// ---------------------------------------------------------------------------------------
// CDibImage: buffer

CDibImage::CDibImage() = default;

CDibImage::~CDibImage() { ReleaseGdiObjects(); }

// Bytes per row, rounded up to a multiple of 4 as DIB rows require: 5 pixels of 24 bits are 120
// bits, which become 4 DWORDs or 16 bytes. The answer is 0 for an unsupported depth, a negative
// width or a result too large for an int, but also for a width of 0, so callers must tell these
// cases apart.
int CDibImage::StrideFor(int width, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32: {
        // Calculated in 64 bits so that a large width cannot overflow before the range test below.
        long long stride = ((static_cast<long long>(width) * bitsPerPixel + 31) / 32) * 4;
        return (width < 0 || stride > 0x7FFFFFFF) ? 0 : static_cast<int>(stride);
    }
    default: return 0;
    }
}

int CDibImage::GetBitsPerPixel() const { return m_info ? m_info->biBitCount : 0; }

int CDibImage::GetPlanes() const { return m_info ? m_info->biPlanes : 0; }

// Takes over a complete packed image (14-byte file header, 40-byte info header, palette, rows) and
// derives the other members from its headers. The pointers all lead into m_buffer, so they must be
// set again whenever that buffer is replaced. The headers have to be filled in before the call.
void CDibImage::AdoptBuffer(std::vector<BYTE>&& buffer)
{
    // The GDI objects go first, while the old buffer still exists.
    ReleaseGdiObjects();
    m_pixelsOnDemand = false;
    m_buffer = std::move(buffer);
    m_fileHeader = reinterpret_cast<BITMAPFILEHEADER*>(m_buffer.data());
    m_info = reinterpret_cast<BITMAPINFOHEADER*>(m_buffer.data() + sizeof(BITMAPFILEHEADER));
    m_width = m_info->biWidth;
    m_height = m_info->biHeight;
    m_stride = StrideFor(m_width, m_info->biBitCount);
    // The palette starts at 54, straight after both headers. Deeper images get a null pointer,
    // which the other methods use as the test for having no palette.
    m_palette = m_info->biBitCount <= 8 ? reinterpret_cast<RGBQUAD*>(m_buffer.data() + 54) : nullptr;
    m_bits = m_buffer.data() + m_fileHeader->bfOffBits;
}

// Builds a zeroed image in a local buffer and adopts it only once it is complete, so a false
// return leaves the present image untouched.
bool CDibImage::Create(int width, int height, int planes, int bitsPerPixel, int colorsUsed, int bitsOffset)
{
    int stride = StrideFor(width, bitsPerPixel);
    // StrideFor(1, ...) tests the depth alone. A stride of 0 for a non-zero width then means that
    // the row is too long, while a width of 0 is accepted.
    if (StrideFor(1, bitsPerPixel) == 0 || (stride == 0 && width != 0) || width < 0 || height < 0 ||
        colorsUsed < 0 || (bitsPerPixel <= 8 && colorsUsed > (1 << bitsPerPixel)))
        return false;
    size_t paletteBytes = 0;
    if (bitsPerPixel <= 8) {
        // A usable bitsOffset decides the palette size, ahead of colorsUsed: 118 gives 64 bytes or
        // 16 entries. An offset that is 0, outside 54 to 1078 or not on a whole entry is ignored;
        // then colorsUsed counts, and if that is 0 the full table for the depth is reserved.
        int fromOffset = bitsOffset - 54;
        if (bitsOffset != 0 && fromOffset >= 0 && fromOffset <= 1024 && fromOffset % 4 == 0)
            paletteBytes = fromOffset;
        else if (colorsUsed != 0)
            paletteBytes = colorsUsed * 4u;
        else
            paletteBytes = (1u << bitsPerPixel) * 4u;
    }
    size_t length = 54 + paletteBytes + static_cast<size_t>(stride) * height;
    std::vector<BYTE> buffer;
    try {
        buffer.assign(length, 0);
    } catch (const std::exception&) {
        return false;
    }
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(buffer.data());
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(length);
    file->bfOffBits = static_cast<DWORD>(54 + paletteBytes);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(buffer.data() + 14);
    info->biSize = 40;
    info->biWidth = width;
    info->biHeight = height;
    info->biPlanes = static_cast<WORD>(planes);
    info->biBitCount = static_cast<WORD>(bitsPerPixel);
    info->biClrUsed = static_cast<DWORD>(colorsUsed);
    AdoptBuffer(std::move(buffer));
    return true;
}

// Makes an image that knows its size and depth but has no rows yet; ProvidePixels allocates them
// later. Palette depths are refused, and so is a width of 0, since its stride is 0.
bool CDibImage::CreateHeadersOnly(int width, int height, int bitsPerPixel)
{
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width < 0 || height < 0 ||
        StrideFor(width, bitsPerPixel) == 0)
        return false;
    std::vector<BYTE> buffer(54, 0);
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(buffer.data());
    file->bfType = 0x4D42;
    // The size in the header already counts the rows, although the buffer holds only 54 bytes.
    file->bfSize = static_cast<DWORD>(54 + static_cast<size_t>(StrideFor(width, bitsPerPixel)) * height);
    file->bfOffBits = 54;
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(buffer.data() + 14);
    info->biSize = 40;
    info->biWidth = width;
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = static_cast<WORD>(bitsPerPixel);
    AdoptBuffer(std::move(buffer));
    // The rows do not exist yet: nothing may point behind the headers.
    m_bits = nullptr;
    // Must follow AdoptBuffer, which clears this flag.
    m_pixelsOnDemand = true;
    return true;
}

void CDibImage::ProvidePixels()
{
    // Cleared before the attempt, so the flag is off even when Create fails.
    m_pixelsOnDemand = false;
    // Without memory for the rows the image stays without them: pixel reads then answer -1
    // and writes do nothing, as outside an image.
    CDibImage::Create(m_width, m_height, GetPlanes(), GetBitsPerPixel(), 0);
}

std::vector<BYTE> CDibImage::CopyPackedImage() const
{
    // After CreateHeadersOnly the buffer holds just the headers, so the rows have to be there
    // before it is copied.
    NeedPixels();
    return m_buffer;
}

// A biClrUsed of 0 means the full table for palette depths, e.g. 256 at 8 bits, and no colours for
// deeper ones. Without an image the count is 0.
int CDibImage::GetColorCount() const
{
    if (!m_info)
        return 0;
    if (m_info->biClrUsed != 0)
        return static_cast<int>(m_info->biClrUsed);
    return m_info->biBitCount <= 8 ? (1 << m_info->biBitCount) : 0;
}

// Moves each edge into the image; right and bottom are inclusive here. In an empty image the upper
// limit is -1, and because the max with 0 is applied last the result is still 0.
RECT CDibImage::ClampRect(int left, int top, int right, int bottom) const
{
    auto clampX = [this](int v) { return std::max(0, std::min(v, m_width - 1)); };
    auto clampY = [this](int v) { return std::max(0, std::min(v, m_height - 1)); };
    return MakeRect(clampX(left), clampY(top), clampX(right), clampY(bottom));
}

void CDibImage::SetPaletteEntry(int index, RGBQUAD colour)
{
    // The limit is the space really reserved before the rows, not GetColorCount. With bfOffBits
    // 118, index 15 ends exactly at 118 and is accepted; index 16 would reach into the pixels.
    if (m_palette && index >= 0 && 54 + (index + 1) * 4 <= static_cast<int>(m_fileHeader->bfOffBits))
        m_palette[index] = colour;
}

RGBQUAD CDibImage::GetPaletteEntry(int index) const
{
    if (m_palette && index >= 0 && 54 + (index + 1) * 4 <= static_cast<int>(m_fileHeader->bfOffBits))
        return m_palette[index];
    return RGBQUAD{0, 0, 0, 0};
}

// ---------------------------------------------------------------------------------------
// Pixels

long long CDibImage::GetPixel(int x, int y) const
{
    // Rows may still be missing after CreateHeadersOnly, so they are requested before m_bits is
    // tested.
    NeedPixels();
    // Reads outside the image answer -1. The return type is 64 bits wide so that the 32-bit value
    // 0xFFFFFFFF remains distinct from that -1.
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return -1;
    // Rows are stored bottom-up: y = 0 is the last row in memory, and y = m_height - 1 starts at
    // m_bits.
    const BYTE* row = m_bits + static_cast<size_t>(m_height - 1 - y) * m_stride;
    switch (m_info->biBitCount) {
    // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F);
    case 8: return row[x];
    case 24: {
        const BYTE* p = row + x * 3;
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    case 32: {
        const BYTE* p = row + x * 4;
        // The top byte is widened to DWORD before the shift; as an int it could run into the sign
        // bit and make the result negative.
        return static_cast<DWORD>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<DWORD>(p[3]) << 24);
    }
    default: return -1;
    }
}

// Resolves palette depths through the table and splits deeper values into channels. At 24 bits
// rgbReserved comes out as 0. A pixel outside the image gives all zeros, the same as a black one.
RGBQUAD CDibImage::GetPixelColor(int x, int y) const
{
    long long value = GetPixel(x, y);
    if (value < 0)
        return RGBQUAD{0, 0, 0, 0};
    if (m_info->biBitCount <= 8)
        return GetPaletteEntry(static_cast<int>(value));
    RGBQUAD q;
    q.rgbBlue = static_cast<BYTE>(value);
    q.rgbGreen = static_cast<BYTE>(value >> 8);
    q.rgbRed = static_cast<BYTE>(value >> 16);
    q.rgbReserved = static_cast<BYTE>(value >> 24);
    return q;
}

// Writes a raw value: a palette index up to 8 bits, otherwise blue in the lowest byte. Bits beyond
// the depth are dropped. Outside the image it returns false and writes nothing, which lets the pen
// and shape methods run over the edges without clipping.
bool CDibImage::SetPixel(int x, int y, DWORD value)
{
    NeedPixels();
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    BYTE* row = m_bits + static_cast<size_t>(m_height - 1 - y) * m_stride;
    switch (m_info->biBitCount) {
    case 1: {
        BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
        row[x / 8] = (value & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
        return true;
    }
    case 4:
        // Two pixels share a byte, the even x in the high half, so the neighbour's half is masked
        // and kept.
        if (x % 2 == 0)
            row[x / 2] = static_cast<BYTE>((row[x / 2] & 0x0F) | ((value & 0x0F) << 4));
        else
            row[x / 2] = static_cast<BYTE>((row[x / 2] & 0xF0) | (value & 0x0F));
        return true;
    case 8: row[x] = static_cast<BYTE>(value); return true;
    case 24: {
        BYTE* p = row + x * 3;
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
        return true;
    }
    case 32: {
        BYTE* p = row + x * 4;
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
        p[3] = static_cast<BYTE>(value >> 24);
        return true;
    }
    default: return false;
    }
}

bool CDibImage::SetPixelColor(int x, int y, DWORD colour)
{
    NeedPixels();
    int bpp = GetBitsPerPixel();
    if ((bpp != 24 && bpp != 32) || !m_bits)
        return true;
    BYTE* p = m_bits + static_cast<size_t>(m_height - 1 - y) * m_stride + x * (bpp / 8);
    // The colour has red in its lowest byte, as in a COLORREF, while the rows store blue first.
    // SetPixel, by contrast, takes its value in stored order.
    p[0] = static_cast<BYTE>(colour >> 16);
    p[1] = static_cast<BYTE>(colour >> 8);
    p[2] = static_cast<BYTE>(colour);
    if (bpp == 32)
        p[3] = static_cast<BYTE>(colour >> 24);
    return true;
}

void CDibImage::Fill(DWORD value)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, value);
}

// ---------------------------------------------------------------------------------------
// Pen

RECT CDibImage::PenExtent(int x, int y) const
{
    // The extents repeat the reach of the pen tables. They stay 0 for hard size 1, for unknown
    // sizes and for a soft pen at depths other than 24 bits, where Plot sets just the centre.
    int low = 0, high = 0;
    if (m_softPen && GetBitsPerPixel() == 24) {
        switch (m_penSize) {
        case 1:
            low = -1;
            high = 1;
            break;
        case 2:
            low = -2;
            high = 1;
            break;
        case 3:
        case 4:
            low = -2;
            high = 2;
            break;
        case 5:
            low = -3;
            high = 3;
            break;
        }
    } else if (!m_softPen) {
        switch (m_penSize) {
        case 2:
            low = -1;
            high = 0;
            break;
        case 3:
            low = -1;
            high = 1;
            break;
        case 4:
            low = -2;
            high = 1;
            break;
        case 5:
            low = -2;
            high = 2;
            break;
        }
    }
    return MakeRect(x + low, y + low, x + high, y + high);
}

// Mixes each of the three channels towards the pen by weight percent. An old 200 under a pen value
// of 0 at weight 30 becomes 200 - 60 = 140. Repeated blends add up: at weight 50 the same pixel
// goes from 200 to 100 and then to 50.
void CDibImage::BlendPixel(int x, int y, DWORD value, int weight)
{
    if (weight >= 100) {
        SetPixel(x, y, value);
        return;
    }
    long long old = GetPixel(x, y);
    // There is nothing to mix with outside the image.
    if (old < 0)
        return;
    DWORD result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int o = static_cast<int>((old >> shift) & 0xFF);
        int p = static_cast<int>((value >> shift) & 0xFF);
        int n = o + (p - o) * weight / 100;
        result |= static_cast<DWORD>(n & 0xFF) << shift;
    }
    SetPixel(x, y, result);
}

void CDibImage::PlotHard(int x, int y, DWORD value)
{
    switch (m_penSize) {
    case 2:
        for (const auto& p : kHard2)
            SetPixel(x + p.dx, y + p.dy, value);
        break;
    case 3:
        for (const auto& p : kHard3)
            SetPixel(x + p.dx, y + p.dy, value);
        break;
    case 4:
        for (const auto& p : kHard4)
            SetPixel(x + p.dx, y + p.dy, value);
        break;
    case 5:
        for (const auto& p : Size5Shape(false))
            SetPixel(x + p.dx, y + p.dy, value);
        break;
    }
}

void CDibImage::PlotSoft(int x, int y, DWORD value)
{
    auto apply = [&](const PenPoint* begin, const PenPoint* end) {
        for (const PenPoint* p = begin; p != end; ++p)
            BlendPixel(x + p->dx, y + p->dy, value, p->weight);
    };
    switch (m_penSize) {
    case 1: apply(std::begin(kSoft1), std::end(kSoft1)); break;
    case 2: apply(std::begin(kSoft2), std::end(kSoft2)); break;
    case 3: apply(std::begin(kSoft3), std::end(kSoft3)); break;
    case 4: apply(std::begin(kSoft4), std::end(kSoft4)); break;
    case 5: {
        auto shape = Size5Shape(true);
        apply(shape.data(), shape.data() + shape.size());
        break;
    }
    }
}

// Draws one pen stamp and returns the changed area, clamped to the image. The shape methods build
// on it, but they gather the unclamped PenExtent and clamp once at the end.
RECT CDibImage::Plot(int x, int y, DWORD value)
{
    SetPixel(x, y, value);
    if (m_softPen && GetBitsPerPixel() == 24)
        PlotSoft(x, y, value);
    else if (!m_softPen)
        PlotHard(x, y, value);
    RECT r = PenExtent(x, y);
    return ClampRect(r.left, r.top, r.right, r.bottom);
}

// ---------------------------------------------------------------------------------------
// Lines and shapes

RECT CDibImage::DrawLine(int x1, int y1, int x2, int y2, DWORD value)
{
    Plot(x1, y1, value);
    Plot(x2, y2, value);
    // The dirty area comes from the two ends alone, which relies on WalkLine staying within the
    // box they span.
    RECT dirty = PenExtent(x1, y1);
    UnionDirty(dirty, PenExtent(x2, y2));

    WalkLine(x1, y1, x2, y2, [&](int x, int y) { Plot(x, y, value); });
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

RECT CDibImage::DrawRect(int x1, int y1, int x2, int y2, DWORD value)
{
    // The corners may come in any order; sorting them here lets the outline and the extents assume
    // left <= right and top <= bottom.
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    Plot(left, top, value);
    Plot(right, bottom, value);
    RECT dirty = PenExtent(left, top);
    UnionDirty(dirty, PenExtent(right, bottom));
    WalkRectOutline(left, top, right, bottom, [&](int x, int y) { Plot(x, y, value); });
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

RECT CDibImage::FillRect(int x1, int y1, int x2, int y2, DWORD value)
{
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    RECT dirty = PenExtent(left, top);
    UnionDirty(dirty, PenExtent(right, bottom));
    Plot(left, top, value);
    Plot(right, bottom, value);
    // Every pixel is stamped with the whole pen, so the fill reaches past the rectangle: a hard
    // pen of size 5 on 10 to 20 changes 8 to 22, as the dirty area says.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Plot(x, y, value);
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

namespace {
// Walks the 361 half-degree steps of an ellipse; visit(x, yLow, yHigh) for each.
template <class Visit>
void WalkEllipse(int x1, int y1, int x2, int y2, Visit visit)
{
    double left = std::min(x1, x2), right = std::max(x1, x2);
    double top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The centre may lie between two pixels, so it is kept as a real number: edges 0 and 9 give
    // 4.5 for both centre and radius.
    double cx = left + (right - left) * 0.5, rx = right - cx;
    double cy = top + (bottom - top) * 0.5, ry = bottom - cy;
    for (int i = 0; i <= 360; ++i) {
        // Half a degree in radians. The walk covers 0 to 180 degrees, from the right end to the
        // left, where the sine is not negative; each step therefore serves the upper and the lower
        // half, with yLow <= yHigh.
        double angle = i * 0.00872664625;
        double c = std::cos(angle), s = std::sin(angle);
        int x = static_cast<int>(rx * c + cx + 0.5);
        int yHigh = static_cast<int>(ry * s + cy + 0.5);
        int yLow = static_cast<int>(cy - ry * s + 0.5);
        visit(x, yLow, yHigh);
    }
}
}  // namespace

RECT CDibImage::DrawEllipse(int x1, int y1, int x2, int y2, DWORD value)
{
    bool any = false;
    RECT dirty{};
    WalkEllipse(x1, y1, x2, y2, [&](int x, int yLow, int yHigh) {
        Plot(x, yHigh, value);
        Plot(x, yLow, value);
        RECT a = PenExtent(x, yHigh), b = PenExtent(x, yLow);
        // The first extent replaces the zeroed rectangle, which would otherwise draw the dirty
        // area to the origin.
        if (!any)
            dirty = a, any = true;
        UnionDirty(dirty, a);
        UnionDirty(dirty, b);
    });
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

RECT CDibImage::FillEllipse(int x1, int y1, int x2, int y2, DWORD value)
{
    bool any = false;
    RECT dirty{};
    WalkEllipse(x1, y1, x2, y2, [&](int x, int yLow, int yHigh) {
        // Each step fills the column between the two arcs; at the right end both meet and one
        // pixel is plotted.
        for (int y = yLow; y <= yHigh; ++y) {
            Plot(x, y, value);
            RECT a = PenExtent(x, y);
            if (!any)
                dirty = a, any = true;
            UnionDirty(dirty, a);
        }
    });
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

// ---------------------------------------------------------------------------------------
// Flood fill and flips

RECT CDibImage::FloodFill(int startX, int startY, DWORD value)
{
    // The start is cut to 16 bits like the entries of the stack. A start of -1 becomes 65535,
    // which is normally outside the image and ends in the test below.
    int x0 = static_cast<uint16_t>(startX), y0 = static_cast<uint16_t>(startY);
    long long target = GetPixel(x0, y0);
    // A start outside the image has no region; the fill value is compared as it would be
    // stored, so that a value wider than the depth cannot keep the fill running forever.
    if (target < 0 || static_cast<DWORD>(target) == (value & DepthMask(GetBitsPerPixel())))
        return ClampRect(x0, y0, x0, y0);

    RECT dirty = MakeRect(x0, y0, x0, y0);
    CFillPointStack stack;
    stack.Push(x0, y0);
    int x, y;
    while (stack.Pop(x, y)) {
        // A popped point can lie anywhere in its run, so the run's left end is looked up first and
        // the loop below then fills it in one pass to the right.
        while (x > 0 && GetPixel(x - 1, y) == target)
            --x;
        // Only the first matching pixel of each stretch above or below is pushed, since one seed
        // is enough to find the whole stretch. This keeps the stack small.
        bool previousAbove = false, previousBelow = false;
        while (x < m_width) {
            SetPixel(x, y, value);
            UnionDirty(dirty, MakeRect(x, y, x, y));
            if (y > 0) {
                bool above = GetPixel(x, y - 1) == target;
                if (above && !previousAbove)
                    stack.Push(x, y - 1);
                previousAbove = above;
            }
            if (y + 1 < m_height) {
                bool below = GetPixel(x, y + 1) == target;
                if (below && !previousBelow)
                    stack.Push(x, y + 1);
                previousBelow = below;
            }
            // Past the right edge GetPixel answers -1, which never equals the target, so the run
            // ends there too.
            if (GetPixel(x + 1, y) != target)
                break;
            ++x;
        }
    }
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

// Mirrors the region in place, corners included: kind 1 swaps left and right, 2 swaps top and
// bottom, 3 does both, which is a half turn. Other kinds change nothing.
RECT CDibImage::FlipRegion(int x1, int y1, int x2, int y2, int kind)
{
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // A pixel outside the image has no value to give; such pairs are left alone.
    auto swap = [this](int ax, int ay, int bx, int by) {
        long long a = GetPixel(ax, ay), b = GetPixel(bx, by);
        if (a < 0 || b < 0)
            return;
        SetPixel(ax, ay, static_cast<DWORD>(b));
        SetPixel(bx, by, static_cast<DWORD>(a));
    };
    // Stops at the middle so that no pair is swapped back: columns 2 to 6 exchange 2 with 6 and 3
    // with 5, and 4 stays.
    auto mirrorRows = [&] {
        for (int y = top; y <= bottom; ++y)
            for (int j = 0; left + j < right - j; ++j)
                swap(left + j, y, right - j, y);
    };
    auto mirrorColumns = [&] {
        for (int i = 0; top + i < bottom - i; ++i)
            for (int x = left; x <= right; ++x)
                swap(x, top + i, x, bottom - i);
    };
    if (kind == 1 || kind == 3)
        mirrorRows();
    if (kind == 2 || kind == 3)
        mirrorColumns();
    return ClampRect(left, top, right, bottom);
}

// ---------------------------------------------------------------------------------------
// Copies, stretch, masked put, rotation

bool CDibImage::CopyTo(CDibImage& target, int sourceX, int sourceY)
{
    // The target's size sets the size of the copy. Raw values are moved without conversion, so the
    // depths should match; target pixels whose source lies outside this image keep their value.
    for (int i = 0; i < target.GetHeight(); ++i)
        for (int j = 0; j < target.GetWidth(); ++j) {
            long long v = GetPixel(sourceX + j, sourceY + i);
            if (v >= 0)
                target.SetPixel(j, i, static_cast<DWORD>(v));
        }
    int colours = GetColorCount();
    // Indices mean nothing without their table, so it goes along; SetPaletteEntry ignores entries
    // that the target has no room for.
    if (m_palette)
        for (int n = 0; n < colours; ++n)
            target.SetPaletteEntry(n, GetPaletteEntry(n));
    return true;
}

bool CDibImage::CutTo(CDibImage& target, int sourceX, int sourceY)
{
    // The copy has to be complete before the source area is set to raw 0, which is palette index 0
    // or black.
    CopyTo(target, sourceX, sourceY);
    for (int i = 0; i < target.GetHeight(); ++i)
        for (int j = 0; j < target.GetWidth(); ++j)
            SetPixel(sourceX + j, sourceY + i, 0);
    return true;
}

bool CDibImage::CopyRectTo(RECT source, CDibImage& target, int targetX, int targetY)
{
    // Right and bottom are exclusive here, unlike in the drawing methods. The palette is not
    // copied.
    for (int y = source.top; y < source.bottom; ++y)
        for (int x = source.left; x < source.right; ++x) {
            long long v = GetPixel(x, y);
            if (v >= 0)
                target.SetPixel(targetX + x - source.left, targetY + y - source.top, static_cast<DWORD>(v));
        }
    return true;
}

bool CDibImage::StretchFrom(const CDibImage& source, RECT target)
{
    int width = target.right - target.left, height = target.bottom - target.top;
    if (width <= 0 || height <= 0)
        return true;
    // Source pixels per target pixel. Taking the whole part picks one source pixel without mixing:
    // stretching 4 columns to 8 gives 0.5, so target column 5 reads source column 2.
    double ratioX = static_cast<double>(source.GetWidth()) / width;
    double ratioY = static_cast<double>(source.GetHeight()) / height;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            int sx = (ratioX == 1.0) ? j : static_cast<int>(j * ratioX);
            int sy = (ratioY == 1.0) ? i : static_cast<int>(i * ratioY);
            long long v = source.GetPixel(sx, sy);
            if (v >= 0)
                SetPixel(target.left + j, target.top + i, static_cast<DWORD>(v));
        }
    return true;
}

bool CDibImage::PutMasked(const CDibImage& source, int x, int y, DWORD mask)
{
    int bpp = GetBitsPerPixel(), sourceBpp = source.GetBitsPerPixel();
    for (int i = 0; i < source.GetHeight(); ++i)
        for (int j = 0; j < source.GetWidth(); ++j) {
            long long v = source.GetPixel(j, i);
            // The mask is tested against the raw value, a palette index in shallow images. Pixels
            // sharing no bit with it stay transparent, so a mask of 0 draws nothing.
            if (v < 0 || (static_cast<DWORD>(v) & mask) == 0)
                continue;
            if (bpp == sourceBpp)
                SetPixel(x + j, y + i, static_cast<DWORD>(v));
            else if (bpp == 24 || bpp == 32) {
                // With differing depths the source value is looked up as a palette index and
                // written as a colour. A target of 8 bits or less has no branch here and keeps its
                // pixels.
                RGBQUAD q = source.GetPaletteEntry(static_cast<int>(v));
                DWORD raw = q.rgbBlue | (q.rgbGreen << 8) | (q.rgbRed << 16);
                if (bpp == 32)
                    raw |= static_cast<DWORD>(q.rgbReserved) << 24;
                SetPixel(x + j, y + i, raw);
            }
        }
    return true;
}

void CDibImage::RotateScaleTo(CDibImage& target, double angle, double scaleX, double scaleY, bool doubleSize)
{
    if (!IsValid())
        return;
    double radians = angle * 0.0174532925;
    double c = std::cos(radians), s = std::sin(radians);
    int bpp = GetBitsPerPixel();
    // The header's own value is passed on, not GetColorCount, so a 0 stays 0 in the target.
    int colours = static_cast<int>(m_info->biClrUsed);
    int targetW = doubleSize ? m_width * 2 : m_width;
    int targetH = doubleSize ? m_height * 2 : m_height;
    if (!target.Create(targetW, targetH, 1, bpp, colours))
        return;
    if (!doubleSize && m_palette)
        for (int n = 0; n < GetColorCount(); ++n)
            target.SetPaletteEntry(n, GetPaletteEntry(n));

    double halfW = targetW / 2.0, halfH = targetH / 2.0;
    // In a double-sized target the picture sits in the middle. For a width of 100 the target has
    // 200 columns and the shift is 50, so the target centre 100 reads source column 50.
    int shiftX = doubleSize ? targetW / 4 : 0, shiftY = doubleSize ? targetH / 4 : 0;
    for (int i = 0; i < targetH; ++i)
        for (int j = 0; j < targetW; ++j) {
            // Works backwards from each target pixel to its source pixel, so that no holes appear.
            // The scales therefore divide: at scale 2 a step in the target is half a step in the
            // source. At 90 degrees and scale 1, a target pixel 10 right of the centre reads 10
            // below it, so positive angles turn counterclockwise on screen.
            double fx = halfW + ((j - halfW) * c - (i - halfH) * s) / scaleX;
            double fy = halfH + ((j - halfW) * s + (i - halfH) * c) / scaleY;
            DWORD value = 0;
            // Checked as reals first: a zero scale gives infinities that no int can hold.
            if (fx > -1.0 && fy > -1.0 && fx < targetW + 1.0 && fy < targetH + 1.0) {
                long long v = GetPixel(static_cast<int>(fx) - shiftX, static_cast<int>(fy) - shiftY);
                if (v >= 0)
                    value = static_cast<DWORD>(v);
            }
            target.SetPixel(j, i, value);
        }
}

// ---------------------------------------------------------------------------------------
// Outline

std::unique_ptr<CHeapPairArray> CDibImage::TraceOutline(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    auto result = std::make_unique<CHeapPairArray>();
    long long value = GetPixel(x, y);
    // Moves to the right end of the run, where the outside is on the left hand when facing down,
    // as the walk below expects.
    while (GetPixel(x + 1, y) == value)
        ++x;
    static const int kStepX[4] = {1, 0, -1, 0};
    static const int kStepY[4] = {0, 1, 0, -1};
    const int startX = x, startY = y;
    int direction = 1;  // down
    // Every border pixel is passed at most once from each side; the bound only guards
    // against a region that the rule cannot close.
    long long limit = 4LL * m_width * m_height + 8;
    for (long long step = 0; step < limit; ++step) {
        // Added to the direction modulo 4, where 0 is right, 1 down, 2 left and 3 up: facing down,
        // 3 gives right, the walker's left. Trying left first keeps the walk along the border,
        // clockwise on screen for an outer edge.
        static const int kTurns[4] = {3, 0, 1, 2};  // left, straight, right, back
        int chosen = -1;
        for (int turn : kTurns) {
            int d = (direction + turn) % 4;
            if (GetPixel(x + kStepX[d], y + kStepY[d]) == value) {
                chosen = d;
                break;
            }
        }
        // A lone pixel has no neighbour to step to, and the list stays empty.
        if (chosen < 0)
            break;
        // Only points where the direction changes are stored. A 3 x 3 square from (0, 0) traced
        // from its centre starts at (2, 1) and yields (2, 2), (0, 2), (0, 0), (2, 0); the start
        // itself is not a corner and is left out.
        if (chosen != direction)
            result->Push(x, y);
        direction = chosen;
        x += kStepX[direction];
        y += kStepY[direction];
        if (x == startX && y == startY)
            break;
    }
    return result;
}
