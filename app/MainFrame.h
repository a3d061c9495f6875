// MainFrame.h - CMainFrame, the program's main MDI frame.
//
// Its window class is "Tessarin", by which a second copy of the program finds it. It opens
// the files dropped on it and the file a second copy hands over (the registered message
// "Tessarin File Open Message"), both through the same path: the application's opening of
// a file handed in from outside.
#pragma once

#include "platform/Frame.h"

class CDocument;

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Registers the window class "Tessarin" once and uses it; FALSE when the class could
    // not be registered or the base refused.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Opens a file handed in from outside (dropped or handed over): through the
    // application's OpenHandedFile when the application is the program's own, else its
    // OpenDocumentFile. nullptr for an empty path, without an application, or on failure.
    static CDocument* OpenExternalFile(LPCTSTR path);

protected:
    // The hand-over message: reads the file name from the shared block and opens it.
    // Returns 1 when a document was opened, else 0.
    LRESULT OnFileOpenMessage(WPARAM wParam, LPARAM lParam);
    // Opens every dropped file (names of any length) and activates the frame.
    void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()
};
