// Geometry and drawing of a cell: bounds, draw transforms, rendering into the cached
// images, outlines of OBJ boxes and the selection trackers.
#include "ObjSet.h"

#include <algorithm>
#include <cmath>

#include "ChrImage.h"

// Both vectors hold width * height entries. Colour index 0 means a transparent dot, which
// RenderObjsAt skips whatever its palette number.
struct CObjSet::ObjPixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> index;    // colour index per dot, row by row
    std::vector<BYTE> palette;  // palette number per dot
};

namespace {
// The first box replaces the start value instead of joining it. Otherwise the zero rectangle would
// count as a box, and a single one from 40 to 48 would give 0 to 48.
void Unite(RECT& all, const RECT& box, bool& first)
{
    if (first) {
        all = box;
        first = false;
        return;
    }
    all.left = std::min(all.left, box.left);
    all.top = std::min(all.top, box.top);
    all.right = std::max(all.right, box.right);
    all.bottom = std::max(all.bottom, box.bottom);
}

// Turns 0x00BBGGRR into 0x00RRGGBB and back: 0x102030 becomes 0x302010.
DWORD SwapRedBlue(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Removes the tiny remainder of cosine and sine, such as 6e-17 for the cosine of 90 degrees, so
// that quarter turns sample exact dot centres.
double RoundTo8(double v) { return std::floor(v * 1e8 + 0.5) * 1e-8; }

// The cell coordinates of the canvas every cell is shown on.
const RECT kCanvasArea = {-CanvasOriginX, -CanvasOriginY, CanvasWidth - CanvasOriginX,
                          CanvasHeight - CanvasOriginY};

// The OBJ's dots rotated and scaled about the middle of the target (twice the size with
// double size, the source then centred in it). Each target dot samples the source at the
// inversely turned position of its centre; dots from outside the source stay 0.
void RotateScale(const std::vector<BYTE>& index, const std::vector<BYTE>& palette, int w, int h, double angle,
                 double scaleX, double scaleY, bool doubleSize, std::vector<BYTE>& outIndex,
                 std::vector<BYTE>& outPalette, int& outW, int& outH)
{
    outW = doubleSize ? 2 * w : w;
    outH = doubleSize ? 2 * h : h;
    // Size and zeros are set before the scale test, so a scale of 0 yields a blank picture of the
    // right size and no division by zero.
    outIndex.assign(size_t(outW) * outH, 0);
    outPalette.assign(size_t(outW) * outH, 0);
    if (scaleX == 0 || scaleY == 0)
        return;
    double radians = std::fmod(angle, 360.0) * 3.14159265358979323846 / 180.0;
    double c = RoundTo8(std::cos(radians)), s = RoundTo8(std::sin(radians));
    double cx = outW / 2.0, cy = outH / 2.0;
    // With double size a source 8 wide gets a target 16 wide and qx 4. Target column 8 then
    // samples source column 4, so the middles coincide.
    int qx = doubleSize ? outW / 4 : 0, qy = doubleSize ? outH / 4 : 0;
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            // At 90 degrees and scale 1 on 8 by 8 dots, target (0, 0) has dx and dy of -3.5,
            // giving fx 7.5 and fy 0.5. It takes source dot (7, 0), so a positive angle turns the
            // picture counterclockwise. Dividing by a scale of 2 halves the distance in the
            // source, which enlarges the picture.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double fx = cx + (dx * c - dy * s) / scaleX;
            double fy = cy + (dx * s + dy * c) / scaleY;
            // Converting a double beyond the range of int is undefined, and a tiny scale can
            // produce one. Written as a negation, the test also drops NaN.
            if (!(fx > -1e6 && fx < 1e6 && fy > -1e6 && fy < 1e6))
                continue;
            int sx = int(std::floor(fx)) - qx, sy = int(std::floor(fy)) - qy;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                continue;
            outIndex[size_t(y) * outW + x] = index[size_t(sy) * w + sx];
            outPalette[size_t(y) * outW + x] = palette[size_t(sy) * w + sx];
        }
}
}  // namespace

