// CDialog: modal and modeless dialogs from templates in the chosen language.
#include "platform/Dialog.h"

#include "platform/CenterPopup.h"
#include "platform/DataExchange.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
}

CDialog::~CDialog()
{
    if (GetSafeHwnd() != nullptr && !m_bModal)
        DestroyWindow();
}

const DLGTEMPLATE* CDialog::FindTemplate() const
{
    if (m_lpDialogTemplate != nullptr)
        return m_lpDialogTemplate;
    if (m_lpszTemplateName == nullptr)
        return nullptr;
    return FindDialogTemplate(m_lpszTemplateName);
}

HWND CDialog::OwnerForModal() const
{
    // A dialog asked for from a floating tool window is owned by the main window too: it
    // disables the main window (and with it its floating windows) while it runs.
    if (m_pParentWnd != nullptr)
        return OwnerBeyondToolWindows(m_pParentWnd->GetSafeHwnd());
    CWnd* owner = CWnd::GetSafeOwner(nullptr);
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

BOOL CDialog::InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;  // everything else went through the layer's window procedure first
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    try {
        if (dialog == nullptr || !dialog->SubclassWindow(hWnd))
            return FALSE;
        // A modal dialog opens over the window it belongs to, not where the system puts
        // it; the dialog's own initialisation may still place it elsewhere.
        if (dialog->m_bModal && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            CenterPopupOverOwner(hWnd);
        return dialog->OnInitDialog();
    } catch (CException* e) {
        CWnd::ReportHandlerException(e);
    } catch (...) {
        CWnd::ReportUnknownHandlerException();
    }
    // A dialog that could not start is ended rather than left half set up.
    if (dialog != nullptr && dialog->m_bModal)
        ::EndDialog(hWnd, -1);
    else
        ::DestroyWindow(hWnd);
    return FALSE;
}

// Dialogs are created as Unicode windows so that their template texts reach the screen
// whole whatever the ANSI code page; the layer still talks to them through the "A" calls.
INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATE* dialogTemplate = FindTemplate();
    if (dialogTemplate == nullptr)
        return -1;
    m_bModal = TRUE;
    const INT_PTR result = ::DialogBoxIndirectParamW(AfxGetResourceHandle(), dialogTemplate, OwnerForModal(),
                                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    m_bModal = FALSE;
    if (GetSafeHwnd() != nullptr)
        Detach();  // the system destroyed the window; never keep its handle
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    const DLGTEMPLATE* dialogTemplate = FindTemplate();
    if (dialogTemplate == nullptr)
        return FALSE;
    m_bModal = FALSE;
    HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    HWND hWnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), dialogTemplate, parent,
                                             &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    return hWnd != nullptr && GetSafeHwnd() == hWnd;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    if (GetSafeHwnd() != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* e) {
        e->Delete();  // the user has been told; the dialog stays as it is
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (GetSafeHwnd() != nullptr && pWndCtrl != nullptr)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), TRUE);
}

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, FALSE); }

void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, FALSE); }

void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The system's modal loop does this for modal dialogs.
    if (m_bModal || GetSafeHwnd() == nullptr)
        return FALSE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
