// CFormView: a view made from a dialog template (child style) loaded in the program's
// chosen language. The controls live in the view; the template's size becomes the
// scroll size, data exchange works as in dialogs, and the dialog keys (Tab, arrows)
// move between the controls.
#pragma once

#include "platform/Platform.h"
#include "platform/ScrollView.h"

#include <windows.h>

class CDataExchange;

class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
public:
    // The view of template nIDTemplate.
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    // Creates the form from its template as child nID of pParentWnd, attaches it to the
    // context's document and places it at rect. Controls the template names by class
    // identifier are created through the control container (a control that cannot be
    // made is left out). FALSE when the template is missing or creation failed.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // Loads the controls (UpdateData(FALSE)), then the usual initial update.
    void OnInitialUpdate() override;
    // Moves data between the controls and the members (see CDialog::UpdateData).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The exchange of the form's members and controls; the base does nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    // The dialog keys inside the form.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The controls draw themselves; nothing else to draw.
    void OnDraw(CDC* pDC) override;

    LPCTSTR m_lpszTemplateName;  // the template name or MAKEINTRESOURCE id
    UINT m_nIDHelp = 0;          // the template id

protected:
};
