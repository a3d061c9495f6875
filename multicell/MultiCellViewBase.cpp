// CMultiCellViewBase: composition, zoom, keys and activation of the multi-cell canvases.
#include "MultiCellViewBase.h"

#include "MultiCellDoc.h"
#include "MultiCellPaneRules.h"

#include "docbase/DocumentServices.h"
#include "cell/CanvasOverlay.h"
#include "cell/CanvasZoomKeys.h"
#include "cell/ObjDoc.h"
#include "cell/ObjViewBase.h"
#include "framework/CadHost.h"
#include "framework/EditViewActivation.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ChrImage.h"
#include "graphics/MoveTracker.h"
#include "graphics/ObjSet.h"
#include "graphics/PaletteLinkService.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"
#include "platform/WinApp.h"
#include "res/ToolIds.h"
#include "res/resource.h"

#include <algorithm>

// Composes one multi-cell into a 32-bit pixel buffer and shows it in a scrolling, zoomable view.
// OnDraw hands the window's clip to ComposeInto, which paints backdrop, placements, guides,
// frames, markers and selection trackers in that order, while ComposeMultiCell runs the same path
// into a caller's bitmap. The m_paint fields describe the running composition to the drawing
// helpers. PreparePlacement writes a placement's transforms into the cell object itself, and
// placements may share a cell, so it has to run just before that placement is drawn, outlined or
// measured. The trackers placed while composing later serve the cursor hit test.
IMPLEMENT_DYNAMIC(CMultiCellViewBase, CCadScrollView)

BEGIN_MESSAGE_MAP(CMultiCellViewBase, CCadScrollView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_CANVAS_ZOOM_AND_GRID_COMMANDS(CMultiCellViewBase)
END_MESSAGE_MAP()

const COLORREF CMultiCellViewBase::OutsideGrey = RGB(0x7F, 0x7F, 0x7F);

namespace {
// An opaque text call with no text fills the rectangle with the background colour, so no brush has
// to be created or freed. The device context gets its old background colour back.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

RECT Shifted(RECT r, int dx, int dy)
{
    ::OffsetRect(&r, dx, dy);
    return r;
}

// Edges are scaled, not sizes, so the right and bottom edges stay exclusive: dots 3 to 4 at
// magnification 8 become pixels 24 to 32, one whole dot.
RECT Scaled(const RECT& r, int m) { return RECT{r.left * m, r.top * m, r.right * m, r.bottom * m}; }

// The palette path the character file of the chain names, empty when unknown.
CString ChainPalettePath(CObjDoc* cells)
{
    if (cells == nullptr)
        return CString();
    if (ILinkedFileUser* chr = GetLinkedFileUser(cells->GetLinkedDocument()))
        return chr->GetLinkedPalettePath();
    return CString();
}
}  // namespace

CMultiCellViewBase::CMultiCellViewBase()
{
    // The stored option is forced into 1..MaxZoom, the same range SetMagnification accepts. The
    // magnification is used as a divisor when pixels are turned into dots, so zero must not get
    // in.
    m_nMag = std::max(1, std::min<int>(ReadCellCanvasOptions().defaultMagnification, MaxZoom));
    m_bGrid = 1;
}

CMultiCellViewBase::~CMultiCellViewBase() = default;

CMultiCellDoc* CMultiCellViewBase::GetMultiCellDocument() const
{
    // Gives null for a missing document and for one of another class, so callers test the result
    // before use.
    return DYNAMIC_DOWNCAST(CMultiCellDoc, GetDocument());
}

CObjDoc* CMultiCellViewBase::GetLinkedCellDocument() const
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc != nullptr ? dynamic_cast<CObjDoc*>(doc->GetLinkedDocument()) : nullptr;
}

BOOL CMultiCellViewBase::IsDocumentReady() const
{
    // A view without a multi-cell document counts as ready; WindowProc then lets its input
    // through.
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc == nullptr || doc->IsReferenceComplete() != 0;
}

// With this and the next two results the base class shows multi-cell 0, unshifted and with a
// default group transform.
int CMultiCellViewBase::GetCurrentMultiCell() { return 0; }

POINT CMultiCellViewBase::GetViewOffset() { return POINT{0, 0}; }

DrawTransform CMultiCellViewBase::GetGroupTransform() { return DrawTransform(); }

CellCanvasOptions CMultiCellViewBase::GetCanvasOptions() const { return ReadCellCanvasOptions(); }

// --- placements -------------------------------------------------------------------------------------

int CMultiCellViewBase::PlacementCell(CObjDoc* cells, const CellPlacement& p, POINT& translation) const
{
    // Cleared first, so the caller has a defined translation even when -1 comes back for a missing
    // document, a missing animation or a time without a cell.
    translation = {0, 0};
    CAnimeSequence* animation = cells != nullptr ? cells->AnimationAt(p.animation) : nullptr;
    if (animation == nullptr)
        return -1;
    // Cell and offset are read at the same time value, so they belong to the same moment of the
    // animation.
    const int time = PlacementTime(p);
    const int cell = animation->GetCellAtTime(time);
    if (cell < 0)
        return -1;
    translation = animation->GetOffsetAtTime(time);
    return cell;
}

