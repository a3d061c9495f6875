// The character view's cursor: the hand while Space is held or hand scrolling runs, the
// tool's own cursor otherwise, and over a floating selection (Select, Image Rotate,
// Rearrange Characters) the tracker's sizing and moving cursors, or the rotation arrows with
// Image Rotate; the hit code found there is kept for the next press.
#include "ChrView.h"

#include "ChrDoc.h"

#include "canvas/ChrViewHost.h"
#include "framework/ToolCursor.h"
#include "res/ToolCursorsIds.h"

BOOL CChrView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    if (pWnd == nullptr || !client.PtInRect(cursor))
        return CMeasureView::OnSetCursor(pWnd, nHitTest, message);
    const bool hand = ::GetKeyState(VK_SPACE) < 0 || m_handScrolling;
    const int tool = EffectiveTool();
    const UINT chosen = ChooseToolCursor(tool, hand, ::GetKeyState(VK_CONTROL) < 0);
    CChrDoc* doc = GetDocument();
    const bool selecting = tool == ID_TOOL_SELECT || tool == ID_TOOL_ROTATE || tool == ID_TOOL_REARRANGE;
    if (!hand && selecting && doc != nullptr && doc->HasFloatingSelection()) {
        // While the left button is held the hit code stays the one of the press (a handle
        // drag reads it at every move; a cursor refresh may arrive in the middle of one).
        if (!m_leftDown) {
            const CPoint s = GetScrollPosition();
            doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
            m_trackerHit = doc->GetTracker() != nullptr ? doc->GetTracker()->HitTest(cursor) : -1;
        }
        if (m_trackerHit >= 0 && doc->GetTracker() != nullptr) {
            if (tool == ID_TOOL_ROTATE)
                SetToolCursor(IDC_CURSOR_ROTATE_TRACKER);
            else
                doc->GetTracker()->SetCursor(m_trackerHit);
            return TRUE;
        }
    } else if (!m_leftDown) {
        m_trackerHit = -1;
    }
    if (!SetToolCursor(chosen))
        return CMeasureView::OnSetCursor(pWnd, nHitTest, message);
    return TRUE;
}
