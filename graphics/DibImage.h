// CDibImage: the editor's device-independent bitmap, held as one buffer laid out exactly
// like a BMP file image (file header, 40-byte info header, palette, bottom-up rows) so it
// can be written to disk, put on the clipboard or drawn without conversion. Also here:
// CFillPointStack (the point stack of the flood fill) and CHeapPairArray (integer pairs in
// a private heap, the result of outline tracing).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class CCadDataSource;
class COleDataObject;

// A stack of (x, y) pairs kept as 16-bit values; grows by 1280 values when full.
class CFillPointStack
{
public:
    CFillPointStack();
    // Pushes a pair (each coordinate kept as 16 bits); grows the store when needed.
    void Push(int x, int y);
    // Pops the newest pair into x and y; false (outs untouched) when the stack is empty.
    bool Pop(int& x, int& y);
    // True when no pair is stored.
    bool IsEmpty() const { return m_top == 0; }
    // Drops every pair; keeps the capacity.
    void Clear() { m_top = 0; }
    // Number of 16-bit values the store holds before it grows.
    size_t GetCapacity() const { return m_values.size(); }

private:
    std::vector<uint16_t> m_values;
    size_t m_top = 0;
};

// A list of (int, int) pairs kept in a private Win32 heap owned by the object.
class CHeapPairArray
{
public:
    // Creates the private heap; throws std::bad_alloc when the heap cannot be made.
    CHeapPairArray();
    ~CHeapPairArray();
    CHeapPairArray(const CHeapPairArray&) = delete;
    CHeapPairArray& operator=(const CHeapPairArray&) = delete;

    // Appends a pair; returns its index, or -1 when the heap is exhausted.
    int Push(int first, int second);
    // The pair at index, or (-1, -1) for an index outside the list.
    POINT Get(int index) const;
    // Removes the pair at index (later pairs move down); false outside the list.
    bool RemoveAt(int index);
    // Replaces the pair at index; false outside the list.
    bool Set(int index, int first, int second);
    // Empties the list.
    void Clear() { m_count = 0; }
    // Number of pairs.
    int GetCount() const { return m_count; }

private:
    HANDLE m_heap = nullptr;
    POINT* m_pairs = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};

class CDibImage
{
public:
    // An empty image (no buffer); pen size 3, hard pen.
    CDibImage();
    // Copies a packed file image ("BM", headers, palette, rows) whole. An image that is not
    // a complete, sound BMP image is refused: the object stays empty (IsValid() false).
    CDibImage(const BYTE* packed, size_t length);
    virtual ~CDibImage();
    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;

    // Makes a zeroed image; bitsOffset, when 54..1078 and 4-aligned, fixes the palette
    // size. Returns false (image emptied) for an unsupported depth or when memory runs out.
    virtual bool Create(int width, int height, int planes, int bitsPerPixel, int colorsUsed,
                        int bitsOffset = 0);
    // A copy of the whole buffer (empty when there is no image).
    virtual std::vector<BYTE> CopyPackedImage() const;
    // Colours used, or 2^bpp when that is 0 (0 for 24 and 32 bpp without colours used).
    virtual int GetColorCount() const;
    // The rectangle with x values clamped to 0..width-1 and y values to 0..height-1.
    virtual RECT ClampRect(int left, int top, int right, int bottom) const;

    // Drawing with the pen; each returns the dirty rectangle (inclusive, clamped).
    virtual RECT DrawLine(int x1, int y1, int x2, int y2, DWORD value);
    virtual RECT DrawRect(int x1, int y1, int x2, int y2, DWORD value);
    virtual RECT FillRect(int x1, int y1, int x2, int y2, DWORD value);
    virtual RECT DrawEllipse(int x1, int y1, int x2, int y2, DWORD value);
    virtual RECT FillEllipse(int x1, int y1, int x2, int y2, DWORD value);
    // 4-connected fill of the region of the value at (x, y); returns the dirty rectangle.
    virtual RECT FloodFill(int x, int y, DWORD value);
    // Mirrors a region: kind 1 left-right, 2 top-bottom, 3 both (180 degrees); returns it clamped.
    virtual RECT FlipRegion(int x1, int y1, int x2, int y2, int kind);
    // One point with the pen shape; returns the dirty rectangle.
    virtual RECT Plot(int x, int y, DWORD value);

    // The raw pixel value, or -1 outside the image.
    virtual long long GetPixel(int x, int y) const;
    // Palette entry of the index, or the blue, green, red bytes of a 24/32-bit pixel.
    virtual RGBQUAD GetPixelColor(int x, int y) const;
    // Stores the raw value (masked to the depth); false outside the image.
    virtual bool SetPixel(int x, int y, DWORD value);