DrawTransform CMultiCellViewBase::ApplyGroupTransform(CObjDoc* cells, int cell, const CellPlacement& p,
                                                      const DrawTransform& group, int ox, int oy)
{
    // The placement's position becomes the pivot and the view offset replaces the group's
    // translation; neither is added to what the group had. A placement at (10, -4) gets pivot (10,
    // -4) and the DrawPivot flag, while one at (0, 0) keeps the group's pivot and flags.
    DrawTransform t = group;
    if (p.x != 0 || p.y != 0) {
        t.pivotX = p.x;
        t.pivotY = p.y;
        t.flags |= DrawPivot;
    }
    if (ox != 0 || oy != 0) {
        t.translateX = ox;
        t.translateY = oy;
        t.flags |= DrawTranslate;
    }
    // The result is stored in the cell, replacing what another placement of the same cell left
    // there. The returned copy lets PreparePlacement judge the flags without asking the cell.
    if (CObjSet* set = cells != nullptr ? cells->GetCell(cell) : nullptr)
        set->SetSecondDrawTransform(t);
    return t;
}

DrawTransform CMultiCellViewBase::ApplyCellTransform(CObjDoc* cells, int cell, const DrawTransform& frame,
                                                     int ax, int ay)
{
    DrawTransform t = frame;
    // The frame's own pivot is dropped, so its turn and scale work about the cell's origin. The
    // position pivot belongs to the group transform.
    t.pivotX = 0;
    t.pivotY = 0;
    // A non-zero animation offset replaces the frame's translation; a zero offset leaves the
    // translation and its flag as the frame had them.
    if (ax != 0 || ay != 0) {
        t.translateX = ax;
        t.translateY = ay;
        t.flags |= DrawTranslate;
    }
    if (CObjSet* set = cells != nullptr ? cells->GetCell(cell) : nullptr) {
        // Without flags the cell's transform has to be cleared, not just left alone, or the cell
        // would keep the one set for another placement that shares it.
        if (t.flags != 0)
            set->SetDrawTransform(t.angle, t.value, t.scaleX, t.scaleY, t.pivotX, t.pivotY, t.translateX,
                                  t.translateY, t.flags, t.extra);
        else
            set->ClearDrawTransform();
    }
    return t;
}

bool CMultiCellViewBase::PreparePlacement(CObjDoc* cells, const CellPlacement& p, const DrawTransform& group,
                                          int ox, int oy, int& cell, bool& transformed, POINT* plainShift)
{
    POINT a;
    // A failure here leaves the cell's transforms untouched. Success also proves that the document
    // and the animation exist, which the unchecked pointers below depend on.
    cell = PlacementCell(cells, p, a);
    if (cell < 0)
        return false;
    const DrawTransform g = ApplyGroupTransform(cells, cell, p, group, ox, oy);
    const DrawTransform frame = cells->AnimationAt(p.animation)->GetTransformAtTime(PlacementTime(p));
    const DrawTransform c = ApplyCellTransform(cells, cell, frame, a.x, a.y);
    transformed = g.flags != 0 || c.flags != 0;
    // Callers that just need bounds or an outline pass no plainShift and skip this test.
    if (plainShift != nullptr) {
        // Transforms that only move the cell (no turn, scale or mirror: what every placement of
        // the edit view has, its position being the group's pivot) leave its picture as it is.
        // Placements sharing a cell then share its plain picture, where each other transform
        // would make the cell's transformed picture again.
        auto movesOnly = [](const DrawTransform& t) {
            // Full turns count as no turn, so an angle of 720 passes. Scales must be exactly 1.0,
            // so a mirroring scale of -1.0 fails.
            return t.flags == 0 || (t.angle % 360 == 0 && t.scaleX == 1.0 && t.scaleY == 1.0);
        };
        if (transformed && movesOnly(g) && movesOnly(c)) {
            // The shifts of both transforms add up, each counted when its flag is set: a group
            // translation of (3, 0) and a cell translation of (0, -2) give (3, -2).
            plainShift->x = ((g.flags & DrawTranslate) ? g.translateX : 0) +
                            ((c.flags & DrawTranslate) ? c.translateX : 0);
            plainShift->y = ((g.flags & DrawTranslate) ? g.translateY : 0) +
                            ((c.flags & DrawTranslate) ? c.translateY : 0);
        } else {
            // Untransformed cells come here too. The marker value does them no harm, because
            // DrawPlacement looks at the shift after testing the transformed flag.
            plainShift->x = plainShift->y = NoPlainShift;
        }
    }
    return true;
}

