// CImportPalettes: distinct colours by luminance, boxes, and the choice of a block's palette.
#include "ImportPalettes.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESSARIN_IMPORT_SSE2 1
#endif

namespace {
// The channels of the colours that fill a palette's last run: further from every colour
// than any colour can be, yet their distance fits in 16 bits.
const short kFar = 2000;

#ifndef TESSARIN_IMPORT_SSE2
int DistanceTo(const int* rgb, int luma, int red, int green, int blue, int entryLuma)
{
    return std::abs(rgb[0] - red) + std::abs(rgb[1] - green) + std::abs(rgb[2] - blue) +
           2 * std::abs(luma - entryLuma);
}
#endif
}  // namespace

void CImportPalettes::Prepare(const int* planes, size_t entries, int stride, int perPalette, int palettes,
                              bool reserveZero)
{
    Clear();
    m_palettes.resize(static_cast<size_t>(std::max(palettes, 0)));
    std::vector<int> members;
    auto colourOf = [planes](int i) {
        return planes[4 * i] | planes[4 * i + 1] << 8 | planes[4 * i + 2] << 16;
    };
    for (int p = 0; p < palettes; ++p) {
        Palette& palette = m_palettes[static_cast<size_t>(p)];
        const long long base = static_cast<long long>(p) * stride;
        palette.first = m_channels[0].size();
        if (perPalette <= 0 || base < 0 || base + perPalette > static_cast<long long>(entries))
            continue;
        palette.whole = true;
        members.clear();
        for (int i = reserveZero ? 1 : 0; i < perPalette; ++i)
            members.push_back(static_cast<int>(base) + i);
        // A colour that several entries hold is the same distance away from every dot: the
        // search looks at it once.
        std::sort(members.begin(), members.end(), [&](int a, int b) {
            if (planes[4 * a + 3] != planes[4 * b + 3])
                return planes[4 * a + 3] < planes[4 * b + 3];
            return colourOf(a) < colourOf(b);
        });
        members.erase(std::unique(members.begin(), members.end(),
                                  [&](int a, int b) { return colourOf(a) == colourOf(b); }),
                      members.end());
        for (int c = 0; c < 3; ++c)
            palette.low[c] = 255, palette.high[c] = 0;
        for (int i : members) {
            const int* e = planes + 4 * i;
            for (int c = 0; c < 4; ++c)
                m_channels[c].push_back(static_cast<short>(e[c]));
            for (int c = 0; c < 3; ++c)
                palette.low[c] = std::min(palette.low[c], e[c]),
                palette.high[c] = std::max(palette.high[c], e[c]);
        }
        palette.count = members.size();
        palette.below = m_below.size();
        for (int y = 0, n = 0; y <= 256; ++y) {
            while (n < static_cast<int>(members.size()) &&
                   planes[4 * members[static_cast<size_t>(n)] + 3] < y)
                ++n;
            m_below.push_back(static_cast<short>(n));
        }
        while (m_channels[0].size() % Lane != 0)
            for (auto& channel : m_channels)
                channel.push_back(kFar);
    }
    for (int p = 0; p < palettes; ++p) {
        Palette& palette = m_palettes[static_cast<size_t>(p)];
        palette.sameAs = p;
        for (int q = 0; q < p && palette.sameAs == p; ++q)
            if (SameColours(m_palettes[static_cast<size_t>(q)], palette))
                palette.sameAs = q;
    }
    m_prepared = true;
    m_reserveZero = reserveZero;
}

bool CImportPalettes::SameColours(const Palette& a, const Palette& b) const
{
    const bool noneA = !a.whole || a.count == 0, noneB = !b.whole || b.count == 0;
    if (noneA || noneB)
        return noneA && noneB;
    if (a.count != b.count)
        return false;
    // The colours are in a fixed order (by luminance, then colour): the same colours are the
    // same runs.
    for (const auto& channel : m_channels)
        if (!std::equal(channel.begin() + static_cast<std::ptrdiff_t>(a.first),
                        channel.begin() + static_cast<std::ptrdiff_t>(a.first + a.count),
                        channel.begin() + static_cast<std::ptrdiff_t>(b.first)))
            return false;
    return true;
}

