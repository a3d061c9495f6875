// The character view's selecting tools: the band that lifts a floating selection, handle
// drags, a click outside that ends the selection, Select All, the selection keys and the
// marching outline painted over the selection or the band.
#include "ChrView.h"

#include "ChrDoc.h"

#include "canvas/ChrViewHost.h"
#include "framework/MarchingFrame.h"
#include "platform/CmdTarget.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Rounds towards minus infinity, where plain division would round towards zero: 13 gives 8, and -3
// gives -((3 + 7) / 8) * 8 = -8.
int FloorTo8(int v) { return (v >= 0 ? v / 8 : -((-v + 7) / 8)) * 8; }

}  // namespace

bool CChrView::IsCharacterUnits() const
{
    // This looks at the tool the button was pressed with, so the units cannot change within one
    // drag through a change of the effective tool.
    return GetChrViewHost().GetOptions().characterSelect || m_pressTool == ID_TOOL_REARRANGE;
}

// Puts the corners of m_band in order, because a drag to the left or upwards leaves right below
// left or bottom below top. The result is inclusive on all four sides. In character units a band
// begun at x 16 and dragged to x 5 holds left 16 and right 7; ordering and widening give 0 to 23,
// so both the first and the last character are covered whole.
RECT CChrView::OrderedBand() const
{
    // At least 1, since std::clamp needs an upper bound that is not below the lower one.
    const int w = std::max(GetCanvasWidth(), 1), h = std::max(GetCanvasHeight(), 1);
    RECT r{std::min(m_band.left, m_band.right), std::min(m_band.top, m_band.bottom),
           std::max(m_band.left, m_band.right), std::max(m_band.top, m_band.bottom)};
    if (IsCharacterUnits()) {
        r.left = FloorTo8(r.left), r.top = FloorTo8(r.top);
        r.right = FloorTo8(r.right) + 7, r.bottom = FloorTo8(r.bottom) + 7;
    }
    // Clamped after the widening, which can pass the edge: on a canvas 20 dots wide a right side
    // of 23 becomes 19.
    r.left = std::clamp<LONG>(r.left, 0, w - 1), r.right = std::clamp<LONG>(r.right, 0, w - 1);
    r.top = std::clamp<LONG>(r.top, 0, h - 1), r.bottom = std::clamp<LONG>(r.bottom, 0, h - 1);
    return r;
}

