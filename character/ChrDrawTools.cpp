// CChrDrawTools: the tool handlers per phase, the Shift constraint, the rubber band and the
// eyedropper decision.
#include "ChrDrawTools.h"

#include "ChrDoc.h"

#include <algorithm>
#include <cstdlib>

namespace {
// value rounded down to a multiple of 8 (values below 0 count as 0: bands lie in the bitmap).
int CharacterStart(int value) { return std::max(value, 0) / 8 * 8; }

// The start mirrored about the end's opposite: with Ctrl the press point is the centre.
POINT Mirrored(POINT start, POINT end) { return POINT{2 * start.x - end.x, 2 * start.y - end.y}; }

// Tools that Shift constrains. The colour palette tool keeps a band too but is left out, as its
// rectangle is widened to whole characters anyway.
bool IsShapeTool(int tool)
{
    return tool == ID_TOOL_LINE || tool == ID_TOOL_BOX || tool == ID_TOOL_SOLID_BOX ||
           tool == ID_TOOL_CIRCLE || tool == ID_TOOL_SOLID_CIRCLE;
}
}  // namespace

// Only a reference is kept, so the view must outlive the tools.
CChrDrawTools::CChrDrawTools(IChrToolView& view) : m_view(view) {}

bool CChrDrawTools::HandleTool(int tool, int phase, POINT point, bool shift, bool ctrl)
{
    if (!m_doc || phase < PhasePress || phase > PhaseRelease)
        return false;
    // Kept before the handler runs, because MoveBand, EndBand and a later DrawRubberBand read the
    // Ctrl state from here rather than from an argument.
    m_ctrl = ctrl;
    // A press is never constrained, since it sets the anchor itself; without a band m_bandStart
    // holds no press point to measure from.
    if (shift && phase != PhasePress && m_hasBand && IsShapeTool(tool))
        point = ConstrainPoint(tool, m_bandStart, point);
    // True means the tool is known, not that something was drawn: a paint move also returns true.
    switch (tool) {
    case ID_TOOL_PEN: OnPenTool(phase, point, shift); return true;
    case ID_TOOL_LINE: OnLineTool(phase, point); return true;
    case ID_TOOL_BOX:
    case ID_TOOL_SOLID_BOX: OnBoxTool(phase, point, tool == ID_TOOL_SOLID_BOX); return true;
    case ID_TOOL_CIRCLE:
    case ID_TOOL_SOLID_CIRCLE: OnCircleTool(phase, point, tool == ID_TOOL_SOLID_CIRCLE, ctrl); return true;
    case ID_TOOL_PAINT: OnPaintTool(phase, point); return true;
    case ID_TOOL_COLOR_PALETTE: OnColorPaletteTool(phase, point); return true;
    default: return false;
    }
}

POINT CChrDrawTools::ConstrainPoint(int tool, POINT press, POINT point)
{
    if (!IsShapeTool(tool))
        return point;
    // Example from press (0,0): a line to (30,8) has 8 < 30/3 and becomes (30,0); one to (30,12)
    // becomes (12,12). A box to (30,-8) becomes (8,-8), as the longer side shrinks but keeps its
    // direction.
    const int dx = point.x - press.x, dy = point.y - press.y;
    const int ax = std::abs(dx), ay = std::abs(dy);
    const bool line = tool == ID_TOOL_LINE;
    if (ay < ax) {
        if (line && ay < ax / 3)
            point.y = press.y;
        else
            point.x = press.x + (dx < 0 ? -ay : ay);
    } else {
        // Equal extents come here too and leave the point as it is, being on the diagonal already.
        if (line && ax < ay / 3)
            point.x = press.x;
        else
            point.y = press.y + (dy < 0 ? -ax : ax);
    }
    return point;
}

// ---------------------------------------------------------------------------------------
// handlers

void CChrDrawTools::OnPenTool(int phase, POINT point, bool shift)
{
    if (!m_doc)
        return;
    if (phase == PhasePress) {
        // Shift+press continues from the end of the previous stroke.
        m_doc->DrawPrimitive(shift && m_doc->IsLastPointValid() ? CChrDoc::DrawLine : CChrDoc::DrawDot,
                             point);
        return;
    }
    // Moves and the release each add a segment, and only the release records a step, so the whole
    // stroke is undone at once.
    m_doc->DrawPrimitive(CChrDoc::DrawLine, point);
    if (phase == PhaseRelease)
        m_doc->PushUndo(false);
}

