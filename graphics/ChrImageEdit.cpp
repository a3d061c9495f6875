// CChrImage: drawing with (palette, index) pixels, flips, tile copies, cell data, remaps,
// rotation and the deduplicated copy of character optimisation.
#include "ChrImage.h"

#include "BrushList.h"
#include "ChrDisplayColours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// The installed list is one pointer shared by all images and is not owned here, so the list must
// stay alive for as long as it is installed. While it is null, Plot sets single dots whatever the
// pen.
const CBrushList* g_brushes = nullptr;

RECT MakeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

// cos and sin are used rounded to eight decimals so that right angles land on whole pixels.
double Round8(double value) { return std::floor(value * 1e8 + 0.5) * 1e-8; }

// A real sample coordinate as an integer; false when it is not a finite value in range
// (a zero scale gives infinities, which must not become pixel positions).
bool TruncSample(double value, int& out)
{
    // The test comes before the cast because converting a double that does not fit an int is
    // undefined in C++. The limits lie a little inside the int range, so a small offset may still
    // be subtracted from the result without overflow.
    if (!std::isfinite(value) || value > 2147483000.0 || value < -2147483000.0)
        return false;
    // The cast cuts towards zero, so 7.9 gives 7 and -0.5 gives 0.
    out = static_cast<int>(value);
    return true;
}

// Keeps the keep-palette flag at a value for a scope and restores it afterwards.
class KeepPaletteScope
{
public:
    // The old value is read in the initialiser list, before the body overwrites the flag. Scopes
    // can therefore nest: each puts back what it found, also when the method leaves early.
    KeepPaletteScope(CChrImage& image, bool keep) : m_image(image), m_old(image.GetKeepPalette())
    {
        m_image.SetKeepPalette(keep);
    }
    ~KeepPaletteScope() { m_image.SetKeepPalette(m_old); }

private:
    // Held by reference, so the image must outlive the scope.
    CChrImage& m_image;
    bool m_old;
};

int ChannelOf(DWORD colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// The pixels of a tile after a flip: 1 mirrored left-right, 2 top-bottom, 3 both.
void FlippedPixels(const BYTE* pixels, int kind, BYTE* out)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // The source position is worked out for each output dot. With kind 1, output dot 0
            // comes from dot 7 of the same row; with kind 3 it comes from dot 63. Input and output
            // must be different buffers, since a dot already overwritten would be read again
            // later.
            int sr = (kind & 2) ? 7 - r : r, sc = (kind & 1) ? 7 - c : c;
            out[r * 8 + c] = pixels[sr * 8 + sc];
        }
}

// True when the colour filter lets the colour number through (no filter: always).
bool FilterPasses(const std::vector<int>* filter, int number)
{
    if (!filter || filter->empty())
        return true;
    // Element 0 is the period of the filter: colour numbers beyond it wrap round. With a length of
    // 16, number 20 is looked up as 4, in element 5. A length of 0 or less lets everything
    // through, which also keeps the modulo from dividing by zero.
    int n = (*filter)[0];
    if (n <= 0)
        return true;
    size_t entry = 1 + static_cast<size_t>(number % n);
    // A number whose element lies past the end of a short vector is rejected, not let through.
    return entry < filter->size() && (*filter)[entry] != 0;
}
}  // namespace

// Returns the list installed before, so that a caller can put it back afterwards.
const CBrushList* SetBrushList(const CBrushList* brushes)
{
    const CBrushList* previous = g_brushes;
    g_brushes = brushes;
    return previous;
}

const CBrushList* GetBrushList() { return g_brushes; }

void CChrImage::SetEditMarkOn(ChrTile& tile)
{
    // The mark replaces the flags and the summary instead of being ORed in, so bits set earlier
    // are lost unless the mark holds them. The default mark 0xE3 contains both FlagStale (0x40)
    // and FlagChanged (0x20), so a tile marked with it counts as changed and as due for redrawing.
    tile.flags = m_editMark;
    m_flagSummary = m_editMark;
}

RECT CChrImage::RefreshPixels(RECT dirty)
{
    // Turns inclusive pixel bounds into inclusive tile bounds: pixels 5 to 17 become tiles 0 to 2.
    // The rectangle is handed back unchanged so that the drawing methods can refresh and return in
    // one step.
    RefreshDisplayRect(dirty.left / 8, dirty.top / 8, dirty.right / 8, dirty.bottom / 8);
    return dirty;
}

// ---------------------------------------------------------------------------------------
// Drawing

RECT CChrImage::Plot(int x, int y, int palette, int index)
{
    // The centre dot is set first with the full colour, whatever the pen. With a soft pen, a size
    // other than 0 and a shape for that size, the points of the shape follow; otherwise the method
    // ends with the single dot as its dirty rectangle.
    const CBrushList* brushes = GetBrushList();
    int size = GetPenSize();
    const BrushShape* shape = brushes ? brushes->GetShape(size) : nullptr;
    SetPixelIndexLinked(x, y, palette, index);
    if (!IsSoftPen() || size == 0 || !shape)
        return ClampRect(x, y, x, y);

    IPaletteColors* linked = GetLinkedPalette();
    int count = 0;
    const DWORD* colours = linked ? linked->GetColorArray(count) : nullptr;
    for (const BrushPoint& point : shape->points) {
        int px = x + point.dx, py = y + point.dy;
        // A weight of 100 or more is full cover, so the dot takes the requested index itself and
        // the search for a blended colour is skipped.
        if (point.weight >= 100) {
            SetPixelIndexLinked(px, py, palette, index);
            continue;
        }
        int oldPalette = 0, oldIndex = 0;
        // Blending needs the colour that is there now, so a point outside the image, or any partly
        // weighted point when there are no colours, is left out.
        if (!colours || !GetPixelIndex(px, py, &oldPalette, &oldIndex))
            continue;
        DWORD before = ColourOf(m_mode, oldPalette, oldIndex, colours, count);
        DWORD after = ColourOf(m_mode, palette, index, colours, count);
        DWORD blend = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int o = ChannelOf(before, shift), n = ChannelOf(after, shift);
            // Each channel moves from the old value to the new one by weight percent. From 200 to
            // 100 at weight 25 it becomes 200 + 25 * (-100) / 100 = 175. The difference is signed,
            // which is why the channels are ints and not bytes.
            blend |= static_cast<DWORD>(o + point.weight * (n - o) / 100) << shift;
        }
        // The nearest colour of the blend in the given palette, index 0 allowed; the last
        // of equally close entries wins.
        int found = -1;
        DWORD foundColour = 0;
        for (int i = 0; i < m_coloursPerPalette; ++i) {
            DWORD entry = ColourOf(m_mode, palette, i, colours, count);
            // An exact hit ends the search at once, so of several identical entries the lowest one
            // is taken; the rule that the last one wins holds for inexact matches only.
            if (entry == blend) {
                found = i;
                break;
            }
            if (found < 0 || IsCloserOrEqual(blend, foundColour, entry)) {
                found = i;
                foundColour = entry;
            }
        }
        // The dot is stored through the colours fetched above, which spares a new lookup of the
        // linked palette for each point of the brush.
        SetPixelIndex(px, py, palette, found, colours, count);
    }
    return ClampRect(x + shape->left, y + shape->top, x + shape->right, y + shape->bottom);
}

