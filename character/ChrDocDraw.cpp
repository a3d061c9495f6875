// CChrDoc: the drawing dispatcher and the eyedropper. The primitives themselves (line
// stepping, brush stamping, ellipse, flood fill) belong to the character bitmap; the
// document passes the current colour, the keep-attributes option and the brush, keeps the
// last point of a stroke and tells the views which characters changed.
#include "ChrDoc.h"
#include "ChrDrawServices.h"

void CChrDoc::UpdateCharacters(const RECT& dots)
{
    CChrRectHint hint;
    // Division truncates toward zero, also for rectangles at negative coordinates.
    hint.m_rect = RECT{dots.left / 8, dots.top / 8, dots.right / 8, dots.bottom / 8};
    UpdateAllViews(nullptr, HintRedrawCharacters, &hint);
}

RECT CChrDoc::DrawPrimitive(int kind, POINT point)
{
    RECT changed{0, 0, -1, -1};
    if (!m_image || kind < DrawRemember || kind > DrawPaletteBox)
        return changed;
    const ChrColorPos colour = GetChrColorSource().GetCurrentColorPos(m_image->GetMode());
    const int brush = GetSelectBrush();
    if (brush != 0) {
        m_image->SetPenSize(brush);
        m_image->SetSoftPen(true);
    }
    if (kind == DrawRemember) {
        m_lastPoint = point;
        m_lastPointValid = true;
        return changed;
    }
    const bool keep = IsKeepAttributes();
    const int x = point.x, y = point.y, lx = m_lastPoint.x, ly = m_lastPoint.y;
    const int p = colour.palette, c = colour.colour;
    switch (kind) {
    case DrawDot: changed = m_image->PlotAndRefresh(x, y, p, c, keep); break;
    case DrawLine: changed = m_image->DrawLine(lx, ly, x, y, p, c, keep); break;
    case DrawBox: changed = m_image->DrawRect(lx, ly, x, y, p, c, keep); break;
    case DrawBoxFill: changed = m_image->FillRect(lx, ly, x, y, p, c, keep); break;
    case DrawEllipse: changed = m_image->DrawEllipse(lx, ly, x, y, p, c, keep); break;
    case DrawEllipseFill: changed = m_image->FillEllipse(lx, ly, x, y, p, c, keep); break;
    case DrawFloodFill: changed = m_image->FloodFill(x, y, p, c, keep); break;
    default: changed = m_image->SetTilePaletteInRect(lx, ly, x, y, p); break;
    }
    if (kind == DrawDot || kind == DrawLine) {
        m_lastPoint = point;
        m_lastPointValid = true;
    }
    m_image->SetPenSize(0);
    m_image->SetSoftPen(false);
    UpdateCharacters(changed);
    return changed;
}

bool CChrDoc::PickColor(POINT point)
{
    if (!m_image)
        return false;
    int palette = 0, colour = 0;
    // Outside the bitmap the query answers palette 0, colour 0.
    m_image->GetPixelIndex(point.x, point.y, &palette, &colour);
    GetChrColorSource().SetCurrentColor(colour, palette, m_image->GetMode() == 8);
    return true;
}