void CChrDrawTools::OnLineTool(int phase, POINT point)
{
    if (!m_doc)
        return;
    if (phase == PhasePress) {
        // DrawPrimitive takes one point, so the start of the line drawn at the release has to come
        // from this call. Moves in between change only the band, not the bitmap.
        m_doc->DrawPrimitive(CChrDoc::DrawDot, point);
        StartBand(ID_TOOL_LINE, point);
    } else if (phase == PhaseMove) {
        MoveBand(point);
    } else {
        m_doc->DrawPrimitive(CChrDoc::DrawLine, point);
        m_doc->PushUndo(false);
        EndBand();
    }
}

void CChrDrawTools::OnBoxTool(int phase, POINT point, bool filled)
{
    if (!m_doc)
        return;
    if (phase == PhasePress) {
        m_doc->DrawPrimitive(CChrDoc::DrawDot, point);
        StartBand(filled ? ID_TOOL_SOLID_BOX : ID_TOOL_BOX, point);
    } else if (phase == PhaseMove) {
        MoveBand(point);
    } else {
        m_doc->DrawPrimitive(filled ? CChrDoc::DrawBoxFill : CChrDoc::DrawBox, point);
        m_doc->PushUndo(false);
        EndBand();
    }
}

void CChrDrawTools::OnCircleTool(int phase, POINT point, bool filled, bool ctrl)
{
    if (!m_doc)
        return;
    if (phase == PhasePress) {
        // No dot here, unlike the line and box tools: the press point is a corner of the bounding
        // rectangle or the centre, neither of which lies on the outline.
        m_doc->DrawPrimitive(CChrDoc::DrawRemember, point);
        StartBand(filled ? ID_TOOL_SOLID_CIRCLE : ID_TOOL_CIRCLE, point);
    } else if (phase == PhaseMove) {
        MoveBand(point);
    } else {
        // Ctrl at the release decides. Press (10,10) and release (14,13) remember (6,7) as the
        // opposite corner, so the ellipse is centred on the press point. This needs m_bandStart
        // and so must come before EndBand.
        if (ctrl)
            m_doc->DrawPrimitive(CChrDoc::DrawRemember, Mirrored(m_bandStart, point));
        m_doc->DrawPrimitive(filled ? CChrDoc::DrawEllipseFill : CChrDoc::DrawEllipse, point);
        m_doc->PushUndo(false);
        EndBand();
    }
}

void CChrDrawTools::OnPaintTool(int phase, POINT point)
{
    if (!m_doc || phase != PhasePress)
        return;
    m_doc->DrawPrimitive(CChrDoc::DrawFloodFill, point);
    m_doc->PushUndo(false);
    // The fill is complete with the press, so the drag ends here; later phases are ignored above.
    m_view.EndCapture();
}

void CChrDrawTools::OnColorPaletteTool(int phase, POINT point)
{
    if (!m_doc)
        return;
    // Clamped in every phase, so a drag beyond the bitmap still picks its edge characters: at 128
    // dots wide, x 200 becomes 127 and -3 becomes 0.
    point = ClampIntoImage(point);
    if (phase == PhasePress) {
        m_doc->DrawPrimitive(CChrDoc::DrawRemember, point);
        StartBand(ID_TOOL_COLOR_PALETTE, point);
    } else if (phase == PhaseMove) {
        MoveBand(point);
    } else {
        m_doc->DrawPrimitive(CChrDoc::DrawPaletteBox, point);
        m_doc->PushUndo(false);
        EndBand();
    }
}

POINT CChrDrawTools::ClampIntoImage(POINT point) const
{
    const int width = m_doc ? m_doc->GetWidthInCharacters() * 8 : 0;
    const int height = m_doc ? m_doc->GetHeightInCharacters() * 8 : 0;
    // The lower bound is applied last, so a width of 0, whose upper limit is -1, still gives 0.
    point.x = std::max(0L, std::min(point.x, static_cast<LONG>(width - 1)));
    point.y = std::max(0L, std::min(point.y, static_cast<LONG>(height - 1)));
    return point;
}

// ---------------------------------------------------------------------------------------
// rubber band

RECT CChrDrawTools::BandRect(bool mirrored) const
{
    const POINT start = mirrored ? Mirrored(m_bandStart, m_bandEnd) : m_bandStart;
    // The corners are not sorted: left exceeds right when the drag went leftwards, and the
    // receiver has to allow for it.
    return RECT{start.x, start.y, m_bandEnd.x, m_bandEnd.y};
}

void CChrDrawTools::StartBand(int tool, POINT point)
{
    m_hasBand = true;
    m_bandTool = tool;
    m_bandStart = m_bandEnd = point;
}

void CChrDrawTools::MoveBand(POINT point)
{
    if (!m_hasBand)
        return;
    const bool mirrored = m_ctrl && (m_bandTool == ID_TOOL_CIRCLE || m_bandTool == ID_TOOL_SOLID_CIRCLE);
    // Invalidated before and after the end moves: the first call covers the old outline, the
    // second the new one. With a mirrored start both corners depend on m_bandEnd.
    m_view.InvalidateCharacters(BandRect(mirrored));
    m_bandEnd = point;
    m_view.InvalidateCharacters(BandRect(mirrored));
}

