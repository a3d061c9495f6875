// CChrDoc: the floating selection. While it floats its dots stand in the bitmap at the
// selection rectangle and the under-selection dots keep what they cover, so moving or
// changing it puts those back first, then reads the new cover and writes the dots again.
#include "ChrDoc.h"
#include "ChrTransparency.h"

#include "canvas/ChrViewHost.h"
#include "platform/CmdTarget.h"

#include <algorithm>

namespace {
// Rounds down to a multiple of 8 for negative values too, where plain division would round towards
// zero: 13 gives 8, and -1 gives -8 instead of 0.
int FloorTo8(int v) { return (v >= 0 ? v / 8 : -((-v + 7) / 8)) * 8; }

RECT Ordered(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Rectangles here include their right and bottom dots, so 0 to 7 is 8 dots wide. Win32 rectangles
// exclude those edges.
int RectWidth(const RECT& r) { return r.right - r.left + 1; }
int RectHeight(const RECT& r) { return r.bottom - r.top + 1; }
}  // namespace

SIZE CChrDoc::GetSelectionImageSize() const { return m_selectionSize; }

std::vector<int> CChrDoc::GetTransparencyTable() const { return MakeChrTransparencyTable(); }

void CChrDoc::ResetTracker()
{
    m_tracker = std::make_unique<CRectTracker>();
    m_tracker->m_nStyle = CRectTracker::resizeOutside;
}

// Dots are stored row by row as two bytes each, the colour and then the palette. Width and height
// describe the buffer, while rect may have another size and the dots are stretched to it. A buffer
// too short for its stated size is refused, since it would be read past its end.
void CChrDoc::StampDots(const std::vector<BYTE>& dots, int width, int height, const RECT& rect,
                        const std::vector<int>* table)
{
    if (!m_image || width <= 0 || height <= 0 || dots.size() < static_cast<size_t>(width) * height * 2)
        return;
    m_image->StretchCellData(dots.data(), width, height, rect, table);
}

// Records the shape only and leaves the dots as they are, so the caller must supply a buffer that
// matches. The stamping methods take their row length from here.
bool CChrDoc::SetSelectionDotsSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    m_selectionSize = SIZE{width, height};
    return true;
}

int CChrDoc::BeginFloatingSelection(int left, int top, int right, int bottom)
{
    if (!m_image || m_image->GetWidth() <= 0 || m_image->GetHeight() <= 0)
        return 0;
    RECT r = Ordered(left, top, right, bottom);
    // Both edges are clamped to the bitmap, so a drag that began or ended outside still selects at
    // least one column and one row.
    r.left = std::clamp<LONG>(r.left, 0, m_image->GetWidth() - 1);
    r.right = std::clamp<LONG>(r.right, 0, m_image->GetWidth() - 1);
    r.top = std::clamp<LONG>(r.top, 0, m_image->GetHeight() - 1);
    r.bottom = std::clamp<LONG>(r.bottom, 0, m_image->GetHeight() - 1);
    const int width = RectWidth(r), height = RectHeight(r);
    std::vector<BYTE> dots(static_cast<size_t>(width) * height * 2, 0);
    m_image->GetCellData(dots.data(), width, height, POINT{r.left, r.top});
    // Lifting leaves colour 0 behind, each dot keeping its character's palette.
    std::vector<BYTE> under(dots.size(), 0);
    for (size_t i = 1; i < dots.size(); i += 2)
        under[i] = dots[i];
    return SetFloatingSelection(r, r, std::move(dots), std::move(under), true) ? 1 : 0;
}

int CChrDoc::EndFloatingSelection(bool recordUndo)
{
    if (!HasFloatingSelection())
        return 0;
    // An untouched selection still equals the bitmap beneath it, so there is nothing to write.
    if (!m_untouched) {
        const std::vector<int> table = GetTransparencyTable();
        const SIZE size = GetSelectionImageSize();
        StampDots(m_selectionDots.Get(), size.cx, size.cy, m_selectionRect, table.empty() ? nullptr : &table);
        UpdateCharacters(m_selectionRect);
    }
    DropFloatingSelection();
    // Pushed after the selection is dropped, so that the step recorded is the one without a
    // floating selection.
    if (recordUndo)
        PushUndo(false);
    return 1;
}