void CMultiCellViewBase::DrawPlacement(CDC* pDC, CObjDoc* cells, const CellPlacement& p,
                                       const DrawTransform& group, int ox, int oy, int m, int sx, int sy,
                                       int dx, int dy)
{
    // Draws one placement, with (dx, dy) as an extra displacement in dots for a dragged set.
    // Nothing is drawn when the placement yields no cell at its time or the cell object is
    // missing.
    int cell = -1;
    bool transformed = false;
    POINT shift = {0, 0};
    if (!PreparePlacement(cells, p, group, ox, oy, cell, transformed, &shift))
        return;
    CObjSet* set = cells->GetCell(cell);
    if (set == nullptr)
        return;
    // Cell bounds are relative to the cell origin, and adding the canvas origin turns them into
    // canvas dots.
    const RECT source = Shifted(set->GetBounds(transformed), CanvasOriginX, CanvasOriginY);
    // Position and drag are scaled with the magnification, the scroll is already in pixels. A
    // source left of 250 at m = 2 with p.x = 10, dx = 0 and sx = 100 lands at 500 - 100 + 20 =
    // 420.
    const RECT dest = Shifted(Scaled(source, m), -sx + (p.x + dx) * m, -sy + (p.y + dy) * m);
    RECT visible;
    // The clip rectangle describes the surface being composed, so placements are skipped by it on
    // that device context and on no other.
    if (pDC->GetSafeHdc() == m_paintDC && !::IntersectRect(&visible, &dest, &m_paintClip))
        return;
    // The bounds already include the shift but the plain picture does not, so the source is moved
    // back by it. With a shift of (3, -2) a source corner of (250, 120) is read from (247, 122),
    // while the destination stays where it is.
    if (transformed && shift.x != NoPlainShift)
        cells->DrawCell(cell, pDC->GetSafeHdc(), dest, Shifted(source, -shift.x, -shift.y), true, false);
    else
        cells->DrawCell(cell, pDC->GetSafeHdc(), dest, source, true, transformed);
}

void CMultiCellViewBase::DrawPlacementFrame(CDC* pDC, CObjDoc* cells, const CellPlacement& p,
                                            const DrawTransform& group, int ox, int oy, int m, int sx, int sy,
                                            int dx, int dy, bool floating)
{
    // The transforms are prepared again although the cell was already drawn, because another
    // placement sharing it may have replaced them since.
    int cell = -1;
    bool transformed = false;
    if (!PreparePlacement(cells, p, group, ox, oy, cell, transformed))
        return;
    // A selected placement is marked by its tracker instead.
    if (!floating && p.selected && m_selectionMarksShown)
        return;
    // The outline call takes a scroll position, so the placement's displacement is subtracted from
    // the scroll: less scroll moves the outline right and down.
    if (CObjSet* set = cells->GetCell(cell))
        set->DrawBoundsOutline(pDC->GetSafeHdc(), m, sx - (p.x + dx) * m, sy - (p.y + dy) * m, transformed);
}

// --- composition ------------------------------------------------------------------------------------

bool CMultiCellViewBase::GetBackdrop(CObjDoc* cells, COLORREF& colour)
{
    // Without a cell document the canvas is still painted, in black; with one it takes the
    // backdrop the multi-cell lists draw on.
    if (cells == nullptr) {
        colour = RGB(0, 0, 0);
        return true;
    }
    return MultiCellBackdrop(cells, colour);
}

BOOL CMultiCellViewBase::ComposeMultiCell(CDC* pTarget, CDC* pMemory, CBitmap* bitmap, const RECT& client,
                                          int sx, int sy, int m, const ComposeOptions& options)
{
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0 || bitmap == nullptr || pMemory == nullptr)
        return FALSE;
    // A 32-bit top-down bitmap: the overlay lines go straight into its pixels.
    HDC target = pTarget != nullptr ? pTarget->GetSafeHdc() : nullptr;
    // A device context the caller already created is reused; otherwise one is made here and stays
    // with pMemory after the return.
    if (pMemory->GetSafeHdc() == nullptr && !pMemory->CreateCompatibleDC(pTarget))
        return FALSE;
    HDC memory = pMemory->GetSafeHdc();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height makes row 0 the top row. FillPixels relies on it, and on 32-bit rows
    // having no padding, when it finds row y at y times the width.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP made =
        ::CreateDIBSection(target != nullptr ? target : memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (made == nullptr)
        return FALSE;
    // The caller's old bitmap is deleted after the new one exists, so a failed creation leaves it
    // as it was. From the attach on, the CBitmap owns the new handle.
    bitmap->DeleteObject();
    bitmap->Attach(made);
    // Cells are drawn through the device context and fills go to the bits, so both must reach the
    // same bitmap. It is deselected again afterwards, leaving the caller free to select it
    // elsewhere or delete it.
    HGDIOBJ previous = ::SelectObject(memory, made);
    ComposeInto(pMemory, static_cast<DWORD*>(bits), width, height, RECT{0, 0, width, height}, sx, sy, m,
                options);
    ::SelectObject(memory, previous);
    return TRUE;
}

