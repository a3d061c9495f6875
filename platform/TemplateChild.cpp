// CreateTemplateChild.
#include "platform/TemplateChild.h"

#include "platform/Exceptions.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"

namespace {

INT_PTR CALLBACK TemplateChildProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;  // the layer's window procedure saw the message first
    try {
        auto* wnd = reinterpret_cast<CWnd*>(lParam);
        if (wnd != nullptr)
            wnd->SubclassWindow(hWnd);
    } catch (CException* e) {
        CWnd::ReportHandlerException(e);
    } catch (...) {
        CWnd::ReportUnknownHandlerException();
    }
    return FALSE;  // a child does not take the focus when it is made
}

}  // namespace

BOOL CreateTemplateChild(CWnd* wnd, const DLGTEMPLATE* dialogTemplate, CWnd* pParent)
{
    // A Unicode window keeps the template's texts whole whatever the ANSI code page.
    HWND hWnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), dialogTemplate, pParent->GetSafeHwnd(),
                                             &TemplateChildProc, reinterpret_cast<LPARAM>(wnd));
    if (hWnd == nullptr)
        return FALSE;
    if (wnd->GetSafeHwnd() != hWnd) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}