// Works on the lifted rectangle, where the covered dots were read, because the selection rectangle
// may already hold another position, as in NudgeSelection. Emptying the buffer makes a second call
// do nothing.
void CChrDoc::RestoreUnderSelection()
{
    if (!m_underDots.empty())
        StampDots(m_underDots.Get(), RectWidth(m_liftedRect), RectHeight(m_liftedRect), m_liftedRect,
                  nullptr);
    m_underDots.clear();
}

// Must run after RestoreUnderSelection and before the dots are stamped. Otherwise the selection's
// own dots would be saved as background and stay behind when it moves.
void CChrDoc::SaveUnderSelection()
{
    if (!m_image)
        return;
    const int width = RectWidth(m_selectionRect), height = RectHeight(m_selectionRect);
    if (width <= 0 || height <= 0)
        return;
    // Dots beyond the bitmap keep palette 255, which is never written back.
    std::vector<BYTE> under(static_cast<size_t>(width) * height * 2);
    const RECT& r = m_selectionRect;
    if (r.left < 0 || r.top < 0 || r.right >= m_image->GetWidth() || r.bottom >= m_image->GetHeight())
        for (size_t i = 0; i < under.size(); i += 2)
            under[i] = 0, under[i + 1] = 255;
    m_image->GetCellData(under.data(), width, height, POINT{r.left, r.top});
    m_underDots = CSharedDots(std::move(under));
    // The rectangle is kept together with the dots read from it, as RestoreUnderSelection needs
    // the pair.
    m_liftedRect = m_selectionRect;
}

// Second half of each change: the caller first restores the old cover, then alters the rectangle
// or the dots, then calls this.
void CChrDoc::PlaceSelection()
{
    SaveUnderSelection();
    const std::vector<int> table = GetTransparencyTable();
    const SIZE size = GetSelectionImageSize();
    StampDots(m_selectionDots.Get(), size.cx, size.cy, m_selectionRect, table.empty() ? nullptr : &table);
}

int CChrDoc::DeleteSelection(bool cut)
{
    if (!HasFloatingSelection())
        return 0;
    // A selection that was moved or changed gives back the dots it covers. An untouched one has no
    // other background, so its area is cleared. No undo step is pushed here; that is left to the
    // caller.
    if (cut || m_untouched)
        ClearArea(m_liftedRect, true);
    else
        RestoreUnderSelection();
    DropFloatingSelection();
    return 1;
}

// With update false the caller has to call UpdateCharacters itself, as NudgeSelection does once
// for its whole changed area.
void CChrDoc::ClearArea(const RECT& rect, bool update)
{
    if (!m_image)
        return;
    m_image->ClearRect(rect.left, rect.top, rect.right, rect.bottom);
    if (update)
        UpdateCharacters(rect);
}

// The arguments are the width and height less one, as the edges are inclusive: 15 makes the
// selection 16 dots wide. The dots keep their own size and are only stretched when stamped, so
// repeated resizing starts from the same dots each time.
void CChrDoc::SetSelectionSize(int w1, int h1)
{
    if (!HasFloatingSelection())
        return;
    RECT r = m_selectionRect;
    r.right = r.left + std::max(w1, 0);
    r.bottom = r.top + std::max(h1, 0);
    m_untouched = 0;
    if (!EqualRect(&r, &m_selectionRect)) {
        RestoreUnderSelection();
        m_selectionRect = r;
        PlaceSelection();
    }
    UpdateAllViews(nullptr, HintRedrawAll);
}