// =======================================================================================
// Geometry

RECT CObjSet::TransformRect(RECT rect, const DrawTransform& transform)
{
    return TransformRectBy(rect, transform);
}

// The second transform works on the result of the first, so their order matters when both are on.
void CObjSet::ApplyTransforms(RECT& box) const
{
    if (m_transform1.IsOn())
        box = TransformRectBy(box, m_transform1);
    if (m_transform2.IsOn())
        box = TransformRectBy(box, m_transform2);
}

// Covers all OBJs, selected or not, as they are displayed. An empty cell gives the zero rectangle.
RECT CObjSet::GetBounds(bool useTransforms)
{
    RECT all = {0, 0, 0, 0};
    bool first = true;
    for (int i = 0; i < m_count; ++i) {
        RECT box = ObjDisplayedBox(Rec(i));
        if (useTransforms)
            ApplyTransforms(box);
        Unite(all, box, first);
    }
    return all;
}

// Joins the plain boxes of the selected OBJs, unlike GetBounds, which takes the displayed ones.
// Without a selection the result is the zero rectangle.
RECT CObjSet::GetSelectionBox()
{
    RECT all = {0, 0, 0, 0};
    bool first = true;
    for (int i = 0; i < m_count; ++i)
        if (Rec(i).selected)
            Unite(all, ObjPlainBox(Rec(i)), first);
    return all;
}

RECT CObjSet::GetSelectionBoxPx() { return GetSelectionBox(); }

// The result is in the zoom and scroll position the tracker rectangles were last set for, so a
// caller that needs certain units runs UpdateTrackerRects first.
RECT CObjSet::GetTrackersBounds()
{
    RECT all = {0, 0, 0, 0};
    bool first = true;
    for (const auto& tracker : m_trackers)
        Unite(all, tracker->m_rect, first);
    return all;
}

void CObjSet::StoreTransform(DrawTransform& slot, const DrawTransform& t)
{
    // Only a changed value makes the transformed image stale; the flags alone do not.
    if (slot.angle != t.angle || slot.pivotX != t.pivotX || slot.pivotY != t.pivotY ||
        slot.scaleX != t.scaleX || slot.scaleY != t.scaleY || slot.translateX != t.translateX ||
        slot.translateY != t.translateY) {
        m_cachedTransformed.reset();
        const WORD flags = slot.flags;
        slot = t;
        slot.flags = flags;
    }
    slot.flags = t.flags;
}

void CObjSet::SetDrawTransform(int angle, int value, double scaleX, double scaleY, int pivotX, int pivotY,
                               int translateX, int translateY, WORD flags, int extra)
{
    // Zero flags switch the transform off, and the other arguments are then ignored.
    if (flags == 0) {
        ClearDrawTransform();
        return;
    }
    DrawTransform t;
    t.angle = angle;
    t.value = value;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.pivotX = pivotX;
    t.pivotY = pivotY;
    t.translateX = translateX;
    t.translateY = translateY;
    t.flags = flags;
    t.extra = extra;
    StoreTransform(m_transform1, t);
}

void CObjSet::SetSecondDrawTransform(const DrawTransform& transform)
{
    if (transform.flags == 0) {
        ClearSecondDrawTransform();
        return;
    }
    StoreTransform(m_transform2, transform);
}

void CObjSet::ClearDrawTransform()
{
    // A transform that is off had no part in the image, which can then stay. The test has to come
    // before Clear.
    if (m_transform1.IsOn())
        m_cachedTransformed.reset();
    m_transform1.Clear();
}

void CObjSet::ClearSecondDrawTransform()
{
    if (m_transform2.IsOn())
        m_cachedTransformed.reset();
    m_transform2.Clear();
}

// =======================================================================================
// Rendering

