// CTessarinApp: the active document and its tool, and finding the frame of a file among
// the main window's MDI children.
#include "app/DocumentServices.h"
#include "app/TessarinApp.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"

CDocument* CTessarinApp::GetActiveDocument()
{
    CFrameWnd* main = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd);
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return nullptr;
    // The active MDI child's document, else the main window's own view's.
    CFrameWnd* frame = main->GetActiveFrame();
    CDocument* doc = frame != nullptr && frame != main ? frame->GetActiveDocument() : nullptr;
    return doc != nullptr ? doc : main->GetActiveDocument();
}

int CTessarinApp::GetEffectiveTool()
{
    if (!m_frameCreated)
        return 0;
    CDocument* doc = GetActiveDocument();
    CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (tmpl == nullptr)
        return 0;
    ILinkedFileUser* user = GetLinkedFileUser(doc);
    return MapEffectiveTool(m_tool, GetKindOfTemplateId(tmpl->GetResourceID()),
                            user != nullptr && user->HasFloatingSelection());
}

void CTessarinApp::LinkActivePalette()
{
    CDocument* doc = GetActiveDocument();
    CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (tmpl == nullptr || GetKindOfTemplateId(tmpl->GetResourceID()) != kindCharacter)
        return;
    if (ILinkedFileUser* user = GetLinkedFileUser(doc))
        user->LinkPalette(GetActivePalettePath());
}

BOOL CTessarinApp::ActivateFrameOf(LPCTSTR path, CRuntimeClass* frameClass)
{
    CMDIFrameWnd* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pMainWnd);
    if (main == nullptr || main->GetSafeHwnd() == nullptr || path == nullptr || *path == '\0')
        return FALSE;
    BOOL maximized = FALSE;
    CMDIChildWnd* active = main->MDIGetActive(&maximized);
    if (active == nullptr)
        return FALSE;
    // The active child is first in the window order; the others follow it.
    for (HWND hwnd = active->GetSafeHwnd(); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        CMDIChildWnd* child = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
        if (child == nullptr || (frameClass != nullptr && !child->IsKindOf(frameClass)))
            continue;
        CDocument* doc = child->GetActiveDocument();
        if (doc == nullptr || !PathsEqual(doc->GetPathName(), path))
            continue;
        child->MDIActivate();
        if (!maximized && child->IsIconic())
            child->MDIRestore();
        return TRUE;
    }
    return FALSE;
}
