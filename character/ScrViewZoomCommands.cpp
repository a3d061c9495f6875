// The View menu's grid switch and magnifications for a screen window: the application hands
// them to the active screen view, which answers them like the Z, X and F keys do.
#include "ScrView.h"

#include "platform/CmdTarget.h"

void CScrView::OnViewGrid()
{
    m_bGrid = m_bGrid ? 0 : 1;
    Invalidate(TRUE);
    UpdateWindow();
}

void CScrView::OnUpdateViewGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bGrid ? 1 : 0); }

void CScrView::OnViewZoom(UINT nID) { SetZoom(static_cast<int>(nID) - (CmdZoomFirst - 1)); }

void CScrView::OnUpdateViewZoom(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) - (CmdZoomFirst - 1) == m_nMag ? 1 : 0);
}

void CScrView::OnZoomIn() { SetZoom(static_cast<int>(m_nMag) + 1); }

void CScrView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nMag < 16); }

void CScrView::OnZoomOut() { SetZoom(static_cast<int>(m_nMag) - 1); }

void CScrView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nMag > 1); }
