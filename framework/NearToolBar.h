// CNearToolBar: a tool bar created in one call on its parent (usually a tool window's
// frame) with masked images, which joins that frame's control bars so that the frame's
// idle update and layout include it; a hook after creation lets derived bars add controls.
#pragma once

#include "platform/ToolBar.h"

class CNearToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CNearToolBar)
public:
    CNearToolBar() = default;

    // Creates the bar with CreateMaskedToolBar (no 16-bit images) from tool-bar resource
    // nIDResource, makes pParent its dock site and, when pParent is a frame, one of its
    // control bars; then returns OnBarCreated. FALSE when creation or loading fails.
    virtual BOOL CreateBar(UINT nIDResource, CWnd* pParent, DWORD ctrlStyle, DWORD style, COLORREF mask,
                           CRect borders, UINT barId);
    // Called once the bar exists; TRUE here.
    virtual BOOL OnBarCreated();
};