void CMultiCellViewBase::ComposeInto(CDC* pMemory, DWORD* bits, int width, int height, const RECT& clip,
                                     int sx, int sy, int m, const ComposeOptions& options)
{
    // The scale divides the scroll position below, so zero or less is raised to 1. The bits must
    // belong to the bitmap selected into pMemory and hold width times height pixels.
    m = std::max(1, m);
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = GetLinkedCellDocument();
    int index = -1;
    POINT offset = {0, 0};
    DrawTransform group;
    if (cells != nullptr) {
        index = GetCurrentMultiCell();
        offset = GetViewOffset();
        group = GetGroupTransform();
    }
    COLORREF backdrop = RGB(0, 0, 0);
    // From here on an index of -1 means that no placements are drawn. Backdrop, guides and the
    // outside area are still painted.
    if (!GetBackdrop(cells, backdrop))
        index = -1;
    const CMultiCellData* data = doc != nullptr && index >= 0 ? doc->GetMultiCell(index) : nullptr;
    if (data == nullptr)
        index = -1;

    HDC memory = pMemory->GetSafeHdc();
    // These fields tell the helpers which surface is being composed. They must be set before the
    // first FillPixels, which takes the buffer, its size and the clip from them.
    m_paintDC = memory;
    m_paintBits = bits;
    m_paintWidth = width;
    m_paintHeight = height;
    m_paintClip = clip;

    // Step 4: the visible range and the backdrop.
    const int usableW = sx == 0 ? std::min(width, CanvasDotsX * m) : width;
    const int usableH = sy == 0 ? std::min(height, CanvasDotsY * m) : height;
    // The first visible dot and the pixels of it that are scrolled away: sx = 35 at m = 8 gives x0
    // = 4 and rx = 3.
    const int x0 = sx / m, rx = sx % m, y0 = sy / m, ry = sy % m;
    // The two extra dots cover the partly visible ones at both ends. A width of 100 with sx = 35
    // and m = 8 gives 12 + 4 + 2 = 18, and dots 4 to 17 reach pixel 109. The canvas size caps the
    // count.
    const int cols = std::min(usableW / m + x0 + 2, int(CanvasDotsX));
    const int rows = std::min(usableH / m + y0 + 2, int(CanvasDotsY));
    FillPixels(RECT{0, 0, width, height}, OutsideGrey);
    // The rectangle may start left of or above the buffer and may run past the canvas edge by part
    // of a dot. FillPixels cuts off the first, and the grey of step 8 paints over the second.
    FillPixels(RECT{-(sx % (8 * m)), -(sy % (8 * m)), (cols - x0) * m, (rows - y0) * m}, backdrop);

    // Step 5: the placements, the last first so that placement 0 ends in front.
    const std::vector<CellPlacement> none;
    // The empty list stands in for a missing multi-cell, so the reference can be bound without a
    // null case.
    const std::vector<CellPlacement>& placements = data != nullptr ? data->GetPlacements() : none;
    if (index != -1) {
        for (int i = static_cast<int>(placements.size()) - 1; i >= 0; --i) {
            const CellPlacement& p = placements[static_cast<size_t>(i)];
            if (options.selectedOnly && !p.selected)
                continue;
            DrawPlacement(pMemory, cells, p, group, offset.x, offset.y, m, sx, sy, 0, 0);
        }
        // The floating set comes after the document's own placements, so it covers them while it
        // is displaced by its dx and dy.
        if (options.floating && m_floating)
            for (const CellPlacement& p : m_floating->records)
                DrawPlacement(pMemory, cells, p, group, offset.x, offset.y, m, sx, sy, m_floating->dx,
                              m_floating->dy);
    }
    // Step 6: the guides, written straight into the pixels once the drawing calls are done.
    ::GdiFlush();
    const CellCanvasOptions o = GetCanvasOptions();
    // The guide painters take their scale from m_nMag and not from m, so a caller that wants
    // guides must compose at the view's current magnification. The negative remainders start the
    // first dot partly outside the surface.
    if (options.guides) {
        if (m_bGrid)
            DrawGrid(pMemory, x0, y0, cols, rows, -rx, -ry);
        if (o.centreLine && (m_bGrid || o.centreLineWithoutGrid))
            DrawCenterLines(pMemory, x0, y0, cols, rows, -rx, -ry);
        if (m_bGrid && o.imageFrame)
            DrawImageFrame(pMemory, x0, y0, cols, rows, -rx, -ry);
    }
    // Step 7: cell frames, then the origin markers straight into the pixels.
    std::vector<POINT> markers;
    // Positions are collected here and drawn after the loop, so that no cell frame ends up over a
    // marker. The lambda reads the animation through cells, so it may run only while index is not
    // -1.
    auto marker = [&](const CellPlacement& p, int dx, int dy) {
        POINT a = {-1, -1};
        if (CAnimeSequence* animation = cells->AnimationAt(p.animation))
            a = animation->GetOffsetAtTime(PlacementTime(p));
        const int u = CanvasOriginX + p.x + dx + offset.x + a.x;
        const int v = CanvasOriginY + p.y + dy + offset.y + a.y;
        // Dots become surface pixels: u = 260 at m = 2 with sx = 100 gives 420.
        markers.push_back(POINT{u * m - sx, v * m - sy});
    };
    if (index != -1 && options.guides && m_bGrid) {
        for (int i = static_cast<int>(placements.size()) - 1; i >= 0; --i) {
            const CellPlacement& p = placements[static_cast<size_t>(i)];
            DrawPlacementFrame(pMemory, cells, p, group, offset.x, offset.y, m, sx, sy, 0, 0, false);
            if (m_originMarkersShown)
                marker(p, 0, 0);
        }
    }
    ::GdiFlush();
    // GDI may queue its calls. Without the flush above, a queued frame line could arrive after
    // these direct pixel writes and cover a marker.
    for (const POINT& at : markers)
        DrawMarkerPixels(at.x, at.y);
    // Emptied so that step 10 draws the floating set's markers and not these again, some of which
    // may by now lie under the grey.
    markers.clear();
    // Step 8: outside the canvas.
    if (width > CanvasDotsX * m - sx)
        FillPixels(RECT{CanvasDotsX * m - sx, 0, width, height}, OutsideGrey);
    if (height > CanvasDotsY * m - sy)
        FillPixels(RECT{0, CanvasDotsY * m - sy, width, height}, OutsideGrey);
    // What follows comes after the outside grey on purpose of order: floating frames, trackers and
    // the rubber band may reach beyond the canvas edge and still show, while the frames and
    // markers before it are cut off there.
    if (index != -1) {
        // Step 10: the floating set's frames and markers.
        if (options.floating && m_floating) {
            for (const CellPlacement& p : m_floating->records) {
                DrawPlacementFrame(pMemory, cells, p, group, offset.x, offset.y, m, sx, sy, m_floating->dx,
                                   m_floating->dy, true);
                if (m_originMarkersShown)
                    marker(p, m_floating->dx, m_floating->dy);
            }
            ::GdiFlush();
            for (const POINT& at : markers)
                DrawMarkerPixels(at.x, at.y);
        }
        // Step 11: trackers and rubber band.
        if (options.selectionMarks) {
            if (m_selectionMarksShown)
                DrawSelectionTrackers(pMemory, cells, index, group, offset.x, offset.y, m, sx, sy);
            if (m_rubberBandActive) {
                CRectTracker band;
                // The band is kept in dots and turned into pixels here, so it follows zoom and
                // scroll.
                band.m_rect = RubberBandPixels(m_rubberBand, m, sx, sy);
                band.m_nStyle = CRectTracker::hatchedBorder;
                band.Draw(memory);
            }
        }
    }
    ::GdiFlush();
    // Once these are cleared, a real device context no longer matches m_paintDC, so the helpers
    // stop applying the clip and the pixel buffer of a finished composition.
    m_paintDC = nullptr;
    m_paintBits = nullptr;
}