void CChrView::OnSelectTool(int phase, POINT point, bool shift)
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || doc->GetImage() == nullptr)
        return;
    const POINT p{std::clamp<LONG>(point.x, 0, std::max(GetCanvasWidth() - 1, 0)),
                  std::clamp<LONG>(point.y, 0, std::max(GetCanvasHeight() - 1, 0))};
    const bool units = IsCharacterUnits();
    // An existing selection takes the event first, unless a band is being dragged. Only a press
    // outside it goes on to the switch below.
    if (doc->HasFloatingSelection() && !m_selecting) {
        if (phase == CChrDrawTools::PhasePress) {
            m_rotating = false;
            // Tested before the handles, so with the rotate tool a press on a handle turns the
            // selection instead of resizing it.
            if (m_pressTool == ID_TOOL_ROTATE && m_trackerHit >= 0) {
                // On the selection the motion turns it (the anchor is the press point).
                m_rotating = true;
                return;
            }
            // The hit codes are those of CRectTracker: 0 to 7 are the handles, 8 is the inside,
            // and a negative one is outside.
            if (m_trackerHit >= 0 && m_trackerHit <= 7) {
                doc->DragSelectionHandle(m_trackerHit, p, true, shift, units);
                m_handleDrag = true;
                return;
            }
            if (m_trackerHit == 8) {
                // Gets the unclamped point, unlike the handles and the band.
                StartSelectionDrag(point);
                return;
            }
            // A click outside commits the selection and starts a new band.
            doc->EndFloatingSelection(true);
            doc->UpdateAllViews(nullptr, CChrDoc::HintSelectionEnded);
        } else {
            if (m_pressTool == ID_TOOL_ROTATE) {
                RotateTool(phase, p);
                return;
            }
            if (m_handleDrag && phase == CChrDrawTools::PhaseMove) {
                doc->DragSelectionHandle(m_trackerHit, p, false, shift, units);
            } else if (m_handleDrag && phase == CChrDrawTools::PhaseRelease) {
                // The undo step is pushed once at the release, not for each move of the handle.
                doc->PushUndo(false);
                m_handleDrag = false;
            }
            return;
        }
    }
    switch (phase) {
    case CChrDrawTools::PhasePress:
        // A press while a band is being dragged keeps the band's start.
        if (!m_selecting) {
            const POINT start = units ? POINT{FloorTo8(p.x), FloorTo8(p.y)} : p;
            m_band = RECT{start.x, start.y, start.x, start.y};
        }
        break;
    case CChrDrawTools::PhaseMove:
        // A negative left means that there is no band; the release sets it.
        if (m_band.left < 0)
            break;
        // The old band is invalidated before the change and the new one after it, so a shrinking
        // band leaves no outline behind.
        InvalidateCharacters(OrderedBand());
        // Only a real drag starts a selection; after a plain click the release just clears the
        // band.
        if (m_dragged)
            m_selecting = true;
        m_band.right = units ? FloorTo8(p.x) + 7 : p.x;
        m_band.bottom = units ? FloorTo8(p.y) + 7 : p.y;
        InvalidateCharacters(OrderedBand());
        break;
    case CChrDrawTools::PhaseRelease:
        if (m_selecting) {
            // Read before m_band is reset, because OrderedBand works from it.
            const RECT band = OrderedBand();
            m_selecting = false;
            m_band = RECT{-1, -1, -1, -1};
            IChrViewHost& host = GetChrViewHost();
            if (m_pressTool == ID_TOOL_ROTATE && !host.IsKeepRotateAngle())
                host.SetRotateAngle(0);
            doc->BeginFloatingSelection(band.left, band.top, band.right, band.bottom);
            doc->PushUndo(false);
            // A kept angle turns the new selection at once.
            if (m_pressTool == ID_TOOL_ROTATE)
                doc->RotateSelection(host.GetRotateAngle());
        }
        m_band = RECT{-1, -1, -1, -1};
        Invalidate(FALSE);
        break;
    default: break;
    }
}

// The angle builds up in the host: each move adds the dots travelled since m_anchor, then makes
// the present point the new anchor. The release applies the sum once more and adds nothing.
void CChrView::RotateTool(int phase, POINT p)
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasFloatingSelection())
        return;
    IChrViewHost& host = GetChrViewHost();
    if (phase == CChrDrawTools::PhaseRelease) {
        doc->RotateSelection(host.GetRotateAngle());
        m_rotating = false;
        Invalidate(FALSE);
        return;
    }
    if (phase != CChrDrawTools::PhaseMove || !m_rotating)
        return;
    // The angle follows the motion around the middle of the lifted rectangle: a motion
    // along a row turns it by the dots moved (one way above the middle row, the other way
    // below it), a motion along a column likewise left and right of the middle column.
    const RECT lifted = doc->GetLiftedRect();
    // The sides are inclusive, hence the + 1: 8 to 15 is 8 dots wide and its middle is 12.
    const int cx = lifted.left + (lifted.right - lifted.left + 1) / 2;
    const int cy = lifted.top + (lifted.bottom - lifted.top + 1) / 2;
    int change = 0;
    // The longer direction decides, and a tie counts as a motion along a column. From (10, 4) to
    // (13, 5) with cy 12 the motion runs along a row above the middle, so the change is 10 - 13 =
    // -3.
    if (std::abs(p.y - m_anchor.y) < std::abs(p.x - m_anchor.x))
        change = p.y < cy ? m_anchor.x - p.x : p.x - m_anchor.x;
    else
        change = p.x < cx ? p.y - m_anchor.y : m_anchor.y - p.y;
    if (change == 0)
        return;
    const int angle = std::clamp(host.GetRotateAngle() + change, -360, 360);
    host.SetRotateAngle(angle);
    doc->RotateSelection(angle);
    // Moved on even when the angle is held at its limit, so turning back takes effect at once.
    m_anchor = p;
    InvalidateCharacters(lifted);
}

void CChrView::SelectAll()
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasLinkedPalette() || GetCanvasWidth() <= 0 || GetCanvasHeight() <= 0)
        return;
    doc->EndFloatingSelection(false);
    m_band = RECT{0, 0, GetCanvasWidth() - 1, GetCanvasHeight() - 1};
    doc->BeginFloatingSelection(0, 0, GetCanvasWidth() - 1, GetCanvasHeight() - 1);
    m_band = RECT{-1, -1, -1, -1};
    doc->PushUndo(false);
    doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
}