RECT CChrImage::PlotAndRefresh(int x, int y, int palette, int index, bool keepPalette)
{
    // The scope lasts through the refresh and ends on return, so the flag is back at its old value
    // when the caller goes on.
    KeepPaletteScope keep(*this, keepPalette);
    return RefreshPixels(Plot(x, y, palette, index));
}

RECT CChrImage::DrawLine(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette)
{
    KeepPaletteScope keep(*this, keepPalette);
    // The first plot supplies the starting dirty rectangle, and each later one only widens it.
    // With a soft pen a plot reports the extent of its whole brush shape, so the result can be
    // larger than the line between the two points.
    RECT dirty = Plot(x1, y1, palette, index);
    UnionDirty(dirty, Plot(x2, y2, palette, index));
    WalkLine(x1, y1, x2, y2, [&](int x, int y) { UnionDirty(dirty, Plot(x, y, palette, index)); });
    return RefreshPixels(ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom));
}

RECT CChrImage::DrawRect(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette)
{
    KeepPaletteScope keep(*this, keepPalette);
    // The corners may come in any order; they are sorted here because the outline walk is given
    // left, top, right and bottom.
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    RECT dirty = Plot(left, top, palette, index);
    UnionDirty(dirty, Plot(right, bottom, palette, index));
    WalkRectOutline(left, top, right, bottom,
                    [&](int x, int y) { UnionDirty(dirty, Plot(x, y, palette, index)); });
    return RefreshPixels(ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom));
}

RECT CChrImage::FillRect(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette)
{
    RECT dirty = DrawRect(x1, y1, x2, y2, palette, index, keepPalette);
    // DrawRect has already put the flag back when it returns, so the inside needs a scope of its
    // own to follow the same palette rule as the outline.
    KeepPaletteScope keep(*this, keepPalette);
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The inside, tile by tile, as SetPixelIndexLinked would set it dot by dot (nothing
    // without colours, nothing outside the image).
    IPaletteColors* linked = GetLinkedPalette();
    int count = 0;
    const DWORD* colours = linked ? linked->GetColorArray(count) : nullptr;
    // The inside starts one dot within the outline and is cut to the image, as SetDotBox does not
    // check its bounds. An outline from 2 to 10 leaves 3 to 9; one that is only one or two dots
    // wide leaves nothing, because the start then exceeds the end.
    const int x0 = std::max(left + 1, 0), xEnd = std::min(right - 1, m_tileWidth * 8 - 1);
    const int yEnd = std::min(bottom - 1, m_tileHeight * 8 - 1);
    const int y0 = std::max(top + 1, 0);
    if (colours && x0 <= xEnd && y0 <= yEnd)
        SetDotBox(x0, y0, xEnd, yEnd, palette, index, colours, count);
    // The outline's dirty rectangle already encloses the inside, so it serves for this second
    // refresh as well.
    return RefreshPixels(dirty);
}

namespace {
// The steps of a character ellipse: visit(x, yHigh, yLow) for each angle step.
template <class Visit>
void WalkChrEllipse(int x1, int y1, int x2, int y2, Visit visit)
{
    // The angle runs through half a turn, from the right end to the left end, and each step yields
    // the two mirrored dots above and below the centre line. yHigh is the larger coordinate, so it
    // lies lower in the picture. For x from 0 to 10 centre and radius are both 5, so the first x
    // is 10 and the last is 0.
    double left = std::min(x1, x2), right = std::max(x1, x2);
    double top = std::min(y1, y2), bottom = std::max(y1, y2);
    double cx = left + (right - left) * 0.5, rx = right - cx;
    double cy = top + (bottom - top) * 0.5, ry = bottom - cy;
    int spread = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    // Large ellipses take more steps per degree so their outline has no gaps.
    int divisor = spread >= 91 ? spread / 90 + 1 : 1;
    for (int i = 0; i <= 180 * divisor; ++i) {
        double angle = i * (0.0174532925 / divisor);
        double c = Round8(std::cos(angle)), s = Round8(std::sin(angle));
        int x = static_cast<int>(c * rx + cx + 0.5);
        int yHigh = static_cast<int>(s * ry + cy + 0.5);
        int yLow = static_cast<int>(cy - s * ry + 0.5);
        visit(x, yHigh, yLow);
    }
}
}  // namespace

RECT CChrImage::DrawEllipse(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette)
{
    KeepPaletteScope keep(*this, keepPalette);
    bool any = false;
    RECT dirty{};
    WalkChrEllipse(x1, y1, x2, y2, [&](int x, int yHigh, int yLow) {
        RECT a = Plot(x, yHigh, palette, index), b = Plot(x, yLow, palette, index);
        // The rectangle starts from the first plotted dot. Widening the zero-initialised one
        // instead would draw the corner (0, 0) into each dirty area.
        if (!any)
            dirty = a, any = true;
        UnionDirty(dirty, a);
        UnionDirty(dirty, b);
    });
    return RefreshPixels(dirty);
}

RECT CChrImage::FillEllipse(int x1, int y1, int x2, int y2, int palette, int index, bool keepPalette)
{
    KeepPaletteScope keep(*this, keepPalette);
    bool any = false;
    RECT dirty{};
    WalkChrEllipse(x1, y1, x2, y2, [&](int x, int yHigh, int yLow) {
        RECT a = Plot(x, yHigh, palette, index), b = Plot(x, yLow, palette, index);
        // Only the dots strictly between the two plotted ends are set, and as single dots without
        // the pen, so a soft pen shapes the edge and leaves the fill solid. Neighbouring angle
        // steps may give the same x; that column is then simply set again.
        for (int y = std::min(yLow, yHigh) + 1; y < std::max(yLow, yHigh); ++y)
            SetPixelIndexLinked(x, y, palette, index);
        if (!any)
            dirty = a, any = true;
        UnionDirty(dirty, a);
        UnionDirty(dirty, b);
    });
    return RefreshPixels(dirty);
}

void CChrImage::SetDotBox(int x0, int y0, int x1, int y1, int palette, int index, const DWORD* colours,
                          int colourCount)
{
    const BYTE value = static_cast<BYTE>(index);
    // The multiplication repeats the index in all eight bytes, 0x12 becoming 0x1212121212121212,
    // so that a full row of a tile is written with one eight-byte copy.
    const uint64_t eight = 0x0101010101010101ull * value;
    // A display that is derived from the dots follows the tiles by itself and needs no pixel
    // writes. They are needed when a display copy exists, and also while the display still counts
    // as black, since the new dots would not show otherwise.
    const bool display = !m_pixelsOnDemand || m_displayBlank;
    for (int row = y0 / 8; row <= y1 / 8; ++row) {
        // The box is cut to the rows of this tile. For y0 = 5 and y1 = 18, the tile rows 0, 1 and
        // 2 get their rows 5 to 7, 0 to 7 and 0 to 2. The columns are cut in the same way below.
        const int r0 = std::max(y0 - row * 8, 0), r1 = std::min(y1 - row * 8, 7);
        for (int column = x0 / 8; column <= x1 / 8; ++column) {
            const int c0 = std::max(x0 - column * 8, 0), c1 = std::min(x1 - column * 8, 7);
            // EditTile puts the old content into the backup before the first dot changes. Writing
            // through m_tiles instead would lose the state that undo compares with.
            ChrTile& tile = EditTile(row * m_tileWidth + column);
            for (int r = r0; r <= r1; ++r) {
                BYTE* dots = tile.pixels + r * 8;
                if (c0 == 0 && c1 == 7)
                    std::memcpy(dots, &eight, 8);
                else
                    for (int c = c0; c <= c1; ++c)
                        dots[c] = value;
            }
            // Once per tile what SetPixelIndex does for each of its dots: after the first the
            // tile has the palette number and the mark, whatever the order of the dots.
            MarkDrawnTile(tile, palette);
            if (display) {
                // The colour is looked up after MarkDrawnTile and with the tile's own palette
                // number, because the tile may have kept its palette instead of taking the one
                // passed in.
                const DWORD colour = ColourOf(m_mode, tile.palette, index, colours, colourCount);
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c)
                        SetPixelColor(column * 8 + c, row * 8 + r, colour);
            }
        }
    }
}