bool CObjSet::BuildObjPixels(const ObjRecord& r, CChrImage& characters, bool useTransforms, ObjPixels& out,
                             RECT& box) const
{
    // OBJ names advance by one per tile when the character mode is 7 and by two otherwise, so name
    // 64 means tile 64 or tile 32.
    const int m = characters.GetMode() == 7 ? 1 : 2;
    const int rowTiles = characters.GetTileWidth();
    const int w = ObjWidth(r), h = ObjHeight(r);
    // This depends on the OBJ's own mode, not on that of the characters: mode 7 keeps the low four
    // bits of each colour index, and the others keep all eight.
    const BYTE mask = r.mode == 7 ? 15 : 255;
    std::vector<BYTE> index(size_t(w) * h, 0), palette(size_t(w) * h, r.palette);
    for (int row = 0; row < h / 8; ++row)
        for (int column = 0; column < w / 8; ++column) {
            // The rows of an OBJ lie a full row of the character image apart. Name 10 with m 1 and
            // 32 tiles per row has row 1, column 2 at tile 10 + 32 + 2 = 44.
            long long number = r.name / m + static_cast<long long>(row) * rowTiles + column;
            if (number < 0 || number >= characters.GetTileCount())
                continue;  // a blank tile
            ChrTile tile = characters.GetTile(int(number));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    index[size_t(row * 8 + y) * w + column * 8 + x] = tile.pixels[y * 8 + x] & mask;
        }

    const bool affine = (r.flags & ObjFlagAffine) != 0;
    // Only turning and scaling change the dots. A transform that merely shifts takes the plain
    // path below and acts through the box alone.
    WORD rotScale = 0;
    if (useTransforms)
        rotScale = WORD((m_transform1.IsOn() ? m_transform1.flags : 0) |
                        (m_transform2.IsOn() ? m_transform2.flags : 0)) &
                   (DrawRotate | DrawScale);
    if (affine || rotScale) {
        int angle1 = 0, angle2 = 0;
        double sx = 1.0, sy = 1.0;
        if (useTransforms && m_transform1.IsOn()) {
            angle1 = m_transform1.angle;
            sx *= m_transform1.scaleX;
            sy *= m_transform1.scaleY;
        }
        if (useTransforms && m_transform2.IsOn()) {
            angle2 = m_transform2.angle;
            sx *= m_transform2.scaleX;
            sy *= m_transform2.scaleY;
        }
        // Each angle is reduced to a turn first, so that no angle a caller hands in can
        // overflow the sum.
        const int angle = (720 - angle2 % 360 - angle1 % 360) % 360;
        bool doubled = affine && (r.flags & ObjFlagDoubleSize);
        RotateScale(index, palette, w, h, angle, sx, sy, doubled, out.index, out.palette, out.width,
                    out.height);
        box = ObjDisplayedBox(r);
    } else {
        out.width = w;
        out.height = h;
        out.index.resize(index.size());
        out.palette.resize(palette.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Flipping reads the source from the far side: with hflip and w 16, target column
                // 0 takes source column 15.
                int from = (r.vflip ? h - 1 - y : y) * w + (r.hflip ? w - 1 - x : x);
                out.index[size_t(y) * w + x] = index[size_t(from)];
                out.palette[size_t(y) * w + x] = palette[size_t(from)];
            }
        box = ObjPlainBox(r);
    }
    // RenderObjsAt uses just the left and top of this box; the extent it draws comes from the
    // width and height in out.
    if (useTransforms)
        ApplyTransforms(box);
    return true;
}

int CObjSet::RenderObjs(CDibImage& target, int priorityMask, bool selectedOnly, bool useTransforms)
{
    // Target dot (0, 0) becomes the top left corner of the bounds of all OBJs, even when only the
    // selected ones are drawn.
    const RECT bounds = GetBounds(useTransforms);
    return RenderObjsAt(target, POINT{bounds.left, bounds.top}, priorityMask, selectedOnly, useTransforms);
}

