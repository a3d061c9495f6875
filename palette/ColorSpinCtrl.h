// CColorSpinCtrl: the up-down control of a colour edit panel row, a subclassed up-down of
// the form. Each step reaches the owner as the control's own position-change notification;
// releasing the left button after pressing it on the control sends code 1 with detail 1
// and the control's position.
#pragma once

#include "platform/CommonControls.h"

class CColorSpinCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(CColorSpinCtrl)
public:
    // Subclasses up-down id of owner; FALSE when owner is null, has no such child or it is
    // already subclassed.
    BOOL Attach(int id, CWnd* owner);
    using CWnd::Attach;
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    // TRUE from a left-button press on the control until its release.
    bool IsHeld() const { return m_held; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* m_pOwnerWnd = nullptr;
    bool m_held = false;
};