// The call with start set comes first and only stores the rectangle whose proportions a shift drag
// keeps. Later calls move the edges from the current rectangle.
void CChrDoc::DragSelectionHandle(int hit, POINT point, bool start, bool shift, bool characterUnits)
{
    if (!HasFloatingSelection() || hit < 0 || hit > 7)
        return;
    if (start) {
        m_dragStartRect = m_liftedRect;
        return;
    }
    // Which edges each handle drags: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left,
    // 4 top, 5 right, 6 bottom, 7 left.
    static const bool dragsLeft[8] = {true, false, false, true, false, false, false, true};
    static const bool dragsRight[8] = {false, true, true, false, false, true, false, false};
    static const bool dragsTop[8] = {true, true, false, false, true, false, false, false};
    static const bool dragsBottom[8] = {false, false, true, true, false, false, true, false};
    // In character units a left or top edge snaps to the first dot of a character and a right or
    // bottom edge to the last: a point at 13 gives 8 or 15.
    const int firstX = characterUnits ? FloorTo8(point.x) : point.x;
    const int lastX = characterUnits ? FloorTo8(point.x) + 7 : point.x;
    const int firstY = characterUnits ? FloorTo8(point.y) : point.y;
    const int lastY = characterUnits ? FloorTo8(point.y) + 7 : point.y;
    RECT r = m_selectionRect;
    // An edge dragged past its opposite is ignored, so the rectangle can't turn inside out.
    if (dragsLeft[hit] && firstX <= r.right)
        r.left = firstX;
    if (dragsRight[hit] && lastX >= r.left)
        r.right = lastX;
    if (dragsTop[hit] && firstY <= r.bottom)
        r.top = firstY;
    if (dragsBottom[hit] && lastY >= r.top)
        r.bottom = lastY;
    m_untouched = 0;
    // Only corner handles keep proportions. The smaller extent decides the other: from a start of
    // 16 by 8 (right minus left, bottom minus top), a drag to 40 by 10 gives a width of 10 / 8 *
    // 16 = 20.
    if (shift && hit <= 3) {
        const int startWidth = m_dragStartRect.right - m_dragStartRect.left;
        const int startHeight = m_dragStartRect.bottom - m_dragStartRect.top;
        const int width = r.right - r.left, height = r.bottom - r.top;
        // A start rectangle one dot wide or high has no ratio: the drag stays free then.
        if (width < height && startWidth != 0) {
            const int h = static_cast<int>(static_cast<double>(width) / startWidth * startHeight);
            // The upper handles move the top edge and the lower ones the bottom, so the side
            // opposite the handle stays in place.
            if (hit <= 1) {
                r.top = r.bottom - h;
                // Snapping comes after the proportional size, so in character units the ratio
                // holds only to the nearest whole characters.
                r.top = characterUnits ? FloorTo8(r.top) : std::min(r.top, r.bottom);
            } else {
                r.bottom = r.top + h;
                r.bottom = characterUnits ? FloorTo8(r.bottom) + 7 : std::max(r.bottom, r.top);
            }
        } else if (width >= height && startHeight != 0) {
            const int w = static_cast<int>(static_cast<double>(height) / startHeight * startWidth);
            if (hit == 0 || hit == 3) {
                r.left = r.right - w;
                r.left = characterUnits ? FloorTo8(r.left) : std::min(r.left, r.right);
            } else {
                r.right = r.left + w;
                r.right = characterUnits ? FloorTo8(r.right) + 7 : std::max(r.right, r.left);
            }
        }
    }
    // The dots are stamped again only when the rectangle changed, though the views are redrawn
    // either way.
    if (!EqualRect(&r, &m_selectionRect)) {
        RestoreUnderSelection();
        m_selectionRect = r;
        PlaceSelection();
    }
    UpdateAllViews(nullptr, HintRedrawAll);
}

// Moves the selection by one dot for an arrow key. A run of nudges is kept as a single undo step.
// The result is 0 in each case, so it tells the caller nothing.
int CChrDoc::NudgeSelection(UINT key)
{
    if (!HasLinkedPalette() || !HasFloatingSelection() || !m_image)
        return 0;
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return 0;
    // Say the selection began at column 10 and stands at 11. Undo takes it back to 10, the kept
    // rectangle sets 11 again and this nudge makes it 12, so the one step pushed below leads from
    // 10 to 12.
    if (m_coalesce) {
        // The previous step was a nudge: it is taken back and this one replaces it.
        const RECT keep = m_selectionRect;
        Undo(false);
        if (HasFloatingSelection())
            m_selectionRect = keep;
        else
            Redo();  // the step before held no selection: this nudge starts a new run
    }
    // Taken after the undo above, so in a run it is the place where the run began and the update
    // at the end covers the whole way.
    const RECT before = m_liftedRect;
    RestoreUnderSelection();
    // The first move of an untouched selection leaves a cleared area at its origin. This has to
    // precede PlaceSelection, which reads the new cover and may overlap that area.
    if (m_untouched) {
        ClearArea(m_liftedRect, false);
        m_untouched = 0;
    }
    // At least one column and one row of the selection stay inside the bitmap.
    RECT& r = m_selectionRect;
    const int width = m_image->GetWidth(), height = m_image->GetHeight();
    if (key == VK_LEFT && r.right > 0)
        OffsetRect(&r, -1, 0);
    else if (key == VK_RIGHT && r.left < width - 1)
        OffsetRect(&r, 1, 0);
    else if (key == VK_UP && r.bottom > 0)
        OffsetRect(&r, 0, -1);
    else if (key == VK_DOWN && r.top < height - 1)
        OffsetRect(&r, 0, 1);
    PlaceSelection();
    PushUndo(true);
    // Covers the old and the new place: columns 10 to 17 moved to 12 to 19 give 10 to 19. The
    // clamping then keeps it inside the bitmap with no edge crossing its opposite.
    RECT changed = RECT{std::min(before.left, r.left), std::min(before.top, r.top),
                        std::max(before.right, r.right), std::max(before.bottom, r.bottom)};
    changed.left = std::max<LONG>(changed.left, 0);
    changed.top = std::max<LONG>(changed.top, 0);
    changed.right = std::min<LONG>(std::max(changed.right, changed.left), width - 1);
    changed.bottom = std::min<LONG>(std::max(changed.bottom, changed.top), height - 1);
    UpdateCharacters(changed);
    return 0;
}