int CObjSet::RenderObjsAt(CDibImage& target, POINT origin, int priorityMask, bool selectedOnly,
                          bool useTransforms)
{
    // Returns 0 only without characters or OBJs. A rendering in which no OBJ touches the target
    // still returns 1.
    CChrImage* characters = GetCharacterDocument();
    if (!characters || m_count == 0)
        return 0;
    IPaletteColors* colours = characters->GetLinkedPalette();
    const int mode = characters->GetMode();
    // The palette answers each (palette, colour number) once per rendering: a cell of many
    // OBJs asks for the same few colours over and over.
    const int kPalettes = 16, kColours = 256;
    std::vector<DWORD> colourOf(size_t(kPalettes) * kColours, 0);
    std::vector<bool> known(colourOf.size(), false);
    auto colourFor = [&](BYTE index, BYTE palette) -> DWORD {
        if (!colours)
            return 0;
        // Palette numbers past the table go straight to the palette, as their index would fall
        // outside the 16 * 256 entries.
        if (palette >= kPalettes)
            return colours->GetColorFor(index, palette, mode);
        const size_t at = size_t(palette) * kColours + index;
        if (!known[at]) {
            colourOf[at] = colours->GetColorFor(index, palette, mode);
            known[at] = true;
        }
        return colourOf[at];
    };
    // Painted from back to front: priority 3 first and 0 last, and within a priority from the
    // highest index down, so OBJ 0 ends on top of its equals. Bit p of the mask admits priority p;
    // 15 admits all four and 5 admits 0 and 2.
    for (int p = 3; p >= 0; --p) {
        if (!(priorityMask & (1 << p)))
            continue;
        for (int i = m_count - 1; i >= 0; --i) {
            const ObjRecord& r = Rec(i);
            if (r.priority != p || (selectedOnly && !r.selected))
                continue;
            if (r.mode != 6 && r.mode != 7 && r.mode != 8)
                continue;
            ObjPixels pixels;
            RECT box;
            BuildObjPixels(r, *characters, useTransforms, pixels, box);
            // In 64 bits: a scaled OBJ may lie far away from the target.
            const long long ox = static_cast<long long>(box.left) - origin.x;
            const long long oy = static_cast<long long>(box.top) - origin.y;
            // Besides saving work, this keeps ox and oy within the size of the target or the OBJ,
            // so the sums below fit in an int.
            if (ox >= target.GetWidth() || oy >= target.GetHeight() || ox + pixels.width <= 0 ||
                oy + pixels.height <= 0)
                continue;
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x) {
                    size_t at = size_t(y) * pixels.width + x;
                    const int tx = int(ox + x), ty = int(oy + y);
                    if (pixels.index[at] == 0 || tx < 0 || ty < 0 || tx >= target.GetWidth() ||
                        ty >= target.GetHeight())
                        continue;
                    target.SetPixelColor(tx, ty, colourFor(pixels.index[at], pixels.palette[at]));
                }
        }
    }
    return 1;
}

COLORREF CObjSet::GetBackgroundColour()
{
    CChrImage* characters = GetCharacterDocument();
    IPaletteColors* colours = characters ? characters->GetLinkedPalette() : nullptr;
    return colours ? colours->GetColorFor(0, 0, characters->GetMode()) : 0;
}

bool CObjSet::TakeKeyColour()
{
    CChrImage* characters = GetCharacterDocument();
    IPaletteColors* colours = characters ? characters->GetLinkedPalette() : nullptr;
    if (!colours)
        return false;
    DWORD key = colours->GetColorFor(0, 0, characters->GetMode());
    // Moves the key one step of blue away from the background colour, so that OBJ dots of exactly
    // that colour are not dropped as transparent. Blue 16 becomes 17, and 255 becomes 254 because
    // adding one would wrap to 0.
    if (m_transparentBackground) {
        BYTE blue = BYTE(key >> 16);
        blue = blue == 255 ? 254 : BYTE(blue + 1);
        key = (key & 0x0000FFFF) | (DWORD(blue) << 16);
    }
    m_keyColour = int(key);
    return true;
}

