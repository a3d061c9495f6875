// CPreviewScreenItem: the layer's values for the display registers, its reference point and
// the screen area it needs, all worked out by the register and bank rules.
#include "preview/PreviewScreenItem.h"

#include "preview/VideoBanks.h"

PreviewLayerValues CPreviewScreenItem::GetLayerValues() const
{
    PreviewLayerValues values;
    values.present = true;
    values.state = m_state;
    values.priority = m_priority;
    values.positionX = m_positionX;
    values.positionY = m_positionY;
    values.startPositionX = m_startPositionX;
    values.startPositionY = m_startPositionY;
    values.screenSizeX = m_screenSizeX;
    values.screenSizeY = m_screenSizeY;
    values.scaleX = m_affine.scaleX;
    values.scaleY = m_affine.scaleY;
    values.rotate = m_affine.rotate;
    return values;
}

CPreviewPosition CPreviewScreenItem::GetReferencePoint() const
{
    return CDisplayRegisters::GetReferencePoint(GetLayerValues());
}

POINT CPreviewScreenItem::PositionFromReferencePoint(const CPreviewPosition& v) const
{
    return CDisplayRegisters::PositionFromReferencePoint(GetLayerValues(), v);
}

SIZE CPreviewScreenItem::GetScreenAreaSize() const
{
    return CVideoBanks::GetScreenAreaSize(m_state, m_screenSizeX, m_screenSizeY, m_startPositionX,
                                          m_startPositionY);
}

DWORD CPreviewScreenItem::GetScreenVramSize() const
{
    return CVideoBanks::GetScreenVramSize(m_state, GetScreenAreaSize());
}
