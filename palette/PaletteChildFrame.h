// CPaletteChildFrame: the hidden MDI child frame of the palette documents (and of the
// preview and scene documents): it gives the document the frame the document/view model
// needs, while the user works with the palette in the colour palette views. It is never
// shown; activating it leaves it hidden.
#pragma once

#include "platform/Frame.h"

class CPaletteChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CPaletteChildFrame)
public:
    CPaletteChildFrame();
    // Created without WS_VISIBLE.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Keeps the frame hidden (the palette views show the document).
    void ActivateFrame(int nCmdShow = -1) override;
};
