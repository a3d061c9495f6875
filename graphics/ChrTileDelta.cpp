// The change of an undo step of a character bitmap. Layout: the byte sizes of the runs and
// of the coded palette numbers (u32 each), the runs (for each run of consecutive character
// numbers: the gap from the end of the previous run and the count as varints, and the kind:
// 0 the 64 dots a byte each, 1 two to a byte, low nibble first), the palette numbers coded
// a byte a unit, the dots coded a byte a unit.
#include "ChrTileDelta.h"

#include <algorithm>
#include <cstring>

namespace {
// Kind byte of a run whose dots are packed: Add chooses it, and Next then reads 32 bytes a
// character instead of 64.
const BYTE kNarrow = 1;
// Up to this count a literal's head byte holds count - 1, at most 0x7E, which keeps 0x7F free as
// the mark of a varint count.
const size_t kLongestShortLiteral = 127;

// Seven bits go into a byte, the lowest first, with the high bit set while more follow: 300
// becomes AC 02. Zero still takes one byte and a full 64-bit value takes ten, so out needs room
// for ten.
size_t PutVarint(BYTE* out, uint64_t value)
{
    size_t n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<BYTE>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<BYTE>(value);
    return n;
}

void PutVarint(std::vector<BYTE>& out, uint64_t value)
{
    BYTE bytes[10];
    out.insert(out.end(), bytes, bytes + PutVarint(bytes, value));
}

// Fails when the bytes run out or when ten in a row carry the high bit; p has moved on even then.
bool GetVarint(const BYTE*& p, const BYTE* end, uint64_t& value)
{
    value = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const BYTE b = *p++;
        value |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

void PutU32(std::vector<BYTE>& out, size_t at, size_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The top byte is widened before its shift: as an int, a value from 0x80 on would reach the sign
// bit.
size_t GetU32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<size_t>(p[3]) << 24); }

// Copied rather than read through a cast pointer, because the dots start one byte into a packed
// ChrTile and need not be aligned.
uint64_t Load64(const BYTE* p)
{
    uint64_t value;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

// True when both sides' dots fit in four bits, so that their difference packs two to a byte.
bool FitsNibbles(const ChrTile& a, const ChrTile& b)
{
    // The dots of both sides are or-ed into one word, so a single test of the high nibbles covers
    // all 128.
    uint64_t high = 0;
    for (int i = 0; i < 64; i += 8)
        high |= Load64(a.pixels + i) | Load64(b.pixels + i);
    return (high & 0xF0F0F0F0F0F0F0F0ull) == 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The run-length code

template <class Unit>
void CRunCoder<Unit>::Reserve(size_t moreUnits)
{
    // Room for the units and their counts, so that coding them seldom has to grow it.
    const size_t needed = m_used + (moreUnits + 2) * sizeof(Unit) + moreUnits / 8 + 64;
    if (needed <= m_capacity)
        return;
    // Not filled in: only the pages written are taken.
    const size_t capacity = std::max<size_t>(needed, std::max<size_t>(m_capacity * 2, 4096));
    std::unique_ptr<BYTE[]> grown(new BYTE[capacity]);
    if (m_used)
        std::memcpy(grown.get(), m_out.get(), m_used);
    m_out = std::move(grown);
    m_capacity = capacity;
}

// Nothing is written until the unit changes: the open run (m_runUnit, m_runCount) outlives the
// call, so a repeat goes on from one character into the next. 100 characters of 64 zero bytes end
// up as one run of 6400, coded FF 80 32 00.
template <class Unit>
void CRunCoder<Unit>::Put(const Unit* units, size_t n)
{
    Reserve(n);
    for (const Unit *p = units, *end = units + n; p < end;) {
        if (m_runCount != 0 && *p == m_runUnit) {
            const Unit* q = p + 1;
            if (sizeof(Unit) == 1) {
                // A fill gives long repeats: they are passed eight bytes at a time.
                const uint64_t same = 0x0101010101010101ull * static_cast<BYTE>(m_runUnit);
                while (end - q >= 8 && Load64(reinterpret_cast<const BYTE*>(q)) == same)
                    q += 8;
            }
            while (q < end && *q == m_runUnit)
                ++q;
            m_runCount += static_cast<size_t>(q - p);
            p = q;
            continue;
        }
        // Before the very first unit m_runCount is 0 and this writes nothing.
        EndRun();
        m_runUnit = *p++;
        m_runCount = 1;
    }
}

// Writes the open run as a repeat or, when it is too short to gain by that, adds its units to the
// open literal, so that neighbouring short runs share one count. The bytes 5 5 7 7 7 become 01 05
// 05 80 07: a literal of two, then a repeat of three.
template <class Unit>
void CRunCoder<Unit>::EndRun()
{
    if (m_runCount >= Shortest) {
        CloseLiteral();
        // A count byte, a varint and the unit.
        if (m_used + 11 + sizeof(Unit) > m_capacity)
            Reserve(1);
        // Fetched only now, since CloseLiteral and Reserve may both have moved the buffer.
        BYTE* out = m_out.get();
        if (m_runCount <= LongestShortRepeat) {
            out[m_used++] = static_cast<BYTE>(0x80 + m_runCount - Shortest);
        } else {
            out[m_used++] = 0xFF;
            m_used += PutVarint(out + m_used, m_runCount);
        }
        std::memcpy(out + m_used, &m_runUnit, sizeof(Unit));
        m_used += sizeof(Unit);
    } else if (m_runCount > 0) {
        if (m_used + 1 + m_runCount * sizeof(Unit) > m_capacity)
            Reserve(m_runCount);
        if (!m_inLiteral) {
            // Leaves a byte for the count, which CloseLiteral fills in. The place is kept as an
            // offset because the buffer may move while the literal grows.
            m_literalAt = m_used++;
            m_inLiteral = true;
        }
        for (size_t k = 0; k < m_runCount; ++k) {
            std::memcpy(m_out.get() + m_used, &m_runUnit, sizeof(Unit));
            m_used += sizeof(Unit);
        }
    }
    m_runCount = 0;
}

// The open literal is the last thing in the buffer, so a longer count can be let in by shifting
// only its units. 200 units get the head 7F C8 01.
template <class Unit>
void CRunCoder<Unit>::CloseLiteral()
{
    if (!m_inLiteral)
        return;
    m_inLiteral = false;
    const size_t bytes = m_used - m_literalAt - 1, units = bytes / sizeof(Unit);
    if (units <= kLongestShortLiteral) {
        m_out[m_literalAt] = static_cast<BYTE>(units - 1);
        return;
    }
    // The count goes between the mark and the units.
    m_out[m_literalAt] = 0x7F;
    BYTE count[10];
    const size_t length = PutVarint(count, units);
    if (m_used + length > m_capacity)
        Reserve(1);
    BYTE* at = m_out.get() + m_literalAt + 1;
    std::memmove(at + length, at, bytes);
    std::memcpy(at, count, length);
    m_used += length;
}

// Asking again changes nothing, so the size can be taken first and FinishInto then appends exactly
// that many bytes. It does end the open run: equal units put afterwards start a new one.
template <class Unit>
size_t CRunCoder<Unit>::GetCodeSize()
{
    Reserve(0);
    EndRun();
    CloseLiteral();
    return m_used;
}

template <class Unit>
void CRunCoder<Unit>::FinishInto(std::vector<BYTE>& out)
{
    GetCodeSize();
    out.insert(out.end(), m_out.get(), m_out.get() + m_used);
    *this = CRunCoder();
}

// A call may end inside a literal or repeat; m_literal and m_repeat carry the rest over to the
// next call, so reads need not match the sizes of the writer's Put calls.
template <class Unit>
bool CRunDecoder<Unit>::Read(Unit* out, size_t n)
{
    while (n > 0) {
        if (m_literal > 0) {
            const size_t k = std::min(n, m_literal);
            std::memcpy(out, m_p, k * sizeof(Unit));
            m_p += k * sizeof(Unit);
            m_literal -= k;
            out += k;
            n -= k;
        } else if (m_repeat > 0) {
            const size_t k = std::min(n, m_repeat);
            std::fill_n(out, k, m_unit);
            m_repeat -= k;
            out += k;
            n -= k;
        } else {
            if (m_p >= m_end)
                return false;
            const BYTE c = *m_p++;
            uint64_t count = 0;
            if (c < 0x80) {
                count = static_cast<uint64_t>(c) + 1;
                // A varint count that would have fitted the head byte is taken as damage, since
                // the coder never writes one.
                if (c == 0x7F && (!GetVarint(m_p, m_end, count) || count <= kLongestShortLiteral))
                    return false;
                // Checked once for the whole literal, so the copying above needs no test of its
                // own. Dividing the bytes left, rather than multiplying count, keeps a huge count
                // from overflowing.
                if (static_cast<uint64_t>(m_end - m_p) / sizeof(Unit) < count)
                    return false;
                m_literal = static_cast<size_t>(count);
            } else {
                count = CRunCoder<Unit>::Shortest + (c - 0x80);
                if (c == 0xFF &&
                    (!GetVarint(m_p, m_end, count) || count <= CRunCoder<Unit>::LongestShortRepeat))
                    return false;
                if (static_cast<size_t>(m_end - m_p) < sizeof(Unit))
                    return false;
                std::memcpy(&m_unit, m_p, sizeof(Unit));
                m_p += sizeof(Unit);
                m_repeat = static_cast<size_t>(count);
            }
        }
    }
    return true;
}

// The member functions are defined in this source file, so other files can link only against the
// unit types instantiated here.
template class CRunCoder<BYTE>;
template class CRunCoder<uint64_t>;
template class CRunDecoder<BYTE>;
template class CRunDecoder<uint64_t>;

// ---------------------------------------------------------------------------------------
// Writer

CChrTileDeltaWriter::CChrTileDeltaWriter(int mode, int tiles) : m_mode(mode)
{
    // tiles is only an estimate that saves regrowing; adding more characters than that works too.
    m_palettes.reserve(static_cast<size_t>(std::max(tiles, 0)));
    m_dots.Expect(static_cast<size_t>(std::max(tiles, 0)) * 64);
}

// Gaps count from the end of the previous run: characters 5, 6, 7 and then 10, all of kind 0, give
// 5 3 0 and 2 1 0. Without an open run this does nothing.
void CChrTileDeltaWriter::CloseRun()
{
    if (m_runStart < 0)
        return;
    PutVarint(m_runs, static_cast<uint64_t>(m_runStart - m_next));
    PutVarint(m_runs, static_cast<uint64_t>(m_runCount));
    m_runs.push_back(m_runKind);
    m_next = m_runStart + m_runCount;
    m_runStart = -1;
    m_runCount = 0;
}

// Numbers must increase from call to call, because the gap is stored unsigned. A change of kind
// also closes the run, even between neighbours; the next run then has gap 0.
void CChrTileDeltaWriter::Add(int index, const ChrTile& before, const ChrTile& after)
{
    const BYTE kind = (m_mode == 7 && FitsNibbles(before, after)) ? kNarrow : 0;
    if (m_runStart < 0 || index != m_runStart + m_runCount || kind != m_runKind) {
        CloseRun();
        m_runStart = index;
        m_runKind = kind;
    }
    ++m_runCount;
    m_palettes.push_back(static_cast<BYTE>(before.palette ^ after.palette));
    uint64_t dots[8];
    for (int i = 0; i < 8; ++i)
        dots[i] = Load64(before.pixels + 8 * i) ^ Load64(after.pixels + 8 * i);
    if (kind == kNarrow) {
        // Two dots to a byte, the left one in the low nibble: a row of 8 dots in 4 bytes.
        BYTE packed[32];
        for (int i = 0; i < 32; ++i) {
            const uint64_t row = dots[i / 4];
            const int at = (i % 4) * 16;
            // Differences 3 and 5 in the two leftmost dots make the byte 0x53, which Next splits
            // into 3 and 5 again. The shifts rely on the leftmost dot being the lowest byte of the
            // loaded word.
            packed[i] = static_cast<BYTE>(((row >> at) & 0x0F) | (((row >> (at + 8)) & 0x0F) << 4));
        }
        m_dots.Put(packed, 32);
    } else {
        m_dots.Put(reinterpret_cast<const BYTE*>(dots), 64);
    }
}

// The last run has to be closed before the sizes are taken. A writer without characters gives
// eight zero bytes, which the reader takes as a change that touches nothing.
std::vector<BYTE> CChrTileDeltaWriter::Finish()
{
    CloseRun();
    CRunCoder<BYTE> palettes;
    palettes.Put(m_palettes.data(), m_palettes.size());
    const size_t paletteBytes = palettes.GetCodeSize();
    // One buffer of the change's exact size.
    std::vector<BYTE> out(8);
    PutU32(out, 0, m_runs.size());
    PutU32(out, 4, paletteBytes);
    // GetCodeSize also ends the code of the dots, so FinishInto below appends just the bytes
    // counted here.
    out.reserve(8 + m_runs.size() + paletteBytes + m_dots.GetCodeSize());
    out.insert(out.end(), m_runs.begin(), m_runs.end());
    palettes.FinishInto(out);
    m_dots.FinishInto(out);
    *this = CChrTileDeltaWriter(m_mode, 0);
    return out;
}

// ---------------------------------------------------------------------------------------
// Reader

CChrTileDeltaReader::CChrTileDeltaReader(const BYTE* data, size_t size)
{
    if (size == 0)
        return;  // an empty change touches nothing
    if (size < 8) {
        m_failed = true;
        return;
    }
    const size_t runs = GetU32(data), palettes = GetU32(data + 4);
    // The second subtraction cannot wrap: it is reached only when runs is at most size - 8.
    if (runs > size - 8 || palettes > size - 8 - runs) {
        m_failed = true;
        return;
    }
    m_runs = data + 8;
    m_runsEnd = m_runs + runs;
    m_palettes.Set(m_runsEnd, m_runsEnd + palettes);
    m_dots.Set(m_runsEnd + palettes, data + size);
}

// Both varints and the kind byte must be there. A run has at least one character, and the limit on
// the sum keeps m_index within an int up to the end of the run.
bool CChrTileDeltaReader::NextRun()
{
    uint64_t gap = 0, count = 0;
    if (!GetVarint(m_runs, m_runsEnd, gap) || !GetVarint(m_runs, m_runsEnd, count) || m_runs >= m_runsEnd ||
        count == 0 || gap > 0x7FFFFFFF || count > 0x7FFFFFFF ||
        static_cast<uint64_t>(m_index) + gap + count > 0x7FFFFFFF) {
        m_failed = true;
        return false;
    }
    m_kind = *m_runs++;
    m_index += static_cast<int>(gap);
    m_left = static_cast<int>(count);
    return true;
}

// Palette numbers and dots are two separate streams, read in step, one character from each a call.
// index is set only on success, while palette and pixels may already be written when false comes
// back. After damage each further call fails at once.
bool CChrTileDeltaReader::Next(int& index, BYTE& palette, BYTE* pixels)
{
    if (m_failed)
        return false;
    if (m_left == 0) {
        if (m_runs == nullptr || m_runs >= m_runsEnd)
            return false;
        if (!NextRun())
            return false;
    }
    BYTE packed[32];
    if (!m_palettes.Read(&palette, 1) ||
        !m_dots.Read(m_kind == kNarrow ? packed : pixels, m_kind == kNarrow ? 32 : 64)) {
        m_failed = true;
        return false;
    }
    if (m_kind == kNarrow) {
        for (int i = 0; i < 32; ++i) {
            pixels[2 * i] = packed[i] & 0x0F;
            pixels[2 * i + 1] = packed[i] >> 4;
        }
    }
    index = m_index++;
    --m_left;
    return true;
}
