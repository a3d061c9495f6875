// CPaletteChildFrame: the hidden MDI child frame of the palette documents (and of the scene
// documents; the preview documents' frame derives from it): it gives the document the frame
// the document/view model needs, while the user works with the palette in the colour palette
// views. It is never shown; activating it leaves it hidden and selects its palette document
// in the colour palette windows.
#pragma once

#include "platform/Frame.h"

class CPaletteChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CPaletteChildFrame)
public:
    CPaletteChildFrame();
    // Created without WS_VISIBLE.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Keeps the frame hidden; a palette document is selected (by path) in both colour
    // palette views, and the current colour palette window is shown when it is visible.
    void ActivateFrame(int nCmdShow = -1) override;
    // Made the active child while a visible window was: the activation passes on to the
    // next child and the frame hides again, so that the user's window stays active.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()
};
