// EditorContext.h - what the editors (palette, character, cell, multi-cell and preview)
// receive of the running program instead of the application object: its options
// (CSettings), its project (CProject), its open-document registry (COpenDocumentRegistry)
// and the services that are the shell's own (IEditorShell: the documents' questions, the
// main window's docking windows and new documents, the animation clock, and what the
// document base asks of the windows around it). The application shell sits above every
// editor: it installs the four references when it is made and takes them back when it
// goes, and the editors' libraries do not link it. Under another application object (an
// editor's own test program) nothing is installed, every accessor answers nullptr and the
// editors do the plain thing.
#pragma once

#include "docbase/AnimationClock.h"
#include "docbase/DocumentKinds.h"
#include "docbase/DocumentWindowServices.h"
#include "docbase/MainWindowServices.h"
#include "platform/String.h"

#include <windows.h>

class CDocument;
struct CRuntimeClass;
class COpenDocumentRegistry;
class CProject;
class CSettings;
class CView;

class IEditorShell : public IMainWindowServices, public IAnimationClock, public IDocumentWindowServices
{
public:
    virtual ~IEditorShell() = default;
    // TRUE once the main frame was created: questions are asked and users refreshed only then.
    virtual BOOL IsMainFrameCreated() const = 0;
    // The current colour palette view (switching to the other window when the remembered
    // one is hidden and switchWhenHidden); nullptr before the main frame has a window.
    virtual CView* GetCurrentColorPaletteView(BOOL switchWhenHidden) = 0;
    // Opens a file another document refers to; nullptr after the missing-file message naming
    // kindText, or during a batch open that does not collect.
    virtual CDocument* OpenReferencedFile(LPCTSTR path, LPCTSTR kindText) = 0;
    // The palette users, resp. the users of a character file, refresh once the main frame
    // exists (1); before it nothing is refreshed (0).
    virtual int RefreshPaletteUsers() = 0;
    virtual int RefreshCharacterUsers(LPCTSTR characterPath) = 0;
    // The registry's rename notice, then the project node of the new path is synced (and
    // selected when it is the first related file); returns 0.
    virtual int NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath, BOOL updateProject) = 0;
    // Activates the document window of the class (any when nullptr) that shows the file of
    // path, the one used last first; FALSE when there is none (this base: never one).
    virtual BOOL ActivateFrameOf(LPCTSTR path, CRuntimeClass* frameClass)
    {
        (void)path, (void)frameClass;
        return FALSE;
    }
    // The document of the editing view the user worked in last (it stays the last one while
    // a tool window is active); nullptr when none is open.
    virtual CDocument* GetLastEditorDocument() { return nullptr; }
};

// The four references; each nullptr when none is installed.
struct EditorContext {
    CSettings* settings = nullptr;
    CProject* project = nullptr;
    COpenDocumentRegistry* openDocuments = nullptr;
    IEditorShell* shell = nullptr;
};

// Installs the context (an empty one removes it); returns the one before.
EditorContext SetEditorContext(const EditorContext& context);
// The installed context.
const EditorContext& GetEditorContext();

// Shorthands for one part of the installed context.
inline CSettings* EditorSettings() { return GetEditorContext().settings; }
inline CProject* EditorProject() { return GetEditorContext().project; }
inline COpenDocumentRegistry* EditorDocuments() { return GetEditorContext().openDocuments; }
inline IEditorShell* EditorShell() { return GetEditorContext().shell; }
inline IMainWindowServices* EditorMainWindow() { return GetEditorContext().shell; }
inline IAnimationClock* EditorAnimationClock() { return GetEditorContext().shell; }
inline IDocumentWindowServices* EditorDocumentWindows() { return GetEditorContext().shell; }

// The path of the open file of kind (character or cell) that a new document proposes to
// refer to, for the editor worked in last (COpenDocumentRegistry::ProposeReference); empty
// without a context or when no such file is open.
CString ProposedReference(DocKind kind);