void CImportPalettes::Clear()
{
    m_palettes.clear();
    for (auto& channel : m_channels)
        channel.clear();
    m_below.clear();
    m_prepared = false;
}

int CImportPalettes::RunMinimum(size_t first, size_t last, const int* rgb, int luma) const
{
#ifdef TESSARIN_IMPORT_SSE2
    const __m128i red = _mm_set1_epi16(static_cast<short>(rgb[0]));
    const __m128i green = _mm_set1_epi16(static_cast<short>(rgb[1]));
    const __m128i blue = _mm_set1_epi16(static_cast<short>(rgb[2]));
    const __m128i y = _mm_set1_epi16(static_cast<short>(luma));
    __m128i least = _mm_set1_epi16(SHRT_MAX);
    auto gap = [](__m128i a, __m128i b) { return _mm_max_epi16(_mm_sub_epi16(a, b), _mm_sub_epi16(b, a)); };
    for (size_t run = first; run < last; ++run) {
        const size_t at = run * Lane;
        const auto load = [at](const std::vector<short>& channel) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(channel.data() + at));
        };
        const __m128i dy = gap(load(m_channels[3]), y);
        __m128i d = _mm_add_epi16(gap(load(m_channels[0]), red), gap(load(m_channels[1]), green));
        d = _mm_add_epi16(d, gap(load(m_channels[2]), blue));
        d = _mm_add_epi16(d, _mm_add_epi16(dy, dy));
        least = _mm_min_epi16(least, d);
    }
    least = _mm_min_epi16(least, _mm_shuffle_epi32(least, _MM_SHUFFLE(1, 0, 3, 2)));
    least = _mm_min_epi16(least, _mm_shuffle_epi32(least, _MM_SHUFFLE(2, 3, 0, 1)));
    least = _mm_min_epi16(least, _mm_srli_epi32(least, 16));
    return static_cast<short>(_mm_cvtsi128_si32(least) & 0xFFFF);
#else
    int least = SHRT_MAX;
    for (size_t i = first * Lane; i < last * Lane; ++i)
        least = std::min(least, DistanceTo(rgb, luma, m_channels[0][i], m_channels[1][i], m_channels[2][i],
                                           m_channels[3][i]));
    return least;
#endif
}

int CImportPalettes::NearestDistance(const int* rgb, int luma, int p, int limit) const
{
    if (p < 0 || static_cast<size_t>(p) >= m_palettes.size() || !m_palettes[static_cast<size_t>(p)].whole)
        return 0;
    const Palette& palette = m_palettes[static_cast<size_t>(p)];
    if (palette.count == 0)
        return 0;
    const size_t firstRun = palette.first / Lane;
    const size_t lastRun = firstRun + (palette.count + Lane - 1) / Lane;
    // A few runs are compared whole.
    if (lastRun - firstRun <= 3)
        return RunMinimum(firstRun, lastRun, rgb, luma);
    // The runs around the colour's luminance give a first nearest distance.
    const short* below = m_below.data() + palette.below;
    const size_t count = palette.count;
    const size_t middle = firstRun + std::min<size_t>(static_cast<size_t>(below[luma]), count - 1) / Lane;
    const size_t from = middle > firstRun ? middle - 1 : middle, to = std::min(middle + 2, lastRun);
    int best = RunMinimum(from, to, rgb, luma);
    // The luminance of a colour moves by at most its channels' summed change plus one (the
    // truncation), so a colour whose luminance differs by dy is at least 3 x dy - 1 away: only
    // the colours within (nearest + 1) / 3 of the luminance (or within the limit's) can come
    // closer; the runs that hold them are compared as well.
    const int reach = (std::min(best, limit) + 1) / 3;
    const size_t low = firstRun + static_cast<size_t>(below[std::max(luma - reach, 0)]) / Lane;
    const size_t high =
        firstRun + (static_cast<size_t>(below[std::min(luma + reach + 1, 256)]) + Lane - 1) / Lane;
    if (low < from)
        best = std::min(best, RunMinimum(low, from, rgb, luma));
    if (high > to)
        best = std::min(best, RunMinimum(to, high, rgb, luma));
    return best;
}