namespace {
uint64_t LoadDots(const BYTE* p)
{
    // Copying through memcpy works at any address and breaks no aliasing rule. On a little-endian
    // machine dot 0 lands in the lowest byte, which is what makes bit k of the masks stand for dot
    // k.
    uint64_t value;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

// Bit k set where byte k of the word is zero.
unsigned ZeroBytes(uint64_t v)
{
    const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    // The top bit of each byte that is zero, then the eight top bits gathered into one byte.
    const uint64_t high = ~(((v & low7) + low7) | v | low7);
    // The multiplication moves the bit at position 8k to position 56 + k, so the top byte collects
    // one bit per byte. If bytes 0 and 3 are zero, the result is 0x09.
    return static_cast<unsigned>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

// The argument must not be 0, for which the builtin has no defined result; the same holds for
// LowestBit. The fill calls both only with masks that have a bit set.
int HighestBit(unsigned v) { return 31 - __builtin_clz(v); }

int LowestBit(unsigned v) { return __builtin_ctz(v); }

// A run of region dots filled, found from the run (fromLeft .. fromRight) of row fromY.
struct FillRun {
    // left and right are inclusive dots of row y. The other three fields name the neighbouring run
    // that led here, so that the way back is not searched again.
    int left, right, y, fromY, fromLeft, fromRight;
};
}  // namespace

RECT CChrImage::FloodFill(int startX, int startY, int palette, int index, bool keepPalette)
{
    // The flag is set directly instead of through a scope, and both ways out of the method leave
    // it off.
    SetKeepPalette(keepPalette);
    const int width = GetTileWidth() * 8, height = GetTileHeight() * 8;
    int startPalette = 0, startIndex = 0;
    if (!GetPixelIndex(startX, startY, &startPalette, &startIndex) ||
        (startPalette == palette && startIndex == index)) {
        SetKeepPalette(false);
        return ClampRect(startX, startY, startX, startY);
    }
    // The region: the 4-connected dots of the start's index whose display value is the
    // start's, each filled once (its new value may still match when only the palette
    // number changes).
    const long long target = GetPixel(startX, startY);
    IPaletteColors* linked = GetLinkedPalette();
    int count = 0;
    const DWORD* colours = linked ? linked->GetColorArray(count) : nullptr;
    RECT dirty = MakeRect(startX, startY, startX, startY);
    // Without colours no dot can be set.
    if (colours) {
        const int columns = m_tileWidth;
        // A display derived from the dots gives every dot of a tile with the start's index the
        // same value, fixed at the start: the tile's palette number decides. A display copy is
        // read dot by dot.
        const bool derived = m_pixelsOnDemand && !m_displayBlank;
        std::vector<BYTE> tileMatches;
        if (derived) {
            CChrDisplayColours values(m_mode, linked);
            tileMatches.resize(static_cast<size_t>(GetTileCount()));
            for (int t = 0; t < GetTileCount(); ++t)
                tileMatches[static_cast<size_t>(t)] = values.Value(m_tiles[static_cast<size_t>(t)].palette,
                                                                   static_cast<BYTE>(startIndex)) == target;
        }
        std::vector<BYTE> visited;
        // Normally a filled dot stops matching because its index has changed. When the index stays
        // the same and only the palette number differs, filled dots would match for ever, so one
        // bit per dot remembers them, a byte for each eight dots of a row. An empty vector means
        // that the memory is not needed.
        if (index == startIndex)
            visited.assign(static_cast<size_t>(height) * columns, 0);
        const uint64_t startDots = 0x0101010101010101ull * static_cast<BYTE>(startIndex);
        // Bit k: dot (column x 8 + k, y) belongs to the region and is not filled yet.
        auto matches = [&](int y, int column) -> unsigned {
            const size_t t = static_cast<size_t>(y / 8) * columns + column;
            unsigned mask;
            if (derived) {
                if (!tileMatches[t])
                    return 0;
                // The exclusive or turns each dot with the start's index into a zero byte, so
                // eight dots are compared at once.
                mask = ZeroBytes(LoadDots(m_tiles[t].pixels + (y % 8) * 8) ^ startDots);
            } else {
                mask = 0;
                const BYTE* dots = m_tiles[t].pixels + (y % 8) * 8;
                for (int k = 0; k < 8; ++k)
                    if (dots[k] == startIndex && GetPixel(column * 8 + k, y) == target)
                        mask |= 1u << k;
            }
            if (!visited.empty())
                mask &= ~static_cast<unsigned>(visited[static_cast<size_t>(y) * columns + column]);
            return mask;
        };
        // The first and the last dot of the run of region dots through dot (x, y).
        auto extendLeft = [&](int x, int y) {
            const int column = x / 8;
            // The stop bits are the dots up to x that do not belong to the region; the run begins
            // just after the highest of them. For x = 13 (column 1, dot 5) with dots 3 to 6
            // matching, the stops are dots 0 to 2, and the run begins at 8 + 2 + 1 = 11.
            const unsigned stop = ~matches(y, column) & ((2u << (x % 8)) - 1);
            if (stop)
                return column * 8 + HighestBit(stop) + 1;
            int c = column - 1;
            unsigned m = 0;
            // Eight dots that all match are passed in one step. The loop ends at the image edge or
            // at a mask with a gap, so the inverted mask below always has a bit to find.
            while (c >= 0 && (m = matches(y, c)) == 0xFF)
                --c;
            return c < 0 ? 0 : c * 8 + HighestBit(~m & 0xFF) + 1;
        };
        auto extendRight = [&](int x, int y) {
            const int column = x / 8;
            // The mirror image of extendLeft: the stops are the dots from x on, and the run ends
            // before the lowest. In the example with dots 3 to 6 of column 1, the first stop is
            // dot 7 and the run ends at 8 + 7 - 1 = 14.
            const unsigned stop = ~matches(y, column) & 0xFF & ~((1u << (x % 8)) - 1);
            if (stop)
                return column * 8 + LowestBit(stop) - 1;
            int c = column + 1;
            unsigned m = 0;
            while (c < columns && (m = matches(y, c)) == 0xFF)
                ++c;
            return c >= columns ? width - 1 : c * 8 + LowestBit(~m & 0xFF) - 1;
        };
        // Every run of region dots is filled as soon as it is found, and kept to look at the
        // rows beside it later, so that it is filled and looked at once only. The runs are
        // taken in the order they were found: the fill spreads as a front, and the rows it
        // looks at are still at hand from filling them.
        std::vector<FillRun> runs;
        runs.reserve(4096);
        auto fill = [&](int left, int right, int y, int fromY, int fromLeft, int fromRight) {
            SetDotBox(left, y, right, y, palette, index, colours, count);
            if (!visited.empty())
                for (int k = left; k <= right; ++k)
                    visited[static_cast<size_t>(y) * columns + k / 8] |= static_cast<BYTE>(1u << (k % 8));
            dirty.left = std::min<LONG>(dirty.left, left);
            dirty.right = std::max<LONG>(dirty.right, right);
            dirty.top = std::min<LONG>(dirty.top, y);
            dirty.bottom = std::max<LONG>(dirty.bottom, y);
            runs.push_back(FillRun{left, right, y, fromY, fromLeft, fromRight});
        };
        // Fills every run of region dots of row ny that reaches into left .. right, found
        // from the run (fromLeft .. fromRight) of row y. Each dot of the range is looked at
        // once; only a run at an end of the range is followed beyond it.
        auto fillRunsBeside = [&](int ny, int left, int right, int y, int fromLeft, int fromRight) {
            // The empty range matters: the split around the run a fill came from often leaves
            // nothing on one side.
            if (ny < 0 || ny >= height || left > right)
                return;
            auto finish = [&](int l, int r) {
                // Both ends are worked out before fill starts writing. Filled dots no longer
                // match, so extending a run afterwards would stop at once.
                fill(l == left ? extendLeft(l, ny) : l, r == right ? extendRight(r, ny) : r, ny, y, fromLeft,
                     fromRight);
            };
            int open = -1;  // the first dot of a run that goes on into the next eight
            const int last = right / 8;
            for (int c = left / 8; c <= last; ++c) {
                unsigned m = matches(ny, c);
                // Cuts off the dots before the range in its first eight, and the next test those
                // behind it in the last. For a range from 10 to 20, dots 0 and 1 of column 1 and
                // dots 5 to 7 of column 2 are dropped.
                if (c == left / 8)
                    m &= 0xFFu << (left % 8);
                if (c == last)
                    m &= 0xFFu >> (7 - right % 8);
                // A run was carried over from the eight before, but this eight does not go on with
                // it, so it ended at the last dot of the previous column.
                if (open >= 0 && !(m & 1)) {
                    finish(open, c * 8 - 1);
                    open = -1;
                }
                while (m) {
                    const int a = LowestBit(m);
                    // The run goes on to the bit before the first gap. For m = 00110110 in binary,
                    // a is 1 and b is 2; clearing bits 0 to 2 leaves 00110000, and the next round
                    // finds dots 4 to 5.
                    const int b = a + LowestBit(~(m >> a)) - 1;
                    const int l = open >= 0 ? open : c * 8 + a;
                    open = -1;
                    m &= ~((2u << b) - 1);
                    // A run that touches dot 7 may continue in the next column, so it is kept open
                    // instead of being filled in two pieces. In the last column it is finished at
                    // once, so no run is left open after the loop.
                    if (b == 7 && c < last) {
                        open = l;
                        break;
                    }
                    finish(l, c * 8 + b);
                }
            }
        };
        // The start run has no run it was found from. Row -1 with the empty range 0 to -1 stands
        // for that; it can match a neighbouring row only above row 0, where fillRunsBeside returns
        // at once.
        fill(extendLeft(startX, startY), extendRight(startX, startY), startY, -1, 0, -1);
        size_t next = 0;
        while (next < runs.size()) {
            // The runs looked at already give way once they are the greater part.
            if (next >= 4096 && next * 2 >= runs.size()) {
                runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(next));
                next = 0;
            }
            // Taken as a copy, because fill appends to the vector and may move its storage while
            // this run is still in use.
            const FillRun run = runs[next++];
            // The rows beside the run; on the row it was found from, only beyond the run found
            // there (filled already).
            for (int ny : {run.y - 1, run.y + 1}) {
                if (ny != run.fromY) {
                    fillRunsBeside(ny, run.left, run.right, run.y, run.left, run.right);
                } else {
                    // Only the parts that stick out past the earlier run can hold new dots. If
                    // this run is 10 to 30 and was found from 15 to 20, the row it came from is
                    // searched in 10 to 14 and in 21 to 30.
                    fillRunsBeside(ny, run.left, std::min(run.right, run.fromLeft - 1), run.y, run.left,
                                   run.right);
                    fillRunsBeside(ny, std::max(run.left, run.fromRight + 1), run.right, run.y, run.left,
                                   run.right);
                }
            }
        }
    }
    RefreshPixels(dirty);
    SetKeepPalette(false);
    return ClampRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

// ---------------------------------------------------------------------------------------
// Flips, palettes of tiles, clearing

bool CChrImage::FlipTile(int index, bool vertical, bool horizontal, bool mark)
{
    // EditTile does not check its index, so the range test has to come first.
    if (!TileAt(index))
        return false;
    ChrTile* tile = &EditTile(index);
    BYTE flipped[64];
    FlippedPixels(tile->pixels, (horizontal ? 1 : 0) | (vertical ? 2 : 0), flipped);
    std::memcpy(tile->pixels, flipped, 64);
    // Without the mark neither flags nor display are touched, so showing the flipped tile is then
    // up to the caller. The old content has gone to the backup in both cases.
    if (mark)
        MarkTile(*tile, FlagStale | FlagChanged);
    return true;
}

RECT CChrImage::FlipRegion(int x1, int y1, int x2, int y2, int kind)
{
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    IPaletteColors* linked = GetLinkedPalette();
    if (!linked)
        return ClampRect(left, top, right, bottom);
    int count = 0;
    const DWORD* colours = linked->GetColorArray(count);
    auto swap = [&](int ax, int ay, int bx, int by) {
        int pa, ia, pb, ib;
        // Both dots are read before either is written. If one of the pair lies outside the image
        // the other keeps its value too, so a region that hangs over the edge is mirrored only
        // where both partners exist.
        if (!GetPixelIndex(ax, ay, &pa, &ia) || !GetPixelIndex(bx, by, &pb, &ib))
            return;
        SetPixelIndex(ax, ay, pb, ib, colours, count);
        SetPixelIndex(bx, by, pa, ia, colours, count);
    };
    if (kind == 1 || kind == 3)
        for (int y = top; y <= bottom; ++y)
            for (int j = 0; left + j < right - j; ++j)
                swap(left + j, y, right - j, y);
    if (kind == 2 || kind == 3)
        for (int i = 0; top + i < bottom - i; ++i)
            for (int x = left; x <= right; ++x)
                swap(x, top + i, x, bottom - i);
    return ClampRect(left, top, right, bottom);
}

RECT CChrImage::SetTilePaletteInRect(int x1, int y1, int x2, int y2, int palette)
{
    int left = std::max(std::min(x1, x2), 0), right = std::max(std::max(x1, x2), 0);
    int top = std::max(std::min(y1, y2), 0), bottom = std::max(std::max(y1, y2), 0);
    for (int row = top / 8; row <= bottom / 8 && row < m_tileHeight; ++row)
        for (int column = left / 8; column <= right / 8 && column < m_tileWidth; ++column) {
            ChrTile& tile = m_tiles[row * m_tileWidth + column];
            // A tile that already has the number is left alone: it gets no backup record and no
            // flags, so it does not turn up as changed.
            if (tile.palette != static_cast<BYTE>(palette)) {
                // The write goes through EditTile so that the old number is saved first. It
                // returns the same element that tile refers to, so the reference stays valid for
                // the flags on the next line.
                EditTile(row * m_tileWidth + column).palette = static_cast<BYTE>(palette);
                tile.flags |= FlagStale | FlagChanged;
            }
        }
    m_flagSummary |= FlagStale | FlagChanged;
    RefreshDisplay(false, nullptr);
    return MakeRect(left, top, right, bottom);
}

RECT CChrImage::ClearRect(int x1, int y1, int x2, int y2)
{
    RECT r = ClampRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    // An image without tiles has nothing to index, so this must come before the loops.
    if (GetTileCount() == 0)
        return r;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            ChrTile& tile = EditTile((y / 8) * m_tileWidth + x / 8);
            tile.pixels[(y % 8) * 8 + x % 8] = 0;
            // The mark is set for each dot, which gives the same result as once per tile. Tiles
            // touched by the rectangle are marked even if their dots were 0 already.
            SetEditMarkOn(tile);
        }
    RefreshDisplay(false, nullptr);
    return r;
}

RECT CChrImage::ClearAll() { return ClearRect(0, 0, m_tileWidth * 8 - 1, m_tileHeight * 8 - 1); }

// ---------------------------------------------------------------------------------------
// Cell data

void CChrImage::GetCellData(BYTE* buffer, int width, int height, POINT point)
{
    // Only the part inside the image is read, straight from the tiles (a whole sheet is
    // millions of dots).
    const int x0 = std::max<int>(0, point.x), y0 = std::max<int>(0, point.y);
    const int x1 = std::min<int>(m_tileWidth * 8, point.x + width);
    const int y1 = std::min<int>(m_tileHeight * 8, point.y + height);
    for (int y = y0; y < y1; ++y) {
        const ChrTile* tiles = m_tiles.data() + static_cast<size_t>(y / 8) * m_tileWidth;
        const int row = (y % 8) * 8;
        // The cell pointer starts at the first column inside the image. With point.x = -3 the loop
        // begins at x = 0, three cells or six bytes into the buffer's row.
        BYTE* cell = buffer + (static_cast<size_t>(y - point.y) * width + (x0 - point.x)) * 2;
        for (int x = x0; x < x1; ++x, cell += 2) {
            const ChrTile& tile = tiles[x / 8];
            cell[0] = tile.pixels[row + x % 8];
            cell[1] = tile.palette;
        }
    }
}

void CChrImage::GetCellDataFor(CDibImage& image, BYTE* buffer, POINT point, bool mark)
{
    CopyTo(image, point.x, point.y);
    GetCellData(buffer, image.GetWidth(), image.GetHeight(), point);
    if (!mark)
        return;
    for (int i = 0; i < image.GetHeight(); ++i)
        for (int j = 0; j < image.GetWidth(); ++j) {
            int x = point.x + j, y = point.y + i;
            // Flags are no content for undo, so the tiles are marked through m_tiles directly and
            // no backup is taken. The block may hang over the image, hence the test for each dot.
            if (x >= 0 && y >= 0 && x < m_tileWidth * 8 && y < m_tileHeight * 8)
                MarkTile(m_tiles[(y / 8) * m_tileWidth + x / 8], FlagChanged);
        }
}

RECT CChrImage::PasteCellData(const CDibImage& image, const BYTE* buffer, POINT point)
{
    int width = image.GetWidth(), height = image.GetHeight();
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            int x = point.x + j, y = point.y + i;
            if (x < 0 || y < 0 || x >= m_tileWidth * 8 || y >= m_tileHeight * 8)
                continue;
            const BYTE* cell = buffer + (static_cast<size_t>(i) * width + j) * 2;
            ChrTile& tile = EditTile((y / 8) * m_tileWidth + x / 8);
            tile.pixels[(y % 8) * 8 + x % 8] = cell[0];
            // The palette number belongs to the whole tile, so the last pasted dot in a tile
            // decides it, also for dots of that tile that the block does not cover. Each cell
            // inside the image is written, with no exception for palette 255 as in
            // StretchCellData.
            tile.palette = cell[1];
            SetEditMarkOn(tile);
        }
    RECT dirty = ClampRect(point.x, point.y, point.x + width - 1, point.y + height - 1);
    RefreshDisplayRect(point.x / 8, point.y / 8, (point.x + width - 1) / 8, (point.y + height - 1) / 8);
    return dirty;
}

