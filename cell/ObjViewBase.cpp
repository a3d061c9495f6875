// CObjViewBase: painting, zoom and invalidation of the cell canvases.
#include "ObjViewBase.h"

#include "CanvasZoomKeys.h"
#include "ObjDoc.h"
#include "ObjPastePlacement.h"

#include "graphics/ChrImage.h"
#include "graphics/ObjSet.h"
#include "graphics/PaletteLinkService.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"
#include "platform/RectTracker.h"
#include "platform/WinApp.h"
#include "res/ToolIds.h"
#include "res/resource.h"

#include <algorithm>

// Paints a cell canvas through an off-screen bitmap and converts between client pixels, canvas
// dots and cell dots. OnDraw finds the dots under the clip box with ComputeCanvasArea, draws
// backdrop, cell, floating set, overlays and selection into the bitmap, and copies it to the
// target in one step. While it runs, m_paintDC and m_paintBits let MakeOverlayPainter recognise
// that bitmap. SetZoom picks the canvas dot to zoom about and hands over to ZoomCanvasAbout.
IMPLEMENT_DYNAMIC(CObjViewBase, CCadScrollView)

BEGIN_MESSAGE_MAP(CObjViewBase, CCadScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_CANVAS_ZOOM_AND_GRID_COMMANDS(CObjViewBase)
END_MESSAGE_MAP()

namespace {
// Shown wherever the window reaches past the canvas, and over the whole picture when there is no
// current cell.
const COLORREF kSurround = RGB(0x7F, 0x7F, 0x7F);

// The backdrop: colour 0 of palette 0 of the linked characters' palette, black without it.
COLORREF BackdropColour(CObjDoc* doc)
{
    if (doc == nullptr || doc->GetLinkedCharacterDocument() == nullptr)
        return RGB(0, 0, 0);
    CChrImage* image = FindCharacterImageFor(doc->GetLinkedCharacterPath());
    IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
    if (colours == nullptr)
        return RGB(0, 0, 0);
    // The mask clears the top byte, which must be zero for a COLORREF to be taken as a plain RGB
    // value.
    return static_cast<COLORREF>(colours->GetColorFor(0, 0, image->GetMode()) & 0x00FFFFFF);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    // An opaque ExtTextOut without text fills the rectangle with the background colour and needs
    // no brush. The old colour is put back so that later drawing on the same DC is not affected.
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}
}  // namespace

CObjViewBase::CObjViewBase()
{
    m_nMag = 1;
    m_bGrid = 1;
}

CObjViewBase::~CObjViewBase() = default;

CObjDoc* CObjViewBase::GetObjDocument() const { return DYNAMIC_DOWNCAST(CObjDoc, GetDocument()); }

BOOL CObjViewBase::IsInputAllowed()
{
    CObjDoc* doc = GetObjDocument();
    // A view without a cell document is not blocked; only a document whose link is not ready turns
    // input off.
    return doc == nullptr || doc->IsLinkReady();
}

LRESULT CObjViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without the linked files the canvas has nothing to edit: keys and the mouse do nothing.
    const bool input = message == WM_KEYDOWN || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
    // The message range takes in mouse moves, left press, release and double-click, and right
    // press and release. Wheel messages lie above it and still reach the base class. Returning
    // here keeps the message from every handler in the message map.
    if (input && GetDocument() != nullptr && !IsInputAllowed())
        return 1;
    return CCadScrollView::WindowProc(message, wParam, lParam);
}

void CObjViewBase::OnInitialUpdate()
{
    CCadScrollView::OnInitialUpdate();
    m_initialUpdatePending = 0;
}

void CObjViewBase::SetDefaultScrollSizes()
{
    const int m = m_nMag;
    // Page and line steps grow with the zoom, so one step covers the same number of dots at each
    // magnification: at zoom 4 a line is 32 pixels and a page 256, which are still 8 and 64 dots.
    SetScrollSizes(MM_TEXT, CSize(CanvasDotsX * m, CanvasDotsY * m), CSize(64 * m, 64 * m),
                   CSize(8 * m, 8 * m));
}

int CObjViewBase::GetCurrentCell() { return 0; }

void CObjViewBase::GetDrawOffset(POINT& offset) { offset = {0, 0}; }

void CObjViewBase::GetDrawTransform(DrawTransform& transform) { transform.Clear(); }

CellCanvasOptions CObjViewBase::GetCanvasOptions() const { return ReadCellCanvasOptions(); }

