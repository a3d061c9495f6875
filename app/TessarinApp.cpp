// CTessarinApp: construction, destruction and the message map.
#include "app/TessarinApp.h"

CTessarinApp::DocTemplateRegistrar CTessarinApp::s_docTemplateRegistrar = nullptr;

BEGIN_MESSAGE_MAP(CTessarinApp, CWinApp)
END_MESSAGE_MAP()

CTessarinApp::CTessarinApp() : CWinApp("Tessarin")
{
    m_fileOpenMessage = ::RegisterWindowMessageA("Tessarin File Open Message");
}

CTessarinApp::~CTessarinApp() = default;

BOOL CTessarinApp::InitInstance() { return CWinApp::InitInstance(); }
int CTessarinApp::ExitInstance() { return CWinApp::ExitInstance(); }
BOOL CTessarinApp::OnIdle(LONG lCount) { return CWinApp::OnIdle(lCount); }
void CTessarinApp::OnAnimationTick() {}
void CTessarinApp::SetActiveAnimationView(CView* view, BOOL active)
{
    if (active)
        m_pActiveAnimationView = view;
    else if (m_pActiveAnimationView == view)
        m_pActiveAnimationView = nullptr;
}
void CTessarinApp::LoadSettings() {}
BOOL CTessarinApp::SaveSettings() { return TRUE; }
CDocument* CTessarinApp::OpenHandedFile(LPCTSTR path)
{
    return (path && *path) ? OpenDocumentFile(path) : nullptr;
}
void CTessarinApp::SetDocTemplateRegistrar(DocTemplateRegistrar registrar) { s_docTemplateRegistrar = registrar; }
void CTessarinApp::RegisterDocTemplates()
{
    if (s_docTemplateRegistrar)
        s_docTemplateRegistrar(*this);
}
