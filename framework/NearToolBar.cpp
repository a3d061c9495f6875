/*
 * Builds a tool bar in one step: the masked creation comes first, then the registration with a
 * parent that is a frame, and last the hook, whose answer becomes the result.
 */
#include "framework/NearToolBar.h"

#include "framework/ToolBarEx.h"
#include "platform/Frame.h"

IMPLEMENT_DYNAMIC(CNearToolBar, CToolBar)

BOOL CNearToolBar::CreateBar(UINT nIDResource, CWnd* pParent, DWORD ctrlStyle, DWORD style, COLORREF mask,
                             CRect borders, UINT barId)
{
    if (!CreateMaskedToolBar(this, nIDResource, pParent, ctrlStyle, style, mask, borders, barId, FALSE))
        return FALSE;
    if (CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, pParent)) {
        m_pDockSite = frame;
        frame->AddControlBar(this);
    }
    return OnBarCreated();
}

BOOL CNearToolBar::OnBarCreated() { return TRUE; }