// Takes ownership. The set held before is destroyed, and a null pointer leaves the canvas without
// a floating set.
void CObjViewBase::SetFloatingSet(std::unique_ptr<CObjSet> set) { m_floating = std::move(set); }

// Finds the canvas dots c0 to c1 and r0 to r1 (ends excluded) that cover the clip box, and where
// they land in a bitmap that starts at its corner. The clip corner must not be negative and m must
// be at least 1, because the divisions truncate.
CObjViewBase::CanvasArea CObjViewBase::ComputeCanvasArea(const RECT& clip, int m)
{
    CanvasArea a;
    const int L = clip.left, T = clip.top;
    const int W = clip.right - clip.left, H = clip.bottom - clip.top;
    a.c0 = L / m;
    a.r0 = T / m;
    const int w = std::min(W, CanvasDotsX * m), h = std::min(H, CanvasDotsY * m);
    // The 2 extra dots make up for the partly visible dots at both ends. With m = 4, a clip from
    // 10 and 20 wide, c0 is 2 and c1 is 9; dst then runs from -2 to 26 and covers all 20 pixels.
    a.c1 = a.c0 + w / m + 2;
    a.r1 = a.r0 + h / m + 2;
    // This limits the length of the range, not its end: with a large c0, c1 can still lie past the
    // canvas, which is why OnDraw takes the minimum again for the backdrop.
    if (a.c1 - a.c0 > CanvasDotsX)
        a.c1 = CanvasDotsX;
    if (a.r1 - a.r0 > CanvasDotsY)
        a.r1 = CanvasDotsY;
    a.dst.left = -(L % m);
    a.dst.top = -(T % m);
    a.dst.right = a.dst.left + (a.c1 - a.c0) * m;
    a.dst.bottom = a.dst.top + (a.r1 - a.r0) * m;
    return a;
}

RECT CObjViewBase::CanvasRectToClient(int xa, int ya, int xb, int yb, int m, int sx, int sy)
{
    // Bits 0 and 3 are cleared (not a rounding to 8): the margin of 5 pixels and the 8 dots
    // past the far corner cover the trackers drawn around the objects.
    const int mask = ~0x9;
    RECT r;
    // The corners may come in either order. For xa = 13, xb = 20, zoom 2 and no scroll, 13 is
    // masked to 4, so left is 4 * 2 - 5 = 3 and right is 28 * 2 + 5 = 61.
    r.left = (std::min(xa, xb) & mask) * m - sx - 5;
    r.top = (std::min(ya, yb) & mask) * m - sy - 5;
    r.right = (std::max(xa, xb) + 8) * m - sx + 5;
    r.bottom = (std::max(ya, yb) + 8) * m - sy + 5;
    return r;
}

POINT CObjViewBase::ZoomScrollPosition(int n, POINT centre, int clientWidth, int clientHeight)
{
    POINT p;
    // Puts the centre dot in the middle of the client area. At zoom 4 with centre 100 and a 400
    // pixel window, half the window is 50 dots, so the scroll position is 4 * 50 = 200.
    p.x = n * (centre.x - (clientWidth / n) / 2);
    p.y = n * (centre.y - (clientHeight / n) / 2);
    // The far end is limited before the start. In a window wider than the canvas this gives a
    // negative position, which the later max brings to 0; the other way round it would stay
    // negative.
    if (p.x + clientWidth > CanvasDotsX * n)
        p.x = CanvasDotsX * n - clientWidth;
    if (p.y + clientHeight > CanvasDotsY * n)
        p.y = CanvasDotsY * n - clientHeight;
    // A window wider than the canvas shows it from its start.
    p.x = std::max<LONG>(p.x, 0);
    p.y = std::max<LONG>(p.y, 0);
    return p;
}

void CObjViewBase::InvalidateCanvasRect(int xa, int ya, int xb, int yb)
{
    const CPoint scroll = GetDeviceScrollPosition();
    const RECT r = CanvasRectToClient(xa, ya, xb, yb, m_nMag, scroll.x, scroll.y);
    InvalidateRect(&r, TRUE);
}

POINT CObjViewBase::ClientToCell(CPoint point) const
{
    const CPoint scroll = GetDeviceScrollPosition();
    return ClientToCellDot(POINT{point.x, point.y}, POINT{scroll.x, scroll.y}, m_nMag);
}