std::unique_ptr<CDibImage> CObjSet::NewKeyedImage(const RECT& area) const
{
    auto image = std::make_unique<CDibImage>();
    // An empty cell has bounds of size zero, so at least one dot each way is requested.
    if (!image->Create(std::max<LONG>(area.right - area.left, 1), std::max<LONG>(area.bottom - area.top, 1),
                       1, 24, 0))
        return nullptr;
    // The key is kept as a COLORREF with red in the low byte, while Fill is given red and blue
    // exchanged. TakeKeyColour has to run before this, or the image is filled with an outdated
    // key.
    image->Fill(SwapRedBlue(COLORREF(m_keyColour)));
    return image;
}

int CObjSet::BuildCachedImage(int priorityMask, bool selectedOnly, bool useTransforms)
{
    if (useTransforms)
        return BuildTransformedImage(priorityMask, selectedOnly, kCanvasArea);
    // selectedOnly is not part of the key, so a caller who changes it has to drop m_cached itself,
    // as PutSelectionImage does.
    if (m_cached && m_cacheKey == priorityMask)
        return 1;
    if (!TakeKeyColour())
        return 0;
    const RECT bounds = GetBounds(false);
    std::unique_ptr<CDibImage> image = NewKeyedImage(bounds);
    if (!image)
        return 0;
    // The result is not needed: with no OBJs the image just stays filled with the key colour.
    RenderObjsAt(*image, POINT{bounds.left, bounds.top}, priorityMask, selectedOnly, false);
    m_cached = std::move(image);
    m_cacheKey = priorityMask;
    return 1;
}

int CObjSet::BuildTransformedImage(int priorityMask, bool selectedOnly, const RECT& needed)
{
    // A scaled cell's bounds may reach far beyond any canvas; only the part of them that can
    // be shown is made. Widened to the whole canvas, the area of the animation canvas (which
    // shows nothing beyond it) is made once, not again at each scroll.
    RECT wanted, area;
    ::UnionRect(&wanted, &needed, &kCanvasArea);
    const RECT bounds = GetBounds(true);
    // The single dot in the corner of the wanted area stands for an empty result, so that a valid
    // image and area are still stored.
    if (!::IntersectRect(&area, &bounds, &wanted))
        area = RECT{wanted.left, wanted.top, wanted.left + 1, wanted.top + 1};  // nothing of it shows
    RECT covered;
    // The union equals the stored area exactly when the new area lies inside it. Stored 0 to 100
    // and needed 20 to 60 unite to 0 to 100, so the image is kept; needed 20 to 120 gives 0 to 120
    // and a new image.
    if (m_cachedTransformed && ::UnionRect(&covered, &m_cachedTransformedArea, &area) &&
        ::EqualRect(&covered, &m_cachedTransformedArea))
        return 1;
    if (!TakeKeyColour())
        return 0;
    std::unique_ptr<CDibImage> image = NewKeyedImage(area);
    if (!image)
        return 0;
    RenderObjsAt(*image, POINT{area.left, area.top}, priorityMask, selectedOnly, true);
    m_cachedTransformed = std::move(image);
    m_cachedTransformedArea = area;
    return 1;
}

