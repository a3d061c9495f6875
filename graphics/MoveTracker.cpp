#include "MoveTracker.h"

UINT CMoveTracker::GetHandleMask() const { return 0; }

void CMoveTracker::DrawMark(HDC dc, int pairs) const
{
    if (dc == nullptr || m_nStyle == 0)
        return;
    const RECT r = GetNormalizedRect();
    // Rectangle() leaves out the right and bottom edges: ring n lies n pixels outside the
    // outline, white on odd n, black on even n.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int n = 1; n <= 2 * pairs; ++n) {
        HPEN pen = CreatePen(PS_SOLID, 1, n % 2 != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        Rectangle(dc, r.left - n, r.top - n, r.right + n, r.bottom + n);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    RestoreDC(dc, saved);
    Draw(dc);
}

std::unique_ptr<CMoveTracker> MakeObjTracker()
{
    auto tracker = std::make_unique<CMoveTracker>();
    tracker->m_nStyle = CRectTracker::dottedLine;
    return tracker;
}