bool CChrDoc::FlipSelection(bool vertical)
{
    if (!HasFloatingSelection())
        return false;
    m_untouched = 0;
    RestoreUnderSelection();
    const SIZE size = GetSelectionImageSize();
    const int w = size.cx, h = size.cy;
    const std::vector<BYTE>& dots = m_selectionDots.Get();
    std::vector<BYTE> flipped(dots.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The source is the mirrored position: in a selection 8 dots wide, column 0 takes its
            // dot from column 7.
            const int sx = vertical ? x : w - 1 - x, sy = vertical ? h - 1 - y : y;
            const size_t to = (static_cast<size_t>(y) * w + x) * 2,
                         from = (static_cast<size_t>(sy) * w + sx) * 2;
            flipped[to] = dots[from];
            flipped[to + 1] = dots[from + 1];
        }
    m_selectionDots = CSharedDots(std::move(flipped));
    // RotateSelection starts from these dots if their count matches, and a flip doesn't change the
    // count. If they were kept, the next rotation would lose the flip.
    m_unrotatedDots.clear();
    PlaceSelection();
    PushUndo(false);
    UpdateAllViews(nullptr, HintRedrawAll);
    return true;
}

// Turns clockwise in quarter steps. The dots are moved one to one, so nothing is lost as it may be
// with a free angle.
bool CChrDoc::TurnSelection(int degrees)
{
    if (!HasFloatingSelection() || (degrees != 90 && degrees != 180 && degrees != 270))
        return false;
    m_untouched = 0;
    RestoreUnderSelection();
    const SIZE size = GetSelectionImageSize();
    const int w = size.cx, h = size.cy;
    const bool quarter = degrees != 180;
    const int nw = quarter ? h : w, nh = quarter ? w : h;
    const std::vector<BYTE>& dots = m_selectionDots.Get();
    std::vector<BYTE> turned(dots.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx = w - 1 - x, ty = h - 1 - y;  // 180
            // With dots 4 wide and 2 high, the top-left dot goes to (1, 0) for 90 degrees, the top
            // right of the new 2 by 4 shape, and to (0, 3) for 270, its bottom left.
            if (degrees == 90)
                tx = h - 1 - y, ty = x;
            else if (degrees == 270)
                tx = y, ty = w - 1 - x;
            const size_t from = (static_cast<size_t>(y) * w + x) * 2,
                         to = (static_cast<size_t>(ty) * nw + tx) * 2;
            turned[to] = dots[from];
            turned[to + 1] = dots[from + 1];
        }
    m_selectionDots = CSharedDots(std::move(turned));
    m_unrotatedDots.clear();
    // Has to be set before PlaceSelection, which would otherwise read the turned dots with the old
    // row length.
    SetSelectionDotsSize(nw, nh);
    if (quarter) {
        // The rectangle takes the turned shape, keeping its top-left corner.
        const int rw = RectWidth(m_selectionRect), rh = RectHeight(m_selectionRect);
        // The rectangle may be stretched, so its own sides are swapped and not those of the dots:
        // 16 by 8 at left 10 gets its right edge at 10 + 8 - 1 = 17.
        m_selectionRect.right = m_selectionRect.left + rh - 1;
        m_selectionRect.bottom = m_selectionRect.top + rw - 1;
    }
    PlaceSelection();
    PushUndo(false);
    UpdateAllViews(nullptr, HintRedrawAll);
    return true;
}

