// CPaletteChildFrame: a child frame that stays hidden.
#include "PaletteChildFrame.h"

IMPLEMENT_DYNCREATE(CPaletteChildFrame, CMDIChildWnd)

CPaletteChildFrame::CPaletteChildFrame() = default;

BOOL CPaletteChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~WS_VISIBLE;
    return TRUE;
}

void CPaletteChildFrame::ActivateFrame(int nCmdShow) { (void)nCmdShow; }