void CObjViewBase::ShowPointerStatus(CPoint point)
{
    CObjDoc* doc = GetObjDocument();
    const int cell = GetCurrentCell();
    if (doc == nullptr || doc->GetCell(cell) == nullptr)
        return;
    const POINT dot = ClientToCell(point);
    const int x = dot.x, y = dot.y;
    CObjStatusRecord record;
    // Stops here when the document has no status to give for this point, so the panes keep their
    // last texts.
    if (!doc->GetObjStatus(FALSE, cell, doc->ObjAtPoint(cell, x, y), x, y, record))
        return;
    if (doc->GetStatusRecord() == nullptr)
        doc->CreateStatusRecord();
    // Mouse moves that change nothing in the record end here, without building or setting the
    // panes again.
    if (!doc->IsStatusRecordChanged(&record))
        return;
    // The record is stored before the texts are built, because BuildStatusPanes is handed only the
    // output array.
    doc->StoreStatusRecord(&record);
    CString texts[4];
    doc->BuildStatusPanes(texts);
    doc->SetStatusPanes(this, texts, 4);
}

void CObjViewBase::OnDraw(CDC* pDC)
{
    CObjDoc* doc = GetObjDocument();
    // The zoom is a divisor in everything below, so it must not be 0.
    const int m = std::max<int>(1, m_nMag);
    const int cell = GetCurrentCell();

    CRect clip;
    pDC->GetClipBox(&clip);
    if (clip.left > 0)
        clip.left -= 1;
    if (clip.top > 0)
        clip.top -= 1;
    if (clip.IsRectEmpty())
        return;
    const int L = clip.left, T = clip.top, W = clip.Width(), H = clip.Height();

    // One top-down 32-bit bitmap the size of the clip box takes the whole picture; it is kept
    // for the next repaint of the same size.
    HDC target = pDC->GetSafeHdc();
    if (!m_surface.Begin(target, W, H))
        return;
    HDC memory = m_surface.GetDC();
    // Set only while this paint runs. The overlay methods receive just a CDC and compare its
    // handle with m_paintDC to know that they may use the bits directly.
    m_paintDC = memory;
    m_paintBits = m_surface.GetBits();
    m_paintWidth = W;
    m_paintHeight = H;
    const RECT whole = {0, 0, W, H};
    FillSolid(memory, whole, kSurround);

    CDC memoryDC;
    // memoryDC only borrows the handle. The surface keeps it, so it has to be detached before
    // memoryDC goes out of scope, or the destructor would delete it.
    memoryDC.Attach(memory);
    if (cell != -1) {
        const CanvasArea a = ComputeCanvasArea(clip, m);
        const int c0 = a.c0, r0 = a.r0, c1 = a.c1, r1 = a.r1;
        if (c0 < CanvasDotsX && r0 < CanvasDotsY) {
            const RECT backdrop = {-(L % (8 * m)), -(T % (8 * m)), (std::min(c1, int(CanvasDotsX)) - c0) * m,
                                   (std::min(r1, int(CanvasDotsY)) - r0) * m};
            FillSolid(memory, backdrop, BackdropColour(doc));
        }
        CObjSet* set = doc != nullptr ? doc->GetCell(cell) : nullptr;
        // Must come before DrawCell and DrawObjOutlines: it writes the transform into the set, and
        // both are told by the flag whether there is one.
        const bool transformed = set != nullptr && ApplyShownTransform(*set);
        const RECT source = {c0, r0, c1, r1};
        if (doc != nullptr)
            // Over the backdrop just filled: the cell's own background colour (its key)
            // stays out, so colour 0 shows exactly as the palette has it.
            doc->DrawCell(cell, memory, a.dst, source, true, transformed);

        // Canvas dot c shows dot c + d of the floating image, so a negative d moves the image
        // right or down. The trackers further down use the same shift.
        POINT d = {m_floatingPosition.x - m_floatingOrigin.x, m_floatingPosition.y - m_floatingOrigin.y};
        if (m_floating) {
            RECT src = {c0 + d.x, r0 + d.y, c1 + d.x, r1 + d.y};
            RECT dst = a.dst;
            // Each part cut from the source is cut from the destination at m pixels a dot, so the
            // image keeps its scale. With c0 = 0, d.x = -10 and zoom 2, the source starts at 0 and
            // the destination moves right by 20 pixels.
            if (src.left < 0) {
                dst.left += -src.left * m;
                src.left = 0;
            }
            if (src.top < 0) {
                dst.top += -src.top * m;
                src.top = 0;
            }
            if (src.right > CanvasDotsX) {
                dst.right -= (src.right - CanvasDotsX) * m;
                src.right = CanvasDotsX;
            }
            if (src.bottom > CanvasDotsY) {
                dst.bottom -= (src.bottom - CanvasDotsY) * m;
                src.bottom = CanvasDotsY;
            }
            // A transform left in the set by earlier drawing would otherwise be applied to the
            // floating image.
            m_floating->ClearDrawTransform();
            m_floating->DrawCachedImage(memory, dst, src, 15, true, false);
        }

        const CellCanvasOptions o = GetCanvasOptions();
        const int x0 = a.dst.left, y0 = a.dst.top;
        if (m_bGrid)
            DrawGrid(&memoryDC, c0, r0, c1, r1, x0, y0);
        // The centre line has its own option to stay when the grid is off; the image frame and the
        // OBJ outlines go away with the grid.
        if ((m_bGrid || o.centreLineWithoutGrid) && o.centreLine)
            DrawCenterLine(&memoryDC, c0, r0, c1, r1, x0, y0);
        if (m_bGrid) {
            if (o.imageFrame)
                DrawImageFrame(&memoryDC, c0, r0, c1, r1, x0, y0);
            if (set != nullptr)
                set->DrawObjOutlines(memory, m, L, T, transformed);
        }
        if (m_drawSelection && m_floating)
            m_floating->DrawTrackers(memory, m, L + d.x * m, T + d.y * m, false);
        if (m_rangeShown) {
            // Both ends of the range belong to it and may be held in either order, hence the min,
            // max and + 1. Dots 3 to 5 at zoom 4 with L = 0 give pixels 12 to 24.
            const RECT range = {std::min(m_range.left, m_range.right) * m - L,
                                std::min(m_range.top, m_range.bottom) * m - T,
                                (std::max(m_range.left, m_range.right) + 1) * m - L,
                                (std::max(m_range.top, m_range.bottom) + 1) * m - T};
            CRectTracker tracker;
            tracker.m_rect = range;
            tracker.m_nStyle = CRectTracker::hatchedBorder;
            tracker.Draw(memory);
        }
        if (m_drawSelection)
            DrawSelectionMarks(memory, cell, L, T);
    }
    memoryDC.Detach();
    ::GdiFlush();
    ::BitBlt(target, L, T, W, H, memory, 0, 0, SRCCOPY);
    // Cleared before the surface is ended, so an overlay painter made outside a paint gets no
    // bits.
    m_paintDC = nullptr;
    m_paintBits = nullptr;
    m_surface.End();
}