RECT CChrImage::StretchCellData(const BYTE* buffer, int width, int height, RECT rect,
                                const std::vector<int>* filter)
{
    int rw = rect.right - rect.left + 1, rh = rect.bottom - rect.top + 1;
    if (!buffer || rw <= 0 || rh <= 0 || width <= 0 || height <= 0)
        return ClampRect(rect.left, rect.top, rect.right, rect.bottom);
    // Only the part inside the image is written. The source column of each column and the
    // filter's verdict on each colour and palette are worked out once (a whole sheet is
    // millions of dots).
    const int x0 = std::max<int>(rect.left, 0), x1 = std::min<int>(rect.right, m_tileWidth * 8 - 1);
    const int y0 = std::max<int>(rect.top, 0), y1 = std::min<int>(rect.bottom, m_tileHeight * 8 - 1);
    std::vector<int> sourceX;
    for (int x = x0; x <= x1; ++x)
        sourceX.push_back(static_cast<int>(static_cast<long long>(x - rect.left) * width / rw));
    std::vector<bool> passes;
    // The table stays empty when there is no usable filter, and an empty table means that each
    // colour passes, the same answer FilterPasses would give.
    if (filter != nullptr && !filter->empty() && (*filter)[0] > 0) {
        // Palettes 0 to 254 are enough. The loop below tests for palette 255 first, so that number
        // never reaches the table; the order of the two conditions there must stay.
        passes.resize(256 * 255);
        for (int palette = 0; palette < 255; ++palette)
            for (int colour = 0; colour < 256; ++colour)
                passes[static_cast<size_t>(palette) * 256 + colour] =
                    FilterPasses(filter, colour + m_coloursPerPalette * palette);
    }
    for (int y = y0; y <= y1; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y - rect.top) * height / rh);
        const BYTE* source = buffer + static_cast<size_t>(sy) * width * 2;
        const int tileRow = (y / 8) * m_tileWidth, row = (y % 8) * 8;
        for (int x = x0; x <= x1; ++x) {
            const BYTE* cell = source + static_cast<size_t>(sourceX[static_cast<size_t>(x - x0)]) * 2;
            if (cell[1] == 255 || (!passes.empty() && !passes[static_cast<size_t>(cell[1]) * 256 + cell[0]]))
                continue;
            ChrTile& tile = EditTile(tileRow + x / 8);
            tile.pixels[row + x % 8] = cell[0];
            tile.palette = cell[1];
            SetEditMarkOn(tile);
        }
    }
    RefreshDisplay(false, nullptr);
    return ClampRect(rect.left, rect.top, rect.right, rect.bottom);
}