void CMultiCellViewBase::DrawSelectionTrackers(CDC* pDC, CObjDoc* cells, int index,
                                               const DrawTransform& group, int ox, int oy, int m, int sx,
                                               int sy)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const CMultiCellData* data = doc != nullptr ? doc->GetMultiCell(index) : nullptr;
    // Counts the filled tracker slots. Slot 0 goes to the selected placement with the highest
    // index, and selected placements beyond MaxTrackers get no tracker.
    int k = 0;
    if (data != nullptr) {
        const std::vector<CellPlacement>& placements = data->GetPlacements();
        for (int i = static_cast<int>(placements.size()) - 1; i >= 0 && k < MaxTrackers; --i) {
            const CellPlacement& p = placements[static_cast<size_t>(i)];
            if (!p.selected)
                continue;
            int cell = -1;
            bool transformed = false;
            if (!PreparePlacement(cells, p, group, ox, oy, cell, transformed))
                continue;
            CObjSet* set = cells->GetCell(cell);
            // The bounds depend on the transforms just prepared. A missing cell object gives an
            // empty rectangle, yet the placement still takes a slot.
            const RECT bounds = set != nullptr ? set->GetBounds(transformed) : RECT{0, 0, 0, 0};
            const RECT r = Shifted(Scaled(Shifted(bounds, CanvasOriginX, CanvasOriginY), m), -sx + p.x * m,
                                   -sy + p.y * m);
            // A tracker left from the last composition is reused and just moved to its new
            // rectangle.
            if (!m_trackers[static_cast<size_t>(k)])
                m_trackers[static_cast<size_t>(k)] = MakeObjTracker();
            m_trackers[static_cast<size_t>(k)]->m_rect = r;
            // Outside the part being repainted a tracker is only placed (for the cursor), not drawn.
            RECT marked = r, visible;
            ::InflateRect(&marked, TrackerMargin, TrackerMargin);
            if (pDC->GetSafeHdc() != m_paintDC || ::IntersectRect(&visible, &marked, &m_paintClip))
                m_trackers[static_cast<size_t>(k)]->DrawMark(pDC->GetSafeHdc(), SelectionRingPairs);
            ++k;
        }
    }
    // Slots beyond the current selection are emptied, or the cursor hit test and GetTrackerCount
    // would still find trackers of placements no longer selected.
    for (size_t slot = static_cast<size_t>(k); slot < m_trackers.size(); ++slot)
        m_trackers[slot].reset();
}

RECT CMultiCellViewBase::GetFloatingSetPixels()
{
    // The result is in client pixels with the scroll taken off, ready for InvalidateRect. It stays
    // empty without a floating set, without a cell document or when no record yields a cell.
    RECT all = {0, 0, 0, 0};
    CObjDoc* cells = GetLinkedCellDocument();
    if (!m_floating || cells == nullptr)
        return all;
    const int m = static_cast<int>(m_nMag);
    const CPoint scroll = GetDeviceScrollPosition();
    const POINT offset = GetViewOffset();
    const DrawTransform group = GetGroupTransform();
    bool first = true;
    for (const CellPlacement& p : m_floating->records) {
        int cell = -1;
        bool transformed = false;
        if (!PreparePlacement(cells, p, group, offset.x, offset.y, cell, transformed))
            continue;
        CObjSet* set = cells->GetCell(cell);
        if (set == nullptr)
            continue;
        // The cell with its frame, and the origin marker (its frame translation aside, within
        // the cell or just beside it).
        RECT r = Shifted(Scaled(Shifted(set->GetBounds(transformed), CanvasOriginX, CanvasOriginY), m),
                         -scroll.x + (p.x + m_floating->dx) * m, -scroll.y + (p.y + m_floating->dy) * m);
        // PreparePlacement does not hand out the animation offset, so it is fetched again to find
        // where the marker goes.
        POINT a = {0, 0};
        PlacementCell(cells, p, a);
        const int u = (CanvasOriginX + p.x + m_floating->dx + offset.x + a.x) * m - scroll.x;
        const int v = (CanvasOriginY + p.y + m_floating->dy + offset.y + a.y) * m - scroll.y;
        const RECT marker = {u - MarkerHalf, v - MarkerHalf, u + MarkerHalf, v + MarkerHalf};
        ::UnionRect(&r, &r, &marker);
        ::InflateRect(&r, 1, 1);
        if (first)
            all = r;
        else
            ::UnionRect(&all, &all, &r);
        first = false;
    }
    return all;
}

