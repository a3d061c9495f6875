// CFormView: a scrolling view whose window is a child dialog from a template.
#include "platform/FormView.h"

#include "platform/DataExchange.h"
#include "platform/Frame.h"
#include "platform/Document.h"
#include "platform/OleControlSite.h"
#include "platform/ResourceLoader.h"
#include "platform/TemplateChild.h"

#include <vector>

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate)
{}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    DWORD templateSize = 0;
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(
        LoadResourceForLanguage(RT_DIALOG, m_lpszTemplateName, &templateSize));
    if (dialogTemplate == nullptr || pParentWnd == nullptr)
        return FALSE;
    // Controls named by class identifier are not window classes: the window is made from
    // the template without them and the container adds them afterwards.
    std::vector<BYTE> plainTemplate;
    std::vector<OleControlTemplateItem> controls;
    if (SplitOleControlTemplate(dialogTemplate, templateSize, plainTemplate, controls) && !controls.empty())
        dialogTemplate = reinterpret_cast<const DLGTEMPLATE*>(plainTemplate.data());
    if (!CreateTemplateChild(this, dialogTemplate, pParentWnd))
        return FALSE;
    // A control that cannot be made (not registered) is missing from the form; the view
    // finds no window under its id.
    if (!controls.empty())
        CreateTemplateOleControls(this, m_lpszTemplateName, controls);
    SetDlgCtrlID((int)nID);
    // The template's size is what the view scrolls over.
    CRect templateRect;
    GetWindowRect(&templateRect);
    SetScrollSizes(MM_TEXT, CSize(templateRect.Width(), templateRect.Height()));
    ModifyStyle(0, dwStyle & (WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    if ((dwStyle & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CFormView::DoDataExchange(CDataExchange*) {}

void CFormView::OnDraw(CDC*) {}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    if (GetSafeHwnd() == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // The dialog navigation takes every key: the frames around the form translate their
    // accelerators first, so that the program's keys work while a control of the form has
    // the focus.
    for (CFrameWnd* frame = GetParentFrame(); frame != nullptr; frame = frame->GetParentFrame())
        if (frame->PreTranslateMessage(pMsg))
            return TRUE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