int CImportPalettes::LeastDistance(const Palette& palette, const int* low, const int* high, int lowLuma,
                                   int highLuma) const
{
    if (!palette.whole || palette.count == 0)
        return 0;
    // Each term of the distance is at least its gap between the dots' range and the
    // palette's: red, green and blue between the boxes, luminance to the nearest colour's.
    int least = 0;
    for (int c = 0; c < 3; ++c)
        least += std::max({0, palette.low[c] - high[c], low[c] - palette.high[c]});
    const short* lumas = m_channels[3].data() + palette.first;
    const int count = static_cast<int>(palette.count);
    const int at = m_below[palette.below + static_cast<size_t>(lowLuma)];
    if (at == count || lumas[at] > highLuma)
        least += 2 * std::min(at < count ? lumas[at] - highLuma : INT_MAX / 4,
                              at > 0 ? lowLuma - lumas[at - 1] : INT_MAX / 4);
    return least;
}

int CImportPalettes::Choose(const int (*rgb)[3], const int* lumas, int count, int palettes, int hint,
                            Work& work) const
{
    if (m_palettes.empty())
        return 0;
    palettes = std::max(std::min(palettes, static_cast<int>(m_palettes.size())), 1);
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0}, lowLuma = 255, highLuma = 0;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            low[c] = std::min(low[c], rgb[i][c]), high[c] = std::max(high[c], rgb[i][c]);
        lowLuma = std::min(lowLuma, lumas[i]), highLuma = std::max(highLuma, lumas[i]);
    }
    // After the hint, the palettes that could come closest first.
    std::vector<int>& order = work.order;
    std::vector<long long>& least = work.least;
    order.clear();
    least.assign(static_cast<size_t>(palettes), 0);
    // A palette of the same colours as one before it is as close to the dots and has the
    // higher number: it is left out, and a hint for it tries the first of those colours.
    hint = hint >= 0 && hint < palettes ? m_palettes[static_cast<size_t>(hint)].sameAs : 0;
    for (int p = 0; p < palettes; ++p) {
        if (m_palettes[static_cast<size_t>(p)].sameAs != p)
            continue;
        least[static_cast<size_t>(p)] =
            LeastDistance(m_palettes[static_cast<size_t>(p)], low, high, lowLuma, highLuma);
        if (p != hint)
            order.push_back(p);
    }
    std::stable_sort(order.begin(), order.end(), [&least](int a, int b) {
        return least[static_cast<size_t>(a)] < least[static_cast<size_t>(b)];
    });
    order.insert(order.begin(), hint);
    // The sum of the dots' nearest distances decides. A palette is left as soon as the
    // distances found plus the least the remaining dots can add cannot come in at or below
    // the best sum (below it for a higher number, as equal sums keep the lower number), and
    // a dot's nearest colour is looked for only as far as it could still help.
    int best = -1;
    long long bestSum = 0;
    for (int p : order) {
        const long long floor = least[static_cast<size_t>(p)];
        const long long reach = best < 0 ? LLONG_MAX : bestSum - (p > best ? 1 : 0);
        bool beaten = best >= 0 && floor * count > reach;
        long long sum = 0;
        for (int i = 0; i < count && !beaten; ++i) {
            const long long room = best < 0 ? INT_MAX : reach - sum - floor * (count - 1 - i);
            if (room < 0) {
                beaten = true;
                break;
            }
            const int limit = static_cast<int>(std::min<long long>(room, INT_MAX));
            const int d = NearestDistance(rgb[i], lumas[i], p, limit);
            beaten = best >= 0 && d > limit;
            sum += d;
        }
        if (!beaten) {
            best = p;
            bestSum = sum;
        }
    }
    return std::max(best, 0);
}
