// CDialogBar: a control bar made from a dialog template (child style). Its controls are
// laid out by the template, their notifications go to the owner frame, their values move
// to and from members through DoDataExchange (UpdateData), and at idle time push buttons
// are enabled through CCmdUI like tool-bar buttons.
#pragma once

#include "platform/Platform.h"
#include "platform/ControlBar.h"

#include <windows.h>

class CDataExchange;

class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();

    // Creates the bar from dialog template nIDTemplate (a child template) on pParentWnd
    // with bar style nStyle (CBRS_*) and child id nID. FALSE when the template is missing
    // or the window could not be made.
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);

    // Moves values between the controls and the members (FALSE: load the controls). FALSE
    // when a value failed its check (the user has been told and the focus is on it).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The exchange of the derived bar's members; the base exchanges nothing.
    virtual void DoDataExchange(CDataExchange* pDX);

    // The template's size (plus the bar's borders) when docked; the full side stretched.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Enables the push buttons through the route of pTarget (without a handler: disabled
    // when bDisableIfNoHndler).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeDefault;  // the template's window size

protected:
    // Dialog keys (Tab between the controls) inside the bar.
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
