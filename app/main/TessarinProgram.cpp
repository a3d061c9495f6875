// The program's application object: a main MDI frame of window class "Tessarin" that
// ends the program when it is closed. The full start-up comes with the application class.
#include "platform/WindowLayer.h"
#include "resource.h"

namespace {

class CProgramFrame : public CMDIFrameWnd {
public:
    // A second copy finds the running one by this class name.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!CMDIFrameWnd::PreCreateWindow(cs))
            return FALSE;
        WNDCLASSA wc = {};
        HINSTANCE instance = AfxGetInstanceHandle();
        if (!::GetClassInfoA(instance, "Tessarin", &wc)) {
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = ::DefWindowProcA;  // the layer subclasses every window it creates
            wc.hInstance = instance;
            wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = "Tessarin";
            if (!::RegisterClassA(&wc))
                return FALSE;
        }
        cs.lpszClass = "Tessarin";
        return TRUE;
    }
};

class CProgramApp : public CWinApp {
public:
    CProgramApp() : CWinApp("Tessarin") {}

    BOOL InitInstance() override
    {
        CProgramFrame* frame = new CProgramFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->DragAcceptFiles();
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        return TRUE;
    }
};

CProgramApp theApp;

} // namespace