void CMultiCellViewBase::RepaintFloatingSet(const RECT& before)
{
    // The caller must take the old rectangle from GetFloatingSetPixels before moving the set and
    // call this after the move. If both are equal, nothing is repainted.
    const RECT after = GetFloatingSetPixels();
    if (::EqualRect(&before, &after))
        return;
    RECT dirty;
    ::UnionRect(&dirty, &before, &after);
    // One rectangle around both places erases the old picture and draws the new one: 10..50 and
    // 30..70 repaint 10..70. The update follows at once instead of waiting for the next paint
    // message.
    InvalidateRect(&dirty, FALSE);
    UpdateWindow();
}

void CMultiCellViewBase::DrawOriginMarker(HDC dc, int px, int py)
{
    // Two black bars form a cross and two red bars, one pixel smaller on every side, go on top,
    // leaving a one-pixel black edge. Red must come second, or the black would hide it.
    FillSolid(dc, RECT{px - 2, py - 4, px + 2, py + 4}, RGB(0, 0, 0));
    FillSolid(dc, RECT{px - 4, py - 2, px + 4, py + 2}, RGB(0, 0, 0));
    FillSolid(dc, RECT{px - 1, py - 3, px + 1, py + 3}, RGB(0xFF, 0, 0));
    FillSolid(dc, RECT{px - 3, py - 1, px + 3, py + 1}, RGB(0xFF, 0, 0));
}

void CMultiCellViewBase::FillPixels(const RECT& rect, COLORREF colour)
{
    // Written straight into the pixels: a solid fill of the whole window through the
    // drawing calls costs several times all the cells drawn over it.
    RECT r, all;
    // Cutting to the bitmap as well as the clip keeps the raw writes below inside the buffer,
    // whatever rectangle is passed.
    const RECT bitmap = {0, 0, m_paintWidth, m_paintHeight};
    if (!::IntersectRect(&all, &bitmap, &m_paintClip) || !::IntersectRect(&r, &rect, &all))
        return;
    // A COLORREF keeps red in its lowest byte, while a 32-bit bitmap pixel keeps blue there, so
    // the two change places: RGB(0xFF, 0, 0) becomes 0x00FF0000.
    const DWORD pixel =
        (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) | GetBValue(colour);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(m_paintBits + y * m_paintWidth + r.left, m_paintBits + y * m_paintWidth + r.right, pixel);
}

void CMultiCellViewBase::DrawMarkerPixels(int px, int py)
{
    // Without a pixel buffer the same cross goes through the drawing calls, so both versions must
    // keep the same rectangles and colours.
    if (m_paintBits == nullptr) {
        DrawOriginMarker(m_paintDC, px, py);
        return;
    }
    FillPixels(RECT{px - 2, py - 4, px + 2, py + 4}, RGB(0, 0, 0));
    FillPixels(RECT{px - 4, py - 2, px + 4, py + 2}, RGB(0, 0, 0));
    FillPixels(RECT{px - 1, py - 3, px + 1, py + 3}, RGB(0xFF, 0, 0));
    FillPixels(RECT{px - 3, py - 1, px + 3, py + 1}, RGB(0xFF, 0, 0));
}

RECT CMultiCellViewBase::RubberBandPixels(const RECT& band, int m, int sx, int sy)
{
    // The corners may come in either order, as the band can be pulled in any direction. Both end
    // dots are included: left 5 and right 2 at m = 4 without scroll give pixels 8 to 24, which is
    // dots 2 to 5.
    const int left = std::min(band.left, band.right), right = std::max(band.left, band.right);
    const int top = std::min(band.top, band.bottom), bottom = std::max(band.top, band.bottom);
    return RECT{left * m - sx, top * m - sy, (right + 1) * m - sx, (bottom + 1) * m - sy};
}

int CMultiCellViewBase::GetTrackerCount() const
{
    int count = 0;
    for (const auto& tracker : m_trackers)
        if (tracker)
            ++count;
    return count;
}

const CMoveTracker* CMultiCellViewBase::GetTracker(int slot) const
{
    // A slot number out of range and an empty slot both give null.
    if (slot < 0 || slot >= MaxTrackers)
        return nullptr;
    return m_trackers[static_cast<size_t>(slot)].get();
}

// --- overlays ---------------------------------------------------------------------------------------

void CMultiCellViewBase::DrawGrid(CDC* pDC, int x0, int y0, int cols, int rows, int px, int py)
{
    HDC dc = pDC->GetSafeHdc();
    // The painter gets the pixel buffer just when it draws on the surface being composed; for
    // another device context the bits would belong to a different picture, so null is passed.
    CCanvasOverlayPainter painter(dc, dc == m_paintDC ? m_paintBits : nullptr, m_paintWidth, m_paintHeight,
                                  static_cast<int>(m_nMag), GetCanvasOptions());
    painter.DrawGrid(x0, y0, cols, rows, px, py);
}

