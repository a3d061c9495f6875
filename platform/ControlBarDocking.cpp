// The docking side of CControlBar: enabling docking with a dock context, and the mouse
// gestures that start a drag or toggle between docked and floating.
#include "platform/ControlBar.h"

#include "platform/DockContext.h"
#include "platform/Frame.h"

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (m_pDockContext == nullptr && m_dwDockStyle != 0)
        m_pDockContext = new CDockContext(this);
    if (m_pDockSite == nullptr)
        m_pDockSite = GetParentFrame();
    if (m_hWndOwner == nullptr && m_pDockSite != nullptr)
        SetOwner(m_pDockSite);
}

void CControlBar::DeleteDockContext()
{
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Only a dockable bar that sits in a dock bar is dragged; its drag loop takes over.
    if (m_pDockBar != nullptr && m_pDockContext != nullptr) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    (void)nFlags;
    Default();
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockBar != nullptr && m_pDockContext != nullptr) {
        m_pDockContext->ToggleDocking();
        return;
    }
    (void)nFlags;
    (void)point;
    Default();
}