RECT CChrImage::StretchFromImage(CChrImage& source, RECT rect, const std::vector<int>* filter)
{
    int rw = rect.right - rect.left + 1, rh = rect.bottom - rect.top + 1;
    int width = source.GetTileWidth() * 8, height = source.GetTileHeight() * 8;
    if (rw <= 0 || rh <= 0 || width <= 0 || height <= 0)
        return ClampRect(rect.left, rect.top, rect.right, rect.bottom);
    for (int i = 0; i < rh; ++i)
        for (int j = 0; j < rw; ++j) {
            int palette, index;
            source.GetPixelIndex(static_cast<int>(static_cast<long long>(j) * width / rw),
                                 static_cast<int>(static_cast<long long>(i) * height / rh), &palette, &index);
            // The colour number is formed with this image's colours per palette, not the source's,
            // so the filter has to be laid out for the mode of the target.
            if (FilterPasses(filter, index + m_coloursPerPalette * palette))
                SetPixelIndexLinked(rect.left + j, rect.top + i, palette, index);
        }
    return ClampRect(rect.left, rect.top, rect.right, rect.bottom);
}

RECT CChrImage::PutImage(CChrImage& source, int x, int y, bool writeZero)
{
    for (int i = 0; i < source.GetTileHeight() * 8; ++i)
        for (int j = 0; j < source.GetTileWidth() * 8; ++j) {
            int palette, index;
            source.GetPixelIndex(j, i, &palette, &index);
            if (index != 0)
                SetPixelIndexLinked(x + j, y + i, palette, index);
            else if (writeZero) {
                // The dot is written with palette 0; without the keep-palette flag that would
                // replace the tile's palette number and recolour its other dots. The scope ends
                // with this dot, so coloured dots follow the flag as the caller left it.
                KeepPaletteScope keep(*this, true);
                SetPixelIndexLinked(x + j, y + i, 0, 0);
            }
        }
    return ClampRect(x, y, x + source.GetTileWidth() * 8 - 1, y + source.GetTileHeight() * 8 - 1);
}

