// MainWindowServices.h - what the editors ask of the main window: its docking windows and
// their views, the editing view worked in last, and new documents made as File > New makes
// them.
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
    // The view of docking window dockingWindowId, made first when make and not made yet;
    // nullptr when there is none (or it is not made and make is FALSE).
    virtual CView* GetDockingView(int dockingWindowId, BOOL make)
    {
        (void)dockingWindowId, (void)make;
        return nullptr;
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