void CMultiCellViewBase::DrawCenterLines(CDC* pDC, int x0, int y0, int cols, int rows, int px, int py)
{
    HDC dc = pDC->GetSafeHdc();
    CCanvasOverlayPainter painter(dc, dc == m_paintDC ? m_paintBits : nullptr, m_paintWidth, m_paintHeight,
                                  static_cast<int>(m_nMag), GetCanvasOptions());
    painter.DrawCenterLines(x0, y0, cols, rows, px, py);
}

void CMultiCellViewBase::DrawImageFrame(CDC* pDC, int x0, int y0, int cols, int rows, int px, int py)
{
    HDC dc = pDC->GetSafeHdc();
    CCanvasOverlayPainter painter(dc, dc == m_paintDC ? m_paintBits : nullptr, m_paintWidth, m_paintHeight,
                                  static_cast<int>(m_nMag), GetCanvasOptions());
    painter.DrawImageFrame(x0, y0, cols, rows, px, py);
}

// --- painting ---------------------------------------------------------------------------------------

void CMultiCellViewBase::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetDeviceScrollPosition();
    // Only what the window asks for is composed and copied: while placements are dragged
    // that is the rectangle they left and the one they reach. The picture is kept from one
    // repaint to the next while the window keeps its size.
    CRect clip;
    // The clip box comes in logical coordinates, which the scroll view has moved by the scroll
    // position. Subtracting the scroll gives client pixels, the coordinates of the surface.
    pDC->GetClipBox(&clip);
    clip.OffsetRect(-scroll.x, -scroll.y);
    if (!clip.IntersectRect(&clip, &client))
        return;
    HDC target = pDC->GetSafeHdc();
    if (!m_surface.Begin(target, client.Width(), client.Height()))
        return;
    HDC memory = m_surface.GetDC();
    ::IntersectClipRect(memory, clip.left, clip.top, clip.right, clip.bottom);
    CDC memoryDC;
    // The handle is borrowed from the surface. It must be detached below, because the destructor
    // of CDC deletes whatever handle is still attached.
    memoryDC.Attach(memory);
    ComposeInto(&memoryDC, m_surface.GetBits(), client.Width(), client.Height(), clip, scroll.x, scroll.y,
                static_cast<int>(m_nMag), ComposeOptions());
    memoryDC.Detach();
    // The scroll view's device context has its origin moved by the scroll position.
    ::BitBlt(target, scroll.x + clip.left, scroll.y + clip.top, clip.Width(), clip.Height(), memory,
             clip.left, clip.top, SRCCOPY);
    m_surface.End();
}

void CMultiCellViewBase::OnInitialUpdate()
{
    CCadScrollView::OnInitialUpdate();
    m_initialUpdatePending = FALSE;
}

void CMultiCellViewBase::SetDefaultScrollSizes()
{
    // Page and line steps grow with the zoom, so they cover the same number of dots: a line step
    // is 8 dots, which is 16 pixels at magnification 2.
    const int m = static_cast<int>(m_nMag);
    SetScrollSizes(MM_TEXT, CSize(CanvasDotsX * m, CanvasDotsY * m), CSize(64 * m, 64 * m),
                   CSize(8 * m, 8 * m));
}

void CMultiCellViewBase::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* /*pHint*/)
{
    // These hints repaint before the call returns. With other hints the view is just marked and
    // painted with the next paint message.
    if (lHint == CMultiCellDoc::HintRepaint || lHint == CMultiCellDoc::HintCellFileSet ||
        lHint == CMultiCellDoc::HintPlacementsChanged) {
        Invalidate(TRUE);
        UpdateWindow();
        return;
    }
    Invalidate(TRUE);
}

LRESULT CMultiCellViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without the whole reference chain there is nothing to edit: keys and the mouse do nothing.
    const bool input = message == WM_KEYDOWN || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
    // The message range runs from mouse move to right button up, so the wheel is not held back,
    // and neither are painting and scrolling messages.
    if (input && GetDocument() != nullptr && !IsDocumentReady())
        return 1;
    return CCadScrollView::WindowProc(message, wParam, lParam);
}

// --- zoom and trackers --------------------------------------------------------------------------------

RECT CMultiCellViewBase::GetSelectionBounds()
{
    // The rectangle is in pixels from the canvas corner at the current zoom. No scroll is
    // subtracted, which lets SetMagnification divide it straight into dots.
    RECT all = {0, 0, 0, 0};
    CMultiCellDoc* doc = GetMultiCellDocument();
    CObjDoc* cells = GetLinkedCellDocument();
    const CMultiCellData* data = doc != nullptr ? doc->GetMultiCell(GetCurrentMultiCell()) : nullptr;
    if (data == nullptr || cells == nullptr)
        return all;
    const int m = static_cast<int>(m_nMag);
    bool first = true;
    const std::vector<CellPlacement>& placements = data->GetPlacements();
    for (int i = static_cast<int>(placements.size()) - 1; i >= 0; --i) {
        const CellPlacement& p = placements[static_cast<size_t>(i)];
        POINT a;
        // Unselected placements get -1 and are skipped before the unset offset could be read.
        const int cell = p.selected ? PlacementCell(cells, p, a) : -1;
        CObjSet* set = cell >= 0 ? cells->GetCell(cell) : nullptr;
        if (set == nullptr)
            continue;
        const RECT r = Shifted(set->GetScreenBounds(m, 0, 0), (p.x + a.x) * m, (p.y + a.y) * m);
        if (first)
            all = r;
        else
            ::UnionRect(&all, &all, &r);
        first = false;
    }
    return all;
}

