#include "MoveTracker.h"

UINT CMoveTracker::GetHandleMask() const { return 0; }

std::unique_ptr<CMoveTracker> MakeObjTracker()
{
    auto tracker = std::make_unique<CMoveTracker>();
    tracker->m_nStyle = CRectTracker::dottedLine;
    return tracker;
}