void CObjSet::DrawCachedImage(HDC dc, RECT dst, RECT src, int priorityMask, bool transparent,
                              bool useTransforms)
{
    // An empty source only prepares the image and draws nothing. Leaving here also keeps the
    // divisions for kx and ky from dividing by zero.
    if (src.right == src.left || src.bottom == src.top) {
        BuildCachedImage(priorityMask, false, useTransforms);
        return;
    }
    // The bounds go from cell to canvas coordinates, which src uses; dst is in units of the device
    // context.
    RECT b = GetBounds(useTransforms);
    OffsetRect(&b, CanvasOriginX, CanvasOriginY);
    const double kx = double(dst.right - dst.left) / (src.right - src.left);
    const double ky = double(dst.bottom - dst.top) / (src.bottom - src.top);
    // Each edge of src outside the bounds is pulled in, and dst follows by the same distance times
    // the zoom, so the picture keeps its scale. With src.left 90, b.left 100 and kx 2, dst.left
    // moves by 20.
    if (src.left < b.left) {
        dst.left += LONG((b.left - src.left) * kx);
        src.left = b.left;
    }
    if (src.top < b.top) {
        dst.top += LONG((b.top - src.top) * ky);
        src.top = b.top;
    }
    if (src.right > b.right) {
        dst.right -= LONG((src.right - b.right) * kx);
        src.right = b.right;
    }
    if (src.bottom > b.bottom) {
        dst.bottom -= LONG((src.bottom - b.bottom) * ky);
        src.bottom = b.bottom;
    }
    RECT clip;
    // Trimming to the clipping box keeps the area asked of BuildTransformedImage small. Mirrored
    // output is left out because the comparisons assume that dst runs left to right and top to
    // bottom.
    if (useTransforms && kx > 0 && ky > 0 && ::GetClipBox(dc, &clip) != ERROR) {
        // Whole dots of the source whose picture lands outside the clipping box are left out.
        if (dst.left < clip.left) {
            // Rounded down, so a dot that is partly visible stays. With kx 4, dst.left -10 and
            // clip.left 0, two dots go and dst.left becomes -2.
            const LONG dots = LONG((clip.left - dst.left) / kx);
            src.left += dots;
            dst.left += LONG(dots * kx);
        }
        if (dst.top < clip.top) {
            const LONG dots = LONG((clip.top - dst.top) / ky);
            src.top += dots;
            dst.top += LONG(dots * ky);
        }
        if (dst.right > clip.right) {
            const LONG dots = LONG((dst.right - clip.right) / kx);
            src.right -= dots;
            dst.right -= LONG(dots * kx);
        }
        if (dst.bottom > clip.bottom) {
            const LONG dots = LONG((dst.bottom - clip.bottom) / ky);
            src.bottom -= dots;
            dst.bottom -= LONG(dots * ky);
        }
    }
    if (src.right <= src.left || src.bottom <= src.top)
        return;
    POINT origin = {b.left, b.top};
    if (useTransforms) {
        const RECT needed = {src.left - CanvasOriginX, src.top - CanvasOriginY, src.right - CanvasOriginX,
                             src.bottom - CanvasOriginY};
        if (!BuildTransformedImage(priorityMask, false, needed))
            return;
        // The transformed image may start elsewhere than the bounds do, so its own stored corner
        // is the origin for src. It is read after the build, which may have replaced it.
        origin =
            POINT{m_cachedTransformedArea.left + CanvasOriginX, m_cachedTransformedArea.top + CanvasOriginY};
    } else if (!BuildCachedImage(priorityMask, false, false)) {
        return;
    }
    CDibImage* image = useTransforms ? m_cachedTransformed.get() : m_cached.get();
    if (!image)
        return;
    OffsetRect(&src, -origin.x, -origin.y);
    if (transparent)
        image->DrawTransparent(dc, dst, src, COLORREF(m_keyColour));
    else
        image->Draw(dc, dst, src, SRCCOPY);
}

int CObjSet::CopyRenderedTo(CDibImage& target, POINT point)
{
    // Uses the picture without transforms and with all four priorities, whatever the view is
    // showing.
    if (!BuildCachedImage(15, false, false) || !m_cached)
        return 0;
    const COLORREF background = GetBackgroundColour();
    RECT b = GetBounds(false);
    OffsetRect(&b, CanvasOriginX, CanvasOriginY);
    for (int j = 0; j < target.GetHeight(); ++j)
        for (int i = 0; i < target.GetWidth(); ++i) {
            // Target dot (i, j) shows the canvas dot at point plus (i, j). Dots outside the cell's
            // bounds keep what the target already holds.
            int cx = point.x + i, cy = point.y + j;
            if (cx < b.left || cy < b.top || cx >= b.right || cy >= b.bottom)
                continue;
            long long value = m_cached->GetPixel(cx - b.left, cy - b.top);
            if (value < 0)
                continue;
            if (value == 1)
                target.SetPixelColor(i, j, background);
            else
                target.SetPixel(i, j, DWORD(value));
        }
    return 1;
}

// =======================================================================================
// Outlines and trackers

