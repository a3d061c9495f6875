// The magnification and grid commands of the cell canvases: the View menu's "x 1" to "x 16"
// with Zoom In and Zoom Out (and the zoom tool bar's buttons), and the Tool menu's Grid.
#include "ObjViewBase.h"

#include "platform/CmdTarget.h"
#include "res/resource.h"

bool CObjViewBase::IsZoomOrGridCommand(UINT id)
{
    return (id >= ID_VIEW_ZOOM1 && id <= ID_VIEW_ZOOM16) || id == ID_VIEW_ZOOM_IN || id == ID_VIEW_ZOOM_OUT ||
           id == ID_VIEW_GRID;
}

void CObjViewBase::OnViewZoom(UINT id) { SetZoom(static_cast<int>(id - ID_VIEW_ZOOM1) + 1, nullptr); }

void CObjViewBase::OnUpdateViewZoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(static_cast<long>(pCmdUI->m_nID - ID_VIEW_ZOOM1) + 1 == m_nMag ? 1 : 0);
}

void CObjViewBase::OnViewZoomStep(UINT id)
{
    SetZoom(static_cast<int>(m_nMag) + (id == ID_VIEW_ZOOM_IN ? 1 : -1), nullptr);
}

void CObjViewBase::OnUpdateViewZoomStep(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(pCmdUI->m_nID == ID_VIEW_ZOOM_IN ? m_nMag < MaxZoom : m_nMag > MinZoom);
}

void CObjViewBase::OnViewGrid()
{
    m_bGrid = m_bGrid ? 0 : 1;
    Invalidate(TRUE);
    UpdateWindow();
}

void CObjViewBase::OnUpdateViewGrid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bGrid ? 1 : 0);
}