void CObjViewBase::DrawSelectionMarks(HDC memory, int cell, int left, int top)
{
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = doc != nullptr ? doc->GetCell(cell) : nullptr;
    if (set == nullptr)
        return;
    // The bitmap starts at the clip box's corner (logical pixels), so the trackers are placed
    // from there; afterwards they go back to client pixels, where the pointer's hit tests
    // look for them.
    set->DrawTrackers(memory, m_nMag, left, top, false);
    const CPoint scroll = GetDeviceScrollPosition();
    set->UpdateTrackerRects(m_nMag, scroll.x, scroll.y);
}

CCanvasOverlayPainter CObjViewBase::MakeOverlayPainter(CDC* pDC) const
{
    HDC dc = pDC->GetSafeHdc();
    // Straight into the bitmap being painted when pDC is it.
    const bool painting = m_paintBits != nullptr && dc == m_paintDC;
    return CCanvasOverlayPainter(dc, painting ? m_paintBits : nullptr, m_paintWidth, m_paintHeight,
                                 static_cast<int>(m_nMag), GetCanvasOptions());
}

// For the three overlay methods, c0, r0, c1 and r1 are canvas dots, while x0 and y0 are the bitmap
// pixel at which dot (c0, r0) starts.
void CObjViewBase::DrawGrid(CDC* pDC, int c0, int r0, int c1, int r1, int x0, int y0)
{
    MakeOverlayPainter(pDC).DrawGrid(c0, r0, c1, r1, x0, y0);
}

void CObjViewBase::DrawCenterLine(CDC* pDC, int c0, int r0, int c1, int r1, int x0, int y0)
{
    MakeOverlayPainter(pDC).DrawCenterLines(c0, r0, c1, r1, x0, y0);
}

void CObjViewBase::DrawImageFrame(CDC* pDC, int c0, int r0, int c1, int r1, int x0, int y0)
{
    MakeOverlayPainter(pDC).DrawImageFrame(c0, r0, c1, r1, x0, y0);
}