// ---------------------------------------------------------------------------------------
// Tile copies

bool CChrImage::CopyTilesTo(CChrImage& target, POINT point)
{
    CopyTo(target, point.x, point.y);
    // The point is in pixels, while records move as whole tiles: the point (20, 9) starts at
    // column 2, row 1. The target's own size decides how many tiles are taken.
    int column0 = point.x / 8, row0 = point.y / 8;
    for (int row = 0; row < target.m_tileHeight; ++row)
        for (int column = 0; column < target.m_tileWidth; ++column) {
            int c = column0 + column, r = row0 + row;
            bool inside = c >= 0 && r >= 0 && c < m_tileWidth && r < m_tileHeight;
            // The record is copied with its flags, and places beyond this image become all-zero
            // tiles. The assignment goes through the target's EditTile, so the target keeps its
            // earlier content in its backup.
            target.EditTile(row * target.m_tileWidth + column) =
                inside ? m_tiles[r * m_tileWidth + c] : ChrTile{};
        }
    return true;
}

bool CChrImage::CutTilesTo(CChrImage& target, POINT point)
{
    CDibImage::CutTo(target, point.x, point.y);
    int column0 = point.x / 8, row0 = point.y / 8;
    for (int row = 0; row < target.m_tileHeight; ++row)
        for (int column = 0; column < target.m_tileWidth; ++column) {
            int c = column0 + column, r = row0 + row;
            if (c < 0 || r < 0 || c >= m_tileWidth || r >= m_tileHeight) {
                target.EditTile(row * target.m_tileWidth + column) = ChrTile{};
                continue;
            }
            ChrTile& tile = EditTile(r * m_tileWidth + c);
            // The target must receive the record before the tile is cleared below. The tile is a
            // reference into this image, so after the clearing there would be nothing left to
            // copy.
            target.EditTile(row * target.m_tileWidth + column) = tile;
            std::memset(tile.pixels, 0, sizeof(tile.pixels));
            tile.palette = 0;
            SetEditMarkOn(tile);
        }
    return true;
}

bool CChrImage::CopyTilesRectTo(RECT rect, CChrImage& target, POINT point)
{
    int firstColumn = rect.left / 8, firstRow = rect.top / 8;
    // The end is rounded up, so a tile that is covered only in part is copied whole: left 10 and
    // right 17 give columns 1 and 2.
    int endColumn = (rect.right + 7) / 8, endRow = (rect.bottom + 7) / 8;
    for (int r = firstRow; r < endRow; ++r)
        for (int c = firstColumn; c < endColumn; ++c) {
            if (c < 0 || r < 0 || c >= m_tileWidth || r >= m_tileHeight)
                continue;
            int tc = point.x / 8 + c - firstColumn, tr = point.y / 8 + r - firstRow;
            if (tc < 0 || tr < 0 || tc >= target.m_tileWidth || tr >= target.m_tileHeight)
                continue;
            ChrTile& to = target.EditTile(tr * target.m_tileWidth + tc);
            to = m_tiles[r * m_tileWidth + c];
            // The flags that came with the source record are replaced by the target's own edit
            // mark, so the tile counts as edited in the target whatever its state here was.
            target.SetEditMarkOn(to);
        }
    CopyRectTo(rect, target, point.x, point.y);
    target.RefreshDisplay(false, nullptr);
    return true;
}

bool CChrImage::PasteTilesFrom(CChrImage& source, RECT rect)
{
    int column0 = rect.left / 8, row0 = rect.top / 8;
    for (int r = 0; r < source.m_tileHeight; ++r)
        for (int c = 0; c < source.m_tileWidth; ++c) {
            int tc = column0 + c, tr = row0 + r;
            if (tc < 0 || tr < 0 || tc >= m_tileWidth || tr >= m_tileHeight)
                continue;
            ChrTile& to = EditTile(tr * m_tileWidth + tc);
            to = source.m_tiles[r * source.m_tileWidth + c];
            // Only FlagChanged is set. The display is filled by stretching the source's picture
            // below, so the tiles are not marked stale for a redraw.
            to.flags = FlagChanged;
            m_flagSummary |= FlagChanged;
        }
    StretchFrom(source, rect);
    DeleteCachedBitmap();
    return true;
}

// ---------------------------------------------------------------------------------------
// Remaps

