// PreviewSetupService.h - what the application asks of the preview setup view, the view of
// the "Preview Setup" docking window. The application finds the view through the main
// frame and forwards to it only when the window's view is one of these; the preview library
// implements it with its setup view (the application library cannot see that class).
#pragma once

#include <windows.h>

class CPreviewSetupService
{
public:
    virtual ~CPreviewSetupService();

    // The view's Preview command (F5): sends the current preview document's setup to the
    // viewer; nothing without a current preview document.
    virtual void RunPreviewCommand() = 0;
    // Shows again how the target's video-memory banks are used (after a connect).
    virtual void RefreshBankUsage() = 0;
};