// Zooms about the given canvas dot, or else about the middle of the selection, or else about the
// middle of the visible canvas. A factor outside the limits or equal to the current one does
// nothing.
void CObjViewBase::SetZoom(int n, const POINT* centre)
{
    if (n < MinZoom || n > MaxZoom || n == m_nMag)
        return;
    SetRedraw(FALSE);
    const int m = std::max<int>(1, m_nMag);
    const CPoint scroll = GetDeviceScrollPosition();
    CRect client;
    GetClientRect(&client);
    POINT c;
    RECT selection = {0, 0, 0, 0};
    CObjDoc* doc = GetObjDocument();
    CObjSet* set = doc != nullptr ? doc->GetCell(GetCurrentCell()) : nullptr;
    if (set != nullptr && m_drawSelection) {
        // The tracker rectangles depend on zoom and scroll, so they are brought up to date before
        // their bounds are read.
        set->UpdateTrackerRects(m, scroll.x, scroll.y);
        selection = set->GetTrackersBounds();
    }
    // The part of the canvas in view, in canvas dots: a window larger than the canvas shows
    // surround beyond it, which is no place to zoom into.
    const RECT shown = {scroll.x / m, scroll.y / m,
                        std::min<LONG>(CanvasDotsX, (scroll.x + client.Width()) / m),
                        std::min<LONG>(CanvasDotsY, (scroll.y + client.Height()) / m)};
    if (centre != nullptr) {
        c = *centre;
    } else if (selection.left != 0 || selection.top != 0 || selection.right != 0 || selection.bottom != 0) {
        // The tracker bounds are client pixels; adding the scroll position makes them canvas
        // pixels, and dividing by the old zoom makes them dots. Bounds from 40 to 104 with scroll
        // 100 at zoom 4 become 140 to 204, so the centre is 35 + 8 = 43.
        OffsetRect(&selection, scroll.x, scroll.y);
        c.x = selection.left / m + ((selection.right - selection.left) / m) / 2;
        c.y = selection.top / m + ((selection.bottom - selection.top) / m) / 2;
    } else {
        c.x = shown.left + (shown.right - shown.left) / 2;
        c.y = shown.top + (shown.bottom - shown.top) / 2;
        // The shown cell stays in view when it was: it is centred when the view about the
        // middle would leave it out.
        if (set != nullptr && set->GetObjCount() > 0) {
            // The bounds are measured from the cell's origin in the middle of the canvas, so half
            // the canvas is added to compare them with the visible part.
            RECT cell = set->GetBounds(ApplyShownTransform(*set));
            OffsetRect(&cell, CanvasDotsX / 2, CanvasDotsY / 2);
            // What the window would show at the new zoom: 400 pixels at zoom 8 reach 25 dots to
            // either side of the centre.
            const RECT after = {c.x - client.Width() / n / 2, c.y - client.Height() / n / 2,
                                c.x + client.Width() / n / 2, c.y + client.Height() / n / 2};
            RECT seen = {0, 0, 0, 0};
            if (::IntersectRect(&seen, &cell, &shown) && !::IntersectRect(&seen, &cell, &after)) {
                c.x = cell.left + (cell.right - cell.left) / 2;
                c.y = cell.top + (cell.bottom - cell.top) / 2;
            }
        }
    }
    ZoomCanvasAbout(*this, n, c, GetCanvasOptions().resizeWhenZooming);
}

// Writes the view's current transform into the set and tells whether there is one. The set comes
// from the document and keeps what was written last, so it is overwritten even when no flag is
// set. A nonzero draw offset replaces the translation from GetDrawTransform.
bool CObjViewBase::ApplyShownTransform(CObjSet& set)
{
    DrawTransform transform;
    transform.Clear();
    transform.flags = 0;
    GetDrawTransform(transform);
    POINT offset = {0, 0};
    GetDrawOffset(offset);
    if (offset.x != 0 || offset.y != 0) {
        transform.flags |= DrawTranslate;
        transform.translateX = offset.x;
        transform.translateY = offset.y;
    }
    set.SetDrawTransform(transform.angle, 0, transform.scaleX, transform.scaleY, transform.pivotX,
                         transform.pivotY, transform.translateX, transform.translateY, transform.flags, 0);
    set.ClearSecondDrawTransform();
    return transform.flags != 0;
}

// OnDraw fills the whole clip box itself, surround included, so erasing first would only add
// flicker.
BOOL CObjViewBase::OnEraseBkgnd(CDC* /*pDC*/) { return FALSE; }

void CObjViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Zoom keys pass no centre, so SetZoom chooses it. The base class sees only the keys that
    // HandleCanvasKey did not use.
    if (!HandleCanvasKey(*this, nChar, GetObjDocument(), GetCanvasOptions().zoomKeys,
                         [this](int n) { SetZoom(n, nullptr); }))
        CCadScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}