int CChrImage::RemapPixelIndices(int x1, int y1, int x2, int y2, const std::vector<int>& table, int palette)
{
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), m_tileWidth * 8);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), m_tileHeight * 8);
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            ChrTile& tile = m_tiles[(y / 8) * m_tileWidth + x / 8];
            BYTE& pixel = tile.pixels[(y % 8) * 8 + x % 8];
            size_t entry;
            if (m_mode == 7)
                entry = 1 + tile.palette * 16 + pixel;
            else if (m_mode == 8 && tile.palette != palette)
                continue;
            else
                entry = 1 + pixel;
            if (entry >= table.size())
                continue;
            // Mode 7 keeps the low four bits, so a table value that points into another palette
            // still gives an index from 0 to 15. The tile's palette number is not changed here.
            BYTE value = static_cast<BYTE>(m_mode == 7 ? (table[entry] & 0x0F) : table[entry]);
            if (value != pixel) {
                // The backup is taken only once a dot really changes, and before it is written.
                // EditTile returns the same element, so tile and pixel remain valid references.
                EditTile((y / 8) * m_tileWidth + x / 8);
                pixel = value;
                SetEditMarkOn(tile);
                ++changed;
            }
        }
    RefreshDisplay(false, nullptr);
    return changed;
}

void CChrImage::RemapTilePalettes(int x1, int y1, int x2, int y2, const std::vector<int>& table)
{
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), m_tileWidth * 8);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), m_tileHeight * 8);
    // The loops go from tile to tile in steps of 8, starting at the left and top edge, so the
    // rectangle is best given on tile borders: 8 to 24 visits columns 1 and 2.
    for (int y = top; y < bottom; y += 8)
        for (int x = left; x < right; x += 8) {
            ChrTile& tile = EditTile((y / 8) * m_tileWidth + x / 8);
            size_t entry = 1 + static_cast<size_t>(tile.palette);
            // A palette number beyond the table stays as it is, but the tile still gets the edit
            // mark.
            if (entry < table.size())
                tile.palette = static_cast<BYTE>(table[entry] & 0xFF);
            SetEditMarkOn(tile);
        }
    RefreshDisplay(false, nullptr);
}

void CChrImage::RemapCellDataIndices(CDibImage& image, BYTE* cellData, const std::vector<int>& table)
{
    if (!cellData || table.empty())
        return;
    IPaletteColors* linked = GetLinkedPalette();
    int count = 0;
    const DWORD* colours = linked ? linked->GetColorArray(count) : nullptr;
    int bpp = image.GetBitsPerPixel();
    // The limit combines the count the table claims with the elements it really has, so that
    // element 1 + c always exists. A table that claims 256 but holds 101 elements remaps only the
    // numbers 0 to 99.
    int limit = std::min<int>(table[0], static_cast<int>(table.size()) - 1);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            BYTE* cell = cellData + (static_cast<size_t>(y) * image.GetWidth() + x) * 2;
            int c = cell[1] * (m_mode == 7 ? 16 : 256) + cell[0];
            if (c < limit)
                cell[0] = static_cast<BYTE>(table[1 + c] & (m_coloursPerPalette - 1));
            if (bpp == 24 || bpp == 32)
                image.SetPixelColor(x, y, ColourOf(m_mode, cell[1], cell[0], colours, count));
        }
}

// ---------------------------------------------------------------------------------------
// Rotation

void CChrImage::RotateScaleTo(CChrImage& target, double angle, double scaleX, double scaleY, bool doubleSize)
{
    if (GetTileCount() == 0)
        return;
    double radians = std::fmod(angle, 360.0) * 3.14159265358979323846 / 180.0;
    // Rounding makes the cosine of 90 degrees exactly 0 instead of a tiny remainder, which could
    // push a sample across a pixel border when it is truncated.
    double c = Round8(std::cos(radians)), s = Round8(std::sin(radians));
    IPaletteColors* targetColours = target.GetLinkedPalette();
    DWORD outsideColour = targetColours ? targetColours->GetColorFor(0, 0, target.m_mode) : 0;
    int factor = doubleSize ? 2 : 1;
    if (!target.Create(m_tileWidth * factor, m_tileHeight * factor, 0, m_mode))
        return;
    if (!doubleSize && target.GetLength() == GetLength())
        std::memcpy(const_cast<BYTE*>(target.GetBits()), GetBits(),
                    static_cast<size_t>(GetStride()) * GetHeight());
    int width = target.m_tileWidth * 8, height = target.m_tileHeight * 8;
    // The centre lies 0.1 short of the middle so that truncated samples stay inside. For a width
    // of 64 it is 31.9, and a quarter turn at scale 1 reads sx = 63.8 - y, which gives 63 for y =
    // 0 and 0 for y = 63; with 32 the first would be 64, outside.
    double cx = width / 2 - 0.1, cy = height / 2 - 0.1;
    // At twice the size the source sits in the middle of the target. A source 64 wide has a target
    // 128 wide and an offset of 32, so the target's centre, 64, reads source column 32.
    int qx = doubleSize ? width / 4 : 0, qy = doubleSize ? height / 4 : 0;
    int lastPalette = m_tiles[0].palette;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = 0, sy = 0, palette = 0, index = 0;
            // Goes backwards from the target dot to the source dot, so each target dot gets
            // exactly one value and no holes appear. A sample that is not finite, as from a scale
            // of 0, or that misses the source counts as outside.
            bool inside = TruncSample(cx + ((x - cx) * c - (y - cy) * s) / scaleX, sx) &&
                          TruncSample(((x - cx) * s + (y - cy) * c) / scaleY + cy, sy) &&
                          GetPixelIndex(sx - qx, sy - qy, &palette, &index);
            DWORD colour = outsideColour;
            if (inside) {
                lastPalette = palette;
                colour = targetColours ? targetColours->GetColorFor(index, palette, m_mode) : 0;
            } else {
                // A dot outside takes index 0 but the palette of the last sample that hit. The
                // tile's palette is set by the last dot written to it, so a fixed 0 here would
                // recolour tiles on the edge of the rotated picture.
                palette = lastPalette;
                index = 0;
            }
            ChrTile& tile = target.EditTile((y / 8) * target.m_tileWidth + x / 8);
            tile.pixels[(y % 8) * 8 + x % 8] = static_cast<BYTE>(index);
            tile.palette = static_cast<BYTE>(palette);
            target.SetPixelColor(x, y, colour);
        }
    target.DeleteCachedBitmap();
}

