// CDialogBar.
#include "platform/DialogBar.h"

#include "platform/DataExchange.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/ResourceLoader.h"
#include "platform/TemplateChild.h"

// Builds a control bar from a dialog template and lets its controls take part in data exchange,
// command updating and keyboard navigation. Create makes the window, records its size for
// CalcFixedLayout, registers the bar with the frame and loads the controls through UpdateData.
// Later, OnUpdateCmdUI refreshes the controls by their ids, and PreTranslateMessage handles dialog
// keys.
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar()
{
    // The template places the controls: no margins of the bar's own.
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    const DLGTEMPLATE* dialogTemplate = FindDialogTemplate(lpszTemplateName);
    if (dialogTemplate == nullptr || pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // Only the bar bits of nStyle are kept; WS_VISIBLE is looked at separately at the end.
    m_dwStyle = nStyle & CBRS_ALL;
    if (!CreateTemplateChild(this, dialogTemplate, pParentWnd))
        return FALSE;
    SetDlgCtrlID((int)nID);
    ModifyStyle(0, WS_CLIPSIBLINGS);
    CRect rect;
    GetWindowRect(&rect);
    // The size the template gave the window serves as the content size in CalcFixedLayout.
    m_sizeDefault = rect.Size();
    // Borders and gripper of the style take their non-client room now.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RegisterWithFrame();
    // The controls exist by now, so the members can be loaded into them; a failed load does not
    // make Create fail.
    UpdateData(FALSE);
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CDialogBar::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* e) {
        // Only a failed exchange ends here as FALSE; other exceptions pass on to the caller.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialogBar::DoDataExchange(CDataExchange*) {}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return SizeAroundContent(m_sizeDefault, bStretch, bHorz);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    // Visits direct children only; controls nested inside another control are not updated.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        if (id == 0 || id == (UINT)-1 || id == 0xFFFF)
            continue;  // static texts and unnamed controls
        // One state object serves all children, so its flags are reset each time to keep the
        // previous child's result from carrying over.
        state.m_nID = id;
        state.m_pOther = CWnd::FromHandle(child);
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        // Only push buttons act as commands; other controls keep their state when nobody
        // updates them.
        BOOL isPushButton =
            (::SendMessageA(child, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        state.DoUpdate(pTarget, bDisableIfNoHndler && isPushButton);
    }
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    if (CControlBar::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard messages go on to the dialog handling; mouse and other messages take the
    // normal route.
    if (m_hWnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // TRUE means the message has already been processed, so the caller must not dispatch it again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
