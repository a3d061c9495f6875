#include "app/MainFrameStatusPanes.h"

#include "app/MainFrame.h"
#include "platform/WinApp.h"

CAssocDoc::StatusPaneWriter InstallMainFrameStatusPanes()
{
    return CAssocDoc::SetStatusPaneWriter([](int pane, const CString& text) {
        // The frame's own numbering leaves out pane 0, its message pane.
        if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
            if (text.IsEmpty())
                frame->ResetStatusPane(pane);
            else
                frame->SetPaneText(pane - 1, text);
        }
    });
}