void CChrImage::RotateCellData(CDibImage& target, BYTE* cellData, int x1, int y1, int x2, int y2,
                               double angle)
{
    int width = x2 - x1 + 1, height = y2 - y1 + 1;
    if (!cellData || width <= 0 || height <= 0)
        return;
    double radians = angle * 3.14159265358979323846 / 180.0;
    double c = Round8(std::cos(radians)), s = Round8(std::sin(radians));
    // The result is written over the input, so the samples have to come from a copy; otherwise
    // cells already rotated would be read again.
    std::vector<BYTE> copy(cellData, cellData + static_cast<size_t>(width) * height * 2);
    // Half the distance between the first and the last dot, so the block turns about its own
    // middle. For 8 dots this is 3.5, and a quarter turn reads sx = 3.5 - (i - 3.5) = 7 - i, which
    // covers 7 to 0 exactly.
    double cw = (x2 - x1) / 2.0, ch = (y2 - y1) / 2.0;
    IPaletteColors* linked = GetLinkedPalette();
    int count = 0;
    const DWORD* colours = linked ? linked->GetColorArray(count) : nullptr;
    bool colourTarget = target.GetBitsPerPixel() == 24 || target.GetBitsPerPixel() == 32;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            int sx = static_cast<int>(cw + (j - cw) * c - (i - ch) * s);
            int sy = static_cast<int>(ch + (j - cw) * s + (i - ch) * c);
            BYTE* cell = cellData + (static_cast<size_t>(i) * width + j) * 2;
            bool onTarget = j < target.GetWidth() && i < target.GetHeight();
            // A sample from beyond the block leaves a transparent cell, index 0 with palette 255,
            // so pasting it with StretchCellData skips the empty corners.
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                cell[0] = 0;
                cell[1] = 255;
                if (onTarget)
                    target.SetPixel(j, i, 1);
                continue;
            }
            const BYTE* from = copy.data() + (static_cast<size_t>(sy) * width + sx) * 2;
            cell[0] = from[0];
            cell[1] = from[1];
            if (onTarget && colourTarget)
                target.SetPixelColor(j, i, ColourOf(m_mode, cell[1], cell[0], colours, count));
        }
    target.DeleteCachedBitmap();
}

// ---------------------------------------------------------------------------------------
// Deduplication

namespace {
// 0 exact, 3 turned, 1 mirrored left-right, 2 top-bottom, -1 none; flips only when allowed.
int MatchTile(const BYTE* candidate, const BYTE* wanted, bool allowFlips)
{
    if (std::memcmp(candidate, wanted, 64) == 0)
        return 0;
    if (!allowFlips)
        return -1;
    // The order settles symmetric tiles: one that matches both turned and mirrored is reported as
    // turned. It makes no difference that the wanted tile is flipped and not the candidate, since
    // each of these flips undoes itself.
    static const int kinds[] = {3, 1, 2};
    BYTE flipped[64];
    for (int kind : kinds) {
        FlippedPixels(wanted, kind, flipped);
        if (std::memcmp(candidate, flipped, 64) == 0)
            return kind;
    }
    return -1;
}
}  // namespace

int CChrImage::FindTile(const ChrTile& tile, bool allowFlips, const RECT* tileRect)
{
    RECT r = tileRect ? *tileRect : RECT{0, 0, m_tileWidth, m_tileHeight};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, m_tileWidth);
    r.bottom = std::min<LONG>(r.bottom, m_tileHeight);
    for (int row = r.top; row < r.bottom; ++row)
        for (int column = r.left; column < r.right; ++column) {
            int index = row * m_tileWidth + column;
            // Only the 64 dots are compared, so tiles that differ just in palette number or flags
            // count as equal.
            int kind = MatchTile(m_tiles[index].pixels, tile.pixels, allowFlips);
            if (kind >= 0)
                return index + (kind << 16);
        }
    return -1;
}

int CChrImage::AddTile(const ChrTile& tile)
{
    for (int i = 0; i < GetTileCount(); ++i)
        if (m_tiles[i].flags == 0) {
            EditTile(i) = tile;
            SetEditMarkOn(m_tiles[i]);
            return i;
        }
    return -1;
}

bool CChrImage::BuildOptimizedCopy(std::unique_ptr<CChrImage>& out, std::vector<RenumberEntry>& renumber,
                                   bool allowFlips, const BYTE* selection, const RECT* tileRect,
                                   bool keepPlaces, bool deduplicate)
{
    if (GetTileCount() == 0)
        return false;
    RECT r = tileRect ? *tileRect : RECT{0, 0, m_tileWidth, m_tileHeight};
    if (tileRect) {
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, m_tileWidth);
        r.bottom = std::min<LONG>(r.bottom, m_tileHeight);
        if (r.right <= r.left || r.bottom <= r.top)
            return false;
    }
    auto copy = std::make_unique<CChrImage>();
    // A copy of the same size, so old and new tile numbers share one numbering. The early returns
    // leave out and renumber untouched; both are replaced only at the very end.
    if (!copy->CreateFrom(*this, m_tileWidth, m_tileHeight))
        return false;
    int count = GetTileCount();
    // One element more than there are tiles. The last one is never written and so remains the
    // closing entry (-1, -1, 0).
    std::vector<RenumberEntry> list(count + 1, RenumberEntry{-1, -1, 0});
    // Only tiles already placed may be matched: places not yet filled are blank in the new
    // image and would otherwise pass for copies of blank tiles.
    std::vector<bool> placed(count, false);
    int freeColumn = r.left, freeRow = r.top;
    auto advance = [&] {
        // Walks through the places of the rectangle row by row, never leaving its columns.
        if (++freeColumn >= r.right) {
            freeColumn = r.left;
            ++freeRow;
        }
    };
    for (int index = 0; index < count; ++index) {
        int column = index % m_tileWidth, row = index / m_tileWidth;
        RenumberEntry& entry = list[index];
        entry.oldIndex = index;
        const ChrTile& tile = m_tiles[index];
        bool inside = column >= r.left && column < r.right && row >= r.top && row < r.bottom;
        // Tiles outside the rectangle keep their content and number. They cannot serve as matches
        // either, because the search below stays within the rectangle.
        if (!inside) {
            copy->EditTile(index) = tile;
            placed[index] = true;
            entry.newIndex = index;
            continue;
        }
        if (selection && !(selection[index] & 1)) {
            entry.newIndex = index;
            continue;
        }
        // The free place becomes the tile's own, which overrides whatever advance did before. With
        // tiles A, A, B in one row, both A go to 0, and B goes to 1 when packing or stays at 2
        // here, where place 1 is left blank.
        if (keepPlaces) {
            freeColumn = column;
            freeRow = row;
        }
        int place = freeRow * m_tileWidth + freeColumn;
        if (deduplicate) {
            int match = -1;
            // The search goes through the copy and not through this image, so a match names the
            // final place. It runs row by row and stops at the first hit, so the lowest matching
            // place wins.
            for (int rr = r.top; rr < r.bottom && match < 0; ++rr)
                for (int cc = r.left; cc < r.right && match < 0; ++cc) {
                    int candidate = rr * m_tileWidth + cc;
                    if (!placed[candidate])
                        continue;
                    int kind = MatchTile(copy->m_tiles[candidate].pixels, tile.pixels, allowFlips);
                    if (kind >= 0) {
                        match = candidate;
                        entry.newIndex = candidate;
                        entry.flip = kind;
                    }
                }
            // A duplicate uses up no place: its entry already points to the earlier tile, and the
            // free place waits for the next tile that is new.
            if (match >= 0)
                continue;
        }
        if (place >= 0 && place < count) {
            copy->EditTile(place) = tile;
            placed[place] = true;
        }
        entry.newIndex = place;
        advance();
    }
    // The records were copied with the flags they had here. All are overwritten with the edit
    // mark, and the summary with them, so that the copy counts as edited throughout.
    for (int i = 0; i < count; ++i)
        copy->m_tiles[i].flags = m_editMark;
    copy->m_flagSummary = m_editMark;
    out = std::move(copy);
    renumber.swap(list);
    return true;
}