    // Like CopyTo, then clears every copied source pixel to 0. Returns true.
    virtual bool CutTo(CDibImage& target, int sourceX, int sourceY);
    // Copies the source rectangle (right and bottom exclusive) to the target at a point.
    virtual bool CopyRectTo(RECT source, CDibImage& target, int targetX, int targetY);
    // Fills the whole target with this image's pixels from the point, then the palette.
    virtual bool CopyTo(CDibImage& target, int sourceX, int sourceY);
    // Nearest-pixel stretch of the source into the rectangle (right and bottom exclusive).
    virtual bool StretchFrom(const CDibImage& source, RECT target);

    // Draws the source rectangle into the destination with a raster operation; returns the
    // GDI result (0 on failure).
    virtual int Draw(HDC dc, RECT destination, RECT source, DWORD rop);
    // Draws with every pixel of the transparent colour left out; false on a GDI failure.
    virtual bool DrawTransparent(HDC dc, RECT destination, RECT source, COLORREF transparent);

    // Reads a BMP file; false (image unchanged) when it cannot be read or is not a sound
    // uncompressed 1/4/8/24/32 bpp image. Damaged files are reported with the reader message.
    virtual bool ReadBmp(const char* path);
    // Writes the whole buffer to a new file; false when the file cannot be written.
    virtual bool WriteBmp(const char* path);
    // A new buffer from an info header, an optional palette and the rows. False when the
    // header is not a supported image or the rows are shorter than it describes.
    virtual bool CreateFromParts(const BITMAPINFOHEADER& info, const RGBQUAD* palette, const BYTE* rows,
                                 size_t rowBytes);
    // Palette access; ignored / all-zero outside the palette.
    virtual void SetPaletteEntry(int index, RGBQUAD colour);
    virtual RGBQUAD GetPaletteEntry(int index) const;
    // The border of the region of equal values at the start point (left-hand rule); none
    // when the start lies right of or below the image.
    virtual std::unique_ptr<CHeapPairArray> TraceOutline(int x, int y);

    // Puts the rectangle as CF_DIB on the clipboard; false on failure.
    virtual bool CopyRectToClipboard(RECT rect);
    // Fetches CF_DIB; replaces the image only when "BW.CAD" is also offered. True when a
    // block was fetched.
    virtual bool PasteFromClipboard();
    // Puts the rectangle as CF_DIB into the caller's data source; false on failure.
    virtual bool CacheRectInDataSource(CCadDataSource& source, RECT rect);
    // Replaces the image with the data object's CF_DIB; false when missing or damaged.
    virtual bool PasteFromDataObject(COleDataObject& data);

    // Copies source pixels whose value ANDed with the mask is not 0 to (x + j, y + i).
    virtual bool PutMasked(const CDibImage& source, int x, int y, DWORD mask);
    // Rotates (degrees) and scales into the target, optionally at twice the size.
    virtual void RotateScaleTo(CDibImage& target, double angle, double scaleX, double scaleY,
                               bool doubleSize);
    // Sets every pixel to the value.
    virtual void Fill(DWORD value);

    // Writes a 0x00BBGGRR colour into a 24/32-bit pixel (nothing at other depths); no bounds
    // test: the caller keeps the point inside. Always true.
    bool SetPixelColor(int x, int y, DWORD colour);

    // Builds the packed DIB (no file header) of this image; empty when there is no image.
    std::vector<BYTE> GetPackedDib() const;
    // Replaces the image with a packed DIB (info header, palette, rows) after checking every
    // size against the bytes given; false (image unchanged) for a short or damaged block.
    bool LoadPackedDib(const BYTE* data, size_t length);
    // Drops the cached device bitmap so that the next draw rebuilds it.
    void DeleteCachedBitmap();

