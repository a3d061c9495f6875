// CChrFrame: the frame of a character view shown as a docking window, with the rulers of
// the docking-window frame. Its caption comes from the docking window's caption template
// (refreshed whenever the frame title would change); its layout keys are the placement of
// the MDI host that holds it ("WindowPlacement") and the view's keys under
// "<section>.View0". Closing it closes the document's window like any frame.
#pragma once

#include "framework/MeasureFrame.h"

class CPropertyList;

class CChrFrame : public CMeasureFrame
{
    DECLARE_DYNCREATE(CChrFrame)
public:
    CChrFrame();
    ~CChrFrame() override;

    // Has the main frame's docking-window record of the active view refresh its captions
    // (nothing without a docking main frame or record), then the main frame's title.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // While the frame sits in a docking MDI child: that child's placement under
    // "WindowPlacement" of section; the active view, when it is an editor scroll view, its
    // keys under "<section>.View0". Nothing without a list or section.
    virtual void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList);
    // The active view, when it is an editor scroll view, reads its keys under
    // "<section>.View0" (the view's answer); FALSE without such a view, section or list.
    virtual BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList);

protected:
    // The platform frame's close: the document's save question, then its windows close.
    void OnClose();
    DECLARE_MESSAGE_MAP()
};