// Refused in colour mode 6, the 256X1 mode of GetModeText. Otherwise palettes 0 to 15 are
// accepted.
bool CChrDoc::SetSelectionPalette(int palette)
{
    if (!HasFloatingSelection() || GetColorMode() == 6 || palette < 0 || palette > 15)
        return false;
    m_untouched = 0;
    RestoreUnderSelection();
    std::vector<BYTE>& dots = m_selectionDots.Edit();
    // Palette bytes sit at the odd positions. The value 255 marks dots that are never written, and
    // replacing it would make them appear in the bitmap.
    for (size_t i = 1; i < dots.size(); i += 2)
        if (dots[i] != 255)
            dots[i] = static_cast<BYTE>(palette);
    m_unrotatedDots.clear();
    PlaceSelection();
    PushUndo(false);
    UpdateAllViews(nullptr, HintRedrawAll);
    return true;
}

// For an even size this is the dot right of or below the middle: columns 10 to 17 give 14. Without
// a selection the result is (0, 0), which is also a possible centre.
POINT CChrDoc::GetSelectionCenter() const
{
    if (!HasFloatingSelection())
        return POINT{0, 0};
    const RECT& s = m_selectionRect;
    return POINT{s.left + RectWidth(s) / 2, s.top + RectHeight(s) / 2};
}

// Scales the dots by m and takes off the scroll position. The right and bottom edges add one dot
// because the tracker's rectangle excludes them: with m = 8 and no scrolling, columns 2 to 3
// become 17 to 32.
RECT CChrDoc::PlaceTracker(int m, int scrollX, int scrollY)
{
    if (!m_tracker)
        ResetTracker();
    const RECT& s = m_selectionRect;
    m_tracker->m_rect = RECT{m * s.left - scrollX + 1, m * s.top - scrollY + 1, m * (s.right + 1) - scrollX,
                             m * (s.bottom + 1) - scrollY};
    return m_tracker->m_rect;
}

// ---------------------------------------------------------------------------------------
// commands

void CChrDoc::OnSelectionDelete()
{
    // The palette is tested first, so that without one nothing is deleted. An undo step is pushed
    // only if there was a selection to delete.
    if (!HasLinkedPalette() || !DeleteSelection(false))
        return;
    PushUndo(false);
    UpdateAllViews(nullptr, HintSelectionEnded);
}

void CChrDoc::OnUpdateSelectionCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasLinkedPalette() && HasFloatingSelection());
}

void CChrDoc::OnSelectionFlip(UINT nID) { FlipSelection(nID == CmdFlipVertical); }

void CChrDoc::OnSelectionTurn(UINT nID)
{
    // Any command other than the first two is taken as 270 degrees, so only the three turn
    // commands may be routed here.
    TurnSelection(nID == CmdTurn90 ? 90 : nID == CmdTurn180 ? 180 : 270);
}

// The tool is tested only here; FlipSelection and TurnSelection themselves run with any tool.
void CChrDoc::OnUpdateSelectionTransform(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasLinkedPalette() && HasFloatingSelection() &&
                   GetChrViewHost().GetEffectiveTool(this) == ID_TOOL_SELECT);
}

// An identifier outside the sixteen palette commands gives a number that SetSelectionPalette
// refuses.
void CChrDoc::OnSelectionPalette(UINT nID) { SetSelectionPalette(static_cast<int>(nID - CmdPaletteFirst)); }

void CChrDoc::OnUpdateSelectionPalette(CCmdUI* pCmdUI)
{
    const bool enabled = HasLinkedPalette() && GetColorMode() != 6 && HasFloatingSelection();
    pCmdUI->Enable(enabled);
    const UINT palette = pCmdUI->m_nID - CmdPaletteFirst;
    // Bit n of the used palettes stands for palette n, so several entries are checked when the
    // selection mixes palettes. The bit test binds tighter than &&, so a disabled entry is never
    // checked.
    pCmdUI->SetCheck(enabled && (m_selectionDots.GetUsedPalettes() >> palette) & 1 ? 1 : 0);
}
