// CDialog: a dialog made from a dialog template loaded in the program's chosen language
// (not by thread locale). Modal (DoModal) or modeless (Create). The dialog window is
// routed through the layer's window procedure from WM_INITDIALOG on, so message maps,
// commands (IDOK -> OnOK, IDCANCEL -> OnCancel) and data exchange work as in any window.
// Exceptions never leave the dialog procedure.
#pragma once

#include "platform/Platform.h"
#include "platform/Wnd.h"

#include <windows.h>

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    // A dialog whose template is given later (Create with an id, or InitModalIndirect).
    CDialog();
    // A modal dialog of template nIDTemplate owned by pParentWnd (the main window when nullptr).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Same with a template name.
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // Destroys a modeless dialog's window if it still exists.
    ~CDialog() override;

    // Runs the dialog modally; returns the value given to EndDialog, or -1 when the
    // template is missing or the dialog could not be created.
    virtual INT_PTR DoModal();
    // Uses an in-memory template for the next DoModal (it must stay valid meanwhile).
    BOOL InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Creates the dialog modeless, as a child or pop-up of pParentWnd as its template says.
    // FALSE when the template is missing or creation failed.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Called when the dialog is created; the base loads the controls (UpdateData(FALSE)).
    // TRUE lets the system put the focus on the first control.
    virtual BOOL OnInitDialog();
    // IDOK: the base saves and validates the controls (UpdateData) and ends with IDOK;
    // a failed validation keeps the dialog open.
    virtual void OnOK();
    // IDCANCEL: the base ends with IDCANCEL.
    virtual void OnCancel();
    // Ends a modal dialog with nResult (DoModal returns it); hides a modeless one.
    void EndDialog(int nResult);
    // Moves data from the controls to the members (TRUE, with validation) or back (FALSE)
    // through DoDataExchange. FALSE when a value failed (the user has been told and the
    // focus is on the control).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The exchange of this dialog's members and controls; the base does nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    // Puts the focus on pWndCtrl the way the keyboard would.
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Moves the focus to the next or previous control.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // Sets the default push button.
    void SetDefID(UINT nID);
    // TRUE while running modally.
    BOOL IsModal() const { return m_bModal; }

    // Modeless dialogs get the dialog keys (Tab, arrows, Enter, Esc) here.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;                    // the template id (help id)
    LPCTSTR m_lpszTemplateName = nullptr;  // the template name or MAKEINTRESOURCE id
    CWnd* m_pParentWnd = nullptr;          // the owner given to the constructor or Create

    DECLARE_MESSAGE_MAP()

protected:
    // The template to create from (the indirect one, else the named one); nullptr if missing.
    const DLGTEMPLATE* FindTemplate() const;
    // The owner window for a modal run.
    HWND OwnerForModal() const;
    // The dialog procedure: attaches the object at WM_INITDIALOG and calls OnInitDialog.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    const DLGTEMPLATE* m_lpDialogTemplate = nullptr;
    BOOL m_bModal = FALSE;
};
