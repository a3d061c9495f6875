// AssocDocApp.cpp - the document base's calls into the application object.
#include "app/AssocDocApp.h"

#include "app/DocumentServices.h"
#include "app/NewFileFolder.h"
#include "app/TessarinApp.h"
#include "platform/Document.h"
#include "platform/View.h"

namespace AssocDocApp {

// The application object is itself the settings, so its pointer converts directly. The result is
// null while there is no application, the case the functions below also test for before they
// forward a call.
const CSettings* Options() { return GetTessarinApp(); }

CString DisplayPath(const CString& path)
{
    CTessarinApp* app = GetTessarinApp();
    // Without an application there is no project to shorten the path against, so the caller gets
    // its own path back and still has something to show.
    return app != nullptr ? app->GetProject().GetDisplayPath(path, TRUE) : path;
}

void RefreshModifiedMark(const CString& path)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->RefreshProjectNode(path);
}

void SaveFrameLayout(CFrameWnd* pFrame)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->SaveFrameLayout(pFrame);
}

void NotifyDocumentClosed(const CString& path)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->GetOpenDocuments().NotifyDocumentClosed(path);
}

void SelectProjectNode(const CString& path)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->SelectProjectNode(path);
}

CString MakeUntitledPathName(const CString& fileName, const CString& ext)
{
    CTessarinApp* app = GetTessarinApp();
    // An empty name tells the caller that none could be made.
    return app != nullptr ? app->GetOpenDocuments().MakeUntitledPathName(fileName, ext, TRUE) : CString();
}

CString FolderForNewFile(CDocument* doc)
{
    CTessarinApp* app = GetTessarinApp();
    // A folder is suggested just for a document whose path is still a bare name; one that already
    // has a folder gets the empty string, as does a null document.
    if (app == nullptr || doc == nullptr || !app->GetOpenDocuments().IsNameWithoutFolder(doc->GetPathName()))
        return CString();
    std::vector<CString> linked;
    // The linked paths are handed on in the order character, cell, palette. A document that links
    // no files leaves the list empty, and the choice then rests on the last file's path and the
    // user's documents folder.
    if (const ILinkedFileUser* user = GetLinkedFileUser(doc))
        linked = {user->GetLinkedCharacterPath(), user->GetLinkedCellPath(), user->GetLinkedPalettePath()};
    return ChooseNewFileFolder(app->GetLastFilePath(), linked, UserDocumentsFolder());
}

void RememberSavedFile(const CString& path)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->RememberLastFile(path);
}

CString ProjectLabelForExtension(const CString& ext)
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->GetProject().GetLabelForExtension(ext) : CString();
}

bool IsPropertyPane(CView* pView)
{
    CTessarinApp* app = GetTessarinApp();
    // Without an application no view counts as a property pane.
    return app != nullptr && app->IsPropertyPaneView(pView);
}

void DetachPropertyPane(CView* pView)
{
    // With no application to do the detaching, the view is taken off its document here, so that
    // the document does not keep a pointer to it. This branch reads pView, which must not be null.
    if (CTessarinApp* app = GetTessarinApp())
        app->DetachPropertyPane(pView);
    else if (pView->GetDocument() != nullptr)
        pView->GetDocument()->RemoveView(pView);
}

void MarkPropertyPaneDirty(CView* pView, bool refresh)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->MarkPropertyPaneDirty(pView, refresh);
}

void ApplyPreviewRelatedFiles(CDocument* pDoc)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->ApplyPreviewRelatedFiles(pDoc);
}

void RefreshPreviewScreenItems(const CString& path)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->RefreshPreviewScreenItems(path);
}

void ShowCurrentColorPaletteWindow()
{
    if (CTessarinApp* app = GetTessarinApp())
        app->ShowCurrentColorPaletteWindow();
}

}  // namespace AssocDocApp