void CMultiCellViewBase::SetMagnification(int n, const POINT* centre)
{
    // Values outside the range are refused, not clamped, and the current zoom is left without any
    // repaint.
    if (n > MaxZoom || n <= 0 || n == m_nMag)
        return;
    const int m = static_cast<int>(m_nMag);
    const CPoint scroll = GetDeviceScrollPosition();
    CRect client;
    GetClientRect(&client);
    POINT c;
    // Has to be measured before the zoom changes, since it is divided by the old magnification
    // below.
    const RECT selection = GetSelectionBounds();
    if (centre != nullptr) {
        c = *centre;
    } else if (m_selectionMarksShown && !::IsRectEmpty(&selection)) {
        // The centre is in dots: a selection from pixel 80 to 120 at m = 4 gives 20 + 10 / 2 = 25.
        c.x = selection.left / m + ((selection.right - selection.left) / m) / 2;
        c.y = selection.top / m + ((selection.bottom - selection.top) / m) / 2;
    } else {
        // With no given point and no shown selection, the middle of the visible part is used.
        c.x = scroll.x / m + (client.Width() / m) / 2;
        c.y = scroll.y / m + (client.Height() / m) / 2;
    }
    // Painting is switched off before the zoom starts, so that no half-changed state shows in the
    // window.
    SetRedraw(FALSE);
    ZoomCanvasAbout(*this, n, c, GetCanvasOptions().resizeWhenZooming);
}

int CMultiCellViewBase::SetTrackerCursor(CWnd* pWnd, UINT /*nHitTest*/, CPoint point)
{
    (void)pWnd;
    // The first tracker hit wins, and slots are filled from the highest placement index down. The
    // rectangles date from the last composition, so point must be in client pixels.
    for (const auto& tracker : m_trackers) {
        if (!tracker)
            continue;
        const int hit = tracker->HitTest(point);
        if (hit != -1) {
            tracker->SetCursor(hit);
            return hit;
        }
    }
    return -1;
}

// --- messages ---------------------------------------------------------------------------------------

int CMultiCellViewBase::OnCreate(LPCREATESTRUCT lpcs) { return CCadScrollView::OnCreate(lpcs); }

// Reporting the background as erased avoids flicker, as the composed picture covers the whole
// client area, the grey outside the canvas included.
BOOL CMultiCellViewBase::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CMultiCellViewBase::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Runs when this very view becomes active, outside a batch and with at least one multi-cell
    // present. The palette path may be empty when the chain does not name one.
    if (bActivate && pActivateView == this && !IsCadBatchOpen()) {
        CMultiCellDoc* doc = GetMultiCellDocument();
        if (doc != nullptr && doc->GetMultiCellCount() > 0) {
            const CString palette = ChainPalettePath(GetLinkedCellDocument());
            ActivateEditView(this, &palette);
        }
    }
    CCadScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMultiCellViewBase::ReleasePropertiesPane() { EditViewDestroyed(this); }

void CMultiCellViewBase::OnDestroy()
{
    // Released before the base class handles the message, while the view's own teardown has not
    // gone further.
    ReleasePropertiesPane();
    CCadScrollView::OnDestroy();
}

void CMultiCellViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys the canvas handler does not take go on to the base class. Zoom keys pass no centre, so
    // SetMagnification picks the selection or the middle of the window.
    if (!HandleCanvasKey(*this, nChar, GetMultiCellDocument(), GetCanvasOptions().zoomKeys,
                         [this](int n) { SetMagnification(n, nullptr); }))
        CCadScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CMultiCellViewBase::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return CCadScrollView::OnMouseWheel(nFlags, zDelta, pt);
}

void CMultiCellViewBase::ShowPointerStatus(CPoint point, bool positionShown)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr)
        return;
    const POINT dot = DotAtClient(point);
    // Placements are stored relative to the canvas origin, so the dot is moved there before the
    // hit test.
    const POINT at = {dot.x - CanvasOriginX, dot.y - CanvasOriginY};
    const int index = GetCurrentMultiCell();
    const int hit = doc->HitPlacement(index, at);
    MultiCellStatus status;
    status.m_mode = positionShown ? 0 : 1;
    int third = -1;
    // When no position can be given, zeros are shown instead of whatever the call left in the
    // record.
    if (!doc->GetPlacementPosition(!positionShown, index, hit, status.m_x, status.m_y, third)) {
        status.m_x = 0;
        status.m_y = 0;
    }
    status.m_value = -1;
    // The pointer may move often without changing the record; stopping here saves formatting and
    // setting the panes again.
    if (!doc->IsStatusRecordChanged(&status))
        return;
    // Stored before formatting, because FormatStatusPanes is given no record and has to work from
    // what the document holds.
    doc->StoreStatusRecord(&status);
    CString texts[4];
    doc->FormatStatusPanes(texts);
    doc->SetStatusPanes(this, texts, 4);
}
