// CChrDoc: rotating the floating selection by any angle. Every rotation starts again from
// the dots as they were before the first one, so turning by 30 and then by 60 degrees gives
// the same dots as turning by 60 at once.
#include "ChrDoc.h"

void CChrDoc::RotateSelection(int angle)
{
    if (!HasFloatingSelection() || !m_image || angle < -360 || angle > 360)
        return;
    const SIZE size = GetSelectionImageSize();
    const size_t count = static_cast<size_t>(size.cx) * size.cy * 2;
    if (m_unrotatedDots.size() != count)
        m_unrotatedDots = m_selectionDots.Get();
    if (m_unrotatedDots.size() != count)
        return;
    std::vector<BYTE> dots = m_unrotatedDots;
    // Dots that come from outside the selection get palette 255 and are never written. The
    // picture of the dots is made when it is asked for: none is drawn here.
    CDibImage none;
    m_image->RotateCellData(none, dots.data(), 0, 0, size.cx - 1, size.cy - 1, static_cast<double>(angle));
    m_selectionDots = CSharedDots(std::move(dots));
    if (angle % 360 != 0)
        m_untouched = 0;
    RestoreUnderSelection();
    SaveUnderSelection();
    StampDots(m_selectionDots.Get(), size.cx, size.cy, m_selectionRect, nullptr);
    UpdateAllViews(nullptr, HintRedrawAll);
}
