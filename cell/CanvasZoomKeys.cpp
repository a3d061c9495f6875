// CanvasZoomKeys: zoom and keys of the cell-style canvases.
#include "CanvasZoomKeys.h"

#include "CellDocBase.h"
#include "ObjViewBase.h"

#include "platform/Frame.h"
#include "platform/WinApp.h"
#include "res/ToolIds.h"

// Zooms a canvas about a chosen dot and answers the grid, undo and zoom keys. The steps depend on
// their order: the new magnification sets the scroll sizes, the frame may then be fitted to them,
// and only after that is the client area measured to find the scroll position.
void ZoomCanvasAbout(CCadScrollView& view, int n, POINT centre, bool resizeWhenZooming)
{
    view.m_nMag = n;
    view.SetDefaultScrollSizes();
    BOOL maximised = FALSE;
    auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, view.GetParentFrame());
    CMDIFrameWnd* main = child != nullptr ? child->GetMDIFrame() : nullptr;
    if (main != nullptr)
        main->MDIGetActive(&maximised);
    if (!maximised && resizeWhenZooming)
        view.ResizeParentToFit(TRUE);
    CRect client;
    view.GetClientRect(&client);
    const POINT p = CObjViewBase::ZoomScrollPosition(n, centre, client.Width(), client.Height());
    view.ScrollTo(p.x, p.y);
    view.FinishZoom();
}

// zoomTo gets the wanted magnification unchecked, 3 from 2 on Z or 0 from 1 on X, so the caller's
// function has to hold the limits.
bool HandleCanvasKey(CCadScrollView& view, UINT key, CCellDocBase* doc, bool zoomKeys,
                     const std::function<void(int)>& zoomTo)
{
    switch (key) {
    case 'F':
        view.m_bGrid = !view.m_bGrid;
        view.Invalidate(TRUE);
        view.UpdateWindow();
        return true;
    case 'R':
        if (doc != nullptr)
            doc->Undo();
        return true;
    case 'Z':
        if (zoomKeys)
            zoomTo(static_cast<int>(view.m_nMag) + 1);
        else if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_TOOL_ZOOM, 0);
        return true;
    case 'X':
        if (zoomKeys)
            zoomTo(static_cast<int>(view.m_nMag) - 1);
        return true;
    default: return false;
    }
}
