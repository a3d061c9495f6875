// CMainFrame: window class, dropped files and the hand-over receiver.
#include "app/MainFrame.h"

#include "app/HandOver.h"
#include "app/TessarinApp.h"
#include "platform/WinApp.h"

#include <shellapi.h>

#include <vector>

namespace {
// The registered message number, fixed for the whole run (the map entry needs a variable).
UINT g_fileOpenMessage = GetHandOverMessage();
}

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_REGISTERED_MESSAGE(g_fileOpenMessage, &CMainFrame::OnFileOpenMessage)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The application must not keep pointing at a frame that is gone.
    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr && app->m_pMainFrame == this)
        app->m_pMainFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(instance, kMainWindowClassName, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;  // the layer subclasses every window it creates
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = kMainWindowClassName;
        if (!::RegisterClassA(&wc))
            return FALSE;
    }
    cs.lpszClass = kMainWindowClassName;
    return TRUE;
}

CDocument* CMainFrame::OpenExternalFile(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    if (CTessarinApp* app = GetTessarinApp())
        return app->OpenHandedFile(path);
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->OpenDocumentFile(path) : nullptr;
}

LRESULT CMainFrame::OnFileOpenMessage(WPARAM, LPARAM)
{
    CString path = ReceiveHandedOverFile();
    return OpenExternalFile(path) != nullptr ? 1 : 0;
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = ::DragQueryFileA(hDropInfo, i, nullptr, 0);
        if (length == 0)
            continue;
        std::vector<char> path(length + 1, '\0');
        if (::DragQueryFileA(hDropInfo, i, path.data(), length + 1) > 0)
            OpenExternalFile(path.data());
    }
    ::DragFinish(hDropInfo);
}