// Returns the document's paste result; on 0 neither the tool nor the undo history is touched.
int CChrView::PasteAtAnchor()
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr)
        return 0;
    POINT at = m_anchor;
    // Without an anchor the paste goes to the first visible dot. The scroll position counts
    // magnified pixels: 96 at magnification 8 is dot 12, which character units then round down to
    // 8.
    if (at.x < 0 || at.y < 0) {
        const CPoint s = GetScrollPosition();
        at = POINT{s.x / static_cast<int>(m_nMag), s.y / static_cast<int>(m_nMag)};
    }
    IChrViewHost& host = GetChrViewHost();
    // A paste belongs to no mouse press, so the effective tool is asked here and not m_pressTool
    // as in IsCharacterUnits.
    const int tool = host.GetEffectiveTool(doc);
    if (host.GetOptions().characterSelect || tool == ID_TOOL_REARRANGE)
        at = POINT{FloorTo8(at.x), FloorTo8(at.y)};
    const int result = doc->PasteFromClipboard(at.x, at.y);
    if (result == 0)
        return 0;
    if (tool != ID_TOOL_REARRANGE)
        host.SetTool(ID_TOOL_SELECT);
    doc->PushUndo(false);
    doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
    return result;
}

void CChrView::OnEditPaste() { PasteAtAnchor(); }

void CChrView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument() != nullptr && GetDocument()->CanPaste());
}

void CChrView::OnSelectAllCommand() { SelectAll(); }

void CChrView::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument() != nullptr && GetDocument()->HasLinkedPalette());
}

// Returns true for each key it handles, even when a held button or a missing selection means that
// nothing is done; false is for other keys or no document.
bool CChrView::HandleSelectionKey(UINT key)
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr)
        return false;
    switch (key) {
    case VK_BACK:
    case VK_DELETE:
        if (doc->HasLinkedPalette() && doc->HasFloatingSelection() && !m_leftDown) {
            doc->DeleteSelection(false);
            doc->PushUndo(false);
            doc->UpdateAllViews(nullptr, CChrDoc::HintSelectionEnded);
        }
        return true;
    case VK_ESCAPE:
        if (!m_leftDown && doc->EndFloatingSelection(true))
            doc->UpdateAllViews(nullptr, CChrDoc::HintSelectionEnded);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (!m_leftDown)
            doc->NudgeSelection(key);
        return true;
    default: return false;
    }
}

// Draws the band while one is being dragged, otherwise the floating selection's outline and
// tracker. Coordinates are relative to area's corner, as in the rest of the painting.
void CChrView::PaintSelection(HDC dc, const RECT& area)
{
    CChrDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const int m = static_cast<int>(m_nMag);
    if (m_selecting && m_band.left >= 0) {
        const RECT band = OrderedBand();
        // One + 1 steps past the inclusive last dot, the other adds a pixel: dots 0 to 7 at
        // magnification 4 give 0 to 33 when area starts at 0.
        const RECT frame{band.left * m - area.left, band.top * m - area.top,
                         (band.right + 1) * m - area.left + 1, (band.bottom + 1) * m - area.top + 1};
        DrawMarchingFrame(dc, frame, m_outlinePhase);
        return;
    }
    if (!doc->HasFloatingSelection() || doc->GetTracker() == nullptr)
        return;
    const CPoint s = GetScrollPosition();
    RECT client = doc->PlaceTracker(m, s.x, s.y);
    // Copied after PlaceTracker and shifted only in the copy, so the document's tracker keeps its
    // window coordinates. With scroll 100 and area.left 96 the copy moves right by 4.
    CRectTracker shown = *doc->GetTracker();
    OffsetRect(&shown.m_rect, s.x - area.left, s.y - area.top);
    // The outline runs on the selection's border dots' outer edge.
    const RECT frame{shown.m_rect.left - 1, shown.m_rect.top - 1, shown.m_rect.right + 1,
                     shown.m_rect.bottom + 1};
    DrawMarchingFrame(dc, frame, m_outlinePhase);
    shown.Draw(dc);
    (void)client;
}
