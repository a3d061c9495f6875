/*
 * Adds a release report to an up-down control, so that its owner can tell the end of a press from
 * the steps during it.
 */
#include "palette/ColorSpinCtrl.h"

#include "palette/ColorNotify.h"

IMPLEMENT_DYNAMIC(CColorSpinCtrl, CSpinButtonCtrl)

BOOL CColorSpinCtrl::Attach(int id, CWnd* owner)
{
    if (owner == nullptr || !SubclassDlgItem((UINT)id, owner))
        return FALSE;
    m_pOwnerWnd = owner;
    return TRUE;
}

LRESULT CColorSpinCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        m_held = true;
    // The base handles the message first, so the position reported below is the one after its
    // processing.
    const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    if (message == WM_LBUTTONUP && m_held && m_hWnd) {
        m_held = false;
        if (m_pOwnerWnd)
            SendColorNotify(m_pOwnerWnd->GetSafeHwnd(), m_hWnd, GetDlgCtrlID(), ColorNotifyWidget, 1,
                            GetPos32());
    }
    return result;
}