    bool IsValid() const { return !m_buffer.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetStride() const { return m_stride; }
    int GetBitsPerPixel() const;
    int GetPlanes() const;
    // The buffer and the rows; an image whose rows are made on demand makes them first.
    size_t GetLength() const
    {
        NeedPixels();
        return m_buffer.size();
    }
    const BYTE* GetBuffer() const
    {
        NeedPixels();
        return m_buffer.empty() ? nullptr : m_buffer.data();
    }
    const BYTE* GetBits() const
    {
        NeedPixels();
        return m_bits;
    }
    const BITMAPINFOHEADER* GetInfoHeader() const { return m_info; }

    int GetPenSize() const { return m_penSize; }
    void SetPenSize(int size) { m_penSize = size; }
    bool IsSoftPen() const { return m_softPen; }
    void SetSoftPen(bool soft) { m_softPen = soft; }
    // While set the device bitmap is kept between draws; else deleted after each.
    void SetKeepBitmap(bool keep) { m_keepBitmap = keep; }
    // While set Draw uses the stretch-DIB call instead of a memory device context.
    void SetDirectDraw(bool direct) { m_direct = direct; }

    // Bytes per row for a width and depth (rows padded to 32 bits); 0 for a bad depth.
    static int StrideFor(int width, int bitsPerPixel);

protected:
    // Takes a complete buffer (file header, info header, palette, rows) as the image.
    void AdoptBuffer(std::vector<BYTE>&& buffer);
    // An image whose rows are made only when something first needs them: the headers of a
    // width x height image of a depth above 8 bits, no rows (any earlier buffer is freed).
    // False (image unchanged) for another depth.
    bool CreateHeadersOnly(int width, int height, int bitsPerPixel);
    // Makes the rows of an image made by CreateHeadersOnly; these are zero (black) here.
    virtual void ProvidePixels();
    // Makes the rows now when they are still to be made: every operation that reads or writes
    // pixels, or hands out the buffer, calls it first.
    void NeedPixels() const
    {
        if (m_pixelsOnDemand)
            const_cast<CDibImage*>(this)->ProvidePixels();
    }
    // Clears the cached GDI objects of drawing.
    void ReleaseGdiObjects();
    // The pen's dirty rectangle at a point (centre plus the shape's extent, not clamped).
    RECT PenExtent(int x, int y) const;

    BYTE* m_bits = nullptr;
    BITMAPINFOHEADER* m_info = nullptr;
    BITMAPFILEHEADER* m_fileHeader = nullptr;
    HBITMAP m_deviceBitmap = nullptr;
    bool m_keepBitmap = false;
    bool m_direct = false;
    HDC m_imageDc = nullptr;
    HDC m_maskDc = nullptr;
    HBITMAP m_imageBitmap = nullptr;
    HBITMAP m_maskBitmap = nullptr;
    HGDIOBJ m_imageDcOld = nullptr;
    HGDIOBJ m_maskDcOld = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    int m_penSize = 3;
    int m_penWord = 1;
    bool m_softPen = false;
    std::vector<BYTE> m_buffer;
    RGBQUAD* m_palette = nullptr;
    // The buffer holds the headers only and the rows are still to be made (ProvidePixels).
    bool m_pixelsOnDemand = false;

private:
    void PlotHard(int x, int y, DWORD value);
    void PlotSoft(int x, int y, DWORD value);
    void BlendPixel(int x, int y, DWORD value, int weight);
    RECT PutRectOnDib(RECT rect, std::vector<BYTE>& packed) const;
};

// Checks a packed DIB (info header, palette, rows) against its length: header size, a
// positive width, a non-zero height, one plane, a depth of 1/4/8/24/32 without
// compression, a palette within 2^bpp entries and rows complete. On success gives the
// palette entry count and the offset of the rows.
bool CheckPackedDib(const BYTE* data, size_t length, int* paletteEntries, size_t* rowsOffset);

// Unions b into a (inclusive rectangles).
void UnionDirty(RECT& a, const RECT& b);

// Steps from (x1, y1) towards (x2, y2) one pixel at a time, calling visit(x, y) at every
// step from the start up to but not including the end point; the caller plots the two
// ends itself.
template <class Visit>
void WalkLine(int x1, int y1, int x2, int y2, Visit visit)
{
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int x = x1, y = y1;
    if (dx >= dy) {
        int error = dx / 2;
        while (x != x2) {
            visit(x, y);
            x += sx;
            error += dy;
            if (error >= dx) {
                y += sy;
                error -= dx;
            }
        }
    } else {
        int error = dy / 2;
        while (y != y2) {
            visit(x, y);
            y += sy;
            error += dx;
            if (error >= dy) {
                x += sx;
                error -= dy;
            }
        }
    }
}

// Visits the outline of the rectangle [left, right] x [top, bottom]: the top and bottom
// rows left to right, then the left and right columns top to bottom.
template <class Visit>
void WalkRectOutline(int left, int top, int right, int bottom, Visit visit)
{
    for (int x = left; x <= right; ++x) {
        visit(x, top);
        visit(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        visit(left, y);
        visit(right, y);
    }
}
