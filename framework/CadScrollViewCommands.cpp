// The magnification and grid commands of the canvases: the View menu's "x 1" to "x 16" with
// Zoom In and Zoom Out (and the zoom tool bar's buttons), and the Tool menu's Grid.
#include "CadScrollView.h"

#include "platform/CmdTarget.h"
#include "res/resource.h"

bool CCadScrollView::IsZoomOrGridCommand(UINT id)
{
    return (id >= ID_VIEW_ZOOM1 && id <= ID_VIEW_ZOOM16) || id == ID_VIEW_ZOOM_IN || id == ID_VIEW_ZOOM_OUT ||
           id == ID_VIEW_GRID;
}

void CCadScrollView::ZoomCanvasTo(int) {}

void CCadScrollView::OnViewZoom(UINT id) { ZoomCanvasTo(static_cast<int>(id - ID_VIEW_ZOOM1) + 1); }

void CCadScrollView::OnUpdateViewZoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(static_cast<long>(pCmdUI->m_nID - ID_VIEW_ZOOM1) + 1 == m_nMag ? 1 : 0);
}

void CCadScrollView::OnViewZoomStep(UINT id)
{
    const int n = static_cast<int>(m_nMag) + (id == ID_VIEW_ZOOM_IN ? 1 : -1);
    if (n >= MinMagnification && n <= MaxMagnification)
        ZoomCanvasTo(n);
}

void CCadScrollView::OnUpdateViewZoomStep(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(pCmdUI->m_nID == ID_VIEW_ZOOM_IN ? m_nMag < MaxMagnification : m_nMag > MinMagnification);
}

void CCadScrollView::OnViewGrid()
{
    m_bGrid = m_bGrid ? 0 : 1;
    Invalidate(TRUE);
    UpdateWindow();
}

void CCadScrollView::OnUpdateViewGrid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bGrid ? 1 : 0);
}
