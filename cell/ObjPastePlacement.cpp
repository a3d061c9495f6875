/*
 * Turns client points into cell dots, decides from a paste request whether a record's own offset
 * replaces that dot, is added to it or is left out, and works out the shift to an 8-dot edge.
 */
#include "ObjPastePlacement.h"

#include "framework/CanvasDots.h"
#include "graphics/DrawTransform.h"

POINT ClientToCellDot(POINT client, POINT scroll, int zoom)
{
    const POINT dot = CanvasDotAt(client, scroll, zoom);
    return POINT{dot.x - CanvasOriginX, dot.y - CanvasOriginY};
}

namespace {
POINT RequestDot(const ObjPasteRequest& request)
{
    POINT client = request.havePoint ? request.client : POINT{0, 0};
    return ClientToCellDot(client, request.scroll, request.zoom);
}
}  // namespace

POINT ObjPasteDot(const ObjClipRecord& record, const ObjPasteRequest& request)
{
    if (request.fromClipboard && request.sameLocation)
        return POINT{record.offsetX, record.offsetY};
    return RequestDot(request);
}

POINT ScreenCellPasteDot(const ObjClipRecord& record, const ObjPasteRequest& request)
{
    POINT dot = RequestDot(request);
    if (!request.fromClipboard) {
        dot.x += record.offsetX;
        dot.y += record.offsetY;
    }
    return dot;
}

int SnapShiftToEight(int edge, bool nearest)
{
    // Edge 13 lies 5 past 8: nearest gives +3 (to 16), otherwise -5 (to 8). A remainder of exactly
    // 4 goes up.
    const int down = static_cast<int>(FloorDivide(edge, 8)) * 8;
    if (nearest && edge - down >= 4)
        return down + 8 - edge;
    return down - edge;
}
