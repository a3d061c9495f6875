// MainWindowServices.h - what the editors ask of the main window: its docking windows, the
// editing view worked in last, and new documents made as File > New makes them.
// Each does nothing here (no main window); the shell answers them.
#pragma once

#include <windows.h>

class CDocument;
class CView;

class IMainWindowServices
{
public:
    virtual ~IMainWindowServices() = default;
    // Shows and activates docking window dockingWindowId; FALSE when there is none.
    virtual BOOL ShowDockingWindow(int dockingWindowId)
    {
        (void)dockingWindowId;
        return FALSE;
    }
    // Whether docking window dockingWindowId is shown.
    virtual BOOL IsDockingWindowVisible(int dockingWindowId)
    {
        (void)dockingWindowId;
        return FALSE;
    }
    // Shows docking window dockingWindowId when hidden, hides it when shown.
    virtual void ToggleDockingWindow(int dockingWindowId) { (void)dockingWindowId; }
    // The editing view the user worked in last (it stays while a tool window is active);
    // nullptr when none.
    virtual CView* GetLastEditView() { return nullptr; }
    // A new untitled document of the kind whose files end in ext (".zcl" ...), as File > New
    // makes it; nullptr when none was made.
    virtual CDocument* NewDocumentByExtension(LPCTSTR ext)
    {
        (void)ext;
        return nullptr;
    }
};