namespace {

// The outline pen selected into a device context for as long as it lives: a one-dot pen
// patterned by the outline bitmap when the program carries it, else a dotted pen; merged
// with what lies below so that outlines stay visible on any colour. The pen is made once
// and kept for the life of the program: a canvas outlines hundreds of cells a repaint, and
// loading the pattern and making a pen for each cost more than drawing them.
class OutlinePen
{
public:
    explicit OutlinePen(HDC dc) : m_dc(dc)
    {
        // A null device context makes both the constructor and the destructor do nothing.
        if (!m_dc)
            return;
        m_oldPen = SelectObject(m_dc, SharedPen());
        // Merging is a bitwise OR of pen and screen: the black parts of the pen leave the picture
        // below as it is, and the white parts turn white. Hence the white text and black
        // background colours that follow.
        m_oldRop = SetROP2(m_dc, R2_MERGEPEN);
        m_oldText = SetTextColor(m_dc, RGB(255, 255, 255));
        m_oldBk = SetBkColor(m_dc, RGB(0, 0, 0));
    }
    ~OutlinePen()
    {
        if (!m_dc)
            return;
        SetBkColor(m_dc, m_oldBk);
        SetTextColor(m_dc, m_oldText);
        SetROP2(m_dc, m_oldRop);
        // Taking the shared pen out again matters because it outlives the device context and is
        // never deleted here.
        SelectObject(m_dc, m_oldPen);
    }
    // A copy would restore the device context a second time, possibly after others have changed
    // it.
    OutlinePen(const OutlinePen&) = delete;
    OutlinePen& operator=(const OutlinePen&) = delete;

private:
    static HPEN SharedPen()
    {
        static const HPEN pen = [] {
            HPEN made = nullptr;
            if (HBITMAP pattern = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130))) {
                LOGBRUSH brush = {BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)};
                made = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &brush, 0, nullptr);
                if (made == nullptr)
                    DeleteObject(pattern);  // else kept with the pen
            }
            // A dotted pen needs a width of one or less; width 0 draws one dot wide at any
            // mapping.
            return made != nullptr ? made : CreatePen(PS_DOT, 0, RGB(255, 255, 255));
        }();
        return pen;
    }

    HDC m_dc;
    HGDIOBJ m_oldPen = nullptr;
    int m_oldRop = 0;
    COLORREF m_oldText = 0, m_oldBk = 0;
};

}  // namespace

void CObjSet::DrawBox(HDC dc, RECT box, int zoom, int sx, int sy) const
{
    if (!dc)
        return;
    // Goes from cell to canvas coordinates, then zooms, then takes off the scroll distance, which
    // is already in zoomed dots. A canvas position of 100 at zoom 2 with sx 30 gives 170.
    RECT s = {zoom * (CanvasOriginX + box.left) - sx, zoom * (CanvasOriginY + box.top) - sy,
              zoom * (CanvasOriginX + box.right) - sx, zoom * (CanvasOriginY + box.bottom) - sy};
    MoveToEx(dc, s.left, s.top, nullptr);
    // Right and bottom lie just outside the box, so the line runs one dot inside them. LineTo
    // leaves out its end point, which the next line then draws; the last one returns to the start,
    // already drawn by the first.
    LineTo(dc, s.right - 1, s.top);
    LineTo(dc, s.right - 1, s.bottom - 1);
    LineTo(dc, s.left, s.bottom - 1);
    LineTo(dc, s.left, s.top);
}

void CObjSet::DrawObjOutlines(HDC dc, int zoom, int sx, int sy, bool useTransforms)
{
    if (m_count == 0)
        return;
    // One pen serves the entire loop, and DrawBox draws with whatever pen is selected, so it has
    // to live until the last box.
    OutlinePen pen(dc);
    for (int i = m_count - 1; i >= 0; --i) {
        RECT box = ObjDisplayedBox(Rec(i));
        if (useTransforms)
            ApplyTransforms(box);
        DrawBox(dc, box, zoom, sx, sy);
    }
}

