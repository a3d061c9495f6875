// The program's entry point: the layer runs the one application object the program
// defines (InitInstance, Run, ExitInstance), guarded against exceptions.
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <string>

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    int code = 1;
    try {
        CWinApp* app = AfxGetApp();
        if (app == nullptr)
            return 1;  // the program defines no application object
        app->SetStartupInfo(hInstance, lpCmdLine, nCmdShow);
        // Messages of the program reach the application's DoMessageBox unless something
        // (a test) already answers them.
        MessageBoxHook previous = SetMessageBoxHook([](const MessageBoxRequest& request) {
            CWinApp* current = AfxGetApp();
            if (current == nullptr)
                return ::MessageBoxA(nullptr, request.text.GetString(), "", request.type);
            return current->DoMessageBox(request.text.GetString(), request.type, request.stringId);
        });
        if (previous)
            SetMessageBoxHook(previous);
        if (app->InitInstance())
            code = app->Run();
        else
            code = app->ExitInstance();
    } catch (CException* e) {
        CWnd::ReportHandlerException(e);
    } catch (...) {
        CWnd::ReportUnknownHandlerException();
    }
    return code;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