void CChrDrawTools::EndBand()
{
    if (!m_hasBand)
        return;
    const bool mirrored = m_ctrl && (m_bandTool == ID_TOOL_CIRCLE || m_bandTool == ID_TOOL_SOLID_CIRCLE);
    // Must precede the reset below, as BandRect reads the band's points.
    m_view.InvalidateCharacters(BandRect(mirrored));
    m_hasBand = false;
    m_bandTool = 0;
    m_bandStart = m_bandEnd = POINT{-1, -1};
}

RECT CChrDrawTools::RubberBandShape(int tool, POINT start, POINT end, bool ctrl, int zoom, POINT scroll)
{
    const int m = std::max(zoom, 1);
    // Half a dot is added so the line runs through dot centres: at zoom 8 without scrolling, dot 3
    // covers pixels 24 to 31 and gives 28.
    if (tool == ID_TOOL_LINE)
        return RECT{m * start.x + m / 2 - scroll.x, m * start.y + m / 2 - scroll.y,
                    m * end.x + m / 2 - scroll.x, m * end.y + m / 2 - scroll.y};
    if ((tool == ID_TOOL_CIRCLE || tool == ID_TOOL_SOLID_CIRCLE) && ctrl)
        start = Mirrored(start, end);
    const int minX = std::min(start.x, end.x), maxX = std::max(start.x, end.x);
    const int minY = std::min(start.y, end.y), maxY = std::max(start.y, end.y);
    // Whole characters: dots 3 to 9 at zoom 2 give pixels 0 to 32.
    if (tool == ID_TOOL_COLOR_PALETTE)
        return RECT{CharacterStart(minX) * m - scroll.x, CharacterStart(minY) * m - scroll.y,
                    (CharacterStart(maxX) + 8) * m - scroll.x, (CharacterStart(maxY) + 8) * m - scroll.y};
    // The end dot belongs to the shape, hence the + 1: dots 2 to 4 at zoom 8 give 16 to 40.
    return RECT{minX * m - scroll.x, minY * m - scroll.y, (maxX + 1) * m - scroll.x,
                (maxY + 1) * m - scroll.y};
}

void CChrDrawTools::DrawRubberBand(HDC dc, int zoom, POINT scroll) const
{
    if (!m_hasBand || !dc)
        return;
    const RECT shape = RubberBandShape(m_bandTool, m_bandStart, m_bandEnd, m_ctrl, zoom, scroll);
    // The hollow brush keeps the inside of the shape untouched, and R2_NOT inverts the pixels
    // below, so the outline shows on any colour.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    const int oldRop = SetROP2(dc, R2_NOT);
    switch (m_bandTool) {
    case ID_TOOL_LINE:
        MoveToEx(dc, shape.left, shape.top, nullptr);
        LineTo(dc, shape.right, shape.bottom);
        break;
    case ID_TOOL_CIRCLE:
    case ID_TOOL_SOLID_CIRCLE: Ellipse(dc, shape.left, shape.top, shape.right, shape.bottom); break;
    default: Rectangle(dc, shape.left, shape.top, shape.right, shape.bottom); break;
    }
    // SetROP2 returns 0 on failure, which is no valid mode to restore; R2_COPYPEN is the default
    // of a device context.
    SetROP2(dc, oldRop ? oldRop : R2_COPYPEN);
    SelectObject(dc, oldBrush);
}

RECT CChrDrawTools::CharactersArea(const RECT& band, int zoom, POINT scroll)
{
    const int m = std::max(zoom, 1);
    const int minX = std::min(band.left, band.right), maxX = std::max(band.left, band.right);
    const int minY = std::min(band.top, band.bottom), maxY = std::max(band.top, band.bottom);
    // Dots 3 to 9 at zoom 4 without scrolling give -5 to 69: characters 0 and 1 plus the margin.
    return RECT{CharacterStart(minX) * m - scroll.x - 5, CharacterStart(minY) * m - scroll.y - 5,
                (CharacterStart(maxX) + 8) * m - scroll.x + 5, (CharacterStart(maxY) + 8) * m - scroll.y + 5};
}

bool CChrDrawTools::IsEyedropperClick(int tool, bool eyedropperOption, bool shift)
{
    // A range test, so it relies on the drawing tools' ids lying between these two.
    if (tool < ID_TOOL_PEN || tool > ID_TOOL_COLOR_PALETTE)
        return false;
    // Shift reverses the option: it turns the eyedropper on when the option is off, and off when
    // it is on.
    return eyedropperOption != shift;
}