void CObjSet::DrawBoundsOutline(HDC dc, int zoom, int sx, int sy, bool useTransforms)
{
    RECT box = GetBounds(useTransforms);
    {
        OutlinePen pen(dc);
        DrawBox(dc, box, zoom, sx, sy);
    }
    if (!m_boundsTracker)
        m_boundsTracker = MakeObjTracker();
    // Keeps the outline's rectangle in view coordinates, transforms included, so that
    // SetCursorOnBoundsTracker tests the box that was drawn.
    m_boundsTracker->m_rect = {zoom * (CanvasOriginX + box.left) - sx, zoom * (CanvasOriginY + box.top) - sy,
                               zoom * (CanvasOriginX + box.right) - sx,
                               zoom * (CanvasOriginY + box.bottom) - sy};
}

void CObjSet::UpdateTrackerRects(int zoom, int sx, int sy)
{
    size_t next = 0;
    // Trackers are dealt out from the highest index down, so the first belongs to the last
    // selected OBJ. Surplus trackers keep their old rectangles, and selected OBJs beyond the
    // number of trackers get none.
    for (int i = m_count - 1; i >= 0 && next < m_trackers.size(); --i) {
        const ObjRecord& r = Rec(i);
        if (!r.selected)
            continue;
        RECT box = ObjDisplayedBox(r);
        RECT& t = m_trackers[next++]->m_rect;
        t.left = zoom * CanvasOriginX + zoom * r.x - sx;
        t.top = zoom * CanvasOriginY + zoom * r.y - sy;
        t.right = t.left + zoom * (box.right - box.left);
        t.bottom = t.top + zoom * (box.bottom - box.top);
    }
}

void CObjSet::DrawTrackers(HDC dc, int zoom, int sx, int sy, bool hide)
{
    UpdateTrackerRects(zoom, sx, sy);
    for (const auto& tracker : m_trackers) {
        // Widening and hiding apply to a copy; the tracker itself keeps the exact rectangle and
        // style for hit tests and GetTrackersBounds.
        CMoveTracker shown = *tracker;
        shown.m_rect.left -= 1;
        shown.m_rect.top -= 1;
        if (hide)
            shown.m_nStyle = 0;
        shown.DrawMark(dc);
    }
}

RECT CObjSet::GetScreenBounds(int zoom, int sx, int sy)
{
    RECT b = GetBounds(false);
    RECT s = {zoom * (CanvasOriginX + b.left) - sx, zoom * (CanvasOriginY + b.top) - sy,
              zoom * (CanvasOriginX + b.right) - sx, zoom * (CanvasOriginY + b.bottom) - sy};
    return s;
}

void CObjSet::DrawBoundsTracker(HDC dc, int zoom, int sx, int sy, bool hide)
{
    if (!m_boundsTracker)
        m_boundsTracker = MakeObjTracker();
    // This overwrites the rectangle DrawBoundsOutline may have set from transformed bounds.
    // Whichever of the two ran last decides where the bounds tracker is hit.
    m_boundsTracker->m_rect = GetScreenBounds(zoom, sx, sy);
    CMoveTracker shown = *m_boundsTracker;
    if (hide)
        shown.m_nStyle = 0;
    shown.Draw(dc);
}

int CObjSet::SetCursorOnTrackers(HWND, int, int x, int y)
{
    POINT point = {x, y};
    // The first tracker hit wins, so where OBJs overlap the one with the higher index answers. The
    // point has to be in the zoom and scroll position of the last UpdateTrackerRects.
    for (const auto& tracker : m_trackers) {
        int hit = tracker->HitTest(point);
        if (hit >= 0) {
            tracker->SetCursor(hit);
            return hit;
        }
    }
    return -1;
}

int CObjSet::SetCursorOnBoundsTracker(HWND, int, int x, int y)
{
    // The tracker exists only once DrawBoundsOutline or DrawBoundsTracker has run; until then
    // every point counts as a miss.
    if (!m_boundsTracker)
        return -1;
    POINT point = {x, y};
    int hit = m_boundsTracker->HitTest(point);
    if (hit >= 0)
        m_boundsTracker->SetCursor(hit);
    return hit;
}
